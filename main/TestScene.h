#pragma once

#include "platform/display/Geometry.h"

namespace orvane {

class Runtime;

// The scene shown until the app's own start-up exists: shapes, a texture-filled stroke, a mask, text and a
// playing clip, laid out on a 1280x720 design and scaled to fit the stage. Tapping the button lights
// the lamp beside it (and tapping again turns it off).
void buildTestScene(Runtime& runtime);

// Where the button and the lamp are on a 1280x720 stage (the window test clicks and reads these).
inline constexpr Point kTestSceneButton{1000, 585};
inline constexpr Point kTestSceneLamp{1170, 585};
// The lamp's colours, off and on (0xRRGGBB).
inline constexpr unsigned kTestSceneLampOff = 0x9aa3ad;
inline constexpr unsigned kTestSceneLampOn = 0xffd23f;

} // namespace orvane
