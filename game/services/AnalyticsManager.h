#pragma once

#include "engine/core/Log.h"
#include "game/core/Singleton.h"
#include "game/core/StandIn.h"
#include "game/services/PrivacyAndDisclaimer.h"

namespace game {

// Minimal form until analytics is built: collection starts only with the player's consent.
class AnalyticsManager : public Singleton<AnalyticsManager> {
  public:
    bool isCollecting = false;

    void Init(const PrivacyConsent& consent) {
        isCollecting = consent.allowAnalytics;
        engine::Log::Info(isCollecting ? "[AnalyticsManager] Data collection started."
                                       : "[AnalyticsManager] No consent for analytics.");
    }
    void ProfileHashModified() { StandIn::NotBuiltYet("AnalyticsManager", "no event is sent"); }
};

}  // namespace game
