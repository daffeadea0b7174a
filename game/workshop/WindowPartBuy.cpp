/*
 * Offers parts for sale as a row of cards and leads a tapped price to a confirmation. Open checks
 * that the purchase is allowed, gathers the parts on offer and calls the Display for their type.
 * Display turns them into cards, each with its figures, its price and a closure that opens the
 * confirmation, and Build draws them. That closure carries a second callback that makes the
 * purchase on Yes, so the truck or the wheel's point is looked up at that moment and not kept from
 * when the card was made.
 */
#include "game/workshop/WindowPartBuy.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerManager.h"
#include "game/core/PlayerMessages.h"
#include "engine/math/Mathf.h"
#include "game/data/BattSpecs.h"
#include "game/data/Bonus.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/DifferentialSpecs.h"
#include "game/data/EngineSpecs.h"
#include "game/data/GameOptions.h"
#include "game/data/GearBoxSpecs.h"
#include "game/data/LubricantSpecs.h"
#include "game/data/PlayerProfile.h"
#include "game/data/RefrigerantSpecs.h"
#include "game/data/ResourcesManager.h"
#include "game/data/RimSpecs.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TruckSaveData.h"
#include "game/data/TruckSpecs.h"
#include "game/data/TyreSpecs.h"
#include "game/data/WheelSaveData.h"
#include "game/truck/Vehicle.h"
#include "game/truck/Wheel.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIFactory.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/hud/HudIcons.h"
#include "game/ui/ingame/UIManager.h"
#include "game/ui/widgets/UIBarDivided.h"
#include "game/ui/widgets/UICardSpecsHorizontal.h"
#include "game/ui/widgets/UIPartIcon.h"
#include "game/ui/widgets/UIPartSpecs.h"
#include "game/ui/widgets/UIVerticalList.h"
#include "game/workshop/PartPurchase.h"
#include "game/workshop/WindowPartInspect.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/WindowPartBuyConfirmation.h"
#include "game/world/LevelManager.h"

