/*
 * Keeps the list of clickable part points of one vehicle and decides when they show. Load events
 * fill the list, tying points to the save records of their parts, and the points then rest hidden.
 * Opening the diagnosis shows them: all of them on the menu's stage, and in the level those served
 * by the zone the truck stands in. A click on a point, or on a part's button in the diagnosis,
 * travels through the same click event and ends in ShowInDiagnosis. The level truck's selector
 * also holds the points of its trailer.
 */
#include "game/workshop/VehiclePartSelector.h"

#include "engine/core/Log.h"
#include "game/control/CameraManager.h"
#include "game/core/QRN2Manager.h"
#include "game/data/PartSaveData.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TruckSaveData.h"
#include "game/data/WheelSaveData.h"
#include "game/dealer/Diagnosis.h"
#include "game/dealer/DiagnosisContent.h"
#include "game/dealer/MenuTruckViewer.h"
#include "game/dealer/TrailerConcessionary.h"
#include "game/dealer/VehicleConcessionary.h"
#include "game/jobs/InteractableZone.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/workshop/PointPartSelector.h"
#include "game/world/LevelManager.h"
#include "game/world/VehicleLoader.h"

namespace game {

namespace {

// Null when the wheel has no collider. Add takes a null parent and makes no point, so such a wheel
// simply goes without.
engine::Transform* WheelTransform(const Wheel& wheel) {
    engine::WheelCollider* wc = wheel.wc.get();
    return wc ? wc->transform() : nullptr;
}

// A wheel's rim and tyre points take the wheel's records; the tyre knows its rim.
void LinkWheel(PointPartSelector& rim, PointPartSelector& tyre, const std::shared_ptr<AxleSaveData>& axle,
               size_t index, bool left, bool trailer) {
    // The axle record is read below without a test, so callers must skip axles that have none. Rim
    // and tyre get the same axle, index and side, which is how PointFor tells one wheel from
    // another.
    for (PointPartSelector* p : {&rim, &tyre}) {
        p->axleIndex = static_cast<int>(index);
        p->isLeftWheel = left;
        p->isTrailer = trailer;
        p->axleSaveData = axle;
    }
    rim.rimSaveData = left ? axle->rimL : axle->rimR;
    tyre.tyreSaveData = left ? axle->tyreL : axle->tyreR;
    tyre.secondaryPointPart = &rim;
}

}  // namespace

// The shared way for other classes to reach the level's selector. Null covers no level, no truck
// and a truck without a selector.
VehiclePartSelector* VehiclePartSelector::OfLevelTruck() {
    const LevelManager* level = LevelManager::Existing();
    engine::GameObject* truck = level ? level->currentVehicleGo.get() : nullptr;
    return truck ? truck->GetComponent<VehiclePartSelector>() : nullptr;
}

// The events are shared, so each enabled selector hears about each vehicle and must work out
// whether the news concerns it. The load handlers do that by comparing game objects. Each handle
// is kept so that OnDisable can take exactly that handler off again.
void VehiclePartSelector::OnEnable() {
    truckLoaded_ = VehicleLoader::OnTruckLoadedForGame += [this](const TruckSaveData& data, Vehicle& truck) {
        if (truck.gameObject() == gameObject()) InitTruckForGame(truck, data);
    };
    trailerLoaded_ =
        VehicleLoader::OnTrailerLoadedForGame += [this](const TrailerSaveData& data, Trailer& trailer) {
            // The level truck's selector holds the trailer's points too.
            if (IsLevelTruckSelector()) InitTrailerForGame(trailer, data);
        };
    enterZone_ = InteractableZone::OnEnterZone += [this](InteractableZone* zone) { currentZone = zone; };
    // The zone is forgotten just when it is still the one the level truck's selector holds. If the
    // truck enters zone B before the exit from zone A arrives, the current zone is already B, and
    // the late exit leaves it in place.
    exitZone_ = InteractableZone::OnExitZone += [this](InteractableZone* zone) {
        const VehiclePartSelector* level = OfLevelTruck();
        if (level && zone && level->currentZone.get() == zone) currentZone = nullptr;
    };
    menuTruckLoaded_ = MenuTruckViewer::OnTruckLoadedForMenu +=
        [this](const std::shared_ptr<TruckSaveData>& data, VehicleConcessionary& truck) {
            // The data pointer is tested first because it is dereferenced for the call. Viewers
            // hold more than one kind of vehicle, so the game object decides whose points are
            // made.
            if (data && truck.gameObject() == gameObject()) InitTruckForMenu(*data, truck.axles);
        };
    menuTrailerLoaded_ = MenuTruckViewer::OnTrailerLoadedForMenu +=
        [this](const std::shared_ptr<TrailerSaveData>& data, TrailerConcessionary& trailer) {
            if (data && trailer.gameObject() == gameObject()) InitTrailerForMenu(data->axlesData, trailer.axles);
        };
    diagnosisOpened_ = Diagnosis::OnOpenDiagnosis += [this] { ShowPoints(); };
    // On the stage the chosen point goes with the panel, and with it the turntable's hold.
    diagnosisClosed_ = Diagnosis::OnCloseDiagnosis += [this] { HidePoints(!IsLevelTruckSelector()); };
    // Hears clicks on points of other vehicles too; ShowInDiagnosis drops those that are not in
    // this list.
    pointClicked_ = PointPartSelector::OnClickPointPart += [this](PointPartSelector& point) { ShowInDiagnosis(point); };
    // The flag is shared by the listeners of one button press: the first with a matching point
    // sets it and the rest stand back. Raising the ordinary click event makes the button act just
    // like a tap on the point itself.
    diagnosisButton_ = Diagnosis::OnPartButton += [this](const DiagnosisPart& part, bool& taken) {
        if (taken) return;
        if (PointPartSelector* point = PointFor(part)) {
            taken = true;
            PointPartSelector::OnClickPointPart.Invoke(*point);
        }
    };
    // Points are hidden and recoloured here without going through Deselect, unlike a call to
    // HidePoints with true.
    exitFirstPerson_ = CameraManager::OnCameraExitFirstPerson += [this] {
        HidePoints(false);
        for (const auto& ref : points)
            if (PointPartSelector* point = ref.get()) point->SetDeselectedColor();
    };
}

// Each removal must name the event its handle came from. A handler left behind would still hold
// this selector's pointer and could be called after the selector is gone.
void VehiclePartSelector::OnDisable() {
    VehicleLoader::OnTruckLoadedForGame -= truckLoaded_;
    VehicleLoader::OnTrailerLoadedForGame -= trailerLoaded_;
    InteractableZone::OnEnterZone -= enterZone_;
    InteractableZone::OnExitZone -= exitZone_;
    CameraManager::OnCameraExitFirstPerson -= exitFirstPerson_;
    MenuTruckViewer::OnTruckLoadedForMenu -= menuTruckLoaded_;
    MenuTruckViewer::OnTrailerLoadedForMenu -= menuTrailerLoaded_;
    Diagnosis::OnOpenDiagnosis -= diagnosisOpened_;
    Diagnosis::OnCloseDiagnosis -= diagnosisClosed_;
    Diagnosis::OnPartButton -= diagnosisButton_;
    PointPartSelector::OnClickPointPart -= pointClicked_;
}

// Compares game objects, so the answer follows the level when its truck changes. Without a level
// it is false, as for a vehicle on the menu's stage.
bool VehiclePartSelector::IsLevelTruckSelector() const {
    const LevelManager* level = LevelManager::Existing();
    return level && level->currentVehicleGo.get() == gameObject();
}

// Null means the model has no place for this part. That is a normal case: the part goes without a
// point, and callers test the result before giving it a record.
PointPartSelector* VehiclePartSelector::Add(engine::Transform* parent, PointPartSelectorType type,
                                            const engine::Vector3& at) {
    if (!parent) return nullptr;
    PointPartSelector* point = PointPartSelector::Create(parent, type, at);
    points.emplace_back(point);
    return point;
}

// Points that come with the model join the same list as the ones made in code, so showing, hiding
// and counting treat them alike. A model without that child adds nothing.
void VehiclePartSelector::CollectTemplatePoints(engine::Transform& root) {
    engine::Transform* objects = root.Find(kTemplatePoints);
    if (!objects) return;
    // The code-built models make their service points hidden, as every point rests.
    for (PointPartSelector* point : objects->gameObject()->GetComponentsInChildren<PointPartSelector>(true))
        points.emplace_back(point);
}

// Shared by the level and the menu. Each place missing from the model is skipped on its own. The
// gearbox point carries the clutch's record as well, since no clutch point is made here, and the
// limiter gets no record at all.
void VehiclePartSelector::AddPartPoints(const TruckSaveData& record) {
    if (PointPartSelector* p = Add(enginePoint.get(), PointPartSelectorType::Engine, {}))
        p->engineSaveData = record.engineData;
    Add(limiterPoint.get(), PointPartSelectorType::Limiter, {});
    if (PointPartSelector* p = Add(batteryPoint.get(), PointPartSelectorType::Battery, {}))
        p->batterySaveData = record.batteryData;
    if (PointPartSelector* p = Add(gearboxPoint.get(), PointPartSelectorType::Gearbox, {})) {
        p->gearboxSaveData = record.gearboxData;
        p->clutchSaveData = record.clutchData;
    }
    if (PointPartSelector* p = Add(differentialPoint.get(), PointPartSelectorType::Differential, {}))
        p->differentialSaveData = record.differentialData;
    if (PointPartSelector* p = Add(fuelTankPoint.get(), PointPartSelectorType::Fuel, {}))
        p->chasisSaveData = record.chasisData;
}

void VehiclePartSelector::AddTruckWheelPoints(const TruckSaveData& record, std::vector<Axle>& axles) {
    const auto* saved = record.chasisData ? &record.chasisData->axlesData : nullptr;
    if (!saved) return;
    // Goes no further than the shorter of the two lists. With three saved axles and a model of
    // two, the third record gets no points; the other way round, the extra axle is left without.
    const size_t count = std::min(saved->size(), axles.size());
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<AxleSaveData>& axleData = (*saved)[i];
        if (!axleData) continue;
        // Points on a front axle sit 0.3 further along the wheel's x axis than those on the other
        // axles.
        const float along = axles[i].isFrontAxle ? 0.3f : 0.0f;
        for (bool left : {true, false}) {
            engine::Transform* wheel = WheelTransform(left ? axles[i].leftWheel : axles[i].rightWheel);
            PointPartSelector* rim = Add(wheel, PointPartSelectorType::Rim, {along, -0.25f, 0});
            PointPartSelector* tyre = Add(wheel, PointPartSelectorType::Tyre, {along, 0.45f, 0});
            // Both points hang on the same wheel, so without a wheel both are null and there is
            // nothing to link.
            if (rim && tyre) LinkWheel(*rim, *tyre, axleData, i, left, false);
        }
    }
}

