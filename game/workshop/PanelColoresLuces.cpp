/*
 * Lets the player try colours on one lamp of the level's truck, then pay for one or return to the
 * factory colour. Open reads the lamp's current and default colours, builds the list and fixes the
 * price. Each step through the list paints the truck as a preview, while applying and resetting
 * ask first and then charge. finalColor holds the colour that counts as owned: OnDisable paints it
 * back after a preview, so it must be updated before the window closes on a purchase.
 */
#include "game/workshop/PanelColoresLuces.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/QRN2Manager.h"
#include "game/data/GameOptions.h"
#include "game/presentation/VehicleLights.h"
#include "game/truck/Vehicle.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/ingame/UIManager.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/VehiclePartSelector.h"
#include "game/workshop/WorkshopCharge.h"
#include "game/workshop/WorkshopLook.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

// Null for a missing truck as well as for one without lights, so callers test once.
VehicleLights* Lamps(Vehicle* truck) {
    return truck ? truck->GetComponent<VehicleLights>() : nullptr;
}

}  // namespace

PanelColoresLuces* PanelColoresLuces::Existing() {
    return built_.get();
}

PanelColoresLuces* PanelColoresLuces::Ensure() {
    if (PanelColoresLuces* window = built_.get()) return window;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* box = WorkshopLook::Box("PanelColoresLuces", 400.0f, canvas);
    auto* window = box->AddComponent<PanelColoresLuces>();
    built_ = window;
    engine::Transform* t = box->transform();
    window->lampName = WorkshopLook::Line(t, UIText("lights", "Lights"), 22.0f, 28.0f, true);
    window->lightIcon = UICanvas::Rectangle(t, engine::Color(1, 1, 1, 1), 36.0f);
    UICanvas::Place(window->lightIcon->gameObject(), {0.5f, 1.0f}, {0.0f, -110.0f}, {72.0f, 72.0f});
    window->previousButton = WorkshopLook::SmallButton(t, "<", -120.0f, 252.0f, 64.0f, true);
    window->nextButton = WorkshopLook::SmallButton(t, ">", 120.0f, 252.0f, 64.0f, true);
    window->currentIndexText = WorkshopLook::Line(t, "", 186.0f, 22.0f);
    window->priceText = WorkshopLook::Line(t, "", 220.0f, 22.0f);
    window->bonusImage = WorkshopLook::DiscountMark(t);
    // The two buttons' offsets lie half the box width less 16 apart and each button is half the
    // width less 28, so 12 units stay between them at any box width.
    const float half = WorkshopLook::kBoxWidth / 4.0f;
    const float width = WorkshopLook::kBoxWidth / 2.0f - 28.0f;
    window->resetButton =
        WorkshopLook::SmallButton(t, UIText("workshop_factory_colour", "Factory colour"), -half + 8.0f, 84.0f, width, true);
    window->applyButton = WorkshopLook::SmallButton(t, UIText("apply", "Apply"), half - 8.0f, 84.0f, width);
    WorkshopLook::WideButton(t, UIText("close", "Close"), 20.0f, false, true)->onClick +=
        [window] { window->OnClickClose(); };
    window->previousButton->onClick += [window] { window->OnClickPrevious(); };
    window->nextButton->onClick += [window] { window->OnClickNext(); };
    window->resetButton->onClick += [window] { window->OnClickReset(); };
    window->applyButton->onClick += [window] { window->OnClickApply(); };
    // Warm and cool whites, amber, red, blue, green and violet.
    window->colors = {{1.0f, 0.86f, 0.62f, 1}, {0.74f, 0.86f, 1.0f, 1}, {1.0f, 0.62f, 0.12f, 1},
                      {1.0f, 0.16f, 0.1f, 1},  {0.2f, 0.42f, 1.0f, 1},  {0.24f, 1.0f, 0.42f, 1},
                      {0.7f, 0.3f, 1.0f, 1}};
    if (UIManager* hub = UIManager::Existing()) hub->panelColoresLuces = window;
    box->SetActive(false);
    return window;
}

bool PanelColoresLuces::IsOpen() const {
    return gameObject()->activeSelf();
}

void PanelColoresLuces::Open() {
    // Without a current point the window is not opened.
    if (const PointPartSelector* point = PointPartSelector::Current()) Open(*point);
}

void PanelColoresLuces::Open(const PointPartSelector& point) {
    // Closed before the fields below change: OnDisable paints finalColor on startTruckLightIndex,
    // and both must still belong to the earlier lamp.
    if (IsOpen()) Window::Close();
    Window::Open();
    const LevelManager* level = LevelManager::Existing();
    vehicle = level ? level->currentVehicle.get() : nullptr;
    if (VehiclePartSelector* selector = VehiclePartSelector::OfLevelTruck()) selector->ShowLightPoints();
    startTruckLightIndex = point.lightData.index;
    lightType = point.lightData.lightType;
    const VehicleLights* lamps = Lamps(vehicle.get());
    // White stands in for both colours when the truck has no lights component.
    finalColor = lamps ? lamps->GetCurrentLightColor(startTruckLightIndex) : engine::Color(1, 1, 1, 1);
    defaultLightColor = lamps ? lamps->GetDefaultLightColor(startTruckLightIndex) : engine::Color(1, 1, 1, 1);
    SetAllColorsList();
    const auto found = std::find(allColors.begin(), allColors.end(), finalColor);
    // -1 marks a current colour that is not in the list. colorIndex then starts at 0 and differs
    // from it, so the Apply button shows at once; with a listed colour the two are equal and Apply
    // stays hidden.
    startColorIndex = found == allColors.end() ? -1 : static_cast<int>(found - allColors.begin());
    colorIndex = std::max(startColorIndex, 0);
    if (engine::Image* icon = lightIcon.get()) icon->SetColor({finalColor.r, finalColor.g, finalColor.b, 1.0f});
    UpdatePanel();
    const QRN2Manager* boot = QRN2Manager::Existing();
    const int base = boot && boot->globalSettings ? boot->globalSettings->priceChangeLamp : 0;
    // The price and the discount flag are read together on opening, and the question and the
    // payment both use this pair.
    price = WorkshopCharge::HeldServicePrice(base);
    discounted_ = WorkshopCharge::DiscountHeld();
    if (engine::GameObject* mark = bonusImage.get()) mark->SetActive(discounted_);
    if (engine::Text* text = priceText.get()) text->SetText("<sprite name=money> " + std::to_string(price));
}

