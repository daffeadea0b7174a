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
    std::string trailerSpecsId;
    std::string uniqueId;
    bool isLoaded = false;
    bool isOwned = false;
    bool isDetailsRevealed = false;
    bool loadHooked = false;
    float legsPosition = 0;
    bool shouldSpawnFromHome = false;
    std::string currentMapID;
    std::shared_ptr<MapPositionSave> mapPosition = std::make_shared<MapPositionSave>();
    engine::Vector3 rb2LocalPosition;
    engine::Quaternion rb2LocalRotation;
    bool isNew = false;
    std::string plate;
    int yearModel = 0;
    int shopPrice = 0;
    int salePrice = 0;
    std::shared_ptr<BodySaveData> bodyData;
    std::vector<std::shared_ptr<AxleSaveData>> axlesData;
    std::shared_ptr<TrailerLightsSaveData> lightsData;

    HV_FIELDS(trailerSpecsId, uniqueId, isLoaded, isOwned, isDetailsRevealed, loadHooked, legsPosition,
              shouldSpawnFromHome, currentMapID, mapPosition, rb2LocalPosition, rb2LocalRotation, isNew,
              plate, yearModel, shopPrice, salePrice, bodyData, axlesData, lightsData)

    TrailerSpecs* GetSpecs() const;
    std::shared_ptr<MapPositionSave> GetCurrentMapPosition() const { return mapPosition; }

    void AssignAxles(std::vector<std::shared_ptr<AxleSaveData>> axles);
    int RemoveTyre(const TyreSaveData* tyre);
    int RemoveRim(const RimSaveData* rim);
    void ReplaceTyre(const std::shared_ptr<TyreSaveData>& target, std::shared_ptr<TyreSaveData> to);
    void ReplaceRim(const std::shared_ptr<RimSaveData>& target, std::shared_ptr<RimSaveData> to);
    std::optional<IndexAlignment> GetAxleIndexAndAlignment(const TyreSaveData* tyre) const;
    std::optional<IndexAlignment> GetAxleIndexAndAlignment(const RimSaveData* rim) const;
};

}  // namespace game
