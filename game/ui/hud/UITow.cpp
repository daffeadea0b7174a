/*
 * Prices and sells four truck services from one panel, and carries out the two tows. Build lays
 * out the cards and wires their clicks. Open then works out the prices in a fixed order:
 * GetGPSData finds the sites and sets the base prices, and the tyre and battery checks read those
 * and lift their shades. A click takes the stored price through Charge and starts a routine on the
 * UIManager. For a tow, MovePlayerTo unhooks, freezes, teleports and wakes the rig across many
 * frames, and TowMoveCleanUp undoes the pauses however that routine ends.
 */
#include "game/ui/hud/UITow.h"

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/PlayerManager.h"
#include "game/data/Bonus.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/GameOptions.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ResourcesManager.h"
#include "game/jobs/TowPrices.h"
#include "game/presentation/OnboardComputer.h"
#include "game/presentation/SoundManager.h"
#include "game/traffic/TrafficManager2.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIMoney.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/ui/hud/HudIcons.h"
#include "game/ui/hud/LiveMessageManager.h"
#include "game/ui/ingame/UIManager.h"
#include "game/world/GPS.h"
#include "game/world/LevelManager.h"
#include "game/world/MapPartStatusScheduler.h"

namespace game {

namespace {

// Paths from a building's root, used with Transform::Find. ResolveEdificioRoot relies on the spawn
// points lying exactly three levels below that root, so a change in depth here needs a change
// there.
constexpr const char* kSpawnsPath = "contenedor/spawns";
constexpr const char* kTruckSpawn = "contenedor/spawns/spawn_truck1";
constexpr const char* kTrailerSpawn = "contenedor/spawns/spawn_truck2";

// The cast is unchecked, so pass only components whose transform really is a RectTransform, as the
// UI nodes built here have.
engine::RectTransform* RectOf(engine::Component* c) {
    return static_cast<engine::RectTransform*>(c->transform());
}

std::string Money(int value) {
    return "$" + UIMoney::Grouped(value);
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->SetText(text);
}

Vehicle* LevelTruck() {
    LevelManager* level = LevelManager::Existing();
    return level ? level->currentVehicle.get() : nullptr;
}

// The level's trailer while the truck pulls it.
Trailer* PulledTrailer() {
    // The level keeps its trailer even when it stands uncoupled, so the truck's own coupling is
    // compared with it. A parked trailer gives null and its tyres stay out of the repair price.
    LevelManager* level = LevelManager::Existing();
    Vehicle* truck = level ? level->currentVehicle.get() : nullptr;
    Trailer* trailer = level ? level->currentTrailer.get() : nullptr;
    if (!truck || !trailer || truck->chasis.trailer.get() != trailer) return nullptr;
    return trailer;
}

// One service of the panel: a card with its symbol, name, price and a shade over it while it is not
// offered.
struct ServiceCard {
    // Plain pointers, held just long enough for Build to copy them into the panel's own
    // references.
    engine::Button* button;
    engine::Text* price;
    engine::GameObject* blocker;
};

// Children are added from back to front, with the shade last so that it covers the badge, name and
// price. The card comes back with its shade hidden and "$0" as its price; Open fills in the real
// state later.
ServiceCard MakeCard(engine::Transform* parent, HudIcon icon, const char* name, const std::string& title,
                     const engine::Vector2& offset) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::Button* button =
        engine::DefaultControls::CreateButton(parent, "", engine::ButtonLook::Secondary, style);
    button->gameObject()->SetName(name);
    UICanvas::Place(button->gameObject(), {0.5f, 0.5f}, offset, {250, 240});
    // The symbol on a round badge, the name under it and the price at the foot.
    engine::Image* badge = engine::DefaultControls::CreateImage(
        button->transform(), engine::ProceduralSprites::Circle(96), engine::Color(1.0f, 0.60f, 0.16f, 0.16f));
    // The decorations and texts ignore the pointer, so a press on them reaches the button beneath.
    badge->SetRaycastTarget(false);
    UICanvas::Place(badge->gameObject(), {0.5f, 1.0f}, {0, -18}, {92, 92});
    engine::Image* symbol =
        engine::DefaultControls::CreateImage(badge->transform(), HudIcons::Get(icon), style.accent);
    symbol->SetRaycastTarget(false);
    symbol->SetPreserveAspect(true);
    UICanvas::Place(symbol->gameObject(), {0.5f, 0.5f}, {0, 0}, {64, 64});
    // Three lines: the longer languages need them for "tow to the nearest workshop".
    engine::Text* label = UICanvas::Label(button->transform(), title, 18, style.text, true);
    label->SetRaycastTarget(false);
    UICanvas::Place(label->gameObject(), {0.5f, 1.0f}, {0, -114}, {234, 66});
    engine::Text* price = UICanvas::Label(button->transform(), "$0", 32, style.positive, true);
    price->SetRaycastTarget(false);
    UICanvas::Place(price->gameObject(), {0.5f, 0.0f}, {0, 16}, {230, 42});
    engine::Image* shade =
        UICanvas::Rectangle(button->transform(), engine::Color(0.03f, 0.04f, 0.05f, 0.72f), 14);
    RectOf(shade)->Stretch();
    shade->gameObject()->SetName("Blocker");
    engine::Text* unavailable =
        UICanvas::Label(shade->transform(), UIText("not_needed", "Not needed"), 20, style.textMuted, true);
    // Over the dimmed symbol, so the service's own name stays readable beneath the shade.
    UICanvas::Place(unavailable->gameObject(), {0.5f, 1.0f}, {0, -49}, {230, 30});
    shade->gameObject()->SetActive(false);
    return {button, price, shade->gameObject()};
}

}  // namespace

