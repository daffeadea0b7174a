#include "game/workshop/WindowPartInspect.h"

#include <algorithm>
#include <cstdio>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/EngineSpecs.h"
#include "game/data/PartSaveData.h"
#include "game/truck/Vehicle.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIFactory.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/ingame/UIManager.h"
#include "game/ui/translator/Traductor.h"
#include "game/ui/widgets/UIBarIcon.h"
#include "game/workshop/WindowPartBuy.h"
#include "game/workshop/WindowPartRepairRefill.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

constexpr float kWidth = 1200.0f;      // canvas units
constexpr float kHeight = 560.0f;      // canvas units
constexpr float kCardWidth = 150.0f;   // canvas units
constexpr float kCardHeight = 150.0f;  // canvas units
const engine::Color kInk(0.95f, 0.95f, 0.95f, 1.0f);
const engine::Color kGrey(115 / 255.0f, 115 / 255.0f, 115 / 255.0f, 1.0f);

std::string Text(const char* id) {
    Traductor* texts = Traductor::Existing();
    return texts ? texts->Translate(id) : std::string(id);
}

std::string Pair(const char* id, const std::string& value) {
    return Text(id) + ": " + value;
}

std::string Whole(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

void ClearChildren(engine::Transform* parent) {
    if (!parent) return;
    for (engine::Transform* child : parent->children()) engine::Object::Destroy(child->gameObject());
}

}  // namespace

bool WindowPartInspect::FluidsNeedAttention(float oilLevel, float coolantLevel, float oilHealth) {
    return oilLevel < 70.0f || coolantLevel < 70.0f || oilHealth < 20.0f;
}

WindowPartInspect* WindowPartInspect::Ensure() {
    UIManager* hub = UIManager::Existing();
    if (hub)
        if (auto* open = dynamic_cast<WindowPartInspect*>(hub->partInspect.get())) return open;
    // A level without the hub (a test ground) keeps its one window here.
    if (WindowPartInspect* built = built_.get()) return built;
    engine::Canvas* canvas = UICanvas::Create("WindowPartInspect", 19);
    engine::GameObject* box = UICanvas::SolidPanel(canvas->transform());
    UICanvas::Place(box, {0.5f, 0.5f}, {0, 0}, {kWidth, kHeight});
    auto* window = canvas->gameObject()->AddComponent<WindowPartInspect>();
    engine::Text* heading = UICanvas::Label(box->transform(), "", 32.0f, kInk, true);
    UICanvas::Place(heading->gameObject(), {0.5f, 1.0f}, {0, -16.0f}, {kWidth - 160.0f, 44.0f});
    UICanvas::FitText(heading, 18.0f);
    window->title = heading;
    engine::Button* close =
        engine::DefaultControls::CreateButton(box->transform(), UIText("close", "Close"), engine::ButtonLook::Secondary);
    UICanvas::Place(close->gameObject(), {1.0f, 1.0f}, {-14.0f, -14.0f}, {190.0f, 48.0f});
    close->onClick += [window] { window->OnClickClose(); };
    engine::GameObject* specs = UICanvas::Node("Specs", box->transform());
    UICanvas::Place(specs, {0.0f, 1.0f}, {30.0f, -70.0f}, {kWidth - 60.0f, 190.0f});
    window->specsList = specs->transform();
    engine::GameObject* tabs = UICanvas::Node("Tabs", box->transform());
    UICanvas::Place(tabs, {0.5f, 0.0f}, {0, 206.0f}, {kWidth - 60.0f, 46.0f});
    window->tabs = tabs->transform();
    engine::GameObject* strip = UICanvas::Node("Strip", box->transform());
    UICanvas::Place(strip, {0.5f, 0.0f}, {0, 24.0f}, {kWidth - 40.0f, kCardHeight + 20.0f});
    window->strip = strip->transform();
    canvas->gameObject()->SetActive(false);
    if (hub) hub->partInspect = window;
    built_ = window;
    return window;
}

void WindowPartInspect::Open() {
    Window::Open();
    const LevelManager* level = LevelManager::Existing();
    vehicle_ = level ? level->currentVehicle.get() : nullptr;
    // The truck publishes its parts' values for the bars while the window is up.
    if (Vehicle* truck = vehicle_.get()) truck->shouldNotifyChanges = true;
}

