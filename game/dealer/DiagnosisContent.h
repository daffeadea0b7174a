#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/dealer/PointPartSelectorType.h"

namespace game {

struct BatterySaveData;
struct ChasisSaveData;
struct ClutchSaveData;
struct DifferentialSaveData;
struct EngineSaveData;
struct GearboxSaveData;
struct RimSaveData;
struct TyreSaveData;
class Wheel;

// A part chosen for the diagnosis: its kind and the records it stands for (only those of its kind
// are set).
struct DiagnosisPart {
    PointPartSelectorType type = PointPartSelectorType::Engine;
    std::shared_ptr<EngineSaveData> engine;
    std::shared_ptr<ChasisSaveData> chasis;
    std::shared_ptr<BatterySaveData> battery;
    std::shared_ptr<GearboxSaveData> gearbox;
    std::shared_ptr<ClutchSaveData> clutch;
    std::shared_ptr<DifferentialSaveData> differential;
    std::shared_ptr<TyreSaveData> tyre;
    std::shared_ptr<RimSaveData> rim;
    int axleIndex = -1;       // a tyre's or rim's axle on the vehicle, front to rear; -1 for other parts
    bool isLeftWheel = true;  // a tyre's or rim's side of its axle
    // A tyre's wheel on the stage's model, whose air the inflator moves: the levels read it while
    // that model stands there, the record otherwise.
    Wheel* wheel = nullptr;
    engine::Ref<engine::Behaviour> wheelOwner;

    Wheel* LiveWheel() const { return wheelOwner ? wheel : nullptr; }
};

// One row of a diagnosis tab: a text line, or a bar with its label, value and unit.
struct DiagnosisRow {
    bool isBar = false;
    std::string label;  // text id of a bar's name; a text line's whole text
    float max = 0;      // the bar's full value, in `unit`
    float current = 0;  // the bar's value, in `unit` (a status bar: percent)
    std::string unit;   // "Lts", "V", "PSI", or "%" for a status bar
    bool useAlternativeGradient = false;
    bool isTyrePressure = false;  // its value reads as the menu's tyre gauge reads it
};

// The tab's header of the specifications tab and its lines.
struct DiagnosisSpecsContent {
    std::string partType = "specs";  // text id of the kind
    std::string partName, partModel, partAlternativeText;
    bool showIcon = false;
    std::vector<DiagnosisRow> lines;
};

// What the three tabs show for a part, as rows whose labels are text ids in the player's language
// (`translate` looks them up). Whether the player may see them here is the caller's question.
class DiagnosisContent {
  public:
    using Translate = std::string (*)(const char* id);

    static std::vector<DiagnosisRow> Levels(const DiagnosisPart& part);
    static std::vector<DiagnosisRow> Status(const DiagnosisPart& part, Translate translate);
    static DiagnosisSpecsContent Specs(const DiagnosisPart& part, Translate translate);
    // The remaining life in percent of a counter `used` (already in the life's unit) against `life`.
    static float LifePercent(float used, float life);
    // PSI of a tyre record, from its air volume once it keeps one.
    static float TyrePressure(const TyreSaveData& tyre);
    // A bar's value as its row shows it: whole units and the unit ("24 Lts", "87%").
    static std::string ValueText(const DiagnosisRow& row);
    // The number as the game writes it: whole numbers plainly, others with the decimals they need.
    static std::string Number(double value);
};

}  // namespace game
