#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/dealer/PointPartSelectorType.h"
#include "game/ui/framework/Window.h"
#include "game/workshop/PartFigures.h"
#include "game/workshop/PartIconLoads.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class BattSpecs;
class EngineSpecs;
class IconDataAsset;
class LubricantSpecs;
class PointPartSelector;
class RefrigerantSpecs;
class RimSpecs;
class TyreSpecs;
class Wheel;
enum class HudIcon;
struct CompatibleEngines;
class DifferentialSpecs;
class GearBoxSpecs;

// The workshop's catalogue of new parts for one kind of the truck's parts: a card per part on offer
// with its figures and its price (the held workshop discount off, its badge shown; tyres and rims
// may cost premium coins, never discounted). A price opens the purchase's confirmation; the
// catalogue itself changes nothing.
class WindowPartBuy : public Window {
  public:
    enum class Kind { Engine, Lubricant, Refrigerant, Tyre, Rim, Gearbox, Battery, Differential };

    using Rating = PartRating;

    // One card as it stands: what it shows and what its price buys.
    struct Card {
        std::vector<std::string> lines;  // name, model, figures
        std::vector<Rating> ratings;     // drawn as segmented bars under the lines
        int finalPrice = 0;              // whole money, or whole premium coins when `premium`
        bool premium = false;            // priced in premium coins
        bool discounted = false;         // the discount badge shows
        std::function<void()> buy;       // opens the confirmation
        const IconDataAsset* part = nullptr;  // whose picture heads the card
        Kind kind = Kind::Engine;             // the drawn symbol where that picture is missing
        engine::Ref<engine::GameObject> priceButton;
        // What the card shows as the part's figures (its first line names it).
        PartFigures Figures() const { return {lines, 1, ratings}; }
    };

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Transform> cardsRow;
    std::vector<Card> cards;

    // The level's window, built the first time and held by the UI hub.
    static WindowPartBuy* Ensure();
    // The one entry for openers (the inspection window, the workshop panel): the catalogue of
    // `kind` open, `closeAction` run when it is closed or a purchase declined. Tyres and rims are
    // for the selected wheel point. New parts go only into the player's own truck or trailer (else
    // a message and null); oil and coolant may be bought for any truck.
    static WindowPartBuy* Open(Kind kind, std::function<void()> closeAction = {});
    // The catalogue a part point of `type` sells (none for kinds that are not bought: null).
    static WindowPartBuy* Open(PointPartSelectorType type, std::function<void()> closeAction = {});

    void SetTitle(const std::string& text);
    void Display(const std::vector<const CompatibleEngines*>& engines);
    void Display(const std::vector<const GearBoxSpecs*>& specs);
    void Display(const std::vector<const DifferentialSpecs*>& specs);
    void Display(const std::vector<const BattSpecs*>& specs);
    void Display(const std::vector<const LubricantSpecs*>& specs);
    void Display(const std::vector<const RefrigerantSpecs*>& specs);
    void Display(const std::vector<const TyreSpecs*>& specs, PointPartSelector& part);
    void Display(const std::vector<const RimSpecs*>& specs, PointPartSelector& part);
    void OnClickClose();

    // The card's lines of each kind.
    static std::vector<std::string> Lines(const EngineSpecs& specs);
    static std::vector<std::string> Lines(const GearBoxSpecs& specs);
    static std::vector<std::string> Lines(const DifferentialSpecs& specs);
    static std::vector<std::string> Lines(const BattSpecs& specs);
    static std::vector<std::string> Lines(const LubricantSpecs& specs);
    static std::vector<std::string> Lines(const RefrigerantSpecs& specs);
    static std::vector<std::string> Lines(const TyreSpecs& specs);
    static std::vector<std::string> Lines(const RimSpecs& specs);
    // A float as the cards write it: the shortest form that reads back the same.
    static std::string Decimal(float value);
    // A life is rated against the longest of the parts on offer (`longest`, in the part's own
    // unit): the shipped lives are model hours and starts, which no fixed scale fits.
    static std::vector<Rating> Ratings(const BattSpecs& specs, int longest);
    static std::vector<Rating> Ratings(const LubricantSpecs& specs, int longest);
    static std::vector<Rating> Ratings(const RefrigerantSpecs& specs);

    // The figures every window shows of a part: its name lines, figures and ratings.
    static PartFigures FiguresOf(const EngineSpecs& specs);
    static PartFigures FiguresOf(const GearBoxSpecs& specs);
    static PartFigures FiguresOf(const DifferentialSpecs& specs);
    static PartFigures FiguresOf(const BattSpecs& specs);
    static PartFigures FiguresOf(const LubricantSpecs& specs);
    static PartFigures FiguresOf(const RefrigerantSpecs& specs);
    static PartFigures FiguresOf(const TyreSpecs& specs);
    static PartFigures FiguresOf(const RimSpecs& specs);
    // The drawn symbol of a kind, shown where a part's picture is missing.
    static HudIcon Symbol(Kind kind);

    // Which tyres and rims a wheel takes: its axle's position, and for a tyre the profile of the
    // wheel's rim.
    static bool Fits(const TyreSpecs& specs, const PointPartSelector& part);
    static bool Fits(const RimSpecs& specs, const PointPartSelector& part);

  private:
    void Build(std::vector<Card> made);
    PartIconLoads icons_;
    static inline engine::Ref<WindowPartBuy> built_;
};

}  // namespace game
