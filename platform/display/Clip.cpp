/*
 * Turns a timeline of frames into live children of the sprite. Ticks and the goto methods lead to
 * enterFrame(), which builds the frame's children, applies its stop flag and then runs its script,
 * so the script has the last word on whether the clip plays. m_live ties each child to the
 * placement that last set it, which lets buildFrame() carry objects from frame to frame. Those
 * ties point into m_timeline, so its frames must stay put while they are in use.
 */
#include "platform/display/Clip.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace orvane {

namespace {

// The prefixes keep a name from matching an equal id. An empty result never matches, so such a
// placement gets a new object each time its frame is built.
std::string identity(const Placement& p) {
    if (!p.name.empty())
        return "n:" + p.name;
    if (!p.id.empty())
        return "i:" + p.id;
    return {};
}

} // namespace

Clip::Clip() : Clip(Timeline{}) {}

Clip::Clip(Timeline timeline) {
    context()->addClip(this);
    setTimeline(std::move(timeline));
}

Clip::~Clip() {
    context()->removeClip(this);
}

void Clip::setTimeline(Timeline timeline) {
    // The list is emptied before m_timeline is replaced, since its entries point into the old
    // frames. Taking it out whole also keeps childRemoved() from erasing entries during this walk.
    for (auto& live : std::exchange(m_live, {})) {
        if (live.object && live.object->parent() == this)
            removeChild(*live.object);
    }
    m_timeline = std::move(timeline);
    if (m_timeline.frames.empty())
        m_timeline.frames.emplace_back();
    m_current = 0;
    // Set before entering, so that frame 1's stop flag or script can still override it.
    m_playing = totalFrames() > 1;
    enterFrame(1);
}

std::string Clip::currentLabel() const {
    // With labels on frames 1 and 4 only, frame 3 reports the label of frame 1.
    for (int f = m_current; f >= 1; --f) {
        if (!m_timeline.frames[static_cast<std::size_t>(f - 1)].label.empty())
            return m_timeline.frames[static_cast<std::size_t>(f - 1)].label;
    }
    return {};
}

std::string Clip::currentFrameLabel() const {
    return m_timeline.frames[static_cast<std::size_t>(m_current - 1)].label;
}

int Clip::frameOfLabel(std::string_view label) const {
    for (std::size_t i = 0; i < m_timeline.frames.size(); ++i) {
        // The first of several equal labels wins.
        if (m_timeline.frames[i].label == label)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

void Clip::gotoAndStop(int frame) {
    m_playing = false;
    frame = std::clamp(frame, 1, totalFrames());
    // The current frame is not entered again, so its script does not rerun.
    if (frame != m_current)
        enterFrame(frame);
}

void Clip::gotoAndStop(std::string_view label) {
    int frame = frameOfLabel(label);
    if (frame == 0) {
        log::line("Clip: no frame labelled \"" + std::string(label) + "\"");
        return;
    }
    gotoAndStop(frame);
}

void Clip::gotoAndPlay(int frame) {
    // A stop flag on the frame entered clears this again. A clip already on that frame enters
    // nothing, so it plays on even from a stop frame.
    m_playing = true;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != m_current)
        enterFrame(frame);
}

void Clip::gotoAndPlay(std::string_view label) {
    int frame = frameOfLabel(label);
    if (frame == 0) {
        log::line("Clip: no frame labelled \"" + std::string(label) + "\"");
        return;
    }
    gotoAndPlay(frame);
}

void Clip::play() {
    m_playing = true;
}

void Clip::stop() {
    m_playing = false;
}

void Clip::nextFrame() {
    // On the last frame this only stops the clip.
    gotoAndStop(std::min(m_current + 1, totalFrames()));
}

void Clip::addFrameScript(int frame, FrameScript fn) {
    if (fn)
        m_scripts[frame] = std::move(fn);
    else
        m_scripts.erase(frame);
}

void Clip::step() {
    if (!m_playing || totalFrames() <= 1)
        return;
    enterFrame(m_current >= totalFrames() ? 1 : m_current + 1);
}

void Clip::childRemoved(DisplayObject& child) {
    // A child taken out by code is forgotten here, so the next frame built with its placement
    // makes a new object.
    std::erase_if(m_live, [&](const Live& live) { return live.object.get() == &child; });
}

void Clip::enterFrame(int frame) {
    m_current = frame;
    buildFrame(frame);
    const Frame& entered = m_timeline.frames[static_cast<std::size_t>(frame - 1)];
    if (entered.stop)
        m_playing = false;
    auto it = m_scripts.find(frame);
    if (it != m_scripts.end()) {
        // A copy: the script may replace itself or send the clip elsewhere.
        FrameScript script = it->second;
        script();
    }
}

void Clip::buildFrame(int frame) {
    const Frame& f = m_timeline.frames[static_cast<std::size_t>(frame - 1)];
    std::vector<Live> previous = std::move(m_live);
    m_live.clear();
    for (const Placement& p : f.children) {
        std::string key = identity(p);
        auto same = key.empty() ? previous.end()
                                : std::find_if(previous.begin(), previous.end(),
                                               [&](const Live& l) { return l.object && l.key == key; });
        if (same != previous.end()) {
            Live live = std::move(*same);
            // Each entry is taken once, so two placements with the same key get two different
            // objects.
            previous.erase(same);
            // Only what the timeline changes is applied, so code that moved the child keeps its change
            // while the timeline holds still.
            const Placement* before = live.placement;
            if (!before || !(before->matrix == p.matrix))
                live.object->setTransform(p.matrix);
            if (!before || before->alpha != p.alpha)
                live.object->setAlpha(p.alpha);
            if (!before || before->visible != p.visible)
                live.object->setVisible(p.visible);
            live.placement = &p;
            m_live.push_back(std::move(live));
            continue;
        }
        std::shared_ptr<DisplayObject> object = p.make ? p.make() : nullptr;
        if (!object)
            continue;
        if (!p.name.empty())
            object->setName(p.name);
        object->setTransform(p.matrix);
        object->setAlpha(p.alpha);
        object->setVisible(p.visible);
        m_live.push_back({key, std::move(object), &p});
    }
    for (auto& gone : previous) {
        if (gone.object && gone.object->parent() == this)
            removeChild(*gone.object);
    }
    // Timeline children lie at the bottom in placement order; children added by code stay above.
    for (std::size_t i = 0; i < m_live.size(); ++i) {
        DisplayObject& object = *m_live[i].object;
        // With A and a code-added X present, entering a frame of A and B puts B at index 1, giving
        // A, B, X.
        if (object.parent() != this || getChildIndex(object) != static_cast<int>(i))
            addChildAt(m_live[i].object, static_cast<int>(i));
    }
    auto findLive = [&](const std::string& nameOrId) -> std::shared_ptr<DisplayObject> {
        for (const Live& l : m_live) {
            if (l.key == "n:" + nameOrId || l.key == "i:" + nameOrId)
                return l.object;
        }
        return nullptr;
    };
    for (const Live& l : m_live) {
        // Done once all the children exist, as a mask may be placed after what it masks. A name
        // that matches nothing clears the mask.
        if (!l.placement->mask.empty())
            l.object->setMask(findLive(l.placement->mask));
    }
    if (!m_timeline.mask.empty())
        setMask(findLive(m_timeline.mask));
}

} // namespace orvane
