#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/RemoteConfigService.h"
#include "game/core/Singleton.h"

namespace game {

class GameOptions;

// Overwrites the economy values of the live GameOptions with the remote configuration once it
// has been fetched. A key the fetched settings lack keeps its current value, and a value outside
// its field's range (a free truck, a zero divisor) is refused, so a short or broken document
// cannot give the economy away.
class RemoteConfigManager : public Singleton<RemoteConfigManager> {
  public:
    // The support link used until the remote configuration names another.
    static constexpr const char* kBuiltInSupportUrl = "https://chat.haulvane2.example/invite";

    GameOptions* globalSettings = nullptr;

    // Starts the fetch from HV_REMOTE_CONFIG_URL (or the address given) and returns at once.
    void Init(std::string url = engine::RemoteConfigService::UrlFromEnvironment());
    void ApplyRemoteSettings(const engine::RemoteConfigService::Result& response);
    // Applies the keys of a fetched document to globalSettings; returns how many were taken.
    int UpdateWithRemoteValues(const nlohmann::json& values);

    // The fetch's answer is taken on the main thread.
    void Update() override;
    bool fetching() const { return service_ && service_->busy(); }

  private:
    std::unique_ptr<engine::RemoteConfigService> service_;
};

}  // namespace game
