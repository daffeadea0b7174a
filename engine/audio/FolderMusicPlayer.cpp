/*
 * Lists the music files of the given folders and plays them in turn through an AudioSource on the
 * same object. Rescan builds the sorted records, StartCurrent loads the one at current_ and hands
 * its clip to the source, and Update polls that source and steps on once it has gone quiet.
 * playing_ and paused_ hold what was asked for, not what is heard, which is how Update tells a
 * finished clip from a paused or stopped one. Awake supplies the source; without one, StartCurrent
 * just clears both flags.
 */
#include "engine/audio/FolderMusicPlayer.h"

#include <sndfile.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

bool IsMusicFile(const fs::path& path) {
    std::string ext = path.extension().string();
    // The extension is compared in lower case, so "Song.MP3" passes; the lambda takes unsigned
    // char because std::tolower is undefined for other negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".mp3" || ext == ".ogg" || ext == ".oga" || ext == ".wav" || ext == ".flac";
}

// The file's own artist and title, where it has them.
void ReadTags(MusicRecord& record) {
    SF_INFO info{};
    SNDFILE* file = sf_open(record.path.c_str(), SFM_READ, &info);
    if (!file) return;
    // The strings belong to the open file, so they are copied before sf_close; a missing or empty
    // tag leaves the field as it was, the title at the file name.
    if (const char* artist = sf_get_string(file, SF_STR_ARTIST); artist && *artist) record.artist = artist;
    if (const char* title = sf_get_string(file, SF_STR_TITLE); title && *title) record.title = title;
    sf_close(file);
}

}  // namespace

void FolderMusicPlayer::Awake() {
    if (!GetComponent<AudioSource>()) {
        AudioSource* added = gameObject()->AddComponent<AudioSource>();
        added->SetPlayOnAwake(false);
    }
    if (AudioSource* s = source()) s->SetVolume(volume_);
}

AudioSource* FolderMusicPlayer::source() {
    return GetComponent<AudioSource>();
}

void FolderMusicPlayer::SetFolderPaths(std::vector<std::string> folders) {
    // Playback stops first; with playing_ still set, Update would start on the new list as soon as
    // the source fell silent.
    Stop();
    folders_ = std::move(folders);
    Rescan();
}

void FolderMusicPlayer::Rescan() {
    records_.clear();
    current_ = 0;
    clip_.reset();
    clipIndex_ = -1;
    std::vector<std::string> paths;
    for (const std::string& folder : folders_) {
        if (folder.empty()) continue;
        std::error_code ec;
        // Canonical paths make two spellings of one folder give equal strings, so the sort and
        // unique below list each file once.
        const fs::path root = fs::weakly_canonical(folder, ec);
        if (ec || !fs::is_directory(root, ec)) continue;
        // The folder's own files only, as its README tells the player; links are not followed.
        fs::directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            const fs::directory_entry& entry = *it;
            std::error_code fileError;
            if (!entry.is_regular_file(fileError) || entry.is_symlink(fileError)) continue;
            if (!IsMusicFile(entry.path())) continue;
            if (entry.file_size(fileError) > kMaxFileBytes || fileError) {
                Log::Warningf("[FolderMusicPlayer] \"{}\" is too large to play; skipped.",
                              entry.path().string());
                continue;
            }
            paths.push_back(entry.path().string());
        }
    }
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    for (std::string& path : paths) {
        MusicRecord record;
        record.title = fs::path(path).stem().string();
        record.path = std::move(path);
        records_.push_back(std::move(record));
    }
}

const MusicRecord* FolderMusicPlayer::record() const {
    if (records_.empty()) return nullptr;
    return &records_[static_cast<size_t>(current_)];
}

bool FolderMusicPlayer::LoadCurrent() {
    // Each pass returns or erases one record, so the loop ends. Erasing moves the next record into
    // current_, and losing the last one wraps to the front: with three records and current_ 2, a
    // failure leaves two and current_ 0.
    while (!records_.empty()) {
        if (clipIndex_ == current_ && clip_) return true;
        MusicRecord& record = records_[static_cast<size_t>(current_)];
        std::string error;
        std::shared_ptr<AudioClip> clip = AudioClip::Load(record.path, &error);
        if (clip && clip->loadState() == AudioDataLoadState::Loaded && !clip->empty()) {
            ReadTags(record);
            clip_ = std::move(clip);
            clipIndex_ = current_;
            return true;
        }
        Log::Warningf("[FolderMusicPlayer] \"{}\" cannot be played; skipped. {}", record.path, error);
        records_.erase(records_.begin() + current_);
        // The indices have shifted, so clipIndex_ can no longer vouch for clip_.
        clipIndex_ = -1;
        if (current_ >= static_cast<int>(records_.size())) current_ = 0;
    }
    clip_.reset();
    return false;
}

void FolderMusicPlayer::StartCurrent() {
    AudioSource* s = source();
    if (!s || !LoadCurrent()) {
        playing_ = false;
        paused_ = false;
        return;
    }
    // A looping source would not end, and Update would never move on.
    s->SetLoop(false);
    s->SetClip(clip_);
    s->SetVolume(volume_);
    s->SetTime(0.0f);
    s->Play();
    playing_ = true;
    paused_ = false;
}

void FolderMusicPlayer::Play() {
    if (paused_) {
        UnPause();
        return;
    }
    StartCurrent();
}

void FolderMusicPlayer::Pause() {
    if (!playing_ || paused_) return;
    if (AudioSource* s = source()) s->Pause();
    paused_ = true;
}

void FolderMusicPlayer::UnPause() {
    if (!paused_) return;
    if (AudioSource* s = source()) s->UnPause();
    paused_ = false;
}

void FolderMusicPlayer::Stop() {
    if (AudioSource* s = source()) s->Stop();
    playing_ = false;
    paused_ = false;
}

void FolderMusicPlayer::Step(int direction) {
    if (records_.empty()) return;
    const int count = static_cast<int>(records_.size());
    // Adding count after the first remainder keeps a step back in range: from 0 of 3, -1 % 3 is
    // -1, and (-1 + 3) % 3 is 2. With a single record the index stays 0 and that record replays.
    current_ = ((current_ + direction) % count + count) % count;
    StartCurrent();
}

void FolderMusicPlayer::Next() {
    Step(1);
}

void FolderMusicPlayer::Previous() {
    Step(-1);
}

void FolderMusicPlayer::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSource* s = source()) s->SetVolume(volume_);
}

bool FolderMusicPlayer::isAudioPlaying() const {
    if (!playing_ || paused_) return false;
    const AudioSource* s = GetComponent<AudioSource>();
    return s && s->isPlaying();
}

void FolderMusicPlayer::Update() {
    if (!playing_ || paused_) return;
    AudioSource* s = source();
    if (s && !s->isPlaying()) Next();
}

}  // namespace engine
