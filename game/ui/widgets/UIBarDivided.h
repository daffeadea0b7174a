#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// A rating shown as a row of segments under a label, lit from the left (the part windows' ratings
// from 0 to 10).
class UIBarDivided : public engine::Behaviour {
  public:
    static constexpr int kSegments = 10;

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Transform> divisionsContainer;
    engine::Color divisionOn{1.0f, 0.72f, 0.15f, 1.0f};
    engine::Color divisionOff{0.22f, 0.22f, 0.24f, 1.0f};
    std::vector<engine::Ref<engine::Image>> divisions;

    // The widget with its label and `segments` segments across `width` canvas units.
    static UIBarDivided* Create(engine::Transform* parent, float width, int segments = kSegments);

    void Awake() override;
    void Setup(const std::string& text, int lit);
    void SetDivisions(int lit);
    int LitCount() const;
};

}  // namespace game
