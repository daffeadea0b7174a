#pragma once

#include <memory>
#include <string>

#include "engine/data/JsonRecord.h"
#include "engine/math/Vector3.h"
#include "game/data/LoadSpecs.h"
#include "game/data/SaveRecordJson.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TruckSaveData.h"

namespace game {

// The current job together with the current choice of truck, trailer and map.
struct CurrentJobSaveData {
    bool acceptedJob = false;        // true: a job is under way (not finished or cancelled)
    LoadItem item = LoadItem::None;  // cargo kind
    std::string fromCompany;         // name of the loading company
    std::string toCompany;           // name of the unloading company
    std::string fromRegion;          // region of the loading company
    std::string toRegion;            // region of the unloading company
    // m of the map (shown as distance / 1000 × GameOptions::rutaScale km).
    float distance = 0;
    int timeLimitSeconds = 0;              // s allowed
    float elapsedTimeSeconds = 0;          // s driven on the job
    float payment = 0;                     // money units of total pay
    float paymentXKm = 0;                  // money units per km (per mile when the distance unit is miles)
    float pointsXP = 0;                    // experience points to award
    int truckLoadWeight = 0;               // kg of cargo on the truck itself
    int trailerLoadWeight = 0;             // kg of cargo on the trailer
    int fromCPid = 0;                      // id of the loading checkpoint in the map
    int toCPid = 0;                        // id of the unloading checkpoint in the map
    engine::Vector3 fromGPSPos;            // m, map coordinates of the loading place's navigation target
    engine::Vector3 fromCheckpointPos;     // m, map coordinates of the loading zone
    engine::Vector3 fromCheckpointRot;     // degrees, rotation of the loading zone
    engine::Vector3 toGPSPos;              // m, map coordinates of the unloading place's navigation target
    engine::Vector3 toCheckpointPos;       // m, map coordinates of the unloading zone
    engine::Vector3 toCheckpointRot;       // degrees, rotation of the unloading zone
    engine::Vector3 truckHomePosition;     // m, map coordinates of the selected map's truck home
    bool HasCrashed = false;               // true: the player hit a vehicle during the job
    bool hasRedLight = false;              // true: a red light was run (nothing sets it)
    bool hasPerfectParkLoad = false;       // true: parked perfectly at the loading zone
    bool hasPerfectParkUnload = false;     // true: parked perfectly at the unloading zone
    std::shared_ptr<TruckSaveData> truck;  // the selected truck, owned or lent
    std::shared_ptr<TrailerSaveData> trailer;  // the selected trailer, owned or lent
    std::string mapName;                       // display name of the selected map
    std::string mapUniqueId;                   // id of the selected map; characters 19 to 21 hold its format
    bool isOfficialMap = true;                 // true: the map ships with the game; false: a custom map
    std::string mapFolderPath;                 // folder of a custom map; empty for an official one

    HV_FIELDS(acceptedJob, item, fromCompany, toCompany, fromRegion, toRegion, distance, timeLimitSeconds,
              elapsedTimeSeconds, payment, paymentXKm, pointsXP, truckLoadWeight, trailerLoadWeight, fromCPid,
              toCPid, fromGPSPos, fromCheckpointPos, fromCheckpointRot, toGPSPos, toCheckpointPos,
              toCheckpointRot, truckHomePosition, HasCrashed, hasRedLight, hasPerfectParkLoad,
              hasPerfectParkUnload, truck, trailer, mapName, mapUniqueId, isOfficialMap, mapFolderPath)

    // A loaded profile always has truck and trailer records, so selection is told by the catalogue id.
    bool HasTruckSelected() const { return truck && !truck->truckSpecsId.empty(); }
    bool HasTrailerSelected() const { return trailer && !trailer->trailerSpecsId.empty(); }
    bool HasMapSelected() const { return isOfficialMap ? !mapName.empty() : !mapFolderPath.empty(); }
};

}  // namespace game
