/*
 * Turns game events and direct calls into text on one shared message line. Awake subscribes to
 * crash and toll events and fetches the icons; the handlers and the public notice methods build a
 * string and hand it to Fill with a hide time, an icon and a scale. Fill makes sure a line exists,
 * writes into it and calls its Init, which shows it and schedules the hiding. OnDestroy undoes the
 * subscriptions through the handles Awake stored.
 */
#include "game/ui/hud/LiveMessageManager.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/QRN2Manager.h"
#include "game/data/GameOptions.h"
#include "game/traffic/IAVehicle.h"
#include "game/traffic/PeajeController.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/hud/LiveMessage.h"
#include "game/world/ScenographyVehicle.h"

namespace game {

namespace {

// Null when no manager instance exists; the notices that print a configured amount then show $0.
const GameOptions* Options() {
    QRN2Manager* boot = QRN2Manager::Instance();
    return boot ? boot->globalSettings : nullptr;
}

constexpr int kLiveMessageSortingOrder = 50;

}  // namespace

void LiveMessageManager::Awake() {
    // These events are static and the handlers capture this, so each handle is kept for OnDestroy;
    // a handler left subscribed would run on a destroyed manager.
    parkedCrash_ = ScenographyVehicle::onPlayerCrash +=
        [this](bool bonusLost) { bonusLost ? ChoquePenaltyLostBonus() : ChoquePenalty(); };
    trafficCrash_ = IAVehicle::onPlayerCrash +=
        [this](bool bonusLost) { bonusLost ? ChoquePenaltyLostBonus() : ChoquePenalty(); };
    // The company truck is tested first: a charge that is both companyTruck and discounted shows
    // the company notice without an amount. CobroPeaje reads its figure from the options, while
    // the discounted notice prints the amount carried by the charge.
    toll_ = PeajeController::onTollCharged += [this](const PeajeController::TollCharge& charge) {
        if (charge.companyTruck)
            CobroPeajeEmpresa();
        else if (charge.discounted)
            CobroPeajeBonus(charge.amount);
        else
            CobroPeaje();
    };
    // Assigned unconditionally, so icons set on these fields before Awake are replaced.
    prohibido = HudIcons::Get(HudIcon::Prohibido);
    warning = HudIcons::Get(HudIcon::Warning);
    choque = HudIcons::Get(HudIcon::Crash);
    semaforo = HudIcons::Get(HudIcon::TrafficLight);
    bloqueado = HudIcons::Get(HudIcon::Blocked);
    learn = HudIcons::Get(HudIcon::Learn);
    peaje = HudIcons::Get(HudIcon::Toll);
    bonus = HudIcons::Get(HudIcon::Discount);
    battery = HudIcons::Get(HudIcon::Battery);
    fuel = HudIcons::Get(HudIcon::Fuel);
    engine = HudIcons::Get(HudIcon::Engine);
}

void LiveMessageManager::OnDestroy() {
    ScenographyVehicle::onPlayerCrash -= parkedCrash_;
    IAVehicle::onPlayerCrash -= trafficCrash_;
    PeajeController::onTollCharged -= toll_;
    // Set only when EnsureLine built its own canvas; a line supplied from outside is left alone.
    if (engine::GameObject* canvas = ownCanvas_.get()) engine::Object::Destroy(canvas);
}

void LiveMessageManager::CobroPeaje() {
    const GameOptions* o = Options();
    Fill(UIText("toll_paid", "Toll paid.") + "\n$" + std::to_string(o ? o->peaje : 0), 6, peaje, peajeScale);
}

void LiveMessageManager::CobroPeajeBonus(int price) {
    Fill(UIText("toll_paid", "Toll paid.") + "\n$" + std::to_string(price), 6, bonus, bonusScale);
}

// A lent truck's toll is the company's: nothing was taken, so no amount.
void LiveMessageManager::CobroPeajeEmpresa() {
    Fill(UIText("toll_paid_by_company", "Toll paid by the company."), 6, peaje, peajeScale);
}

// A crash costs no money (only the job's safe-driving bonus), so the message shows no amount.
void LiveMessageManager::ChoquePenalty() {
    Fill(UIText("you_crash_another_vehicle", "You have crashed with another vehicle."), 6, choque, choqueScale);
}

// Two sentences take longer to read, so this stays 8 seconds where the plain crash notice stays 6.
void LiveMessageManager::ChoquePenaltyLostBonus() {
    Fill(UIText("you_crash_another_vehicle", "You have crashed with another vehicle.") + " " +
             UIText("safe_driving_bonus_lost", "Safe driving bonus lost."),
         8, choque, choqueScale);
}

void LiveMessageManager::SemaforoPenalty() {
    const GameOptions* o = Options();
    Fill(UIText("red_light_penalty", "You paid a traffic ticket for passing red light.") + "\n$" +
             std::to_string(o ? o->multaSemaforo : 0),
         6, semaforo, semaforoScale);
}

void LiveMessageManager::SemaforoPenaltyLostBonus() {
    const GameOptions* o = Options();
    Fill(UIText("red_light_penalty", "You paid a traffic ticket for passing red light.") + " " +
             UIText("traffic_respect_lost", "You have also lost the traffic regulation respect bonus.") +
             "\n$" + std::to_string(o ? o->multaSemaforo : 0),
         8, semaforo, semaforoScale);
}

void LiveMessageManager::Bloqueado(const std::string& text) {
    Fill(text, 5, bloqueado, bloqueadoScale);
}

void LiveMessageManager::Learn(const std::string& text) {
    Fill(text, 6, learn, learnScale);
}

// A destructTime of 0 or less keeps the message until it is closed or replaced. A null icon is
// allowed: Init disables the image and only the text shows.
void LiveMessageManager::Custom(const std::string& text, int destructTime,
                                std::shared_ptr<engine::Sprite> icon, float scale) {
    Fill(text, destructTime, icon, scale);
}

// The caller's scale applies here, not the per-icon scale fields. There is no default case, so a
// value outside those listed shows nothing and leaves the current message in place.
void LiveMessageManager::Custom(const std::string& text, int destructTime, LiveMessageIcon icon,
                                float scale) {
    switch (icon) {
        case LiveMessageIcon::Engine:
            return Fill(text, destructTime, engine, scale);
        case LiveMessageIcon::Battery:
            return Fill(text, destructTime, battery, scale);
        case LiveMessageIcon::Fuel:
            return Fill(text, destructTime, fuel, scale);
        case LiveMessageIcon::Warning:
            return Fill(text, destructTime, warning, scale);
        case LiveMessageIcon::Prohibido:
            return Fill(text, destructTime, prohibido, scale);
    }
}

// Does nothing if no line exists yet; closing never creates one.
void LiveMessageManager::Close() {
    if (LiveMessage* line = message.get()) line->CloseNoAutoClose();
}

// Tests activeInHierarchy, so a line under a hidden parent also counts as not shown.
std::string LiveMessageManager::ShownText() const {
    const LiveMessage* line = message.get();
    if (!line || !line->gameObject()->activeInHierarchy() || !line->text) return {};
    return line->text->text();
}

// Init disables the image when its sprite is null, so a message without an icon gives null here.
// The pointer is borrowed; the caller doesn't own it.
const engine::Sprite* LiveMessageManager::ShownIcon() const {
    const LiveMessage* line = message.get();
    if (!line || !line->icon || !line->icon->enabled()) return nullptr;
    return line->icon->sprite().get();
}

// Runs before each message but builds at most once while message stays set, whether by the HUD or
// by an earlier call.
void LiveMessageManager::EnsureLine() {
    if (message) return;
    // A scene without the HUD: a line of its own at the top of the screen.
    engine::Canvas* canvas = UICanvas::Create("LiveMessageCanvas", kLiveMessageSortingOrder);
    ownCanvas_ = canvas->gameObject();
    // A manager in the persistent scene outlives scene changes, so its canvas has to as well, or
    // message would refer to a line that went with the old scene.
    if (gameObject()->scene() == &engine::SceneManager::persistentScene())
        engine::Object::DontDestroyOnLoad(canvas->gameObject());
    engine::GameObject* line = UICanvas::Node("LiveMessage", canvas->transform());
    engine::RectTransform* box = UICanvas::Place(line, {0.5f, 1.0f}, {0, -96}, {640, 84});
    engine::Image* back =
        UICanvas::Rectangle(line->transform(), engine::Color(0.05f, 0.06f, 0.08f, 0.86f), 16);
    static_cast<engine::RectTransform*>(back->transform())->Stretch();
    engine::Image* icon =
        engine::DefaultControls::CreateImage(line->transform(), nullptr, engine::UIStyle::Default().accent);
    UICanvas::Place(icon->gameObject(), {0.0f, 0.5f}, {18, 0}, {52, 52});
    engine::Text* text = UICanvas::Label(line->transform(), "", 22, engine::UIStyle::Default().text, false);
    // Stretched over the box, 110 narrower and shifted 40 right: in a 640 wide box the text is 530
    // wide and runs from 95 to 625, clear of the icon on the left.
    static_cast<engine::RectTransform*>(text->transform())->SetRect({0, 0}, {1, 1}, {40, 0}, {-110, -20});
    auto* live = line->AddComponent<LiveMessage>();
    live->icon = icon;
    live->text = text;
    live->box = box;
    // Same as the height given to Place above; change both together.
    live->boxMinHeight = 84.0f;
    line->SetActive(false);
    message = live;
}

// Order matters: the height is fitted after the text is set, and Init comes last because it reads
// both the sprite and hideTime.
void LiveMessageManager::Fill(const std::string& text, int hideTime,
                              const std::shared_ptr<engine::Sprite>& icon, float scale) {
    EnsureLine();
    LiveMessage* line = message.get();
    if (engine::Image* image = line->icon.get()) {
        image->SetSprite(icon);
        // The one image serves all messages, so the scale is set each time or the previous
        // message's would stay.
        image->transform()->SetLocalScale({scale, scale, 1.0f});
    }
    if (line->text) line->text->SetText(text);
    UICanvas::FitHeightToText(line->box.get(), line->text.get(), line->boxMinHeight);
    line->hideTime = hideTime;
    line->Init();
}

}  // namespace game