void PanelColoresLuces::SetAllColorsList() {
    allColors.clear();
    // The lamp's default goes first, so index 0 is the factory colour, as ConfirmResetLight
    // expects. With the seven fixed colours the list has 8 entries.
    allColors.push_back(defaultLightColor);
    allColors.insert(allColors.end(), colors.begin(), colors.end());
}

void PanelColoresLuces::UpdatePanel() {
    // Shown counting from one: index 0 of 8 reads "1/8".
    if (engine::Text* text = currentIndexText.get())
        text->SetText(std::to_string(colorIndex + 1) + "/" + std::to_string(allColors.size()));
    if (engine::Button* apply = applyButton.get()) apply->gameObject()->SetActive(colorIndex != startColorIndex);
}

void PanelColoresLuces::ShowOnTruck(const engine::Color& color) {
    // A lamp index below 0 paints nothing.
    if (VehicleLights* lamps = Lamps(vehicle.get()); lamps && startTruckLightIndex >= 0)
        lamps->ChangeMaterialColor(startTruckLightIndex, color);
}

void PanelColoresLuces::Step(int by) {
    if (allColors.empty()) return;
    // Stops at either end and does not wrap: with 8 entries, next at index 7 stays at 7.
    colorIndex = std::clamp(colorIndex + by, 0, static_cast<int>(allColors.size()) - 1);
    const engine::Color& c = allColors[static_cast<size_t>(colorIndex)];
    if (engine::Image* icon = lightIcon.get()) icon->SetColor({c.r, c.g, c.b, 1.0f});
    UpdatePanel();
    ShowOnTruck(c);
    // Tells OnDisable that the truck may show a colour that was not paid for.
    previewed_ = true;
}

void PanelColoresLuces::OnClickNext() {
    Step(1);
}

void PanelColoresLuces::OnClickPrevious() {
    Step(-1);
}

void PanelColoresLuces::OnClickApply() {
    const QRN2Manager* boot = QRN2Manager::Existing();
    // The question comes up only when CanBuy agrees to the price.
    if (!boot || !boot->CanBuy(price, true)) return;
    Modal::Instance()->CartelYesNo("", WorkshopCharge::Question("change_light_color_question", price, discounted_),
                                   Modal::WhileAlive(this, [](PanelColoresLuces& w) { w.ConfirmChangeLight(); }),
                                   {});
}

// Going back to the factory colour costs the same as a new colour and asks the same question.
void PanelColoresLuces::OnClickReset() {
    const QRN2Manager* boot = QRN2Manager::Existing();
    if (!boot || !boot->CanBuy(price, true)) return;
    Modal::Instance()->CartelYesNo(
        "", WorkshopCharge::Question("change_light_color_question", price, discounted_, "    <sprite name=discount>"),
        Modal::WhileAlive(this, [](PanelColoresLuces& w) { w.ConfirmResetLight(); }), {});
}

// Both confirmations come through here, after they have set finalColor.
void PanelColoresLuces::Charge() {
    if (LevelManager* level = LevelManager::Existing()) level->UpdateProfileTruckAndTrailerData();
    WorkshopCharge::Pay(static_cast<float>(price), true, discounted_);
}

void PanelColoresLuces::ConfirmChangeLight() {
    // Taken over before Close, so OnDisable repaints the bought colour and not the earlier one.
    if (colorIndex >= 0 && colorIndex < static_cast<int>(allColors.size()))
        finalColor = allColors[static_cast<size_t>(colorIndex)];
    // The chosen entry becomes the starting one, which hides Apply in UpdatePanel.
    startColorIndex = colorIndex;
    Charge();
    UpdatePanel();
    Close();
}

void PanelColoresLuces::ConfirmResetLight() {
    colorIndex = 0;
    finalColor = defaultLightColor;
    // Painted here because a reset can come without any step through the list, and before Charge,
    // so the lamp is changed when the profile is updated.
    ShowOnTruck(finalColor);
    if (engine::Image* icon = lightIcon.get()) icon->SetColor({finalColor.r, finalColor.g, finalColor.b, 1.0f});
    startColorIndex = 0;
    Charge();
    UpdatePanel();
    Close();
}

void PanelColoresLuces::OnDisable() {
    // An unpaid preview goes; a paid colour stays.
    if (previewed_) ShowOnTruck(finalColor);
    // Cleared so that a later disable without a new preview leaves the lamp alone.
    previewed_ = false;
}

}  // namespace game
