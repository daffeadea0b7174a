/*
 * Lays out the telemetry panel once and then copies the state of VehicleTelemetry into it every
 * frame. Create calls Build, which makes all pages, bars and bonus lamps up front; Update later
 * only shows, hides, recolours and refills them. The figure and tyre pages take turns, while the
 * bars stay on both. Texts, fill amounts, tyre colours and blinking arrive ready from the model,
 * so the panel keeps no timing of its own.
 */
#include "game/ui/hud/TelemetryPanel.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/hud/HudIcons.h"

namespace game {

namespace {

// The literal coordinates in Build are measured against this size, so changing it means laying the
// parts out again.
constexpr float kWidth = 260.0f, kHeight = 150.0f;
const engine::Color kBack{0.04f, 0.05f, 0.07f, 0.80f};
const engine::Color kCruiseBack{0.05f, 0.20f, 0.32f, 0.88f};
const engine::Color kBonusOn{1.0f, 0.74f, 0.20f, 1};
const engine::Color kBonusOff{1, 1, 1, 0.18f};
const engine::Color kFuel{0.22f, 0.76f, 0.44f, 1};
const engine::Color kPremium{0.88f, 0.20f, 0.62f, 1};
const engine::Color kOil{0.95f, 0.78f, 0.30f, 1};
const engine::Color kCoolant{0.38f, 0.72f, 1.0f, 1};
const engine::Color kWarning{0.96f, 0.28f, 0.26f, 1};

// The cast is unchecked: `c` must not be null and must sit on an object with a RectTransform.
engine::RectTransform* RectOf(engine::Component* c) {
    return static_cast<engine::RectTransform*>(c->transform());
}

// Places `go` by its lower-left corner in the panel's own coordinates (origin at the lower left).
void At(engine::GameObject* go, float x, float y, float w, float h) {
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    // With the pivot and both anchors at the lower left, x and y do not depend on the parent's
    // size.
    rt->SetPivot({0, 0});
    rt->SetRect({0, 0}, {0, 0}, {x, y}, {w, h});
}

engine::Image* Icon(engine::Transform* parent, HudIcon icon, const engine::Color& color, float x, float y,
                    float size) {
    engine::Image* image = engine::DefaultControls::CreateImage(parent, HudIcons::Get(icon), color);
    image->SetRaycastTarget(false);
    At(image->gameObject(), x, y, size, size);
    return image;
}

// Makes a track and, after it, a fill with the same rectangle, so the fill lies on top. Only the
// fill is returned, since the track does not change afterwards. The bar starts empty.
engine::Image* FillBar(engine::Transform* parent, const engine::Color& color, float x, float y, float w,
                       float h, bool vertical = false) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::Image* track = UICanvas::Rectangle(parent, style.track, h * 0.5f);
    track->SetRaycastTarget(false);
    At(track->gameObject(), x, y, w, h);
    engine::Image* fill = engine::DefaultControls::CreateImage(parent, nullptr, color);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(vertical ? engine::Image::FillMethod::Vertical
                                 : engine::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.0f);
    fill->SetRaycastTarget(false);
    At(fill->gameObject(), x, y, w, h);
    return fill;
}

engine::Text* Label(engine::Transform* parent, float size, const engine::Color& color,
                    engine::TextAnchor align, float x, float y, float w, float h, bool bold = false) {
    engine::Text* text = UICanvas::Label(parent, "", size, color, bold);
    text->SetAlignment(align);
    text->SetRaycastTarget(false);
    At(text->gameObject(), x, y, w, h);
    return text;
}

// Acts only on a change, as Update calls it every frame. It compares the object's own flag, so a
// part under a hidden page is still switched correctly.
void Show(engine::Component* c, bool on) {
    if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}

void Show(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

// A figure that has not changed costs just a comparison. A null text is ignored.
void SetText(engine::Text* text, const std::string& value) {
    if (text && text->text() != value) text->SetText(value);
}

}  // namespace

TelemetryPanel* TelemetryPanel::Create(engine::Transform* parent) {
    engine::GameObject* go = UICanvas::Node("TelemetryPanel", parent);
    UICanvas::Place(go, {0.0f, 0.0f}, {14, 14}, {kWidth, kHeight});
    auto* panel = go->AddComponent<TelemetryPanel>();
    panel->Build();
    return panel;
}

// Has to run once before the first drawing, because the Draw methods use most of these parts
// without a null check. The background is made first so that everything else lies over it.
void TelemetryPanel::Build() {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::Transform* root = transform();
    engine::Image* back = UICanvas::Rectangle(root, kBack, 22);
    RectOf(back)->Stretch();
    background = back;
    auto* button = gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(back);
    // Looks the model up at the moment of the tap instead of using the bound one, so it does not
    // depend on Bind. Without a model the tap does nothing.
    button->onClick += [] {
        if (VehicleTelemetry* t = VehicleTelemetry::Existing()) t->TelemetrySwitch();
    };

    // The figure pages: icon, figure and unit on the left, clock and outside temperature on the right.
    engine::GameObject* figures = UICanvas::Node("Figures", root);
    RectOf(figures->GetComponent<engine::RectTransform>())->Stretch();
    figures_ = figures;
    pageIcon = Icon(figures->transform(), HudIcon::Fuel, style.textMuted, 14, 98, 28);
    valueText =
        Label(figures->transform(), 42, style.text, engine::TextAnchor::MiddleRight, 40, 82, 112, 58, true);
    unitText =
        Label(figures->transform(), 15, style.textMuted, engine::TextAnchor::MiddleRight, 40, 64, 112, 20);
    hourText =
        Label(figures->transform(), 20, style.text, engine::TextAnchor::MiddleRight, 160, 108, 86, 28, true);
    tempText =
        Label(figures->transform(), 16, style.textMuted, engine::TextAnchor::MiddleRight, 160, 80, 86, 24);

    // The tyre pages: one column per axle (front on the left), the brake block on the right.
    engine::GameObject* tyres = UICanvas::Node("Tyres", root);
    RectOf(tyres->GetComponent<engine::RectTransform>())->Stretch();
    tyres_ = tyres;
    tyresVehicleIcon_ = Icon(tyres->transform(), HudIcon::TruckSystems, style.textMuted, 10, 122, 22);
    // One column for each row the model can hold; DrawTyres hides those whose axle is not active
    // and sets the place and width of the others.
    for (size_t i = 0; i < columns_.size(); ++i) {
        TyreColumn& c = columns_[i];
        engine::GameObject* col = UICanvas::Node("Axle" + std::to_string(i), tyres->transform());
        c.root = col;
        engine::Transform* t = col->transform();
        engine::Image* axle = UICanvas::Rectangle(t, style.textMuted, 0);
        axle->SetRaycastTarget(false);
        RectOf(axle)->SetRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {3, 22});
        // Offsets are from the column's centre. The vehicle lies with its front to the left, so
        // left tyres are above the axle line and right ones below. A twin sits 13 further along,
        // which leaves a gap of 1 between tyres 12 wide.
        const auto tyre = [&](float x, float y) {
            engine::Image* img = UICanvas::Rectangle(t, engine::Color::white(), 3);
            img->SetRaycastTarget(false);
            RectOf(img)->SetRect({0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {12, 15});
            return img;
        };
        c.left = tyre(0, 17);
        c.right = tyre(0, -17);
        c.leftTwin = tyre(13, 17);
        c.rightTwin = tyre(13, -17);
        engine::Image* diff = UICanvas::Rectangle(t, style.accent, 3);
        diff->SetRaycastTarget(false);
        RectOf(diff)->SetRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
        c.diff = diff;
        // The labels are anchored across the column's full width, so they follow whatever width
        // DrawTyres gives it.
        c.leftText = UICanvas::Label(t, "", 12, style.text);
        RectOf(c.leftText.get())->SetRect({0, 1}, {1, 1}, {0, -8}, {0, 16});
        c.rightText = UICanvas::Label(t, "", 12, style.text);
        RectOf(c.rightText.get())->SetRect({0, 0}, {1, 0}, {0, 8}, {0, 16});
    }
    Icon(tyres->transform(), HudIcon::Brake, style.textMuted, 210, 122, 22);
    brakeFill_ = FillBar(tyres->transform(), style.accent, 216, 84, 10, 36, true);
    brakeText_ = Label(tyres->transform(), 13, style.text, engine::TextAnchor::MiddleCenter, 194, 62, 56, 18);

    // The bars, shown on every page: engine speed across, fuel and premium fuel, oil pressure and
    // coolant temperature. The oil and coolant symbols turn red and blink while their fault holds.
    const auto bar = [&](Bar& out, HudIcon icon, const engine::Color& color, float x, float y, float w) {
        // HudIcon::Count stands for no icon: the premium bar has none, and its `icon` stays null.
        // The offset of 7 centres a 20 high icon on the 7 high bar to within half a unit.
        if (icon != HudIcon::Count) out.icon = Icon(root, icon, style.textMuted, x, y - 7, 20);
        // Room for the 20 wide icon and a gap of 4. The fuel bar, 140 wide from x 14, thus fills
        // from 38 to 154, and the premium bar follows at 162.
        const float inset = icon != HudIcon::Count ? 24.0f : 0.0f;
        out.fill = FillBar(root, color, x + inset, y, w - inset, 7);
    };
    bar(rpm_, HudIcon::Engine, style.accent, 14, 50, 232);
    bar(fuel_, HudIcon::Fuel, kFuel, 14, 31, 140);
    bar(premium_, HudIcon::Count, kPremium, 162, 31, 84);
    bar(oil_, HudIcon::OilCan, kOil, 14, 12, 110);
    bar(coolant_, HudIcon::Coolant, kCoolant, 136, 12, 110);

    // The job's bonuses, on a strip above the panel while a job runs.
    engine::GameObject* bonus = UICanvas::Node("PanelBonus", root);
    // Starts at y 156, above the panel's own top edge at 150.
    At(bonus, 0, kHeight + 6, kWidth, 34);
    bonus_ = bonus;
    engine::Image* strip = UICanvas::Rectangle(bonus->transform(), kBack, 14);
    RectOf(strip)->Stretch();
    // The order must match `lit` in DrawBonus and the indices in Bonus(): respect, safe, load,
    // unload. The lamps stand at x 12, 42, 72 and 102, so the last ends at 126, before the time
    // bar at 138.
    const std::array<HudIcon, 4> icons{HudIcon::TrafficLight, HudIcon::Crash, HudIcon::ArrowUp,
                                       HudIcon::ArrowDown};
    for (size_t i = 0; i < icons.size(); ++i)
        bonusLamps_[i] =
            Icon(bonus->transform(), icons[i], kBonusOff, 12 + 30.0f * static_cast<float>(i), 5, 24);
    timeBonusFill_ = FillBar(bonus->transform(), kBonusOn, 138, 13, 108, 8);
    // The bonus strip and the tyre page start hidden, so until a model is ready the panel shows
    // the figure page with blank texts and empty bars.
    bonus->SetActive(false);
    tyres->SetActive(false);
}

void TelemetryPanel::Update() {
    VehicleTelemetry* t = telemetry_.get();
    // Without an initialized model everything stays as last drawn.
    if (!t || !t->initialized) return;
    // Handed over before the page is read, so the model has this frame's value.
    t->drivingPanelUp = drivingPanelUp_;
    const bool tyrePage = t->IsTyrePage();
    Show(figures_.get(), !tyrePage);
    Show(tyres_.get(), tyrePage);
    if (tyrePage)
        DrawTyres(*t);
    else
        DrawFigures(*t);
    DrawBars(*t);
    DrawBonus(*t);
    if (background) background->SetColor(t->cruiseBackground ? kCruiseBack : kBack);
}

// The figure pages share one icon and one pair of texts, so each case sets the figure, unit,
// sprite and colour; leaving one out would keep the previous page's. A mode without its own case
// shows the speed.
void TelemetryPanel::DrawFigures(const VehicleTelemetry& t) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    switch (t.mode) {
        case TelemetryMode::ConsumeProm:
            SetText(valueText.get(), t.consumePromText);
            SetText(unitText.get(), t.consumePromUnitText);
            pageIcon->SetSprite(HudIcons::Get(HudIcon::Fuel));
            pageIcon->SetColor(kFuel);
            break;
        case TelemetryMode::Autonomy:
            SetText(valueText.get(), t.autonomyText);
            SetText(unitText.get(), t.autonomyUnitText);
            pageIcon->SetSprite(HudIcons::Get(HudIcon::Map));
            pageIcon->SetColor(kFuel);
            break;
        case TelemetryMode::CruiseControl:
            SetText(valueText.get(), t.cruiseControlText);
            SetText(unitText.get(), t.cruiseControlUnitText);
            pageIcon->SetSprite(HudIcons::Get(HudIcon::Cruise));
            pageIcon->SetColor(kCoolant);
            break;
        default:
            SetText(valueText.get(), t.speedText);
            SetText(unitText.get(), t.speedUnitText);
            pageIcon->SetSprite(HudIcons::Get(HudIcon::TruckSystems));
            pageIcon->SetColor(style.textMuted);
            break;
    }
    // The clock shows on every figure page; the temperature only on the speed page.
    SetText(hourText.get(), t.hourText);
    SetText(tempText.get(), t.tempText);
    Show(tempText.get(), t.mode == TelemetryMode::Speedometre);
}

