#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIClipper.h"

namespace engine {

namespace {

UIDrawStats& Stats() {
    static UIDrawStats stats;
    return stats;
}

struct Affine2D {
    // x' = a*x + c*y + e, y' = b*x + d*y + f
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    static Affine2D From(const Matrix4x4& m) { return {m[0], m[1], m[4], m[5], m[12], m[13]}; }
    Vector2 operator()(const Vector2& p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    bool axisAligned() const { return std::abs(b) < 1e-6f && std::abs(c) < 1e-6f; }
};

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

Rect BoundsOf(const Affine2D& m, const Rect& r) {
    const Vector2 p[4] = {m(r.min()), m(Vector2(r.xMin(), r.yMax())), m(r.max()),
                          m(Vector2(r.xMax(), r.yMin()))};
    Vector2 lo = p[0], hi = p[0];
    for (const Vector2& q : p) {
        lo = Vector2::Min(lo, q);
        hi = Vector2::Max(hi, q);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMax() > b.xMin() && a.xMin() < b.xMax() && a.yMax() > b.yMin() && a.yMin() < b.yMax();
}

Color32 Modulate(const Color32& c, const Color& m) {
    auto ch = [](uint8_t v, float k) { return static_cast<uint8_t>(std::clamp(v * k + 0.5f, 0.0f, 255.0f)); };
    return {ch(c.r, m.r), ch(c.g, m.g), ch(c.b, m.b), ch(c.a, m.a)};
}

class Builder {
  public:
    Builder(Canvas& canvas, DrawList2D& list) : canvas_(canvas), list_(list) {
        world_ = !canvas.isScreenSpace();
        if (world_) toList_ = canvas.transform()->worldToLocalMatrix();
    }

    void Walk(const Transform* t, float alpha, std::optional<Rect> clip) {
        const GameObject* go = t->gameObject();
        if (!go->activeInHierarchy() || go->isPendingDestroy()) return;
        // The graphics of each level sit on one stack, above those of the levels around them.
        const size_t first = graphics_.size();
        const UIClipper* clipper = nullptr;
        bool hideOwnGraphic = false;
        for (auto& c : go->components()) {
            Component* comp = c.get();
            if (!comp->isActiveAndEnabled()) continue;
            if (auto* cv = dynamic_cast<const Canvas*>(comp); cv && cv != &canvas_ && cv->drawsSeparately()) {
                graphics_.resize(first);
                return;
            }
            if (auto* g = dynamic_cast<const CanvasGroup*>(comp)) {
                alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
            } else if (auto* m = dynamic_cast<const UIClipper*>(comp)) {
                clipper = m;
                if (auto* mask = dynamic_cast<const Mask*>(m)) hideOwnGraphic = !mask->showMaskGraphic();
            } else if (auto* gr = dynamic_cast<Graphic*>(comp)) {
                graphics_.push_back(gr);
            }
        }
        const size_t last = graphics_.size();
        // A fully faded group shows nothing below it.
        if (alpha > 0 && !hideOwnGraphic) {
            for (size_t i = first; i < last; ++i) Emit(*graphics_[i], alpha, clip);
        }
        graphics_.resize(first);
        if (alpha <= 0) return;
        bool pushed = false;
        if (clipper) {
            const RectTransform* rt = clipper->rectTransform();
            if (rt) {
                const Rect r = BoundsOf(ToList(rt), clipper->clipRect());
                clip = clip ? Intersect(*clip, r) : r;
                // Nothing of the subtree can show through an empty clip.
                if (clip->width <= 0 || clip->height <= 0) return;
                if (!world_) {
                    list_.PushScissor(r);
                    pushed = true;
                }
            }
        }
        for (const Transform* child : t->children()) Walk(child, alpha, clip);
        if (pushed) list_.PopScissor();
    }

  private:
    Affine2D ToList(const RectTransform* rt) const {
        return Affine2D::From(world_ ? toList_ * rt->localToWorldMatrix() : rt->localToWorldMatrix());
    }

    void Emit(Graphic& g, float alpha, const std::optional<Rect>& clip) {
        const RectTransform* rt = g.rectTransform();
        if (!rt) return;
        const UIMesh& mesh = g.mesh();
        if (mesh.empty()) return;
        UIDrawStats& stats = Stats();
        const Affine2D m = ToList(rt);
        if (clip && !Overlaps(BoundsOf(m, mesh.Bounds()), *clip)) {
            stats.culledQuads += static_cast<int>(mesh.quadCount());
            return;
        }
        ++stats.graphics;
        Color k = g.tint();
        k.a *= alpha;
        const bool modulate = k != Color::white();
        const bool cpuClip = clip && world_ && m.axisAligned();
        const std::vector<UIVertex>& verts = mesh.vertices();
        for (const UIMesh::Run& run : mesh.runs()) {
            scratch_.clear();
            for (uint32_t q = run.firstQuad; q < run.firstQuad + run.quadCount; ++q) {
                UIVertex v[4];
                for (int i = 0; i < 4; ++i) {
                    v[i] = verts[q * 4 + i];
                    v[i].position = m(v[i].position);
                    if (modulate) v[i].color = Modulate(v[i].color, k);
                }
                if (clip) {
                    Vector2 lo = v[0].position, hi = lo;
                    for (const UIVertex& x : v) {
                        lo = Vector2::Min(lo, x.position);
                        hi = Vector2::Max(hi, x.position);
                    }
                    if (!Overlaps(Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y), *clip)) {
                        ++stats.culledQuads;
                        continue;
                    }
                    if (cpuClip) ClipQuad(v, *clip);
                }
                scratch_.insert(scratch_.end(), v, v + 4);
                ++stats.quads;
            }
            if (scratch_.empty()) continue;
            EnsureIndices(scratch_.size() / 4);
            list_.AddTriangles(scratch_, std::span<const uint32_t>(indices_.data(), scratch_.size() / 4 * 6),
                               mesh.textures()[run.texture]);
        }
    }

    // Cuts an axis-aligned quad (lower left, upper left, upper right, lower right) to the clip,
    // moving its texture coordinates with it: world-space lists have no scissor.
    static void ClipQuad(UIVertex (&v)[4], const Rect& clip) {
        const float x0 = v[0].position.x, x1 = v[2].position.x, y0 = v[0].position.y, y1 = v[2].position.y;
        if (x1 == x0 || y1 == y0) return;
        const float cx0 = std::clamp(x0, clip.xMin(), clip.xMax()),
                    cx1 = std::clamp(x1, clip.xMin(), clip.xMax());
        const float cy0 = std::clamp(y0, clip.yMin(), clip.yMax()),
                    cy1 = std::clamp(y1, clip.yMin(), clip.yMax());
        const Vector2 uv0 = v[0].uv, uv1 = v[2].uv;
        auto u = [&](float x) { return uv0.x + (uv1.x - uv0.x) * (x - x0) / (x1 - x0); };
        auto w = [&](float y) { return uv0.y + (uv1.y - uv0.y) * (y - y0) / (y1 - y0); };
        v[0].position = {cx0, cy0};
        v[1].position = {cx0, cy1};
        v[2].position = {cx1, cy1};
        v[3].position = {cx1, cy0};
        v[0].uv = {u(cx0), w(cy0)};
        v[1].uv = {u(cx0), w(cy1)};
        v[2].uv = {u(cx1), w(cy1)};
        v[3].uv = {u(cx1), w(cy0)};
    }

    void EnsureIndices(size_t quads) {
        const size_t have = indices_.size() / 6;
        for (size_t q = have; q < quads; ++q) {
            const uint32_t b = static_cast<uint32_t>(q * 4);
            indices_.insert(indices_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
    }

    Canvas& canvas_;
    DrawList2D& list_;
    bool world_ = false;
    Matrix4x4 toList_;
    std::vector<Graphic*> graphics_;
    std::vector<UIVertex> scratch_;
    static inline std::vector<uint32_t> indices_;
};

}  // namespace

const UIDrawStats& UIRenderer::lastStats() {
    return Stats();
}

void UIRenderer::BuildDrawList(Canvas& canvas, DrawList2D& list, int rank) {
    list.Clear();
    list.SetSortingOrder(rank);
    if (canvas.isScreenSpace()) {
        list.SetScreenSpace();
    } else {
        list.SetWorldSpace(canvas.transform()->localToWorldMatrix(), canvas.gameObject()->layer());
    }
    // Groups above a nested canvas still fade it.
    const Transform* parent = canvas.transform()->parent();
    const float alpha = parent ? CanvasGroup::EffectiveAlpha(parent->gameObject()) : 1.0f;
    Builder builder(canvas, list);
    builder.Walk(canvas.transform(), alpha, std::nullopt);
}

void UIRenderer::RenderFrame() {
    Canvas::ForceUpdateCanvases();
    UIDrawStats& stats = Stats();
    stats = {};
    const std::vector<Canvas*> canvases = Canvas::SortedForDrawing();
    int rank = 0;
    for (Canvas* c : canvases) {
        DrawList2D& list = c->drawList();
        BuildDrawList(*c, list, rank++);
        Batch2D::Add(list);
        stats.drawCommands += static_cast<int>(list.commands().size());
    }
    stats.canvases = static_cast<int>(canvases.size());
}

void UIRenderer::EnsureFrameHook() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    // Before the renderer's own render hook, which draws the lists.
    PlayerLoop::AddHook(
        LoopPhase::Render, [] { RenderFrame(); }, 0);
    Graphics::EnsureFrameHook();
}

}  // namespace engine