void WindowPartInspect::OnClickClose() {
    Close();
    if (CloseAction) CloseAction();
    if (Vehicle* truck = vehicle_.get()) truck->shouldNotifyChanges = false;
}

void WindowPartInspect::Display(const EngineSaveData& engine) {
    const EngineSpecs* specs = engine.GetSpecs();
    if (engine::Text* t = title.get()) t->SetText(Text("engine"));
    ClearChildren(specsList.get());
    if (specs && specsList) {
        const std::vector<std::pair<std::string, bool>> lines = {
            {specs->Name, true},
            {specs->Model, true},
            {Pair("power", std::to_string(specs->horsePower) + " hp"), false},
            {Pair("torque", std::to_string(specs->torque) + " Nm"), false},
            {Pair("displacement", Whole(specs->displacement) + " Lts"), false},
            {Pair("type", specs->type), false},
            {Pair("aspiration", specs->aspiration), false},
            {Pair("compression_ratio", specs->compression), false},
        };
        float y = 0.0f;
        for (const auto& [text, heading] : lines) {
            engine::Text* line = UICanvas::Label(specsList.get(), text, heading ? 24.0f : 18.0f,
                                                 heading ? kInk : kGrey, heading);
            line->SetAlignment(engine::TextAnchor::MiddleLeft);
            UICanvas::Place(line->gameObject(), {0.0f, 1.0f}, {0, -y}, {kWidth - 60.0f, heading ? 28.0f : 22.0f});
            UICanvas::FitText(line, 12.0f);
            y += heading ? 28.0f : 22.0f;
        }
    }
    ClearChildren(tabs.get());
    if (tabs) {
        AddTab(Text("parts"), -120.0f, [this] { ShowEngineParts(); });
        AddTab(Text("fluids"), 120.0f, [this] { ShowEngineFluids(); });
        // The alert mark sits on the fluids tab.
        engine::Image* alert = UICanvas::Rectangle(tabs.get(), engine::Color(0.95f, 0.3f, 0.2f, 1), 8.0f);
        UICanvas::Place(alert->gameObject(), {0.5f, 0.5f}, {226.0f, 14.0f}, {18.0f, 18.0f});
        fluidsAlert = alert->gameObject();
    }
    ShowEngineParts();
}

void WindowPartInspect::AddTab(const std::string& text, float x, const std::function<void()>& action) {
    engine::Button* tab = engine::DefaultControls::CreateButton(tabs.get(), text, engine::ButtonLook::Phantom);
    UICanvas::Place(tab->gameObject(), {0.5f, 0.5f}, {x, 0}, {230.0f, 44.0f});
    tab->onClick += action;
}

void WindowPartInspect::UpdateFluidsAlert() {
    const Vehicle* truck = vehicle_.get();
    if (engine::GameObject* alert = fluidsAlert.get(); alert && truck)
        alert->SetActive(FluidsNeedAttention(truck->engine.lubricantLevel, truck->engine.refrigerantLevel,
                                             truck->engine.RecordHealth(Engine::kLubricant)));
}

void WindowPartInspect::ShowEngineParts() {
    Vehicle* truck = vehicle_.get();
    if (!truck) return;
    UpdateFluidsAlert();
    Engine& e = truck->engine;
    const char* replace = "changeForNewOne_question";
    const char* repair = "repair_question";
    const struct {
        const char* id;
        FloatEvent* reading;
        TruckPartType part;
        const char* question;
    } rows[] = {
        {"air_filter", &e.OnAirFilterHealthChanged, TruckPartType::AirFilter, replace},
        {"radiator", &e.OnRadiatorHealthChanged, TruckPartType::Radiator, repair},
        {"alternator", &e.OnAlternatorHealthChanged, TruckPartType::Alternator, repair},
        {"cooling_fan", &e.OnCoolingFanHealthChanged, TruckPartType::CoolingFan, replace},
        {"water_pump", &e.OnWaterPumpHealthChanged, TruckPartType::WaterPump, replace},
        {"carter", &e.OnCarterHealthChanged, TruckPartType::Carter, repair},
        {"rings", &e.OnRingsHealthChanged, TruckPartType::Rings, repair},
        {"connecting_rods", &e.OnConnectingRodsHealthChanged, TruckPartType::ConnectingRods, repair},
        {"air_compressor", &e.OnAirCompressorHealthChanged, TruckPartType::AirCompressor, repair},
    };
    std::vector<Card> made;
    for (const auto& row : rows)
        made.push_back({Text(row.id), row.reading, row.part, RepairRefillType::Repair, Text(row.question),
                        Text((std::string(row.id) + "_explanation").c_str())});
    FillStrip(std::move(made));
}

