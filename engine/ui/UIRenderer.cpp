/*
 * Turns each canvas's tree of graphics into a draw list once per frame. RenderFrame updates the
 * canvases, takes them in drawing order and has BuildDrawList fill each one's list; there a
 * Builder walks the tree, handing alpha and clip down, and emits each graphic's mesh moved into
 * the list's space. Moved vertices stay cached on the graphic, so an unchanged one is not
 * transformed again. One shared set of counters is zeroed by RenderFrame and added to along the
 * way.
 */
#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Scene.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIClipper.h"
#include "engine/ui/UINode.h"

namespace engine {

namespace {

UIDrawStats& Stats() {
    static UIDrawStats stats;
    return stats;
}

struct Affine2D {
    // x' = a*x + c*y + e, y' = b*x + d*y + f
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // Takes the x axis from elements 0 and 1, the y axis from 4 and 5 and the translation from 12
    // and 13; z is dropped. Scale 2 with a move of (10, 0) takes (3, 4) to (16, 8).
    static Affine2D From(const Matrix4x4& m) { return {m[0], m[1], m[4], m[5], m[12], m[13]}; }
    Vector2 operator()(const Vector2& p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // A quarter turn counts as not aligned, since it moves the scale into b and c.
    bool axisAligned() const { return std::abs(b) < 1e-6f && std::abs(c) < 1e-6f; }
};

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that miss each other give size zero, never a negative one: x spans 0 to 10 and 20
    // to 30 give a width of 0 at x 20. Walk relies on this to spot an empty clip.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

Rect BoundsOf(const Affine2D& m, const Rect& r) {
    // All four corners are needed because a rotation can make any of them the extreme one.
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
    // Strict comparisons, so rectangles that merely share an edge do not overlap.
    return a.xMax() > b.xMin() && a.xMin() < b.xMax() && a.yMax() > b.yMin() && a.yMin() < b.yMax();
}

Color32 Modulate(const Color32& c, const Color& m) {
    // Adding 0.5 rounds to nearest: 255 * 0.5 + 0.5 gives 128. The clamp keeps tints above 1 from
    // wrapping round in the byte.
    auto ch = [](uint8_t v, float k) { return static_cast<uint8_t>(std::clamp(v * k + 0.5f, 0.0f, 255.0f)); };
    return {ch(c.r, m.r), ch(c.g, m.g), ch(c.b, m.b), ch(c.a, m.a)};
}

// Fills one list for one canvas and lives only for that walk. The list's space is world space for
// a screen canvas and the canvas's own local space for a world canvas, whose matrix the list
// carries instead.
class Builder {
  public:
    Builder(Canvas& canvas, DrawList2D& list) : canvas_(canvas), list_(list) {
        world_ = !canvas.isScreenSpace();
        if (world_) toList_ = canvas.transform()->worldToLocalMatrix();
    }

    // Depth first, own graphics before children, so children draw over their parent. Alpha and
    // clip are passed by value: what one branch does to them never reaches its siblings.
    void Walk(const RectTransform& t, float alpha, std::optional<Rect> clip) {
        const GameObject* go = t.gameObject();
        if (!go->activeInHierarchy() || go->isPendingDestroy()) return;
        const UINode& node = UINode::Of(t);
        for (const auto& c : node.canvases) {
            // A nested canvas that draws separately gets its own list, so its whole subtree is
            // left out here. The canvas being built is exempt, or its own root would end the walk.
            if (c.item != &canvas_ && c.owner->isActiveAndEnabled() && c.item->drawsSeparately()) return;
        }
        for (const auto& g : node.groups) {
            if (!g.owner->isActiveAndEnabled()) continue;
            // Groups multiply: 0.5 inside 0.5 shows at 0.25. One that ignores its parents starts
            // over from its own alpha.
            alpha = g.item->ignoreParentGroups() ? g.item->alpha() : alpha * g.item->alpha();
        }
        // A fully faded group shows nothing below it.
        if (alpha <= 0) return;
        const UIClipper* clipper = nullptr;
        bool hideOwnGraphic = false;
        for (const auto& c : node.clippers) {
            if (!c.owner->isActiveAndEnabled()) continue;
            // With several enabled clippers on one object the last one decides the rectangle.
            clipper = c.item;
            if (auto* mask = dynamic_cast<const Mask*>(c.item)) hideOwnGraphic = !mask->showMaskGraphic();
        }
        // Own graphics are emitted with the clip from above; this object's clipper takes effect
        // only for its children. A hidden mask graphic does not hide them either.
        if (!hideOwnGraphic) {
            for (const auto& g : node.graphics) {
                if (g.owner->isActiveAndEnabled()) Emit(*g.item, t, alpha, clip);
            }
        }
        bool pushed = false;
        if (clipper) {
            if (const RectTransform* rt = clipper->rectTransform()) {
                const Rect r = BoundsOf(ToList(rt), clipper->clipRect());
                clip = clip ? Intersect(*clip, r) : r;
                // Nothing of the subtree can show through an empty clip.
                if (clip->width <= 0 || clip->height <= 0) return;
                // World lists have no scissor; Emit cuts their quads itself, using the clip handed
                // down.
                if (!world_) {
                    list_.PushScissor(r);
                    pushed = true;
                }
            }
        }
        for (const RectTransform* child : UINode::Children(t)) Walk(*child, alpha, clip);
        if (pushed) list_.PopScissor();
    }

