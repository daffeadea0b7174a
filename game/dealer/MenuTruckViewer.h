#pragma once

#include <memory>

#include "engine/core/Core.h"
#include "game/core/StandIn.h"
#include "game/data/TruckSaveData.h"

namespace game {

// Minimal form until the menu vehicles are built: remembers the truck record it is asked to show.
class MenuTruckViewer : public engine::Behaviour {
  public:
    std::shared_ptr<TruckSaveData> shownTruck;

    // The menu's viewer; null outside the menu.
    static MenuTruckViewer* Instance() { return engine::FindObjectOfType<MenuTruckViewer>(true); }

    void LoadTruck(std::shared_ptr<TruckSaveData> truck) {
        StandIn::NotBuiltYet("MenuTruckViewer", "the menu shows no truck model");
        if (truck != shownTruck) shownTruck = std::move(truck);
    }
};

}  // namespace game
