/*
 * Builds the colour panel once, then runs it from preview to payment. Open notes the truck's
 * present look and fixes the price, and a click on a swatch tints the truck at once. Apply checks
 * the money and asks, and OnConfirmApply marks the purchase, updates the profile, pays and closes.
 * Close reads that mark: without it, the noted look goes back on the truck. So the look must be
 * noted before the first preview, and the mark set before Close runs.
 */
#include "game/workshop/TallerPaintColor.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/QRN2Manager.h"
#include "game/data/GameOptions.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/truck/Vehicle.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/workshop/WorkshopCharge.h"
#include "game/workshop/WorkshopLook.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

constexpr float kSwatch = 56.0f;     // canvas units
constexpr float kSwatchGap = 12.0f;  // canvas units
constexpr int kColumns = 5;

// Gives null both for a missing truck and for a truck without visuals, so callers need one test
// for the two cases.
VehicleVisuals* Looks(Vehicle* truck) {
    return truck ? truck->GetComponent<VehicleVisuals>() : nullptr;
}

// Stays squared to spare a root, so it must be compared with a squared limit such as kSameColour.
// A gap of 0.01 in one channel gives 0.0001, far above that limit.
float SquaredDistance(const engine::Color& a, const engine::Color& b) {
    const engine::Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
}

}  // namespace

// The component sits on the canvas and the box is what gets switched on and off, so the panel and
// its noted state outlive a closing. The palette is laid here, once; Open does not lay it again.
TallerPaintColor* TallerPaintColor::Ensure() {
    if (TallerPaintColor* panel = Existing()) return panel;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* box = WorkshopLook::Box("TallerPaintColor", 380.0f, canvas);
    auto* panel = canvas->AddComponent<TallerPaintColor>();
    panel->box = box;
    engine::Transform* t = box->transform();
    WorkshopLook::Line(t, UIText("workshop_body_colour", "Body colour"), 22.0f, 28.0f, true);
    engine::GameObject* grid = UICanvas::Node("Colors", t);
    // Room for five columns and two rows: 5 * 56 + 4 * 12 = 328 wide and 2 * 56 + 12 = 124 high.
    UICanvas::Place(grid, {0.5f, 1.0f}, {0.0f, -70.0f},
                    {kColumns * kSwatch + (kColumns - 1) * kSwatchGap, 2 * kSwatch + kSwatchGap});
    panel->colorContainer = grid->transform();
    panel->bonusImage = WorkshopLook::DiscountMark(t);
    panel->buttonApply = WorkshopLook::WideButton(t, "", 92.0f);
    panel->buttonApplyText = WorkshopLook::Label(panel->buttonApply.get());
    panel->buttonApply->onClick += [panel] { panel->Apply(); };
    WorkshopLook::WideButton(t, UIText("close", "Close"), 20.0f, false, true)->onClick +=
        [panel] { panel->OnClickClose(); };
    if (const LevelManager* level = LevelManager::Existing()) panel->vehicle = level->currentVehicle.get();
    panel->ListColors();
    return panel;
}

// Appends to the container without emptying it, so a second call would lay a second set of
// swatches over the first. Without the global settings the palette stays empty.
void TallerPaintColor::ListColors() {
    const QRN2Manager* boot = QRN2Manager::Existing();
    if (!boot || !boot->globalSettings) return;
    int i = 0;
    for (engine::Color c : boot->globalSettings->bodyColorTint) {
        // The loop variable is a copy, so making it opaque leaves the settings' own palette
        // untouched.
        c.a = 1.0f;
        engine::Image* swatch = UICanvas::Rectangle(colorContainer.get(), c, 8.0f);
        swatch->gameObject()->SetName("Color");
        // Fills row by row. Swatch 7 falls in column 7 % 5 = 2 and row 7 / 5 = 1, so x = 2 * 68 =
        // 136 and y = 68, negated below to go down from the top edge.
        const float x = static_cast<float>(i % kColumns) * (kSwatch + kSwatchGap);
        const float y = static_cast<float>(i / kColumns) * (kSwatch + kSwatchGap);
        UICanvas::Place(swatch->gameObject(), {0.0f, 1.0f}, {x, -y}, {kSwatch, kSwatch});
        auto* button = swatch->gameObject()->AddComponent<engine::Button>();
        // The colour is captured by value, because the loop variable is gone by the time of the
        // click.
        button->onClick += [this, c] { ChangeColor(c); };
        ++i;
    }
}

