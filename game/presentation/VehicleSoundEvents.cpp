// The truck's event sounds: what its parts trigger when something happens. Most start their source
// only when it is silent, so a repeated trigger does not restart a sound.

#include "game/control/InputManager.h"
#include "game/data/GameSounds.h"
#include "game/presentation/SoundClips.h"
#include "game/presentation/VehicleSound.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"

namespace game {

namespace {

using engine::AudioSource;

const GameSounds* Sounds() {
    return SoundClips::Sounds();
}

void PlayIfSilent(AudioSource* source) {
    SoundClips::PlayIfSilent(source);
}

// The position is set once, at the trigger, in world space. A missing source or wheel leaves the
// source where it was.
void MoveTo(AudioSource* source, const engine::Transform* wheel) {
    if (source && wheel) source->transform()->SetPosition(wheel->position());
}

// The clip set a crash of this score is heard with.
const std::vector<AssetReferenceAudioClip>* CrashSet(const GameSounds& sounds, float force) {
    // Both limits belong to the softer set: a force of 100 is still soft, 101 is medium, 500 is
    // medium and 501 is hard.
    if (force <= 100.0f) return &sounds.crashSoundSoftAC;
    if (force <= 500.0f) return &sounds.crashSoundMedAC;
    return &sounds.crashSoundHardAC;
}

}  // namespace

void VehicleSound::OnGearSwitched() {
    PlayIfSilent(shiftGear.get());
}

void VehicleSound::PlayStartEngineSound(int value) {
    // Any value other than 0 picks the low-battery start. The two starts have separate sources, so
    // one still sounding does not hold back the other.
    PlayIfSilent(value != 0 ? startLowBattAS.get() : startEngineAS.get());
}

void VehicleSound::PlayStopEngineSound() {
    PlayIfSilent(stopEngineAS.get());
}

void VehicleSound::PlayContactKeySound() {
    PlayIfSilent(contactKey.get());
}

void VehicleSound::PlaySwitchRelationAirSound() {
    SoundClips::PlayIfSilentAt(switchRelationAir.get(), switchRelationAirVol);
}

// Also true while the tyre-inflation routine is hissing, because it plays through the same source.
// A missing source counts as silent.
bool VehicleSound::IsSwitchRelationAirPlaying() const {
    const AudioSource* s = switchRelationAir.get();
    return s && s->isPlaying();
}

void VehicleSound::PlayAlarmSound(AlarmType type) {
    const bool continuous = type == AlarmType::Continuous;
    // Every type other than Continuous falls to the intermittent source, here and in
    // StopAlarmSound, so a new alarm type needs its own branch in both.
    SoundClips::PlayIfSilentAt(continuous ? continuousAlarm.get() : intermittentAlarm.get(),
                               continuous ? continuousAlarmVol : intermittentAlarmVol);
}

void VehicleSound::StopAlarmSound(AlarmType type) {
    if (AudioSource* s = type == AlarmType::Continuous ? continuousAlarm.get() : intermittentAlarm.get())
        s->Stop();
}

// Plays one random clip on the first silent voice of the pool. Force sets only the volume here,
// through the crash curve that body and glass sounds share; the clip set is the caller's choice.
void VehicleSound::PlayVoice(std::array<engine::Ref<AudioSource>, 4>& voices,
                             const std::vector<AssetReferenceAudioClip>& clips, float force,
                             float pitchSpread) {
    const GameSounds* sounds = Sounds();
    if (!sounds || clips.empty()) return;
    AudioSource* voice = nullptr;
    for (auto& candidate : voices) {
        // Empty slots are passed over like busy ones, so a pool with unbuilt sources just has
        // fewer voices.
        if (AudioSource* s = candidate.get(); s && !s->isPlaying()) {
            voice = s;
            break;
        }
    }
    // Four at once are enough: a fifth crash in the din is not heard.
    if (!voice) return;
    const int pick = SoundClips::Variety().Range(0, static_cast<int>(clips.size()));
    voice->SetClip(SoundClips::Take(clips[static_cast<size_t>(pick)]));
    // A spread of 0.15 gives a pitch between 0.85 and 1.15, so repeated hits with the same clip do
    // not sound identical.
    voice->SetPitch(SoundClips::Variety().Range(1.0f - pitchSpread, 1.0f + pitchSpread));
    voice->SetVolume(sounds->soundCrashCurve.Evaluate(force));
    voice->Play();
}

// The contact point is not used: the crash is heard from wherever its voice sits.
void VehicleSound::PlayCrashSound(const engine::Vector3&, float force) {
    if (const GameSounds* sounds = Sounds()) PlayVoice(crashSoundAS, *CrashSet(*sounds, force), force, 0.15f);
}

void VehicleSound::PlayBrokeGlassSound(float force) {
    if (const GameSounds* sounds = Sounds()) PlayVoice(brokenGlassAS, sounds->brokenGlassAC, force, 0.05f);
}

void VehicleSound::PlayBlinkerSound(int i) {
    AudioSource* s = blinkerAS.get();
    if (!s || i < 0 || i >= static_cast<int>(blinkerAC.size())) return;
    // The click for on and the click for off share one source, so a running click is cut short.
    // Waiting for silence, as most events do, would lose the second click when the two come close
    // together.
    if (s->isPlaying()) s->Stop();
    s->SetClip(SoundClips::Take(blinkerAC[static_cast<size_t>(i)]));
    s->Play();
}

void VehicleSound::PlaySuspensionHit(AudioSource* source, float force, float threshold) {
    if (!source || source->isPlaying()) return;
    source->SetPitch(SoundClips::Variety().Range(0.85f, 1.15f));
    // The volume rises from 0 at the threshold to 1 at 1.3 times it. With a threshold of 1000, a
    // force of 1150 gives 0.5 and 1300 or more gives full volume.
    source->SetVolume(engine::Mathf::InverseLerp(threshold, 1.3f * threshold, force));
    source->Play();
}

void VehicleSound::PlaySuspensionHitFrontSound(Side side, float force) {
    // Each side has its own source and a call plays only one, so Both is ignored; a hit on both
    // sides needs one call per side.
    if (side == Side::Both) return;
    PlaySuspensionHit(side == Side::Left ? suspensionFrontHitL.get() : suspensionFrontHitR.get(), force,
                      suspensionHitFrontTreshold);
}

void VehicleSound::PlaySuspensionHitRearSound(Side side, float force) {
    if (side == Side::Both) return;
    PlaySuspensionHit(side == Side::Left ? suspensionRearHitL.get() : suspensionRearHitR.get(), force,
                      suspensionHitRearTreshold);
}

void VehicleSound::PlayWiperSound(int i) {
    AudioSource* s = wiperAS.get();
    const GameSounds* sounds = Sounds();
    if (!s || !sounds || i < 0 || i >= static_cast<int>(sounds->wiperAC.size())) return;
    if (s->isPlaying()) s->Stop();
    s->SetClip(SoundClips::Take(sounds->wiperAC[static_cast<size_t>(i)]));
    s->Play();
}

void VehicleSound::HornSwitch() {
    // A new press cuts off the tail of the previous one, so the ending and the loop do not
    // overlap.
    if (AudioSource* end = hornEndAS.get(); end && end->isPlaying()) end->Stop();
    AudioSource* loop = hornLoopAS.get();
    // The playing loop also marks a running HornLoop, so repeated calls while the horn sounds
    // start no second routine.
    if (!loop || loop->isPlaying()) return;
    loop->Play();
    StartCoroutine(HornLoop(), "HornLoop");
}

engine::Routine VehicleSound::HornLoop() {
    // The horn sounds while its button is held, then lets its air out.
    for (;;) {
        const InputManager* input = InputManager::Existing();
        // Losing the input manager counts as releasing the button, so the loop cannot sound on
        // without it.
        if (!input || !input->hornSwitch) break;
        co_await engine::WaitForFixedUpdate();
    }
    if (AudioSource* loop = hornLoopAS.get()) loop->Stop();
    if (AudioSource* end = hornEndAS.get()) end->Play();
}

void VehicleSound::PlayMissedClutchSound() {
    StartCoroutine(MissedClutch(), "PlayMissedClutchSound");
}

// The grind lasts as long as the gearbox keeps its missed-clutch flag set, checked every physics
// step, and is cut when the flag clears or the truck is gone.
engine::Routine VehicleSound::MissedClutch() {
    SoundClips::PlayIfSilentAt(missedClutchAS.get(), missedClutchVol);
    for (;;) {
        const Vehicle* v = vehicle.get();
        if (!v || !v->gearBox.isMissedClutchSwitch) break;
        co_await engine::WaitForFixedUpdate();
    }
    if (AudioSource* grind = missedClutchAS.get()) grind->Stop();
}

void VehicleSound::PlayMissedClutchSoundFailure() {
    StartCoroutine(MissedClutchFailure(), "PlayMissedClutchSoundFailure");
}

// Unlike MissedClutch, this one ignores the gearbox flag and stops the grind after about one
// second of physics time.
engine::Routine VehicleSound::MissedClutchFailure() {
    PlayIfSilent(missedClutchAS.get());
    float timer = 1.0f;
    while (timer >= 0.0f) {
        co_await engine::WaitForFixedUpdate();
        timer -= engine::Time::fixedDeltaTime();
    }
    if (AudioSource* grind = missedClutchAS.get()) grind->Stop();
}

void VehicleSound::StartAxleLiftSound(int axleIndex) {
    // A new lift replaces the routine of the previous one, so only the latest axle is followed.
    // The trailer's routine has its own name, so truck and trailer lifts do not cancel each other,
    // though both drive the same pump source.
    StopCoroutine("ProcessAxleLiftTruck");
    StartCoroutine(ProcessAxleLift(axleIndex, false), "ProcessAxleLiftTruck");
}

void VehicleSound::StartTrailerAxleLiftSound(int axleIndex) {
    StopCoroutine("ProcessAxleLiftTrailer");
    StartCoroutine(ProcessAxleLift(axleIndex, true), "ProcessAxleLiftTrailer");
}

engine::Routine VehicleSound::ProcessAxleLift(int axleIndex, bool onTrailer) {
    // The status is first read at the end of the frame, so a caller may start the sound before it
    // sets the axle moving. Read too early, the axle would seem at rest and the pump would run
    // down at once.
    co_await engine::WaitForEndOfFrame();
    if (AudioSource* pump = axleLift.get()) pump->SetVolume(axleLiftVol);
    const auto moving = [this, axleIndex, onTrailer] {
        // This default also covers a bad index, a missing truck and a trailer uncoupled during the
        // lift: all count as not moving and end the wait.
        HydraulicStatus status = HydraulicStatus::NotHydraulic;
        const size_t i = static_cast<size_t>(axleIndex);
        if (onTrailer) {
            const Vehicle* v = vehicle.get();
            const auto* t = v ? dynamic_cast<const Trailer*>(v->chasis.trailer.get()) : nullptr;
            if (t && axleIndex >= 0 && i < t->axles.size()) status = t->axles[i].hydraulicStatus;
        } else if (const Vehicle* v = vehicle.get(); v && axleIndex >= 0 && i < v->chasis.axles.size()) {
            status = v->chasis.axles[i].hydraulicStatus;
        }
        return status == HydraulicStatus::MovingUp || status == HydraulicStatus::MovingDown;
    };
    while (moving()) {
        // Asked again every step, so a clip that ends before the axle arrives starts over.
        PlayIfSilent(axleLift.get());
        co_await engine::WaitForFixedUpdate();
    }
    // The pump runs down.
    while (axleLift && axleLift->volume() > 0.0f) {
        // From the default volume of 0.4, falling 0.7 per second, the run-down takes a little
        // under 0.6 s.
        axleLift->SetVolume(axleLift->volume() - 0.7f * engine::Time::fixedDeltaTime());
        co_await engine::WaitForFixedUpdate();
    }
    if (AudioSource* pump = axleLift.get()) {
        pump->SetVolume(0.0f);
        pump->Stop();
        // The volume comes back only after the stop, so the pump is not heard again. TyreInflate
        // starts this source without setting a volume and would be silent if it stayed at 0.
        pump->SetVolume(axleLiftVol);
    }
    co_await engine::WaitForFixedUpdate();
}

void VehicleSound::PlayTyreExplode(engine::Transform* wheel) {
    // Moved before it starts, so the burst is heard from its wheel from the first sample.
    MoveTo(tyreExplode.get(), wheel);
    PlayIfSilent(tyreExplode.get());
}

void VehicleSound::PlayTyreBreak(engine::Transform* wheel) {
    MoveTo(tyreBreak.get(), wheel);
    PlayIfSilent(tyreBreak.get());
}

void VehicleSound::PlayPalancaEnganche() {
    PlayIfSilent(palancaEngancheAS.get());
}

void VehicleSound::PlayCruiseControlBip() {
    SoundClips::PlayIfSilentAt(cruiseControlBipAS.get(), cruiseControlVol);
}

void VehicleSound::PlayTyreInflateSound() {
    StartCoroutine(TyreInflate(), "PlayTyreInflateSound");
}

// Borrows the axle-lift pump and the range-change air for as long as the visuals report a tyre
// being inflated. The timer starts full, so the first hiss comes about three seconds in.
engine::Routine VehicleSound::TyreInflate() {
    PlayIfSilent(axleLift.get());
    float timer = 3.0f;
    for (;;) {
        const Vehicle* v = vehicle.get();
        const auto* visuals = v ? v->GetComponent<VehicleVisuals>() : nullptr;
        if (!visuals || !visuals->IsInflatingTyre()) break;
        if (timer > 0.0f) {
            timer -= engine::Time::fixedDeltaTime();
        } else {
            // A hiss of air every three seconds while the tyre fills.
            timer = 3.0f;
            if (AudioSource* hiss = switchRelationAir.get()) hiss->Play();
        }
        co_await engine::WaitForFixedUpdate();
    }
    // Only the pump is cut here; a hiss already under way plays to its end.
    if (AudioSource* pump = axleLift.get()) pump->Stop();
}

void VehicleSound::StopTyreInflateSound() {
    if (AudioSource* s = axleLift.get()) s->Stop();
    if (AudioSource* s = switchRelationAir.get()) s->Stop();
    // The name must match the one given in PlayTyreInflateSound. If the routine kept running, it
    // would go on hissing while the visuals still report inflation.
    StopCoroutine("PlayTyreInflateSound");
}

}  // namespace game
