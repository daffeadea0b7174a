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
    bool acceptedJob = false;
    LoadItem item = LoadItem::None;
    std::string fromCompany;
    std::string toCompany;
    std::string fromRegion;
    std::string toRegion;
    float distance = 0;
    int timeLimitSeconds = 0;
    float elapsedTimeSeconds = 0;
    float payment = 0;
    float paymentXKm = 0;
    float pointsXP = 0;
    int truckLoadWeight = 0;
    int trailerLoadWeight = 0;
    int fromCPid = 0;
    int toCPid = 0;
    engine::Vector3 fromGPSPos;
    engine::Vector3 fromCheckpointPos;
    engine::Vector3 fromCheckpointRot;  // degrees
    engine::Vector3 toGPSPos;
    engine::Vector3 toCheckpointPos;
    engine::Vector3 toCheckpointRot;
    engine::Vector3 truckHomePosition;
    bool HasCrashed = false;
    bool hasRedLight = false;
    bool hasPerfectParkLoad = false;
    bool hasPerfectParkUnload = false;
    std::shared_ptr<TruckSaveData> truck;
    std::shared_ptr<TrailerSaveData> trailer;
    std::string mapName;
    std::string mapUniqueId;  // characters 19 to 21 hold the map format
    bool isOfficialMap = true;
    std::string mapFolderPath;

    HV_FIELDS(acceptedJob, item, fromCompany, toCompany, fromRegion, toRegion, distance, timeLimitSeconds,
              elapsedTimeSeconds, payment, paymentXKm, pointsXP, truckLoadWeight, trailerLoadWeight, fromCPid,
              toCPid, fromGPSPos, fromCheckpointPos, fromCheckpointRot, toGPSPos, toCheckpointPos,
              toCheckpointRot, truckHomePosition, HasCrashed, hasRedLight, hasPerfectParkLoad,
              hasPerfectParkUnload, truck, trailer, mapName, mapUniqueId, isOfficialMap, mapFolderPath)

    // A loaded profile always has truck and trailer records, so selection is told by the spec id.
    bool HasTruckSelected() const { return truck && !truck->truckSpecsId.empty(); }
    bool HasTrailerSelected() const { return trailer && !trailer->trailerSpecsId.empty(); }
    bool HasCurrentJobAccepted() const { return acceptedJob; }
    bool HasMapSelected() const { return isOfficialMap ? !mapName.empty() : !mapFolderPath.empty(); }
};

}  // namespace game
