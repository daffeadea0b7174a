/*
 * Keeps the accepted version of the terms and the two choices in PlayerPrefs and passes them on
 * through OnPrivacyUpdated. StartPanel comes first: it either asks for the panel or announces the
 * stored choices, and OnAcceptClicked stores new ones.
 */
#include "game/services/PrivacyAndDisclaimer.h"

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"

namespace game {

namespace {
std::string Flag(bool value) {
    return value ? "True" : "False";
}
}  // namespace

PrivacyConsent PrivacyAndDisclaimer::GetSavedConsent() const {
    return {engine::PlayerPrefs::GetInt(KEY_ALLOW_ADS_PERSONAL) == 1,
            engine::PlayerPrefs::GetInt(KEY_ALLOW_ANALYTICS) == 1};
}

bool PrivacyAndDisclaimer::HasAcceptedConsent() const {
    return engine::PlayerPrefs::GetInt(KEY_VERSION_ACCEPTED) >= privacyVersion;
}

bool PrivacyAndDisclaimer::StartPanel() {
    engine::Log::Info("[PrivacyAndTerms] Starting.");
    engine::Log::Info("[PrivacyAndTerms] Sync.");
    const int accepted = engine::PlayerPrefs::GetInt(KEY_VERSION_ACCEPTED);
    engine::Log::Info("[PrivacyAndTerms] Accepted version: " + std::to_string(accepted));
    // With privacyVersion at 1, a stored 0 asks for the panel; raising it to 2 makes a stored 1
    // ask again.
    if (accepted < privacyVersion) return true;
    OnPrivacyUpdated.Invoke(GetSavedConsent());
    return false;
}

void PrivacyAndDisclaimer::OnAcceptClicked(bool allowAds, bool allowAnalytics) {
    engine::PlayerPrefs::SetInt(KEY_ALLOW_ADS_PERSONAL, allowAds ? 1 : 0);
    engine::PlayerPrefs::SetInt(KEY_ALLOW_ANALYTICS, allowAnalytics ? 1 : 0);
    engine::PlayerPrefs::SetInt(KEY_VERSION_ACCEPTED, privacyVersion);
    engine::PlayerPrefs::Save();
    engine::Log::Info("[PrivacyAndTerms] Version accepted with allowAds: [" + Flag(allowAds) +
                      "] and allowAnalytics: [" + Flag(allowAnalytics) + "]");
    // Fired after the values are stored, so a listener calling GetSavedConsent reads the new
    // choices.
    OnPrivacyUpdated.Invoke(PrivacyConsent{allowAds, allowAnalytics});
}

}  // namespace game
