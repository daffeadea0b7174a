/*
 * Turns a part's lines and ratings into rows of a window's list, rebuilt from nothing at each
 * call. Text rows come first, where the index against the name count picks size, colour and
 * weight; rating bars follow, grouped into rows. Unnamed builds on Figures and resets the name
 * count, so Show then draws each remaining line as a figure.
 */
#include "game/workshop/PartFigures.h"

#include <algorithm>

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIFactory.h"
#include "game/ui/widgets/UIBarDivided.h"
#include "game/ui/widgets/UIPartSpecs.h"
#include "game/ui/widgets/UIVerticalList.h"

namespace game {

namespace {

const engine::Color kInk(0.95f, 0.95f, 0.95f, 1.0f);
const engine::Color kGrey(115 / 255.0f, 115 / 255.0f, 115 / 255.0f, 1.0f);
constexpr float kRatingGap = 16.0f;  // canvas units between bars side by side

}  // namespace

std::vector<std::string> PartFigures::Figures() const {
    // The count is clamped, so one larger than the list gives an empty result instead of an
    // iterator past the end.
    return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(names, lines.size())), lines.end()};
}

PartFigures PartFigures::Unnamed() const {
    return {Figures(), 0, ratings};
}

void PartFigures::Show(UIPartSpecs& block, const Look& look) const {
    UIVerticalList* list = block.verticalList.get();
    if (!list) return;
    list->Clear();
    list->gameObject()->SetActive(!empty());
    engine::Transform* into = list->Content();
    if (auto* layout = list->GetComponent<engine::VerticalLayoutGroup>()) layout->SetSpacing(look.spacing);
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool name = i < names;
        engine::Text* text = UICanvas::Label(into, lines[i], name ? look.nameSize : look.figureSize,
                                             name || !look.greyFigures ? kInk : kGrey, name);
        text->SetAlignment(engine::TextAnchor::MiddleLeft);
        // The list sets the width; the row keeps its height.
        static_cast<engine::RectTransform*>(text->transform())
            ->SetSizeDelta({100.0f, name ? look.nameHeight : look.figureHeight});
        UICanvas::FitText(text, 10.0f);
    }
    UIFactory* factory = UIFactory::Instance();
    // Without the factory the text rows already stand; just the bars are left out.
    if (!factory) return;
    // At least 1, as the loop steps by this and the shares divide by it.
    const int abreast = std::max(look.ratingsAbreast, 1);
    // Three ratings two abreast make two rows; the third bar keeps the left half of its row, not
    // the full width.
    for (size_t i = 0; i < ratings.size(); i += static_cast<size_t>(abreast)) {
        engine::GameObject* row = UICanvas::Node("Ratings", into);
        static_cast<engine::RectTransform*>(row->transform())->SetSizeDelta({100.0f, look.ratingHeight});
        for (int k = 0; k < abreast && i + static_cast<size_t>(k) < ratings.size(); ++k) {
            UIBarDivided* bar = factory->DividedBar(row->transform());
            // An equal share of the row's width each, whatever width the window gives the list.
            const float from = static_cast<float>(k) / static_cast<float>(abreast);
            const float to = static_cast<float>(k + 1) / static_cast<float>(abreast);
            auto* rect = static_cast<engine::RectTransform*>(bar->transform());
            rect->SetPivot({0.5f, 0.5f});
            // With two abreast the bars span 0 to 0.5 and 0.5 to 1, each 16 units narrower about
            // its centre: 8 off each side, so neighbours stand 16 apart.
            rect->SetRect({from, 0.0f}, {to, 1.0f}, {0.0f, 0.0f}, {abreast > 1 ? -kRatingGap : 0.0f, 0.0f});
            const PartRating& rating = ratings[i + static_cast<size_t>(k)];
            bar->Setup(rating.label, rating.lit);
        }
    }
}

}  // namespace game
