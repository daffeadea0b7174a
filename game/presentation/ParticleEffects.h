#pragma once

// The particle effects of the player's truck and trailer: exhaust smoke, water vapour, brake smoke,
// sparks of a wheel on its rim, dust behind wheels on loose ground, tyre smoke of a skid and the spray
// wheels throw off a wet road. The records hold the emitters, found once at set-up; the rules below
// set only switches, rates, speeds, sizes and colours each physics step.

#include <vector>

#include "engine/core/Core.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "game/data/WheelTypes.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class Wheel;

struct ExhaustSmoke {
    engine::Ref<engine::ParticleSystem> particleSystem;
    int emissionMin = 6;                       // particles per second at idle
    int emissionMax = 70;                      // particles per second at full load
    float speedMin = 1.2f, speedMax = 5.0f;    // start speed, m/s
    engine::Gradient ringsWasteGrad;           // colour over piston-ring health / 100
    engine::Gradient grad;                     // colour over lifetime, rewritten when its keys change
    engine::Color gradColour{-1, -1, -1, -1};  // the keys `grad` was last given
    float gradAlpha = -1;
};

struct WaterVapor {
    engine::Ref<engine::ParticleSystem> particleSystem;
    engine::AnimationCurve curve;  // size multiplier by coolant °C
};

struct BrakeSmoke {
    engine::Ref<engine::ParticleSystem> particleSystem;
    engine::AnimationCurve curve;  // size share by brake °C
    float maxSize = 1.2f;          // m
};

struct Sparks {
    Wheel* wheel = nullptr;  // bound at set-up
    engine::Ref<engine::Transform> sparkContainer;
    engine::Ref<engine::ParticleSystem> particleSystem;
};
struct RimSparks {
    engine::AnimationCurve curve;  // particles per second by rim-contact intensity
    std::vector<Sparks> sparks;
};

struct WheelForParticles {
    Wheel* wheel = nullptr;  // bound at set-up
    int axleIndex = 0;
    WheelSide wheelSide = WheelSide::Left;
};
struct Dust {
    std::vector<WheelForParticles> wheelForParticles;
    engine::Ref<engine::Transform> dustContainer;
    bool shouldEmit = false;
    engine::Ref<engine::ParticleSystem> particleSystem;
};
struct RimDust {
    engine::AnimationCurve curve;  // particles per second by speed, km/h
    std::vector<Dust> dust;
};

struct Smoke {
    Wheel* wheel = nullptr;  // bound at set-up
    engine::Ref<engine::Transform> smokeContainer;
    engine::Ref<engine::ParticleSystem> particleSystem;
};
struct RimSmoke {
    float minAudioVolumeSlipForSmoke = 0.15f;  // skid loudness 0..1 below which no smoke rises
    engine::AnimationCurve curve;              // particles per second by asphalt skid intensity
    std::vector<Smoke> smoke;
};

// Spray off a wet road: the dust entries' wheels and containers, on asphalt or shoulder in rain.
struct RimSpray {
    engine::AnimationCurve curve;  // particles per second by speed, km/h, at full rain
    std::vector<Dust> spray;
};

// Colours of the effects at an hour of the day: darker at night.
struct EffectColours {
    engine::Color dust, tyreSmoke, waterVapor, spray;
    float exhaustAlpha = 0.85f;  // how dense exhaust smoke shows, 0..1
};

// What the exhaust reads of the engine in a step.
struct ExhaustInputs {
    bool engineRunning = false;  // on or starting
    float rpm = 0, idleRpm = 600, maxRpm = 2100;
    float brakeTorque = 0;  // N·m of engine braking
    float throttle = 0;     // 0..1
    bool releaseValveOpen = false;
    float engineMovement = 0;    // the rocking amount of the step, 0..1
    float ringsHealth = 100;     // 0..100
    float lubricantLevel = 100;  // percent
    float alpha = 1;             // the day's vapour alpha
};