// Returns the panel hidden and without prices. Open fills in the figures but does not activate the
// root, so showing the panel is left to the caller.
UITow* UITow::Build(engine::Transform* parent, std::function<void()> close) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::GameObject* root = UICanvas::Node("PanelTow", parent);
    RectOf(root->GetComponent<engine::RectTransform>())->Stretch();
    engine::Image* dim = UICanvas::Rectangle(root->transform(), engine::Color(0.02f, 0.03f, 0.04f, 0.72f));
    RectOf(dim)->Stretch();
    engine::GameObject* card = UICanvas::SolidPanel(root->transform());
    card->SetName("TowCard");
    UICanvas::Place(card, {0.5f, 0.5f}, {0, 0}, {1160, 470});
    engine::Text* title =
        UICanvas::Label(card->transform(), UIText("tow_service", "Tow Service"), 34, style.accent, true);
    UICanvas::Place(title->gameObject(), {0.5f, 1.0f}, {0, -34}, {700, 46});

    auto* tow = root->AddComponent<UITow>();
    tow->panelTow = root;
    // The four cards are 250 wide with centres 286 apart, which leaves gaps of 36. The outer ones
    // end at 429 + 125 = 554 from the middle, inside the panel's half width of 580.
    const ServiceCard taller = MakeCard(card->transform(), HudIcon::Tow, "ButtonTowTaller",
                                        UIText("tow_to_workshop", "Tow to the nearest workshop"), {-429, 10});
    const ServiceCard fuel =
        MakeCard(card->transform(), HudIcon::Fuel, "ButtonTowFuel",
                 UIText("tow_to_gas_station", "Tow to the nearest gas station"), {-143, 10});
    const ServiceCard batt = MakeCard(card->transform(), HudIcon::Battery, "ButtonChargeBatt",
                                      UIText("roadside_battery", "Charge the battery here"), {143, 10});
    const ServiceCard tyres = MakeCard(card->transform(), HudIcon::TruckSystems, "ButtonRepairTyres",
                                       UIText("roadside_tyres", "Repair the tyres here"), {429, 10});
    tow->buttonTaller = taller.button;
    tow->buttonFuel = fuel.button;
    tow->buttonChargeBatt = batt.button;
    tow->buttonRepairTyres = tyres.button;
    tow->tallerCost = taller.price;
    tow->fuelCost = fuel.price;
    tow->chargeBattCost = batt.price;
    tow->repairTyresCost = tyres.price;
    // Only the two roadside cards hand over their shade. The tow cards are never dimmed: a missing
    // site shows as "-" and is refused on the click.
    tow->battBlocker = batt.blocker;
    tow->tyreBlocker = tyres.blocker;
    // The handlers hold a checked reference instead of a bare pointer, so a click that arrives
    // after the panel is destroyed does nothing.
    engine::Ref<UITow> self = tow;
    taller.button->onClick += [self] {
        if (self) self->TowTaller();
    };
    fuel.button->onClick += [self] {
        if (self) self->TowFuel();
    };
    batt.button->onClick += [self] {
        if (self) self->TowChargeBatt();
    };
    tyres.button->onClick += [self] {
        if (self) self->TowRepairTyres();
    };

    // The tow discount's badge beside the title.
    engine::GameObject* badge = UICanvas::Node("BonusImage", card->transform());
    UICanvas::Place(badge, {1.0f, 1.0f}, {-120, -34}, {190, 40});
    engine::Image* badgeBack = UICanvas::Rectangle(badge->transform(), style.positive, 12);
    RectOf(badgeBack)->Stretch();
    engine::Image* badgeIcon = engine::DefaultControls::CreateImage(
        badge->transform(), HudIcons::Get(HudIcon::Discount), engine::Color(0.05f, 0.08f, 0.06f, 1));
    UICanvas::Place(badgeIcon->gameObject(), {0.0f, 0.5f}, {24, 0}, {30, 30});
    engine::Text* badgeText = UICanvas::Label(badge->transform(), UIText("discount", "Discount"), 20,
                                              engine::Color(0.05f, 0.08f, 0.06f, 1), true);
    UICanvas::Place(badgeText->gameObject(), {0.5f, 0.5f}, {14, 0}, {140, 30});
    tow->bonusImage = badge;
    badge->SetActive(false);

    engine::Button* closeButton =
        engine::DefaultControls::CreateButton(card->transform(), UIText("close", "Close"));
    UICanvas::Place(closeButton->gameObject(), {0.5f, 0.0f}, {0, 40}, {260, 60});
    // An empty function is not subscribed, because calling one throws std::bad_function_call.
    if (close) closeButton->onClick += std::move(close);
    root->SetActive(false);
    return tow;
}