namespace game {

namespace {

constexpr float kWidth = 980.0f;   // canvas units
constexpr float kHeight = 640.0f;  // canvas units
constexpr float kCardWidth = 180.0f;
constexpr float kCardHeight = 460.0f;
constexpr float kCardGap = 10.0f;
constexpr float kCardIcon = 72.0f;  // canvas units: the part's picture at the card's head
const engine::Color kInk(0.95f, 0.95f, 0.95f, 1.0f);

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

// A rating of 0..10 segments: how far `value` goes from `from` to `to`.
int Segments(float value, float from, float to) {
    // The result is cut, not rounded, and `from` may lie above `to` where less is better: 40 on
    // 20..60 gives 0.5 and 5 segments, 10 on 30..0 gives 0.67 and 6. The two ends must differ, or
    // the divisor is 0.
    return static_cast<int>(engine::Mathf::Clamp01((value - from) / (to - from)) * 10.0f);
}

template <class Specs>
std::vector<const Specs*> Listed(const std::vector<DataRef<Specs>>& refs) {
    // Unset references are dropped, so the Displays can dereference what they get. The list keeps
    // the order and owns nothing.
    std::vector<const Specs*> list;
    for (const auto& ref : refs)
        if (ref.get()) list.push_back(ref.get());
    return list;
}

template <class Record>
void ShowFittedRecord(std::shared_ptr<Record> record) {
    // The callback shares ownership of the record, so it stays alive until the inspection shows
    // it, even if the truck's own pointer changes first. `record` must not be null: it is
    // dereferenced without a test.
    WindowPartBuyConfirmation::ShowFitted([record = std::move(record)](WindowPartInspect& inspect) {
        inspect.Display(*record);
    });
}

// Opens the confirmation for one card; its No leads where closing the catalogue would (for an
// engine, back to the catalogue's cards). `buy` runs on Yes and answers whether the purchase went
// through. `figures` are the part's as the inspection shows them, less the names the title holds.
std::function<void()> Confirmation(WindowPartBuy* catalogue, std::string heading, PartFigures figures,
                                   const IconDataAsset& part, WindowPartBuy::Kind kind, int price, bool premium,
                                   std::function<std::string()> question, std::function<bool()> buy,
                                   bool backToCards = false) {
    // A pointer, because [=] on the reference itself would copy the asset into the closure.
    const IconDataAsset* shown = &part;
    return [=] {
        catalogue->Close();
        WindowPartBuyConfirmation* confirm = WindowPartBuyConfirmation::Ensure();
        confirm->Open();
        confirm->Display(heading, figures, shown->assetIcon, WindowPartBuy::Symbol(kind), price, premium,
                         question ? question() : std::string(), buy);
        // CloseAction is read when the price is tapped, not when the card is made, as Open sets it
        // after the cards are built. For engines the way back calls the base class's Open, so the
        // cards already made are used again; the static Open would repeat its checks and rebuild
        // them.
        if (backToCards)
            confirm->CloseAction = [catalogue] { catalogue->Window::Open(); };
        else
            confirm->CloseAction = catalogue->CloseAction;
    };
}

// The truck as the purchase finds it when Yes is pressed.
template <class Specs>
std::function<bool()> ForTruck(const Specs* specs, int price, bool (*buy)(Vehicle&, const Specs&, int)) {
    // The price is fixed when the card is made, so the purchase is asked for the sum that was
    // shown. Without a truck the answer is false and `buy` is not called.
    return [specs, price, buy] {
        Vehicle* truck = LevelTruck();
        return truck && buy(*truck, *specs, price);
    };
}

// The same for a part with a record of its own: once bought, the inspection window shows it.
template <class Specs, class Record>
std::function<bool()> ForTruck(const Specs* specs, int price, bool (*buy)(Vehicle&, const Specs&, int),
                               std::shared_ptr<Record> TruckSaveData::*fitted) {
    return [specs, price, buy, fitted] {
        Vehicle* truck = LevelTruck();
        if (!truck || !buy(*truck, *specs, price)) return false;
        // The member pointer is followed after the purchase, so the record shown is the one the
        // truck holds then. A truck without save data or without that record still counts as a
        // purchase; there is just nothing to show.
        if (std::shared_ptr<Record> record = truck->saveData ? (*truck->saveData).*fitted : nullptr)
            ShowFittedRecord(std::move(record));
        return true;
    };
}

bool OwnsTruck() {
    const LevelManager* level = LevelManager::Existing();
    return level && level->currentVehicleData && level->currentVehicleData->isOwned;
}

// As with the truck, a missing link in the chain counts as not owned: with no job, or no trailer
// in it, Open turns down the trailer's wheels.
bool OwnsTrailer() {
    const PlayerManager* players = PlayerManager::Instance();
    const PlayerProfile* profile = players ? players->profile.get() : nullptr;
    return profile && profile->currentJob && profile->currentJob->trailer && profile->currentJob->trailer->isOwned;
}

}  // namespace

// Tries the hub's window first, then the one built earlier, and builds a new one last. An empty
// hub entry or one of another class makes dynamic_cast give null and falls through to the next
// step.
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
    // Inactive until Open shows it. The hub's entry is filled so that the next Ensure finds this
    // window there.
    canvas->gameObject()->SetActive(false);
    if (hub) hub->partBuy = window;
    built_ = window;
    return window;
}

// Truck and trailer wheels share a catalogue; the point itself tells them apart later. A type
// without a case gives null and its closeAction is dropped without being run. Oil and coolant are
// not reached from a point type here, so they have to be opened by Kind.
WindowPartBuy* WindowPartBuy::Open(PointPartSelectorType type, std::function<void()> closeAction) {
    switch (type) {
        case PointPartSelectorType::Engine:
            return Open(Kind::Engine, std::move(closeAction));
        case PointPartSelectorType::Gearbox:
            return Open(Kind::Gearbox, std::move(closeAction));
        case PointPartSelectorType::Differential:
            return Open(Kind::Differential, std::move(closeAction));
        case PointPartSelectorType::Battery:
            return Open(Kind::Battery, std::move(closeAction));
        case PointPartSelectorType::Tyre:
        case PointPartSelectorType::TyreTrailer:
            return Open(Kind::Tyre, std::move(closeAction));
        case PointPartSelectorType::Rim:
        case PointPartSelectorType::RimTrailer:
            return Open(Kind::Rim, std::move(closeAction));
        default:
            return nullptr;
    }
}

