/*
 * Builds a display tree under one root sprite, with coordinates in a fixed design space that
 * buildTestScene() maps onto the real stage. Each helper adds its own children to that root, and
 * since later children are painted over earlier ones, the order of the helper calls is the
 * painting order. After the build the pinwheel clip plays by itself, while the lamp changes only
 * through the tap handler, which holds the lamp and its on/off state in shared pointers and uses
 * the runtime's tweener.
 */
#include "main/TestScene.h"

#include "platform/display/Button.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace orvane {
namespace {

// Positions and sizes in the helpers are in these units. They equal stage units only on a 1280x720
// stage, where the root's scale is 1.
constexpr double kDesignWidth = 1280;
constexpr double kDesignHeight = 720;
constexpr char kFont[] = "Comfortaa";

std::shared_ptr<TextField> makeText(const std::string& text, double size, std::uint32_t color,
                                    const Rect& box, TextAlign align = TextAlign::Center, bool bold = true) {
    auto field = std::make_shared<TextField>();
    field->setFont(kFont);
    field->setSize(size);
    field->setBold(bold);
    field->setColor(color);
    field->setAlign(align);
    field->setBox(box);
    field->setText(text);
    return field;
}

// A small seamless tile of diagonal rainbow bands, for the texture-filled stroke.
std::shared_ptr<PixelBuffer> rainbowTile() {
    // The side must stay equal to the pattern's period, six bands of four pixels, or a seam shows
    // between tiles. On row 0, x = 23 falls in band 5 and x = 24 would be band 0 again, which is
    // what the next tile's x = 0 gives.
    constexpr int kSide = 24;
    constexpr std::uint32_t kBands[] = {0xffff5a5f, 0xffffb140, 0xfffde74c,
                                        0xff7bd389, 0xff4cc9f0, 0xff9b5de5};
    auto tile = std::make_shared<PixelBuffer>(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            tile->setPixel(x, y, kBands[((x + y) / 4) % 6]);
    return tile;
}

void addBackground(Container& root) {
    auto& sky = root.add<Shape>();
    GradientPaint gradient;
    gradient.x1 = 0, gradient.y1 = 0, gradient.x2 = 0, gradient.y2 = kDesignHeight;
    gradient.stops = {{0, 0xffbfe6ff}, {0.65, 0xfffff4d6}, {1, 0xffffe0b8}};
    sky.graphics().beginGradientFill(gradient);
    sky.graphics().drawRect(0, 0, kDesignWidth, kDesignHeight);
    sky.graphics().endFill();

    auto& hills = root.add<Shape>();
    auto& g = hills.graphics();
    g.beginFill(0xa8e6a1);
    g.moveTo(0, 520);
    // The two curves meet without a corner at (560, 510): the first arrives from its control point
    // by (300, 90) and the second leaves towards its own by the same (300, 90). Move one control
    // point and the other must follow.
    g.curveTo(260, 420, 560, 510);
    g.curveTo(860, 600, 1280, 470);
    g.lineTo(1280, 720);
    g.lineTo(0, 720);
    g.closePath();
    g.endFill();
    g.beginFill(0x7fcf7a);
    g.moveTo(0, 640);
    g.cubicCurveTo(300, 560, 700, 700, 1280, 600);
    g.lineTo(1280, 720);
    g.lineTo(0, 720);
    g.closePath();
    g.endFill();
}

void addSun(Container& root) {
    auto& sun = root.add<Shape>();
    auto& g = sun.graphics();
    // Rays and disc are drawn around the origin, so setPosition() below places the sun's centre. A
    // ray starts at radius 78 and its round cap reaches 5 further in, to 73, which leaves a gap of
    // 9 around the disc of radius 64.
    g.lineStyle(10, 0xffb703, 1, LineCap::Round);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        g.moveTo(std::cos(a) * 78, std::sin(a) * 78);
        g.lineTo(std::cos(a) * 104, std::sin(a) * 104);
    }
    // Without this the disc would get the rays' thick outline.
    g.noLine();
    g.beginFill(0xffd166);
    g.drawCircle(0, 0, 64);
    g.endFill();
    sun.setPosition(150, 210);
}

void addTitle(Container& root) {
    root.addChild(makeText("Orvane Coloring Book", 54, 0x3d405b, {0, 28, kDesignWidth, 80}));
    root.addChild(
        makeText("runtime test scene", 22, 0x6d6f8a, {0, 100, kDesignWidth, 36}, TextAlign::Center, false));
}

void addTextureStroke(Container& root) {
    auto& stroke = root.add<Shape>();
    auto& g = stroke.graphics();
    g.lineBitmapStyle(34, rainbowTile(), Matrix::identity(), true, false, LineCap::Round, LineJoin::Round);
    g.moveTo(330, 300);
    // The joint at (640, 280) is smooth because the control points on both sides lie on one line
    // through it: the stroke arrives along (120, -120) and leaves along (100, -100).
    g.cubicCurveTo(430, 170, 520, 400, 640, 280);
    g.cubicCurveTo(740, 180, 800, 360, 900, 250);
}

// A starry card seen through a round window: the pattern is masked by a circle.
void addMaskedPattern(Container& root) {
    auto& frame = root.add<Shape>();
    frame.graphics().beginFill(0xffffff);
    // The disc is 12 units wider in radius than the window of 108 below, which leaves a white rim
    // around the pattern.
    frame.graphics().drawCircle(0, 0, 120);
    frame.graphics().endFill();
    frame.setPosition(1090, 265);

    auto pattern = std::make_shared<Sprite>();
    auto& g = pattern->graphics();
    g.beginFill(0x5e60ce);
    // Half the side is 150, more than the window's radius of 108, so the square fills the window
    // however it is rotated.
    g.drawRect(-150, -150, 300, 300);
    g.endFill();
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 6; ++col) {
            g.beginFill((row + col) % 2 ? 0xf15bb5 : 0x00bbf9);
            // Odd rows shift by half the spacing of 50. Their last dot is centred at -125 + 250 +
            // 25 = 150 and so sticks out of the square, which the mask hides.
            g.drawCircle(-125 + col * 50 + (row % 2) * 25, -125 + row * 50, 14);
            g.endFill();
        }
    }
    pattern->setPosition(1090, 265);
    pattern->setRotation(12);

    auto window = std::make_shared<Shape>();
    window->graphics().beginFill(0);
    window->graphics().drawCircle(0, 0, 108);
    window->graphics().endFill();
    window->setPosition(1090, 265);
    root.addChild(window);
    pattern->setMask(window);
    root.addChild(pattern);
}