const GameOptions& UITow::Options() const {
    // Static because the method returns a reference: the defaults must outlive the call when no
    // options are loaded.
    static const GameOptions defaults;
    const GameOptions* options = ResourcesManager::Options();
    return options ? *options : defaults;
}

bool UITow::DiscountActive() const {
    const PlayerManager* player = PlayerManager::Existing();
    return player && player->profile && player->profile->bonus && player->profile->bonus->discountTow;
}

// Both shades go up first, since the checks below only ever take them down. GetGPSData must run
// before the checks: they use priceRepairTyres and priceChargeBatt, which it sets.
void UITow::Open() {
    Show(bonusImage, DiscountActive());
    Show(tyreBlocker, true);
    Show(battBlocker, true);
    GetGPSData();
    CheckTyresStatus();
    CheckBattStatus();
}

// Accepts either a spawn point or some other transform of the building and returns the building's
// root. When neither search succeeds it returns the transform it was given, so only a null input
// gives null.
engine::Transform* UITow::ResolveEdificioRoot(engine::Transform* t) {
    if (!t) return nullptr;
    if (t->name().starts_with("spawn_truck")) {
        // From root/contenedor/spawns/spawn_truck1 two steps up reach "contenedor" and the third
        // reaches the root. A spawn point with fewer ancestors is returned itself.
        engine::Transform* grandparent = t->parent() ? t->parent()->parent() : nullptr;
        return grandparent && grandparent->parent() ? grandparent->parent() : t;
    }
    engine::Transform* candidate = t;
    // Looks at the transform itself and at most three of its ancestors, and takes the nearest one
    // that contains the spawns path.
    for (int i = 0; i < 4 && candidate; ++i, candidate = candidate->parent())
        if (candidate->Find(kSpawnsPath)) return candidate;
    return t;
}

std::pair<engine::Transform*, engine::Transform*> UITow::GetSpawnPair(engine::Transform* root) {
    if (!root) return {nullptr, nullptr};
    engine::Transform* main = root->Find(kTruckSpawn);
    engine::Transform* secondary = root->Find(kTrailerSpawn);
    // Both halves are null only for a null root. That is why a null main spawn can stand for "no
    // such site" in the rest of the panel.
    return {main ? main : root, secondary ? secondary : root};
}

