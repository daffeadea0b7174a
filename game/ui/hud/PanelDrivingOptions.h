#pragma once

#include <memory>

#include "engine/core/Core.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

class CanvasManager;

// The HUD's switch panel: a row of three categories (the driver's actions, the lights, the truck's
// systems), each opening its sub-panel of switches. An open sub-panel falls back to the row after
// `autoCloseTime` seconds without use, unless the player locked it or the driving school holds it.
class PanelDrivingOptions : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> buttonsCategories, playerActions, lightsSystems, truckSystems;
    std::shared_ptr<engine::Sprite> lockOn, lockOff;
    engine::Ref<engine::Image> buttonLockPanelActions, buttonLockPanelLights, buttonLockPanelTruck;
    engine::Color lockedColor{1.0f, 0.62f, 0.18f, 1};
    engine::Color unlockedColor{0.80f, 0.84f, 0.90f, 0.7f};
    bool isLocked = false;
    bool isAutoCloseOff = false;
    int autoCloseTime = 6;  // whole seconds
    float timer = 0.0f;     // s left until the automatic close

    // Makes the rows and the switches of `hud` under this panel.
    void Build(CanvasManager& hud);

    void OnEnable() override { BackToMain(); }
    void FixedUpdate() override;

    void ShowPlayerActions();
    void ShowLightsSystems();
    void ShowTruckSystems();
    void BackToMain();
    void Lock();
    void RenewTimer();
    void HideAll();
    void HidePlayerActions();
    void HideLightsSystems();
    void HideTruckSystems();
    void ShowButtonsCategories();
    void HideButtonsCategories();
    bool AnySubPanelShown() const;

  private:
    void Open(engine::GameObject* panel);
};

}  // namespace game
