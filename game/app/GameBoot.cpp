#include "game/app/GameBoot.h"

#include <memory>

#include "engine/app/Modules.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Core.h"
#include "game/app/GameScenes.h"
#include "game/app/GameServices.h"
#include "game/app/LevelScene.h"
#include "game/core/PlayerManager.h"
#include "game/data/DataCatalogue.h"

namespace game {

namespace {

constexpr const char* kStereoReadmeKey = "Stereo/README";

// Written into the player's music folder on the first start.
constexpr const char* kStereoReadme =
    "Haulvane 2 - cab stereo\n"
    "\n"
    "Put your own music files (MP3, OGG, FLAC or WAV) in this folder. The cab stereo plays them\n"
    "when you switch its source to USB. Sub-folders are not read.\n";

}  // namespace

void RegisterBuiltInTexts() {
    // The content folders may ship their own text; this one stands in until they do.
    if (engine::AssetLoader::KeyExists(kStereoReadmeKey)) return;
    engine::AssetCatalog::RegisterObject(kStereoReadmeKey,
                                         std::make_shared<engine::TextAsset>("README", kStereoReadme));
}

void StartGame(const engine::AppOptions& options) {
    if (!DataCatalogue::Load())
        engine::Log::Warning("[GameManager] Some global data assets were missing; defaults used.");
    RegisterBuiltInTexts();
    RegisterGameServices();
    RegisterGameScenes();
    if (options.scene == LevelScene::kName) {
        // Straight into a drive: the player's choice is read as the boot loads the profile.
        static engine::EventHandle starter;
        PlayerManager::OnPlayerInitialized -= starter;
        starter = PlayerManager::OnPlayerInitialized += [] {
            PlayerManager::OnPlayerInitialized -= starter;
            LevelScene::ChooseStarterRigIfNone();
        };
    }
    engine::SceneManager::LoadScene(options.scene.empty() ? "Menu" : options.scene);
}

void StopGame() {
    // The scenes go first, while the ports and the engine's statics they reach still exist;
    // left to static destruction, ~Scene walked the routine scheduler's freed lists at exit.
    engine::UnregisterModules();
    UnregisterGameServices();
}

}  // namespace game
