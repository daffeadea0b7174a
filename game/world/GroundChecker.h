#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

namespace game {

// Casts a ray down through its object once the world exists and keeps the ground it meets (not
// objects named "collider", nor plates), for AutoPlace and AutoHide beside it.
class GroundChecker : public engine::Behaviour {
  public:
    using OnGroundUpdatedEvent = engine::Event<>;

    int checkStartingHeight = 500;  // m: where the ray starts, and its length
    std::vector<engine::RaycastHit> hits;
    std::vector<engine::RaycastHit> allHits;
    engine::Vector3 origin;
    OnGroundUpdatedEvent OnGroundUpdated;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateGroundData();

  private:
    engine::EventHandle worldCreated_;
};

// Puts its object on the last ground its checker kept, once, then removes itself and its companions.
class AutoPlace : public engine::Behaviour {
  public:
    engine::Ref<GroundChecker> groundChecker;
    engine::Vector3 pos;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void DoAutoPlace();

  private:
    engine::EventHandle updated_;
};

// Hides its object's "LOD0" child when its checker met a road or a verge.
class AutoHide : public engine::Behaviour {
  public:
    bool showModels = true;
    engine::Ref<GroundChecker> groundChecker;
    std::vector<std::string> filter{"ruta", "banquina"};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void DoAutoHide();
    void ShowModels(bool shouldShow);

  private:
    engine::EventHandle updated_;
};

// A marker of the templates: the builder replaces it by an AutoPlace on road signs.
class AutoPlaceGame : public engine::Behaviour {};

}  // namespace game