// Null means the catalogue was refused; no window has been opened then and closeAction has not
// run, so the caller must handle that case. The order of the checks matters: the wheel test comes
// first because the ownership test reads point->isTrailer, and an engine's truck is tested before
// its deformation is read. For the other kinds `point` may be null and is not touched.
WindowPartBuy* WindowPartBuy::Open(Kind kind, std::function<void()> closeAction) {
    const GameOptions& options = ResourcesManager::OptionsOrDefaults();
    PointPartSelector* point = PointPartSelector::Current();
    const bool wheel = kind == Kind::Tyre || kind == Kind::Rim;
    if (wheel && (!point || !point->LiveWheel())) {
        engine::Log::Warning("[WindowPartBuy] No wheel is selected: no tyre or rim to offer.");
        return nullptr;
    }
    // New parts go only into the player's own vehicles; a lent one keeps the company's. Oil and
    // coolant are topped up in any truck.
    const bool fluid = kind == Kind::Lubricant || kind == Kind::Refrigerant;
    const bool owned = wheel && point->isTrailer ? OwnsTrailer() : OwnsTruck();
    if (!fluid && !owned) {
        PlayerMessages::ShowLiveMessage("cannot_moddify_not_owned_truck", 3, LiveMessageIcon::Prohibido, 1.0f);
        return nullptr;
    }
    if ((fluid || kind == Kind::Engine) && !LevelTruck()) return nullptr;
    if (kind == Kind::Engine) {
        // A new engine does not go into a bent bay: the body is mended first.
        const Vehicle* truck = LevelTruck();
        // Both conditions are needed: a deformed engine no longer blocks the purchase once the
        // bodywork's damage is 0.
        if (truck->engine.GetEngineDeformationStatus() && truck->bodywork.totalDamage > 0.0f) {
            PlayerMessages::ShowLiveMessage("body_deformed_repair_first", 3, LiveMessageIcon::Prohibido, 1.0f);
            return nullptr;
        }
    }
    WindowPartBuy* window = Ensure();
    // Names the base class's Open and not one of the static ones here, which choose a catalogue.
    window->Window::Open();
    switch (kind) {
        case Kind::Engine: {
            window->SetTitle(UIText("engine", "Engine"));
            // Engines come from the truck model's own compatible list, the other kinds from the
            // game's options. Entries without specs are left out because Display dereferences
            // them; a truck without a model gives an empty row.
            std::vector<const CompatibleEngines*> engines;
            const LevelManager* level = LevelManager::Existing();
            if (const TruckSpecs* model = level && level->currentVehicleData ? level->currentVehicleData->GetSpecs()
                                                                              : nullptr)
                for (const CompatibleEngines& engine : model->compatibleEngines)
                    if (engine.specs.get()) engines.push_back(&engine);
            window->Display(engines);
            break;
        }
        case Kind::Gearbox:
            window->SetTitle(UIText("gearbox", "Gearbox"));
            window->Display(Listed(options.gearboxes));
            break;
        case Kind::Differential:
            window->SetTitle(UIText("differential", "Differential"));
            window->Display(Listed(options.differentials));
            break;
        case Kind::Battery:
            window->SetTitle(UIText("battery", "Battery"));
            window->Display(Listed(options.batteries));
            break;
        case Kind::Lubricant:
            window->SetTitle(UIText("oil", "Oil"));
            window->Display(Listed(options.lubricants));
            break;
        case Kind::Refrigerant:
            window->SetTitle(UIText("refrigerant", "Coolant"));
            window->Display(Listed(options.refrigerants));
            break;
        case Kind::Tyre:
            window->SetTitle(UIText("tyre", "Tyre"));
            window->Display(Listed(options.tyres), *point);
            break;
        case Kind::Rim:
            window->SetTitle(UIText("rim", "Rim"));
            window->Display(Listed(options.rims), *point);
            break;
    }
    window->CloseAction = std::move(closeAction);
    return window;
}

void WindowPartBuy::SetTitle(const std::string& text) {
    if (engine::Text* t = title.get()) t->SetText(text + " / " + UIText("buy", "Buy"));
}

