#pragma once

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "game/dealer/PointPartSelectorType.h"
#include "game/jobs/InteractableZoneType.h"

namespace game {

class Axle;
class InteractableZone;
class PointPartSelector;
struct AxleSaveData;
struct DiagnosisPart;
struct TrailerSaveData;
class Trailer;
struct TrailerAxle;
class TrailerConcessionary;
struct TruckSaveData;
class Vehicle;
class VehicleConcessionary;

// The level truck's part points, and those of the trailer the level loads after it: made at the
// part anchors and wheels when the vehicle is announced, collected from the models' "Triggers/Objects"
// (filler caps, crank buttons, coupling bar), all hidden until a screen shows the kinds it needs.
// It also remembers the service zone the truck stands in. On the menu's stage the truck's and the
// trailer's selectors make the points the diagnosis shows, and a tapped one fills its tabs.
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
    // The stage's truck and trailer: the points of the parts at the anchors and of every wheel,
    // holding the shown record's parts.
    void InitTruckForMenu(const TruckSaveData& record, std::vector<Axle>& axles);
    void InitTrailerForMenu(const std::vector<std::shared_ptr<AxleSaveData>>& axlesSaveData,
                            std::vector<TrailerAxle>& axles);

    // The diagnosis's points: on the menu's stage every point of the vehicle; in the level those of
    // the kinds the truck's service zone serves, none outside every zone.
    void ShowPoints();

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
    void AddPartPoints(const TruckSaveData& record);
    void AddTruckWheelPoints(const TruckSaveData& record, std::vector<Axle>& axles);
    // A tap on one of this stage vehicle's points, while the diagnosis is open, fills its tabs.
    void ShowInDiagnosis(PointPartSelector& point);
    bool Holds(const PointPartSelector& point) const;
    // This stage vehicle's point for a part of the diagnosis's list, or null.
    PointPartSelector* PointFor(const DiagnosisPart& part) const;
    bool IsLevelTruckSelector() const;
    float TrailerDistance() const;

    void MakeLookPoints();
    bool lookPointsMade_ = false;
    engine::EventHandle truckLoaded_, trailerLoaded_, enterZone_, exitZone_, exitFirstPerson_, menuTruckLoaded_,
        menuTrailerLoaded_, diagnosisOpened_, diagnosisClosed_, diagnosisButton_, pointClicked_;
};

}  // namespace game
