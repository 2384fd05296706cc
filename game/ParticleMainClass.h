#pragma once

#include "platform/display/Clip.h"
#include "platform/events/Listener.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvane {
class PointerEvent;
class Stage;
} // namespace orvane

// The finger particle trail of one stroke: while a press lasts, every pointer move on the stage makes two
// small particles at the finger that drift, fall and fade, counted in frame ticks. The trail is a
// controller and never shown itself; its particles lie on the stage above everything else and take no
// pointer input. removeAllStuff takes every particle away at once and silences the trail for good.
class ParticleMainClass : public orvane::Clip {
public:
    // A draw from [0, 1).
    using RandomSource = std::function<double()>;

    // One live particle: its artwork on the stage and the values it moves by.
    struct Particle {
        std::shared_ptr<orvane::DisplayObject> clip;
        // Its box in stage pixels, fixed at creation around the spawn point.
        double boundryLeft = 0, boundryTop = 0, boundryRight = 0, boundryBottom = 0;
        // Stage pixels per frame tick (positive y is downwards) and alpha lost per frame tick.
        double speedX = 0, speedY = 0, fadeSpeed = 0;
    };

    // Particles made per pointer move.
    static constexpr int particleTotal = 2;
    // Half the side of a particle's box, in stage pixels.
    static constexpr double particleRange = 75;
    static constexpr double particleMaxSpeed = 2;
    // Upper limit of a particle's starting fade per tick.
    static constexpr double particleFadeSpeed = 0.025;

    // A trail of `particletype` ("fire", or anything else for water) on Global::_stage: registers its
    // frame-tick, press and release handlers there. `random` replaces the uniform draws (tests).
    explicit ParticleMainClass(std::string particletype, RandomSource random = {});
    ~ParticleMainClass() override;
    ParticleMainClass(const ParticleMainClass&) = delete;
    ParticleMainClass& operator=(const ParticleMainClass&) = delete;

    // Removes every live particle at once and unregisters the handlers; the trail then makes nothing
    // more. A second call does nothing.
    void removeAllStuff();

    // Makes particleTotal particles at stage point (x, y).
    void createParticle(double x, double y);
    // One frame tick of every live particle: fade, move, remove the spent ones.
    void updateParticle();

    // --- Read-only views for tests and tools ---
    const std::string& type() const { return particletype; }
    const std::vector<Particle>& particles() const { return particleArray; }
    bool cleared() const { return m_cleared; }

private:
    void creatingParticle(orvane::PointerEvent& event);
    void stopcreatingParticle(orvane::PointerEvent& event);
    void onMove(orvane::PointerEvent& event);
    void destroyParticle(std::size_t index);
    double random();

    std::string particletype;
    std::vector<Particle> particleArray; // in order of creation

    std::weak_ptr<orvane::Stage> m_stage;
    RandomSource m_random;
    bool m_emitting = false;
    bool m_cleared = false;
    bool m_missingArtworkLogged = false;

    orvane::Listener m_tickListener;
    orvane::Listener m_downListener;
    orvane::Listener m_upListener;
    orvane::Listener m_moveListener;
};
