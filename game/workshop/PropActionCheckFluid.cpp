/*
 * Shows the current truck's oil or coolant level as a percentage text and a fill fraction, read
 * again on each Update. Open activates the object, fills the gauge at once and then raises the
 * hood; Close reverses both and does nothing when the gauge is already hidden.
 */
#include "game/workshop/PropActionCheckFluid.h"

#include <cstdio>

#include "engine/ui/Text.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/truck/Vehicle.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

Vehicle* LevelTruck() {
    const LevelManager* level = LevelManager::Existing();
    return level ? level->currentVehicle.get() : nullptr;
}

void Hood(bool open) {
    Vehicle* truck = LevelTruck();
    if (VehicleVisuals* visuals = truck ? truck->GetComponent<VehicleVisuals>() : nullptr)
        open ? visuals->OpenHood() : visuals->CloseHood();
}

}  // namespace

void PropActionCheckFluid::Update() {
    const Vehicle* truck = LevelTruck();
    if (!truck || fluidType == FluidType::Fuel) return;
    // The level is on a 0 to 100 scale: 62.4 becomes a fillAmount of 0.624 and the text "62 %".
    const float level = fluidType == FluidType::Lubricant ? truck->engine.lubricantLevel : truck->engine.refrigerantLevel;
    fillAmount = level / 100.0f;
    if (engine::Text* text = fillText.get()) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.0f %%", level);
        text->SetText(buffer);
    }
}

bool PropActionCheckFluid::IsOpen() const {
    return gameObject()->activeSelf();
}

void PropActionCheckFluid::Open() {
    gameObject()->SetActive(true);
    Update();
    Hood(true);
}

void PropActionCheckFluid::Close() {
    if (!IsOpen()) return;
    Hood(false);
    gameObject()->SetActive(false);
}

}  // namespace game
