#pragma once

#include "engine/core/Registered.h"

#include <memory>
#include <string>

namespace game {

struct TruckSaveData;

// The steps of the start sequence that the layers above the core carry out: the game-services
// sign-in, the online services and what runs on them, the storage permissions, the translator and
// the menu's truck. The app registers them before the first scene; without them each step logs
// that it is not there and the sequence goes on.
class GameStartup {
  public:
    class Steps {
      public:
        virtual ~Steps() = default;
        virtual void SignInToGameServices() = 0;
        // May throw: the bootstrap reports it and goes on without the services.
        virtual void InitializeOnlineServices(const std::string& environmentName) = 0;
        // The name of the services' state ("Initialized", ...).
        virtual std::string OnlineServicesState() = 0;
        // Analytics (only with the player's consent), remote configuration and the content
        // notices, in that order. May throw, which skips the rest.
        virtual void StartOnlineFeatures() = 0;
        // Asks for storage access; the answers have the game folders created.
        virtual void RequestStoragePermissions() = 0;
        virtual void InitializeTranslator() = 0;
        // Forgets the stored language choice and detects the device language again.
        virtual void ResetLanguageChoice() = 0;
        // The menu's viewer shows the selected truck.
        virtual void ShowTruckInMenu(const std::shared_ptr<TruckSaveData>& truck) = 0;
    };

    static void SignInToGameServices();
    static void InitializeOnlineServices(const std::string& environmentName);
    // "Uninitialized" without registered steps.
    static std::string OnlineServicesState();
    static void StartOnlineFeatures();
    static void RequestStoragePermissions();
    static void InitializeTranslator();
    static void ResetLanguageChoice();
    static void ShowTruckInMenu(const std::shared_ptr<TruckSaveData>& truck);

    static Steps* steps() { return steps_.get(); }
    static void SetSteps(Steps* steps) { steps_.Set(steps); }
    static void ClearSteps(const Steps* steps) { steps_.Clear(steps); }

  private:
    static inline engine::Registered<Steps> steps_;
};

}  // namespace game
