/*
 * Runs the game's start sequence and answers small global questions about scenes, prices and tips.
 * Start leads into InitializeGame, which settles the environment and base folder first, because
 * the online services routine and the folder creation read them. Settings, translator and player
 * data follow, and the initialized flag and event close the sequence. Online services run as a
 * coroutine beside it, so their failure is logged and does not stop the start.
 */
#include "game/core/QRN2Manager.h"

#include <filesystem>
#include <system_error>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "game/core/GameStartup.h"
#include "game/core/PlayerManager.h"
#include "game/core/PlayerMessages.h"
#include "game/core/Settings.h"
#include "game/data/ResourcesManager.h"

namespace game {

using engine::Application;
using engine::Files;
using engine::Log;

namespace {

// Identifier of the online services' production environment.
constexpr const char* kProductionEnvironmentId = "8d3f6a52-1c7e-4b09-9e2a-5f4c7d1b6e30";

void ReportOnlineServicesFailure(const std::exception& e) {
    Log::Warning("[QRN2Manager] Initializing the online services failed.");
    Log::Warning(e.what());
}

}  // namespace

// The options source captures nothing and looks the manager up on each call, so it holds no
// pointer to this object. A copy that is constructed later sets an equivalent source, and without
// a manager the lookup gives null.
QRN2Manager::QRN2Manager() : productionEnvironmentId(kProductionEnvironmentId) {
    // The catalogue lookups read the surviving bootstrap's options.
    ResourcesManager::SetOptionsSource([]() -> GameOptions* {
        QRN2Manager* bootstrap = Existing();
        return bootstrap ? bootstrap->globalSettings : nullptr;
    });
}

void QRN2Manager::Start() {
    // The surviving instance's flag, so that a copy in a later scene never starts the game again.
    QRN2Manager* first = Instance();
    if (first && !first->isInitialized) InitializeGame();
}

// The editor keeps everything in the persistent data folder. Otherwise the first "Android" in the
// path decides, not the platform: "/storage/emulated/0/Android/data/app/files" is cut to
// "/storage/emulated/0/" and joined with "Documents/Haulvane2". The search is case-sensitive.
std::string QRN2Manager::BaseGameFolderFor(const std::string& persistentDataPath,
                                           const std::string& documentsPath) {
    if (Application::isEditor()) return persistentDataPath;
    const size_t android = persistentDataPath.find("Android");
    if (android != std::string::npos) {
        return Files::Combine(persistentDataPath.substr(0, android), "Documents/Haulvane2");
    }
    // A desktop keeps the game's folder in the user's documents.
    return Files::Combine(documentsPath, "Haulvane2");
}

void QRN2Manager::InitializeGame() {
    Log::Info("[GameManager] Initializing Haulvane 2.");
    Log::Info("[GameManager] PersistantDataPath: " + Application::persistentDataPath());
    environmentName = productionEnvironmentName;
    environmentId = productionEnvironmentId;
    GameStartup::SignInToGameServices();
    // Must be set before the permission check below, which on a platform other than Android
    // creates the skins and music folders under it straight away.
    baseGameFolder = BaseGameFolderFor(Application::persistentDataPath(), Application::documentsPath());
    StartCoroutine(InitializeOnlineServices());
    CheckReadWritePermissions();
    if (Settings* settings = Settings::Instance()) settings->Init();
    GameStartup::InitializeTranslator();
    PlayerManager* player = PlayerManager::Instance();
    if (player) player->Init();
    // The truck is shown only after the player's Init, as it is read from the profile's current
    // job, and only when the game starts in the menu scene.
    if (IsCurrentSceneMenu() && player && player->profile &&
        player->profile->currentJob->HasTruckSelected()) {
        GameStartup::ShowTruckInMenu(player->profile->currentJob->truck);
    }
    // Set before the event, so that a listener asking initialized() already gets true.
    isInitialized = true;
    OnGameInitialized.Invoke();
}

// Works in two steps with a frame between them. A standard exception in the first ends the
// routine, so the online features are not started on services that failed to initialize; one in
// the second is only logged.
engine::Routine QRN2Manager::InitializeOnlineServices() {
    Log::Info("[QRN2Manager] Environment: " + environmentName);
    bool failed = false;
    try {
        GameStartup::InitializeOnlineServices(environmentName);
    } catch (const std::exception& e) {
        ReportOnlineServicesFailure(e);
        failed = true;
    }
    if (failed) co_return;
    // The services answer in a later frame.
    co_await engine::NextFrame();
    try {
        Log::Info("[QRN2Manager] " + GameStartup::OnlineServicesState());
        GameStartup::StartOnlineFeatures();
    } catch (const std::exception& e) {
        ReportOnlineServicesFailure(e);
    }
}

// On Android this only asks for the permissions and creates no folders itself; elsewhere the
// folders are created at once.
void QRN2Manager::CheckReadWritePermissions() {
    Log::Info("[GameManager] Checking permissions...");
    if (Application::platform() != engine::RuntimePlatform::Android) {
        CreateGameFolders();
        return;
    }
    GameStartup::RequestStoragePermissions();
}

// Maps go under the persistent data folder, skins and music under the base game folder. Folders
// that exist are left alone, so calling this again is harmless to their content.
void QRN2Manager::CreateGameFolders() {
    Log::Info("[GameManager] Checking game directories...");
    const std::string musicPath = Files::Combine(baseGameFolder, musicFolder);
    for (const std::string& path : {Files::Combine(Application::persistentDataPath(), mapsFolder),
                                    Files::Combine(baseGameFolder, skinsFolder), musicPath}) {
        if (Files::DirectoryExists(path)) {
            Log::Info("[GameManager] " + path + " is ok.");
        } else {
            Log::Info("[GameManager] " + path + " not found.");
            CreateGameFolder(path);
        }
    }

    auto readme = engine::AssetLoader::LoadAssetAsync<engine::TextAsset>("Stereo/README");
    // Blocks until the asset is loaded; the text may be null, which ends in the "Can't create"
    // message below.
    const engine::TextAsset* text = readme.WaitForCompletion();
    const std::string readmePath = musicPath + "/README.txt";
    // A README already in place is not overwritten, so a player's changes to it stay.
    if (Files::FileExists(readmePath)) {
        Log::Info("[GameManager] Stereo README file exists in " + musicPath);
    } else if (text && Files::WriteAllText(readmePath, text->text())) {
        Log::Info("[GameManager] Created stereo README.txt file in ." + musicPath);
    } else {
        Log::Info("[GameManager] Can't create README file in " + musicPath);
    }
    // Released only here, after the last use of the text that the handle provides.
    if (readme.IsValid()) engine::AssetLoader::Release(readme);
}

void QRN2Manager::CreateGameFolder(const std::string& folderName) {
    Log::Info("[GameManager] Creating folder " + folderName);
    // With an error code the call reports failure without throwing, and it creates missing parent
    // folders too. The closing log line asks the disk again instead of relying on that result.
    std::error_code error;
    std::filesystem::create_directories(folderName, error);
    if (error) Log::Warning("Error al crear el directorio: " + error.message() + "\n");
    Log::Info("[GameManager] " + folderName +
              (Files::DirectoryExists(folderName) ? " created." : " not created."));
}

// A balance equal to the price is enough: 500 buys an item for 500. Without a manager or a profile
// nothing can be bought. The second argument has no effect.
bool QRN2Manager::CanBuy(int price, bool) const {
    PlayerManager* player = PlayerManager::Existing();
    return player && player->profile && player->profile->money >= price;
}

bool QRN2Manager::CanBuyPremium(int price, bool) const {
    PlayerManager* player = PlayerManager::Existing();
    return player && player->profile && player->profile->moneyPremium >= static_cast<float>(price);
}

bool QRN2Manager::IsCurrentSceneMenu() const {
    return engine::SceneManager::GetActiveScene().name() == menuScene;
}

bool QRN2Manager::IsCurrentSceneGameplay() const {
    return engine::SceneManager::GetActiveScene().name() == gameplayScene;
}

std::string QRN2Manager::GetRandomTip() const {
    if (tipsIds.empty()) return {};
    // The result is used directly as an index, so with 5 tips it has to lie from 0 to 4. The empty
    // list has already returned an empty text above.
    const int index = engine::Random::Range(0, static_cast<int>(tipsIds.size()));
    return PlayerMessages::Translate(tipsIds[static_cast<size_t>(index)]);
}

void QRN2Manager::DestroyGO(engine::GameObject* go) {
    if (go) engine::Object::Destroy(go);
}

engine::Coroutine QRN2Manager::DoCoroutine(engine::Routine routine) {
    return StartCoroutine(std::move(routine));
}

// Returns at once; the release happens `delay` seconds later. Each call starts its own routine, so
// two calls release twice.
void QRN2Manager::UnloadUnusedAssets(int delay) {
    StartCoroutine(UnloadUnusedAssetsAfter(delay));
}

engine::Routine QRN2Manager::UnloadUnusedAssetsAfter(int delay) {
    co_await engine::WaitForSeconds(static_cast<float>(delay));
    Log::Info("[GameManager2] UnloadUnusedAssets.");
    engine::AssetLoader::ReleaseUnused();
}

}  // namespace game
