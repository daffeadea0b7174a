#pragma once

#include "engine/core/Core.h"
#include "game/workshop/FluidPour.h"
#include "game/workshop/PropActionType.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class Vehicle;

// One pouring action on foot: fuel or premium fuel at the cap, engine oil or coolant at the open
// hood. While the press lasts litres flow in at `actionSpeed`, the amount owed grows and the balance
// is debited step by step; its panel shows the litres, the amount and the unit price. Closing it
// keeps what was poured: the live truck goes into its record and the profile is saved.
class PropAction : public engine::Behaviour {
  public:
    using ActionEvent = engine::Event<PropActionType>;
    static inline ActionEvent onOpen, onClose, onStartCharge, onStopCharge, onCharging;

    static constexpr float kPremiumCapacity = 40.0f;  // L of premium fuel a tank holds
    static constexpr float kPremiumPriceDivisor = 500.0f;  // the price list's premium unit is 500 L

    float actionSpeed = 12.0f;  // L per second of holding
    PropActionType type = PropActionType::ChargeFuel;
    engine::Ref<engine::GameObject> uiContainer;
    engine::Ref<engine::Text> labelLitros, labelImporte, labelPrecio;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::GameObject> bonusImage;
    bool isCharging = false;
    bool discounted = false;  // this filling is at the fuel discount's price

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Open();
    void Close();
    void StartCharge();
    void StopCharge();
    // One pour step of `dt` seconds; the frame's step while the press lasts.
    void Step(float dt);

    bool IsOpen() const;
    const FluidPour& Pour() const { return pour_; }
    double Charged() const { return charged_; }
    // The money or premium money per litre this action charges now.
    float UnitPrice() const;

  private:
    void OnPress(engine::GameObject* pressed);
    void UpdateUI();
    // The truck's fuel-tank trigger takes presses only while an action is open.
    void FillerTrigger(bool on);
    bool PaysWithPremium() const { return type == PropActionType::ChargeFuelPremium; }

    FluidPour pour_;
    double charged_ = 0.0;  // money or premium money taken from the balance since Open
    engine::Ref<Vehicle> currentVehicle_;
    engine::EventHandle down_, up_;
};

}  // namespace game
