/*
 * Builds a pedal out of the stock slider and pulls its value to zero while it is not held. The
 * pointer handlers just flip isPressed; after a release the next FixedUpdate drops the value,
 * while ForceReset does so at once. Create styles the slider first and then attaches the
 * behaviour, whose Awake caches the Slider that both resets work on.
 */
#include "game/control/SliderAutoZero.h"

#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"

namespace game {

void SliderAutoZero::ForceReset() {
    // With isPressed still set, FixedUpdate would leave a later value standing until a pointer up
    // arrived.
    isPressed = false;
    if (engine::Slider* s = slider.get()) s->SetValue(0.0f);
}

void SliderAutoZero::FixedUpdate() {
    engine::Slider* s = slider.get();
    // The test against zero spares a resting pedal a SetValue on every fixed step.
    if (!isPressed && s && s->value() != 0.0f) s->SetValue(0.0f);
}

SliderAutoZero* SliderAutoZero::Create(engine::Transform* parent, engine::Vector2 size,
                                       std::string_view label, const engine::Color& fill) {
    using engine::DefaultControls;
    using engine::ProceduralSprites;
    const engine::UIStyle& style = engine::UIStyle::Default();
    const float radius = size.x * 0.25f;
    engine::Slider* slider = DefaultControls::CreateSlider(parent, style);
    engine::GameObject* go = slider->gameObject();
    go->SetName("PedalSlider");
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
    rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
    slider->SetDirection(engine::Slider::Direction::BottomToTop);

    // Restyled as a pedal: a tall dark track filled from the bottom, a flat bar as the handle.
    auto restyle = [&](const char* path, std::shared_ptr<engine::Sprite> sprite, const engine::Color& color,
                       engine::Vector2 min, engine::Vector2 max, engine::Vector2 sizeDelta) {
        // A path that finds nothing is skipped, and a part without an Image just gets its rect.
        engine::Transform* t = go->transform()->Find(path);
        if (!t) return;
        static_cast<engine::RectTransform*>(t)->SetRect(min, max, {0, 0}, sizeDelta);
        if (auto* img = t->gameObject()->GetComponent<engine::Image>()) {
            img->SetSprite(std::move(sprite));
            img->SetType(engine::Image::Type::Sliced);
            img->SetColor(color);
        }
    };
    const engine::Color track(0.05f, 0.06f, 0.08f, 0.62f);
    restyle("Background", ProceduralSprites::RoundedRect(radius), track, {0, 0}, {1, 1}, {0, 0});
    restyle("Fill Area", nullptr, engine::Color::clear(), {0, 0}, {1, 1}, {-8, -8});
    // The fill area is 8 units smaller each way, 4 per side, so corners of radius - 4 run parallel
    // to the track's: at a width of 80 the radii are 20 and 16.
    restyle("Fill Area/Fill", ProceduralSprites::RoundedRect(radius - 4), fill, {0, 0}, {1, 0}, {0, 0});
    restyle("Handle Slide Area", nullptr, engine::Color::clear(), {0, 0}, {1, 1}, {0, -24});
    restyle("Handle Slide Area/Handle", ProceduralSprites::RoundedRect(6), engine::Color(1, 1, 1, 0.9f),
            {0, 0}, {1, 0}, {-16, 14});

    engine::Text* caption = DefaultControls::CreateText(go->transform(), label, style, 18, &style.textMuted);
    caption->SetAlignment(engine::TextAnchor::LowerCenter);
    caption->rectTransform()->SetRect({0, 0}, {1, 0}, {0, -30}, {0, 26});
    return go->AddComponent<SliderAutoZero>();
}

}  // namespace game
