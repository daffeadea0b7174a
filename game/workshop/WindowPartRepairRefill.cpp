/*
 * Builds one reusable confirmation window and refills it for whichever service is asked for. A
 * caller gets the window from Ensure and then calls Display, which clears the previous service's
 * widgets, records the truck, wheel and question, and makes a new icon block, bar and buttons.
 * From then on Update reprices the service through UpdatePrice until it is done, except for a
 * patch, which keeps the price given to Display. OnClickYes pays and runs the work through
 * RepairService and sets `done`, which ends the repricing; No and Back both go through OnClickNo.
 */
#include "game/workshop/WindowPartRepairRefill.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerManager.h"
#include "game/data/BattSpecs.h"
#include "game/data/Bonus.h"
#include "game/data/DataCatalogue.h"
#include "game/data/DifferentialSpecs.h"
#include "game/data/GameIcons.h"
#include "game/data/LubricantSpecs.h"
#include "game/data/PlayerProfile.h"
#include "game/data/RefrigerantSpecs.h"
#include "game/data/TyreSpecs.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIFactory.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/ingame/UIManager.h"
#include "game/ui/hud/HudIcons.h"
#include "game/ui/widgets/UIBarIcon.h"
#include "game/ui/widgets/UIPartIcon.h"
#include "game/ui/widgets/UIPartSpecs.h"
#include "game/truck/Vehicle.h"
#include "game/truck/Wheel.h"
#include "game/workshop/PartFigures.h"
#include "game/workshop/RepairService.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

constexpr float kWidth = 620.0f;    // canvas units
constexpr float kHeight = 520.0f;   // canvas units
constexpr float kContent = 250.0f;  // canvas units: the part block over the bar
const engine::Color kInk(0.95f, 0.95f, 0.95f, 1.0f);

// Does nothing when the button is absent, so callers need not check whether Display could build
// the row.
void Show(const engine::Ref<engine::Button>& button, bool show) {
    if (engine::Button* b = button.get()) b->gameObject()->SetActive(show);
}

// Decides only whether the badge is shown; the amount itself comes from RepairService. A missing
// manager, profile or bonus counts as no discount.
bool HoldsDiscount() {
    const PlayerManager* players = PlayerManager::Instance();
    return players && players->profile && players->profile->bonus && players->profile->bonus->discountTaller;
}

// The drawn symbol of a sub-part's kind, where its picture is missing.
HudIcon Symbol(TruckPartType part) {
    // Kinds not listed, such as the air filter or the alternator, share the engine symbol, so a
    // part always has something to draw.
    switch (part) {
        case TruckPartType::EngineLubricantLevel:
        case TruckPartType::GearboxLubricant:
        case TruckPartType::DifferentialLubricant: return HudIcon::OilCan;
        case TruckPartType::EngineCoolantLevel: return HudIcon::Coolant;
        case TruckPartType::Tyre: return HudIcon::TruckAxleLift;
        case TruckPartType::BatteryChargeLevel: return HudIcon::Battery;
        case TruckPartType::Gears:
        case TruckPartType::Clutch:
        case TruckPartType::Differential: return HudIcon::TruckSystems;
        default: return HudIcon::Engine;
    }
}

// The x offset is measured from the row's centre. At 170 wide, buttons at -100 and 100 cover -185
// to -15 and 15 to 185, leaving a gap of 30 between Yes and No, while Back sits at 0.
engine::Button* RowButton(engine::Button* button, float x) {
    UICanvas::Place(button->gameObject(), {0.5f, 0.5f}, {x, 0.0f}, {170.0f, 56.0f});
    return button;
}

}  // namespace

