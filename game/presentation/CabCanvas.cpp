/*
 * Places nodes and text labels on the cab's canvases by top-left corner and size. Label builds on
 * Node: the node holds the rectangle and the text fills it.
 */
#include "game/presentation/CabCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"

namespace game {

using engine::GameObject;
using engine::RectTransform;

// The cast is unchecked, so the object must have been created with a RectTransform, as Node does.
RectTransform* CabCanvas::RT(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

GameObject* CabCanvas::Node(const std::string& name, engine::Transform* parent, float x, float y, float w,
                            float h, int layer) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    go->SetLayer(layer);
    RectTransform* rt = RT(go);
    rt->SetPivot({0, 1});
    // Anchor and pivot are both the parent's top-left corner, and y is negated because the rect's
    // own y runs upward: y = 30 lies 30 pixels below the top.
    rt->SetRect({0, 1}, {0, 1}, {x, -y}, {w, h});
    return go;
}

engine::Text* CabCanvas::Label(engine::Transform* parent, const std::string& text, float size,
                               const engine::Color& color, engine::TextAnchor align, float x, float y,
                               float w, float h, int layer, bool bold) {
    GameObject* holder = Node("Label", parent, x, y, w, h, layer);
    engine::Text* label = engine::DefaultControls::CreateText(holder->transform(), text,
                                                              engine::UIStyle::Default(), size, &color);
    // CreateText makes a separate object, so the layer set on the holder has to be set again here.
    label->gameObject()->SetLayer(layer);
    RT(label->gameObject())->Stretch();
    label->SetAlignment(align);
    label->SetRaycastTarget(false);
    if (bold) label->SetFontStyle(engine::FontStyle::Bold);
    return label;
}

}  // namespace game
