/*
 * Turns one physics step's readings of the engine, the wheels, the speed and the rain into
 * settings of particle emitters. A Process function takes a record of emitters, decides whether
 * they emit, then sets rate, size, speed or colour through the small helpers at the top. The wheel
 * effects read wheels through pointers, so BindInAxleOrder or BindByAxleAndSide has to run first;
 * an unbound wheel emits nothing. ColoursAt makes the hour's colours that callers can pass in, and
 * the exhaust record remembers its last gradient keys so that an unchanged gradient is not built
 * again.
 */
#include "game/presentation/ParticleEffects.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "game/truck/Wheel.h"

namespace game {

using engine::Color;
using engine::Mathf;
using engine::ParticleSystem;
using engine::Vector3;

namespace {

// Alpha counts as much as the three colour channels, and a difference of 0.004 or more in one of
// them makes the colours differ.
bool Near(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) < 0.004f && std::fabs(a.g - b.g) < 0.004f && std::fabs(a.b - b.b) < 0.004f &&
           std::fabs(a.a - b.a) < 0.004f;
}

// A new start colour only when it differs: a colour record is not free to build every step.
void SetStartColour(ParticleSystem* system, const Color& colour) {
    // The comparison is with the colour the system holds, not with the last one asked for, so a
    // slow drift still adds up until it is applied. A start colour in another mode, such as a
    // gradient, is replaced whatever its colour.
    auto& main = system->main();
    if (main.startColor().mode() == engine::ParticleSystemGradientMode::Color &&
        Near(main.startColor().color(), colour))
        return;
    main.SetStartColor(colour);
}

// A curve may dip below zero, so negative rates become 0; a NaN fails the comparison and becomes 0
// too.
void SetRate(ParticleSystem* system, float perSecond) {
    system->emission().SetRateOverTime(perSecond > 0 ? perSecond : 0.0f);
}

// Turns the emitter to face against `direction`, so that particles trail behind the motion. Only
// the rotation changes; callers place the container themselves where it has to follow a wheel.
void LookBack(engine::Transform* container, const Vector3& direction) {
    // A zero direction (standing still) gives no way to look: the identity.
    if (direction.sqrMagnitude() < 1e-10f) {
        container->SetRotation(engine::Quaternion::identity());
        return;
    }
    container->SetRotation(engine::Quaternion::LookRotation(-direction));
}

}  // namespace

// The hour is 0 to 24. At 7.5 h morning is 0.5 and evening 1, so light is 0.25 + 0.75 * 0.5 =
// 0.625 and the dust's red 0.66 * 0.625 = 0.41. Both ends of the day give 0.25, so nothing jumps
// at midnight.
EffectColours ParticleEffects::ColoursAt(float hour) {
    // Daylight from 6 h to 20 h, full from 9 h to 17 h; the night keeps a quarter.
    const float morning = Mathf::Clamp01((hour - 6.0f) / 3.0f),
                evening = Mathf::Clamp01((20.0f - hour) / 3.0f);
    const float light = 0.25f + 0.75f * std::fmin(morning, evening);
    EffectColours c;
    // Light scales red, green and blue but not alpha: at night the clouds are darker, not thinner.
    c.dust = Color(0.66f * light, 0.55f * light, 0.40f * light, 0.55f);
    c.tyreSmoke = Color(0.86f * light, 0.86f * light, 0.88f * light, 0.7f);
    c.waterVapor = Color(0.95f * light, 0.95f * light, 0.97f * light, 0.6f);
    c.spray = Color(0.78f * light, 0.8f * light, 0.84f * light, 0.35f);
    // The exhaust alone changes density with the light, from 0.6 at night to 0.9 at full day.
    c.exhaustAlpha = 0.5f + 0.4f * light;
    return c;
}

void ParticleEffects::SetEmission(ParticleSystem* system, bool on) {
    if (system && system->emission().enabled() != on) system->emission().SetEnabled(on);
}

void ParticleEffects::PlayOrStop(ParticleSystem* system, bool play) {
    if (!system) return;
    if (play)
        system->Play();
    else
        system->Stop();
}

