#pragma once

#include <string>

#include "engine/core/Event.h"

namespace engine {

class Camera;

// One piece of advertising the in-world ad service has fetched for its banners.
struct InWorldAdContent {
    std::string lineItemType;  // "backfill" when the service only fills in for unsold space
};

// The in-world ad placement service: banner objects in the 3D world that it fills with content,
// rendered for one camera. Settings, consent and camera are given before Initialize; the service
// answers through its notifications (ready once, then one per content it loads or fails to load).
class InWorldAdService {
  public:
    virtual ~InWorldAdService() = default;

    virtual void SetPreloadContent(bool on) = 0;
    virtual void SetDebugBanners(bool on) = 0;
    virtual void SetGdprApplies(bool applies) = 0;
    virtual void SetGdprConsent(bool consent) = 0;
    virtual void SetCamera(Camera* camera) = 0;
    virtual void Initialize() = 0;
    virtual void Terminate() = 0;
    // Called once a frame by the service's owner; a back end that needs no time does nothing.
    virtual void Update() {}

    Event<const InWorldAdContent&> contentLoaded;
    Event<const std::string&> contentFailed;  // the reason
    Event<> ready;
};

}  // namespace engine
