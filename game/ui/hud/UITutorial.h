#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "game/control/PropActionType.h"
#include "game/world/GPSMode.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

// The level's list of eight basic tasks (in and out of the truck, the engine, the map, the GPS,
// fuel, engine oil, loading, unloading): each is marked learned once the player has done it, and
// its button opens a short explanation. Shown in the driving-school mode; nothing is saved.
class UITutorial : public engine::Behaviour {
  public:
    enum Task { EnterExitTruck, TurnOnOffEngine, OpenMap, SetGPS, ChargeGasoil, ChargeOil, LoadTruck, UnloadTruck };
    static constexpr int kTasks = 8;

    engine::Ref<engine::GameObject> tasksPanel;
    engine::Ref<engine::GameObject> learnPanel;
    engine::Color colorTaskLearned{0.30f, 0.72f, 0.40f, 0.95f};
    engine::Color colorTaskNotLearned{0.16f, 0.20f, 0.26f, 0.90f};
    std::array<engine::Ref<engine::Button>, kTasks> buttons;
    std::array<engine::Ref<engine::GameObject>, kTasks> panels;
    std::array<bool, kTasks> learned{};
    bool hasEnterTruck = false, hasExitTruck = false;
    bool hasEngineTurnOn = false, hasEngineTurnOff = false;
    bool approvedTutorial = false;

    // The panel with its list and explanations under the HUD's root, the list hidden.
    static UITutorial* Build(engine::Transform& parent);

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    void OnFinishFadeToGame();
    void OnEnterTruck();
    void OnExitTruck();
    void OnTurnOnEngine();
    void OnTurnOffEngine();
    void OnOpenMap();
    void OnCloseMap();
    void OnGPSModeSet(GPSMode mode);
    void OnStartCharge(PropActionType type);
    void OnTruckLoaded();
    void OnTrailerLoaded();
    void OnLoadDelivered();
    void OnEnterExitTruck();
    void OnTurnOnOffEngine();
    void ApproveTutorial();

    // Hides every explanation and shows the task's own in the explanation frame.
    void OpenPanel(Task task);
    void CloseAllTutorials();
    // Marks the task learned and gives its button the learned colour.
    void SetLearned(Task task);
    bool IsLearned(Task task) const { return learned[std::size_t(task)]; }

  private:
    void BindButtons();
    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace game
