#pragma once

#include "engine/core/Core.h"
#include "game/core/StandIn.h"
#include "game/trailer/TrailerWeight.h"
#include "game/truck/CoupledTrailer.h"

namespace game {

// Minimal form until the trailer subsystem is built: the coupled trailer as the truck calls it.
class Trailer : public CoupledTrailer {
  public:
    bool delayedInitFinished = false;
    TrailerWeight weight;

    float TotalWeightWithError() const override { return weight.totalWeightWithError; }
    float TotalMass() const override { return weight.totalMass; }

    void LoadTrailer(bool loaded, int kg) override {
        weight.loadStatus = loaded ? LoadStatus::Loaded : LoadStatus::Empty;
        weight.load = loaded ? kg : 0;
    }
    void SetupLegs() override { LogNotBuilt(); }
    void SetupRb2Position() override { LogNotBuilt(); }
    void ActivatePhysicAndWheels(bool) override { LogNotBuilt(); }
    void OneShotActivatePhysics() override { LogNotBuilt(); }
    void MarkDelayedInitFinished() override { delayedInitFinished = true; }
    void TowRepairAllTyres() override { LogNotBuilt(); }

  private:
    static void LogNotBuilt() {
        StandIn::NotBuiltYet("Trailer", "the trailer has no legs, wheels or physics");
    }
};

}  // namespace game
