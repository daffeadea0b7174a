#pragma once

#include <memory>

#include "engine/core/Core.h"
#include "game/presentation/RoadMapPainter.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class CameraManager;
class GPS;

// The navigator's screen on the cab's dashboard: the road map around the truck, heading up, with
// the route, the places and the distance text, redrawn every 0.15 s while the GPS is on; dark when
// it is off.
class GpsScreen : public engine::Behaviour {
  public:
    static constexpr int kWidth = 320, kHeight = 200;  // pixels of the screen's picture
    static constexpr float kMetresPerPixel = 1.4f;
    static constexpr float kLookAhead = 70.0f;  // m ahead of the truck at the picture's middle

    static constexpr const char* kScreenName = "GpsScreen";

    // Lays the screen on the dashboard of a truck model as it is built.
    static void Build(engine::GameObject& truck);
    void Start() override;
    void Update() override;

    // Draws the screen now (the frame update does it on its interval).
    void Redraw();
    // Whether a picture painted now can reach a player's eyes at all (not in a headless run).
    static bool Shown();
    const RoadMapPainter* painter() const { return painter_.get(); }
    // Switched off, the picture is left as it was and the screen is tinted dark instead.
    bool dark() const { return !wasOn_; }
    engine::MeshRenderer* screen() const { return screen_.get(); }

  private:
    GPS* Gps() const;

    std::unique_ptr<RoadMapPainter> painter_;
    RoadMapPainter::Scene scene_;  // refilled at each redraw
    engine::Ref<CameraManager> cameras_;
    mutable engine::Ref<GPS> gps_;  // the truck's navigator, found once
    std::shared_ptr<engine::Material> material_;
    engine::Ref<engine::MeshRenderer> screen_;
    float sinceRedraw_ = 0;
    bool wasOn_ = true;
};

}  // namespace game