// The order of the tests matters: an open release valve or a low engine speed gives full smoke
// before throttle and engine braking are looked at. With an idle of 600 rpm, low means under 780.
float ParticleEffects::ExhaustShare(const ExhaustInputs& in) {
    if (in.releaseValveOpen) return 1.0f;
    if (in.rpm < 1.3f * in.idleRpm) return 1.0f;
    // Above idle, smoke only under load: no throttle, or engine braking, gives none.
    return !(in.brakeTorque > 0.0f) && in.throttle != 0.0f ? 1.0f : 0.0f;
}

// The rate follows engine speed and rocking, the start speed follows engine speed alone. With the
// record's defaults, 1350 rpm between 600 and 2100 gives t = 0.5; with share 1 and a rocking of
// 0.25, m = 0.5 * 0.5 + 0.25 = 0.5, so 6 + 64 * 0.5 = 38 particles per second leave at 1.2 + 3.8 *
// 0.5 = 3.1 m/s.
void ParticleEffects::ProcessExhaustSmoke(ExhaustSmoke& smoke, const ExhaustInputs& in) {
    ParticleSystem* system = smoke.particleSystem.get();
    if (!system) return;
    if (in.engineRunning) {
        const float a = ExhaustShare(in);
        SetEmission(system, true);
        // Equal idle and maximum speeds would divide by zero, so they count as idle.
        const float t =
            in.maxRpm == in.idleRpm ? 0.0f : Mathf::Clamp01((in.rpm - in.idleRpm) / (in.maxRpm - in.idleRpm));
        const float m = Mathf::Clamp01(a * t * 0.5f + in.engineMovement);
        // A share of 0 brings the rate to 0, below emissionMin, while emission itself stays
        // switched on.
        SetRate(system, a * (smoke.emissionMin + (smoke.emissionMax - smoke.emissionMin) * m));
        system->main().SetStartSpeed(smoke.speedMin + (smoke.speedMax - smoke.speedMin) * t);
    } else {
        // Off every step while the engine is off.
        system->emission().SetEnabled(false);
    }
    // Worn rings turn the smoke dark; with no oil left it is the gradient's end.
    const Color c = smoke.ringsWasteGrad.Evaluate(in.lubricantLevel > 0 ? in.ringsHealth / 100.0f : 1.0f);
    // The cached keys start at -1, outside the colour range, so the first step writes the
    // gradient. Both cached values must change together with the keys, or later steps would skip a
    // needed rewrite.
    if (Near(c, smoke.gradColour) && std::fabs(in.alpha - smoke.gradAlpha) < 0.004f) return;
    smoke.gradColour = c;
    smoke.gradAlpha = in.alpha;
    smoke.grad.mode = engine::GradientMode::Blend;
    // One colour for the whole life, with alpha falling from half of `in.alpha` at birth to
    // nothing at 80% of the lifetime.
    smoke.grad.SetKeys({{c, 0.0f}, {c, 1.0f}}, {{in.alpha * 0.5f, 0.0f}, {0.0f, 0.8f}});
    system->colorOverLifetime().SetEnabled(true);
    system->colorOverLifetime().SetColor(smoke.grad);
}

void ParticleEffects::ProcessWaterVapor(WaterVapor& vapor, float coolantTemp, const Color& colour) {
    ParticleSystem* system = vapor.particleSystem.get();
    if (!system) return;
    // Vapour needs coolant above 110 °C; size and colour are kept up to date below that too.
    SetEmission(system, coolantTemp > 110.0f);
    system->sizeOverLifetime().SetSizeMultiplier(vapor.curve.Evaluate(coolantTemp));
    SetStartColour(system, colour);
}

// Smoke needs a brake above 150 °C. The curve gives a share of maxSize, so 0.5 makes 0.6 m of the
// default 1.2 m, and the clamp holds a curve outside 0..1 within the limits. A null `colour`
// leaves the start colour as it is.
void ParticleEffects::ProcessBrakeSmoke(BrakeSmoke& smoke, float brakeTemp, const Color* colour) {
    ParticleSystem* system = smoke.particleSystem.get();
    if (!system) return;
    SetEmission(system, brakeTemp > 150.0f);
    system->main().SetStartSize(
        Mathf::Clamp(smoke.maxSize * smoke.curve.Evaluate(brakeTemp), 0.0f, smoke.maxSize));
    if (colour) SetStartColour(system, *colour);
}

