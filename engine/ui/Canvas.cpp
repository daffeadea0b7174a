/*
 * Keeps the list of enabled canvases and derives from it the root of each tree, the screen
 * rectangles and the drawing order. OnEnable and OnDisable maintain the list, and the parent
 * walks, layout passes and sorting all read it. Layout first sizes the root canvases from the
 * screen or camera, then runs the pending rebuilds. A shared generation number changes whenever
 * the list or a canvas's parent does, which tells caches to look up their canvas again.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingLayer.h"
#include "engine/ui/UIScreen.h"

namespace engine {

namespace {
struct CanvasList {
    std::vector<Canvas*> items;
    uint64_t serial = 0;
};
CanvasList& List() {
    static CanvasList list;
    return list;
}

// Read from the few enabled canvases, not by casting every component of every parent: each text
// asks for its root canvas every frame.
Canvas* EnabledCanvasOn(const GameObject* go) {
    for (Canvas* canvas : List().items) {
        if (canvas->gameObject() == go && canvas->isActiveAndEnabled()) return canvas;
    }
    return nullptr;
}
}  // namespace

Canvas::Canvas() = default;

Canvas::~Canvas() {
    std::erase(List().items, this);
    ++generation_;
}

void Canvas::OnEnable() {
    auto& list = List();
    if (std::find(list.items.begin(), list.items.end(), this) == list.items.end()) list.items.push_back(this);
    // A fresh serial on each enabling puts a canvas that is switched off and on again above others
    // with the same layer and order.
    enableSerial_ = ++list.serial;
    ++generation_;
    // A nested canvas keeps its own rectangle; only roots are fitted to the screen.
    if (isRootCanvas()) UpdateScreenRect();
}

void Canvas::OnDisable() {
    std::erase(List().items, this);
    ++generation_;
    if (drawList_) Batch2D::Remove(*drawList_);
}

// Made on first use, so lastDrawList() is null until something has asked for the list.
DrawList2D& Canvas::drawList() {
    if (!drawList_) drawList_ = std::make_unique<DrawList2D>();
    return *drawList_;
}

void Canvas::OnTransformParentChanged() {
    ++generation_;
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    if (isActiveAndEnabled() && isRootCanvas()) UpdateScreenRect();
}

const std::string& Canvas::sortingLayerName() const {
    return SortingLayer::IDToName(sortingLayerId_);
}

void Canvas::SetSortingLayerName(std::string_view name) {
    sortingLayerId_ = SortingLayer::NameToID(name);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root && root != this ? root->scaleFactor_ : scaleFactor_;
}

void Canvas::SetScaleFactor(float f) {
    // UpdateScreenRect divides by the factor, so zero and negative values become 1. An enabled
    // CanvasScaler replaces the value set here when the root is next sized.
    scaleFactor_ = f > 0 ? f : 1.0f;
    if (isActiveAndEnabled() && isRootCanvas()) UpdateScreenRect();
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        if (EnabledCanvasOn(t->gameObject())) return false;
    }
    return true;
}

// Walks all the way up and keeps the last hit, so the topmost enabled canvas wins over nearer
// ones. The result is never null: without an enabled canvas above, it is this one.
Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        if (Canvas* c = EnabledCanvasOn(t->gameObject())) root = c;
    }
    return const_cast<Canvas*>(root);
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

// The root's mode and camera decide, so a nested canvas's own settings play no part.
Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->worldCamera_.get();
}

bool Canvas::isScreenSpace() const {
    const Canvas* root = rootCanvas();
    return root->renderMode_ != RenderMode::WorldSpace;
}

void Canvas::UpdateScreenRect() {
    RectTransform* rt = rectTransform();
    if (!rt || renderMode_ == RenderMode::WorldSpace) return;
    Rect area(0, 0, static_cast<float>(UIScreen::width()), static_cast<float>(UIScreen::height()));
    // A camera canvas without a camera falls back to the whole screen.
    if (renderMode_ == RenderMode::ScreenSpaceCamera && worldCamera_) area = worldCamera_->pixelRect();
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) {
        // Must come before the size is worked out, because the scaler's factor decides how many
        // canvas units fit in the area.
        scaleFactor_ = scaler->ComputeScaleFactor(area.size(), UIScreen::dpi());
        referencePixelsPerUnit_ = scaler->referencePixelsPerUnit();
    }
    const float s = scaleFactor_;
    // Scaling up and dividing the size cancel out: 1920x1080 pixels at factor 2 give a 960x540
    // rectangle at scale 2, centred on (960, 540).
    const Vector2 size = area.size() / s;
    const Vector2 center = area.center();
    if (!rt->localScale().Equals(Vector3(s, s, s))) rt->SetLocalScale(Vector3(s, s, s));
    if (rt->localRotation() != Quaternion::identity()) rt->SetLocalRotation(Quaternion::identity());
    if (!rt->pivot().Equals(Vector2(0.5f, 0.5f))) rt->SetPivot(Vector2(0.5f, 0.5f));
    // This runs on every layout pass, so values are written only when they differ.
    if (!rt->sizeDelta().Equals(size) || !rt->anchoredPosition().Equals(center) ||
        !rt->anchorMin().Equals(Vector2(0.5f, 0.5f)) || !rt->anchorMax().Equals(Vector2(0.5f, 0.5f))) {
        rt->SetRect(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), center, size);
    }
}

void Canvas::UpdateLayout() {
    for (Canvas* c : List().items) {
        if (c->isRootCanvas()) c->UpdateScreenRect();
    }
    LayoutRebuilder::RebuildPending();
}

// The order matters: listeners see roots of the current size, and layout work they queue is still
// done in this call.
void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : List().items) {
        if (c->isRootCanvas()) c->UpdateScreenRect();
    }
    willRenderCanvases.Invoke();
    LayoutRebuilder::RebuildPending();
}

const std::vector<Canvas*>& Canvas::allCanvases() {
    return List().items;
}

namespace {
bool DrawnSeparately(const Canvas* c) {
    return c->isActiveAndEnabled() && c->drawsSeparately();
}
}  // namespace

// Overlays over the rest, then by sorting layer and order; the enabling serial, unique to each
// canvas, settles the rest, so the order is total and a plain sort (which takes nothing from the
// heap, unlike stable_sort) gives it.
std::tuple<int, int, int, uint64_t> Canvas::DrawingKey(const Canvas* c) {
    // The root's mode is used, so a nested canvas stays in its root's group. Tuples compare from
    // the left: an overlay with order -5 still comes after a camera canvas with order 100.
    const bool overlay =
        c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay ||
        (c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceCamera && !c->eventCamera());
    return std::make_tuple(overlay ? 1 : 0, SortingLayer::GetLayerValueFromID(c->sortingLayerID()),
                           c->sortingOrder(), c->enableSerial_);
}

void Canvas::SortedForDrawing(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : List().items) {
        // Nested canvases without overrideSorting are left out, as they have no place of their own
        // in the order.
        if (DrawnSeparately(c)) out.push_back(c);
    }
    std::sort(out.begin(), out.end(),
              [](const Canvas* a, const Canvas* b) { return DrawingKey(a) < DrawingKey(b); });
}

int Canvas::DrawingRank(const Canvas* canvas) {
    const bool drawn = DrawnSeparately(canvas);
    int rank = 0;
    for (const Canvas* c : List().items) {
        // Counting smaller keys gives the index in SortedForDrawing without sorting: 0 is the
        // backmost. A canvas not drawn separately counts them all, so with three drawn its rank is
        // 3.
        if (DrawnSeparately(c) && (!drawn || DrawingKey(c) < DrawingKey(canvas))) ++rank;
    }
    return rank;
}

}  // namespace engine
