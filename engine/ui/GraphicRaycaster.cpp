/*
 * Collects the graphics of one canvas that lie under a screen point. Raycast() turns the point
 * into a ray and prepares a result with the canvas's sorting data, then Visit() descends the
 * hierarchy depth first, parents before children, and appends a copy of that result for each hit.
 * Enabled raycasters are kept in a shared list of non-owning pointers, which enabling, disabling
 * and destruction maintain.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/SortingLayer.h"
#include "engine/ui/UINode.h"

namespace engine {

namespace {

std::vector<GraphicRaycaster*>& List() {
    static std::vector<GraphicRaycaster*> list;
    return list;
}

// State of one raycast, shared by the whole recursion. Raycast() fills it by position, so the
// order of the fields matters; depth keeps its default of 0.
struct Walk {
    const Canvas* canvas;
    const Camera* camera;
    Ray ray;
    Vector2 screenPoint;
    bool ignoreReversed;
    RaycastResult base;
    std::vector<RaycastResult>* results;
    int depth = 0;
};

// `blocks` is passed by value, so what a group decides here reaches this object and its
// descendants but not its siblings.
void Visit(const RectTransform& t, bool blocks, Walk& w) {
    const GameObject* go = t.gameObject();
    if (!go->activeInHierarchy() || go->isPendingDestroy()) return;
    const UINode& node = UINode::Of(t);
    for (const auto& c : node.canvases) {
        // Returning here leaves out the whole subtree. The canvas being cast is exempt, or its own
        // root would end the walk.
        if (c.item != w.canvas && c.owner->isActiveAndEnabled() && c.item->drawsSeparately()) return;
    }
    for (const auto& g : node.groups) {
        if (!g.owner->isActiveAndEnabled()) continue;
        // Groups combine by "and" unless one ignores its parents: under a group that blocks
        // nothing, a group with blocksRaycasts on stays unhittable, but becomes hittable once it
        // also sets ignoreParentGroups.
        blocks = g.item->ignoreParentGroups() ? g.item->blocksRaycasts() : blocks && g.item->blocksRaycasts();
    }
    for (const auto& f : node.raycastFilters) {
        // A rejecting filter ends the visit, so the children are ruled out too, not just this
        // object's graphics.
        if (f.owner->isActiveAndEnabled() && !f.item->IsRaycastLocationValid(w.screenPoint, w.camera)) return;
    }
    for (const auto& entry : node.graphics) {
        if (!entry.owner->isActiveAndEnabled()) continue;
        Graphic* g = entry.item;
        // The depth advances for every enabled graphic reached, before the hit tests. With three
        // graphics of which only the first and last are hit, the results carry depths 0 and 2.
        const int depth = w.depth++;
        if (!blocks || !g->raycastTarget()) continue;
        // A graphic seen exactly edge-on gives a dot product of 0 and is skipped as well.
        if (w.ignoreReversed && Vector3::Dot(w.ray.direction, t.forward()) <= 0) continue;
        Vector2 local;
        float distance;
        if (!RectTransformUtility::RayToLocal(w.ray, &t, local, distance)) continue;
        const Rect& r = t.rect();
        // The edges themselves count as inside. This cheap test comes before the graphic's own,
        // possibly finer one.
        if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax()) continue;
        if (!g->IsRaycastLocationValid(local)) continue;
        RaycastResult hit = w.base;
        hit.gameObject = g->gameObject();
        hit.graphic = g;
        hit.depth = depth;
        hit.distance = distance;
        hit.worldPosition = w.ray.GetPoint(distance);
        w.results->push_back(hit);
    }
    for (const RectTransform* child : UINode::Children(t)) Visit(*child, blocks, w);
}

}  // namespace

GraphicRaycaster::~GraphicRaycaster() {
    std::erase(List(), this);
}

void GraphicRaycaster::OnEnable() {
    // The search keeps a raycaster from being listed twice.
    if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
}

void GraphicRaycaster::OnDisable() {
    std::erase(List(), this);
}

const std::vector<GraphicRaycaster*>& GraphicRaycaster::all() {
    return List();
}

Canvas* GraphicRaycaster::canvas() const {
    return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::eventCamera() const {
    const Canvas* c = canvas();
    if (!c || c->isScreenSpace()) return nullptr;
    Camera* cam = c->eventCamera();
    return cam ? cam : Camera::main();
}

void GraphicRaycaster::Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& results) const {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled()) return;
    Walk w{c, eventCamera(), Ray(), screenPoint, ignoreReversed_, RaycastResult(), &results};
    if (!RectTransformUtility::ScreenRay(c, screenPoint, w.ray)) return;
    w.base.module = const_cast<GraphicRaycaster*>(this);
    w.base.canvas = c;
    w.base.sortingLayer = SortingLayer::GetLayerValueFromID(c->sortingLayerID());
    w.base.sortingOrder = c->sortingOrder();
    // Asks the canvas rather than this class's eventCamera(), which returns null for every
    // screen-space canvas and could not tell an overlay from one with a camera.
    w.base.overlay = c->isScreenSpace() && !c->eventCamera();
    w.base.screenPosition = screenPoint;
    w.base.canvasRank = Canvas::DrawingRank(c);
    // Groups above a nested canvas still have their say.
    const Transform* parent = c->transform()->parent();
    if (const RectTransform* root = c->rectTransform()) {
        // The walk starts at the canvas, so groups above it are settled here and handed in as the
        // initial `blocks`; groups on the canvas object itself are handled by Visit().
        Visit(*root, parent ? CanvasGroup::AllowsRaycasts(parent->gameObject()) : true, w);
    }
}

}  // namespace engine
