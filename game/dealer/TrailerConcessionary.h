#pragma once

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/FullAxle.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/WheelSaveData.h"
#include "game/dealer/MenuTyreOps.h"
#include "game/dealer/MenuWheels.h"
#include "game/presentation/Skins.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/trailer/TrailerAxle.h"
#include "game/trailer/TrailerLegs.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class MenuManager;
class MenuSound;
class Trailer;
class TrailerSpecs;
class Wheel;

// The menu truck's smaller twin (see VehicleConcessionary): the trailer of the garage, the dealer
// or a job on the stage, as its record keeps it: its tyres and rims with their air, wear and
// blow-outs (the same wheels as the truck's), lifted axles, the axle beams, the body's picture or
// tint. It stands on its legs, settles, and is then held still. Its tyre-air events are apart from
// the menu truck's.
class TrailerConcessionary : public engine::Behaviour, public MenuTyreOps<TrailerConcessionary> {
  public:
    static constexpr float kSettleSeconds = 2.0f;
    static constexpr float kRestSpeed = 0.01f;         // m/s
    static constexpr float kMostSettleSeconds = 4.0f;  // s after the settle began
    static constexpr float kDistanceToCamera = 12.0f;  // m the orbit camera keeps, unless the model says
    static constexpr float kShadowDistanceNeeded = 40.0f;  // m of shadows the whole trailer needs

    // The model's own records, taken from its build.
    std::vector<TrailerAxle> axles;
    engine::Ref<engine::Rigidbody> rb, rb2;  // the second body of a drawbar trailer, or none
    engine::Ref<engine::Transform> centerOfMass, centerOfMass2;
    TrailerLegs legs;
    engine::Ref<engine::GameObject> shadowProjector, shadowProjector2;
    std::vector<AxlesToMove> axlesToMove;
    Skins skins;
    float distanceToCamera = kDistanceToCamera;
    float shadowDistanceNeeded = kShadowDistanceNeeded;  // m

    // Set up from the record.
    std::shared_ptr<TrailerSaveData> record;
    const TrailerSpecs* specs = nullptr;
    float totalMass = 0.0f;  // kg, every body of the model
    std::vector<engine::Ref<engine::MeshRenderer>> meshes;
    engine::Ref<MenuManager> menuManager;

    // Makes the menu trailer of a stage model from the records its build gave the trailer's
    // component, which then goes.
    static TrailerConcessionary* TakeOver(engine::GameObject& root, Trailer& built);
    // Builds the record's trailer on its stage model, where the model stands; null (with an error)
    // when the record names no known trailer.
    static TrailerConcessionary* Load(const std::shared_ptr<TrailerSaveData>& trailer);

    void Init(const TrailerSpecs& trailerSpecs, std::shared_ptr<TrailerSaveData> trailerData,
              const std::vector<FullAxle>& fitted);
    // Gives back the tyre and rim models; the viewer then destroys the trailer.
    void UnloadAssets();

    bool isHeld() const { return held_; }
    float heldAtSpeed() const { return heldAtSpeed_; }

    void OnEnable() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    void SetupHydraulicAxle();
    void ShowShadows();
    engine::Routine Settle();

    bool held_ = false;
    float heldAtSpeed_ = 0.0f;  // m/s
};

}  // namespace game
