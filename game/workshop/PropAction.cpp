/*
 * Runs one pouring action on foot, from opening its panel to saving what was poured. Open caches
 * the level's truck, works out start level, capacity and unit price for the action's type, and
 * begins pour_ with them. While the panel is active, press and release events from the walker
 * start and stop the charge, and Update advances it through Step, which writes the new level into
 * the live truck and takes the cost from the profile. Close ends the charge, saves if anything was
 * poured and puts the held object back. The pour_ counters are valid only after Open, since Step,
 * UpdateUI and Close all read them.
 */
#include "game/workshop/PropAction.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/OneShotAudio.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/control/FirstPersonController.h"
#include "game/control/MouseTouchManager.h"
#include "game/control/OnFootServices.h"
#include "game/core/PlayerManager.h"
#include "game/data/Bonus.h"
#include "game/data/EngineSpecs.h"
#include "game/data/GameOptions.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ResourcesManager.h"
#include "game/data/GameSounds.h"
#include "game/data/TruckSaveData.h"
#include "game/presentation/OnboardComputer.h"
#include "game/presentation/SoundClips.h"
#include "game/presentation/SoundManager.h"
#include "game/truck/Vehicle.h"
#include "game/workshop/PartPointLayout.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/PourProps.h"
#include "game/workshop/VehiclePartSelector.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

const GameOptions& Options() {
    return ResourcesManager::OptionsOrDefaults();
}

// Null when there is no player manager or it holds no profile, so callers test the result before
// using it.
PlayerProfile* Profile() {
    PlayerManager* players = PlayerManager::Instance();
    return players ? players->profile.get() : nullptr;
}

// In a tutorial level the close button stays usable during a pour, and Step tops up an empty
// balance.
bool InTutorial() {
    const LevelManager* level = LevelManager::Existing();
    return level && level->mode == LevelMode::Tutorial;
}

// False when any link in the chain is missing. An ordinary-money pour into a truck that is not
// owned still fills it, but nothing is debited.
bool LiveTruckIsOwned() {
    const LevelManager* level = LevelManager::Existing();
    return level && level->currentVehicleData && level->currentVehicleData->isOwned;
}

// The value is rounded, not cut: 3.456 with 2 decimals gives 3.46, and 2.6 with none gives 3.
std::string Fixed(double value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

}  // namespace

// Works on currentVehicle_, so Open has to set that first. A missing truck, child or collider
// makes this a no-op.
void PropAction::FillerTrigger(bool on) {
    Vehicle* truck = currentVehicle_.get();
    engine::Transform* filler =
        truck ? truck->transform()->Find(std::string(VehiclePartSelector::kTemplatePoints) + "/" +
                                         PartPointLayout::kFuelTankTrigger)
              : nullptr;
    if (engine::Collider* box = filler ? filler->GetComponent<engine::Collider>() : nullptr) box->SetEnabled(on);
}

void PropAction::OnEnable() {
    // The events are static and the handlers capture this, so the handles are kept for OnDisable
    // to unsubscribe with.
    down_ = FirstPersonController::onTouchDownInteractableObject +=
        [this](engine::GameObject* pressed) { OnPress(pressed); };
    // The released object is not looked at: letting go anywhere ends the pour.
    up_ = FirstPersonController::onTouchUpInteractableObject += [this](engine::GameObject*) {
        engine::Log::Info("OnTouchUpInteractableObject");
        if (isCharging) StopCharge();
    };
}

void PropAction::OnDisable() {
    FirstPersonController::onTouchDownInteractableObject -= down_;
    FirstPersonController::onTouchUpInteractableObject -= up_;
    // Closing mid-pour ends the pour, and its sound with it; the held object is not left in hand.
    isCharging = false;
    if (engine::AudioSource* source = audioSource.get()) source->Stop();
    // Close has already put the object back before it deactivates the panel, so this matters when
    // the panel is switched off by another route.
    if (IsHeld()) prop->SetActive(false);
}

// Reads the object's own flag, so a hidden parent does not make an open action count as closed.
bool PropAction::IsOpen() const {
    return gameObject()->activeSelf();
}

