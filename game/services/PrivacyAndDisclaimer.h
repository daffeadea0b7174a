#pragma once

#include "engine/core/Event.h"
#include "game/core/Singleton.h"

namespace game {

// The player's consent flags.
struct PrivacyConsent {
    bool allowAdsPersonalized = false;
    bool allowAnalytics = false;
};

// The privacy and disclaimer panel's logic: the accepted version and the two choices live in the
// stored settings, and every acceptance (and every start once accepted) is announced, so the ads
// and analytics start only after the player has agreed.
class PrivacyAndDisclaimer : public Singleton<PrivacyAndDisclaimer> {
  public:
    static constexpr const char* KEY_VERSION_ACCEPTED = "privacy_version_accepted";
    static constexpr const char* KEY_ALLOW_ADS_PERSONAL = "privacy_allow_ads_personalized";
    static constexpr const char* KEY_ALLOW_ANALYTICS = "privacy_allow_analytics";

    // The version of the privacy terms this build shows.
    int privacyVersion = 1;

    static inline engine::Event<PrivacyConsent> OnPrivacyUpdated;

    PrivacyConsent GetSavedConsent() const;
    bool HasAcceptedConsent() const;

    // The panel's start: whether the panel must be shown; when accepted before, the stored consent
    // is announced instead.
    bool StartPanel();
    // The accept button with the two toggles' states.
    void OnAcceptClicked(bool allowAds, bool allowAnalytics);
};

}  // namespace game
