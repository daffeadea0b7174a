#include "game/workshop/WindowPartBuy.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerManager.h"
#include "game/core/PlayerMessages.h"
#include "game/core/StandIn.h"
#include "game/data/Bonus.h"
#include "game/data/DifferentialSpecs.h"
#include "game/data/GameOptions.h"
#include "game/data/GearBoxSpecs.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ResourcesManager.h"
#include "game/data/TruckSaveData.h"
#include "game/truck/Vehicle.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIFactory.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/ingame/UIManager.h"
#include "game/workshop/PartPurchase.h"
#include "game/workshop/WindowPartBuyConfirmation.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

constexpr float kWidth = 980.0f;   // canvas units
constexpr float kHeight = 560.0f;  // canvas units
constexpr float kCardWidth = 180.0f;
constexpr float kCardHeight = 380.0f;
constexpr float kCardGap = 10.0f;
const engine::Color kInk(0.95f, 0.95f, 0.95f, 1.0f);
const engine::Color kCard(1.0f, 1.0f, 1.0f, 0.08f);
const engine::Color kBadge(1.0f, 0.82f, 0.3f, 1.0f);

// A float as the card writes it: the shortest form that reads back the same.
std::string Decimal(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string Line(const char* id, const char* english, const std::string& value) {
    return UIText(id, english) + ": " + value;
}

bool DiscountHeld() {
    const PlayerManager* players = PlayerManager::Instance();
    return players && players->profile && players->profile->bonus && players->profile->bonus->discountTaller;
}

Vehicle* LevelTruck() {
    LevelManager* level = LevelManager::Existing();
    return level ? level->currentVehicle.get() : nullptr;
}

// Opens the confirmation for one card; its No leads where closing the catalogue would.
template <class Specs>
std::function<void()> Confirmation(WindowPartBuy* catalogue, const Specs* specs, std::vector<std::string> lines,
                                   int price, bool (*buy)(Vehicle&, const Specs&, int)) {
    return [catalogue, specs, lines, price, buy] {
        catalogue->Close();
        WindowPartBuyConfirmation* confirm = WindowPartBuyConfirmation::Ensure();
        confirm->Open();
        const std::string heading = specs->Name + " " + specs->Model;
        // The heading names the part; the figures follow.
        const std::vector<std::string> figures(lines.begin() + std::min<size_t>(2, lines.size()), lines.end());
        confirm->Display(heading, figures, price, [specs, price, buy] {
            Vehicle* truck = LevelTruck();
            return truck && buy(*truck, *specs, price);
        });
        confirm->CloseAction = catalogue->CloseAction;
    };
}

}  // namespace

WindowPartBuy* WindowPartBuy::Ensure() {
    UIManager* hub = UIManager::Existing();
    if (hub)
        if (auto* open = dynamic_cast<WindowPartBuy*>(hub->partBuy.get())) return open;
    if (WindowPartBuy* built = built_.get()) return built;
    engine::Canvas* canvas = UICanvas::Create("WindowPartBuy", 20);
    engine::GameObject* box = UICanvas::SolidPanel(canvas->transform());
    UICanvas::Place(box, {0.5f, 0.5f}, {0, 0}, {kWidth, kHeight});
    auto* window = canvas->gameObject()->AddComponent<WindowPartBuy>();
    engine::Text* heading = UICanvas::Label(box->transform(), "", 30.0f, kInk, true);
    UICanvas::Place(heading->gameObject(), {0.5f, 1.0f}, {0, -16.0f}, {kWidth - 40.0f, 40.0f});
    UICanvas::FitText(heading, 18.0f);
    window->title = heading;
    engine::GameObject* row = UICanvas::Node("Cards", box->transform());
    UICanvas::Place(row, {0.5f, 1.0f}, {0, -70.0f}, {kWidth - 40.0f, kCardHeight});
    window->cardsRow = row->transform();
    if (UIFactory* factory = UIFactory::Instance()) {
        engine::Button* close = factory->ButtonPhantom(UIText("close", "Close"), box->transform());
        UICanvas::Place(close->gameObject(), {0.5f, 0.0f}, {0, 20.0f}, {190.0f, 56.0f});
        close->onClick += [window] { window->OnClickClose(); };
    }
    canvas->gameObject()->SetActive(false);
    if (hub) hub->partBuy = window;
    built_ = window;
    return window;
}

WindowPartBuy* WindowPartBuy::Open(PointPartSelectorType kind, std::function<void()> closeAction) {
    const GameOptions& options = ResourcesManager::OptionsOrDefaults();
    // New parts go only into the player's own truck; a lent one keeps the company's.
    const LevelManager* level = LevelManager::Existing();
    if (!level || !level->currentVehicleData || !level->currentVehicleData->isOwned) {
        PlayerMessages::ShowLiveMessage("cannot_moddify_not_owned_truck", 3, LiveMessageIcon::Prohibido, 1.0f);
        return nullptr;
    }
    WindowPartBuy* window = nullptr;
    if (kind == PointPartSelectorType::Gearbox) {
        window = Ensure();
        window->Window::Open();
        window->SetTitle(UIText("gearbox", "Gearbox"));
        std::vector<const GearBoxSpecs*> list;
        for (const auto& ref : options.gearboxes)
            if (ref.get()) list.push_back(ref.get());
        window->Display(list);
    } else if (kind == PointPartSelectorType::Differential) {
        window = Ensure();
        window->Window::Open();
        window->SetTitle(UIText("differential", "Differential"));
        std::vector<const DifferentialSpecs*> list;
        for (const auto& ref : options.differentials)
            if (ref.get()) list.push_back(ref.get());
        window->Display(list);
    } else {
        StandIn::NotBuiltYet("WindowPartBuy", "only gearboxes and final drives are sold in the workshop");
        return nullptr;
    }
    window->CloseAction = std::move(closeAction);
    return window;
}