float PropAction::UnitPrice() const {
    return pour_.UnitPrice();
}

// Activating comes first, so that OnEnable subscribes to the presses. The truck is cached here and
// used until the next Open.
void PropAction::Open() {
    gameObject()->SetActive(true);
    if (engine::GameObject* panel = uiContainer.get()) panel->SetActive(true);
    LevelManager* level = LevelManager::Existing();
    currentVehicle_ = level ? level->currentVehicle.get() : nullptr;
    Vehicle* truck = currentVehicle_.get();
    const GameOptions& options = Options();
    PlayerProfile* profile = Profile();
    // Reset on each opening, because only the ordinary fuel case sets it again.
    discounted = false;
    if (engine::GameObject* mark = bonusImage.get()) mark->SetActive(false);
    // Without a truck, start and capacity keep their zeros, except that premium fuel has a fixed
    // capacity.
    float start = 0.0f, capacity = 0.0f, unit = 0.0f;
    PointPartSelectorType point = PointPartSelectorType::FuelBoca;
    switch (type) {
        case PropActionType::ChargeFuel: {
            start = truck ? FluidPour::CounterStart(truck->chasis.fuelLeft) : 0.0f;
            capacity = truck ? static_cast<float>(truck->chasis.fuelCapacity) : 0.0f;
            int price = options.priceLtsNafta;
            if (truck)
                if (OnboardComputer* computer = truck->GetComponent<OnboardComputer>()) computer->FuelChargeRefresh();
            if (profile && profile->bonus && profile->bonus->discountFuel) {
                // Remembered so that Close can spend the discount. The lowered price goes into
                // pour_ as well as the label, so the amount owed follows it.
                discounted = true;
                price = FluidPour::DiscountedUnitPrice(price, options.menuFuelBonus);
                if (engine::GameObject* mark = bonusImage.get()) mark->SetActive(true);
            }
            unit = static_cast<float>(price);
            break;
        }
        case PropActionType::ChargeEngineOil:
            point = PointPartSelectorType::LubricantBoca;
            if (truck) {
                start = truck->engine.lubricantLts;
                capacity = truck->engine.specs ? static_cast<float>(truck->engine.specs->carterCapacity) : 0.0f;
                const int perLitre = truck->engine.lubricantSpecs ? truck->engine.lubricantSpecs->priceXLiter : 0;
                // The multiplied price is cut to a whole number: a multiplier of 1.5 on a price of
                // 7 gives 10.5, charged as 10 per litre.
                unit = static_cast<float>(static_cast<int>(options.lubricantsPriceMultiplier * perLitre));
            }
            break;
        case PropActionType::ChargeEngineCoolant:
            point = PointPartSelectorType::RefrigerationBoca;
            if (truck) {
                start = truck->engine.refrigerantLts;
                capacity = truck->engine.specs ? static_cast<float>(truck->engine.specs->radiatorCapacity) : 0.0f;
                const int perLitre = truck->engine.refrigerantSpecs ? truck->engine.refrigerantSpecs->priceXLiter : 0;
                unit = static_cast<float>(static_cast<int>(options.coolantsPriceMultiplier * perLitre));
            }
            break;
        case PropActionType::ChargeFuelPremium:
            start = truck ? truck->chasis.fuelPremiumLeft : 0.0f;
            capacity = kPremiumCapacity;
            // Converting before the division keeps the fraction, which is why the premium price
            // label shows two decimals.
            unit = static_cast<float>(options.priceLtsNaftaPremium) / kPremiumPriceDivisor;
            break;
    }
    FillerTrigger(true);
    // Starts the counters afresh, and charged_ with them, so an earlier filling does not count
    // towards this one. It has to come before UpdateUI, which reads them.
    pour_.Begin(start, capacity, unit, !PaysWithPremium());
    charged_ = 0.0;
    if (VehiclePartSelector* selector = VehiclePartSelector::OfLevelTruck()) selector->ShowPoints(point);
    if (engine::Text* label = labelPrecio.get())
        label->SetText((PaysWithPremium() ? Fixed(unit, 2) : Fixed(unit, 0)) + " x lts");
    TakeProp();
    UpdateUI();
    // Raised last, so listeners find the pour begun, the object taken and the labels filled.
    onOpen.Invoke(type);
}

