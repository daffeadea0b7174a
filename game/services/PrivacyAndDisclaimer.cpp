#include "game/services/PrivacyAndDisclaimer.h"

#include "engine/data/PlayerPrefs.h"

namespace game {

PrivacyConsent PrivacyAndDisclaimer::GetSavedConsent() const {
    return {engine::PlayerPrefs::GetInt("privacy_allow_ads_personalized") == 1,
            engine::PlayerPrefs::GetInt("privacy_allow_analytics") == 1};
}

bool PrivacyAndDisclaimer::HasAcceptedConsent() const {
    return engine::PlayerPrefs::GetInt("privacy_version_accepted") >= privacyVersion;
}

}  // namespace game