// Gives the shortest text that reads back as the same float, whatever the locale: 12.7 becomes
// "12.7" and 3 becomes "3", where std::to_string would write "12.700000". to_chars adds no
// terminator, so the string has to end at result.ptr.
std::string WindowPartBuy::Decimal(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// The order counts: Build gives the first line the name's height, and FiguresOf states how many of
// the leading lines are names.
std::vector<std::string> WindowPartBuy::Lines(const EngineSpecs& specs) {
    return {specs.Name,
            specs.Model,
            Line("power", "Power", std::to_string(specs.horsePower) + " hp"),
            Line("torque", "Torque", std::to_string(specs.torque) + " Nm"),
            Line("displacement", "Displacement", Decimal(specs.displacement) + " Lts"),
            Line("type", "Type", specs.type),
            Line("aspiration", "Aspiration", specs.aspiration),
            Line("compression_ratio", "Compression ratio", specs.compression)};
}

// Entries must have their specs set. The purchase needs the whole CompatibleEngines entry, so the
// closure keeps a pointer into the model's list, which has to outlive the cards. BuyEngine hands
// back the fitted record itself, null when it failed, so no member pointer is needed as for the
// other truck parts.
void WindowPartBuy::Display(const std::vector<const CompatibleEngines*>& engines) {
    const GameOptions& options = ResourcesManager::OptionsOrDefaults();
    const bool discount = DiscountHeld();
    std::vector<Card> made;
    for (const CompatibleEngines* engine : engines) {
        const EngineSpecs* s = engine->specs.get();
        Card card;
        card.lines = Lines(*s);
        card.part = s;
        card.kind = Kind::Engine;
        card.finalPrice = PartPurchase::FinalPrice(options.enginesPriceMultiplier, static_cast<float>(s->price),
                                                   discount, options.menuRepairBonus);
        card.discounted = discount;
        const int price = card.finalPrice;
        card.buy = Confirmation(
            this, s->Name + " " + s->Model, FiguresOf(*s).Unnamed(), *s, Kind::Engine, price, false, {},
            [engine, price] {
                Vehicle* truck = LevelTruck();
                std::shared_ptr<EngineSaveData> fitted = truck ? PartPurchase::BuyEngine(*truck, *engine, price) : nullptr;
                if (!fitted) return false;
                ShowFittedRecord(std::move(fitted));
                return true;
            },
            /*backToCards=*/true);
        made.push_back(std::move(card));
    }
    Build(std::move(made));
}

std::vector<std::string> WindowPartBuy::Lines(const GearBoxSpecs& specs) {
    // Both ranges are counted together: 11 and 1 in the first with 14.5 and 1.2 in the second give
    // 4 speeds and the range "14.5 / 1". With no ratios at all minmax_element would return end
    // iterators that cannot be read, so the range stays "0".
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
    // A low ratio of 0 stands for a differential with a single ratio, which gets three lines
    // instead of four.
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
        card.part = s;
        card.kind = Kind::Gearbox;
        card.finalPrice = PartPurchase::FinalPrice(options.gearboxesPriceMultiplier, static_cast<float>(s->price),
                                                   discount, options.menuRepairBonus);
        card.discounted = discount;
        card.buy = Confirmation(this, s->Name + " " + s->Model, FiguresOf(*s).Unnamed(), *s, Kind::Gearbox,
                                card.finalPrice, false, {},
                                ForTruck(s, card.finalPrice, &PartPurchase::BuyGearbox, &TruckSaveData::gearboxData));
        made.push_back(std::move(card));
    }
    Build(std::move(made));
}

// The same steps as for gearboxes with another multiplier, purchase call and record, so a change
// to the steps belongs in both.
void WindowPartBuy::Display(const std::vector<const DifferentialSpecs*>& specs) {
    const GameOptions& options = ResourcesManager::OptionsOrDefaults();
    const bool discount = DiscountHeld();
    std::vector<Card> made;
    for (const DifferentialSpecs* s : specs) {
        Card card;
        card.lines = Lines(*s);
        card.part = s;
        card.kind = Kind::Differential;
        card.finalPrice = PartPurchase::FinalPrice(options.differentialsPriceMultiplier,
                                                   static_cast<float>(s->price), discount, options.menuRepairBonus);
        card.discounted = discount;
        card.buy = Confirmation(this, s->Name + " " + s->Model, FiguresOf(*s).Unnamed(), *s, Kind::Differential,
                                card.finalPrice, false, {},
                                ForTruck(s, card.finalPrice, &PartPurchase::BuyDifferential, &TruckSaveData::differentialData));
        made.push_back(std::move(card));
    }
    Build(std::move(made));
}

std::vector<std::string> WindowPartBuy::Lines(const BattSpecs& specs) {
    return {specs.Name, specs.Model, Line("type", "Type", specs.type),
            Line("capacity", "Capacity", std::to_string(specs.capacity) + " Ah")};
}

std::vector<WindowPartBuy::Rating> WindowPartBuy::Ratings(const BattSpecs& specs, int longest) {
    // The lower limit of 1 keeps the scale from having no width when the longest life is 0. A life
    // of 300 against a longest of 400 gives 0.75 and 7 segments.
    return {{UIText("duration", "Duration"),
             Segments(static_cast<float>(specs.startsUsefulLife), 0.0f, static_cast<float>(std::max(longest, 1)))}};
}

std::vector<std::string> WindowPartBuy::Lines(const LubricantSpecs& specs) {
    // Rows are picked by the enum's number, so they must follow its order; a number outside 0..2
    // leaves the type blank.
    static const char* const kTypes[][2] = {
        {"oil_mineral", "Mineral"}, {"oil_blend", "Blend"}, {"oil_synthetic", "Synthetic"}};
    const int type = static_cast<int>(specs.type);
    return {specs.brand,
            "SAE: " + std::to_string(specs.viscosityW) + "W" + std::to_string(specs.viscositySAE),
            Line("type", "Type", type >= 0 && type < 3 ? UIText(kTypes[type][0], kTypes[type][1]) : "")};
}

