// The dashboard stereo: the built-in songs one after the other while the dashboard gives it power,
// resuming the song and second it stopped at, also in the next drive through the truck's record.

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "game/data/CabSaveData.h"
#include "game/data/GameSounds.h"
#include "game/presentation/Cockpit.h"
#include "game/presentation/SoundClips.h"
#include "game/presentation/VehicleSound.h"

namespace game {

namespace {

// Zero without a sound table: ResumeSong then plays nothing and PlayNextSong falls back to index
// 0.
int SongCount() {
    const GameSounds* sounds = SoundClips::Sounds();
    return sounds ? static_cast<int>(sounds->stereoMusicAC.size()) : 0;
}

}  // namespace

void VehicleSound::ProcessStereo() {
    engine::AudioSource* source = stereoMusicAS.get();
    const Cockpit* cockpit = TheCockpit();
    if (!source) return;
    if (cockpit && cockpit->dashboard.isStereoOn) {
        // The first powered step resumes the saved song and second; later steps move on once the
        // source has fallen silent.
        if (!isStereoInPlayMode) {
            isStereoInPlayMode = true;
            ResumeSong(currentSong);
        } else if (!source->isPlaying()) {
            PlayNextSong();
        }
        source->SetVolume(stereoVol);
        const float t = source->time();
        currentSongTimeSeconds = t;
        // Both parts are cut, not rounded: 125.7 s gives 2 and 5, shown as 02:05. They must be set
        // before GetCurrentTimeFormatted reads them.
        stereoMin = static_cast<int>(t / 60.0f);
        stereoSeg = static_cast<int>(t - 60.0f * static_cast<float>(stereoMin));
        currentSongTimeText = GetCurrentTimeFormatted();
    } else if (source->isPlaying()) {
        StopStereoSong();
        isStereoInPlayMode = false;
    }
}

// Starts song i at currentSongTimeSeconds, so a caller that wants the song from its start has to
// zero that field first.
void VehicleSound::ResumeSong(int i) {
    engine::AudioSource* source = stereoMusicAS.get();
    const GameSounds* sounds = SoundClips::Sounds();
    const int count = SongCount();
    if (!source || count == 0) return;
    // A record from another song list (or a broken one) starts the first song from its start.
    if (i < 0 || i >= count) {
        engine::Log::Warningf(
            "[VehicleSound] The saved song {} is not in the stereo's {} songs; song 1 plays.", i, count);
        i = 0;
        // The saved second belonged to another song, so it goes together with the index.
        currentSongTimeSeconds = 0.0f;
    }
    currentSong = i;
    source->SetClip(SoundClips::Take(sounds->stereoMusicAC[static_cast<size_t>(i)]));
    // Without a clip the length is 0, which makes the test below send the place back to 0.
    const float length = source->clip() ? source->clip()->length() : 0.0f;
    // NaN fails both comparisons, hence the separate finite test. In a 180 s song 179.9 is kept
    // and 180 is refused.
    if (!std::isfinite(currentSongTimeSeconds) || currentSongTimeSeconds < 0.0f ||
        currentSongTimeSeconds >= length) {
        if (currentSongTimeSeconds != 0.0f) {
            engine::Log::Warningf(
                "[VehicleSound] The saved place {} s is outside song {}; it plays from its start.",
                currentSongTimeSeconds, i + 1);
        }
        currentSongTimeSeconds = 0.0f;
    }
    source->SetTime(currentSongTimeSeconds);
    currentSongName = ClipName(source);
    // The band list may be shorter than the song list; such a song shows an empty band name.
    currentBandName =
        i < static_cast<int>(sounds->bandName.size()) ? sounds->bandName[static_cast<size_t>(i)] : "";
    source->PlayDelayed(kStereoStartDelay);
}

void VehicleSound::PlayNextSong() {
    const Cockpit* cockpit = TheCockpit();
    if (!cockpit || !cockpit->dashboard.isStereoOn) return;
    currentSongTimeSeconds = 0.0f;
    if (engine::AudioSource* source = stereoMusicAS.get()) source->SetTime(0.0f);
    // Wraps round: with 5 songs, index 4 is followed by 0.
    currentSong = currentSong + 1 >= SongCount() ? 0 : currentSong + 1;
    PlayStereoSong(currentSong);
}

void VehicleSound::PlayStereoSong(int i) {
    engine::AudioSource* source = stereoMusicAS.get();
    if (!source) return;
    source->Stop();
    ResumeSong(i);
}

void VehicleSound::StopStereoSong() {
    engine::AudioSource* source = stereoMusicAS.get();
    if (!source) return;
    // The place is read before Stop, so a rewind on stopping cannot lose it.
    currentSongTimeSeconds = source->time();
    source->Stop();
}

std::string VehicleSound::GetCurrentTimeFormatted() const {
    char text[32];
    // Minutes above 99 widen the text instead of being cut.
    std::snprintf(text, sizeof text, "%02d:%02d", stereoMin, stereoSeg);
    return text;
}

// Flips the manual-off flag. Setting it cuts the power at once; clearing it does not switch the
// power on here.
void VehicleSound::StereoManualTurnOn() {
    Cockpit* cockpit = TheCockpit();
    if (!cockpit) return;
    if (cockpit->dashboard.isStereoApagadoManual) {
        cockpit->dashboard.isStereoApagadoManual = false;
    } else {
        cockpit->dashboard.isStereoApagadoManual = true;
        cockpit->SetStereoPower(false);
    }
}

void VehicleSound::StereoVolumeUp() {
    // Works only with the stereo on; ProcessStereo hands the new volume to the source. A step from
    // 0.95 stops at 1.
    if (const Cockpit* cockpit = TheCockpit(); cockpit && cockpit->dashboard.isStereoOn)
        stereoVol = engine::Mathf::Clamp01(stereoVol + 0.1f);
}

void VehicleSound::StereoVolumeDown() {
    if (const Cockpit* cockpit = TheCockpit(); cockpit && cockpit->dashboard.isStereoOn)
        stereoVol = engine::Mathf::Clamp01(stereoVol - 0.1f);
}

void VehicleSound::WriteStereo(StereoSaveData& record) const {
    // ProcessStereo and StopStereoSong keep these two fields current, so the record is right with
    // the stereo on or off.
    record.currentSong = currentSong;
    record.currentSongTime = currentSongTimeSeconds;
}

}  // namespace game
