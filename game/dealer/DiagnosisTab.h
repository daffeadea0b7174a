#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "game/dealer/DiagnosisContent.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class BarComponentUI;

// One of the diagnosis panel's three tabs: the levels, the part status or the specifications of
// the chosen part, each built again from the part's records at every choice.
class DiagnosisTab : public engine::Behaviour {
  public:
    enum class Kind { Levels = 0, PartStatus = 1, Specs = 2 };

    Kind kind = Kind::Levels;
    engine::Ref<engine::Transform> scroll;  // the rows go here
    // The specifications tab's header.
    engine::Ref<engine::Text> partType, partName, partModel, partAlternativeText;
    engine::Ref<engine::Image> partIcon;

    // What the tab shows now, as the player reads it (labels translated, a bar's label and value),
    // for the tests and the look.
    std::vector<std::string> shownLines() const;

    void OnSelectedPart(const DiagnosisPart& part);
    void ClearScroll();

    // Whether the tab may show content here: always in the menu; in the level only in a service
    // zone that lets this tab be seen.
    bool CanView() const;

  private:
    void CreateText(const std::string& text);
    // A bar row: the workshop's bar component, filled as the row says.
    BarComponentUI* CreateBar(const DiagnosisRow& row);

    float nextY_ = 0;
    std::vector<std::string> textRows_;                    // with `barRows_`, in the order shown
    std::vector<engine::Ref<BarComponentUI>> barRows_;
    std::vector<int> order_;                               // 0 a text row, 1 a bar row
    std::vector<std::string> header_;                      // the specifications' header lines
};

}  // namespace game
