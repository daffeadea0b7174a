#pragma once

#include "game/core/GameStartup.h"

namespace game {

// The start sequence's steps as the services, the UI and the dealer carry them out.
class StartupSteps : public GameStartup::Steps {
  public:
    void SignInToGameServices() override;
    void InitializeOnlineServices(const std::string& environmentName) override;
    std::string OnlineServicesState() override;
    void StartOnlineFeatures() override;
    void RequestStoragePermissions() override;
    void InitializeTranslator() override;
    void ResetLanguageChoice() override;
    void ShowTruckInMenu(const std::shared_ptr<TruckSaveData>& truck) override;
};

}  // namespace game
