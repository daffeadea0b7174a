#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/render/IndexedList.h"
#include "engine/render/MinMaxCurve.h"

namespace engine {

class ParticleSystemRenderer;

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box, Circle };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// `count` particles at `time` seconds into each cycle of the system, repeated `cycleCount` times
// every `repeatInterval` seconds (cycleCount 0: for ever), each time with `probability`.
struct ParticleBurst {
    float time = 0;
    MinMaxCurve count = 30.0f;
    int cycleCount = 1;
    float repeatInterval = 0.01f;
    float probability = 1.0f;
};

// A particle emitter and its simulation. Settings are grouped in modules as references to keep:
// `auto& emission = ps->emission(); emission.SetRateOverTime(20);`. Systems step in the frame's
// render phase (also headless), then their ParticleSystemRenderer draws them as billboards.
// Live particles are capped per system (main().maxParticles()) and over all systems together
// (globalParticleBudget()).
class ParticleSystem : public Behaviour {
  public:
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float remainingLifetime = 0;
        float startLifetime = 1;
        float startSize = 1;
        float rotation = 0;  // degrees
        Color startColor;
        float randomValue = 0;  // picks between the two ends of random curves, per particle
    };

    class MainModule {
      public:
        float duration() const { return duration_; }
        void SetDuration(float seconds) { duration_ = seconds > 0.05f ? seconds : 0.05f; }
        bool loop() const { return loop_; }
        void SetLoop(bool loop) { loop_ = loop; }
        const MinMaxCurve& startDelay() const { return startDelay_; }
        void SetStartDelay(MinMaxCurve c) { startDelay_ = std::move(c); }
        const MinMaxCurve& startLifetime() const { return startLifetime_; }
        void SetStartLifetime(MinMaxCurve c) { startLifetime_ = std::move(c); }
        const MinMaxCurve& startSpeed() const { return startSpeed_; }
        void SetStartSpeed(MinMaxCurve c) { startSpeed_ = std::move(c); }
        const MinMaxCurve& startSize() const { return startSize_; }
        void SetStartSize(MinMaxCurve c) { startSize_ = std::move(c); }
        const MinMaxCurve& startRotation() const { return startRotation_; }  // degrees
        void SetStartRotation(MinMaxCurve c) { startRotation_ = std::move(c); }
        const MinMaxGradient& startColor() const { return startColor_; }
        void SetStartColor(MinMaxGradient g) { startColor_ = std::move(g); }
        // Times the world's gravity (9.81 down).
        const MinMaxCurve& gravityModifier() const { return gravityModifier_; }
        void SetGravityModifier(MinMaxCurve c) { gravityModifier_ = std::move(c); }
        ParticleSystemSimulationSpace simulationSpace() const { return space_; }
        void SetSimulationSpace(ParticleSystemSimulationSpace s) { space_ = s; }
        float simulationSpeed() const { return simulationSpeed_; }
        void SetSimulationSpeed(float s) { simulationSpeed_ = s < 0 ? 0 : s; }
        bool useUnscaledTime() const { return unscaledTime_; }
        void SetUseUnscaledTime(bool u) { unscaledTime_ = u; }
        int maxParticles() const { return maxParticles_; }
        void SetMaxParticles(int n) { maxParticles_ = n < 0 ? 0 : n; }
        bool playOnAwake() const { return playOnAwake_; }
        void SetPlayOnAwake(bool p) { playOnAwake_ = p; }

      private:
        friend class ParticleSystem;
        float duration_ = 5;
        bool loop_ = true;
        MinMaxCurve startDelay_ = 0.0f;
        MinMaxCurve startLifetime_ = 5.0f;
        MinMaxCurve startSpeed_ = 5.0f;
        MinMaxCurve startSize_ = 1.0f;
        MinMaxCurve startRotation_ = 0.0f;
        MinMaxGradient startColor_;
        MinMaxCurve gravityModifier_ = 0.0f;
        ParticleSystemSimulationSpace space_ = ParticleSystemSimulationSpace::Local;
        float simulationSpeed_ = 1;
        bool unscaledTime_ = false;
        int maxParticles_ = 1000;
        bool playOnAwake_ = true;
    };

    class EmissionModule {
      public:
        bool enabled() const { return enabled_; }
        void SetEnabled(bool e) { enabled_ = e; }
        // Particles per second, evaluated over the system's duration.
        const MinMaxCurve& rateOverTime() const { return rateOverTime_; }
        void SetRateOverTime(MinMaxCurve c) { rateOverTime_ = std::move(c); }
        // Particles per unit the emitter moves (world space).
        const MinMaxCurve& rateOverDistance() const { return rateOverDistance_; }
        void SetRateOverDistance(MinMaxCurve c) { rateOverDistance_ = std::move(c); }
        int burstCount() const { return static_cast<int>(bursts_.size()); }
        const ParticleBurst& GetBurst(int i) const { return bursts_[static_cast<size_t>(i)]; }
        void SetBursts(std::vector<ParticleBurst> bursts);
        void SetBurst(int i, const ParticleBurst& b);

      private:
        friend class ParticleSystem;
        bool enabled_ = true;
        MinMaxCurve rateOverTime_ = 10.0f;
        MinMaxCurve rateOverDistance_ = 0.0f;
        std::vector<ParticleBurst> bursts_;
        std::vector<int> burstCyclesDone_;
    };

    class ShapeModule {
      public:
        bool enabled() const { return enabled_; }
        void SetEnabled(bool e) { enabled_ = e; }
        ParticleSystemShapeType shapeType() const { return type_; }
        void SetShapeType(ParticleSystemShapeType t) { type_ = t; }
        // Cone half-angle in degrees (opening around local +Z).
        float angle() const { return angle_; }
        void SetAngle(float degrees) { angle_ = degrees; }
        float radius() const { return radius_; }
        void SetRadius(float r) { radius_ = r < 0 ? 0 : r; }
        // Box size, local units.
        const Vector3& scale() const { return scale_; }
        void SetScale(const Vector3& s) { scale_ = s; }
        float randomDirectionAmount() const { return randomDirection_; }
        void SetRandomDirectionAmount(float a) { randomDirection_ = a; }

      private:
        friend class ParticleSystem;
        bool enabled_ = true;
        ParticleSystemShapeType type_ = ParticleSystemShapeType::Cone;
        float angle_ = 25;
        float radius_ = 1;
        Vector3 scale_{1, 1, 1};
        float randomDirection_ = 0;
    };

    class VelocityOverLifetimeModule {
      public:
        bool enabled() const { return enabled_; }
        void SetEnabled(bool e) { enabled_ = e; }
        // Added velocity (units per second) in the chosen space: wind on smoke.
        const Vector3& linear() const { return linear_; }
        void SetLinear(const Vector3& v) { linear_ = v; }
        ParticleSystemSimulationSpace space() const { return space_; }
        void SetSpace(ParticleSystemSimulationSpace s) { space_ = s; }

      private:
        friend class ParticleSystem;
        bool enabled_ = false;
        Vector3 linear_;
        ParticleSystemSimulationSpace space_ = ParticleSystemSimulationSpace::World;
    };

    class SizeOverLifetimeModule {
      public:
        bool enabled() const { return enabled_; }
        void SetEnabled(bool e) { enabled_ = e; }
        const MinMaxCurve& size() const { return size_; }
        void SetSize(MinMaxCurve c) { size_ = std::move(c); }
        float sizeMultiplier() const { return multiplier_; }
        void SetSizeMultiplier(float m) { multiplier_ = m; }

      private:
        friend class ParticleSystem;
        bool enabled_ = false;
        MinMaxCurve size_ = 1.0f;
        float multiplier_ = 1;
    };

    class ColorOverLifetimeModule {
      public:
        bool enabled() const { return enabled_; }
        void SetEnabled(bool e) { enabled_ = e; }
        const MinMaxGradient& color() const { return color_; }
        void SetColor(MinMaxGradient g) { color_ = std::move(g); }

      private:
        friend class ParticleSystem;
        bool enabled_ = false;
        MinMaxGradient color_;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    MainModule& main() { return main_; }
    EmissionModule& emission() { return emission_; }
    ShapeModule& shape() { return shape_; }
    VelocityOverLifetimeModule& velocityOverLifetime() { return velocity_; }
    SizeOverLifetimeModule& sizeOverLifetime() { return sizeOverLifetime_; }
    ColorOverLifetimeModule& colorOverLifetime() { return colorOverLifetime_; }

    // Play and Stop reach the particle systems below this object too (withChildren).
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits now, playing or not (within the budgets).
    void Emit(int count);
    // Runs the simulation forward by `t` seconds at once (from the start when `restart`).
    void Simulate(float t, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && !stopping_ && !paused_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool isPaused() const { return paused_; }
    // Still emitting or with live particles.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // The particles' size and colour now, modules applied.
    float CurrentSize(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;
    // World-space box around the live particles.
    const Bounds& worldBounds() const { return worldBounds_; }
    // Particle position in world space.
    Vector3 WorldPosition(const Particle& p) const;

    static int globalParticleBudget();
    static void SetGlobalParticleBudget(int particles);
    static int totalParticleCount();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Steps every playing system (the render phase does it each frame).
    static void UpdateAll(float deltaTime, float unscaledDeltaTime);
    void Step(float dt);

  private:
    friend class IndexedList<ParticleSystem>;
    template <typename F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void EmitOne();
    void RunEmission(float from, float to, float dt);
    void UpdateBounds();
    void Restart();

    MainModule main_;
    EmissionModule emission_;
    ShapeModule shape_;
    VelocityOverLifetimeModule velocity_;
    SizeOverLifetimeModule sizeOverLifetime_;
    ColorOverLifetimeModule colorOverLifetime_;

    std::vector<Particle> particles_;
    RandomGenerator random_;
    float time_ = 0;  // within the current cycle
    float delayLeft_ = 0;
    float emitCarry_ = 0;  // fractional particles owed by the rate
    float distanceCarry_ = 0;
    Vector3 lastPosition_;
    bool havePosition_ = false;
    bool playing_ = false;
    bool stopping_ = false;
    bool paused_ = false;
    Bounds worldBounds_;
    Ref<ParticleSystemRenderer> renderer_;
    int listSlot_ = -1;
};

}  // namespace engine