// A pinwheel clip of 24 frames that turns while it plays; its blades keep their identity across frames.
void addPinwheel(Container& root) {
    Timeline timeline;
    // The maker captures nothing, so the copies kept in the timeline depend on no local of this
    // function.
    auto makeBlades = [] {
        auto blades = std::make_shared<Shape>();
        constexpr std::uint32_t kColors[] = {0xef476f, 0xffd166, 0x06d6a0, 0x118ab2};
        for (int i = 0; i < 4; ++i) {
            auto& g = blades->graphics();
            const double a = i * M_PI / 2;
            g.beginFill(kColors[i]);
            g.moveTo(0, 0);
            g.lineTo(std::cos(a) * 90, std::sin(a) * 90);
            g.curveTo(std::cos(a + 0.6) * 95, std::sin(a + 0.6) * 95, std::cos(a + 1.0) * 40,
                      std::sin(a + 1.0) * 40);
            g.closePath();
            g.endFill();
        }
        blades->graphics().beginFill(0x3d405b);
        blades->graphics().drawCircle(0, 0, 10);
        blades->graphics().endFill();
        return blades;
    };
    for (int frame = 0; frame < 24; ++frame) {
        Frame f;
        Placement blades;
        blades.name = "blades";
        blades.make = makeBlades;
        // 24 steps of 15 degrees make a full turn. The last frame stands at 345, so going back to
        // frame 0 is one more equal step and the loop shows no jump.
        blades.matrix = Matrix::rotation(frame * 15.0);
        f.children.push_back(std::move(blades));
        timeline.frames.push_back(std::move(f));
    }
    // Added before the clip so that the blades turn in front of the stick, whose top end is the
    // clip's centre.
    auto& stick = root.add<Shape>();
    stick.graphics().lineStyle(10, 0x8d6e63);
    stick.graphics().moveTo(210, 470);
    stick.graphics().lineTo(210, 650);
    auto& clip = root.add<Clip>(std::move(timeline));
    clip.setPosition(210, 470);
    clip.play();
}

