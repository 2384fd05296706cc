#pragma once

#include "platform/display/Forward.h"

#include <map>
#include <memory>

namespace orvane {

// Turns raw presses, moves and releases at stage coordinates into pointer events: hit-tests once
// at the stage, delivers Down/Move/Up/Tap to the target and its ancestors, and tracks Over/Out
// per pointer. Backends feed it; tests drive it directly.
class PointerInput {
public:
    explicit PointerInput(Stage& stage);

    // A finger or mouse button went down at stage (x, y).
    void press(double x, double y, int pointerId = 0);
    // The pointer moved (pressed or hovering).
    void move(double x, double y, int pointerId = 0);
    // The pointer went up; a Tap follows when press and release hit the same target. The pointer
    // then leaves (Out), as a lifted finger does.
    void release(double x, double y, int pointerId = 0);
    // The pointer was lost (window left, touch cancelled): Out to what it was over, no Up or Tap.
    void cancel(int pointerId = 0);

    // Whether the pointer is currently pressed.
    bool isDown(int pointerId = 0) const;

private:
    // A weak reference that also covers a stage not held by a shared_ptr.
    struct Ref {
        std::weak_ptr<DisplayObject> weak;
        bool isStage = false;
    };
    struct PointerState {
        Ref over;
        Ref pressed;
        bool down = false;
        double x = 0, y = 0;
    };
    Ref ref(const std::shared_ptr<DisplayObject>& object) const;
    std::shared_ptr<DisplayObject> lock(const Ref& ref) const;
    void updateOver(PointerState& state, const std::shared_ptr<DisplayObject>& target, double x, double y,
                    int pointerId);

    Stage& m_stage;
    std::map<int, PointerState> m_pointers;
};

} // namespace orvane
