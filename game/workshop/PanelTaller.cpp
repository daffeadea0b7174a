/*
 * Runs the workshop's button bar and sends each tapped point to the panel that handles it. A mode
 * button goes through ChooseMode, which shows that mode's points and announces an open service
 * window; SelectPointPart then uses the point's type, and for some types the mode, to open a panel
 * or arm the shared repair button. OnClickBack and Close clear the points and panels and announce
 * the closing, with modeOpen_ remembering whether that is still owed. FixedUpdate shows the bar
 * only while the walker is in no action area.
 */
#include "game/workshop/PanelTaller.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/control/FirstPersonController.h"
#include "game/control/OnFootServices.h"
#include "game/core/PlayerManager.h"
#include "game/core/PlayerMessages.h"
#include "game/core/QRN2Manager.h"
#include "game/data/Bonus.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TruckSaveData.h"
#include "game/trailer/Trailer.h"
#include "game/truck/Vehicle.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/ingame/UIManager.h"
#include "game/ui/widgets/MultiLevelButtons.h"
#include "game/workshop/LimiterPanel.h"
#include "game/workshop/PanelColoresLuces.h"
#include "game/workshop/PanelSuspension.h"
#include "game/workshop/PenteTurbinaPanel.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/Taller.h"
#include "game/workshop/TallerPaintColor.h"
#include "game/workshop/TallerPaintSkin.h"
#include "game/workshop/VehiclePartSelector.h"
#include "game/workshop/WindowPartInspect.h"
#include "game/workshop/WindowTyrePSI.h"
#include "game/workshop/WorkshopCharge.h"
#include "game/workshop/WorkshopLook.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

constexpr float kButtonWidth = 138.0f;  // canvas units
constexpr float kBarHeight = 64.0f;     // canvas units
constexpr float kLeftMargin = 20.0f;      // canvas units
constexpr float kRightClearance = 170.0f;  // canvas units: the on-foot panel's walk button

// One row of the bar: the object name ModeButton searches for, the text id with its English
// wording, and the method a click runs.
struct ModeButtonEntry {
    const char* name;
    const char* textId;
    const char* english;
    void (PanelTaller::*handler)();
};

void ShowRefusal(const char* textId) {
    PlayerMessages::ShowLiveMessage(textId, 3, LiveMessageIcon::Prohibido, 1.0f);
}

// Null without a level or a current truck. Looked up at each use, so a truck that has been swapped
// or removed is not held on to.
Vehicle* LevelTruck() {
    const LevelManager* level = LevelManager::Existing();
    return level ? level->currentVehicle.get() : nullptr;
}

}  // namespace