// Decides by type whether a press starts the pour. Presses over the interface are dropped first,
// so using a button never pours.
void PropAction::OnPress(engine::GameObject* pressed) {
    engine::Log::Info("OnTouchDownInteractableObject");
    const engine::Vector3 mouse = engine::Input::mousePosition();
    if (MouseTouchManager::IsPointerOverUI({mouse.x, mouse.y})) return;
    // The tank or its cap's point.
    const PointPartSelector* point = pressed ? pressed->GetComponent<PointPartSelector>() : nullptr;
    // Two ways to hit the filler: the tank's trigger, known by its object name, or a marker of the
    // filler type.
    const bool atFiller = pressed && (pressed->name() == PartPointLayout::kFuelTankTrigger ||
                                      (point && point->type == PointPartSelectorType::FuelBoca));
    switch (type) {
        case PropActionType::ChargeFuel:
            if (atFiller) StartCharge();
            break;
        case PropActionType::ChargeFuelPremium: {
            const PlayerProfile* profile = Profile();
            // Premium fuel needs a balance above zero to start; ordinary fuel has no such test
            // here.
            if (atFiller && profile && profile->moneyPremium > 0) StartCharge();
            break;
        }
        case PropActionType::ChargeEngineOil:
        case PropActionType::ChargeEngineCoolant:
            if (pressed) StartCharge();
            break;
    }
}

// A second press during a pour is ignored, so the start sound and the start events are not
// repeated.
void PropAction::StartCharge() {
    if (isCharging) return;
    // The close button is locked for as long as the pour runs; StopCharge unlocks it.
    if (!InTutorial())
        if (engine::Button* close = closeButton.get()) close->SetInteractable(false);
    isCharging = true;
    if (engine::AudioSource* source = audioSource.get()) {
        // StopCharge leaves the source at its own pitch, so the pitch is set back before each
        // pour.
        source->SetPitch(1.0f);
        if (IsFuel() && actionStartSound) source->PlayOneShot(actionStartSound);
        source->SetClip(actionStaySound);
        source->SetLoop(true);
        source->Play();
    }
    onStartCharge.Invoke(type);
    OnFootServices::onStartCharge.Invoke();
    // The first step runs at once instead of waiting for Update. If the tank is already full, it
    // stops the charge here, after the start events have gone out.
    Step(engine::Time::deltaTime());
}

// Does nothing when no pour is running, so Close can call it without checking. Step passes
// kStopPitch when it ends the pour itself, on a full tank or an empty premium balance.
void PropAction::StopCharge(float soundPitch) {
    if (!isCharging) return;
    if (!InTutorial())
        if (engine::Button* close = closeButton.get()) close->SetInteractable(true);
    // Cleared before the stop events, so their listeners already see the pour ended.
    isCharging = false;
    if (engine::AudioSource* source = audioSource.get()) {
        source->Stop();
        source->SetPitch(soundPitch);
        // The shut-off plays out on its own: closing the panel hides the nozzle and its source.
        if (IsFuel() && actionEndSound)
            engine::OneShotAudio::PlayAt(actionEndSound, source->transform()->position(),
                                         engine::OneShotAudio::Like(*source, soundPitch));
    }
    onStopCharge.Invoke(type);
    OnFootServices::onStopCharge.Invoke();
}

void PropAction::Update() {
    if (isCharging) Step(engine::Time::deltaTime());
    // Runs after Step, so a pour that ends in this frame starts tipping the object back in the
    // same frame.
    FollowPose(engine::Time::deltaTime());
}

// All three must hold: the object exists, is active and hangs from the hand. FollowPose relies on
// this to leave a resting object unposed.
bool PropAction::IsHeld() const {
    const engine::GameObject* held = prop.get();
    const engine::Transform* hand = playerHand.get();
    return held && hand && held->activeSelf() && held->transform()->parent() == hand;
}