// On 20..60 a hot viscosity of 40 gives 5 segments. Protection runs backwards on 30..0: 0W gives
// 10, 15W gives 5, and 30W or more gives 0.
std::vector<WindowPartBuy::Rating> WindowPartBuy::Ratings(const LubricantSpecs& specs, int longest) {
    // Thicker when hot, longer lasting, and thinner when cold protect better.
    return {{UIText("viscosity", "Viscosity"), Segments(static_cast<float>(specs.viscositySAE), 20.0f, 60.0f)},
            {UIText("duration", "Duration"),
             Segments(static_cast<float>(specs.usefulLife), 0.0f, static_cast<float>(std::max(longest, 1)))},
            {UIText("protection", "Protection"), Segments(static_cast<float>(specs.viscosityW), 30.0f, 0.0f)}};
}

std::vector<std::string> WindowPartBuy::Lines(const RefrigerantSpecs& specs) {
    return {specs.Name};
}

std::vector<WindowPartBuy::Rating> WindowPartBuy::Ratings(const RefrigerantSpecs& specs) {
    // The level is taken as a count of segments already; unlike the other ratings it is neither
    // scaled nor clamped here.
    return {{UIText("protection", "Protection"), specs.protectionLevel}};
}

std::vector<std::string> WindowPartBuy::Lines(const TyreSpecs& specs) {
    return {specs.Name, specs.Model + " - " + specs.Size, specs.Variation};
}

std::vector<std::string> WindowPartBuy::Lines(const RimSpecs& specs) {
    return {specs.Name, specs.Model + " " + specs.Color + " - " + specs.Size, Line("hubcap", "Hubcap", specs.Hubcap)};
}

namespace {

// A life is rated against the longest of the parts on offer and this one.
template <class Specs, class Life>
int Longest(const std::vector<DataRef<Specs>>& offered, const Specs& specs, Life life) {
    // Starting from the part's own life keeps a part that is not on offer within the scale: 500
    // against offered lives of 300 and 400 gives 500 and a full bar. With nothing on offer the
    // part is measured against itself.
    int longest = specs.*life;
    for (const auto& ref : offered)
        if (ref.get()) longest = std::max(longest, ref.get()->*life);
    return longest;
}

}  // namespace

// The 2 counts the leading lines, Name and Model, that the confirmation's title already holds, so
// that Unnamed can leave them out. It has to change with Lines if a name is added or moved.
PartFigures WindowPartBuy::FiguresOf(const EngineSpecs& specs) {
    return {Lines(specs), 2, {}};
}
PartFigures WindowPartBuy::FiguresOf(const GearBoxSpecs& specs) {
    return {Lines(specs), 2, {}};
}
PartFigures WindowPartBuy::FiguresOf(const DifferentialSpecs& specs) {
    return {Lines(specs), 2, {}};
}
// The scale comes from the batteries in the options and not from the cards on display, so a
// battery's bar does not depend on who asks for it.
PartFigures WindowPartBuy::FiguresOf(const BattSpecs& specs) {
    const int longest = Longest(ResourcesManager::OptionsOrDefaults().batteries, specs, &BattSpecs::startsUsefulLife);
    return {Lines(specs), 2, Ratings(specs, longest)};
}
PartFigures WindowPartBuy::FiguresOf(const LubricantSpecs& specs) {
    const int longest = Longest(ResourcesManager::OptionsOrDefaults().lubricants, specs, &LubricantSpecs::usefulLife);
    return {Lines(specs), 1, Ratings(specs, longest)};
}
PartFigures WindowPartBuy::FiguresOf(const RefrigerantSpecs& specs) {
    return {Lines(specs), 1, Ratings(specs)};
}
// Just the first line is purely a name: the model shares its line with the size, which must not be
// cut along with it.
PartFigures WindowPartBuy::FiguresOf(const TyreSpecs& specs) {
    return {Lines(specs), 1, {}};
}
PartFigures WindowPartBuy::FiguresOf(const RimSpecs& specs) {
    return {Lines(specs), 1, {}};
}

HudIcon WindowPartBuy::Symbol(Kind kind) {
    switch (kind) {
        case Kind::Engine: return HudIcon::Engine;
        case Kind::Lubricant: return HudIcon::OilCan;
        case Kind::Refrigerant: return HudIcon::Coolant;
        case Kind::Tyre:
        case Kind::Rim: return HudIcon::TruckAxleLift;
        case Kind::Battery: return HudIcon::Battery;
        case Kind::Gearbox:
        case Kind::Differential: return HudIcon::TruckSystems;
    }
    return HudIcon::TruckSystems;
}

