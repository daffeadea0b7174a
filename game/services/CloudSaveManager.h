#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/services/SavedGameStore.h"
#include "game/core/Singleton.h"

namespace game {

// The cloud save over the local saved-games store (a folder, by default under the data folder;
// HV_SAVED_GAMES_DIR moves it): the profile, a description and a 16:9 cover picture are written to
// the saved game "savegame", and a load hands a checked profile to the player manager. One save
// or load runs at a time; the live profile is kept aside before a load replaces it.
class CloudSaveManager : public Singleton<CloudSaveManager> {
  public:
    static constexpr const char* kSavedGameName = "savegame";
    static constexpr const char* kBackupFileName = "profile_before_cloud_load.json";
    static constexpr int kCoverWidth = 640;   // px
    static constexpr int kCoverHeight = 360;  // px

    // Where the screen picture goes in the cover: drawn size and offsets, in px.
    struct CoverLayout {
        int width = 0, height = 0, left = 0, top = 0;
    };
    static CoverLayout CoverLayoutFor(int screenWidth, int screenHeight);
    // The 640 x 360 cover of a screen picture (rows as the texture holds them), black around it.
    static std::vector<engine::Color32> BuildCover(const std::vector<engine::Color32>& screen, int width,
                                                   int height);

    // Folder of the saved games.
    std::string storeFolder;
    static inline engine::Event<> OnAuthenticated;
    static inline engine::Event<> OnAuthenticatedFailed;

    void Init();
    // The local store signs in the desktop's user at once.
    void Login();
    bool IsAuthenticated() const { return authenticated_; }
    // False (and the player told) while another save or load runs.
    bool SaveToCloud();
    bool LoadFromCloud();
    bool busy() const { return busy_; }

    // A cloud profile's bytes: checked, the live profile kept aside, then taken over. False (with a
    // message, the live profile untouched) when the bytes are no profile.
    bool ProcessCloudData(const std::vector<uint8_t>* cloudData);
    // The saved game in the store, for the panel (absent when none).
    std::optional<engine::SavedGameStore::SavedGame> Saved() const { return Store().Read(kSavedGameName); }
    // The last outcome shown to the player (empty when none): for the panel and tests.
    const std::string& lastMessage() const { return lastMessage_; }

  private:
    engine::Routine SaveRoutine();
    engine::Routine LoadRoutine();
    void Tell(const std::string& text);
    engine::SavedGameStore Store() const { return engine::SavedGameStore(storeFolder); }

    bool authenticated_ = false;
    bool busy_ = false;
    std::string lastMessage_;
};

}  // namespace game
