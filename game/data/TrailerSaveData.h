#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/JsonRecord.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/data/BodySaveData.h"
#include "game/data/LightsSaveData.h"
#include "game/data/MapPositionSave.h"
#include "game/data/SaveRecordJson.h"
#include "game/data/WheelSaveData.h"

namespace game {

class TrailerSpecs;

// A trailer the player owns, is offered or is lent. An empty trailerSpecsId means no trailer.
struct TrailerSaveData {
    std::string trailerSpecsId;        // asset name of the trailer model
    std::string uniqueId;              // identity of this trailer (a hash in hex)
    bool isLoaded = false;             // true: the trailer carries the job's cargo
    bool isOwned = false;              // true: the player's
    bool isDetailsRevealed = false;    // true: the dealer's inspection has been made
    bool loadHooked = false;           // true: coupled to the truck when last written back
    float legsPosition = 0;            // m, local height of the landing legs; -1000: their standard height
    bool shouldSpawnFromHome = false;  // true: the next drive starts at the map's trailer home
    std::string currentMapID;          // id of a map; nothing sets or reads it
    // Last saved pose in map coordinates.
    std::shared_ptr<MapPositionSave> mapPosition = std::make_shared<MapPositionSave>();
    engine::Vector3 rb2LocalPosition;                      // m, the second body in the trailer's own space
    engine::Quaternion rb2LocalRotation;                   // unit quaternion, the second body's rotation
    bool isNew = false;                                    // true: brand new
    std::string plate;                                     // licence-plate text
    int yearModel = 0;                                     // calendar year of the model
    int shopPrice = 0;                                     // whole money units at the dealer
    int salePrice = 0;                                     // whole money units selling it; 0 until valued
    std::shared_ptr<BodySaveData> bodyData;                // only the skin fields are used
    std::vector<std::shared_ptr<AxleSaveData>> axlesData;  // the trailer's axles, front to rear
    std::shared_ptr<TrailerLightsSaveData> lightsData;     // lamp colours

    HV_FIELDS(trailerSpecsId, uniqueId, isLoaded, isOwned, isDetailsRevealed, loadHooked, legsPosition,
              shouldSpawnFromHome, currentMapID, mapPosition, rb2LocalPosition, rb2LocalRotation, isNew,
              plate, yearModel, shopPrice, salePrice, bodyData, axlesData, lightsData)

    TrailerSpecs* GetSpecs() const;

    void AssignAxles(std::vector<std::shared_ptr<AxleSaveData>> axles);
    int RemoveTyre(const TyreSaveData* tyre);
    int RemoveRim(const RimSaveData* rim);
    void ReplaceTyre(const std::shared_ptr<TyreSaveData>& target, std::shared_ptr<TyreSaveData> to);
    void ReplaceRim(const std::shared_ptr<RimSaveData>& target, std::shared_ptr<RimSaveData> to);
    std::optional<IndexAlignment> GetAxleIndexAndAlignment(const TyreSaveData* tyre) const;
    std::optional<IndexAlignment> GetAxleIndexAndAlignment(const RimSaveData* rim) const;
};

}  // namespace game