// Fills the list with everything a truck in the level can show: the model's own points, parts,
// wheels, suspension and body. It appends without clearing, so it expects to run once for a truck.
// The final hiding matters because the newly made points must wait for ShowPoints.
void VehiclePartSelector::InitTruckForGame(Vehicle& truck, const TruckSaveData& record) {
    CollectTemplatePoints(*truck.transform());
    AddPartPoints(record);
    std::vector<Axle>& axles = truck.chasis.axles;
    const auto* saved = record.chasisData ? &record.chasisData->axlesData : nullptr;
    if (saved && !axles.empty()) {
        AddTruckWheelPoints(record, axles);
        // One suspension point per axle, between its wheels.
        const size_t count = std::min(saved->size(), axles.size());
        for (size_t i = 0; i < count; ++i) {
            engine::Transform* left = WheelTransform(axles[i].leftWheel);
            engine::Transform* right = WheelTransform(axles[i].rightWheel);
            // The midpoint needs both wheels, so an axle lacking either one gets no suspension
            // point.
            if (!left || !right) continue;
            PointPartSelector* p = PointPartSelector::Create(left, PointPartSelectorType::Axle, {}, "PointSuspension");
            // The point hangs on the left wheel and is then moved in world space. With wheels at x
            // = -1 and x = 1 it lands at x = 0, and from there it keeps its offset to the left
            // wheel.
            p->transform()->SetPosition((left->position() + right->position()) * 0.5f);
            p->axleIndex = static_cast<int>(i);
            p->axleSaveData = (*saved)[i];
            points.emplace_back(p);
        }
    }
    Add(penteTurbinaPoint.get(), PointPartSelectorType::PenteTurbina, {});
    Add(truck.transform(), PointPartSelectorType::Body, {0, 1.5f, 1});
    HidePoints(false);
}