void UITow::GetGPSData() {
    GPS* gps = GPS::OfLevelTruck();
    // Without a GPS the null passes through both helpers and ends up as a null pair, so the site
    // counts as absent.
    const auto [tallerMain, tallerSecondary] =
        GetSpawnPair(ResolveEdificioRoot(gps ? gps->GetClosestTaller() : nullptr));
    const auto [fuelMain, fuelSecondary] =
        GetSpawnPair(ResolveEdificioRoot(gps ? gps->GetClosestGasStation() : nullptr));
    truckTallerMain = tallerMain;
    truckTallerSecondary = tallerSecondary;
    truckFuelMain = fuelMain;
    truckFuelSecondary = fuelSecondary;
    const Vehicle* truck = LevelTruck();
    const engine::Vector3 from = truck ? truck->transform()->position() : engine::Vector3::zero();
    const auto km = [&](const engine::Ref<engine::Transform>& to) {
        // A missing site counts as 0 km, so the prices below are still computed from a defined
        // distance.
        return to ? TowPrices::Kilometres(engine::Vector3::Distance(from, to->position())) : 0;
    };
    kmToTaller = km(truckTallerMain);
    kmToFuel = km(truckFuelMain);
    const GameOptions& options = Options();
    priceToTaller = TowPrices::Tow(kmToTaller, options);
    priceToFuel = TowPrices::Tow(kmToFuel, options);
    // Both roadside prices derive from the gas station tow and are taken before the discount.
    // Computed after it, they would start from a reduced price and the battery charge would be
    // discounted twice.
    priceChargeBatt = TowPrices::Roadside(priceToFuel, options);
    priceRepairTyres = TowPrices::Roadside(priceToFuel, options);
    if (DiscountActive()) {
        // The tyre price is left at its full value here, because CheckTyresStatus discounts the
        // finished total. Reducing both would apply the bonus twice.
        priceToTaller = TowPrices::Discounted(priceToTaller, options.menuTowBonus);
        priceToFuel = TowPrices::Discounted(priceToFuel, options.menuTowBonus);
        priceChargeBatt = TowPrices::Discounted(priceChargeBatt, options.menuTowBonus);
    }
    // A site the map lacks offers nothing: its tow says so when chosen.
    SetText(tallerCost, truckTallerMain ? Money(priceToTaller) : "-");
    SetText(fuelCost, truckFuelMain ? Money(priceToFuel) : "-");
}

// Adds up the tyre state of the truck and of a coupled trailer, component by component. With (1,
// 0) for the truck and (0, 2) for the trailer the sum is (1, 2), so 1 goes in as punctured and 2
// as broken. The conversion to int drops fractions.
void UITow::CheckTyresStatus() {
    engine::Vector2 status;
    if (const Vehicle* truck = LevelTruck()) status = truck->chasis.GetTyresStatus();
    if (const Trailer* trailer = PulledTrailer()) status = status + trailer->GetTyresStatus();
    puncturedTyresCost = static_cast<int>(status.x);
    brokenTyresCost = static_cast<int>(status.y);
    totalTyresRepairCost = TowPrices::TyreRepair(puncturedTyresCost, brokenTyresCost, priceRepairTyres);
    if (DiscountActive())
        totalTyresRepairCost = TowPrices::Discounted(totalTyresRepairCost, Options().menuTowBonus);
    SetText(repairTyresCost, "$0");
    // With nothing to repair, the shade that Open raised stays up and the price stays at "$0".
    if (totalTyresRepairCost > 0) {
        Show(tyreBlocker, false);
        SetText(repairTyresCost, Money(totalTyresRepairCost));
    }
}

void UITow::CheckBattStatus() {
    SetText(chargeBattCost, "$0");
    const Vehicle* truck = LevelTruck();
    // The comparison is strict: 20.9 V lifts the shade, exactly 21 V does not. Without a truck the
    // service stays shaded.
    if (truck && truck->battery.tension < kChargeBelowVolts) {
        Show(battBlocker, false);
        SetText(chargeBattCost, Money(priceChargeBatt));
    }
}

// The discount is spent by whichever service is bought first. Clearing it here does not alter the
// amount, since the price passed in was already reduced when the panel was opened. Without a
// profile nothing is taken and the caller carries on.
void UITow::Charge(int price) {
    PlayerManager* player = PlayerManager::Existing();
    if (!player || !player->profile) return;
    if (player->profile->bonus) player->profile->bonus->discountTow = false;
    player->SpendMoney(price, true);
}

void UITow::TowTaller() {
    Tow(true);
}

