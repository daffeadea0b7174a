/*
 * Connects the game's ad facade to the back end selected by backend and passes the player's
 * consent on. OnEnable registers the object as the facade and listens for privacy notices; the
 * first notice starts the in-world ads and the chosen back end, and later ones only update the
 * consent. Load, ready and show calls go straight to the chosen back end.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Log.h"
#include "game/services/InWorldAdBanners.h"

namespace game::services {

namespace {
std::string Flag(bool value) {
    return value ? "True" : "False";
}
}  // namespace

void AdsManager::OnEnable() {
    if (Instance() != this) return;  // a duplicate, going away
    // The qualified name is needed, because plain AdsManager means this class inside
    // game::services.
    game::AdsManager::SetFacade(this);
    // Assignments group from the right, so += subscribes first and the handle it returns is stored
    // for OnDisable.
    consentHandle_ = PrivacyAndDisclaimer::OnPrivacyUpdated +=
        [this](PrivacyConsent c) { OnPrivacyUpdated(c); };
}

void AdsManager::OnDisable() {
    // A duplicate never became the facade, so this check keeps it from removing the live one.
    if (game::AdsManager::facade() == this) game::AdsManager::SetFacade(nullptr);
    PrivacyAndDisclaimer::OnPrivacyUpdated -= consentHandle_;
}

void AdsManager::OnPrivacyUpdated(const PrivacyConsent& consent) {
    engine::Log::Info("[AdsManager] OnPrivacyUpdated with AllowPersonalizedAds: " +
                      Flag(consent.allowAdsPersonalized));
    // Does nothing after the first notice. On that first one both Init and UpdateConsent run, with
    // the same value.
    Init(consent);
    // Every change reaches the back end, also after the first start.
    if (backend == AdsBackend::Mediation && mediationBackend)
        mediationBackend->UpdateConsent(consent.allowAdsPersonalized);
    if (backend == AdsBackend::DirectNetwork && networkBackend)
        networkBackend->UpdateConsent(consent.allowAdsPersonalized);
    if (InWorldAdsManager* inWorld = InWorldAds()) inWorld->UpdateConsent(consent.allowAdsPersonalized);
}

void AdsManager::Init(const PrivacyConsent& consent) {
    // Ads start with the first privacy notice, so no back end runs before a consent value is
    // known.
    if (_initialized) return;
    engine::Log::Info("[AdsManager] Init with AllowPersonalizedAds: " + Flag(consent.allowAdsPersonalized));
    InWorldAdBanners::Register();
    if (InWorldAdsManager* inWorld = InWorldAds()) inWorld->Init(consent.allowAdsPersonalized);
    // The consent goes with the start, before any ad is asked for.
    if (backend == AdsBackend::Mediation && mediationBackend)
        mediationBackend->Init(consent.allowAdsPersonalized);
    if (backend == AdsBackend::DirectNetwork && networkBackend)
        networkBackend->Init(consent.allowAdsPersonalized);
    _initialized = true;
}

void AdsManager::LoadAds() {
    if (backend == AdsBackend::Mediation && mediationBackend) mediationBackend->LoadAds();
    if (backend == AdsBackend::DirectNetwork && networkBackend) networkBackend->LoadAds();
}

// A back end that is absent counts as not ready, so callers need no null check.
bool AdsManager::IsRewardedReady() {
    if (backend == AdsBackend::Mediation) return mediationBackend && mediationBackend->IsRewardedReady();
    return networkBackend && networkBackend->IsRewardedReady();
}

bool AdsManager::IsInterstitialReady() {
    if (backend == AdsBackend::Mediation) return mediationBackend && mediationBackend->IsInterstitialReady();
    return networkBackend && networkBackend->IsInterstitialReady();
}

void AdsManager::ShowRewardedAd(AdPlacementType placement, game::AdsManager::Callback callback) {
    // backend holds a single value, so at most one of the two branches runs and the callback is
    // moved from only once.
    if (backend == AdsBackend::Mediation && mediationBackend)
        mediationBackend->ShowRewardedAd(placement, std::move(callback));
    if (backend == AdsBackend::DirectNetwork && networkBackend)
        networkBackend->ShowRewardedAd(placement, std::move(callback));
}

void AdsManager::ShowInterstitialAd(AdPlacementType placement, game::AdsManager::Callback callback) {
    if (backend == AdsBackend::Mediation && mediationBackend)
        mediationBackend->ShowInterstitialAd(placement, std::move(callback));
    if (backend == AdsBackend::DirectNetwork && networkBackend)
        networkBackend->ShowInterstitialAd(placement, std::move(callback));
}

}  // namespace game::services
