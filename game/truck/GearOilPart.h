#pragma once

// What the gearbox and the differential share: a unit that wears by hours of use (record 0), its
// oil that wears by hours of turning (record 1), the oil level, and the workshop services on them.
// The owner says when each wears; the limits and the oil-change price are its own fields of the
// tuning asset.

#include <vector>

#include "engine/core/Log.h"
#include "game/data/GameOptions.h"
#include "game/truck/PowertrainContext.h"
#include "game/truck/WearingPart.h"

namespace game {

class GearOilPart {
  public:
    PowertrainContext* vehicle = nullptr;
    float useHs = 0.0f;                    // model hours of use
    float oilHs = 0.0f;                    // model hours of the oil
    float oilLevel = 100.0f;               // percent
    std::vector<WearingPart> wearingPart;  // 0 the unit, 1 its oil
    bool isRandomFailuresLoaded = false;

    void SetRandomFailures();
    // Lowers the unit's health by `percentage` points (from the next step).
    void Damage(float percentage);
    // Sets the oil's health to 100 - `percentage`.
    void DamageOil(float percentage);
    void Repair();
    void RepairOil();
    void RefillOil();
    void SetOilLevel(float percentage) { oilLevel = 100.0f - percentage; }
    float GetHealthPercentage() const { return wearingPart[0].health; }
    float GetOilHealthPercentage() const { return wearingPart[1].health; }
    // The oil change, once the oil has run 100 hours.
    float GetRepairOilPrice() const;


  protected:
    struct Tuning {
        float GameOptions::*life;
        float GameOptions::*oilLife;
        int GameOptions::*oilChangePrice;
        const char* tag;  // of the log lines
    };
    explicit GearOilPart(Tuning tuning) : tuning_(tuning) {}

    // Fills the two records when the truck model lacks them.
    void PrepareRecords();
    // Takes the hours and level from the part's save record (gearbox and differential records have
    // the same fields) and derives the healths.
    template <class SaveData>
    void LoadHours(const SaveData* saved);
    // One physics step: the unit wears by `unitFactor` while `unitWorking`, the oil while the wheels
    // turn; the healths follow, then a pending random failure runs.
    void StepWear(float dt, bool unitWorking, float unitFactor, bool oilTurning);
    void UpdateHealths();

  private:
    Tuning tuning_;
};

template <class SaveData>
void GearOilPart::LoadHours(const SaveData* saved) {
    if (saved) {
        useHs = saved->useHs;
        oilHs = saved->oilHs;
        oilLevel = saved->oilLevel;
    } else {
        engine::Log::Warningf("[{}] The truck record has no data for it: it starts new.", tuning_.tag);
    }
    UpdateHealths();
}

}  // namespace game
