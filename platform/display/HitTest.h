#pragma once

#include "platform/display/DisplayObject.h"

namespace orvane {

// Whether object's geometry covers a point of its content space. Masks and scroll rectangles apply;
// visibility only when respectVisible (masks and hit areas count while hidden).
bool coversLocal(const DisplayObject& object, Point local, bool respectVisible);

// The innermost object that takes pointer input at a point of root's content space, or nullptr.
DisplayObject* findTarget(DisplayObject& root, Point local);

} // namespace orvane