// Makes fewer points than the level does: the stage gets no points from the model itself, none for
// the suspension and none for the body.
void VehiclePartSelector::InitTruckForMenu(const TruckSaveData& record, std::vector<Axle>& axles) {
    AddPartPoints(record);
    Add(penteTurbinaPoint.get(), PointPartSelectorType::PenteTurbina, {});
    if (!axles.empty()) AddTruckWheelPoints(record, axles);
    HidePoints(false);
}

// The menu's trailer carries its own selector, so these points go on the trailer's list and not on
// a truck's.
void VehiclePartSelector::InitTrailerForMenu(const std::vector<std::shared_ptr<AxleSaveData>>& axlesSaveData,
                                             std::vector<TrailerAxle>& axles) {
    const size_t count = std::min(axlesSaveData.size(), axles.size());
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<AxleSaveData>& axleData = axlesSaveData[i];
        if (!axleData) continue;
        for (bool left : {true, false}) {
            engine::Transform* wheel = WheelTransform(left ? axles[i].leftWheel : axles[i].rightWheel);
            // On the stage a trailer's wheels are tyres and rims like a truck's.
            PointPartSelector* tyre = Add(wheel, PointPartSelectorType::Tyre, {0, -0.4f, 0});
            PointPartSelector* rim = Add(wheel, PointPartSelectorType::Rim, {});
            // Passed as not belonging to a trailer, in line with the plain tyre and rim kinds used
            // on the stage. PointFor and ShowInDiagnosis treat just those two kinds as wheels.
            if (rim && tyre) LinkWheel(*rim, *tyre, axleData, i, left, false);
            // Must follow LinkWheel, which has just set this link. On the stage a trailer's tyre
            // stands without its rim.
            if (tyre) tyre->secondaryPointPart = nullptr;
        }
    }
    HidePoints(false);
}

