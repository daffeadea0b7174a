#pragma once

#include <memory>

#include "engine/core/Core.h"
#include "game/workshop/FluidPour.h"
#include "game/workshop/PropActionType.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class Text;
}  // namespace engine

namespace game {

class Vehicle;

// One pouring action on foot: fuel or premium fuel at the cap, engine oil or coolant at the open
// hood. While the press lasts litres flow in at `actionSpeed`, the amount owed grows and the balance
// is debited step by step; its panel shows the litres, the amount and the unit price. While open the
// walker holds the action's nozzle or can, which tips to pour and sounds the pour's loop while the
// press lasts. Closing it puts the object back and keeps what was poured: the live truck goes into
// its record and the profile is saved.
class PropAction : public engine::Behaviour {
  public:
    using ActionEvent = engine::Event<PropActionType>;
    static inline ActionEvent onOpen, onClose, onStartCharge, onStopCharge, onCharging;

    static constexpr float kPremiumCapacity = 40.0f;  // L of premium fuel a tank holds
    static constexpr float kPremiumPriceDivisor = 500.0f;  // the price list's premium unit is 500 L
    static constexpr float kStopPitch = 0.7f;  // the nozzle's shut-off when the tank is full or coins run out
    static constexpr float kPourTilt = 35.0f;  // degrees the held object tips forward to pour
    static constexpr float kTiltPerSecond = 4.0f;  // of the whole tilt

    float actionSpeed = 12.0f;  // L per second of holding
    PropActionType type = PropActionType::ChargeFuel;
    engine::Ref<engine::GameObject> uiContainer;
    engine::Ref<engine::Text> labelLitros, labelImporte, labelPrecio;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::GameObject> bonusImage;
    engine::Ref<engine::GameObject> propsContainer;  // where the held object rests while closed
    engine::Ref<engine::GameObject> prop;            // the nozzle or can, with its audio source
    engine::Ref<engine::Transform> playerHand;       // the walker's hand; found when opened if unset
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> actionStaySound, actionStartSound, actionEndSound;
    bool isCharging = false;
    bool discounted = false;  // this filling is at the fuel discount's price

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Open();
    void Close();
    void StartCharge();
    // `soundPitch` is the shut-off's pitch: 1 for a release, lower when the pour stops by itself.
    void StopCharge(float soundPitch = 1.0f);
    // One pour step of `dt` seconds; the frame's step while the press lasts.
    void Step(float dt);

    bool IsOpen() const;
    // The held object is in the walker's hand (from opening until closing).
    bool IsHeld() const;
    float PourPose() const { return pose_; }  // 0 held upright .. 1 tipped to pour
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
    bool IsFuel() const { return type == PropActionType::ChargeFuel || PaysWithPremium(); }
    void TakeProp();
    void PutPropBack();
    void LoadSounds();
    void FollowPose(float dt);

    FluidPour pour_;
    double charged_ = 0.0;  // money or premium money taken from the balance since Open
    float pose_ = 0.0f;
    engine::Ref<Vehicle> currentVehicle_;
    engine::EventHandle down_, up_;
};

}  // namespace game
