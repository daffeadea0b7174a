#pragma once

// A truck of the catalogue on the test ground with its looks (the presentation registered), settled
// for two steps.

#include <gtest/gtest.h>

#include "game/presentation/PresentationRegistration.h"
#include "game/presentation/VehicleVisuals.h"
#include "tests/game/truck/TruckOnGroundFixture.h"

class LooksOnGround : public TruckOnGround {
  protected:
    static constexpr const char* kTractor = "Kordane_K420";

    void SetUp() override {
        game::RegisterPresentation();
        TruckOnGround::SetUp();
        ASSERT_NE(Spawn(kTractor), nullptr);
        visuals = vehicle->GetComponent<game::VehicleVisuals>();
        ASSERT_NE(visuals, nullptr);
        Frames(2);
    }
    void TearDown() override {
        TruckOnGround::TearDown();
        game::UnregisterPresentation();
    }

    game::VehicleVisuals* visuals = nullptr;
};