PanelTaller* PanelTaller::Ensure() {
    if (PanelTaller* panel = Existing()) return panel;
    engine::Canvas* canvas = UICanvas::Create("PanelTaller", 6);
    // Switched off before the component is added, so a new panel starts closed; IsOpen reads this
    // same flag.
    canvas->gameObject()->SetActive(false);
    auto* panel = canvas->gameObject()->AddComponent<PanelTaller>();
    engine::GameObject* bar = UICanvas::Node("Botones", canvas->transform());
    // Across the screen, so a narrow screen squeezes the buttons rather than cutting the last off,
    // clear of the on-foot panel's walk button at the bottom right.
    auto* barRect = static_cast<engine::RectTransform*>(bar->transform());
    barRect->SetPivot({0.5f, 0.0f});
    // The anchors span the screen's bottom edge, so the size is what is taken off its width. On a
    // canvas 1280 units wide the bar is 1280 - 190 = 1090 wide and its centre moves 75 to the
    // left, so it runs from 20 to 1110 and leaves 170 free on the right.
    barRect->SetRect({0.0f, 0.0f}, {1.0f, 0.0f}, {-(kRightClearance - kLeftMargin) / 2.0f, 18.0f},
                     {-(kRightClearance + kLeftMargin), kBarHeight});
    auto* layout = bar->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(10);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(true);
    const ModeButtonEntry entries[] = {
        {kBackButton, "back", "Back", &PanelTaller::OnClickBack},
        {kMecanicaButton, "workshop_mechanics", "Mechanics", &PanelTaller::OnClickMecanica},
        {kBodyRepairButton, "workshop_body_repair", "Body repair", &PanelTaller::OnClickBodyRepair},
        {kSuspensionButton, "workshop_suspension", "Suspension", &PanelTaller::OnClickSuspension},
        {kLucesButton, "lights", "Lights", &PanelTaller::OnClickLuces},
        {kRuedasButton, "workshop_wheels", "Wheels", &PanelTaller::OnClickRuedas},
        {kInflarButton, "workshop_inflate", "Inflate", &PanelTaller::OnClickInflar},
        {kPintarButton, "workshop_paint", "Paint", &PanelTaller::OnClickPintar},
        {kPintarColorButton, "color", "Colour", &PanelTaller::OnClickPintarColor},
        {kPintarSkinButton, "workshop_skins", "Skins", &PanelTaller::OnClickPintarSkin},
    };
    for (const ModeButtonEntry& entry : entries) {
        const bool back = entry.handler == &PanelTaller::OnClickBack;
        engine::Button* button = engine::DefaultControls::CreateButton(
            bar->transform(), UIText(entry.textId, entry.english),
            back ? engine::ButtonLook::Secondary : engine::ButtonLook::Primary);
        // ModeButton finds buttons by this name, so it has to match the constant that callers such
        // as PanelSuspension pass.
        button->gameObject()->SetName(entry.name);
        auto* element = button->gameObject()->AddComponent<engine::LayoutElement>();
        // All ten buttons side by side with nine gaps of 10 would want 1470 units, but can be
        // squeezed to half width, 780 in all. The label is fitted below for that reason.
        element->SetPreferredWidth(kButtonWidth);
        element->SetMinWidth(kButtonWidth / 2.0f);
        if (engine::Text* label = WorkshopLook::Label(button)) UICanvas::FitText(label, 12.0f);
        // The workshop's handler first, so back sees the level of the mode it leaves.
        const auto handler = entry.handler;
        // The handler is captured by value, since the entries array ends with this call while the
        // button lives on.
        button->onClick += [panel, handler] { (panel->*handler)(); };
    }
    // Has to stay below the loop, as the order of click handlers described there depends on it.
    panel->botones = bar->AddComponent<MultiLevelButtons>();
    engine::Button* repair = engine::DefaultControls::CreateButton(canvas->transform(), UIText("engine", "Engine"),
                                                                   engine::ButtonLook::Positive);
    // Centred over the bar rather than the screen, 18 + 64 + 16 = 98 units up, which leaves 16
    // above the bar.
    UICanvas::Place(repair->gameObject(), {0.5f, 0.0f}, {-(kRightClearance - kLeftMargin) / 2.0f, 18.0f + kBarHeight + 16.0f},
                    {260.0f, 60.0f});
    repair->gameObject()->SetActive(false);
    panel->buttonRepair = repair;
    panel->buttonRepairText = WorkshopLook::Label(repair);
    engine::Button* enginePanel = engine::DefaultControls::CreateButton(
        canvas->transform(), UIText("engine_panel", "Engine panel"), engine::ButtonLook::Primary);
    // The centres are 280 apart and each button is 260 wide, so 20 units stay free between this
    // one and the repair button.
    UICanvas::Place(enginePanel->gameObject(), {0.5f, 0.0f},
                    {-(kRightClearance - kLeftMargin) / 2.0f + 280.0f, 18.0f + kBarHeight + 16.0f}, {260.0f, 60.0f});
    if (engine::Text* label = WorkshopLook::Label(enginePanel)) UICanvas::FitText(label, 12.0f);
    enginePanel->onClick += [] {
        // The point is read at the click and not when the button was shown, and a click after it
        // was deselected does nothing.
        PointPartSelector* current = PointPartSelector::Current();
        if (!current) return;
        Taller* taller = Taller::Ensure();
        taller->Open();
        taller->SelectPart(*current);
    };
    enginePanel->gameObject()->SetActive(false);
    panel->buttonEnginePanel = enginePanel;
    return panel;
}

