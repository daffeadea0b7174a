#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/core/SingletonPersistant.h"

namespace game {

class GameOptions;
class GameSounds;
class GameIcons;
class GameColors;

// The persistent bootstrap manager: runs the start sequence once per run, then offers the scene
// names, the game folders, the global data assets, the price checks, loading tips and a host for
// routines that must outlive the object that started them.
class QRN2Manager : public SingletonPersistant<QRN2Manager> {
  public:
    using GameInitialized = engine::Event<>;

  private:
    std::string productionEnvironmentName = "production";
    std::string productionEnvironmentId;

  public:
    std::string environmentName;
    std::string environmentId;
    // Global data assets, owned by the catalogue.
    GameOptions* globalSettings = nullptr;
    GameSounds* globalSounds = nullptr;
    GameIcons* globalIcons = nullptr;
    GameColors* globalColors = nullptr;
    std::string menuScene = "Menu";
    std::string gameplayScene = "Level";
    std::string mapsFolder = "maps";
    std::string skinsFolder = "skins";
    std::string settingsFolder = "settings";
    std::string musicFolder = "music";
    std::string baseGameFolder;
    bool getPremiumCoinsWithAds = false;
    std::vector<std::string> tipsIds;

  private:
    static inline GameInitialized OnGameInitialized;
    bool isInitialized = false;

  public:
    QRN2Manager();

    void Start() override;

    void CreateGameFolders();
    bool CanBuy(int price, bool suggestBuyCoins = false) const;
    bool CanBuyPremium(int price, bool suggestBuyCoins = false) const;
    bool IsCurrentSceneMenu() const;
    bool IsCurrentSceneGameplay() const;
    std::string GetRandomTip() const;
    void DestroyGO(engine::GameObject* go);
    // Runs the routine here, so that it survives the object (or the scene) that started it.
    engine::Coroutine DoCoroutine(engine::Routine routine);
    void UnloadUnusedAssets(int delay);

    bool initialized() const { return isInitialized; }
    // The base game folder for a persistent data folder: on Android the storage root in front of
    // "Android" joined with "Documents/Haulvane2"; without "Android" in the path, the documents
    // folder joined with "Haulvane2".
    static std::string BaseGameFolderFor(const std::string& persistentDataPath,
                                         const std::string& documentsPath);

  private:
    void InitializeGame();
    engine::Routine InitializeOnlineServices();
    void CheckReadWritePermissions();
    void CreateGameFolder(const std::string& folderName);
    engine::Routine UnloadUnusedAssetsAfter(int delay);
};

}  // namespace game
