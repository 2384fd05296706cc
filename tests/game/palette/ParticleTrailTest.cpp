/*
 * Drives the particle trail through simulated touches and frame ticks, then compares its live
 * particles with values worked out by hand. Input goes through the backend and takes effect as
 * frames are run, so the checks follow a frames call, except where a test calls createParticle or
 * removeAllStuff directly. The shared fixture lays a filled page under the trail to see what a
 * touch hits, and tracks clips weakly to see what is left on the stage. Tests that need exact
 * numbers replace the random source with a fixed list of draws.
 */
#include "game/ParticleMainClass.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "tests/game/palette/GameFixture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

using namespace orvane;

namespace {

// Draws handed out in order, so every particle value can be predicted.
ParticleMainClass::RandomSource scripted(std::vector<double> draws) {
    // The position is shared, so copies of the returned callable continue one sequence instead of
    // restarting it. It wraps at the end of the list, which therefore must not be empty.
    auto next = std::make_shared<std::size_t>(0);
    return [draws = std::move(draws), next] { return draws[(*next)++ % draws.size()]; };
}

struct TrailFixture : GameFixture {
    TrailFixture() {
        // The fill covers the whole stage, so a press anywhere has the page to land on.
        page.graphics().beginFill(0x808080);
        page.graphics().drawRect(0, 0, kWidth, kHeight);
        page.graphics().endFill();
        pageDown = page.on(EventType::PointerDown, [this](Event& e) { pageTargets.push_back(e.target()); });
    }
    // A clip that has been destroyed and one that merely lost its parent both count as gone.
    std::size_t onStage() const {
        return static_cast<std::size_t>(std::count_if(made.begin(), made.end(), [](const auto& w) {
            auto c = w.lock();
            return c && c->parent();
        }));
    }
    // Call this while the particles are still live: onStage counts only clips recorded here, so
    // clips never recorded would pass for removed ones. Clips already recorded are skipped and not
    // counted twice.
    void remember(const ParticleMainClass& trail) {
        for (const auto& p : trail.particles())
            if (std::none_of(made.begin(), made.end(), [&](const auto& w) { return w.lock() == p.clip; }))
                made.push_back(p.clip);
    }

    Sprite& page = stage().add<Sprite>();
    Listener pageDown;
    std::vector<DisplayObject*> pageTargets;
    // Weak, so that the fixture itself does not keep a removed clip alive.
    std::vector<std::weak_ptr<DisplayObject>> made;
};

} // namespace

TEST_F(TrailFixture, EachMoveOfAPressMakesTwoUntouchableParticlesAtTheFinger) {
    auto trail = std::make_shared<ParticleMainClass>("water");
    backend.move(100, 120);
    frames(1);
    EXPECT_TRUE(trail->particles().empty());
    backend.press(90, 100);
    frames(1);
    EXPECT_TRUE(trail->particles().empty());

    backend.move(100, 120);
    frames(1);
    ASSERT_EQ(trail->particles().size(), 2u);
    for (const auto& p : trail->particles()) {
        EXPECT_EQ(p.clip->parent(), &stage());
        // The box reaches 75 pixels to each side of the finger: 100 - 75 = 25 and 120 + 75 = 195.
        EXPECT_DOUBLE_EQ(p.boundryLeft, 25);
        EXPECT_DOUBLE_EQ(p.boundryTop, 45);
        EXPECT_DOUBLE_EQ(p.boundryRight, 175);
        EXPECT_DOUBLE_EQ(p.boundryBottom, 195);
    }
    // Each particle takes draws of its own; the two are not copies of one set.
    EXPECT_NE(trail->particles()[0].speedY, trail->particles()[1].speedY);
    // Above everything, yet a touch on them reaches the page.
    EXPECT_EQ(stage().childPtrAt(static_cast<int>(stage().numChildren()) - 1), trail->particles()[1].clip);
    backend.release(100, 120);
    backend.press(100, 120);
    frames(1);
    EXPECT_EQ(pageTargets.back(), &page);

    backend.move(110, 130);
    frames(1);
    EXPECT_EQ(trail->particles().size(), 4u);
    backend.release(110, 130);
    backend.move(120, 140);
    frames(1);
    EXPECT_EQ(trail->particles().size(), 4u);
}