// Subscribed only while the panel is active, so taps on points outside the workshop don't reach
// SelectPointPart. The selector is fetched again each time because the level's truck may have
// changed since the last visit.
void PanelTaller::OnEnable() {
    clicked_ = PointPartSelector::OnClickPointPart += [this](PointPartSelector& point) { SelectPointPart(point); };
    partSelector = VehiclePartSelector::OfLevelTruck();
}

void PanelTaller::OnDisable() {
    PointPartSelector::OnClickPointPart -= clicked_;
}

bool PanelTaller::IsOpen() const {
    return gameObject()->activeSelf();
}

// Decides the bar's visibility anew on every step, so a Show or Hide called elsewhere lasts only
// until the next one.
void PanelTaller::FixedUpdate() {
    // The suspension panel owns the screen while it is open.
    if (const PanelSuspension* suspension = PanelSuspension::Existing();
        suspension && (suspension->IsOpen() || suspension->IsReturning()))
        return;
    const FirstPersonController* walker = FirstPersonController::Existing();
    if (walker && walker->currentArea.get())
        Hide();
    else
        Show();
}

void PanelTaller::Open() {
    DeselectBolita();
    HideBolitas();
    gameObject()->SetActive(true);
    // The bar waits for the next FixedUpdate, which knows whether the walker stands in an action
    // area.
    Hide();
}

// Clears points and panels first and switches itself off last. The closing events are sent only if
// a mode is still open, so listeners that were told of an opening also hear of its end, and a
// visit already ended with back is not announced twice.
void PanelTaller::Close() {
    DeselectBolita();
    HideBolitas();
    CloseAllPanels();
    // Back in the cab with a mode still chosen: the action areas come back as after back.
    if (modeOpen_) {
        modeOpen_ = false;
        onClose.Invoke();
        OnFootServices::onServiceWindowClose.Invoke();
    }
    gameObject()->SetActive(false);
}

void PanelTaller::Show() {
    if (MultiLevelButtons* bar = botones.get()) bar->gameObject()->SetActive(true);
}

void PanelTaller::Hide() {
    if (MultiLevelButtons* bar = botones.get()) bar->gameObject()->SetActive(false);
}

void PanelTaller::DeselectBolita() {
    if (PointPartSelector* point = PointPartSelector::Current()) point->Deselect();
}

void PanelTaller::HideBolitas() {
    if (VehiclePartSelector* selector = partSelector.get()) selector->HidePoints(false);
}

// Null when the bar is gone or has no button of that name. Only the buttons held by the
// MultiLevelButtons are searched, so the repair and engine panel buttons can't be found this way.
engine::Button* PanelTaller::ModeButton(const char* name) const {
    const MultiLevelButtons* bar = botones.get();
    if (!bar) return nullptr;
    for (const auto& ref : bar->buttons)
        if (engine::Button* b = ref.get(); b && b->gameObject()->name() == name) return b;
    return nullptr;
}

// The back button always goes along with the mode's own. PanelSuspension hides the pair while it
// is open, which leaves its own close button as the way out.
void PanelTaller::ShowBackAndMode(const char* modeButton, bool show) {
    for (const char* name : {kBackButton, modeButton})
        if (engine::Button* b = ModeButton(name)) b->gameObject()->SetActive(show);
}

// Missing level or vehicle data counts as not owned, so modes that need ownership stay shut when
// in doubt.
bool PanelTaller::TruckOwned() const {
    const LevelManager* level = LevelManager::Existing();
    return level && level->currentVehicleData && level->currentVehicleData->isOwned;
}

// True means the player has been told and the caller must stop; false means go on.
bool PanelTaller::RefuseNotOwned() const {
    if (TruckOwned()) return false;
    Modal::Instance()->CartelAdvice("", PlayerMessages::Translate("cannot_moddify_not_owned_truck"));
    return true;
}

