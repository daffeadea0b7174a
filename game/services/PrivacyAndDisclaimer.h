#pragma once

#include "game/core/Singleton.h"

namespace game {

// The player's consent flags.
struct PrivacyConsent {
    bool allowAdsPersonalized = false;
    bool allowAnalytics = false;
};

// Minimal form until the privacy panel is built: reads the stored consent.
class PrivacyAndDisclaimer : public Singleton<PrivacyAndDisclaimer> {
  public:
    // The version of the privacy terms this build shows.
    int privacyVersion = 1;

    PrivacyConsent GetSavedConsent() const;
    bool HasAcceptedConsent() const;
};

}  // namespace game