TEST_F(TrailFixture, ATrailMadeByThePagesPressHandlerEmitsFromTheFirstMove) {
    std::shared_ptr<ParticleMainClass> trail;
    Listener makeTrail =
        page.on(EventType::PointerDown, [&](Event&) { trail = std::make_shared<ParticleMainClass>("fire"); });
    // The trail does not exist until this press is being dispatched, so it has to count the finger
    // as already down.
    backend.press(200, 200);
    backend.move(210, 210);
    frames(1);
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->particles().size(), 2u);
}

// The height a particle of this kind gets, as a share of the stage height.
struct KindCase {
    const char* kind;
    double heightFraction;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KindCase.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.kind;
}

struct ParticleValues : TrailFixture, ::testing::WithParamInterface<KindCase> {};

TEST_P(ParticleValues, EveryValueIsAFreshDrawScaledToItsRange) {
    // Seven draws per particle, one row each, so the order in which the trail draws is part of
    // what is checked.
    ParticleMainClass trail(GetParam().kind, scripted({0.25, 0.5, 0.75, 0.125, 0.5, 0.25, 0.8, //
                                                       0.9, 0.1, 0.2, 0.6, 0.3, 0.7, 0.4}));
    trail.createParticle(300, 200);
    ASSERT_EQ(trail.particles().size(), 2u);
    struct Expected {
        double rotation, alpha, speedX, speedY, fadeSpeed;
    };
    // The first row works out as 0.25 * 360 = 90, 0.5 + 0.5 * 0.5 = 0.75, 4 * (0.75 - 0.125) =
    // 2.5, 4 * (0.5 + 0.25) = 3 and 0.8 * 0.025 = 0.02. In the second row 0.9 * 360 = 324 reads
    // back as -36.
    const Expected expected[] = {{90, 0.75, 2.5, 3, 0.02}, {-36, 0.55, -1.6, 4, 0.01}};
    for (int i = 0; i < 2; ++i) {
        const auto& p = trail.particles()[static_cast<std::size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_NEAR(p.clip->rotation(), expected[i].rotation, 1e-9);
        EXPECT_NEAR(p.clip->alpha(), expected[i].alpha, 1e-9);
        EXPECT_NEAR(p.speedX, expected[i].speedX, 1e-9);
        EXPECT_NEAR(p.speedY, expected[i].speedY, 1e-9);
        EXPECT_NEAR(p.fadeSpeed, expected[i].fadeSpeed, 1e-9);
        // Sized before it is turned.
        EXPECT_NEAR(p.clip->localBounds().height * p.clip->scaleY(), GetParam().heightFraction * kHeight,
                    1e-6);
        EXPECT_DOUBLE_EQ(p.clip->x(), 300);
        EXPECT_DOUBLE_EQ(p.clip->y(), 200);
        EXPECT_FALSE(p.clip->mouseEnabled());
    }
}

// The last kind is an arbitrary name and gets the same size as water.
INSTANTIATE_TEST_SUITE_P(Kinds, ParticleValues,
                         ::testing::Values(KindCase{"fire", 0.02}, KindCase{"water", 0.007},
                                           KindCase{"anything", 0.007}));

TEST_F(TrailFixture, EachTickFadesAndMovesAndOutsideTheBoxTheFadeGrows) {
    // A faller (speed y 4, fade 0.01) leaves its box on tick 19; a drifter (speed x 1, fade 0.02) stays in
    // it.
    ParticleMainClass trail("water", scripted({0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.4, //
                                               0, 0, 0.75, 0.5, 0, 0, 0.8}));
    trail.createParticle(100, 100);
    struct Model {
        double x, y, alpha, speedX, speedY, fade;
        int ticksOutside = 0;
        bool alive = true;
    };
    // Same order as the trail creates them, since the comparison below goes by index.
    std::vector<Model> model{{100, 100, 0.75, 0, 4, 0.01}, {100, 100, 0.5, 1, 0, 0.02}};
    bool sawThreeTicksOutside = false;
    for (int tick = 1; tick <= 60; ++tick) {
        frames(1);
        for (auto& m : model) {
            if (!m.alive)
                continue;
            // The old fade is subtracted before the box is tested, so growth in the fade first
            // shows on the next tick.
            m.alpha = std::max(0.0, m.alpha - m.fade);
            m.x += m.speedX;
            m.y += m.speedY;
            if (m.alpha <= 0) {
                m.alive = false;
                continue;
            }
            // The faller is at y 100 + 19 * 4 = 176 on tick 19. Its fade then goes 0.06, 0.11,
            // 0.16 over ticks 19 to 21.
            if (m.x < 25 || m.x > 175 || m.y < 25 || m.y > 175)
                m.fade += 0.05, ++m.ticksOutside;
        }
        // Dropping the dead keeps the order, so once the faller is gone the drifter is expected at
        // index 0.
        std::vector<const Model*> alive;
        for (const auto& m : model)
            if (m.alive)
                alive.push_back(&m);
        ASSERT_EQ(trail.particles().size(), alive.size()) << "tick " << tick;
        for (std::size_t i = 0; i < alive.size(); ++i) {
            const auto& p = trail.particles()[i];
            ASSERT_NEAR(p.clip->alpha(), alive[i]->alpha, 1e-9) << "tick " << tick;
            ASSERT_NEAR(p.clip->x(), alive[i]->x, 1e-9);
            ASSERT_NEAR(p.clip->y(), alive[i]->y, 1e-9);
            ASSERT_NEAR(p.fadeSpeed, alive[i]->fade, 1e-9);
            // Only the faller gets here; the drifter fades out near x 125, well inside its box.
            if (alive[i]->ticksOutside == 3) {
                EXPECT_NEAR(p.fadeSpeed, 0.01 + 0.15, 1e-9);
                sawThreeTicksOutside = true;
            }
        }
        if (alive.empty())
            break;
    }
    // Without this flag the test could pass with the check inside the loop never reached.
    EXPECT_TRUE(sawThreeTicksOutside);
    EXPECT_TRUE(trail.particles().empty());
}

TEST_F(TrailFixture, ClearedAtTheReleaseEveryParticleGoesAtOnceAndNoneFollow) {
    auto trail = std::make_shared<ParticleMainClass>("fire");
    // The stroke logic clears the trail in its own release handler on the stage.
    Listener strokeUp = stage().on(EventType::PointerUp, [&](Event&) { trail->removeAllStuff(); });
    backend.press(200, 200);
    for (int i = 1; i <= 3; ++i)
        backend.move(200 + i, 200 + i);
    // Three moves before a single frame still give two particles each, hence six.
    frames(1);
    remember(*trail);
    ASSERT_EQ(onStage(), 6u);

    backend.release(203, 203);
    frames(1);
    EXPECT_EQ(onStage(), 0u);
    EXPECT_TRUE(trail->particles().empty());
    EXPECT_TRUE(trail->cleared());

    // Once cleared, the trail stays dead: neither a new stroke nor a direct call makes particles.
    backend.press(200, 200);
    backend.move(240, 240);
    frames(2);
    trail->createParticle(10, 10);
    EXPECT_TRUE(trail->particles().empty());
    EXPECT_FALSE(stage().hasListener(EventType::FrameTick));
    EXPECT_FALSE(stage().hasListener(EventType::PointerMove));
    // Clearing a second time has to be harmless.
    trail->removeAllStuff();
}