// Records the mode before any point can be tapped, as SelectPointPart reads it to tell apart what
// a tyre, body or paint point should open. Ownership is the caller's job and is not checked here.
void PanelTaller::ChooseMode(BolitasMode mode) {
    bolitasMode = mode;
    VehiclePartSelector* selector = partSelector.get();
    // Without a selector no points appear, but the mode still counts as open and is announced, so
    // back and Close work the same way.
    if (selector) {
        switch (mode) {
            case BolitasMode::Mecanica:
                for (PointPartSelectorType t : {PointPartSelectorType::Engine, PointPartSelectorType::Gearbox,
                                                PointPartSelectorType::Differential, PointPartSelectorType::Battery,
                                                PointPartSelectorType::PenteTurbina, PointPartSelectorType::Limiter})
                    selector->ShowPoints(t);
                break;
            case BolitasMode::Ruedas:
                for (PointPartSelectorType t : {PointPartSelectorType::Tyre, PointPartSelectorType::Rim,
                                                PointPartSelectorType::TyreTrailer, PointPartSelectorType::RimTrailer})
                    selector->ShowPoints(t);
                break;
            case BolitasMode::Inflador:
                selector->ShowPoints(PointPartSelectorType::Tyre);
                selector->ShowPoints(PointPartSelectorType::TyreTrailer);
                break;
            case BolitasMode::Luces:
                selector->ShowLightPoints();
                break;
            case BolitasMode::Suspension:
                selector->ShowPoints(PointPartSelectorType::Body);
                selector->ShowPoints(PointPartSelectorType::BodyTrailer);
                break;
            case BolitasMode::Color:
                selector->ShowPaintColorPoints();
                break;
            case BolitasMode::Skin:
                selector->ShowPaintSkinPoints();
                break;
        }
    }
    // Close relies on this flag to know that the two opening events below still need their closing
    // ones.
    modeOpen_ = true;
    onOpen.Invoke();
    OnFootServices::onServiceWindowOpen.Invoke();
}

// No ownership check, as with inflating: a truck that isn't the player's can be serviced in these
// modes, while wheels, lights, suspension and paint are refused.
void PanelTaller::OnClickMecanica() {
    ChooseMode(BolitasMode::Mecanica);
}

void PanelTaller::OnClickRuedas() {
    if (!RefuseNotOwned()) ChooseMode(BolitasMode::Ruedas);
}

void PanelTaller::OnClickInflar() {
    ChooseMode(BolitasMode::Inflador);
}

void PanelTaller::OnClickLuces() {
    if (!RefuseNotOwned()) ChooseMode(BolitasMode::Luces);
}

// Refuses with a short live message instead of the dialog the other modes use, and has a second
// condition: the job's trailer must not stand too close.
void PanelTaller::OnClickSuspension() {
    if (!TruckOwned()) {
        ShowRefusal("cannot_moddify_not_owned_truck");
        return;
    }
    const LevelManager* level = LevelManager::Existing();
    const Vehicle* truck = LevelTruck();
    const Trailer* trailer = level ? level->currentTrailer.get() : nullptr;
    // Applies only when the job has a trailer selected and both vehicles exist. The distance is
    // measured between the two objects' positions, not their nearest edges, and a trailer exactly
    // at the limit is accepted.
    if (level && level->currentJobData && level->currentJobData->HasTrailerSelected() && truck && trailer &&
        (truck->transform()->position() - trailer->transform()->position()).magnitude() <
            kSuspensionTrailerDistance) {
        ShowRefusal("cannot_moddify_suspension_trailer_close");
        return;
    }
    ChooseMode(BolitasMode::Suspension);
}

void PanelTaller::OnClickPintar() {
    // The colour and skin buttons come next; nothing is shown yet.
    RefuseNotOwned();
}

void PanelTaller::OnClickPintarColor() {
    if (!RefuseNotOwned()) ChooseMode(BolitasMode::Color);
}

void PanelTaller::OnClickPintarSkin() {
    if (!RefuseNotOwned()) ChooseMode(BolitasMode::Skin);
}