// Looks in the hub's slot first, then in `built_`, and builds only when both come up empty. The
// cast gives null for an empty slot or a window of another type, and the search then goes on. The
// result is left inactive with an empty content and button row, so it has nothing to offer until
// Display fills it.
WindowPartRepairRefill* WindowPartRepairRefill::Ensure() {
    UIManager* hub = UIManager::Existing();
    if (hub)
        if (auto* open = dynamic_cast<WindowPartRepairRefill*>(hub->repairRefill.get())) return open;
    // A level without the hub (a test ground) keeps its one window here.
    if (WindowPartRepairRefill* built = built_.get()) return built;
    engine::Canvas* canvas = UICanvas::Create("WindowPartRepairRefill", 20);
    engine::GameObject* box = UICanvas::SolidPanel(canvas->transform());
    UICanvas::Place(box, {0.5f, 0.5f}, {0, 0}, {kWidth, kHeight});
    auto* window = canvas->gameObject()->AddComponent<WindowPartRepairRefill>();
    engine::Text* heading = UICanvas::Label(box->transform(), "", 30.0f, kInk, true);
    UICanvas::Place(heading->gameObject(), {0.5f, 1.0f}, {0, -18.0f}, {kWidth - 40.0f, 40.0f});
    UICanvas::FitText(heading, 18.0f);
    window->title = heading;
    engine::GameObject* content = UICanvas::Node("Content", box->transform());
    UICanvas::Place(content, {0.5f, 1.0f}, {0, -66.0f}, {kWidth - 40.0f, kContent});
    window->contentList = content->transform();
    engine::Text* line = UICanvas::Label(box->transform(), "", 24.0f, kInk);
    UICanvas::Place(line->gameObject(), {0.5f, 0.0f}, {0, 96.0f}, {kWidth - 40.0f, 70.0f});
    UICanvas::FitText(line, 14.0f);
    window->question = line;
    engine::GameObject* buttons = UICanvas::Node("Buttons", box->transform());
    UICanvas::Place(buttons, {0.5f, 0.0f}, {0, 20.0f}, {kWidth - 40.0f, 60.0f});
    window->buttonList = buttons->transform();
    engine::GameObject* bonus = UICanvas::Rectangle(box->transform(), engine::Color(1.0f, 0.82f, 0.3f, 1), 10)->gameObject();
    UICanvas::Place(bonus, {1.0f, 1.0f}, {-14.0f, -14.0f}, {64.0f, 30.0f});
    engine::Text* percent = UICanvas::Label(bonus->transform(), "%", 22.0f, engine::Color(0.1f, 0.1f, 0.1f, 1), true);
    UICanvas::Place(percent->gameObject(), {0.5f, 0.5f}, {0, 0}, {64.0f, 30.0f});
    bonus->SetActive(false);
    window->bonusImage = bonus;
    canvas->gameObject()->SetActive(false);
    // Registered in both places: the hub's slot is what the next Ensure checks first, and `built_`
    // answers when there is no hub.
    if (hub) hub->repairRefill = window;
    built_ = window;
    return window;
}

// Tries three sources in order: the icon of the model fitted to the truck, the shared icon for the
// kind, and the drawn symbol. For a battery that means the icon of `battery.specs`; without a
// truck or specs, the shared `thunderbolt`; without the icon catalogue, HudIcon::Battery. It reads
// `vehicle_` and `wheel_`, so Display has to set those first.
std::shared_ptr<engine::Sprite> WindowPartRepairRefill::PictureOf(TruckPartType part) {
    const GameIcons* icons = DataCatalogue::gameIcons();
    const Vehicle* truck = vehicle_.get();
    // The fluids, the tyre, the battery and the final drive show the fitted model's own picture.
    const IconDataAsset* fitted = nullptr;
    // A pointer to member names the wanted icon before it is known whether the catalogue exists;
    // it is applied to `icons` only after both have been checked for null.
    const AssetReferenceSprite GameIcons::*field = nullptr;
    switch (part) {
        case TruckPartType::AirFilter: field = &GameIcons::engineAirFilter; break;
        case TruckPartType::Radiator: field = &GameIcons::engineRadiator; break;
        case TruckPartType::Alternator: field = &GameIcons::engineAlternator; break;
        case TruckPartType::CoolingFan: field = &GameIcons::engineRadiatorFan; break;
        case TruckPartType::WaterPump: field = &GameIcons::engineWaterPump; break;
        case TruckPartType::Carter: field = &GameIcons::engineCarter; break;
        case TruckPartType::Rings: field = &GameIcons::engineRings; break;
        case TruckPartType::ConnectingRods: field = &GameIcons::engineConnectingRods; break;
        case TruckPartType::AirCompressor: field = &GameIcons::engineAirCompressor; break;
        case TruckPartType::Gears: field = &GameIcons::gears; break;
        case TruckPartType::Clutch: field = &GameIcons::clutch; break;
        case TruckPartType::GearboxLubricant:
        case TruckPartType::DifferentialLubricant: field = &GameIcons::engineOilViscosity; break;
        case TruckPartType::EngineLubricantLevel:
            if (truck) fitted = truck->engine.lubricantSpecs;
            field = &GameIcons::engineOil;
            break;
        case TruckPartType::EngineCoolantLevel:
            if (truck) fitted = truck->engine.refrigerantSpecs;
            field = &GameIcons::engineCoolant;
            break;
        case TruckPartType::Tyre:
            // `wheel_` is a plain pointer into the truck, so the truck is tested first and the
            // wheel is not touched once the truck is gone.
            if (truck && wheel_) fitted = wheel_->tyreSpecs;
            field = &GameIcons::tyreLeak;
            break;
        case TruckPartType::BatteryChargeLevel:
            if (truck) fitted = truck->battery.specs;
            field = &GameIcons::thunderbolt;
            break;
        // Has no shared icon: without fitted specs `field` stays null and the part falls to its
        // drawn symbol.
        case TruckPartType::Differential:
            if (truck) fitted = truck->differential.specs;
            break;
    }
    if (fitted) return icons_.Load(fitted->assetIcon, Symbol(part));
    if (!icons || !field) return HudIcons::Get(Symbol(part));
    return icons_.Load(icons->*field, Symbol(part));
}