void UITow::TowFuel() {
    Tow(false);
}

void UITow::Tow(bool toWorkshop) {
    // This test comes before Charge, so a tow without a destination costs nothing and leaves the
    // discount in place.
    if (!(toWorkshop ? truckTallerMain : truckFuelMain)) {
        LiveMessageManager* messages = LiveMessageManager::Instance();
        messages->Custom(UIText("tow_not_available", "The towing service is not available right now."), 3,
                         messages->prohibido, 1.0f);
        return;
    }
    Charge(toWorkshop ? priceToTaller : priceToFuel);
    // The sound fade and the streaming pause started here are both undone by TowMoveCleanUp, at
    // the end of the rig's move.
    SoundManager::Instance()->StartFadeOutMasterChannel();
    if (MapPartStatusScheduler::Instance) MapPartStatusScheduler::Pause();
    UIManager* hub = UIManager::Instance();
    hub->Run(toWorkshop ? hub->FadeOutTowToTaller() : hub->FadeOutTowToFuel());
}

void UITow::TowChargeBatt() {
    Charge(priceChargeBatt);
    UIManager* hub = UIManager::Instance();
    hub->Run(hub->FadeOutBattCharge());
}

void UITow::TowRepairTyres() {
    // Charges the total for the truck and coupled trailer, as CheckTyresStatus last computed it,
    // not the base priceRepairTyres.
    Charge(totalTyresRepairCost);
    UIManager* hub = UIManager::Instance();
    hub->Run(hub->FadeOutRepairTyres());
}

engine::Routine UITow::RefreshMapPartsAfterTeleport(int warmupChunk, int tempBudget, bool autoResume) {
    engine::Ref<MapPartStatusScheduler> scheduler = MapPartStatusScheduler::Instance;
    if (!scheduler) co_return;
    // The budget is shared by the whole scheduler, so the old value is kept and put back after the
    // warm-up. The reference is tested again then, because the scheduler may be destroyed during
    // the wait.
    const int budget = scheduler->budgetPerFrame;
    scheduler->budgetPerFrame = tempBudget;
    co_await scheduler->WarmupInitialState(warmupChunk, autoResume);
    if (scheduler) scheduler->budgetPerFrame = budget;
}

engine::Routine UITow::MovePlayerToTaller() {
    co_await MovePlayerTo(true);
}

engine::Routine UITow::MovePlayerToFuel() {
    co_await MovePlayerTo(false);
}

namespace {

// The move's last step, also when the move is stopped on the way (the level is left): the map's
// streaming and the sound come back.
struct TowMoveCleanUp {
    // Checked references, because the panel and the sound manager may already be gone when a
    // stopped routine's locals are destroyed.
    engine::Ref<UITow> tow;
    engine::Ref<SoundManager> sound;
    bool resumeTraffic = false;
    ~TowMoveCleanUp() {
        // Traffic is resumed only if this move paused it, which the workshop tow never does.
        if (TrafficManager2* traffic = TrafficManager2::Existing(); traffic && resumeTraffic) traffic->ResumeAllTraffic();
        if (UITow* t = tow.get()) t->isMoving = false;
        if (MapPartStatusScheduler::Instance) MapPartStatusScheduler::Resume();
        if (SoundManager* s = sound.get()) s->StartFadeInMasterChannel();
    }
};

}  // namespace