void WindowPartInspect::ShowEngineFluids() {
    Vehicle* truck = vehicle_.get();
    if (!truck) return;
    if (engine::GameObject* alert = fluidsAlert.get()) alert->SetActive(false);
    Engine& e = truck->engine;
    FillStrip({
        {Text("oil"), &e.OnLubricantLevelChanged, TruckPartType::EngineLubricantLevel, RepairRefillType::Refill,
         Text("refill_question"), Text("engineOil_explanation")},
        {Text("refrigerant"), &e.OnCoolantLevelChanged, TruckPartType::EngineCoolantLevel, RepairRefillType::Refill,
         Text("refill_question"), Text("refrigerant_explanation")},
        // Fresh oil or another coolant, from the catalogue; back here after it.
        {Text("oil") + " / " + Text("buy"), &e.OnLubricantHealthChanged, TruckPartType::EngineLubricantLevel,
         RepairRefillType::Repair, "", "", [this] { BuyNewFluid(WindowPartBuy::Kind::Lubricant); }},
        {Text("refrigerant") + " / " + Text("buy"), &e.OnCoolantLevelChanged, TruckPartType::EngineCoolantLevel,
         RepairRefillType::Refill, "", "", [this] { BuyNewFluid(WindowPartBuy::Kind::Refrigerant); }},
    });
}

void WindowPartInspect::BuyNewFluid(WindowPartBuy::Kind kind) {
    // The window hands over and keeps its content; the catalogue's close brings it back on the fluids.
    if (!WindowPartBuy::Open(kind, [this] {
            Open();
            ShowEngineFluids();
        }))
        return;
    Close();
}

void WindowPartInspect::FillStrip(std::vector<Card> made) {
    cards = std::move(made);
    ClearChildren(strip.get());
    UIFactory* factory = UIFactory::Instance();
    if (!strip) return;
    // As many cards as the strip holds side by side: narrower ones when there are many.
    const float gap = 8.0f;
    const float room = kWidth - 40.0f;
    const float step = cards.empty() ? kCardWidth : std::min(kCardWidth + gap, room / static_cast<float>(cards.size()));
    const float width = step - gap;
    const float left = -0.5f * step * static_cast<float>(cards.size() - 1);
    for (size_t i = 0; i < cards.size(); ++i) {
        engine::Button* card = engine::DefaultControls::CreateButton(strip.get(), "", engine::ButtonLook::Phantom);
        card->gameObject()->SetName("Card");
        UICanvas::Place(card->gameObject(), {0.5f, 0.5f}, {left + step * static_cast<float>(i), 0},
                        {width, kCardHeight});
        engine::Text* name = UICanvas::Label(card->transform(), cards[i].title, 16.0f, kInk, true);
        UICanvas::Place(name->gameObject(), {0.5f, 1.0f}, {0, -10.0f}, {width - 8.0f, 64.0f});
        UICanvas::FitText(name, 10.0f);
        if (factory) {
            UIBarIcon* bar = cards[i].service == RepairRefillType::Refill ? factory->LevelBar(card->transform())
                                                                          : factory->HealthBar(card->transform());
            UICanvas::Place(bar->gameObject(), {0.5f, 0.0f}, {0, 16.0f}, {width - 10.0f, 30.0f});
            if (cards[i].reading) bar->AddFloatEvent(cards[i].reading);
        }
        card->onClick += [this, i] { OnClickCard(i); };
    }
}

void WindowPartInspect::OnClickCard(size_t index) {
    Vehicle* truck = vehicle_.get();
    if (!truck || index >= cards.size()) return;
    const Card card = cards[index];
    if (card.buyNew) {
        card.buyNew();
        return;
    }
    Close();
    WindowPartRepairRefill* repair = WindowPartRepairRefill::Ensure();
    repair->Open();
    repair->Display(card.title, card.question, {card.explanation}, 0.0f, card.reading, card.service, card.part);
    repair->CloseAction = [this] { Open(); };
}

}  // namespace game
