/*
 * Takes a snapshot of the running level for the road map painter. Collect empties the scene, then
 * fills it from up to three sources that may each be absent: the map manager for fixed places, the
 * level manager for the job, trailer and truck, and the GPS for route and status.
 */
#include "game/presentation/LevelMapScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/jobs/InteractableZonePark.h"
#include "game/trailer/Trailer.h"
#include "game/world/GPS.h"
#include "game/world/GameMapManager.h"
#include "game/world/LevelManager.h"
#include "game/world/VelkorObjectGame.h"

namespace game {

void LevelMapScene::Collect(const GPS* gps, bool regionNames, RoadMapPainter::Scene& scene) {
    // Resetting first keeps marks of an earlier call from piling up in a reused scene. The truck's
    // position and heading are not reset, so they mean something only while hasTruck is true.
    scene.roads = nullptr;
    scene.towns.clear();
    scene.route.clear();
    scene.marks.clear();
    scene.labels.clear();
    scene.hasTruck = false;
    scene.status.clear();
    GameMapManager* map = GameMapManager::Existing();
    LevelManager* level = LevelManager::Existing();
    using Kind = MapViewerIconType;
    if (map) {
        // Borrowed, not copied: the pointer is valid only as long as the map manager lives.
        scene.roads = &map->roadGraph;
        for (const auto& town : map->ciudadesTransforms)
            if (town) scene.towns.push_back(town->position());
        // The home icon stands a little north of the truck's home, clear of the parked rig.
        if (map->truckHome)
            scene.marks.push_back({map->truckHome->position() + engine::Vector3(0, 0, 40), Kind::Home});
        for (const auto& station : map->gasStations)
            if (station) scene.marks.push_back({station->transform()->position(), Kind::GasStation});
        for (const auto& workshop : map->talleres)
            if (workshop) scene.marks.push_back({workshop->transform()->position(), Kind::Taller});
        if (regionNames)
            for (const auto& [name, anchor] : map->regions)
                if (anchor) scene.labels.push_back({name, anchor->position()});
    }
    if (level) {
        // Each zone of the job shows while it waits for the rig: the loading zone until the cargo
        // is on, then the unloading zone until the end of the job.
        const auto* job = level->currentJobData.get();
        if (job && job->acceptedJob) {
            for (const auto& [zone, unloading] :
                 {std::pair{level->loadZone.get(), false}, std::pair{level->unloadZone.get(), true}}) {
                const auto* park = zone ? zone->GetComponent<InteractableZonePark>() : nullptr;
                // A zone without an InteractableZonePark still shows while it is active; with one,
                // a disabled trigger hides it.
                if (zone && zone->activeInHierarchy() && !(park && park->isDisableTrigger))
                    scene.marks.push_back({zone->transform()->position(), Kind::Job, unloading});
            }
        }
        // A hooked trailer gets no mark of its own.
        if (const Trailer* trailer = level->currentTrailer.get(); trailer && !trailer->isHooked)
            scene.marks.push_back({trailer->transform()->position(), Kind::Trailer});
        if (level->currentVehicleGo) {
            scene.hasTruck = true;
            scene.truck = level->currentVehicleGo->transform()->position();
            scene.truckHeadingDegrees = level->currentVehicleGo->transform()->eulerAngles().y;
        }
    }
    if (gps) {
        scene.route.assign(gps->line.begin(), gps->line.end());
        // The route is copied even when the GPS is off, but the status text then stays empty.
        if (gps->isOn) scene.status.assign(gps->statusText);
    }
}

}  // namespace game