// Runs over many frames, and the truck, trailer or spawn point may be destroyed in any of the
// waits. They are therefore held as checked references and tested again at several points after a
// wait.
engine::Routine UITow::MovePlayerTo(bool toWorkshop) {
    isMoving = true;
    shouldMoveTrailer = false;
    // Created before the first co_return, so that the early exits below also clear isMoving and
    // bring back streaming and sound.
    TowMoveCleanUp cleanUp{this, SoundManager::Existing()};
    LevelManager* level = LevelManager::Existing();
    engine::Ref<Vehicle> truck = level ? level->currentVehicle.get() : nullptr;
    engine::Ref<Trailer> trailer = level ? level->currentTrailer.get() : nullptr;
    // Local copies fix the destination for this move; pricing the panel again meanwhile overwrites
    // the members but not these.
    engine::Ref<engine::Transform> main = toWorkshop ? truckTallerMain : truckFuelMain;
    engine::Ref<engine::Transform> secondary = toWorkshop ? truckTallerSecondary : truckFuelSecondary;
    if (!truck || !main) co_return;
    if (!toWorkshop) {
        // The station's road is cleared of traffic while the rig is put down there.
        if (TrafficManager2* traffic = TrafficManager2::Existing()) {
            // Set before the wait, so that traffic is resumed even if the routine is stopped while
            // the pause is still under way.
            cleanUp.resumeTraffic = true;
            co_await traffic->PauseAllTraffic();
        }
        // Tops up only a nearly empty tank: 0.8 litres become 2, while 5 stay 5.
        if (truck->chasis.fuelLeft < kMinimumFuelLitres) {
            truck->chasis.fuelLeft = kMinimumFuelLitres;
            // Fuel put in is not fuel the trip used.
            if (OnboardComputer* trip = truck->GetComponent<OnboardComputer>()) trip->FuelChargeRefresh();
        }
    }
    truck->engine.StopEngineToRepair();
    const CurrentJobSaveData* job = level->currentJobData.get();
    PlayerManager* player = PlayerManager::Existing();
    // The profile's current job takes precedence; the level's job data serves when the profile has
    // none.
    if (player && player->profile && player->profile->currentJob) job = player->profile->currentJob.get();
    // The trailer comes along only if the job uses one and it is coupled to this truck at this
    // moment. Otherwise shouldMoveTrailer stays false and the trailer is not teleported.
    if (job && job->HasTrailerSelected() && trailer && truck->chasis.trailer.get() == trailer.get()) {
        trailer->UnHookTrailer();
        shouldMoveTrailer = true;
        // The legs go down before the coupling lets go; a coupling that never does is released at once.
        float waited = 0;
        // Counts physics time, not frames, and ends early once the coupling is free or either
        // vehicle disappears.
        while (truck && trailer && truck->chasis.trailer && waited < kUncoupleTimeoutSeconds) {
            co_await engine::WaitForFixedUpdate();
            waited += engine::Time::fixedDeltaTime();
        }
        if (truck && trailer && truck->chasis.trailer) trailer->UnHookTrailerImmediately();
    }
    if (!truck) co_return;
    const bool moveTrailer = shouldMoveTrailer && trailer;
    if (moveTrailer) {
        // The automatic checker goes off before the physics and returns after it at the end, so it
        // is not active while the physics is switched by hand.
        trailer->ActivateAutoPhysicsChecker(false);
        trailer->ActivatePhysicAndWheels(false);
    }
    truck->ActivateAutoPhysicsChecker(false);
    truck->ActivatePhysicAndWheels(false);
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (!truck || !main) co_return;
    const engine::Vector3 lift(0, kSpawnLift, 0);
    // The lift raises the target along y only: a spawn point at height 12 puts the truck at 12.5.
    // The physics is still off, so the rig does not drop until it is enabled below.
    truck->Teleport(main->position() + lift, main->rotation());
    CanvasManager* hud = CanvasManager::Existing();
    // EngageParkBrake is a toggle, so it is called only when the brake is off; a second call would
    // release it.
    if (hud && !truck->brake.isParkBrakeActive) hud->EngageParkBrake();
    if (moveTrailer && trailer && secondary) {
        trailer->Teleport(secondary->position() + lift, secondary->rotation());
        trailer->ResetTrailerForTow();
    }
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // Runs while the rig is still frozen, so the map parts around the new place are brought up to
    // date before its physics returns. Automatic resuming is declined because the clean-up resumes
    // the scheduler.
    co_await RefreshMapPartsAfterTeleport(500, 500, false);
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (!truck) co_return;
    truck->ActivatePhysicAndWheels(true);
    truck->ActivateAutoPhysicsChecker(true);
    if (moveTrailer && trailer) {
        trailer->ActivatePhysicAndWheels(true);
        trailer->ActivateAutoPhysicsChecker(true);
    }
    // A toggle: the brake set for the move is let go, unless the low air pressure holds it.
    if ((hud = CanvasManager::Existing())) hud->EngageParkBrake();
    // The profile takes over the rig's new state first; saving before that would store the state
    // from before the tow.
    if ((level = LevelManager::Existing())) level->UpdateProfileTruckAndTrailerData();
    if ((player = PlayerManager::Existing())) player->SaveProfile();
}

}  // namespace game
