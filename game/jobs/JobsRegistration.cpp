/*
 * Connects the job zones, the weighing scale and the parking markers to the level through
 * catalogue templates, factory hooks and event listeners. RegisterJobs sets them up; from then on
 * a loaded truck or trailer gets its markers, a delivery makes the level check its job status, and
 * cargo put on redirects the navigator. UnregisterJobs takes the same things down again. The two
 * share the event handles and the registered flag kept here, which hold the listeners to one set
 * at a time.
 */
#include "game/jobs/JobsRegistration.h"

#include "engine/assets/AssetCatalog.h"
#include "game/jobs/Balanza2.h"
#include "game/jobs/InteractableZone.h"
#include "game/jobs/JobEvents.h"
#include "game/jobs/ParkZoneTemplate.h"
#include "game/jobs/ParkingMarkers.h"
#include "game/jobs/TutorialManager.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/world/GPS.h"
#include "game/world/LevelManager.h"
#include "game/world/VehicleLoader.h"

namespace game {

namespace {

// Each handle is the receipt for one listener and is needed to remove it again. Registering twice
// would overwrite a handle and leave the earlier listener with no way to unhook it.
engine::EventHandle truckLoaded, trailerLoaded, delivered, cargoOnTruck, cargoOnTrailer;
bool registered = false;

// The service zones the world builder places into gas stations and workshops, by address.
struct ZoneTemplate {
    // The catalogue address under which the template is registered, and later unregistered.
    const char* key;
    // The name given to the object built from the template.
    const char* name;
    InteractableZoneType type;
};
constexpr ZoneTemplate kZoneTemplates[] = {
    {"InteractableZones/Surtidor", "interactableSurtidor", InteractableZoneType::Surtidor},
    {"InteractableZones/Taller", "interactableTaller", InteractableZoneType::Taller},
    {"InteractableZones/Inflador", "interactableInflador", InteractableZoneType::Inflador},
};
// The weighing scale the world builder places on a weigh station's platform.
constexpr const char* kScaleTemplate = "InteractableZones/Balanza";

}  // namespace

void RegisterJobs() {
    // The zones go into the catalogue on every call: a catalogue emptied since (a new start) would
    // otherwise lose them while the listeners stay hooked.
    for (const ZoneTemplate& zone : kZoneTemplates)
        engine::AssetCatalog::RegisterTemplate(zone.key,
                                               [zone] {
                                                   // The factory holds its own copy of the table row,
                                                   // so it does not depend on the loop variable when it
                                                   // runs later, once for each zone wanted.
                                                   engine::GameObject* go =
                                                       engine::GameObject::Create(zone.name);
                                                   InteractableZone::Build(*go, zone.type);
                                                   return go;
                                               },
                                               {"service_zones"});
    // The scale is registered apart from the table because Balanza2 builds it, with no zone type
    // to pass.
    engine::AssetCatalog::RegisterTemplate(kScaleTemplate,
                                           [] {
                                               engine::GameObject* go =
                                                   engine::GameObject::Create("interactableBalanza");
                                               Balanza2::Build(*go);
                                               return go;
                                           },
                                           {"service_zones"});
    // Only the templates above are renewed on a repeated call; the hooks and listeners below are
    // set once until UnregisterJobs clears the flag.
    if (registered) return;
    registered = true;
    LevelManager::zoneFactory = [](bool loading) { return ParkZoneTemplate::Build(loading); };
    // The school is looked up at each call, so the level gets the lesson job of that moment, or
    // null when there is no school.
    LevelManager::lessonJob = []() -> std::shared_ptr<CurrentJobSaveData> {
        const TutorialManager* school = TutorialManager::Existing();
        return school ? school->currentJob : nullptr;
    };
    truckLoaded = VehicleLoader::OnTruckLoadedForGame +=
        [](const TruckSaveData&, Vehicle& truck) { ParkingMarkers::AddTo(*truck.gameObject()); };
    trailerLoaded = VehicleLoader::OnTrailerLoadedForGame +=
        [](const TrailerSaveData&, Trailer& trailer) { ParkingMarkers::AddTo(*trailer.gameObject()); };
    // The level is looked up when the delivery happens, not when the listener is hooked, so a
    // delivery without a level does nothing.
    delivered = JobEvents::onLoadDelivered += [] {
        if (LevelManager* level = LevelManager::Existing()) level->CheckJobStatus();
    };
    // The navigator on the job turns from the loading zone to the client once the cargo is on.
    const auto retarget = [] {
        if (GPS* gps = GPS::OfLevelTruck()) gps->OnCargoLoaded();
    };
    // One handler serves both events, but each subscription has its own handle and must be removed
    // from its own event.
    cargoOnTruck = JobEvents::onTruckLoaded += retarget;
    cargoOnTrailer = JobEvents::onTrailerLoaded += retarget;
}

void UnregisterJobs() {
    if (!registered) return;
    registered = false;
    // With the hooks emptied the level no longer holds functions from here; code that calls them
    // has to allow for an empty one.
    LevelManager::zoneFactory = nullptr;
    LevelManager::lessonJob = nullptr;
    VehicleLoader::OnTruckLoadedForGame -= truckLoaded;
    VehicleLoader::OnTrailerLoadedForGame -= trailerLoaded;
    JobEvents::onLoadDelivered -= delivered;
    for (const ZoneTemplate& zone : kZoneTemplates) engine::AssetCatalog::Unregister(zone.key);
    engine::AssetCatalog::Unregister(kScaleTemplate);
    JobEvents::onTruckLoaded -= cargoOnTruck;
    JobEvents::onTrailerLoaded -= cargoOnTrailer;
}

}  // namespace game
