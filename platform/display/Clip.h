#pragma once

#include "platform/display/Sprite.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// One child of a frame. A placement with the same name (or, unnamed, the same id) in consecutive
// frames is the same object in both; only its transform, alpha and visibility follow the frame.
struct Placement {
    std::string name;                                     // the child's name; also its identity
    std::string id;                                       // identity of an unnamed placement
    std::function<std::shared_ptr<DisplayObject>()> make; // makes the object when it first appears
    Matrix matrix;
    double alpha = 1;
    bool visible = true;
    std::string mask; // name (or id) of a sibling placement that masks this one
};

// A frame of a timeline: its placements (bottom first), optional label and stop flag.
struct Frame {
    std::string label;
    bool stop = false; // a playing clip that enters this frame stops on it
    std::vector<Placement> children;
};

// Everything a clip shows over time. `mask` names (or ids) a child of the clip that masks the whole clip.
struct Timeline {
    std::vector<Frame> frames;
    std::string mask;
};

// A sprite with a timeline of frames numbered from 1. A playing clip advances one frame per
// Stage::advanceFrame (which finds it in its DisplayContext) and wraps from the last frame to the first.
// Children added by code stay across frame changes, above the timeline's children.
class Clip : public Sprite {
public:
    using FrameScript = std::function<void()>;

    // A clip with one empty frame.
    Clip();
    // A clip showing frame 1 of timeline; it plays when it has several frames and frame 1 has no stop.
    explicit Clip(Timeline timeline);
    ~Clip() override;

    // Replaces the timeline and enters frame 1 (as the constructor does).
    void setTimeline(Timeline timeline);
    const Timeline& timeline() const { return m_timeline; }

    int currentFrame() const { return m_current; }
    int totalFrames() const { return static_cast<int>(m_timeline.frames.size()); }
    // Label of the current frame, or of the last labelled frame before it; empty if none.
    std::string currentLabel() const;
    // Label of the current frame only.
    std::string currentFrameLabel() const;
    // Frame number of a label, or 0.
    int frameOfLabel(std::string_view label) const;
    bool isPlaying() const { return m_playing; }

    // Enter frame (clamped to 1..totalFrames) and stop there. An unknown label logs and does nothing.
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    // Enter frame and play from it.
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    void play();
    void stop();
    void nextFrame();

    // Runs fn each time frame is entered (gotoAndStop included); nullptr removes it. One script per
    // frame: a new one replaces the old. Adding a script does not run it for the current frame.
    void addFrameScript(int frame, FrameScript fn);

    // One tick of the timeline: a playing clip moves to the next frame. Called by Stage::advanceFrame.
    void step();

protected:
    void childRemoved(DisplayObject& child) override;

private:
    struct Live {
        std::string key;
        std::shared_ptr<DisplayObject> object;
        const Placement* placement = nullptr;
    };
    void enterFrame(int frame);
    void buildFrame(int frame);

    Timeline m_timeline;
    int m_current = 1;
    bool m_playing = false;
    std::map<int, FrameScript> m_scripts;
    std::vector<Live> m_live; // timeline children of the current frame, bottom first
};

} // namespace orvane
