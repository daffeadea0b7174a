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

    // What the tab shows now, as the player reads it (labels translated), for the tests and the look.
    std::vector<std::string> shownLines;

    void OnSelectedPart(const DiagnosisPart& part);
    void ClearScroll();

    void OnEnable() override;
    void OnDisable() override;
    // Whether the tab may show content here: always in the menu; in the level only in a service
    // zone that lets this tab be seen.
    bool CanView() const;

  private:
    // A bar's value and fill, kept so a tyre's reading can move with its air.
    struct Bar {
        engine::Ref<engine::Text> value;
        engine::Ref<engine::Image> fill;
        size_t line = 0;  // its entry in `shownLines`
        bool made = false;
    };

    void CreateText(const std::string& text);
    Bar CreateBar(const DiagnosisRow& row);
    void FillBar(Bar& bar, const DiagnosisRow& row);
    // The chosen tyre's air moved on the stage: its pressure bar follows.
    void OnTyreAirChange(Wheel& wheel);

    float nextY_ = 0;
    DiagnosisPart part_;
    Bar pressureBar_;
    engine::EventHandle airChanged_, airStopped_;
};

}  // namespace game
