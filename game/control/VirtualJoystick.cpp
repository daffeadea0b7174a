/*
 * Reads a dragged knob as two values from -1 to 1. Each drag puts the knob under the finger and
 * derives x and y from where that leaves it relative to the base; the end of the drag returns knob
 * and values to zero. OnDrag needs rt, cached in Awake, and stick, set by Create, and does nothing
 * while either is missing.
 */
#include "game/control/VirtualJoystick.h"

#include <algorithm>

#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ProceduralSprites.h"

namespace game {

void VirtualJoystick::Awake() {
    rt = dynamic_cast<engine::RectTransform*>(transform());
}

void VirtualJoystick::OnDisable() {
    // Cleared without waiting for OnEndDrag, so a reader does not go on seeing the last deflection
    // once the stick is disabled.
    x = 0.0f;
    y = 0.0f;
}

void VirtualJoystick::OnInitializePotentialDrag(engine::PointerEventData& e) {
    e.useDragThreshold = false;
}

void VirtualJoystick::OnDrag(engine::PointerEventData& e) {
    engine::RectTransform* knob = stick.get();
    const engine::RectTransform* base = rt.get();
    if (!knob || !base) return;
    // Screen-space canvases place their elements in screen pixels.
    knob->SetPosition(engine::Vector3(e.position.x, e.position.y, 0.0f));
    // Reading the position back in the base's own space turns screen pixels into the units of its
    // rect, so the canvas scale cancels out.
    const engine::Vector3 local = knob->localPosition();
    const engine::Vector2 size = base->rect().size();
    // With a base 200 wide, 50 to the right gives 0.25 and 300 is cut to 1. A base without size
    // gives 0 rather than a division by zero.
    x = size.x > 0 ? std::clamp(local.x / size.x, -1.0f, 1.0f) : 0.0f;
    y = size.y > 0 ? std::clamp(local.y / size.y, -1.0f, 1.0f) : 0.0f;
}

void VirtualJoystick::OnEndDrag(engine::PointerEventData&) {
    if (engine::RectTransform* knob = stick.get()) knob->SetLocalPosition(engine::Vector3::zero());
    x = 0.0f;
    y = 0.0f;
}

VirtualJoystick* VirtualJoystick::Create(engine::Transform* parent, float diameter) {
    using engine::DefaultControls;
    using engine::ProceduralSprites;
    engine::GameObject* go = DefaultControls::CreateUIObject("VirtualJoystick", parent, {diameter, diameter});
    auto* base = go->AddComponent<engine::Image>();
    base->SetSprite(ProceduralSprites::Circle(diameter));
    base->SetColor(engine::Color(0.05f, 0.06f, 0.08f, 0.45f));
    engine::Image* ring = DefaultControls::CreateImage(
        go->transform(), ProceduralSprites::RoundedOutline(diameter * 0.5f, 2.0f),
        engine::Color(1, 1, 1, 0.18f));
    ring->SetType(engine::Image::Type::Sliced);
    ring->SetRaycastTarget(false);
    ring->rectTransform()->Stretch();
    const float knobSize = diameter * 0.42f;
    engine::Image* knob = DefaultControls::CreateImage(go->transform(), ProceduralSprites::Circle(knobSize),
                                                       engine::Color(1, 1, 1, 0.85f));
    knob->gameObject()->SetName("Stick");
    knob->SetRaycastTarget(false);
    knob->rectTransform()->SetRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {knobSize, knobSize});
    auto* joystick = go->AddComponent<VirtualJoystick>();
    joystick->stick = knob->rectTransform();
    return joystick;
}

}  // namespace game