// The axle position comes from the first source that has one: the live tyre, the saved record, the
// rim, and last the offered tyre itself, which then matches its own position. The profile follows
// the rim alone, so a low-profile rim takes only low-profile tyres, whatever tyre was on it
// before. Without a rim the profile test passes by comparing the tyre with itself.
bool WindowPartBuy::Fits(const TyreSpecs& specs, const PointPartSelector& part) {
    const Wheel* wheel = part.LiveWheel();
    if (!wheel) return false;
    // A wheel running on its rim still has its tyre's record to say which axle kind it is.
    const TyreSpecs* fitted = wheel->tyreSpecs;
    if (!fitted && part.tyreSaveData) fitted = part.tyreSaveData->GetSpecs();
    const AxlePosition position = fitted ? fitted->position : wheel->rimSpecs ? wheel->rimSpecs->position
                                                                              : specs.position;
    const bool lowProfile = wheel->rimSpecs ? wheel->rimSpecs->isLowProfile : specs.isLowProfile;
    return specs.position == position && specs.isLowProfile == lowProfile;
}

// Compares the axle position and nothing else, so a rim too large for the tyre is still offered
// and the confirmation warns about it. With neither a live nor a saved rim there is nothing to
// compare, and the rim is accepted.
bool WindowPartBuy::Fits(const RimSpecs& specs, const PointPartSelector& part) {
    const Wheel* wheel = part.LiveWheel();
    if (!wheel) return false;
    const RimSpecs* fitted = wheel->rimSpecs;
    if (!fitted && part.rimSaveData) fitted = part.rimSaveData->GetSpecs();
    return !fitted || specs.position == fitted->position;
}

void WindowPartBuy::Display(const std::vector<const BattSpecs*>& specs) {
    const GameOptions& options = ResourcesManager::OptionsOrDefaults();
    const bool discount = DiscountHeld();
    std::vector<Card> made;
    for (const BattSpecs* s : specs) {
        Card card;
        const PartFigures figures = FiguresOf(*s);
        card.lines = figures.lines;
        card.ratings = figures.ratings;
        card.part = s;
        card.kind = Kind::Battery;
        card.finalPrice = PartPurchase::FinalPrice(options.batterysPriceMultiplier, static_cast<float>(s->price),
                                                   discount, options.menuRepairBonus);
        card.discounted = discount;
        card.buy = Confirmation(this, s->Name + " " + s->Model, FiguresOf(*s).Unnamed(), *s, Kind::Battery,
                                card.finalPrice, false, {},
                                ForTruck(s, card.finalPrice, &PartPurchase::BuyBattery, &TruckSaveData::batteryData));
        made.push_back(std::move(card));
    }
    Build(std::move(made));
}

void WindowPartBuy::Display(const std::vector<const LubricantSpecs*>& specs) {
    const GameOptions& options = ResourcesManager::OptionsOrDefaults();
    const bool discount = DiscountHeld();
    const Vehicle* truck = LevelTruck();
    // Oil is priced by the litre, so its base price also needs the sump's capacity, as coolant
    // needs the radiator's. Without a truck or engine specs the capacity counts as 0.
    const int sump = truck && truck->engine.specs ? truck->engine.specs->carterCapacity : 0;
    std::vector<Card> made;
    for (const LubricantSpecs* s : specs) {
        Card card;
        const PartFigures figures = FiguresOf(*s);
        card.lines = figures.lines;
        card.ratings = figures.ratings;
        card.part = s;
        card.kind = Kind::Lubricant;
        card.finalPrice = PartPurchase::FinalPrice(options.lubricantsPriceMultiplier,
                                                   PartPurchase::FluidBase(s->priceXLiter, sump), discount,
                                                   options.menuRepairBonus);
        card.discounted = discount;
        // Uses the ForTruck without a record, so no inspection is set up after the purchase. The
        // question is the same for each oil.
        card.buy = Confirmation(
            this, s->brand, figures.Unnamed(), *s, Kind::Lubricant, card.finalPrice, false,
            [] { return UIText("change_question", "Do you want to change it?"); },
            ForTruck(s, card.finalPrice, &PartPurchase::BuyLubricant));
        made.push_back(std::move(card));
    }
    Build(std::move(made));
}

