#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource;

// One music file of the player's folder. Artist and title come from the file's tags once it has been
// played; until then the title is the file name.
struct MusicRecord {
    std::string path;
    std::string artist;
    std::string title;
};

// Plays the player's own music files (MP3, Ogg Vorbis, WAV, FLAC) from one or more folders, in the
// order of their paths, one after the other and round again. Files are read only from the folders
// themselves (not their sub-folders, nor through links), and only up to kMaxFileBytes; a file that cannot be decoded is dropped from the list with
// one warning and the next one plays instead. It sounds through the AudioSource on its own object
// (added when missing), so the source's mixer group, position and roll-off apply.
class FolderMusicPlayer : public Behaviour {
  public:
    static constexpr uintmax_t kMaxFileBytes = 256ull * 1024 * 1024;

    // Lists the folders' music again; the current record is the first one, stopped. A folder that
    // is missing or unreadable adds nothing.
    void SetFolderPaths(std::vector<std::string> folders);
    const std::vector<std::string>& folderPaths() const { return folders_; }
    const std::vector<MusicRecord>& records() const { return records_; }
    // The record that plays or would play next; null when the folders hold no music.
    const MusicRecord* record() const;
    int currentIndex() const { return current_; }

    // From the current record's start (after Stop) or its paused place.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    void Next();
    void Previous();
    void SetVolume(float volume);
    float volume() const { return volume_; }
    bool isPaused() const { return paused_; }
    bool isAudioPlaying() const;

    AudioSource* source();

    void Awake() override;
    // A record that ended is followed by the next one.
    void Update() override;

  private:
    void Rescan();
    // Loads the current record's clip, dropping records that fail; false when none is left.
    bool LoadCurrent();
    void StartCurrent();
    void Step(int direction);

    std::vector<std::string> folders_;
    std::vector<MusicRecord> records_;
    int current_ = 0;
    std::shared_ptr<AudioClip> clip_;
    int clipIndex_ = -1;  // the record clip_ was read from
    float volume_ = 1.0f;
    bool playing_ = false;  // Play was asked and no Stop since (paused or not)
    bool paused_ = false;
};

}  // namespace engine