void TelemetryPanel::DrawBars(const VehicleTelemetry& t) {
    rpm_.fill->SetFillAmount(t.rpmFillAmountLerp);
    // The colour has its own position on the gradient, separate from how full the bar is.
    rpm_.fill->SetColor(t.rpmColorGrad.Evaluate(t.rpmColorLerp));
    fuel_.fill->SetFillAmount(t.fuelFillAmountLerp);
    premium_.fill->SetFillAmount(t.fuelPremiumFillAmountLerp);
    oil_.fill->SetFillAmount(t.oilrPressFillAmountLerp);
    coolant_.fill->SetFillAmount(t.coolantTempFillAmountLerp);
    const engine::UIStyle& style = engine::UIStyle::Default();
    // Colour and visibility come from separate flags: the alarm picks red or muted, and the model
    // makes the icon blink by flipping its shown flag. The icon therefore follows that flag even
    // when there is no alarm.
    oil_.icon->SetColor(t.isOilPressAlarmActive ? kWarning : style.textMuted);
    Show(oil_.icon.get(), t.oilPressIconShown);
    coolant_.icon->SetColor(t.isCoolantAlarmActive ? kWarning : style.textMuted);
    Show(coolant_.icon.get(), t.coolantTempIconShown);
}

void TelemetryPanel::DrawBonus(const VehicleTelemetry& t) {
    Show(bonus_.get(), t.panelBonusShown);
    // Lamps on a hidden strip keep their old colours, and are repainted in the same frame the
    // strip returns.
    if (!t.panelBonusShown) return;
    const std::array<bool, 4> lit{t.respectBonusLit, t.safeBonusLit, t.loadBonusLit, t.unloadBonusLit};
    for (size_t i = 0; i < lit.size(); ++i) bonusLamps_[i]->SetColor(lit[i] ? kBonusOn : kBonusOff);
    timeBonusFill_->SetFillAmount(t.timeBonusFill);
}

