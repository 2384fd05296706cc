#pragma once

#include "platform/display/Clip.h"
#include "platform/display/Sprite.h"
#include "platform/events/Listener.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

// Plays clips by stepping them itself, a fixed number of frames per frame tick, up to a stop frame; after
// the last run the clip is stopped and handed back through a callback.
class AnimController : public orvane::Sprite {
public:
    // Called when a clip's last run ends: with the caller's data when it tests true, else with an empty
    // value.
    using Callback = std::function<void(const std::any& data)>;

    // The single instance, made on first use; never added to the scene, it only hears the frame tick.
    static AnimController& getInstance();
    // Lets the instance go with every clip it steps (the app's shutdown); the next use makes a new one.
    static void resetState();

    // Registers `mc` (unless it is registered already, in which case nothing changes), parks it on frame 1
    // and steps it by `step` frames per tick until it reaches `stopAtFrame` (0: its last frame), `times`
    // runs in all (0 counts as 1).
    void fastForward(std::shared_ptr<orvane::Clip> mc, Callback callBack = {}, std::any callBackData = {},
                     int step = 1, std::uint32_t times = 1, int stopAtFrame = 0);

    // Stops `mc` where it is and forgets it; no callback runs.
    void stopClip(orvane::Clip& mc);

    // Whether `mc` is being stepped.
    bool isRegistered(const orvane::Clip& mc) const { return m_anims.contains(&mc); }
    // Whether the frame tick is being listened to.
    bool ticking() const { return m_ticking; }

private:
    struct Entry {
        std::shared_ptr<orvane::Clip> mc;
        int step = 1;
        std::uint32_t times = 1;
        Callback callBack;
        std::any data;
        int stopAtFrame = 0;
    };

    void onFrameTick();
    void startTick();
    void stopTick();

    std::map<const orvane::Clip*, Entry> m_anims;
    orvane::Listener m_tickListener;
    bool m_ticking = false;
};
