#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/JsonRecord.h"
#include "game/data/SaveRecordJson.h"
#include "game/data/WheelStatus.h"

namespace game {

class AxleSpecs;
class TyreSpecs;
class RimSpecs;
struct AxleSaveData;

struct TyreSaveData {
    std::string specsId;                         // asset name of the tyre model
    WheelStatus status = WheelStatus::Normal;    // whole, punctured or gone
    bool hasMigredFromPressureToVolume = false;  // true: the air is kept in airVolume
    float airPressure = 0;                       // PSI, the older saves' air (110 normal)
    float airVolume = 0;                         // air units; 20 is a full tyre
    float airLeak = 0;                           // share of the air lost per second, 0..0.5
    double kms = 0;                              // wear-weighted km run

    HV_FIELDS(specsId, status, hasMigredFromPressureToVolume, airPressure, airVolume, airLeak, kms)

    TyreSpecs* GetSpecs() const;
    // The axle carrying this very record: among the level's truck first, then the selected trailer.
    std::shared_ptr<AxleSaveData> GetAxle() const;
};

struct RimSaveData {
    std::string specsId;                                 // asset name of the rim model
    engine::Ref<engine::GameObject> currentSceneObject;  // nothing sets it; written as null

    HV_FIELDS(specsId, currentSceneObject)

    RimSpecs* GetSpecs() const;
    std::shared_ptr<AxleSaveData> GetAxle() const;
};

struct AxleSaveData {
    std::string specsId;                  // asset name of the axle's suspension
    std::shared_ptr<TyreSaveData> tyreR;  // right tyre
    std::shared_ptr<TyreSaveData> tyreL;  // left tyre
    std::shared_ptr<RimSaveData> rimR;    // right rim
    std::shared_ptr<RimSaveData> rimL;    // left rim
    float axleHeight = 0;                 // suspension setting 0..1, read through the axle's height curve

    HV_FIELDS(specsId, tyreR, tyreL, rimR, rimL, axleHeight)

    AxleSpecs* GetSpecs() const;

    // Take the record out of the live profile's spare parts (when it is there) and fit it.
    void AssignTyreR(std::shared_ptr<TyreSaveData> tyre);
    void AssignTyreL(std::shared_ptr<TyreSaveData> tyre);
    void AssignRimR(std::shared_ptr<RimSaveData> rim);
    void AssignRimL(std::shared_ptr<RimSaveData> rim);
    // Move the fitted record to the spare parts: 0 for the right side, 1 for the left, -1 (and
    // nothing moved) when that side holds no part.
    int RemoveTyreR();
    int RemoveTyreL();
    int RemoveRimR();
    int RemoveRimL();
};

enum class Alignment { Left = 0, Right = 1, Bottom = 2, Top = 3 };

// Where a tyre or rim sits: its axle's position in the list and its side.
struct IndexAlignment {
    int index = 0;                          // position in the axle list, from 0
    Alignment alignment = Alignment::Left;  // side of the axle
};

using AxleList = std::vector<std::shared_ptr<AxleSaveData>>;

// The tyre and rim operations that trucks and trailers share over their axle lists.
struct AxleListParts {
    // Walks the axles from the first: the first axle carrying the record on its right gives
    // RemoveTyreR (or RemoveRimR), else on its left the left removal; -1 when none carries it.
    static int RemoveTyre(const AxleList& axles, const TyreSaveData* tyre);
    static int RemoveRim(const AxleList& axles, const RimSaveData* rim);
    // Takes the target off (through the vehicle's own removal) and fits `to` on the side it left
    // on the axle that carried it.
    static int ReplaceTyre(const AxleList& axles, const std::shared_ptr<TyreSaveData>& target,
                           std::shared_ptr<TyreSaveData> to);
    static int ReplaceRim(const AxleList& axles, const std::shared_ptr<RimSaveData>& target,
                          std::shared_ptr<RimSaveData> to);
    static std::optional<IndexAlignment> Find(const AxleList& axles, const TyreSaveData* tyre);
    static std::optional<IndexAlignment> Find(const AxleList& axles, const RimSaveData* rim);
};

}  // namespace game