// Switches points on but hides none, so whatever was showing before stays. In the level the
// outcome depends on currentZone, which the zone events keep up to date.
void VehiclePartSelector::ShowPoints() {
    const QRN2Manager* boot = QRN2Manager::Instance();
    if (!boot || !boot->IsCurrentSceneGameplay()) {
        // The menu's stage: every point.
        for (const auto& ref : points)
            if (PointPartSelector* point = ref.get()) point->gameObject()->SetActive(true);
        return;
    }
    // In the level, the kinds the service zone the truck stands in serves; outside every zone none.
    const InteractableZone* zone = currentZone.get();
    if (!zone) return;
    for (const std::string& name : zone->zoneData.compatibleTypes) {
        // The zone names its kinds as text. A name that matches no kind is logged and skipped, so
        // the zone's other kinds still show.
        const std::optional<PointPartSelectorType> type = PointPartSelectorTypeNamed(name);
        if (!type) {
            engine::Log::Warningf("[VehiclePartSelector] The zone serves \"{}\", which is no kind of part point.",
                                  name);
            continue;
        }
        // Has to come before the call below, which can switch on just the points already in the
        // list.
        if (*type == PointPartSelectorType::Lights || *type == PointPartSelectorType::Paint) MakeLookPoints();
        ShowPoints(*type);
    }
}

// Goes by identity and not by kind, because another vehicle may have a point of the same kind for
// the same records.
bool VehiclePartSelector::Holds(const PointPartSelector& point) const {
    for (const auto& ref : points)
        if (ref.get() == &point) return true;
    return false;
}

// Turns a part chosen in the diagnosis back into a point, the reverse of ShowInDiagnosis. Null
// tells the button's handler to leave the press to other listeners.
PointPartSelector* VehiclePartSelector::PointFor(const DiagnosisPart& part) const {
    // Only the vehicle on the stage: the level's truck has points for the same records.
    const MenuTruckViewer* viewer = MenuTruckViewer::Instance();
    if (!viewer) return nullptr;
    const engine::Behaviour* shown = viewer->ViewedTruckMenu();
    // The truck on view has priority; the trailer is considered when there is none.
    if (!shown) shown = viewer->ViewedTrailerMenu();
    if (!shown || shown->gameObject() != gameObject()) return nullptr;
    const bool wheel = part.type == PointPartSelectorType::Tyre || part.type == PointPartSelectorType::Rim;
    for (const auto& ref : points) {
        PointPartSelector* point = ref.get();
        // Hidden points don't count, so a button press can't select something the player doesn't
        // see.
        if (!point || point->type != part.type || !point->gameObject()->activeSelf()) continue;
        // A truck has several tyres and rims, so kind alone is not enough. For axle 1, left side,
        // the right tyre of axle 1 and the left tyre of axle 0 are both passed over. Other parts
        // are matched by kind, and the first hit wins.
        if (wheel && (point->axleIndex != part.axleIndex || point->isLeftWheel != part.isLeftWheel)) continue;
        return point;
    }
    return nullptr;
}

// Last step for taps and buttons alike. It leaves the panel alone when the diagnosis is closed or
// the point belongs to another selector, since the click event reaches them all.
void VehiclePartSelector::ShowInDiagnosis(PointPartSelector& point) {
    Diagnosis* diagnosis = Diagnosis::Find();
    if (!diagnosis || !diagnosis->IsOpen() || !Holds(point)) return;
    DiagnosisPart part;
    part.type = point.type;
    // The records are handed over without looking at the kind; those that don't belong to this
    // kind pass on whatever the point holds.
    part.engine = point.engineSaveData;
    part.chasis = point.chasisSaveData;
    part.battery = point.batterySaveData;
    part.gearbox = point.gearboxSaveData;
    part.clutch = point.clutchSaveData;
    part.differential = point.differentialSaveData;
    part.tyre = point.tyreSaveData;
    part.rim = point.rimSaveData;
    const bool wheel = point.type == PointPartSelectorType::Tyre || point.type == PointPartSelectorType::Rim;
    // The index has meaning for tyres and rims alone; other parts get -1, so they can't be
    // mistaken for something on axle 0.
    part.axleIndex = wheel ? point.axleIndex : -1;
    part.isLeftWheel = point.isLeftWheel;
    diagnosis->SelectPart(part);
}

