/*
 * Puts a driven truck at a gas station pump and lets a test work its fuel tank on foot. ParkAtPump
 * comes first: it starts the level and fills the pointers that the other helpers read without
 * checking. WalkTo then takes the driver out of the cab to a named action area, Filler finds the
 * tank's trigger object, and Press and Release raise the walker's touch events with it. The ASSERT
 * checks end only the helper they stand in, so a test that must stop there has to check for a
 * fatal failure itself.
 */
#pragma once

// The player's truck parked on a pump of a USA-WEST gas station, and the driver on foot at its
// action areas: pressing and releasing the fuel tank as the walker's press reports it.

#include <string>

#include "LevelScenarioFixture.h"
#include "engine/physics/Physics.h"
#include "game/control/CameraManager.h"
#include "game/control/FirstPersonController.h"
#include "game/control/InteractableArea.h"
#include "game/jobs/InteractableZone.h"
#include "game/world/VelkorObjectGame.h"
#include "game/workshop/PartPointLayout.h"
#include "game/workshop/VehiclePartSelector.h"

// The base is a parameter so the same steps can sit on another scenario fixture that offers the
// same helpers. Because it is a dependent base, its inherited members need this-> or Base:: to be
// found.
template <class Base = LevelScenario>
class AtThePump : public Base {
  protected:
    // The owned rig's truck alone, parked on a pump's zone of the first gas station.
    void ParkAtPump(bool owned = true,
                    game::InteractableZoneType kind = game::InteractableZoneType::Surtidor) {
        this->ChooseRig("USA-WEST", Base::kTractor, "", owned);
        ASSERT_TRUE(this->StartLevel()) << (this->returnedWith.empty() ? "timed out" : this->returnedWith.front());
        level = game::LevelManager::Existing();
        truck = level->currentVehicle.get();
        ASSERT_NE(truck, nullptr);
        auto* builder = game::GameMapManager::Existing();
        ASSERT_FALSE(builder->gasStations.empty());
        engine::Transform* folder = builder->gasStations.front()->transform()->Find("contenedor/zonas_interactivas");
        ASSERT_NE(folder, nullptr);
        // The first child of the wanted kind wins, since the test on pump turns later matches
        // away.
        for (engine::Transform* child : folder->children())
            if (auto* zone = child->GetComponent<game::InteractableZone>();
                zone && zone->zoneData.type == kind && !pump)
                pump = zone;
        ASSERT_NE(pump, nullptr);
        // The level may still place a lent rig at its yard once: put it back on the pump until it stays.
        selector = game::VehiclePartSelector::OfLevelTruck();
        ASSERT_NE(selector, nullptr);
        // A truck already in the zone is not moved at all. Otherwise each try gives the level
        // three seconds to react, so the loop ends after at most nine.
        for (int attempt = 0; attempt < 3 && selector->currentZone.get() != pump; ++attempt) {
            truck->Teleport(pump->transform()->position(), pump->transform()->eulerAngles());
            this->Seconds(3.0f);
        }
        ASSERT_EQ(selector->currentZone.get(), pump)
            << "the truck stands in the pump's zone; the truck's zone is " << game::InteractableZone::TruckZone()
            << ", " << (truck->transform()->position() - pump->transform()->position()).magnitude()
            << " m away";
        ASSERT_TRUE(this->Until([&] { return truck->chasis.wheelsGrounded >= 4; }, 5.0f)) << "settled on its wheels";
    }
    // Out of the cab and at one of the truck's action areas.
    void WalkTo(const char* area) {
        game::CameraManager* cameras = game::CameraManager::Existing();
        // The same button enters and leaves the cab, so it is pressed only from the truck's view;
        // a second WalkTo stays on foot.
        if (!cameras->isFirstPersonCamera) cameras->ClickEnterExitTruckButton();
        // Gathered only for the failure message: the ray starts 0.5 above the door's spawn point
        // and is 1.0 long, so it reaches 0.5 below it.
        std::string below;
        if (engine::Transform* spawn = truck->firstPersonSpawn.get())
            for (const engine::RaycastHit& hit :
                 engine::Physics::RaycastAll(spawn->position() + engine::Vector3(0, 0.5f, 0), -spawn->up(), 1.0f))
                below += " " + hit.collider->gameObject()->name();
        ASSERT_TRUE(cameras->isFirstPersonCamera) << "under the door:" << below << " truck y "
                                                  << truck->transform()->position().y << " pump y "
                                                  << pump->transform()->position().y;
        engine::Transform* at = truck->transform()->Find(std::string("Triggers/Areas/") + area);
        ASSERT_NE(at, nullptr) << area;
        game::FirstPersonController* walker = cameras->firstPersonController.get();
        // The walker is moved through its body, slightly above the area's origin, and the half
        // second lets the simulation run before the area is asked whether it is on.
        walker->rb->MovePosition(at->position() + engine::Vector3(0, 0.1f, 0));
        this->Seconds(0.5f);
        const auto* spot = at->GetComponent<game::InteractableArea>();
        ASSERT_TRUE(spot && spot->IsOn()) << area << " is off; the walker is "
                                          << (walker->transform()->position() - at->position()).magnitude()
                                          << " m from it, the truck's wheels grounded "
                                          << truck->chasis.wheelsGrounded;
    }
    // Null when the truck has no such trigger, so check the result before pressing it.
    engine::GameObject* Filler() const {
        engine::Transform* t = truck->transform()->Find(std::string("Triggers/Objects/") +
                                                        game::PartPointLayout::kFuelTankTrigger);
        return t ? t->gameObject() : nullptr;
    }
    static void Press(engine::GameObject* object) {
        game::FirstPersonController::onTouchDownInteractableObject.Invoke(object);
    }
    // The release names no object, so listeners cannot tell from it which press has ended.
    static void Release() { game::FirstPersonController::onTouchUpInteractableObject.Invoke(nullptr); }

    // Borrowed pointers, null until ParkAtPump has run; the fixture never frees them.
    game::LevelManager* level = nullptr;
    game::Vehicle* truck = nullptr;
    game::InteractableZone* pump = nullptr;
    game::VehiclePartSelector* selector = nullptr;
};