bool TallerPaintColor::IsOpen() const {
    const engine::GameObject* b = box.get();
    return b && b->activeSelf();
}

void TallerPaintColor::Open() {
    // A second call while open would note a previewed tint as the starting one, and closing unpaid
    // would then keep it.
    if (IsOpen()) return;
    engine::Log::Info("Open Taller Paint Color");
    // Read again at each opening, since the level's truck may differ from the one present when the
    // panel was built.
    if (const LevelManager* level = LevelManager::Existing()) vehicle = level->currentVehicle.get();
    box->SetActive(true);
    // Nothing has been previewed yet, so there is nothing to pay for; ChangeColor brings the
    // button back.
    if (engine::Button* apply = buttonApply.get()) apply->gameObject()->SetActive(false);
    if (const VehicleVisuals* looks = Looks(vehicle.get())) {
        if (skinType == SkinType::Body) {
            hasSkinMod = looks->skins.isBodyModded;
            startSkinPath = looks->skins.GetCurrentSkinPath(SkinType::Body);
        }
        startColor = looks->skins.GetCurrentTintColor(skinType);
    }
    buyed = false;
    const QRN2Manager* boot = QRN2Manager::Existing();
    const int base = boot && boot->globalSettings ? boot->globalSettings->pricePaintBody : 0;
    // Price and discount are taken together here and kept, so the label, the question and the
    // payment use the same figures.
    price = WorkshopCharge::HeldServicePrice(base);
    discounted_ = WorkshopCharge::DiscountHeld();
    if (engine::GameObject* mark = bonusImage.get()) mark->SetActive(discounted_);
    if (engine::Text* label = buttonApplyText.get()) label->SetText("<sprite name=money> " + std::to_string(price));
}

void TallerPaintColor::ChangeColor(const engine::Color& color) {
    VehicleVisuals* looks = Looks(vehicle.get());
    if (!looks) return;
    looks->TintBody(color);
    // Read back from the truck instead of using the colour asked for, so the button follows what
    // the body really wears. Returning to the starting tint hides it again.
    const engine::Color now = looks->skins.GetCurrentTintColor(SkinType::Body);
    if (engine::Button* apply = buttonApply.get())
        apply->gameObject()->SetActive(SquaredDistance(now, startColor) >= kSameColour);
    buyed = false;
}

// Charges nothing itself: it stops if the price can't be paid, and otherwise leaves the rest to
// the yes answer. The lambda captures nothing and gets the panel as its argument.
void TallerPaintColor::Apply() {
    const QRN2Manager* boot = QRN2Manager::Existing();
    if (!boot || !boot->CanBuy(price, true)) return;
    Modal::Instance()->CartelYesNo("", WorkshopCharge::Question("change_bodyColor_question", price, discounted_),
                                   Modal::WhileAlive(this, [](TallerPaintColor& p) { p.OnConfirmApply(); }), {});
}

void TallerPaintColor::OnConfirmApply() {
    if (engine::Button* apply = buttonApply.get()) apply->gameObject()->SetActive(false);
    // Must come before Close, which would otherwise undo the colour just bought.
    buyed = true;
    // The truck still wears the previewed colour at this point, so the profile is updated with the
    // new look in place.
    if (LevelManager* level = LevelManager::Existing()) level->UpdateProfileTruckAndTrailerData();
    WorkshopCharge::Pay(static_cast<float>(price), true, discounted_);
    if (const VehicleVisuals* looks = Looks(vehicle.get())) startColor = looks->skins.GetCurrentTintColor(SkinType::Body);
    Close();
}

void TallerPaintColor::Close() {
    if (!IsOpen()) return;
    engine::Log::Info("Close Taller Paint Color");
    box->SetActive(false);
    if (buyed) {
        engine::Log::Info("Compro el color.");
    } else if (VehicleVisuals* looks = Looks(vehicle.get())) {
        engine::Log::Info("No compro. Volviendo al estado original.");
        if (hasSkinMod) {
            engine::Log::Info("Tenia skin. Aplicando la skin original.");
            looks->LoadJPGSkin(startSkinPath, SkinType::Body);
        } else {
            engine::Log::Info("Tenia color. Aplicando el color original.");
            // The picture comes off first and the tint goes on last, so the noted colour is what
            // remains whatever the reset does to the tint.
            looks->ResetSkin(SkinType::Body);
            looks->TintBody(startColor);
        }
    }
    if (QRN2Manager* boot = QRN2Manager::Existing()) boot->UnloadUnusedAssets(2);
}

}  // namespace game