  private:
    Affine2D ToList(const RectTransform* rt) const {
        return Affine2D::From(world_ ? toList_ * rt->localToWorldMatrix() : rt->localToWorldMatrix());
    }

    // Refreshes the graphic's cached vertices if needed, drops what lies outside the clip and adds
    // one batch of triangles per texture run.
    void Emit(Graphic& g, const RectTransform& rt, float alpha, const std::optional<Rect>& clip) {
        const UIMesh& mesh = g.mesh();
        if (mesh.empty()) return;
        UIDrawStats& stats = Stats();
        Color k = g.tint();
        // The group's alpha goes into the tint and so into the cache test: a fading group has its
        // graphics' vertices rebuilt on each change.
        k.a *= alpha;
        Graphic::DrawCache& cache = g.drawCache();
        if (cache.meshBuild != g.meshBuild() || cache.transformVersion != rt.version() || cache.tint != k ||
            cache.vertices.size() != mesh.vertices().size()) {
            MoveToList(mesh, ToList(&rt), k, cache);
            cache.meshBuild = g.meshBuild();
            cache.transformVersion = rt.version();
            cache.tint = k;
        }
        // Tests the whole graphic first, which spares the test of every quad when it is scrolled
        // out of view.
        if (clip && !Overlaps(cache.bounds, *clip)) {
            stats.culledQuads += static_cast<int>(mesh.quadCount());
            return;
        }
        ++stats.graphics;
        // Wholly inside its clip (the usual case) it goes in as it is; across the edge its quads are
        // culled one by one, and cut where there is no scissor.
        const bool whole = !clip || Contains(*clip, cache.bounds);
        // Cutting works on upright rectangles only, hence the test for alignment.
        const bool cpuClip = clip && world_ && ToList(&rt).axisAligned();
        for (const UIMesh::Run& run : mesh.runs()) {
            // Runs count in quads and vertices come four to a quad: a run from quad 2 with 3 quads
            // covers vertices 8 to 19.
            std::span<const UIVertex> verts(cache.vertices.data() + run.firstQuad * 4, run.quadCount * 4);
            // Being not whole implies that there is a clip, so it can be dereferenced below.
            if (!whole) {
                scratch_.clear();
                for (size_t q = 0; q < run.quadCount; ++q) {
                    UIVertex v[4] = {verts[q * 4], verts[q * 4 + 1], verts[q * 4 + 2], verts[q * 4 + 3]};
                    if (!Overlaps(QuadBounds(v), *clip)) {
                        ++stats.culledQuads;
                        continue;
                    }
                    if (cpuClip) ClipQuad(v, *clip);
                    scratch_.insert(scratch_.end(), v, v + 4);
                }
                // The span now points into scratch_, and is valid only until the next run clears
                // it.
                verts = scratch_;
            }
            if (verts.empty()) continue;
            const size_t quads = verts.size() / 4;
            stats.quads += static_cast<int>(quads);
            EnsureIndices(quads);
            list_.AddTriangles(verts, std::span<const uint32_t>(indices_.data(), quads * 6),
                               mesh.textures()[run.texture]);
        }
    }

    static void MoveToList(const UIMesh& mesh, const Affine2D& m, const Color& k, Graphic::DrawCache& cache) {
        // An untinted graphic keeps its colors exactly and skips the multiplication.
        const bool modulate = k != Color::white();
        const std::vector<UIVertex>& src = mesh.vertices();
        cache.vertices.resize(src.size());
        // Inverted infinities let the first vertex set both ends; an empty mesh would leave them
        // as they are, so it gets an empty rectangle below.
        Vector2 lo(Mathf::Infinity, Mathf::Infinity), hi(-Mathf::Infinity, -Mathf::Infinity);
        for (size_t i = 0; i < src.size(); ++i) {
            UIVertex v = src[i];
            v.position = m(v.position);
            if (modulate) v.color = Modulate(v.color, k);
            lo = Vector2::Min(lo, v.position);
            hi = Vector2::Max(hi, v.position);
            cache.vertices[i] = v;
        }
        cache.bounds = src.empty() ? Rect() : Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    }