// Truck and trailer share one set of columns, so everything that differs between them is set again
// on each call.
void TelemetryPanel::DrawTyres(const VehicleTelemetry& t) {
    const bool trailer = t.IsTrailerPage();
    const auto& rows = trailer ? t.trailerRows : t.truckRows;
    const TelemetryBrakeBlock& brake = trailer ? t.trailerBrake : t.truckBrake;
    tyresVehicleIcon_->SetSprite(HudIcons::Get(trailer ? HudIcon::TrailerAxleLift : HudIcon::TruckSystems));

    const int shown = static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const TelemetryAxleRow& r) { return r.isActive; }));
    const float left = 36.0f, right = 192.0f;
    // The active axles split the 156 between `left` and `right`: three get 52 each, at x 36, 88
    // and 140. With none active the width is 0, which avoids a division by zero, and no column is
    // placed.
    const float width = shown > 0 ? (right - left) / static_cast<float>(shown) : 0.0f;
    int column = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TelemetryAxleRow& row = rows[i];
        // Row i uses column i, so there may not be more rows than columns.
        TyreColumn& c = columns_[i];
        Show(c.root.get(), row.isActive);
        if (!row.isActive) continue;
        // `column` counts active rows only, so a hidden axle leaves no gap: with just rows 0 and 2
        // active, the columns are 78 wide and stand at x 36 and 114.
        At(c.root.get(), left + width * static_cast<float>(column++), 60, width, 88);
        Show(c.leftTwin.get(), row.twinTyres);
        Show(c.rightTwin.get(), row.twinTyres);
        // The differential mark is for the truck only; on the trailer page it is hidden whatever
        // the row says.
        Show(c.diff.get(), row.diff && !trailer);
        c.left->SetColor(row.leftColor);
        c.leftTwin->SetColor(row.leftColor);
        c.right->SetColor(row.rightColor);
        c.rightTwin->SetColor(row.rightColor);
        SetText(c.leftText.get(), row.textLeft);
        SetText(c.rightText.get(), row.textRight);
    }
    brakeFill_->SetFillAmount(brake.fill);
    brakeFill_->SetColor(brake.color);
    SetText(brakeText_.get(), brake.text);
}

}  // namespace game
