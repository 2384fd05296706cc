#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace orvane {

class Clip;
class DisplayObject;

// What the display objects of one stage share: the counter their change stamps come from, the clips in
// the order they were made (the stage steps them from this list rather than walking every object) and
// the objects that listen for the frame tick, in the order they started listening (on the stage or off
// it). An object joins the context that is open when it is made and keeps it alive.
//
// A context opens with the first object made while none is open. It closes when its owner says so (the
// Runtime, as it ends) or when the last stage made in it goes: its lists are emptied and the next object
// opens a new context, so two runtimes one after another share no clip, tick listener or stamp, even
// when objects of the first one live on.
class DisplayContext : public std::enable_shared_from_this<DisplayContext> {
public:
    // The open context; a new one when none is open.
    static std::shared_ptr<DisplayContext> open();

    DisplayContext() = default;
    ~DisplayContext();
    DisplayContext(const DisplayContext&) = delete;
    DisplayContext& operator=(const DisplayContext&) = delete;

    // The latest stamp handed out; every stamp of an object of this context is at most this.
    std::uint64_t stamp() const { return m_stamp; }
    // A stamp later than every earlier one.
    std::uint64_t nextStamp() { return ++m_stamp; }

    // Clips, oldest first.
    const std::vector<Clip*>& clips() const { return m_clips; }
    void addClip(Clip* clip) { m_clips.push_back(clip); }
    void removeClip(const Clip* clip);

    // Objects with a frame-tick listener, in the order they started listening.
    const std::vector<DisplayObject*>& tickListeners() const { return m_tickListeners; }
    void addTickListener(DisplayObject* object) { m_tickListeners.push_back(object); }
    void removeTickListener(const DisplayObject* object);
    // Whether an object from tickListeners() still exists and listens (it may go during a tick).
    bool isTickListener(const DisplayObject* object) const;

    // A stage of this context begins or ends; the end of the last one closes the context.
    void addStage() { ++m_stages; }
    void removeStage();
    // Empties the lists and lets the next object open a new context; objects of this one keep their
    // stamps but are stepped and ticked no more.
    void close();

private:
    std::uint64_t m_stamp = 1;
    std::vector<Clip*> m_clips;
    std::vector<DisplayObject*> m_tickListeners;
    int m_stages = 0;
};

} // namespace orvane
