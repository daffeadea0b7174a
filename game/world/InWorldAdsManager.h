#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/services/LocalInWorldAdService.h"
#include "game/core/SingletonPersistant.h"

namespace game {

// Runs the in-world ad placement service: starts it with the player's ads consent, tells it which
// camera renders the world in each scene, and decides once, from the first content it reports,
// whether it only backfills; a backfilling service is shut down for the rest of the run and the
// game's boards keep their placeholders. Started by the ad facade on the first consent notice.
class InWorldAdsManager : public SingletonPersistant<InWorldAdsManager> {
  public:
    static inline const std::string kBanner300x250 = "Ads/ad_banner_300_250";
    static inline const std::string kBanner300x600 = "Ads/ad_banner_300_600";
    // The roadside boards' pictures by placeholder size: "300x250", "300x600", "320x320" and the
    // tall highway board's; each stands upright, in metres, facing along its +z.
    static inline const std::string ad_cartel_ruta_publi = "Ads/ad_cartel_ruta_publi";
    static inline const std::string ad_cartel_ruta_publi_a = "Ads/ad_cartel_ruta_publi_a";
    static inline const std::string ad_cartel_ruta_publi_c = "Ads/ad_cartel_ruta_publi_c";
    static inline const std::string ad_cartel_ruta_alto = "Ads/ad_cartel_ruta_alto";

    // A backfill content shuts the service down only when set.
    bool enableCascade = false;
    // Set when the service was shut down because it only backfills.
    bool isBackFill = false;
    // Addresses of the service's banner templates; empty once shut down.
    std::string ad_banner_300_250 = kBanner300x250;
    std::string ad_banner_300_600 = kBanner300x600;
    engine::Ref<engine::Camera> mainCamera;
    // The desktop's own back end unless a test scripts one.
    std::unique_ptr<engine::InWorldAdService> service = std::make_unique<engine::LocalInWorldAdService>();

    void Init(bool allowPersonalizedAds);
    void UpdateConsent(bool consentForPersonalizedAds);
    void ChangeCamera(engine::Camera* cam);
    void ShutDownInWorldAds();
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);

    // Whether the world and the boards get the service's banners: started and not backfilling.
    static bool ServesBanners();

    bool initialized() const { return _initialized; }
    bool started() const { return started_; }
    bool availabilityChecked() const { return _availabilityChecked; }
    bool consent() const { return _consent; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void OnContentLoaded(const engine::InWorldAdContent& content);
    void OnContentFailed(const std::string& reason);
    void OnReady();
    bool TakeFirstReport();
    void UnsubscribeService();

    bool _initialized = false;
    bool _availabilityChecked = false;
    bool _consent = false;
    bool started_ = false;  // Init ran: the service is starting or started
    engine::EventHandle sceneHandle_, loadedHandle_, failedHandle_, readyHandle_;
};

}  // namespace game
