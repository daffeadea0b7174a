/*
 * Runs the cab's music player, which plays either the built-in CD tracks or a folder of the
 * player's own music. Awake makes the two audio sources, and Init, called when the level is ready,
 * moves them to the truck, builds the face and resets the state. TurnOn starts a coroutine that
 * checks the power, counts down the display timers and refreshes the labels at each fixed step
 * until the player goes off. The buttons change source, status and volume; the face reads the
 * labels and those fields.
 */
#include "game/presentation/StereoMP3.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/control/CameraManager.h"
#include "game/control/CameraSwipe.h"
#include "game/core/PlayerMessages.h"
#include "game/core/QRN2Manager.h"
#include "game/data/GameSounds.h"
#include "game/presentation/Cockpit.h"
#include "game/presentation/SoundClips.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/StereoFace.h"
#include "game/presentation/VehicleSound.h"
#include "game/truck/TruckWorld.h"
#include "game/truck/Vehicle.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

void Say(std::string_view line) {
    engine::Log::Info(std::string("[StereoMP3] ") + std::string(line));
}

constexpr const char* kOffLine = "El Stereo esta apagado.";

}  // namespace

// The two sources start under this object, so they exist before any truck is known; Init moves
// them later. Both are positional and go through the same mixer group, so changing source keeps
// the same range and routing.
void StereoMP3::Awake() {
    engine::GameObject* turntable = engine::GameObject::Create("Turntable");
    turntable->transform()->SetParent(transform(), false);
    auto* usbSource = turntable->AddComponent<engine::AudioSource>();
    usbSource->SetPlayOnAwake(false);
    usbSource->SetSpatialBlend(1.0f);
    usbSource->SetMinDistance(2.0f);
    usbSource->SetMaxDistance(40.0f);
    usbSource->SetOutputAudioMixerGroup(SoundManager::Group("Stereo"));
    simplePlayer = turntable->AddComponent<engine::FolderMusicPlayer>();
    engine::GameObject* cd = engine::GameObject::Create("CDAudioSource");
    cd->transform()->SetParent(transform(), false);
    cdAudioSource = cd->AddComponent<engine::AudioSource>();
    cdAudioSource->SetPlayOnAwake(false);
    cdAudioSource->SetSpatialBlend(1.0f);
    cdAudioSource->SetMinDistance(2.0f);
    cdAudioSource->SetMaxDistance(40.0f);
    cdAudioSource->SetOutputAudioMixerGroup(SoundManager::Group("Stereo"));
}

void StereoMP3::OnEnable() {
    // The handle is kept because OnDisable needs it to remove this same subscription.
    readyToPlay_ = LevelManager::onReadyToPlay += [this] { Init(); };
}

void StereoMP3::OnDisable() {
    LevelManager::onReadyToPlay -= readyToPlay_;
}

void StereoMP3::Init() {
    Say("Init Start.");
    const QRN2Manager* boot = QRN2Manager::Existing();
    // Without a boot manager the path is empty rather than a bare slash.
    musicPath = boot ? boot->baseGameFolder + "/" + boot->musicFolder : std::string();
    // The level's truck; without a level, the one it was given.
    if (Vehicle* levelTruck = TruckWorld::LevelTruck()) vehicle = engine::Ref<Vehicle>(levelTruck);
    cameraManager = CameraManager::Existing();
    // Both sources sound from the truck's stereo.
    if (Vehicle* truck = vehicle.get()) {
        if (engine::Transform* stereo = truck->transform()->FindDeep("StereoMusicAS")) {
            for (engine::Transform* t : {simplePlayer->transform(), cdAudioSource->transform()}) {
                // Local position is zeroed after the move, so both sources sit exactly on the
                // stereo's transform. If the truck has no such child they stay where Awake put
                // them.
                t->SetParent(stereo, false);
                t->SetLocalPosition(engine::Vector3::zero());
            }
        }
    }
    if (!HasSources()) return;
    // Comes before the lights are switched off below, since it is BuildFace that supplies them.
    BuildFace();
    simplePlayer->SetFolderPaths({musicPath});
    source = StereoSource::CD;
    status = StereoStatus::Stopped;
    if (engine::GameObject* s = screen.get()) s->SetActive(false);
    if (engine::GameObject* l = lights.get()) l->SetActive(false);
    ApplyVolume();
    const GameSounds* sounds = SoundClips::Sounds();
    // No sound table means zero tracks; PlayCDSong then refuses every index.
    cdQtyTracks = sounds ? static_cast<int>(sounds->stereoMusicAC.size()) : 0;
    cdCurrentTrack = 0;
    initialized_ = true;
}

