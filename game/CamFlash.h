#pragma once

#include "platform/display/Clip.h"
#include "platform/events/Listener.h"

// The camera flash: a white rectangle from its own origin that the photo lays over the whole stage. It
// fades by 0.05 of alpha per frame tick and removes itself when spent (20 ticks from full alpha); while
// it shows it takes the touches that fall on it.
class CamFlash : public orvane::Clip {
public:
    // A flash of width by height whole pixels (fractions are cut), fully opaque, ticking on itself.
    CamFlash(double width, double height);
    ~CamFlash() override;
    CamFlash(const CamFlash&) = delete;
    CamFlash& operator=(const CamFlash&) = delete;

    // Stops the fade and takes the flash off its parent, if it has one. A second call does nothing.
    void destroy();

    bool destroyed() const { return m_destroyed; }

private:
    void onFrame();

    orvane::Listener m_tickListener;
    bool m_destroyed = false;
};