class ParticleEffects {
  public:
    static EffectColours ColoursAt(float hour);
    // Switches emission only when it differs.
    static void SetEmission(engine::ParticleSystem* system, bool on);
    static void PlayOrStop(engine::ParticleSystem* system, bool play);

    // The exhaust's smoke share of full emission (0 none, 1 full) for these inputs.
    static float ExhaustShare(const ExhaustInputs& in);
    static void ProcessExhaustSmoke(ExhaustSmoke& smoke, const ExhaustInputs& in);
    static void ProcessWaterVapor(WaterVapor& vapor, float coolantTemp, const engine::Color& colour);
    static void ProcessBrakeSmoke(BrakeSmoke& smoke, float brakeTemp, const engine::Color* colour);
    static void ProcessRimSparks(RimSparks& sparks, float kmh, const engine::Vector3& direction);
    static void ProcessRimDust(RimDust& dust, float kmh, const engine::Vector3& direction,
                               const engine::Color& colour);
    // `skidVolume` is how loud the asphalt skid is, 0..1.
    static void ProcessRimSmoke(RimSmoke& smoke, float skidVolume, const engine::Vector3& direction,
                                const engine::Color& colour);
    // `rain` 0..1 on the road under the truck (0 under a roof).
    static void ProcessRimSpray(RimSpray& spray, float kmh, float rain, const engine::Vector3& direction,
                                const engine::Color& colour);

    // How loud the asphalt skid of these axles' wheels is, 0..1: the strongest skid, heard once the
    // wheels move (a standing truck's tyres only strain).
    template <typename Axles>
    static float SkidLoudness(const Axles& axles, float kmh) {
        float skid = 0.0f;
        for (const auto& axle : axles) {
            skid = skid > axle.leftWheel.slipForAudioAsphalt ? skid : axle.leftWheel.slipForAudioAsphalt;
            skid = skid > axle.rightWheel.slipForAudioAsphalt ? skid : axle.rightWheel.slipForAudioAsphalt;
        }
        const float moving = kmh / 8.0f < 1.0f ? kmh / 8.0f : 1.0f;
        const float loud = skid * (moving > 0.0f ? moving : 0.0f);
        return loud < 1.0f ? loud : 1.0f;
    }

    // Sparks and tyre smoke in list order to the axles' wheels, axle by axle, left then right.
    template <typename Axles>
    static void BindInAxleOrder(Axles& axles, RimSparks& sparks, RimSmoke& smoke) {
        size_t i = 0;
        for (auto& axle : axles)
            for (Wheel* wheel : {&axle.leftWheel, &axle.rightWheel}) {
                if (i < sparks.sparks.size()) sparks.sparks[i].wheel = wheel;
                if (i < smoke.smoke.size()) smoke.smoke[i].wheel = wheel;
                ++i;
            }
    }
    // Each dust or spray entry's wheels by their axle index and side.
    template <typename Axles>
    static void BindByAxleAndSide(Axles& axles, std::vector<Dust>& entries) {
        for (Dust& d : entries)
            for (WheelForParticles& w : d.wheelForParticles) {
                if (w.axleIndex < 0 || w.axleIndex >= static_cast<int>(axles.size())) continue;
                auto& axle = axles[static_cast<size_t>(w.axleIndex)];
                w.wheel = w.wheelSide == WheelSide::Left ? &axle.leftWheel : &axle.rightWheel;
            }
    }
    // An effect wanted by the profile plays (started once if stopped) and is processed; one not
    // wanted is stopped once. Returns whether to process it.
    template <typename List>
    static bool Gate(bool wanted, bool& playing, List& emitters) {
        if (wanted != playing) {
            playing = wanted;
            for (auto& record : emitters) PlayOrStop(record.particleSystem.get(), wanted);
        }
        return wanted;
    }

    static bool IsLooseGround(Surface surface) {
        return surface == Surface::Banquina || surface == Surface::Terreno ||
               surface == Surface::CaminoTierra;
    }
};

}  // namespace game