void addGreeting(Container& root) {
    auto& card = root.add<Shape>();
    card.graphics().lineStyle(4, 0xffffff, 1);
    card.graphics().beginFill(0xffffff, 0.72);
    card.graphics().drawRoundRect(380, 470, 470, 190, 40, 40);
    card.graphics().endFill();
    root.addChild(makeText("Hello! 你好! สวัสดี!", 34, 0x3d405b, {390, 495, 450, 50}));
    root.addChild(makeText("Tap the button to light the lamp.\nPress Esc to quit.", 20, 0x6d6f8a,
                           {400, 565, 430, 70}, TextAlign::Center, false));
}

std::shared_ptr<Sprite> buttonFace(std::uint32_t fill, std::uint32_t rim) {
    auto face = std::make_shared<Sprite>();
    // The rim reaches down to y = 44 and the face drawn over it only to 36, so 8 units of rim show
    // below as the button's thickness. The face also starts 4 units higher and hides the rim's
    // top.
    face->graphics().beginFill(rim);
    face->graphics().drawRoundRect(-80, -36, 160, 80, 40, 40);
    face->graphics().endFill();
    face->graphics().beginFill(fill);
    face->graphics().drawRoundRect(-80, -40, 160, 76, 40, 40);
    face->graphics().endFill();
    face->addChild(makeText("Tap me", 26, 0xffffff, {-80, -22, 160, 40}));
    return face;
}

void addButtonAndLamp(Runtime& runtime, Container& root) {
    auto lamp = std::make_shared<Sprite>();
    // Repaints the lamp from nothing for either state: without clear() the halo of the lit lamp
    // would stay after it is turned off. The lambda holds the lamp by shared pointer, so it can be
    // kept in the tap handler.
    auto paintLamp = [lamp](bool on) {
        auto& g = lamp->graphics();
        g.clear();
        if (on) {
            g.beginFill(kTestSceneLampOn, 0.35);
            g.drawCircle(0, 0, 70);
            g.endFill();
        }
        g.lineStyle(6, 0x5c677d);
        g.beginFill(on ? kTestSceneLampOn : kTestSceneLampOff);
        g.drawCircle(0, 0, 46);
        g.endFill();
    };
    paintLamp(false);
    lamp->setPosition(kTestSceneLamp.x, kTestSceneLamp.y);

    auto button = std::make_shared<Button>(buttonFace(0x06a77d, 0x04745a), buttonFace(0x10c495, 0x04745a),
                                           buttonFace(0x04745a, 0x035440));
    button->setPosition(kTestSceneButton.x, kTestSceneButton.y);
    root.addChild(button);
    root.addChild(lamp);

    // Shared because the state must outlive this function; after the return the tap handler alone
    // holds it. The runtime is held as a plain pointer and so must outlive the handler.
    auto on = std::make_shared<bool>(false);
    Runtime* rt = &runtime;
    button->on(EventType::Tap, [rt, lamp, on, paintLamp](Event&) {
        *on = !*on;
        paintLamp(*on);
        // A little pop of the lamp; a new tap replaces a pop still running.
        lamp->setScale(0.8);
        rt->tweener().to(lamp, 0.4, {{TweenProperty::ScaleX, 1}, {TweenProperty::ScaleY, 1}});
    });
}

} // namespace

void buildTestScene(Runtime& runtime) {
    Stage& stage = runtime.stage();
    // This colour shows in the margins when the stage's proportions differ from the design's.
    stage.setColor(0xfff4d6);
    auto root = std::make_shared<Sprite>();
    // The design keeps its proportions and is centred on any stage size.
    const double scale = std::min(stage.stageWidth() / kDesignWidth, stage.stageHeight() / kDesignHeight);
    root->setScale(scale);
    // A stage of 1920x1200 gives a scale of min(1.5, 1.67) = 1.5. The design then takes 1920x1080,
    // and the root sits at (0, 60) with equal margins above and below.
    root->setPosition((stage.stageWidth() - kDesignWidth * scale) / 2,
                      (stage.stageHeight() - kDesignHeight * scale) / 2);
    stage.addChild(root);

    // The background has to come first, as its sky covers the whole design.
    addBackground(*root);
    addSun(*root);
    addTitle(*root);
    addTextureStroke(*root);
    addMaskedPattern(*root);
    addPinwheel(*root);
    addGreeting(*root);
    addButtonAndLamp(runtime, *root);
}

} // namespace orvane
