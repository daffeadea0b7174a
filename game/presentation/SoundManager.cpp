/*
 * Owns the level's 2D sound channels and the one mixer they all feed. Awake builds the channels
 * and Init lets FixedUpdate run, which keeps the rain loop in step with the weather and the
 * camera. Door sounds follow the camera's truck mode events, while thunder, cash sounds, fades and
 * cabin levels are played or set on request. Volumes go through named mixer parameters, and since
 * the mixer is static they are cleared both when a manager starts and when it is destroyed.
 */
#include "game/presentation/SoundManager.h"

#include <algorithm>

#include "game/control/CameraManager.h"
#include "game/presentation/AudioVolumes.h"
#include "game/presentation/SoundClips.h"
#include "game/world/WeatherManager.h"

namespace game {

namespace {

std::shared_ptr<engine::AudioMixer> BuildMixer() {
    auto mixer = std::make_shared<engine::AudioMixer>("Level");
    // The two cabin groups are parents, so one level on OutsideCabine reaches engine, truck and
    // ambience together, and its cutoff can muffle them all. Music hangs under neither, so the
    // cabin levels leave it alone.
    auto inside = mixer->AddGroup("InsideCabine");
    auto outside = mixer->AddGroup("OutsideCabine");
    mixer->AddGroup("Cab", inside);
    mixer->AddGroup("Stereo", inside);
    mixer->AddGroup("Engine", outside);
    mixer->AddGroup("Truck", outside);
    mixer->AddGroup("Ambience", outside);
    mixer->AddGroup("Music");  // the menu's music
    mixer->ExposeParameter("MasterVol", mixer->master(), engine::AudioMixer::ParameterKind::Volume);
    mixer->ExposeParameter("InsideCabineVol", inside, engine::AudioMixer::ParameterKind::Volume);
    mixer->ExposeParameter("OutsideCabineVol", outside, engine::AudioMixer::ParameterKind::Volume);
    mixer->ExposeParameter("OutsideCabineCutoff", outside, engine::AudioMixer::ParameterKind::Cutoff);
    return mixer;
}

}  // namespace

const std::shared_ptr<engine::AudioMixer>& SoundManager::MasterMixer() {
    // Built on first use and kept until the program ends, so sources and managers of every level
    // share the same groups.
    static const std::shared_ptr<engine::AudioMixer> mixer = BuildMixer();
    return mixer;
}

std::shared_ptr<engine::AudioMixerGroup> SoundManager::Group(std::string_view name) {
    auto found = MasterMixer()->FindMatchingGroups(name);
    // A name with no match goes to the master group: the sound is still heard, but the cabin
    // levels no longer act on it. Channel names its groups by string, so they must agree with
    // BuildMixer.
    return found.empty() ? MasterMixer()->master() : found.front();
}

float SoundManager::MixerValue(std::string_view parameter) {
    float value = 0.0f;
    MasterMixer()->GetFloat(parameter, value);
    return value;
}

void SoundManager::SetMaster(float db) {
    MasterMixer()->SetFloat("MasterVol", db);
}

engine::AudioSource* SoundManager::Channel(const char* name, const char* group, bool loop) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(transform(), false);
    auto* source = go->AddComponent<engine::AudioSource>();
    // Clips are set later, in Awake or just before playing, so a source must not start by itself.
    source->SetPlayOnAwake(false);
    source->SetLoop(loop);
    // Zero blend makes the sound plain 2D: its loudness does not depend on where the manager
    // stands.
    source->SetSpatialBlend(0.0f);
    source->SetOutputAudioMixerGroup(Group(group));
    return source;
}

// The mixer outlives its levels manager: a manager starts from the mixer's own levels and takes
// its levels with it (a level faded out does not leave the menu's sounds silent).
void SoundManager::ClearMixerLevels() {
    // This list repeats the parameters exposed in BuildMixer; one added there but not here would
    // carry its value over into the next level.
    for (const char* parameter : {"MasterVol", "InsideCabineVol", "OutsideCabineVol", "OutsideCabineCutoff"})
        MasterMixer()->ClearFloat(parameter);
}

void SoundManager::Awake() {
    ClearMixerLevels();
    rainChannel = Channel("RainChannel", "Ambience", true);
    stormChannel = Channel("StormChannel", "Ambience", false);
    thunderChannel = Channel("ThunderChannel", "Ambience", false);
    commonFXChannel = Channel("CommonFXChannel", "Cab", false);
    cashCount = Channel("CashCount", "Cab", true);
    cashDing = Channel("CashDing", "Cab", false);
    registerCash = Channel("RegisterCash", "Cab", false);
    // The cash clips are loaded up front, whereas rain, door and thunder clips are taken when they
    // are first needed.
    cashCount->SetClip(SoundClips::Take(cashCountAC));
    cashDing->SetClip(SoundClips::Take(cashDingAC));
    registerCash->SetClip(SoundClips::Take(registerCashAC));
}

void SoundManager::OnEnable() {
    // Subscribed only while enabled, so a disabled manager plays no door sounds; OnDisable removes
    // the same handles.
    enterTruck_ = CameraManager::OnCameraEnterTruckMode += [this] { OnCameraEnterTruckMode(); };
    exitTruck_ = CameraManager::OnCameraExitTruckMode += [this] { OnCameraExitTruckMode(); };
}

void SoundManager::OnDisable() {
    CameraManager::OnCameraEnterTruckMode -= enterTruck_;
    CameraManager::OnCameraExitTruckMode -= exitTruck_;
}

