/*
 * Passes each start step on to the registered Steps object, or logs one line and returns when
 * there is none, so the sequence can run without the layers above. Nothing is caught here: an
 * exception from a step reaches the caller.
 */
#include "game/core/GameStartup.h"

#include <string_view>

#include "engine/core/Log.h"

namespace game {

namespace {

// Each step runs once per start, so this is one line per missing step.
void LogMissing(std::string_view step) {
    engine::Log::Infof("[GameStartup] Nothing registered for {}; skipped.", step);
}

}  // namespace

void GameStartup::SignInToGameServices() {
    // Returning the void call leaves the function here, so the log line below is reached only
    // without registered steps.
    if (steps_) return steps_->SignInToGameServices();
    LogMissing("the game-services sign-in");
}

void GameStartup::InitializeOnlineServices(const std::string& environmentName) {
    if (steps_) return steps_->InitializeOnlineServices(environmentName);
    LogMissing("the online services");
}

std::string GameStartup::OnlineServicesState() {
    // Unlike the other steps, this one logs nothing when none are registered, as the answer itself
    // tells the caller.
    return steps_ ? steps_->OnlineServicesState() : "Uninitialized";
}

void GameStartup::StartOnlineFeatures() {
    if (steps_) return steps_->StartOnlineFeatures();
    LogMissing("analytics, remote configuration and content notices");
}

void GameStartup::RequestStoragePermissions() {
    if (steps_) return steps_->RequestStoragePermissions();
    LogMissing("the storage permissions");
}

void GameStartup::InitializeTranslator() {
    if (steps_) return steps_->InitializeTranslator();
    LogMissing("the translator");
}

void GameStartup::ResetLanguageChoice() {
    if (steps_) return steps_->ResetLanguageChoice();
    LogMissing("the language choice");
}

void GameStartup::ShowTruckInMenu(const std::shared_ptr<TruckSaveData>& truck) {
    if (steps_) return steps_->ShowTruckInMenu(truck);
    LogMissing("the menu's truck viewer");
}

}  // namespace game