// Starts the window afresh for one service, whatever the last one left behind. State is set before
// any widget is made, because PictureOf, the button handlers and UpdatePrice all read it. It does
// not open the window. Without a factory the heading and state are still set, but no block, bar or
// buttons appear.
void WindowPartRepairRefill::Display(const std::string& heading, const std::string& questionLine,
                                     const std::vector<std::string>& specs, float startPrice, FloatEvent* barReading,
                                     RepairRefillType type, TruckPartType part, Wheel* wheel,
                                     std::shared_ptr<engine::Sprite> icon) {
    LevelManager* level = LevelManager::Existing();
    vehicle_ = level ? level->currentVehicle.get() : nullptr;
    wheel_ = wheel;
    truckPartType = part;
    refillType = type;
    price = startPrice;
    // Must be cleared here: left true by an earlier service, it would keep Update from pricing
    // this one, and its buttons would stay hidden.
    done = false;
    // Kept apart from the label, since ShowPriceLine puts the whole text together again from it at
    // every repricing.
    questionText = questionLine;
    if (engine::Text* t = title.get()) t->SetText(heading);
    if (engine::Text* q = question.get()) {
        q->gameObject()->SetActive(true);
        q->SetText("");
    }
    if (engine::GameObject* mark = bonusImage.get()) mark->SetActive(false);
    // The window is reused, so the last service's block, bar and buttons have to go or they would
    // pile up under the new ones. Either list may be missing and is then skipped.
    for (engine::Transform* parent : {contentList.get(), buttonList.get()})
        if (parent)
            for (engine::Transform* child : parent->children()) engine::Object::Destroy(child->gameObject());
    // Comes before PictureOf below, which loads through the same `icons_`; released later, the new
    // picture would be let go along with the old ones.
    icons_.Release();
    UIFactory* factory = UIFactory::Instance();
    if (factory && contentList) {
        // The part's icon over its explanation, above the bar.
        UIPartSpecs* block = factory->PartSpecs(contentList.get());
        static_cast<engine::RectTransform*>(block->transform())->SetRect({0, 0}, {1, 1}, {0, 26.0f}, {0, -52.0f});
        if (UIPartIcon* picture = block->icon.get()) {
            // A picture handed in by the caller wins; PictureOf runs only when there is none.
            picture->SetPicture(icon ? std::move(icon) : PictureOf(part));
            picture->SetBackgroundShadow();
        }
        PartFigures::Look look;
        look.figureSize = 20.0f;
        look.figureHeight = 84.0f;  // up to three lines each, shrunk to fit in the longer languages
        PartFigures{specs, 0, {}}.Show(*block, look);
        partSpecs = block;
        UIBarIcon* made = nullptr;
        // The kind of service picks the bar: health for a repair, level for a refill, air leak for
        // a patch, energy for a recharge.
        switch (type) {
            case RepairRefillType::Repair: made = factory->HealthBar(contentList.get()); break;
            case RepairRefillType::Refill: made = factory->LevelBar(contentList.get()); break;
            case RepairRefillType::Patch: made = factory->AirLeakBar(contentList.get()); break;
            case RepairRefillType::Recharge: made = factory->EnergyBar(contentList.get()); break;
        }
        bar = made;
        if (made) {
            UICanvas::Place(made->gameObject(), {0.5f, 0.0f}, {0, 8.0f}, {kWidth - 120.0f, 40.0f});
            // With no reading given, the bar is still shown but gets no event to follow.
            if (barReading) made->AddFloatEvent(barReading);
        }
    }
    if (factory && buttonList) {
        // Yes and No show together, Back alone: each set centred.
        btnNo = RowButton(factory->ButtonPhantom(UIText("no", "No"), buttonList.get()), -100.0f);
        btnYes = RowButton(factory->ButtonGreen(UIText("yes", "Yes"), buttonList.get()), 100.0f);
        btnBack = RowButton(factory->ButtonPhantom(UIText("back", "Back"), buttonList.get()), 0.0f);
        // The handlers capture the window itself. The buttons are its own children and are
        // replaced at each Display, so a handler is added once per button and one click acts once.
        btnNo->onClick += [this] { OnClickNo(); };
        btnBack->onClick += [this] { OnClickNo(); };
        btnYes->onClick += [this] { OnClickYes(); };
    }
    // A patch's price is fixed by the caller and Update leaves it alone, so the question and the
    // Yes and No pair must appear now; nothing would bring them up later. The discount mark stays
    // hidden for it.
    if (type == RepairRefillType::Patch) {
        ShowPriceLine();
        Show(btnBack, false);
        return;
    }
    // Priced with the part's first live reading.
    for (const auto* b : {&btnYes, &btnNo, &btnBack}) Show(*b, false);
    if (engine::Text* q = question.get()) q->gameObject()->SetActive(false);
}

