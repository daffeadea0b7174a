/*
 * Turns the records of one chosen part into display rows, without touching a widget or keeping
 * anything between calls. Levels gives bars in physical units, Status gives bars of remaining life
 * plus a text line for a tyre, and Specs gives a header with "label: value" lines. All three
 * switch on the part's type, and a missing main record leaves the result empty or at its defaults.
 * Bar labels leave here as text ids for the caller to translate, while text lines are already
 * translated through the function passed in.
 */
#include "game/dealer/DiagnosisContent.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/data/BattSpecs.h"
#include "game/data/DifferentialSpecs.h"
#include "game/data/EngineSpecs.h"
#include "game/data/GameOptions.h"
#include "game/data/GearBoxSpecs.h"
#include "game/data/LubricantSpecs.h"
#include "game/data/PartSaveData.h"
#include "game/data/ResourcesManager.h"
#include "game/data/RimSpecs.h"
#include "game/data/TyreSpecs.h"
#include "game/data/WheelSaveData.h"
#include "game/truck/WearingPart.h"
#include "game/ui/widgets/BarComponentUI.h"
#include "game/truck/Wheel.h"

namespace game {

namespace {

// The right end of the tension bar, so a reading of 12.5 V is half of the scale. Nothing here
// clamps a higher reading.
constexpr float kBatteryFullScale = 25.0f;  // V
constexpr float kTyreFullScale = 170.0f;    // PSI

// The base of all bar rows. It leaves isTyrePressure false; Levels sets that flag on its row
// afterwards.
DiagnosisRow Bar(const char* label, float max, float current, const char* unit, bool alternative = false) {
    DiagnosisRow row;
    row.isBar = true;
    row.label = label;
    row.max = max;
    row.current = current;
    row.unit = unit;
    row.useAlternativeGradient = alternative;
    return row;
}

// The "%" unit is more than display text: ValueText and DiagnosisTab::CreateBar both compare
// against it to choose their path, so the string must stay the same in all three places.
DiagnosisRow Percent(const char* label, float percentage) {
    return Bar(label, 100.0f, percentage, "%");
}

// isBar stays false, which tells the tab that the label is the finished text and not a text id to
// look up.
DiagnosisRow Line(std::string text) {
    DiagnosisRow row;
    row.label = std::move(text);
    return row;
}

const GameOptions& Options() {
    return ResourcesManager::OptionsOrDefaults();
}

// The counter comes first and the life second. Both are floats, so swapping them would compile
// without a complaint.
float Hours(float counter, float life) {
    return WearingPart::HoursHealth(counter, life);
}

}  // namespace

// Rounds to whole units, with halves going away from zero: 23.5 in "Lts" reads "24 Lts". Tyre
// pressure takes the bar widget's own rounding instead, so this text follows the same rule as the
// gauge. The percent sign is attached without a space.
std::string DiagnosisContent::ValueText(const DiagnosisRow& row) {
    const long whole = row.isTyrePressure ? BarComponentUI::WholePsi(row.current) : std::lround(row.current);
    const std::string number = std::to_string(whole);
    return row.unit == "%" ? number + "%" : number + " " + row.unit;
}

float DiagnosisContent::LifePercent(float used, float life) {
    return WearingPart::UsedLifeHealth(used, life);
}

// The flag decides which field counts. With it set, the pressure is derived at 5.5 PSI per unit of
// volume, so an airVolume of 20 gives 110 PSI and airPressure is ignored.
float DiagnosisContent::TyrePressure(const TyreSaveData& tyre) {
    return tyre.hasMigredFromPressureToVolume ? tyre.airVolume * 20.0f * 0.275f : tyre.airPressure;
}

std::string DiagnosisContent::Number(double value) {
    // The bound keeps the cast inside the range of long long; larger values, infinities and NaN
    // fall through to the float form. 12.0 becomes "12", while 12.7 goes on to the next line.
    if (value == std::trunc(value) && std::abs(value) < 1e15) return fmt::format("{}", static_cast<long long>(value));
    // Most inputs are floats widened to double. Narrowing back lets fmt print the shortest text
    // for the float, such as "12.7", instead of the long tail of digits the widened value carries.
    return fmt::format("{}", static_cast<float>(value));
}

std::vector<DiagnosisRow> DiagnosisContent::Levels(const DiagnosisPart& part) {
    std::vector<DiagnosisRow> rows;
    switch (part.type) {
        case PointPartSelectorType::Engine: {
            const EngineSpecs* specs = part.engine ? part.engine->GetSpecs() : nullptr;
            // The capacities come from the catalogue entry, so without it neither level can be
            // turned into litres and no row is added.
            if (!specs) break;
            const float oil = static_cast<float>(specs->carterCapacity);
            const float coolant = static_cast<float>(specs->radiatorCapacity);
            // The record holds the level as a percentage of the capacity: 80 with a capacity of 30
            // gives a bar of 24 out of 30 Lts.
            rows.push_back(Bar("oil", oil, part.engine->lubricantLevel * oil / 100.0f, "Lts"));
            rows.push_back(Bar("refrigerant", coolant, part.engine->refrigerantLevel * coolant / 100.0f, "Lts"));
            break;
        }
        case PointPartSelectorType::Fuel:
            if (part.chasis)
                rows.push_back(
                    Bar("fuel", static_cast<float>(part.chasis->fuelCapacity), part.chasis->fuelLeft, "Lts"));
            break;
        case PointPartSelectorType::Battery:
            if (part.battery) rows.push_back(Bar("tension", kBatteryFullScale, part.battery->battTension, "V"));
            break;
        case PointPartSelectorType::Tyre:
            // A wheel standing on the stage takes precedence over the record. If that wheel is
            // SoloLlanta the record is not consulted either, and the part gets no row.
            if (const Wheel* wheel = part.LiveWheel()) {
                if (wheel->status != WheelStatus::SoloLlanta)
                    rows.push_back(Bar("pressure", kTyreFullScale, wheel->airPressure, "PSI", true));
            } else if (part.tyre && part.tyre->status != WheelStatus::SoloLlanta) {
                rows.push_back(Bar("pressure", kTyreFullScale, TyrePressure(*part.tyre), "PSI", true));
            }
            // Marks the row from whichever branch made it. This case adds at most one row, so
            // back() is the pressure bar; the check covers the paths that added none.
            if (!rows.empty()) rows.back().isTyrePressure = true;
            break;
        default:
            break;
    }
    return rows;
}

std::vector<DiagnosisRow> DiagnosisContent::Status(const DiagnosisPart& part, Translate translate) {
    const GameOptions& o = Options();
    std::vector<DiagnosisRow> rows;
    switch (part.type) {
        case PointPartSelectorType::Engine: {
            const EngineSaveData* e = part.engine.get();
            if (!e) break;
            const LubricantSpecs* oil = ResourcesManager::GetLubricant(e->lubricantId);
            rows.push_back(Percent("air_filter", Hours(e->airFilterHs, o.airFilterUL)));
            // An unknown lubricant passes a life of 0 and the row is still added, so HoursHealth
            // decides what a zero life reads as.
            rows.push_back(Percent("oil", Hours(e->lubricantHs, oil ? static_cast<float>(oil->usefulLife) : 0.0f)));
            rows.push_back(Percent("alternator", Hours(e->alternatorHs, o.alternatorUL)));
            rows.push_back(Percent("radiator", Hours(e->radiatorHs, o.radiatorUL)));
            // The fan, like the carter below, is stored as a health value and shown as it is; the
            // other rows are worked out from a running counter and its life.
            rows.push_back(Percent("cooling_fan", e->engineFanHealth));
            rows.push_back(Percent("water_pump", Hours(e->waterPumpHs, o.waterPumpUL)));
            rows.push_back(Percent("carter", e->carterHealth));
            rows.push_back(Percent("rings", Hours(e->ringsHs, o.ringsUL)));
            rows.push_back(Percent("connecting_rods", Hours(e->bielasHs, o.connectingRodsUL)));
            rows.push_back(Percent("air_compressor", Hours(e->airCompressorHs, o.airCompressorUL)));
            break;
        }
        case PointPartSelectorType::Battery: {
            const BattSpecs* specs = part.battery ? part.battery->GetSpecs() : nullptr;
            // Only the record is required. Without a catalogue entry the life is passed as 0 and
            // LifePercent settles the result.
            if (part.battery)
                rows.push_back(Percent("useful_life",
                                       LifePercent(static_cast<float>(part.battery->battStarts),
                                                   specs ? static_cast<float>(specs->startsUsefulLife) : 0.0f)));
            break;
        }
        case PointPartSelectorType::Gearbox:
            if (!part.gearbox) break;
            rows.push_back(Percent("gearbox", Hours(part.gearbox->useHs, o.gearBoxUL)));
            // The clutch has no part type of its own in this switch, so it appears with the
            // gearbox. A missing clutch record counts as 0 hours of use.
            rows.push_back(Percent("clutch", Hours(part.clutch ? part.clutch->useHs : 0.0f, o.clutchUL)));
            rows.push_back(Percent("oil", Hours(part.gearbox->oilHs, o.gearBoxOilUL)));
            break;
        case PointPartSelectorType::Differential:
            if (!part.differential) break;
            rows.push_back(Percent("differential", Hours(part.differential->useHs, o.differentialUL)));
            rows.push_back(Percent("oil", Hours(part.differential->oilHs, o.differentialOilUL)));
            break;
        case PointPartSelectorType::Tyre: {
            // Wear and state are read from the record even while a wheel stands on the stage; only
            // Levels asks for the live wheel.
            if (!part.tyre || part.tyre->status == WheelStatus::SoloLlanta) break;
            const TyreSpecs* specs = part.tyre->GetSpecs();
            rows.push_back(Percent("useful_life", LifePercent(static_cast<float>(part.tyre->kms),
                                                              specs ? specs->usefulLife : 0.0f)));
            // Pinchada alone reads as flat. Any other status that gets past the check above reads
            // as normal.
            const char* state = part.tyre->status == WheelStatus::Pinchada ? "flat" : "normal";
            rows.push_back(Line(fmt::format("{}: {}", translate("status"), translate(state))));
            break;
        }
        default:
            break;
    }
    return rows;
}

DiagnosisSpecsContent DiagnosisContent::Specs(const DiagnosisPart& part, Translate translate) {
    DiagnosisSpecsContent content;
    // Translates the label but not the value, so names and types from the catalogue appear as they
    // are stored.
    const auto line = [&](const char* label, const std::string& value) {
        content.lines.push_back(Line(fmt::format("{}: {}", translate(label), value)));
    };
    // The kind stays a text id for the tab to translate. A case that breaks before calling this
    // keeps the default "specs" kind, empty names and a hidden icon.
    const auto header = [&](const char* kind, const std::string& name, const std::string& model) {
        content.partType = kind;
        content.partName = name;
        content.partModel = model;
        content.showIcon = true;
    };
    switch (part.type) {
        case PointPartSelectorType::Engine: {
            const EngineSpecs* s = part.engine ? part.engine->GetSpecs() : nullptr;
            if (!s) break;
            header("engine", s->Name, s->Model);
            line("type", s->type);
            line("displacement", Number(s->displacement) + " Lts");
            line("power", Number(s->horsePower) + " Hp");
            line("torque", Number(s->torque) + " Nm");
            line("aspiration", s->aspiration);
            line("compression_ratio", s->compression);
            break;
        }
        // The tank has no catalogue entry here, so its name and model stay empty and the capacity
        // goes into the header's alternative text instead of a line.
        case PointPartSelectorType::Fuel:
            if (!part.chasis) break;
            content.partType = "fuel_tank";
            content.showIcon = true;
            content.partAlternativeText =
                fmt::format("{}: {} Lts", translate("capacity"), Number(part.chasis->fuelCapacity));
            break;
        case PointPartSelectorType::Battery: {
            const BattSpecs* s = part.battery ? part.battery->GetSpecs() : nullptr;
            if (!s) break;
            header("battery", s->Name, s->Model);
            line("type", s->type);
            line("capacity", Number(s->capacity) + " Ah");
            break;
        }
        case PointPartSelectorType::Gearbox: {
            const GearBoxSpecs* s = part.gearbox ? part.gearbox->GetSpecs() : nullptr;
            if (!s) break;
            header("gearbox", s->Name, s->Model);
            // Counts both ranges together: 9 high and 9 low ratios read as 18 speeds.
            line("speeds", Number(static_cast<double>(s->gearsRatioHi.size() + s->gearsRatioLo.size())));
            std::vector<float> all = s->gearsRatioHi;
            all.insert(all.end(), s->gearsRatioLo.begin(), s->gearsRatioLo.end());
            // The extremes are taken over both ranges, so {12, 1} and {15, 1.5} give "15 / 1". The
            // empty check matters because max_element would return the end iterator, which must
            // not be dereferenced.
            const float high = all.empty() ? 0.0f : *std::max_element(all.begin(), all.end());
            const float low = all.empty() ? 0.0f : *std::min_element(all.begin(), all.end());
            line("ratioRange", Number(high) + " / " + Number(low));
            break;
        }
        case PointPartSelectorType::Differential: {
            const DifferentialSpecs* s = part.differential ? part.differential->GetSpecs() : nullptr;
            if (!s) break;
            header("differential", s->Name, s->Model);
            // A low ratio of exactly 0 stands for a differential with a single ratio: 3.7 and 0
            // give one "ratio" line, 3.7 and 5.2 give a "ratioHi" and a "ratioLo" line.
            if (s->ratioLo == 0.0f) {
                line("ratio", Number(s->ratio));
            } else {
                line("ratioHi", Number(s->ratio));
                line("ratioLo", Number(s->ratioLo));
            }
            break;
        }
        case PointPartSelectorType::Rim: {
            const RimSpecs* s = part.rim ? part.rim->GetSpecs() : nullptr;
            if (!s) break;
            header("rim", s->Name, s->Model);
            line("color", s->Color);
            line("hubcap", s->Hubcap);
            break;
        }
        case PointPartSelectorType::Tyre: {
            const TyreSpecs* s = part.tyre ? part.tyre->GetSpecs() : nullptr;
            if (!s) break;
            header("tyre", s->Name, s->Model);
            break;
        }
        default:
            break;
    }
    return content;
}

}  // namespace game