    static Rect QuadBounds(const UIVertex (&v)[4]) {
        Vector2 lo = v[0].position, hi = lo;
        for (const UIVertex& x : v) {
            lo = Vector2::Min(lo, x.position);
            hi = Vector2::Max(hi, x.position);
        }
        return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    }

    static bool Contains(const Rect& outer, const Rect& inner) {
        return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() && inner.yMin() >= outer.yMin() &&
               inner.yMax() <= outer.yMax();
    }

    // Cuts an axis-aligned quad (lower left, upper left, upper right, lower right) to the clip,
    // moving its texture coordinates with it: world-space lists have no scissor.
    static void ClipQuad(UIVertex (&v)[4], const Rect& clip) {
        const float x0 = v[0].position.x, x1 = v[2].position.x, y0 = v[0].position.y, y1 = v[2].position.y;
        // A quad without width or height would divide by zero in u or w.
        if (x1 == x0 || y1 == y0) return;
        // Corners inside the clip stay put and those outside move to its edge. For a quad from x 0
        // to 10 with u from 0 to 1 and a clip starting at 4, the left edge moves to 4 and its u
        // becomes 0.4.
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

    // The index pattern is the same for every batch, so one static list grows to the largest batch
    // seen and callers use its front part. Two quads read 0 1 2, 0 2 3, 4 5 6, 4 6 7, counted from
    // the first vertex of the batch.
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
    std::vector<UIVertex> scratch_;
    static inline std::vector<uint32_t> indices_;
};

}  // namespace

const UIDrawStats& UIRenderer::lastStats() {
    return Stats();
}

// Refills the list from nothing; rank becomes its sorting order.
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
    // Starts at the parent because Walk multiplies in the groups on the canvas's own object;
    // counting them here too would fade it twice.
    const float alpha = parent ? CanvasGroup::EffectiveAlpha(parent->gameObject()) : 1.0f;
    if (const RectTransform* root = canvas.rectTransform())
        Builder(canvas, list).Walk(*root, alpha, std::nullopt);
}

std::vector<std::shared_ptr<Texture>> UIRenderer::AllGraphicTextures() {
    std::vector<std::shared_ptr<Texture>> textures;
    for (const Graphic* g : FindObjectsOfType<Graphic>(true))
        if (auto t = g->mainTexture()) textures.push_back(std::move(t));
    // Sorting by pointer brings equal textures together, as unique removes only neighbours.
    std::sort(textures.begin(), textures.end());
    textures.erase(std::unique(textures.begin(), textures.end()), textures.end());
    return textures;
}

void UIRenderer::RenderFrame() {
    // Comes first, because the walk reads the transforms and meshes that updating the canvases may
    // change.
    Canvas::ForceUpdateCanvases();
    UIDrawStats& stats = Stats();
    // Zeroed once per frame and not per canvas, so lastStats covers all canvases together.
    stats = {};
    // Kept between frames: drawing the UI takes nothing from the heap once warm.
    static std::vector<Canvas*> canvases;
    Canvas::SortedForDrawing(canvases);
    // Each canvas gets the next rank in drawing order, so later ones sort above earlier ones.
    int rank = 0;
    for (Canvas* c : canvases) {
        DrawList2D& list = c->drawList();
        BuildDrawList(*c, list, rank++);
        Batch2D::Add(list);
        stats.drawCommands += static_cast<int>(list.commands().size());
    }
    stats.canvases = static_cast<int>(canvases.size());
}

namespace {
LoopHook loopHook;
}  // namespace

void UIRenderer::RegisterLoopHooks() {
    // Registering twice would draw the UI twice a frame, so a second call does nothing.
    if (loopHook) return;
    // Before the renderer's own render hook, which draws the lists.
    loopHook = PlayerLoop::AddHook(
        LoopPhase::Render,
        [] {
            // Headless the lists would never be drawn: the canvases keep their layout, and the
            // graphics build their meshes when something asks for them.
            if (Graphics::hasGpu())
                RenderFrame();
            else
                Canvas::ForceUpdateCanvases();
        },
        0);
}

void UIRenderer::UnregisterLoopHooks() {
    PlayerLoop::RemoveHook(loopHook);
    // Clearing the handle lets RegisterLoopHooks add the hook again.
    loopHook = {};
}

}  // namespace engine