// Turns the one shared button into the repair button for the part just tapped: it shows it, gives
// it the part's name and points its click at WindowPartInspect. Does nothing if the button no
// longer exists.
void PanelTaller::ArmRepair(const char* textId) {
    engine::Button* repair = buttonRepair.get();
    if (!repair) return;
    repair->gameObject()->SetActive(true);
    // Without this the handlers would pile up, and after tapping three parts a single click would
    // open the inspection three times.
    repair->onClick.Clear();
    if (engine::Text* label = buttonRepairText.get()) label->SetText(PlayerMessages::Translate(textId));
    repair->onClick += [] {
        // Taken at the click, so the part inspected is the one selected then, even if the
        // selection has moved since the button was armed.
        PointPartSelector* current = PointPartSelector::Current();
        if (!current) return;
        WindowPartInspect* inspect = WindowPartInspect::Ensure();
        // Set before the window opens, so that closing it from then on takes the hub out of full
        // screen.
        inspect->CloseAction = [] {
            if (UIManager* hub = UIManager::Existing()) hub->SetFullScreen(false);
        };
        inspect->Open();
        inspect->SelectPart(*current);
    };
}

// Runs for every tapped point while the panel is active. It first withdraws whatever the previous
// point brought up, then acts on the type; types not listed in the switch only get that clearing.
void PanelTaller::SelectPointPart(PointPartSelector& point) {
    // Hidden first and shown again only by the cases that use it, so a lamp or paint point doesn't
    // leave the last part's repair button on screen.
    if (engine::Button* repair = buttonRepair.get()) repair->gameObject()->SetActive(false);
    // Engine points get two buttons: this one leads to Taller, the repair button to
    // WindowPartInspect.
    if (engine::Button* enginePanel = buttonEnginePanel.get())
        enginePanel->gameObject()->SetActive(point.type == PointPartSelectorType::Engine);
    if (PenteTurbinaPanel* pente = PenteTurbinaPanel::Existing()) pente->Close();
    if (LimiterPanel* limiter = LimiterPanel::Existing()) limiter->Close();
    switch (point.type) {
        case PointPartSelectorType::Engine:
            ArmRepair("engine");
            break;
        case PointPartSelectorType::Battery:
            ArmRepair("battery");
            break;
        case PointPartSelectorType::Gearbox:
            ArmRepair("gearbox");
            break;
        case PointPartSelectorType::Differential:
            ArmRepair("differential");
            break;
        case PointPartSelectorType::Rim:
        case PointPartSelectorType::RimTrailer:
            ArmRepair("rim");
            break;
        case PointPartSelectorType::Tyre:
        case PointPartSelectorType::TyreTrailer:
            if (engine::Text* label = buttonRepairText.get()) label->SetText(PlayerMessages::Translate("tyre"));
            // A tyre point belongs to two modes. When inflating, the pressure window opens
            // directly; in the wheels mode the repair button is armed. In any other mode the
            // button is only shown, with its click action left as it was.
            if (bolitasMode == BolitasMode::Inflador) {
                WindowTyrePSI::OpenForSelectedTyre();
            } else if (bolitasMode == BolitasMode::Ruedas) {
                ArmRepair("tyre");
            } else if (engine::Button* repair = buttonRepair.get()) {
                repair->gameObject()->SetActive(true);
            }
            break;
        case PointPartSelectorType::Lights:
            PanelColoresLuces::Ensure()->Open(point);
            break;
        case PointPartSelectorType::Body:
        case PointPartSelectorType::BodyTrailer:
            // The point's type goes along, as it tells the suspension panel whether to adjust the
            // truck or the trailer.
            if (bolitasMode == BolitasMode::Suspension) PanelSuspension::Ensure()->Open(point.type);
            break;
        case PointPartSelectorType::Paint:
            // Colour and skin share one point type, so only the mode chosen on the bar separates
            // them; in any other mode a paint point opens nothing.
            if (bolitasMode == BolitasMode::Skin)
                TallerPaintSkin::Ensure()->Open(point);
            else if (bolitasMode == BolitasMode::Color)
                TallerPaintColor::Ensure()->Open();
            break;
        case PointPartSelectorType::PenteTurbina:
            PenteTurbinaPanel::Ensure()->Open();
            break;
        case PointPartSelectorType::Limiter:
            LimiterPanel::Ensure()->Open();
            break;
        default:
            break;
    }
}