void PropAction::LoadSounds() {
    // The looped clip doubles as the loaded mark. When the sound set is not there yet, nothing is
    // stored and the next TakeProp tries again.
    if (actionStaySound) return;
    const GameSounds* sounds = SoundClips::Sounds();
    if (!sounds) return;
    switch (type) {
        case PropActionType::ChargeFuel:
        case PropActionType::ChargeFuelPremium:
            actionStaySound = SoundClips::Take(sounds->fuelPourAC);
            actionStartSound = SoundClips::Take(sounds->fuelNozzleStartAC);
            actionEndSound = SoundClips::Take(sounds->fuelNozzleEndAC);
            break;
        // Oil and coolant load just the loop; StartCharge and StopCharge play start and end sounds
        // for fuel alone.
        case PropActionType::ChargeEngineOil:
            actionStaySound = SoundClips::Take(sounds->oilPourAC);
            break;
        case PropActionType::ChargeEngineCoolant:
            actionStaySound = SoundClips::Take(sounds->coolantPourAC);
            break;
    }
}

// Moves the object into the walker's hand, making it on first use. Without an object or a hand it
// returns early, and the pour can still run.
void PropAction::TakeProp() {
    LoadSounds();
    if (!playerHand)
        if (FirstPersonController* walker = FirstPersonController::Existing()) playerHand = walker->playerHand.get();
    engine::GameObject* rest = propsContainer.get();
    // Made again when the hand it was in went with the level.
    if (!prop && rest) {
        engine::GameObject* made = PourProps::For(type, rest->transform());
        // The sound source is part of the held object, so it moves with the hand and has to be
        // made again along with the object.
        auto* source = made->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetOutputAudioMixerGroup(SoundManager::Group("Truck"));
        prop = made;
        audioSource = source;
    }
    engine::GameObject* held = prop.get();
    engine::Transform* hand = playerHand.get();
    if (!held || !hand) return;
    // The false keeps local values across the change of parent; position and rotation are then
    // cleared so the grip sits exactly at the hand.
    held->transform()->SetParent(hand, false);
    held->transform()->SetLocalPosition(engine::Vector3::zero());
    held->transform()->SetLocalRotation(engine::Quaternion::identity());
    held->SetActive(true);
    pose_ = 0.0f;
}

// Returns the object to its resting place under the panel, so it can be reused at the next
// opening. With no resting place it is still reset and hidden where it hangs.
void PropAction::PutPropBack() {
    engine::GameObject* held = prop.get();
    if (!held) return;
    if (engine::GameObject* rest = propsContainer.get()) held->transform()->SetParent(rest->transform(), false);
    held->transform()->SetLocalPosition(engine::Vector3::zero());
    held->transform()->SetLocalRotation(engine::Quaternion::identity());
    held->SetActive(false);
    pose_ = 0.0f;
}

void PropAction::FollowPose(float dt) {
    // The nozzle or can tips forward while it pours and comes back upright after.
    const float target = isCharging ? 1.0f : 0.0f;
    // pose_ runs from 0 (upright) to 1 (pouring) at a steady rate whatever the frame time, and
    // stops exactly at either end.
    pose_ = engine::Mathf::MoveTowards(pose_, target, kTiltPerSecond * dt);
    if (!IsHeld()) return;
    engine::Transform* t = prop->transform();
    t->SetLocalEulerAngles(engine::Vector3(kPourTilt * pose_, 0.0f, 0.0f));
    // The object also moves with the tilt: at pose_ 0.5 it is 0.01 lower and 0.03 further forward.
    t->SetLocalPosition(engine::Vector3(0.0f, -0.02f * pose_, 0.06f * pose_));
}