// Runs on the level truck's selector, so the trailer's points join the truck's list though they
// hang on the trailer. The wheels get kinds of their own, which lets ShowPoints hold them back by
// distance. The final hiding covers the truck's points too.
void VehiclePartSelector::InitTrailerForGame(Trailer& trailer, const TrailerSaveData& record) {
    CollectTemplatePoints(*trailer.transform());
    const size_t count = std::min(record.axlesData.size(), trailer.axles.size());
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<AxleSaveData>& axleData = record.axlesData[i];
        if (!axleData) continue;
        for (bool left : {true, false}) {
            TrailerAxle& axle = trailer.axles[i];
            engine::Transform* wheel = WheelTransform(left ? axle.leftWheel : axle.rightWheel);
            PointPartSelector* rim = Add(wheel, PointPartSelectorType::RimTrailer, {});
            PointPartSelector* tyre = Add(wheel, PointPartSelectorType::TyreTrailer, {0, -0.4f, 0});
            if (rim && tyre) LinkWheel(*rim, *tyre, axleData, i, left, true);
        }
    }
    Add(trailer.transform(), PointPartSelectorType::BodyTrailer, {0, 1.5f, 1});
    HidePoints(false);
}

// Straight distance between the origins of trailer and truck. Zero also stands for no trailer, or
// none selected for the job, so ShowPoints lets its distance test pass in those cases.
float VehiclePartSelector::TrailerDistance() const {
    const LevelManager* level = LevelManager::Existing();
    if (!level || !level->currentJobData || !level->currentJobData->HasTrailerSelected()) return 0.0f;
    const Trailer* trailer = level->currentTrailer.get();
    if (!trailer) return 0.0f;
    return (trailer->transform()->position() - transform()->position()).magnitude();
}

// False as well when there is no level truck or it stands in no zone, so callers need no test of
// their own.
bool VehiclePartSelector::LevelTruckStandsIn(InteractableZoneType type) {
    const VehiclePartSelector* selector = OfLevelTruck();
    const InteractableZone* zone = selector ? selector->currentZone.get() : nullptr;
    return zone && zone->zoneData.type == type;
}

// Trailer wheels farther off than the reach stay as they are; at exactly the reach they still
// show. Other kinds skip the distance test. Points of other kinds are not hidden, which lets a
// zone show several kinds one after the other.
void VehiclePartSelector::ShowPoints(PointPartSelectorType type) {
    const bool trailerWheel = type == PointPartSelectorType::RimTrailer || type == PointPartSelectorType::TyreTrailer;
    if (trailerWheel && TrailerDistance() > kTrailerWheelReach) return;
    for (const auto& ref : points)
        if (PointPartSelector* point = ref.get(); point && point->type == type) point->gameObject()->SetActive(true);
}

void VehiclePartSelector::HidePoints(bool andDeselect) {
    for (const auto& ref : points) {
        PointPartSelector* point = ref.get();
        // The list can hold references whose point no longer exists, so each loop tests before
        // use.
        if (!point) continue;
        // Deselecting comes first, while the point is still active.
        if (andDeselect) point->Deselect();
        point->gameObject()->SetActive(false);
    }
}

// Drops the selection but leaves the points visible, unlike HidePoints.
void VehiclePartSelector::DeselectPoints() {
    for (const auto& ref : points)
        if (PointPartSelector* point = ref.get()) point->Deselect();
}

// Goes by each point's own switch, so a point under a hidden parent still counts as shown.
int VehiclePartSelector::ShownCount(PointPartSelectorType type) const {
    int shown = 0;
    for (const auto& ref : points)
        if (const PointPartSelector* point = ref.get(); point && point->type == type && point->gameObject()->activeSelf())
            ++shown;
    return shown;
}

// Hidden points count too; references whose point is gone don't.
int VehiclePartSelector::Count(PointPartSelectorType type) const {
    int count = 0;
    for (const auto& ref : points)
        if (const PointPartSelector* point = ref.get(); point && point->type == type) ++count;
    return count;
}

}  // namespace game