void StereoMP3::BuildFace() {
    Vehicle* truck = vehicle.get();
    engine::Transform* glass = truck ? truck->transform()->FindDeep("StereoScreen") : nullptr;
    // An existing face is kept, so a second Init does not stack another one on the glass. A truck
    // without the glass simply has no face, and the player still works.
    if (!glass || face) return;
    StereoFace* built = StereoFace::Build(*glass, *this);
    built->radio = truck->GetComponent<VehicleSound>();
    lights = built->lights;
    // A world-space canvas needs the camera that views it to turn pointer positions into hits on
    // its buttons.
    if (CameraManager* cameras = cameraManager.get())
        if (engine::Canvas* canvas = built->GetComponent<engine::Canvas>())
            canvas->SetWorldCamera(cameras->cameraGame.get());
    face = built;
}

// StereoManualTurnOn acts as a toggle, so the manual-off flag is checked before each call.
// silencedRadio_ records that this player did the switching: a radio the driver had already turned
// off is left alone, and stays off when the player stops.
void StereoMP3::SilenceRadio(bool silence) {
    const Vehicle* truck = vehicle.get();
    VehicleSound* radio = truck ? truck->GetComponent<VehicleSound>() : nullptr;
    const Cockpit* cockpit = truck ? truck->GetComponent<Cockpit>() : nullptr;
    if (!radio || !cockpit) return;
    if (silence && !cockpit->dashboard.isStereoApagadoManual) {
        radio->StereoManualTurnOn();  // switches it off by hand
        silencedRadio_ = true;
    } else if (!silence && silencedRadio_) {
        if (cockpit->dashboard.isStereoApagadoManual) radio->StereoManualTurnOn();  // gives it back
        silencedRadio_ = false;
    }
}

// Needs both the ignition contact and enough battery; a tension of exactly kMinTension still
// counts.
bool StereoMP3::HasPower() const {
    const Vehicle* truck = vehicle.get();
    return truck && truck->engine.isContactOn && truck->battery.tension >= kMinTension;
}

// True means the player is off and the button must do nothing, so callers return on it.
bool StereoMP3::OffSaysSo() const {
    if (isOn) return false;
    Say(kOffLine);
    return true;
}

void StereoMP3::ApplyVolume() {
    if (!HasSources()) return;
    simplePlayer->SetVolume(volume);
    cdAudioSource->SetVolume(volume);
}

// Without power the switch does nothing in either direction; a running player that loses power is
// turned off by CheckForTension.
void StereoMP3::PowerSwitch() {
    if (!HasPower()) {
        Say("El Stereo no tiene corriente.");
        return;
    }
    if (isOn) {
        TurnOff();
    } else {
        TurnOn();
    }
}

void StereoMP3::TurnOn() {
    // Set first, because both the coroutine and PlayPauseButton give up while isOn is false.
    isOn = true;
    // Two music sources never play over each other.
    SilenceRadio(true);
    // Switching off and on again within one fixed step could leave the old loop alive; two loops
    // would count the timers down twice as fast.
    StopCoroutine("CheckForTension");
    StartCoroutine(CheckForTension(), "CheckForTension");
    PlayPauseButton();
    if (engine::GameObject* s = screen.get()) s->SetActive(true);
    if (engine::GameObject* l = lights.get()) l->SetActive(true);
}

void StereoMP3::TurnOff() {
    // Only the flag is cleared here; the coroutine sees it on its next pass and ends itself.
    isOn = false;
    status = StereoStatus::Stopped;
    SilenceRadio(false);
    if (!HasSources()) return;
    simplePlayer->Stop();
    // Paused, not stopped: being Stopped, the next play starts the CD track from its beginning.
    cdAudioSource->Pause();
    if (engine::GameObject* s = screen.get()) s->SetActive(false);
    if (engine::GameObject* l = lights.get()) l->SetActive(false);
}

void StereoMP3::SourceSwitch() {
    Say("SourceSwitch.");
    if (OffSaysSo()) return;
    if (source == StereoSource::USB_IPOD) {
        SetSourceToCD();
    } else {
        SetSourceToUSB();
    }
}