void WindowPartBuy::Display(const std::vector<const RefrigerantSpecs*>& specs) {
    const GameOptions& options = ResourcesManager::OptionsOrDefaults();
    const bool discount = DiscountHeld();
    const Vehicle* truck = LevelTruck();
    const int radiator = truck && truck->engine.specs ? truck->engine.specs->radiatorCapacity : 0;
    std::vector<Card> made;
    for (const RefrigerantSpecs* s : specs) {
        Card card;
        card.lines = Lines(*s);
        card.ratings = Ratings(*s);
        card.part = s;
        card.kind = Kind::Refrigerant;
        card.finalPrice = PartPurchase::FinalPrice(options.coolantsPriceMultiplier,
                                                   PartPurchase::FluidBase(s->priceXLiter, radiator), discount,
                                                   options.menuRepairBonus);
        card.discounted = discount;
        card.buy = Confirmation(
            this, s->Name, FiguresOf(*s).Unnamed(), *s, Kind::Refrigerant, card.finalPrice, false,
            [] { return UIText("change_question", "Do you want to change it?"); },
            ForTruck(s, card.finalPrice, &PartPurchase::BuyRefrigerant));
        made.push_back(std::move(card));
    }
    Build(std::move(made));
}

namespace {

// A tyre or rim card: premium-priced ones cost whole premium coins with no workshop discount.
template <class Specs>
WindowPartBuy::Card WheelCard(const Specs& s, WindowPartBuy::Kind kind, float multiplier, bool discount, int bonus) {
    // A premium price skips FinalPrice, so neither discount nor bonus touches it, and the cast
    // cuts fractions: a multiplier of 1.5 on a price of 5 gives 7. `discounted` is cleared as
    // well, or the card would carry the mark of a reduction it does not give.
    WindowPartBuy::Card card;
    card.lines = WindowPartBuy::Lines(s);
    card.part = &s;
    card.kind = kind;
    card.premium = s.buyWithPremiumMoney;
    card.discounted = discount && !card.premium;
    card.finalPrice = card.premium ? static_cast<int>(multiplier * static_cast<float>(s.price))
                                   : PartPurchase::FinalPrice(multiplier, static_cast<float>(s.price), discount, bonus);
    return card;
}

}  // namespace

void WindowPartBuy::Display(const std::vector<const TyreSpecs*>& specs, PointPartSelector& part) {
    const GameOptions& options = ResourcesManager::OptionsOrDefaults();
    const bool discount = DiscountHeld();
    // The closures hold a Ref and not the reference, because the point sits on a vehicle object
    // and may be gone by the time Yes is pressed. The purchase then finds null and answers false.
    engine::Ref<PointPartSelector> point = &part;
    std::vector<Card> made;
    for (const TyreSpecs* s : specs) {
        if (!Fits(*s, part)) continue;
        Card card = WheelCard(*s, Kind::Tyre, options.tyresPriceMultiplier, discount, options.menuRepairBonus);
        const int price = card.finalPrice;
        const bool premium = card.premium;
        // The title takes name and model, so the figures are put together here as one line of size
        // and variation; those of FiguresOf would repeat the model.
        card.buy = Confirmation(this, s->Name + " " + s->Model, PartFigures{{s->Size + " - " + s->Variation}},
                                *s, Kind::Tyre, price, premium, {}, [point, s, price, premium] {
                                    PointPartSelector* p = point.get();
                                    if (!p || !PartPurchase::BuyTyre(*p, *s, price, premium)) return false;
                                    if (p->tyreSaveData) ShowFittedRecord(p->tyreSaveData);
                                    return true;
                                });
        made.push_back(std::move(card));
    }
    Build(std::move(made));
}

void WindowPartBuy::Display(const std::vector<const RimSpecs*>& specs, PointPartSelector& part) {
    const GameOptions& options = ResourcesManager::OptionsOrDefaults();
    const bool discount = DiscountHeld();
    engine::Ref<PointPartSelector> point = &part;
    std::vector<Card> made;
    for (const RimSpecs* s : specs) {
        if (!Fits(*s, part)) continue;
        Card card = WheelCard(*s, Kind::Rim, options.rimsPriceMultiplier, discount, options.menuRepairBonus);
        const int price = card.finalPrice;
        const bool premium = card.premium;
        // The warning is asked of the wheel as it is when the confirmation opens.
        auto question = [point, s]() -> std::string {
            const PointPartSelector* p = point.get();
            // The check needs the offered rim as well as the live wheel. An empty answer means
            // there is nothing to warn about, and the confirmation opens all the same.
            if (p && PartPurchase::RimDropsTyre(p->LiveWheel(), *s))
                return "Rim larger than your tire. Proceed with purchase? (You\u2019ll lose the tire)";
            return {};
        };
        card.buy = Confirmation(this, s->Name + " " + s->Model + " " + s->Color,
                                PartFigures{{s->Size + " - " + UIText("hubcap", "Hubcap") + ": " + s->Hubcap}}, *s,
                                Kind::Rim, price, premium, question, [point, s, price, premium] {
                                    PointPartSelector* p = point.get();
                                    if (!p || !PartPurchase::BuyRim(*p, *s, price, premium)) return false;
                                    if (p->rimSaveData) ShowFittedRecord(p->rimSaveData);
                                    return true;
                                });
        made.push_back(std::move(card));
    }
    Build(std::move(made));
}

