#pragma once

#include "engine/render/Camera.h"
#include "engine/services/InWorldAdService.h"

namespace engine {

// The desktop's back end: it serves the game's own banners and boards, which already show the
// local pictures, so it draws nothing itself. It is ready on the first frame after Initialize and
// reports one content of the game's own line on the frame after.
class LocalInWorldAdService : public InWorldAdService {
  public:
    static constexpr const char* kHouseLineItem = "house";

    void SetPreloadContent(bool on) override { preload_ = on; }
    void SetDebugBanners(bool on) override { debugBanners_ = on; }
    void SetGdprApplies(bool applies) override { gdprApplies_ = applies; }
    void SetGdprConsent(bool consent) override { gdprConsent_ = consent; }
    void SetCamera(Camera* camera) override { camera_ = camera; }
    void Initialize() override;
    void Terminate() override;
    void Update() override;

    bool initialized() const { return state_ != State::Idle && state_ != State::Terminated; }
    bool terminated() const { return state_ == State::Terminated; }
    bool gdprConsent() const { return gdprConsent_; }
    Camera* camera() const { return camera_.get(); }

  private:
    enum class State { Idle, Starting, Ready, Serving, Terminated };
    State state_ = State::Idle;
    bool preload_ = false, debugBanners_ = false, gdprApplies_ = false, gdprConsent_ = false;
    Ref<Camera> camera_;
};

}  // namespace engine