// Stops the CD before changing source, so the two never sound together. Status goes to Stopped and
// PlayPauseButton then starts the folder player. Clearing timerVolume keeps an old volume readout
// from coming back once the source name has had its time.
void StereoMP3::SetSourceToUSB() {
    if (!HasSources()) return;
    cdAudioSource->Stop();
    source = StereoSource::USB_IPOD;
    status = StereoStatus::Stopped;
    timerSource = kSourceShowSeconds;
    timerVolume = 0.0f;
    PlayPauseButton();
}

void StereoMP3::SetSourceToCD() {
    if (!HasSources()) return;
    simplePlayer->Stop();
    source = StereoSource::CD;
    status = StereoStatus::Stopped;
    timerSource = kSourceShowSeconds;
    timerVolume = 0.0f;
    PlayPauseButton();
}

// One button for play, pause and resume. For USB the folder player's own state decides and status
// only follows it; for the CD status itself decides, so it must be right before this is called.
void StereoMP3::PlayPauseButton() {
    Say("PlayPauseButton.");
    if (!HasSources()) return;
    const std::string folder = simplePlayer->folderPaths().empty() ? "" : simplePlayer->folderPaths().front();
    Say("recordProviderPath.Path: " + folder);
    Say("recordProviderSDPath.Path: " + folder);
    if (OffSaysSo()) return;
    engine::FolderMusicPlayer& player = *simplePlayer;
    if (source == StereoSource::USB_IPOD) {
        // With no record loaded, status is left unchanged.
        if (!player.record()) {
            Say("turntable.record == null.");
        } else if (player.isPaused()) {
            Say("isPaused == true.");
            player.UnPause();
            status = StereoStatus::Playing;
        } else if (player.isAudioPlaying()) {
            Say("isAudioPlaying == true.");
            player.Pause();
            status = StereoStatus::Paused;
        } else {
            Say("isAudioPlaying == false && isPaused == false.");
            player.Play();
            status = StereoStatus::Playing;
        }
        return;
    }
    switch (status) {
        case StereoStatus::Stopped:
            PlayCDSong(cdCurrentTrack);
            break;
        case StereoStatus::Playing:
            cdAudioSource->Pause();
            status = StereoStatus::Paused;
            break;
        case StereoStatus::Paused:
            cdAudioSource->UnPause();
            status = StereoStatus::Playing;
            break;
    }
}

// An index outside the track list returns before anything is touched, so the current song and the
// status stay as they were.
void StereoMP3::PlayCDSong(int i) {
    if (!HasSources()) return;
    const GameSounds* sounds = SoundClips::Sounds();
    if (!sounds || i < 0 || i >= static_cast<int>(sounds->stereoMusicAC.size())) return;
    cdAudioSource->Stop();
    cdAudioSource->SetClip(SoundClips::Take(sounds->stereoMusicAC[static_cast<size_t>(i)]));
    cdAudioSource->PlayDelayed(kCdStartDelay);
    status = StereoStatus::Playing;
}

void StereoMP3::StopCDSong() {
    cdAudioSource->Pause();
}

void StereoMP3::NextButton() {
    Say("NextButton.");
    if (OffSaysSo() || !HasSources()) return;
    if (source == StereoSource::CD) {
        // Wraps at the end: with 3 tracks, 2 goes to 0. With no tracks the result is 0 as well.
        cdCurrentTrack = cdCurrentTrack + 1 >= cdQtyTracks ? 0 : cdCurrentTrack + 1;
        PlayCDSong(cdCurrentTrack);
    } else if (!simplePlayer->record()) {
        Say("turntable.Record is null.");
    } else {
        simplePlayer->Next();
        status = StereoStatus::Playing;
    }
}

void StereoMP3::PrevButton() {
    Say("PrevButton.");
    if (OffSaysSo() || !HasSources()) return;
    if (source == StereoSource::CD) {
        // Does not wrap: on the first track it stays at 0 and starts that track again.
        cdCurrentTrack = std::max(0, cdCurrentTrack - 1);
        PlayCDSong(cdCurrentTrack);
    } else if (!simplePlayer->record()) {
        Say("turntable.Record is null.");
    } else {
        simplePlayer->Previous();
        status = StereoStatus::Playing;
    }
}

void StereoMP3::VolumeUpButton() {
    Say("VolumeUp.");
    StepVolume(0.1f, "Volume: ");
}