// Rounds only the text: a price of 120.4 reads "$ 120" while `price` keeps its fraction and is
// passed on as it is. The amount goes on its own line under the question.
void WindowPartRepairRefill::ShowPriceLine() {
    if (engine::Text* q = question.get()) {
        q->gameObject()->SetActive(true);
        char amount[32];
        std::snprintf(amount, sizeof amount, "$ %.0f", price);
        q->SetText(questionText + "\n" + amount);
    }
    Show(btnYes, true);
    Show(btnNo, true);
}

// Stops once the work is done; another repricing could replace the "Done" text with a price and
// bring Yes back.
void WindowPartRepairRefill::Update() {
    if (refillType != RepairRefillType::Patch && !done) UpdatePrice();
}

void WindowPartRepairRefill::UpdatePrice() {
    Vehicle* truck = vehicle_.get();
    // A tyre keeps the price Display was given. When the truck is gone the last price stands as
    // well, though OnClickYes then refuses to act.
    if (truck && truckPartType != TruckPartType::Tyre) price = RepairService::Price(*truck, truckPartType);
    if (!btnYes) return;
    if (engine::GameObject* mark = bonusImage.get()) mark->SetActive(false);
    // Nothing to charge means nothing to confirm, so only Back is offered. The question is not
    // touched here: if the very first reading is already 0, it stays hidden as Display left it.
    if (price <= 0.0f) {
        Show(btnYes, false);
        Show(btnNo, false);
        Show(btnBack, true);
        return;
    }
    // Reached only with a price above 0, so the mark never accompanies a service that costs
    // nothing. It is read again at each repricing and follows the profile.
    if (engine::GameObject* mark = bonusImage.get()) mark->SetActive(HoldsDiscount());
    ShowPriceLine();
    Show(btnBack, false);
}

// Charges the last price held in `price`, the one on screen. When PayAndRun reports failure the
// window stays as it was, with Yes still available for another try. On success the window remains
// open showing "Done", and the player leaves with Back.
void WindowPartRepairRefill::OnClickYes() {
    Vehicle* truck = vehicle_.get();
    if (!truck) return;
    if (!RepairService::PayAndRun(*truck, truckPartType, price, wheel_)) return;
    done = true;
    if (engine::Text* q = question.get()) {
        q->gameObject()->SetActive(true);
        q->SetText(UIText("done", "Done"));
    }
    if (engine::GameObject* mark = bonusImage.get()) mark->SetActive(false);
    Show(btnYes, false);
    Show(btnNo, false);
    Show(btnBack, true);
    // Update no longer refreshes the price after `done`, so the field is brought up to date here,
    // after the work has changed the part.
    price = RepairService::Price(*truck, truckPartType);
}

// Serves both No and Back. The caller's action is optional and runs after Close, so it finds the
// window already closed.
void WindowPartRepairRefill::OnClickNo() {
    Close();
    if (CloseAction) CloseAction();
}

}  // namespace game
