#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "game/dealer/PointPartSelectorType.h"
#include "game/jobs/InteractableZoneType.h"

namespace game {

class InteractableZone;
class PointPartSelector;
struct TrailerSaveData;
class Trailer;
struct TruckSaveData;
class Vehicle;

// The level truck's part points, and those of the trailer the level loads after it: made at the
// part anchors and wheels when the vehicle is announced, collected from the models' "Triggers/Objects"
// (filler caps, crank buttons, coupling bar), all hidden until a screen shows the kinds it needs.
// It also remembers the service zone the truck stands in.
class VehiclePartSelector : public engine::Behaviour {
  public:
    static constexpr const char* kTemplatePoints = "Triggers/Objects";
    // A trailer farther than this from the truck shows no wheel points, m.
    static constexpr float kTrailerWheelReach = 20.0f;

    // Anchors of the points of one part each; an unset anchor makes no point.
    engine::Ref<engine::Transform> enginePoint, limiterPoint, batteryPoint, gearboxPoint, differentialPoint,
        fuelTankPoint, penteTurbinaPoint;
    engine::Ref<InteractableZone> currentZone;
    // Every point made or collected, in order; the points die with the vehicle objects they sit on.
    std::vector<engine::Ref<PointPartSelector>> points;

    // The level truck's selector, or null.
    static VehiclePartSelector* OfLevelTruck();
    // Whether the level truck stands in a service zone of that kind (a workshop, a pump).
    static bool LevelTruckStandsIn(InteractableZoneType type);

    void OnEnable() override;
    void OnDisable() override;

    void InitTruckForGame(Vehicle& truck, const TruckSaveData& record);
    void InitTrailerForGame(Trailer& trailer, const TrailerSaveData& record);

    // Shows the points of one kind, adding to those shown. A trailer's wheel points only while the
    // trailer stands within reach of the truck (when the job has one).
    void ShowPoints(PointPartSelectorType type);
    void HidePoints(bool andDeselect);
    void DeselectPoints();
    // The lamp points (one per lamp material the player may recolour) and the paint points (one per
    // paintable surface of the truck and the trailer), made the first time they are shown: the
    // lamps and looks are set up after the points of the parts.
    void ShowLightPoints();
    void ShowPaintColorPoints();
    void ShowPaintSkinPoints();
    int ShownCount(PointPartSelectorType type) const;
    int Count(PointPartSelectorType type) const;

  private:
    PointPartSelector* Add(engine::Transform* parent, PointPartSelectorType type, const engine::Vector3& at);
    void CollectTemplatePoints(engine::Transform& root);
    bool IsLevelTruckSelector() const;
    float TrailerDistance() const;

    void MakeLookPoints();
    bool lookPointsMade_ = false;
    engine::EventHandle truckLoaded_, trailerLoaded_, enterZone_, exitZone_, exitFirstPerson_;
};

}  // namespace game