void StereoMP3::VolumeDownButton() {
    Say("VolumeDown");
    StepVolume(-0.1f, "VolumeDown: ");
}

// Clamped to 0..1, so 0.95 plus a step gives 1. The source timer is cleared because it outranks
// the volume timer, and the new level would otherwise wait behind the source name.
void StereoMP3::StepVolume(float step, const char* line) {
    if (OffSaysSo()) return;
    volume = engine::Mathf::Clamp01(volume + step);
    ApplyVolume();
    timerSource = 0.0f;
    timerVolume = kVolumeShowSeconds;
    Say(line + std::to_string(volume));
}

engine::Routine StereoMP3::CheckForTension() {
    timerSource = kPowerOnShowSeconds;
    for (;;) {
        if (!isOn) {
            timerSource = 0.0f;
            co_return;
        }
        // TurnOff clears isOn, so this pass still refreshes the labels once and the next one
        // leaves the loop.
        if (!HasPower()) TurnOff();
        const float dt = engine::Time::fixedDeltaTime();
        if (timerSource > 0.0f) timerSource -= dt;
        // Brings a timer that overshot back to 0: 0.01 less a step of 0.02 would be -0.01.
        timerSource = std::clamp(timerSource, 0.0f, 99.0f);
        if (timerVolume > 0.0f) timerVolume -= dt;
        timerVolume = std::clamp(timerVolume, 0.0f, 99.0f);
        // The source name comes before the volume, and the song's tags show when both timers are
        // at 0.
        RefreshScreenData(timerSource > 0.0f   ? StereoDataType::Source
                          : timerVolume > 0.0f ? StereoDataType::Volume
                                               : StereoDataType::Tag);
        co_await engine::WaitForFixedUpdate();
    }
}

void StereoMP3::RefreshScreenData(StereoDataType type) {
    // Cleared on every call, because the face takes a filled labelSource as the sign to show it in
    // place of the title.
    labelSource.clear();
    if (!HasSources()) return;
    switch (type) {
        case StereoDataType::Tag:
            if (source == StereoSource::CD) {
                const GameSounds* sounds = SoundClips::Sounds();
                const size_t i = static_cast<size_t>(cdCurrentTrack);
                artist = sounds && i < sounds->bandName.size() ? sounds->bandName[i] : "";
                title =
                    sounds && i < sounds->stereoMusicAC.size() ? sounds->stereoMusicAC[i].runtimeKey() : "";
                // Once a clip is loaded its own name replaces the asset key, so the title follows
                // what the source actually holds.
                if (const engine::AudioClip* clip = cdAudioSource->clip().get()) title = clip->name();
            } else if (const engine::MusicRecord* record = simplePlayer->record()) {
                artist = record->artist;
                title = record->title;
            } else {
                artist.clear();
                title.clear();
                labelSource = PlayerMessages::TranslateOr("stereo_no_data", "NO DATA");
            }
            labelArtist = artist;
            labelTitle = title;
            break;
        case StereoDataType::Source:
            labelArtist.clear();
            labelTitle.clear();
            labelSource = source == StereoSource::CD ? "CD" : "USB_IPOD";
            break;
        case StereoDataType::Volume:
            labelArtist.clear();
            labelTitle.clear();
            labelSource = PlayerMessages::TranslateOr("stereo_volume", "VOLUME: {0}");
            // The small addition guards the cut to a whole number: a volume of 0.6999999 gives
            // 6.999999, which would read 6, but with 0.0001 added it reads 7. A translation
            // without the placeholder is shown as it is.
            if (const size_t at = labelSource.find("{0}"); at != std::string::npos)
                labelSource.replace(at, 3, std::to_string(static_cast<int>(volume * 10.0f + 1e-4f)));
            break;
    }
}

// Toggles between the stereo and cockpit cameras, but does nothing from the outside or
// first-person views. The view is recentred only on the way back to the cockpit.
void StereoMP3::SwitchToStereoCam() {
    CameraManager* cameras = cameraManager.get();
    if (!cameras || cameras->currentCamIndex == CameraManager::kOutside || cameras->IsFirstPerson()) return;
    if (cameras->currentCamIndex != CameraManager::kStereo) {
        cameras->SetCam(CameraManager::kStereo);
    } else {
        cameras->SetCam(CameraManager::kCockpit);
        if (CameraSwipe* swipe = CameraSwipe::Existing()) swipe->RecenterCamera();
    }
}

}  // namespace game
