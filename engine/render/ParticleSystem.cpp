/*
 * Emits, moves and retires particles, each system keeping its own list while one shared count caps
 * the total. UpdateAll steps the enabled systems; a step ages and moves the particles first, then
 * has RunEmission turn elapsed time, distance and bursts into calls of EmitOne, and last refreshes
 * the world box. Three flags steer this: `playing_`, `stopping_` (nothing new is emitted while the
 * old particles live out) and `paused_` (a step does nothing). Code that adds or removes particles
 * must change `B().live` by the same number.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace engine {

namespace {

struct Budget {
    int limit = 20000;
    int live = 0;
};

Budget& B() {
    static Budget* b = new Budget();  // never destroyed, like the systems that may outlive it
    return *b;
}

const Vector3 kGravity{0, -9.81f, 0};
// Longest step Simulate takes, so that a long jump still moves and emits in small pieces.
constexpr float kSimulateStep = 1.0f / 30.0f;

}  // namespace

void ParticleSystem::EmissionModule::SetBursts(std::vector<ParticleBurst> bursts) {
    bursts_ = std::move(bursts);
    burstCyclesDone_.assign(bursts_.size(), 0);
}

// A negative index is ignored and a high one grows the list: setting index 2 of an empty list also
// creates 0 and 1 as default bursts. A replaced burst keeps the cycles already counted for its
// slot.
void ParticleSystem::EmissionModule::SetBurst(int i, const ParticleBurst& b) {
    if (i < 0) return;
    if (static_cast<size_t>(i) >= bursts_.size()) {
        bursts_.resize(static_cast<size_t>(i) + 1);
        burstCyclesDone_.resize(bursts_.size(), 0);
    }
    bursts_[static_cast<size_t>(i)] = b;
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    // Without this the particles of a destroyed system would use up the shared budget for good.
    B().live -= static_cast<int>(particles_.size());
    IndexedList<ParticleSystem>::Live().Remove(this);
}

int ParticleSystem::globalParticleBudget() {
    return B().limit;
}
void ParticleSystem::SetGlobalParticleBudget(int particles) {
    // Lowering the limit removes no particles; EmitOne refuses new ones until the count has
    // dropped below it.
    B().limit = std::max(0, particles);
}
int ParticleSystem::totalParticleCount() {
    return B().live;
}

void ParticleSystem::Awake() {
    // Seeding by instance id gives systems with different ids their own random sequences.
    random_.InitState(GetInstanceID());
    ParticleSystemRenderer* r = GetComponent<ParticleSystemRenderer>();
    if (!r) r = gameObject()->AddComponent<ParticleSystemRenderer>();
    renderer_ = r;
    worldBounds_ = Bounds(transform()->position(), Vector3::zero());
}

void ParticleSystem::OnEnable() {
    IndexedList<ParticleSystem>::Live().Add(this);
    if (main_.playOnAwake() && !playing_) Play(false);
}

void ParticleSystem::OnDisable() {
    IndexedList<ParticleSystem>::Live().Remove(this);
    // Off the list, the particles would no longer be aged by UpdateAll yet would still count
    // against the budget, so they are cleared.
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

// `f` is not called separately on this system when children are included: the list from
// GetComponentsInChildren has to contain it. Callbacks pass false to nested calls such as Clear,
// since this walk already reaches the children.
template <typename F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren || !gameObject()) {
        f(*this);
        return;
    }
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

// Resets the emission clock but leaves the particles alone. The delay is picked once per start,
// and forgetting the last position keeps a move made while stopped from counting as distance
// travelled.
void ParticleSystem::Restart() {
    time_ = 0;
    emitCarry_ = 0;
    distanceCarry_ = 0;
    havePosition_ = false;
    delayLeft_ = main_.startDelay().Evaluate(0, random_.value());
    emission_.burstCyclesDone_.assign(emission_.bursts_.size(), 0);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        // A paused system goes on where it was, with its clock and particles kept. One that is
        // still emitting is left alone, while one that is running out starts over beside its old
        // particles.
        if (ps.paused_) {
            ps.paused_ = false;
            return;
        }
        if (ps.playing_ && !ps.stopping_) return;
        ps.Restart();
        ps.playing_ = true;
        ps.stopping_ = false;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) {
        // With StopEmitting, `playing_` stays set until a step finds no particles left. Lifting
        // the pause lets those particles age.
        ps.stopping_ = true;
        ps.paused_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            ps.Clear(false);
            ps.playing_ = false;
        }
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        B().live -= static_cast<int>(ps.particles_.size());
        ps.particles_.clear();
        ps.UpdateBounds();
    });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
    UpdateBounds();
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForSelfAndChildren(withChildren, [t, restart](ParticleSystem& ps) {
        if (restart) {
            ps.Clear(false);
            ps.Restart();
            ps.playing_ = true;
            ps.stopping_ = false;
        }
        // Step returns at once while paused, so the pause is lifted for the loop. A `t` of 0.05
        // runs as one step of 1/30 s and one of about 0.017 s. The system is left paused at the
        // result, and Play continues from there.
        ps.paused_ = false;
        for (float left = t; left > 0; left -= kSimulateStep) ps.Step(std::min(left, kSimulateStep));
        ps.paused_ = true;
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // An emitter with no particles yet still counts as alive, for instance during its start delay.
    if ((playing_ && !stopping_) || !particles_.empty()) return true;
    if (!withChildren || !gameObject()) return false;
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true)) {
        if (ps != this && ps->IsAlive(false)) return true;
    }
    return false;
}

void ParticleSystem::EmitOne() {
    // Refusal is silent: a particle over either cap is dropped, not owed for later.
    if (static_cast<int>(particles_.size()) >= main_.maxParticles() || B().live >= B().limit) return;
    Particle p;
    const float t = time_ / main_.duration();
    const float pick = random_.value();
    // Kept for the particle's whole life, so its size, colour and gravity stay on one blend
    // between two curves instead of flickering from step to step.
    p.randomValue = random_.value();
    // The floor also keeps the age calculations, which divide by this lifetime, away from zero.
    p.startLifetime = std::max(0.01f, main_.startLifetime().Evaluate(t, pick));
    p.remainingLifetime = p.startLifetime;
    p.startSize = std::max(0.0f, main_.startSize().Evaluate(t, random_.value()));
    p.rotation = main_.startRotation().Evaluate(t, random_.value());
    p.startColor = main_.startColor().Evaluate(t, random_.value());
    const float speed = main_.startSpeed().Evaluate(t, random_.value());

    Vector3 pos = Vector3::zero(), dir = Vector3::forward();
    if (shape_.enabled()) {
        const float r = shape_.radius();
        switch (shape_.shapeType()) {
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere:
                dir = random_.onUnitSphere();
                if (shape_.shapeType() == ParticleSystemShapeType::Hemisphere) dir.z = std::fabs(dir.z);
                // The cube root spreads the points evenly through the volume: half the radius
                // encloses an eighth of the sphere, and a draw of 0.125 lands exactly there.
                pos = dir * (r * std::cbrt(random_.value()));
                break;
            case ParticleSystemShapeType::Cone: {
                const Vector2 c = random_.insideUnitCircle();
                // The same disc point sets both start and tilt: the centre goes straight along +Z,
                // and the rim leans by the full angle, 25 degrees having a spread of about 0.466.
                // The clamp stops short of 90, where the tangent has no finite value.
                const float spread = std::tan(std::clamp(shape_.angle(), 0.0f, 89.0f) * Mathf::Deg2Rad);
                pos = Vector3(c.x * r, c.y * r, 0);
                dir = Vector3(c.x * spread, c.y * spread, 1).normalized();
                break;
            }
            case ParticleSystemShapeType::Box: {
                const Vector3& s = shape_.scale();
                // Centred on the emitter: a scale of 4 gives -2 to 2. The direction stays forward.
                pos = Vector3((random_.value() - 0.5f) * s.x, (random_.value() - 0.5f) * s.y,
                              (random_.value() - 0.5f) * s.z);
                break;
            }
            case ParticleSystemShapeType::Circle: {
                const float a = random_.value() * 2 * Mathf::PI;
                dir = Vector3(std::cos(a), std::sin(a), 0);
                // The square root does for area what the cube root does for volume: a draw of 0.25
                // lands at half the radius, which encloses a quarter of the disc.
                pos = dir * (r * std::sqrt(random_.value()));
                break;
            }
        }
        if (shape_.randomDirectionAmount() > 0) {
            dir = Vector3::Lerp(dir, random_.onUnitSphere(), shape_.randomDirectionAmount()).normalized();
        }
    }
    // World particles are placed once, here, and no longer follow the emitter; local ones are
    // stored relative to it and move with it.
    if (main_.simulationSpace() == ParticleSystemSimulationSpace::World) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    // Room for the whole cap at the first growth, so a warm emitter never reallocates.
    if (particles_.size() == particles_.capacity())
        particles_.reserve(std::max(particles_.size() * 2, static_cast<size_t>(main_.maxParticles())));
    particles_.push_back(p);
    ++B().live;
}

void ParticleSystem::RunEmission(float from, float to, float dt) {
    // A switched-off emission module emits nothing (the cycle's clock runs on).
    if (!emission_.enabled_) return;
    const float duration = main_.duration();
    emitCarry_ += std::max(0.0f, emission_.rateOverTime().Evaluate(from / duration, random_.value())) * dt;
    const float perUnit = emission_.rateOverDistance().Evaluate(from / duration, random_.value());
    const Vector3 here = transform()->position();
    // The first call after a restart only records the position, as there is nothing yet to measure
    // from.
    if (perUnit > 0 && havePosition_) distanceCarry_ += (here - lastPosition_).magnitude() * perUnit;
    lastPosition_ = here;
    havePosition_ = true;
    // A hair of slack so that 0.02 s steps at 10 per second give 4 particles in 0.4 s, not 3.
    constexpr float kSlack = 1e-4f;
    const float fromRate = std::floor(emitCarry_ + kSlack),
                fromDistance = std::floor(distanceCarry_ + kSlack);
    int count = static_cast<int>(fromRate) + static_cast<int>(fromDistance);
    // The slack can round up a carry that is just short: 0.99995 emits 1 and would leave -0.00005,
    // so the rest is held at 0.
    emitCarry_ = std::max(0.0f, emitCarry_ - fromRate);
    distanceCarry_ = std::max(0.0f, distanceCarry_ - fromDistance);
    auto& bursts = emission_.bursts_;
    auto& done = emission_.burstCyclesDone_;
    done.resize(bursts.size(), 0);
    for (size_t i = 0; i < bursts.size(); ++i) {
        const ParticleBurst& b = bursts[i];
        while (b.cycleCount <= 0 || done[i] < b.cycleCount) {
            // Time 1 and interval 0.5 give 1, 1.5, 2 and so on. The smallest interval keeps `at`
            // growing, so an endless burst with interval 0 still leaves the loop.
            const float at = b.time + done[i] * std::max(b.repeatInterval, 0.0001f);
            if (at >= to + kSlack || at >= duration) break;
            if (at >= from - kSlack && random_.value() <= b.probability) {
                count += std::max(
                    0, static_cast<int>(std::lround(b.count.Evaluate(from / duration, random_.value()))));
            }
            // Counted even when the probability draw fails, so each cycle gets a single chance.
            // The count also stops a burst let in early by the slack from firing again in the next
            // step.
            ++done[i];
        }
    }
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Step(float dt) {
    if (paused_ || dt <= 0) return;
    dt *= main_.simulationSpeed();
    // Age and move.
    const bool local = main_.simulationSpace() == ParticleSystemSimulationSpace::Local;
    Vector3 gravity = kGravity;
    Vector3 wind = velocity_.enabled() ? velocity_.linear() : Vector3::zero();
    if (local) {
        // Local particles store position and velocity in the emitter's space, so world directions
        // must be turned into that space before they are added.
        gravity = transform()->InverseTransformDirection(gravity);
        if (velocity_.space() == ParticleSystemSimulationSpace::World)
            wind = transform()->InverseTransformDirection(wind);
    } else if (velocity_.space() == ParticleSystemSimulationSpace::Local) {
        wind = transform()->TransformDirection(wind);
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) {
            // The last particle fills the gap, and `i` stays put so that it gets its own turn.
            // Removal is cheap, but the order of the particles is not kept.
            p = particles_.back();
            particles_.pop_back();
            --B().live;
            continue;
        }
        const float age = 1.0f - p.remainingLifetime / p.startLifetime;
        // Gravity builds up in the velocity, while wind shifts the position only and never
        // accumulates. The new velocity is used at once: modifier 1 and a step of 0.1 s from rest
        // give -0.981 and a move of -0.0981.
        p.velocity += gravity * (main_.gravityModifier().Evaluate(age, p.randomValue) * dt);
        p.position += (p.velocity + wind) * dt;
        ++i;
    }
    // Emit.
    if (playing_ && !stopping_) {
        float emitDt = dt;
        if (delayLeft_ > 0) {
            delayLeft_ -= dt;
            // Only the part of the step after the delay counts: with 0.01 s left and a step of
            // 0.02 s, emission runs for 0.01 s.
            emitDt = delayLeft_ < 0 ? -delayLeft_ : 0;
        }
        if (emitDt > 0) {
            const float from = time_;
            time_ += emitDt;
            RunEmission(from, time_, emitDt);
            if (time_ >= main_.duration()) {
                if (main_.loop()) {
                    // The overshoot is carried over, so the cycle does not drift: 5.02 s of a 5 s
                    // cycle becomes 0.02 s.
                    time_ = std::fmod(time_, main_.duration());
                    emission_.burstCyclesDone_.assign(emission_.bursts_.size(), 0);
                } else {
                    time_ = main_.duration();
                    stopping_ = true;
                }
            }
        }
    }
    if (stopping_ && particles_.empty()) playing_ = false;
    UpdateBounds();
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return main_.simulationSpace() == ParticleSystemSimulationSpace::Local
               ? transform()->TransformPoint(p.position)
               : p.position;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    if (!sizeOverLifetime_.enabled()) return p.startSize;
    // Runs from 0 at birth towards 1 at death: 4 s left of 5 s is 0.2.
    const float age = 1.0f - p.remainingLifetime / p.startLifetime;
    return p.startSize * sizeOverLifetime_.size().Evaluate(age, p.randomValue) *
           sizeOverLifetime_.sizeMultiplier();
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    if (!colorOverLifetime_.enabled()) return p.startColor;
    const float age = 1.0f - p.remainingLifetime / p.startLifetime;
    return p.startColor * colorOverLifetime_.color().Evaluate(age, p.randomValue);
}

void ParticleSystem::UpdateBounds() {
    if (!gameObject()) return;
    if (particles_.empty()) {
        worldBounds_ = Bounds(transform()->position(), Vector3::zero());
    } else {
        Vector3 mn = Vector3::positiveInfinity(), mx = Vector3::negativeInfinity();
        // Local sizes grow with the object's largest axis scale: a particle of size 2 under scale
        // (1, 3, 2) reaches 3 units to each side.
        const float scale = main_.simulationSpace() == ParticleSystemSimulationSpace::Local
                                ? std::max({transform()->lossyScale().x, transform()->lossyScale().y,
                                            transform()->lossyScale().z})
                                : 1.0f;
        for (const Particle& p : particles_) {
            const Vector3 w = WorldPosition(p);
            const float half = CurrentSize(p) * 0.5f * scale;
            mn = Vector3::Min(mn, w - Vector3(half, half, half));
            mx = Vector3::Max(mx, w + Vector3(half, half, half));
        }
        worldBounds_ = Bounds::MinMax(mn, mx);
    }
    if (ParticleSystemRenderer* r = renderer_.get()) r->MarkBoundsDirty();
}

void ParticleSystem::UpdateAll(float deltaTime, float unscaledDeltaTime) {
    for (ParticleSystem* ps : IndexedList<ParticleSystem>::Live().items()) {
        // A stopped system is still stepped while it has particles, so those made by Emit age and
        // die too.
        if (!ps->playing_ && ps->particles_.empty()) continue;
        ps->Step(ps->main_.useUnscaledTime() ? unscaledDeltaTime : deltaTime);
    }
}

}  // namespace engine
