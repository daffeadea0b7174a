#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/dealer/PointPartSelectorType.h"
#include "game/ui/framework/Window.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

struct DifferentialSpecs;
struct GearBoxSpecs;

// The workshop's catalogue of new parts for one kind of the truck's parts: a card per part on offer
// with its figures and its price (the held workshop discount off, its badge shown). A price opens
// the purchase's confirmation; the catalogue itself changes nothing.
class WindowPartBuy : public Window {
  public:
    // One card as it stands: what it shows and what its price buys.
    struct Card {
        std::vector<std::string> lines;  // name, model, figures
        int finalPrice = 0;              // whole money
        bool discounted = false;         // the discount badge shows
        std::function<void()> buy;       // opens the confirmation
        engine::Ref<engine::GameObject> priceButton;
    };

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Transform> cardsRow;
    std::vector<Card> cards;

    // The level's window, built the first time and held by the UI hub.
    static WindowPartBuy* Ensure();
    // The one entry for openers (the inspection window, the workshop panel): the catalogue of
    // `kind` open, `closeAction` run when it is closed or a purchase declined. Gearboxes and final
    // drives are offered; other kinds open nothing yet and return null, as does a truck the player
    // does not own (with a message).
    static WindowPartBuy* Open(PointPartSelectorType kind, std::function<void()> closeAction = {});

    void SetTitle(const std::string& text);
    void Display(const std::vector<const GearBoxSpecs*>& specs);
    void Display(const std::vector<const DifferentialSpecs*>& specs);
    void OnClickClose();

    // The card's lines of a gearbox and of a final drive.
    static std::vector<std::string> Lines(const GearBoxSpecs& specs);
    static std::vector<std::string> Lines(const DifferentialSpecs& specs);

  private:
    void Build(std::vector<Card> made);
    static inline engine::Ref<WindowPartBuy> built_;
};

}  // namespace game
