#pragma once

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "game/world/GPSMode.h"

namespace engine {
class Image;
}

namespace game {

class GPS;

// The navigator's four target buttons (job, gas station, home, workshop), shown in the GPS view
// while the navigator is on: the chosen target's button in its full colour, the others faded.
class GpsTargetButtons : public engine::Behaviour {
  public:
    static constexpr float kNonSelectedAlpha = 0.45f;

    // The row under the HUD's truck-mode layer, hidden until the GPS view.
    static GpsTargetButtons* Build(engine::Transform& parent);

    // The truck's navigator the buttons work: it is handed the four buttons.
    void Bind(GPS* gps);
    void Update() override;

  private:
    void Colour(GPSMode chosen);

    engine::Ref<engine::GameObject> row_;
    engine::Ref<engine::Image> images_[4];
    engine::Ref<GPS> gps_;
    int colouredFor_ = -1;  // the mode the colours show
};

}  // namespace game
