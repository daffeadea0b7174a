/*
 * Builds a labelled bar and lights its segments from the left by colour. Create lays out the
 * objects, wires the references and collects the segment images through Awake; Setup and
 * SetDivisions then paint that list. New segments are white until the first painting.
 */
#include "game/ui/widgets/UIBarDivided.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UICanvas.h"

namespace game {

UIBarDivided* UIBarDivided::Create(engine::Transform* parent, float width, int segments) {
    engine::GameObject* root = UICanvas::Node("UIBarDivided", parent);
    UICanvas::Place(root, {0.5f, 0.5f}, {0, 0}, {width, 56.0f});
    // Label and segments stretch with the widget, so whoever places it may give it any width.
    engine::Text* label = UICanvas::Label(root->transform(), "", 20.0f, engine::Color(0.95f, 0.95f, 0.95f, 1));
    auto* labelRect = static_cast<engine::RectTransform*>(label->transform());
    // The label hangs 28 units from the top and the row stands 18 high from 4 above the bottom,
    // leaving 6 of the 56 free between them.
    labelRect->SetPivot({0.5f, 1.0f});
    labelRect->SetRect({0, 1}, {1, 1}, {0, 0}, {0, 28.0f});
    engine::GameObject* row = UICanvas::Node("Divisions", root->transform());
    auto* rowRect = static_cast<engine::RectTransform*>(row->transform());
    rowRect->SetPivot({0.5f, 0.0f});
    rowRect->SetRect({0, 0}, {1, 0}, {0, 4.0f}, {0, 18.0f});
    const float gap = 4.0f;
    for (int i = 0; i < segments; ++i) {
        engine::Image* segment = UICanvas::Rectangle(row->transform(), engine::Color::white(), 3.0f);
        // With 10 segments, index 3 spans 0.3 to 0.4 of the row, less the gap; a count of 0 skips
        // the loop and its division.
        const float from = static_cast<float>(i) / static_cast<float>(segments);
        const float to = static_cast<float>(i + 1) / static_cast<float>(segments);
        static_cast<engine::RectTransform*>(segment->transform())->SetRect({from, 0}, {to, 1}, {0, 0}, {-gap, 0});
    }
    auto* bar = root->AddComponent<UIBarDivided>();
    bar->title = label;
    bar->divisionsContainer = row->transform();
    // Run after the container is assigned, as Awake collects nothing without it; it clears the
    // list first, so a repeat adds no duplicates.
    bar->Awake();
    return bar;
}

void UIBarDivided::Awake() {
    divisions.clear();
    engine::Transform* container = divisionsContainer.get();
    if (!container) return;
    for (engine::Image* image : container->gameObject()->GetComponentsInChildren<engine::Image>(false))
        divisions.emplace_back(image);
}

// A count of 7 lights indices 0 to 6; zero or less lights none, and more than the list holds
// lights all.
void UIBarDivided::SetDivisions(int lit) {
    for (size_t i = 0; i < divisions.size(); ++i)
        if (engine::Image* image = divisions[i].get())
            image->SetColor(static_cast<int>(i) < lit ? divisionOn : divisionOff);
}

void UIBarDivided::Setup(const std::string& text, int lit) {
    if (engine::Text* label = title.get()) label->SetText(text);
    SetDivisions(lit);
}

// Counts by colour, so after a change of divisionOn the result means nothing until SetDivisions
// has repainted.
int UIBarDivided::LitCount() const {
    int lit = 0;
    for (const auto& ref : divisions)
        if (const engine::Image* image = ref.get(); image && image->color() == divisionOn) ++lit;
    return lit;
}

}  // namespace game