void WindowPartBuy::SetTitle(const std::string& text) {
    if (engine::Text* t = title.get()) t->SetText(text + " / " + UIText("buy", "Buy"));
}

std::vector<std::string> WindowPartBuy::Lines(const GearBoxSpecs& specs) {
    std::vector<float> ratios = specs.gearsRatioHi;
    ratios.insert(ratios.end(), specs.gearsRatioLo.begin(), specs.gearsRatioLo.end());
    std::string range = "0";
    if (!ratios.empty()) {
        const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
        range = Decimal(*high) + " / " + Decimal(*low);
    }
    return {specs.Name, specs.Model, Line("speeds", "Speeds", std::to_string(ratios.size())),
            Line("ratioRange", "Ratio range", range)};
}

std::vector<std::string> WindowPartBuy::Lines(const DifferentialSpecs& specs) {
    if (specs.ratioLo != 0.0f)
        return {specs.Name, specs.Model, Line("ratioHi", "High ratio", Decimal(specs.ratio)),
                Line("ratioLo", "Low ratio", Decimal(specs.ratioLo))};
    return {specs.Name, specs.Model, Line("ratio", "Ratio", Decimal(specs.ratio))};
}

void WindowPartBuy::Display(const std::vector<const GearBoxSpecs*>& specs) {
    const GameOptions& options = ResourcesManager::OptionsOrDefaults();
    const bool discount = DiscountHeld();
    std::vector<Card> made;
    for (const GearBoxSpecs* s : specs) {
        Card card;
        card.lines = Lines(*s);
        card.finalPrice = PartPurchase::FinalPrice(options.gearboxesPriceMultiplier, static_cast<float>(s->price),
                                                   discount, options.menuRepairBonus);
        card.discounted = discount;
        card.buy = Confirmation<GearBoxSpecs>(this, s, card.lines, card.finalPrice, &PartPurchase::BuyGearbox);
        made.push_back(std::move(card));
    }
    Build(std::move(made));
}

void WindowPartBuy::Display(const std::vector<const DifferentialSpecs*>& specs) {
    const GameOptions& options = ResourcesManager::OptionsOrDefaults();
    const bool discount = DiscountHeld();
    std::vector<Card> made;
    for (const DifferentialSpecs* s : specs) {
        Card card;
        card.lines = Lines(*s);
        card.finalPrice = PartPurchase::FinalPrice(options.differentialsPriceMultiplier,
                                                   static_cast<float>(s->price), discount, options.menuRepairBonus);
        card.discounted = discount;
        card.buy =
            Confirmation<DifferentialSpecs>(this, s, card.lines, card.finalPrice, &PartPurchase::BuyDifferential);
        made.push_back(std::move(card));
    }
    Build(std::move(made));
}

void WindowPartBuy::Build(std::vector<Card> made) {
    cards = std::move(made);
    engine::Transform* row = cardsRow.get();
    if (!row) return;
    for (engine::Transform* child : row->children()) engine::Object::Destroy(child->gameObject());
    UIFactory* factory = UIFactory::Instance();
    const float span = static_cast<float>(cards.size()) * (kCardWidth + kCardGap) - kCardGap;
    for (size_t i = 0; i < cards.size(); ++i) {
        Card& card = cards[i];
        engine::GameObject* box = UICanvas::Rectangle(row, kCard, 12.0f)->gameObject();
        const float x = -span * 0.5f + kCardWidth * 0.5f + static_cast<float>(i) * (kCardWidth + kCardGap);
        UICanvas::Place(box, {0.5f, 1.0f}, {x, 0}, {kCardWidth, kCardHeight});
        float y = 14.0f;
        for (size_t l = 0; l < card.lines.size(); ++l) {
            // The name stands out; the figures below it.
            const bool name = l == 0;
            engine::Text* text = UICanvas::Label(box->transform(), card.lines[l], name ? 22.0f : 17.0f, kInk, name);
            const float height = name ? 56.0f : 44.0f;
            UICanvas::Place(text->gameObject(), {0.5f, 1.0f}, {0, -y}, {kCardWidth - 16.0f, height});
            UICanvas::FitText(text, 10.0f);
            y += height + 4.0f;
        }
        if (card.discounted) {
            engine::GameObject* badge = UICanvas::Rectangle(box->transform(), kBadge, 8.0f)->gameObject();
            UICanvas::Place(badge, {1.0f, 0.0f}, {-8.0f, 74.0f}, {48.0f, 26.0f});
            engine::Text* percent = UICanvas::Label(badge->transform(), "%", 18.0f, engine::Color(0.1f, 0.1f, 0.1f, 1), true);
            UICanvas::Place(percent->gameObject(), {0.5f, 0.5f}, {0, 0}, {48.0f, 26.0f});
        }
        if (factory) {
            engine::Button* price = factory->ButtonGreen("$ " + std::to_string(card.finalPrice), box->transform());
            UICanvas::Place(price->gameObject(), {0.5f, 0.0f}, {0, 12.0f}, {kCardWidth - 20.0f, 52.0f});
            price->onClick += [buy = card.buy] { buy(); };
            card.priceButton = price->gameObject();
        }
    }
}

void WindowPartBuy::OnClickClose() {
    Close();
    if (CloseAction) CloseAction();
}

}  // namespace game
