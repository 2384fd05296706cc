/*
 * Runs a short-lived particle trail from stage events. A press starts emission and adds the move
 * handler, each move then spawns particles at the pointer, and a release stops the spawning.
 * Particles already made go on moving and fading with the frame ticks after the release, until
 * they are spent or removeAllStuff takes them away. Once cleared, a trail cannot be restarted; a
 * new stroke needs a new object.
 */
#include "game/ParticleMainClass.h"

#include "app/EmbeddedAssets.h"
#include "app/Global.h"
#include "app/Utilities.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"

#include <random>

using namespace orvane;

namespace {

constexpr double kFireHeight = 0.02;   // of the stage height
constexpr double kWaterHeight = 0.007; // of the stage height
constexpr double kOutsideFade = 0.05;  // extra fade per tick that ends outside the box

// The engine sits behind a shared pointer, so copies of the returned function draw from one
// sequence instead of each repeating it.
ParticleMainClass::RandomSource uniformSource() {
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

} // namespace

ParticleMainClass::ParticleMainClass(std::string kind, RandomSource random)
    : particletype(std::move(kind)), m_stage(Global::_stage),
      m_random(random ? std::move(random) : uniformSource()),
      m_tickListener([this](Event&) { updateParticle(); }),
      m_downListener(Listener::of<PointerEvent>([this](PointerEvent& e) { creatingParticle(e); })),
      m_upListener(Listener::of<PointerEvent>([this](PointerEvent& e) { stopcreatingParticle(e); })),
      m_moveListener(Listener::of<PointerEvent>([this](PointerEvent& e) { onMove(e); })) {
    // The stage is held weakly and locked at each use. Without one the trail starts out cleared,
    // so createParticle makes nothing and removeAllStuff returns at once. The move handler is left
    // out here because creatingParticle adds it on a press.
    auto stage = m_stage.lock();
    if (!stage) {
        log::line("ParticleMainClass :: no stage");
        m_cleared = true;
        return;
    }
    stage->addListener(EventType::FrameTick, m_tickListener);
    stage->addListener(EventType::PointerDown, m_downListener);
    stage->addListener(EventType::PointerUp, m_upListener);
}

ParticleMainClass::~ParticleMainClass() {
    removeAllStuff();
}

void ParticleMainClass::removeAllStuff() {
    if (m_cleared)
        return;
    // Set before the work, so the destructor's call after an explicit one returns at once. The
    // particles are removed even if the stage is already gone.
    m_cleared = true;
    m_emitting = false;
    for (auto& particle : particleArray)
        particle.clip->removeFromParent();
    particleArray.clear();
    if (auto stage = m_stage.lock()) {
        stage->removeListener(EventType::FrameTick, m_tickListener);
        stage->removeListener(EventType::PointerDown, m_downListener);
        stage->removeListener(EventType::PointerUp, m_upListener);
        stage->removeListener(EventType::PointerMove, m_moveListener);
    }
}

void ParticleMainClass::creatingParticle(PointerEvent& /*event*/) {
    if (m_cleared)
        return;
    m_emitting = true;
    if (auto stage = m_stage.lock())
        stage->addListener(EventType::PointerMove, m_moveListener);
}

void ParticleMainClass::stopcreatingParticle(PointerEvent& /*event*/) {
    m_emitting = false;
    if (auto stage = m_stage.lock())
        stage->removeListener(EventType::PointerMove, m_moveListener);
}

void ParticleMainClass::onMove(PointerEvent& event) {
    if (m_emitting)
        createParticle(event.stageX(), event.stageY());
}

void ParticleMainClass::createParticle(double x, double y) {
    auto stage = m_stage.lock();
    if (m_cleared || !stage)
        return;
    const bool fire = particletype == "fire";
    for (int i = 0; i < particleTotal; ++i) {
        auto clip = EmbeddedAssets::make(fire ? "shapes" : "Particle");
        if (!clip) {
            // Missing artwork is logged once per trail, not on every pointer move.
            if (!m_missingArtworkLogged)
                log::line("ParticleMainClass :: no particle artwork");
            m_missingArtworkLogged = true;
            return;
        }
        Utilities::scalingHeight(*clip, fire ? kFireHeight : kWaterHeight);
        // Touches and moves go through to the page beneath.
        clip->setMouseEnabled(false);
        if (auto* container = dynamic_cast<Container*>(clip.get()))
            container->setMouseChildren(false);
        clip->setPosition(x, y);
        // Each particle takes seven draws in a fixed order: rotation, alpha, two for sideways
        // speed, two for falling speed, one for fade. A scripted `random` depends on that order.
        clip->setRotation(random() * 360);
        // The starting alpha lies between 0.5 and 1. At 0.5 with a fade of 0.025 a particle lasts
        // about 20 ticks.
        clip->setAlpha(0.5 + 0.5 * random());

        Particle particle;
        particle.clip = clip;
        particle.boundryLeft = x - particleRange;
        particle.boundryTop = y - particleRange;
        particle.boundryRight = x + particleRange;
        particle.boundryBottom = y + particleRange;
        // Differences and sums of two draws: sideways drift mostly near 0, falling speed mostly near 4.
        const double a = random(), b = random();
        // Draws of 0.75 and 0.25 give (1.5 - 0.5) * 2 = 2 pixels per tick to the right; swapped,
        // they give 2 to the left.
        particle.speedX = (2 * a - 2 * b) * particleMaxSpeed;
        const double c = random(), d = random();
        // This is never negative, so particles do not rise; two draws of 0.5 give 4 pixels per
        // tick.
        particle.speedY = (2 * c + 2 * d) * particleMaxSpeed;
        particle.fadeSpeed = random() * particleFadeSpeed;
        particleArray.push_back(std::move(particle));
        stage->addChild(clip);
    }
}

void ParticleMainClass::updateParticle() {
    std::size_t i = 0;
    while (i < particleArray.size()) {
        Particle& p = particleArray[i];
        DisplayObject& clip = *p.clip;
        clip.setAlpha(clip.alpha() - p.fadeSpeed);
        clip.setPosition(clip.x() + p.speedX, clip.y() + p.speedY);
        if (clip.alpha() <= 0) {
            // Erasing moves the next particle into slot i, so i stays put or that particle would
            // miss its tick. `p` and `clip` must not be used after this call.
            destroyParticle(i);
            continue;
        }
        // The added fade builds up on every tick outside the box. A particle falling 4 pixels per
        // tick passes the 75 pixel limit on tick 19; the following ticks then take at least 0.05,
        // 0.10, 0.15 and so on, which uses up even an alpha of 1 within six ticks.
        if (clip.x() < p.boundryLeft || clip.x() > p.boundryRight || clip.y() < p.boundryTop ||
            clip.y() > p.boundryBottom)
            p.fadeSpeed += kOutsideFade;
        ++i;
    }
}

// The artwork leaves the stage first, while the entry still holds it; the erase keeps the rest in
// order of creation.
void ParticleMainClass::destroyParticle(std::size_t index) {
    particleArray[index].clip->removeFromParent();
    particleArray.erase(particleArray.begin() + static_cast<std::ptrdiff_t>(index));
}

double ParticleMainClass::random() {
    return m_random();
}