// Asks before repairing, with two different questions. The owner sees the price and must be able
// to pay it; for a company truck the cost goes to the company, so the player's money isn't looked
// at.
void PanelTaller::OnClickBodyRepair() {
    Vehicle* truck = LevelTruck();
    if (!truck) return;
    // Only a truck with no damage at all is turned away; the slightest damage leads on to the
    // question.
    if (truck->bodywork.totalDamage == 0.0f) {
        ShowRefusal("body_is_healthy");
        return;
    }
    std::string question;
    if (TruckOwned()) {
        const int price = truck->bodywork.GetRepairCost();
        const QRN2Manager* boot = QRN2Manager::Existing();
        if (!boot || !boot->CanBuy(price, true)) return;
        question = WorkshopCharge::Question("repairBody_question", price, WorkshopCharge::DiscountHeld());
    } else {
        question = PlayerMessages::Translate("repairBody_question") + " " +
                   PlayerMessages::Translate("cost_charge_to_company");
    }
    Modal::Instance()->CartelYesNo("", question, Modal::WhileAlive(this, [](PanelTaller& p) { p.ConfirmBodyRepair(); }),
                                   {});
}

// Ownership, truck and cost are looked up afresh, as time may have passed while the question was
// on screen.
void PanelTaller::ConfirmBodyRepair() {
    const bool owned = TruckOwned();
    Vehicle* truck = LevelTruck();
    // Worked out before the fade is started, while the damage it is priced on is still there. A
    // cost of 0 counts as not charged.
    const bool charged = owned && truck && truck->bodywork.GetRepairCost() > 0;
    if (UIManager* hub = UIManager::Existing()) hub->Run(hub->FadeOutBodyRepair(owned));
    // Only a discounted price really charged spends the discount; the company's free repair leaves it.
    if (charged)
        if (PlayerManager* players = PlayerManager::Existing(); players && players->profile && players->profile->bonus)
            players->profile->bonus->discountTaller = false;
    engine::Log::Info(owned ? "El camion es tuyo, se te cobra el repair."
                            : "El camion es de la empresa, Repair bonificado");
}

// Always clears the selection, points and panels, but ends the service window only when leaving a
// mode altogether.
void PanelTaller::OnClickBack() {
    // The level is the one being left. Pressed at level 2, back skips this block and modeOpen_
    // stays as it was; pressed again at level 1, it sends the closing events. If the player goes
    // to the cab in between, Close finds modeOpen_ set and sends them instead.
    if (const MultiLevelButtons* bar = botones.get(); bar && bar->currentLevel <= 1) {
        modeOpen_ = false;
        onClose.Invoke();
        OnFootServices::onServiceWindowClose.Invoke();
    }
    DeselectBolita();
    HideBolitas();
    CloseAllPanels();
}

// Looks panels up with Existing, so clearing the screen doesn't build ones that were never used.
// Both shared buttons are hidden too, since the point they refer to is being dropped.
void PanelTaller::CloseAllPanels() {
    if (engine::Button* repair = buttonRepair.get()) repair->gameObject()->SetActive(false);
    if (engine::Button* enginePanel = buttonEnginePanel.get()) enginePanel->gameObject()->SetActive(false);
    if (Taller* taller = Taller::Existing(); taller && taller->IsOpen()) taller->Close();
    if (PanelColoresLuces* lamps = PanelColoresLuces::Existing()) lamps->Close();
    if (TallerPaintColor* paint = TallerPaintColor::Existing()) paint->Close();
    if (TallerPaintSkin* skin = TallerPaintSkin::Existing()) skin->Close();
    if (PenteTurbinaPanel* pente = PenteTurbinaPanel::Existing()) pente->Close();
    // With unpaid heights this only starts the return: the axles go on moving after the call, and
    // FixedUpdate waits for them through IsReturning.
    if (PanelSuspension* suspension = PanelSuspension::Existing()) suspension->Close();
    if (LimiterPanel* limiter = LimiterPanel::Existing()) limiter->Close();
}

}  // namespace game
