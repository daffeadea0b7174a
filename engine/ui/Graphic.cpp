/*
 * Keeps a UI element's geometry, tint fade and canvas lookup up to date lazily. Changes only bump
 * a generation counter or mark the layout, and mesh() does the building when someone next asks for
 * it. The tint is never stored per frame: it is computed from the fade's start time, so nothing
 * has to tick while a fade runs. Enabling, reparenting and resizing all feed into the same dirty
 * marks.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
double Now(bool unscaled) {
    return unscaled ? static_cast<double>(Time::unscaledTime()) : Time::timeAsDouble();
}
}  // namespace

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

// Walks up from this object to the closest active canvas and remembers the answer, null included,
// until the canvas hierarchy generation moves on. The cached pointer is not owned.
Canvas* Graphic::canvas() const {
    if (canvasGeneration_ != Canvas::hierarchyGeneration()) {
        canvas_ = nullptr;
        for (const Transform* t = transform(); t && !canvas_; t = t->parent()) {
            for (auto& c : t->gameObject()->components()) {
                auto* cv = dynamic_cast<Canvas*>(c.get());
                if (cv && cv->isActiveAndEnabled()) {
                    canvas_ = cv;
                    break;
                }
            }
        }
        canvasGeneration_ = Canvas::hierarchyGeneration();
    }
    return canvas_;
}

void Graphic::SetColor(const Color& c) {
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::SetLayoutDirty() {
    if (gameObject() && isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetLayoutDirty();
}

// The counters start at 1 and 0, so the first call always builds. Without a RectTransform the mesh
// stays empty but still counts as built, which avoids retrying on every call.
const UIMesh& Graphic::mesh() {
    if (builtGeneration_ != meshGeneration_ || MeshOutdated()) {
        mesh_.Clear();
        if (rectTransform()) OnPopulateMesh(mesh_);
        builtGeneration_ = meshGeneration_;
        ++meshBuilds_;
    }
    return mesh_;
}

void Graphic::OnPopulateMesh(UIMesh& mesh) {
    mesh.AddQuad(rectTransform()->rect(), Rect(0, 0, 1, 1), color_, Texture2D::whiteTexture());
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRGB) {
    // Starting from the tint as it is now lets a new fade take over a running one without a jump.
    // It must be read before the fade fields below are overwritten, since tint() uses them.
    const Color now = tint();
    Color to = target;
    if (!useRGB) to = Color(now.r, now.g, now.b, target.a);
    if (!useAlpha) to.a = now.a;
    tintFrom_ = now;
    tintTo_ = to;
    fadeUnscaled_ = ignoreTimeScale;
    fadeStart_ = Now(ignoreTimeScale);
    fadeDuration_ = duration > 0 ? duration : 0;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

Color Graphic::tint() const {
    // A zero duration means the target applies at once, and it also keeps the division below from
    // dividing by zero.
    if (fadeDuration_ <= 0) return tintTo_;
    const float t = static_cast<float>((Now(fadeUnscaled_) - fadeStart_) / fadeDuration_);
    return Color::Lerp(tintFrom_, tintTo_, t);
}

bool Graphic::isFading() const {
    return fadeDuration_ > 0 && Now(fadeUnscaled_) - fadeStart_ < fadeDuration_;
}

bool Graphic::IsRaycastLocationValid(const Vector2&) const {
    return true;
}

void Graphic::OnEnable() {
    SetAllDirty();
}

void Graphic::OnDisable() {
    // SetLayoutDirty() does nothing for an inactive graphic, so the parent's rectangle is marked
    // directly, letting the siblings close the gap.
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt->parentRect());
}

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
    // A running layout rebuild resizes rectangles itself; marking the layout from here would have
    // it ask for another rebuild of its own work.
    if (!LayoutRebuilder::isRebuilding()) SetLayoutDirty();
}

void Graphic::OnTransformParentChanged() {
    SetAllDirty();
}

}  // namespace engine