// `cards` is filled even when there is no row or no factory, so the offers can be read and bought
// without widgets. The old children are destroyed and their pictures released before new ones are
// loaded.
void WindowPartBuy::Build(std::vector<Card> made) {
    cards = std::move(made);
    engine::Transform* row = cardsRow.get();
    if (!row) return;
    for (engine::Transform* child : row->children()) engine::Object::Destroy(child->gameObject());
    icons_.Release();
    UIFactory* factory = UIFactory::Instance();
    if (!factory) return;
    // Centres the cards: each takes 190 with its gap, and the last gap is taken off. Three cards
    // span 560, so their centres lie at -190, 0 and 190; five span 940, the row's full width. With
    // no cards the span is -10, but the loop does not run.
    const float span = static_cast<float>(cards.size()) * (kCardWidth + kCardGap) - kCardGap;
    for (size_t i = 0; i < cards.size(); ++i) {
        Card& card = cards[i];
        UICardSpecsHorizontal* shown = factory->CardSpecsHorizontal(row);
        const float x = -span * 0.5f + kCardWidth * 0.5f + static_cast<float>(i) * (kCardWidth + kCardGap);
        UICanvas::Place(shown->gameObject(), {0.5f, 1.0f}, {x, 0}, {kCardWidth, kCardHeight});
        // The part's picture heads the card, its figures under it.
        UIPartSpecs* specs = shown->specs.get();
        if (UIPartIcon* picture = specs->icon.get()) {
            const AssetReferenceSprite none;
            picture->SetPicture(icons_.Load(card.part ? card.part->assetIcon : none, Symbol(card.kind)));
        }
        PartFigures::Look look;
        look.nameHeight = 44.0f;
        look.ratingHeight = 50.0f;
        // The figures share what the picture, the name and the bars leave of the card: an
        // engine's eight lines and an oil's three bars stay above the price.
        const size_t figures = card.lines.empty() ? 0 : card.lines.size() - 1;
        // The 88 units kept for the price leave 372. With a spacing of s, an engine has 372 - 72 -
        // 44 - 2s = 256 - 2s for the seven figures after its name, about 36.6 - 1.3s each, so they
        // end up lower than the usual 44.
        const float room = (kCardHeight - 88.0f) - (kCardIcon + look.spacing) - look.nameHeight - look.spacing -
                           (look.ratingHeight + look.spacing) * static_cast<float>(card.ratings.size());
        // Cards with ratings keep their figures to one line each, so three bars fit.
        look.figureHeight = card.ratings.empty() ? 44.0f : 28.0f;
        // The height is only ever reduced. A coolant's single line is its name, which leaves 0
        // figures, and the test keeps that from becoming a divisor.
        if (figures > 0)
            look.figureHeight = std::min(look.figureHeight, room / static_cast<float>(figures) - look.spacing);
        card.Figures().Show(*specs, look);
        // The money or the premium price button, with its discount mark.
        engine::Button* price = card.premium ? shown->buttonPremium.get() : shown->button.get();
        engine::Button* other = card.premium ? shown->button.get() : shown->buttonPremium.get();
        // Both price buttons come with the card, so the one not used has to be switched off.
        other->gameObject()->SetActive(false);
        price->gameObject()->SetActive(true);
        if (engine::Text* label = (card.premium ? shown->buttonTextPremium : shown->buttonText).get())
            label->SetText((card.premium ? "<sprite name=premium> " : "<sprite name=money> ") +
                           std::to_string(card.finalPrice));
        if (engine::GameObject* mark = (card.premium ? shown->bonusImagePremium : shown->bonusImage).get())
            mark->SetActive(card.discounted);
        // The button keeps its own copy of the closure, since the next Build replaces `cards`.
        // Each Display sets one; an empty std::function would throw when called.
        price->onClick += [buy = card.buy] { buy(); };
        card.priceButton = price->gameObject();
    }
}

// A tapped price closes the window without coming through here, so CloseAction does not run at
// that point: it passes to the confirmation or, for engines, waits until the cards themselves are
// closed.
void WindowPartBuy::OnClickClose() {
    Close();
    if (CloseAction) CloseAction();
}

}  // namespace game