// Advances the pour by one frame. The reasons to stop or wait are tested before any fluid moves,
// so a step that returns early neither fills nor debits.
void PropAction::Step(float dt) {
    if (!isCharging) return;
    // The step that fills the tank is completed and paid for; the stop comes at the following
    // step.
    if (pour_.IsFull()) {
        StopCharge(kStopPitch);
        UpdateUI();
        return;
    }
    PlayerProfile* profile = Profile();
    // A balance of 0 becomes 1 and this step pours nothing; pouring goes on with the next one.
    if (InTutorial() && profile && profile->money < 1) {
        // The driving school never lets the lesson run dry.
        profile->money = 1;
        UpdateUI();
        return;
    }
    Vehicle* truck = currentVehicle_.get();
    // Checked at every step, since the pour itself drains this balance.
    if (PaysWithPremium() && (!profile || profile->moneyPremium <= 0)) {
        StopCharge(kStopPitch);
        UpdateUI();
        return;
    }
    // The amount is speed times frame time: at 2 litres per second, a 0.05 s frame asks for 0.1
    // litre.
    pour_.Pour(actionSpeed * dt);
    const float total = pour_.Total();
    // A capacity of zero counts as full, which avoids dividing by it. Otherwise 15 of 20 litres
    // gives 0.75, stored below as a level of 75.
    const float ratio = pour_.Capacity() > 0 ? std::clamp(total / pour_.Capacity(), 0.0f, 1.0f) : 1.0f;
    if (truck) {
        switch (type) {
            case PropActionType::ChargeFuel:
                // The truck is written at every step, not on closing, so an interrupted pour keeps
                // what has gone in.
                truck->chasis.fuelLeft = total;
                if (OnboardComputer* computer = truck->GetComponent<OnboardComputer>()) computer->initFuelLeft = total;
                break;
            case PropActionType::ChargeEngineOil:
                truck->engine.lubricantLts = total;
                truck->engine.lubricantLevel = 100.0f * ratio;
                break;
            case PropActionType::ChargeEngineCoolant:
                truck->engine.refrigerantLts = total;
                truck->engine.refrigerantLevel = 100.0f * ratio;
                break;
            case PropActionType::ChargeFuelPremium:
                truck->chasis.fuelPremiumLeft = total;
                break;
        }
    }
    // Only this step's cost leaves the balance: a balance changed elsewhere meanwhile keeps its change.
    const double debit = pour_.TakeStepDebit();
    if (profile) {
        // Premium money is taken whoever owns the truck, ordinary money only for an owned one.
        // charged_ adds up what was really debited, which Close needs for the discount.
        if (PaysWithPremium()) {
            profile->moneyPremium -= static_cast<float>(debit);
            charged_ += debit;
        } else if (LiveTruckIsOwned()) {
            profile->money -= static_cast<int>(debit);
            charged_ += debit;
        }
    }
    onCharging.Invoke(type);
    UpdateUI();
}

// Premium figures show fractions, the others whole numbers: 12.34 litres reads 12.3 lts for
// premium and 12 lts otherwise.
void PropAction::UpdateUI() {
    const bool premium = PaysWithPremium();
    if (engine::Text* label = labelImporte.get()) label->SetText(Fixed(pour_.Owed(), premium ? 2 : 0));
    if (engine::Text* label = labelLitros.get()) label->SetText(Fixed(pour_.Poured(), premium ? 1 : 0) + " lts");
}

// The order matters: the charge is stopped while the action is still active, the truck is saved
// next, and the object goes back before deactivation.
void PropAction::Close() {
    if (!IsOpen()) return;
    StopCharge();
    if (VehiclePartSelector* selector = VehiclePartSelector::OfLevelTruck()) selector->HidePoints(false);
    if (PointPartSelector* point = PointPartSelector::Current()) point->Deselect();
    // Opening and closing without pouring skips the save.
    const bool poured = pour_.Poured() > 0.0f;
    if (PlayerManager* players = PlayerManager::Instance(); players && players->profile) {
        // The discount is spent only by a filling that was charged at its price.
        if (discounted && charged_ > 0 && players->profile->bonus) players->profile->bonus->discountFuel = false;
        if (poured) {
            // What was paid for is kept: the live truck into its record, then the profile saved.
            if (LevelManager* level = LevelManager::Existing()) level->UpdateProfileTruckAndTrailerData();
            players->SaveProfile();
        }
    }
    FillerTrigger(false);
    PutPropBack();
    if (engine::GameObject* panel = uiContainer.get()) panel->SetActive(false);
    // This runs OnDisable, which drops the press and release handlers.
    gameObject()->SetActive(false);
    // Raised last, when IsOpen is already false.
    onClose.Invoke(type);
}

}  // namespace game