void SoundManager::OnDestroy() {
    ClearMixerLevels();
    for (AssetReferenceAudioClip* clip : {&rainInside, &rainOutside, &truckDoorOpen, &truckDoorClose,
                                          &cashCountAC, &cashDingAC, &registerCashAC})
        clip->Unload();
    for (auto& clip : storms) clip.Unload();
    for (auto& clip : thunders) clip.Unload();
}

void SoundManager::Init() {
    cameraManager = CameraManager::Existing();
    AudioVolumes::ApplyHeld();
    initialized = true;
}

void SoundManager::MuteAllSound() {
    SetMaster(kMutedDb);
}

void SoundManager::UnMuteAllSound() {
    SetMaster(0.0f);
}

void SoundManager::StartFadeInMasterChannel() {
    StartCoroutine(FadeInMasterChannel(), "FadeInMasterChannel");
}

void SoundManager::StartFadeOutMasterChannel() {
    StartCoroutine(FadeOutMasterChannel(), "FadeOutMasterChannel");
}

engine::Routine SoundManager::FadeInMasterChannel() {
    // Starts from the muted level whatever the master stands at, and rises evenly in decibels,
    // taking about -kMutedDb / kFadeDbPerSecond seconds.
    float db = kMutedDb;
    while (db < 0.0f) {
        db += kFadeDbPerSecond * engine::Time::fixedDeltaTime();
        // The last step may pass the end: from -0.5 with a step of 1 dB, db becomes 0.5 and ends
        // the loop, but the mixer gets 0, so the master is never boosted.
        SetMaster(std::min(db, 0.0f));
        co_await engine::WaitForFixedUpdate();
    }
    SetMaster(0.0f);
}

engine::Routine SoundManager::FadeOutMasterChannel() {
    float db = 0.0f;
    while (db > kMutedDb) {
        db -= kFadeDbPerSecond * engine::Time::fixedDeltaTime();
        // Clamped for the same reason as in the fade in, here at the muted end.
        SetMaster(std::max(db, kMutedDb));
        co_await engine::WaitForFixedUpdate();
    }
    SetMaster(kMutedDb);
}

void SoundManager::SetInsideCabineAudio(float volume) {
    MasterMixer()->SetFloat("InsideCabineVol", volume);
}

void SoundManager::SetOutsideCabineAudio(float volume, float cutoff) {
    MasterMixer()->SetFloat("OutsideCabineVol", volume);
    MasterMixer()->SetFloat("OutsideCabineCutoff", cutoff);
}

void SoundManager::OnCameraEnterTruckMode() {
    // Entering truck mode means the driver is in, so the door is heard closing; leaving it plays
    // the opening.
    PlayDoor(truckDoorClose);
}

void SoundManager::OnCameraExitTruckMode() {
    PlayDoor(truckDoorOpen);
}

void SoundManager::PlayDoor(const AssetReferenceAudioClip& clip) {
    engine::AudioSource* fx = commonFXChannel.get();
    if (!fx) return;
    // Both door sounds share one channel, so a quick change of camera cuts the first sound off and
    // the latest one wins.
    fx->Stop();
    fx->SetClip(SoundClips::Take(clip));
    fx->Play();
}

void SoundManager::PlayThunderSound() {
    engine::AudioSource* thunder = thunderChannel.get();
    if (!thunder || thunders.empty()) return;
    thunder->Stop();
    // The draw is used directly as an index, so it relies on Range leaving out its upper end:
    // three clips give 0 to 2. An empty list has already returned above.
    thunder->SetClip(SoundClips::Take(
        thunders[static_cast<size_t>(SoundClips::Variety().Range(0, static_cast<int>(thunders.size())))]));
    thunder->Play();
}

void SoundManager::PlayCashDing() {
    // A call while the ding still sounds is ignored, so repeated calls do not restart it.
    if (engine::AudioSource* s = cashDing.get(); s && !s->isPlaying()) s->Play();
}

void SoundManager::PlayCashCount() {
    // This channel loops, so the counting goes on until StopCashCount is called.
    if (engine::AudioSource* s = cashCount.get(); s && !s->isPlaying()) s->Play();
}

void SoundManager::StopCashCount() {
    if (engine::AudioSource* s = cashCount.get()) s->Stop();
}

void SoundManager::FixedUpdate() {
    if (!initialized) return;
    const WeatherManager* weather = WeatherManager::Existing();
    engine::AudioSource* rain = rainChannel.get();
    if (!rain) return;
    // No weather manager counts as no rain, which stops a loop still playing.
    const float rainAmount = weather ? weather->rainAmount : 0.0f;
    if (rainAmount > 0.0f) {
        const CameraManager* cameras = cameraManager.get();
        const bool inside = cameras && cameras->IsCamInsideCockpit;
        std::shared_ptr<engine::AudioClip> clip = SoundClips::Take(inside ? rainInside : rainOutside);
        // The clip is swapped only when the camera goes in or out of the cockpit; setting it on
        // each step would disturb the running loop. The play check comes after the swap, so a
        // source left silent by it starts again.
        if (rain->clip() != clip) rain->SetClip(std::move(clip));
        rain->SetVolume(std::clamp(rainAmount, 0.0f, 1.0f));
        if (!rain->isPlaying()) rain->Play();
    } else if (rain->isPlaying()) {
        rain->Stop();
    }
    // The weather does not make thunder yet: the storm rumble waits for it (PlayThunderSound is
    // there for its lightning).
}

}  // namespace game