void ParticleEffects::ProcessRimSparks(RimSparks& sparks, float kmh, const Vector3& direction) {
    for (Sparks& s : sparks.sparks) {
        engine::Transform* container = s.sparkContainer.get();
        ParticleSystem* system = s.particleSystem.get();
        if (!container || !system || !s.wheel) continue;
        // Rim contact above 0.05 lights the sparks at the wheel's hit point; without contact the
        // container stays where it last was.
        const float contact = s.wheel->slipForAudioSoloLlanta;
        if (contact > 0.05f) {
            SetEmission(system, true);
            container->SetPosition(s.wheel->hitPoint);
            LookBack(container, direction);
        } else {
            SetEmission(system, false);
        }
        // Speed fades the sparks in: none up to 1 km/h, half of the curve's rate at 5.5 km/h, all
        // of it from 10 km/h.
        SetRate(system, Mathf::Clamp01((kmh - 1.0f) / 9.0f) * sparks.curve.Evaluate(contact));
    }
}

void ParticleEffects::ProcessRimDust(RimDust& dust, float kmh, const Vector3& direction,
                                     const Color& colour) {
    for (Dust& d : dust.dust) {
        // Worked out afresh each step, before the emitter is checked. One grounded wheel on loose
        // ground is enough for the whole entry.
        d.shouldEmit = false;
        for (const WheelForParticles& w : d.wheelForParticles)
            if (w.wheel && w.wheel->grounded && IsLooseGround(w.wheel->surface)) d.shouldEmit = true;
        engine::Transform* container = d.dustContainer.get();
        ParticleSystem* system = d.particleSystem.get();
        if (!container || !system) continue;
        // Below this speed, or off loose ground, only the switch changes; rate, direction and
        // colour keep their last values until dust rises again.
        if (d.shouldEmit && kmh > 12.0f) {
            SetEmission(system, true);
            LookBack(container, direction);
            SetRate(system, dust.curve.Evaluate(kmh));
            SetStartColour(system, colour);
        } else {
            SetEmission(system, false);
        }
    }
}

void ParticleEffects::ProcessRimSmoke(RimSmoke& smoke, float skidVolume, const Vector3& direction,
                                      const Color& colour) {
    for (Smoke& s : smoke.smoke) {
        engine::Transform* container = s.smokeContainer.get();
        ParticleSystem* system = s.particleSystem.get();
        if (!container || !system || !s.wheel) continue;
        const float skid = s.wheel->slipForAudioAsphalt;
        // Both tests must pass: this wheel's own skid and the loudness shared by all the wheels.
        // If the loudness comes from SkidLoudness, a skid of 0.5 at 2 km/h gives 0.5 * 2 / 8 =
        // 0.125, under the default 0.15, so a truck barely moving makes no smoke.
        if (skid > 0.1f && skidVolume > smoke.minAudioVolumeSlipForSmoke) {
            SetEmission(system, true);
            container->SetPosition(s.wheel->hitPoint);
            LookBack(container, direction);
        } else {
            SetEmission(system, false);
        }
        SetRate(system, Mathf::Clamp01(4.0f * smoke.minAudioVolumeSlipForSmoke) * smoke.curve.Evaluate(skid));
        SetStartColour(system, colour);
    }
}

void ParticleEffects::ProcessRimSpray(RimSpray& spray, float kmh, float rain, const Vector3& direction,
                                      const Color& colour) {
    for (Dust& d : spray.spray) {
        // The same scheme as the dust, but for asphalt and shoulder. The shoulder, Banquina, is in
        // both groups, so it can give dust and, in rain, spray.
        d.shouldEmit = false;
        for (const WheelForParticles& w : d.wheelForParticles)
            if (w.wheel && w.wheel->grounded &&
                (w.wheel->surface == Surface::Ruta || w.wheel->surface == Surface::Banquina))
                d.shouldEmit = true;
        engine::Transform* container = d.dustContainer.get();
        ParticleSystem* system = d.particleSystem.get();
        if (!container || !system) continue;
        if (d.shouldEmit && rain > 0.0f && kmh > 25.0f) {
            SetEmission(system, true);
            LookBack(container, direction);
            // The curve holds the rate for full rain: a rain of 0.5 halves it, and values above 1
            // add nothing.
            SetRate(system, spray.curve.Evaluate(kmh) * Mathf::Clamp01(rain));
            SetStartColour(system, colour);
        } else {
            SetEmission(system, false);
        }
    }
}

}  // namespace game
