#pragma once

// The player's truck standing in the service zone of a USA-WEST workshop, and the driver out of the
// cab with the workshop panel open: its buttons and the message box answered as the player taps them.

#include <string>

#include "LevelScenarioFixture.h"
#include "UiTap.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/control/CameraManager.h"
#include "game/control/FirstPersonController.h"
#include "game/data/Bonus.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/framework/UIFactory.h"
#include "engine/physics/Rigidbody.h"
#include "game/jobs/InteractableZone.h"
#include "game/ui/framework/Modal.h"
#include "game/workshop/PanelTaller.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/VehiclePartSelector.h"
#include "game/world/GameMapManager.h"
#include "game/world/VelkorObjectGame.h"

template <class Base = LevelScenario>
class AtTheWorkshop : public Base {
  protected:
    void ParkAtWorkshop(bool owned = true, const std::string& trailer = "") {
        this->ChooseRig("USA-WEST", Base::kTractor, trailer, owned);
        ASSERT_TRUE(this->StartLevel()) << (this->returnedWith.empty() ? "timed out" : this->returnedWith.front());
        level = game::LevelManager::Existing();
        truck = level->currentVehicle.get();
        ASSERT_NE(truck, nullptr);
        auto* builder = game::GameMapManager::Existing();
        ASSERT_FALSE(builder->talleres.empty());
        for (const auto& ref : builder->talleres) {
            engine::Transform* folder = ref ? ref->transform()->Find("contenedor/zonas_interactivas") : nullptr;
            if (!folder) continue;
            for (engine::Transform* child : folder->children())
                if (auto* z = child->GetComponent<game::InteractableZone>();
                    z && z->zoneData.type == game::InteractableZoneType::Taller && !zone)
                    zone = z;
        }
        ASSERT_NE(zone, nullptr) << "a workshop zone";
        selector = game::VehiclePartSelector::OfLevelTruck();
        ASSERT_NE(selector, nullptr);
        for (int attempt = 0; attempt < 3 && selector->currentZone.get() != zone; ++attempt) {
            truck->Teleport(zone->transform()->position(), zone->transform()->eulerAngles());
            this->Seconds(3.0f);
        }
        ASSERT_EQ(selector->currentZone.get(), zone) << "the truck stands in the workshop's zone";
        ASSERT_TRUE(this->Until([&] { return truck->chasis.wheelsGrounded >= 4; }, 5.0f)) << "settled";
        ASSERT_NO_FATAL_FAILURE(ParkAtWorkshopAgain());
    }
    // Parked as above with `money` to spend, a bonus record and the part windows' factory.
    void ParkWithMoney(int money, bool owned = true) {
        ASSERT_NO_FATAL_FAILURE(ParkAtWorkshop(owned));
        if (!game::UIFactory::Existing()) engine::GameObject::Create("UIFactory")->AddComponent<game::UIFactory>();
        this->player->profile->money = money;
        if (!this->player->profile->bonus) this->player->profile->bonus = std::make_shared<game::Bonus>();
    }
    // Out of the cab: the workshop panel opens, its buttons come at the next step.
    void ParkAtWorkshopAgain() {
        game::CameraManager* cameras = game::CameraManager::Existing();
        if (!cameras->isFirstPersonCamera) cameras->ClickEnterExitTruckButton();
        ASSERT_TRUE(cameras->isFirstPersonCamera);
        this->Seconds(0.3f);
        // A few steps from the truck's action areas, so the mode buttons show.
        game::FirstPersonController* walker = cameras->firstPersonController.get();
        ASSERT_NE(walker, nullptr);
        const engine::Transform* t = truck->transform();
        for (const engine::Vector3 side : {t->right() * 5.0f, t->right() * -5.0f, t->forward() * 8.0f}) {
            walker->rb->MovePosition(t->position() + side + engine::Vector3(0, 0.5f, 0));
            this->Seconds(0.5f);
            if (!walker->currentArea.get()) break;
        }
        // Facing the truck, as a player looks at the part points.
        engine::Vector3 towards = t->position() - walker->transform()->position();
        towards.y = 0;
        walker->transform()->SetRotation(engine::Quaternion::LookRotation(towards));
        this->Seconds(0.2f);
        ASSERT_EQ(walker->currentArea.get(), nullptr) << "the walker stands clear of the action areas";
        panel = game::PanelTaller::Existing();
        ASSERT_TRUE(panel && panel->IsOpen()) << "the workshop panel opened on foot";
    }

    // A press and release at the middle of `control`, as the pointer gives them.
    void Tap(engine::Component* control) { TapControl(control, [](int n) { Base::Frames(n); }); }
    void TapMode(const char* name) { Tap(panel->ModeButton(name)); }
    // The first shown point of `type`, tapped as the part-point camera's ray taps it.
    game::PointPartSelector* TapPoint(game::PointPartSelectorType type, int nth = 0) {
        for (const auto& ref : selector->points)
            if (game::PointPartSelector* p = ref.get();
                p && p->type == type && p->gameObject()->activeInHierarchy() && nth-- == 0) {
                p->OnClick();
                this->Frames(2);
                return p;
            }
        return nullptr;
    }
    // Answers the message box shown: "yes" (the second button) or "no".
    std::string Answer(bool yes) {
        game::Modal* modal = game::Modal::Existing();
        EXPECT_TRUE(modal && modal->IsShown()) << "a question is shown";
        if (!modal || !modal->IsShown()) return {};
        const std::string asked = modal->lastText;
        const auto buttons = modal->Buttons();
        EXPECT_GE(buttons.size(), 2u);
        if (buttons.size() >= 2) Tap(buttons[yes ? 1 : 0]);
        return asked;
    }
    // Quits and starts the game again, on the menu with the stored profile.
    void RestartGame() {
        this->StartAgainOnTheMenu();
        this->Frames(30);
        this->player = game::PlayerManager::Existing();
    }
    // Quits, starts again and drives the saved rig into the level: its truck there, or null.
    game::Vehicle* RestartIntoLevel(int moneyKept) {
        RestartGame();
        if (!this->player || !this->player->profile) {
            ADD_FAILURE() << "no profile after the restart";
            return nullptr;
        }
        EXPECT_EQ(this->player->profile->money, moneyKept) << "the money is kept";
        if (!this->StartLevel()) {
            ADD_FAILURE() << (this->returnedWith.empty() ? "timed out" : this->returnedWith.front());
            return nullptr;
        }
        return game::LevelManager::Existing()->currentVehicle.get();
    }
    void CloseAdvice() {
        game::Modal* modal = game::Modal::Existing();
        if (modal && modal->IsShown()) Tap(modal->Buttons().front());
    }

    game::LevelManager* level = nullptr;
    game::Vehicle* truck = nullptr;
    game::InteractableZone* zone = nullptr;
    game::VehiclePartSelector* selector = nullptr;
    game::PanelTaller* panel = nullptr;
};
