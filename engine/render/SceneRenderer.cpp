/*
 * Turns the live cameras, renderers, lights and projectors into RenderViews and hands them to the
 * back end. RenderFrame orders the cameras and calls RenderCamera for each active one, which
 * culls, builds the view, draws it and then updates visibility. Each camera render takes a new
 * stamp, and comparing stamps tells current visibility and LOD marks from old ones without
 * clearing them. Visibility is linked both ways, from renderer to camera and back, so both sides
 * have to change together. Changes are queued as transitions and announced after the links are
 * updated. Without a device the draw lists are left empty until lastView asks for them.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CullList.h"
#include "engine/render/Frustum.h"
#include "engine/render/Graphics.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Projector.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/null/NullBackend.h"

namespace engine {

namespace {

// Handlers called during a render may render another camera. Each nesting level has its own view,
// seen list and light masks, so an inner render does not overwrite those of the outer one.
constexpr int kMaxNesting = 4;

// What a camera's cull tested against, kept where only the watched renderers are culled so that a
// renderer watched later is caught up without a render.
struct CullView {
    Ref<Camera> camera;
    // The camera render this record comes from. CatchUp compares it with the render after which a
    // renderer was listed.
    uint32_t stamp = 0;
    Frustum frustum;
    uint32_t mask = 0;
    Vector3 position;
    std::array<float, 32> cullDistances{};
};

// One visibility change, queued while the links are being edited and announced later by Dispatch,
// so handlers do not meet half-updated lists.
struct Transition {
    Ref<Renderer> renderer;
    Ref<Camera> camera;
    bool visible;
    bool first;  // into the first camera's view, or out of the last one
};

struct State {
    RenderView views[kMaxNesting];
    std::vector<Renderer*> seen[kMaxNesting];
    std::vector<uint32_t> lightMasks[kMaxNesting];
    // Without a device a view is only culled; its draw lists are built when someone asks for them.
    Ref<Camera> unbuilt[kMaxNesting];
    // The stamp of the postponed render, so that building it later matches the LOD marks of that
    // same render.
    uint32_t unbuiltStamp[kMaxNesting] = {};
    int depth = 0;
    // The nesting level whose view was last handed to the back end; lastView reads the view from
    // there.
    int lastDepth = 0;
    Camera* current = nullptr;
    // Raised before use, so the first render gets 1 and 0 is free to mean "not hidden by a LOD
    // group".
    uint32_t stamp = 0;
    std::vector<Ref<Camera>> order;
    std::vector<Transition> transitions;
    // Nothing drawn and nobody handling the renderer events: the last culls tested only the
    // watched renderers, and these were their cameras.
    bool watchedOnly = false;
    std::vector<CullView> lastCulls;
    size_t lastCullTested = 0;
    std::vector<Ref<Renderer>> warmUp;
    std::vector<std::shared_ptr<Texture>> warmUpScreenTextures;
    std::vector<const Texture*> warmUpScreenList;
    std::vector<std::weak_ptr<Texture>> lastWarmUpScreen;  // not kept alive past their owners
    bool warmUpPending = false;
    RenderView warmUpView;
    // Stands in for a renderer with nothing to draw yet (a particle system before its first burst).
    std::shared_ptr<Mesh> warmUpQuad;
};

// Never destroyed: renderers and cameras still alive at exit leave it from their destructors.
State& S() {
    static State* s = new State();
    return *s;
}

}  // namespace

// Reads and writes the private bookkeeping of renderers and cameras.
struct SceneRenderer::Access {
    static void Hide(Renderer& r, uint32_t stamp) { CullList::Live().SetLodHidden(r, stamp); }
    static bool Hidden(const Renderer& r, uint32_t stamp) { return r.lodHiddenSerial_ == stamp; }
    // Works in two passes. The first stamps the entry of each renderer seen and adds missing
    // entries; the second walks the camera's own list and drops those whose entry lacks this
    // stamp. If the camera saw A and B and now sees B and C, then C is added, B is restamped, and
    // A keeps its old stamp and is removed.
    static void Update(Camera& cam, const std::vector<Renderer*>& seen, uint32_t stamp,
                       std::vector<Transition>& out) {
        for (Renderer* r : seen) {
            auto it = std::find_if(r->visibleFrom_.begin(), r->visibleFrom_.end(),
                                   [&cam](auto& e) { return e.camera == &cam; });
            if (it != r->visibleFrom_.end()) {
                it->serial = stamp;
                continue;
            }
            // Read before the entry is added, since afterwards the list is never empty.
            const bool first = r->visibleFrom_.empty();
            r->visibleFrom_.push_back({&cam, stamp});
            cam.visible_.push_back(r);
            out.push_back({Ref<Renderer>(r), Ref<Camera>(&cam), true, first});
        }
        auto& list = cam.visible_;
        for (size_t i = 0; i < list.size();) {
            Renderer* r = list[i];
            auto it = std::find_if(r->visibleFrom_.begin(), r->visibleFrom_.end(),
                                   [&cam](auto& e) { return e.camera == &cam; });
            if (it != r->visibleFrom_.end() && it->serial == stamp) {
                ++i;
                continue;
            }
            if (it != r->visibleFrom_.end()) r->visibleFrom_.erase(it);
            // The entry is already erased here, so an empty list means the renderer has left the
            // last camera that saw it.
            out.push_back({Ref<Renderer>(r), Ref<Camera>(&cam), false, r->visibleFrom_.empty()});
            // The last element fills the gap and `i` stays put, because the element moved in has
            // not been tested yet.
            list[i] = list.back();
            list.pop_back();
        }
    }
    // The group whose word on `r` stands: the last live one in the list's order, as the pass over
    // every group leaves it.
    static const LODGroup* DecidingGroup(const Renderer& r) {
        const LODGroup* last = nullptr;
        for (const LODGroup* g : r.lodGroups_) {
            if (g->listSlot() >= 0 && (!last || g->listSlot() > last->listSlot())) last = g;
        }
        return last;
    }
    static void MarkLod(Renderer& r, const Camera& cam, uint32_t stamp) {
        // Without a deciding group the mark is left alone: an old stamp cannot equal that of a new
        // render.
        if (const LODGroup* g = DecidingGroup(r)) Hide(r, g->Hides(r, g->LevelFor(cam, stamp)) ? stamp : 0);
    }
    // `now`: the LOD level is chosen again for the camera instead of read from its last render.
    static bool Sees(const CullView& view, Renderer& r, bool now = false) {
        // These tests mirror those of the loop in BuildView: layer mask, shadows-only, LOD,
        // frustum, then the layer's cull distance. A rule changed in one place has to change in
        // the other, or visibility would differ between a full cull and a watched one.
        const int layer = r.gameObject()->layer();
        if (!(view.mask & LayerMask::Bit(layer))) return false;
        if (r.shadowCastingMode() == ShadowCastingMode::ShadowsOnly) return false;
        if (!now && r.lodHiddenSerial_ == view.stamp) return false;
        if (Camera* cam = view.camera.get(); now && cam) {
            const LODGroup* g = DecidingGroup(r);
            if (g && g->Hides(r, g->SelectLevel(*cam))) return false;
        }
        const Bounds b = r.bounds();
        if (!view.frustum.Intersects(b)) return false;
        const float cull = layer >= 0 && layer < 32 ? view.cullDistances[static_cast<size_t>(layer)] : 0.0f;
        // Compares squares to avoid a root. With a cull distance of 100, a box centre 120 away
        // gives 14400 against 10000 and is not seen; a distance of 0 sets no limit.
        return !(cull > 0 && (b.center - view.position).sqrMagnitude() > cull * cull);
    }
    static void CatchUp(Renderer& r, const std::vector<CullView>& culls) {
        // An unlisted renderer takes no part in culling, and one that already has entries needs no
        // catching up. The entries added below queue no transition, so catching up announces
        // nothing.
        if (r.listSlot_ < 0 || !r.visibleFrom_.empty()) return;
        for (const CullView& view : culls) {
            // The stamp test excludes the render noted at listing: with listedAfter_ at 7, a cull
            // stamped 7 is skipped and one stamped 8 is tested.
            Camera* cam = view.camera.get();
            // A renderer listed since that cull was not in it.
            if (!cam || view.stamp <= r.listedAfter_ || !Sees(view, r, true)) continue;
            r.visibleFrom_.push_back({cam, view.stamp});
            cam->visible_.push_back(&r);
        }
    }
    // Into culls of the watched renderers only: the others' visibility is dropped unannounced
    // (nothing listens to it) and read again when someone asks.
    static void DropUnwatched() {
        // Cameras rendered on demand while switched off (mirrors) keep what they saw too.
        std::vector<Camera*> cameras;
        for (Renderer* r : CullList::Live().items()) {
            if (r->visibilityRead_) continue;
            // The cameras are collected first because the next loop erases from the very
            // visibleFrom_ lists being read here.
            for (const auto& e : r->visibleFrom_) {
                if (std::find(cameras.begin(), cameras.end(), e.camera) == cameras.end())
                    cameras.push_back(e.camera);
            }
        }
        for (Camera* cam : cameras) {
            auto& list = cam->visible_;
            for (size_t i = 0; i < list.size();) {
                Renderer* r = list[i];
                if (r->visibilityRead_) {
                    ++i;
                    continue;
                }
                // Both ends of the link go together; a one-sided entry would leave a camera or a
                // renderer pointing at something that no longer knows of it.
                std::erase_if(r->visibleFrom_, [cam](auto& e) { return e.camera == cam; });
                list[i] = list.back();
                list.pop_back();
            }
        }
    }
    static size_t SlotOf(const Renderer* r) { return static_cast<size_t>(r->listSlot_); }
    static void ForgetRenderer(Renderer& r, bool notify, std::vector<Transition>& out) {
        for (auto& e : r.visibleFrom_) {
            std::erase(e.camera->visible_, &r);
            if (notify) out.push_back({Ref<Renderer>(&r), Ref<Camera>(e.camera), false, false});
        }
        // Just the last queued change counts as leaving the final view, so the object's behaviours
        // hear OnBecameInvisible once even if three cameras saw the renderer. The emptiness check
        // also ensures that `out.back()` belongs to this renderer.
        if (notify && !r.visibleFrom_.empty()) out.back().first = true;
        r.visibleFrom_.clear();
    }
    static void ForgetCamera(Camera& cam, bool notify, std::vector<Transition>& out) {
        for (Renderer* r : cam.visible_) {
            std::erase_if(r->visibleFrom_, [&cam](auto& e) { return e.camera == &cam; });
            // Read after the erase above, so the flag is true when no other camera still sees the
            // renderer.
            if (notify) out.push_back({Ref<Renderer>(r), Ref<Camera>(&cam), false, r->visibleFrom_.empty()});
        }
        cam.visible_.clear();
    }
};

namespace {

// Made on first use and kept for the rest of the run, so views can hold it by plain pointer.
const std::shared_ptr<Material>& DefaultSky() {
    static std::shared_ptr<Material> sky = Material::Create("Skybox", "Default-Skybox");
    return sky;
}

// A component that is being destroyed, or whose object is, does not get its visibility changes
// announced.
bool ShouldNotify(const Component& c) {
    return !c.isPendingDestroy() && c.gameObject() && !c.gameObject()->isPendingDestroy();
}

void NotifyBehaviours(GameObject* go, void (Behaviour::*callback)(), const char* name) {
    if (!go) return;
    for (auto& c : go->components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && b->isActiveAndEnabled()) SafeInvoke(b, name, [b, callback] { (b->*callback)(); });
    }
}

void Dispatch(std::vector<Transition>& transitions) {
    if (transitions.empty()) return;
    // Handlers may render or change visibility themselves: work on a private list.
    std::vector<Transition> pending;
    pending.swap(transitions);
    for (auto& t : pending) {
        Renderer* r = t.renderer.get();
        Camera* c = t.camera.get();
        // An earlier handler in this same loop may have destroyed the renderer.
        if (!r) continue;
        // The static events are raised for each camera, while the behaviours below are told just
        // about the first view entered or the last one left.
        if (c) (t.visible ? Renderer::becameVisible : Renderer::becameInvisible).Invoke(*r, *c);
        // Checked again because the event handlers just called may have destroyed the renderer.
        if (t.first && IsAlive(r)) {
            NotifyBehaviours(r->gameObject(),
                             t.visible ? &Behaviour::OnBecameVisible : &Behaviour::OnBecameInvisible,
                             t.visible ? "OnBecameVisible" : "OnBecameInvisible");
        }
    }
    pending.clear();
    // Swapping is allowed only while the shared list is empty, otherwise changes queued by a
    // handler would be lost with `pending`.
    if (transitions.empty()) pending.swap(transitions);  // keep the capacity
}

// For floats that are not negative, the bit pattern read as an unsigned integer grows with the
// value, so a distance can take part in an integer sort key. 1.0 gives 0x3F800000 and 2.0 gives
// 0x40000000.
uint32_t FloatKey(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Distance in 256 steps, finer near the camera where most pixels are.
uint32_t DepthBucket(float distance) {
    // The square root gives the finer near steps: 1 m falls in bucket 8, 4 m in 16 and 100 m in
    // 80. From about 1016 m on, everything shares bucket 255.
    return static_cast<uint32_t>(std::clamp(std::sqrt(std::max(distance, 0.0f)) * 8.0f, 0.0f, 255.0f));
}

Light* FindSun() {
    Light* sun = RenderSettings::sun();
    // A sun set by hand is final: if it is switched off or not directional the scene has no sun,
    // and no other light takes its place.
    if (sun) return sun->isActiveAndEnabled() && sun->type() == LightType::Directional ? sun : nullptr;
    Light* best = nullptr;
    for (Light* l : Light::allLights()) {
        if (l->type() != LightType::Directional) continue;
        // Brightness is intensity times the grey value of the colour. The comparison is strict, so
        // of two equal lights the earlier one stays.
        if (!best || l->intensity() * l->color().grayscale() > best->intensity() * best->color().grayscale())
            best = l;
    }
    return best;
}

// Up to eight lights for one object, the strongest at its position first.
uint8_t PickLights(const RenderView& v, const std::vector<uint32_t>& masks, const Bounds& b, int layer,
                   uint8_t* out) {
    struct Candidate {
        float score;
        uint8_t index;
    };
    // Kept sorted from strongest to weakest while the lights are gone through, so no sort is
    // needed at the end.
    Candidate best[RenderView::kMaxLightsPerObject];
    int n = 0;
    const uint32_t bit = LayerMask::Bit(layer);
    for (size_t i = 0; i < v.lights.size(); ++i) {
        // `masks` runs parallel to `v.lights`; GatherLights adds to both together.
        if (!(masks[i] & bit)) continue;
        const RenderLight& l = v.lights[i];
        float score;
        if (l.type == LightType::Directional) {
            // A directional light has no distance to fade over, so it gets a score far above that
            // of ordinary local lights.
            score = 1e30f;
        } else {
            // Measured to the box rather than its centre, so a large object counts as lit when the
            // light reaches its edge. At 5 m from a light of range 10 and brightness 2, the score
            // is 2 * (1 - 0.5) = 1.
            const float d2 = b.SqrDistance(l.position);
            if (d2 > l.range * l.range) continue;
            score = l.color.grayscale() * (1.0f - std::sqrt(d2) / l.range);
        }
        // While there is room, a new slot opens at the end. With eight held, `at` equals the array
        // size: a light no stronger than the weakest is dropped, otherwise it takes over the last
        // slot.
        int at = n < RenderView::kMaxLightsPerObject ? n++ : n;
        if (at == RenderView::kMaxLightsPerObject) {
            if (score <= best[at - 1].score) continue;
            --at;
        }
        // Moves weaker lights back one place to open the right slot. With 5 and 3 held, a new 4
        // pushes 3 back and lands between them; equal scores keep the order of the list.
        while (at > 0 && best[at - 1].score < score) {
            best[at] = best[at - 1];
            --at;
        }
        // The index fits a byte because GatherLights stops at kMaxLights, which is 64.
        best[at] = {score, static_cast<uint8_t>(i)};
    }
    for (int i = 0; i < n; ++i) out[i] = best[i].index;
    return static_cast<uint8_t>(n);
}

void GatherLights(RenderView& v, std::vector<uint32_t>& masks, const Frustum& frustum, const Light* sun) {
    masks.clear();
    for (Light* l : Light::allLights()) {
        // The sun reaches the view through sunDirection and sunColor, so listing it here as well
        // would light the scene with it twice.
        if (l == sun || l->intensity() <= 0) continue;
        // Lights past the limit are left out in the order of allLights, not by strength.
        if (v.lights.size() >= static_cast<size_t>(RenderView::kMaxLights)) break;
        const Transform* t = l->transform();
        RenderLight rl;
        rl.type = l->type();
        rl.position = t->position();
        rl.direction = t->forward();
        rl.color = l->color() * l->intensity();
        rl.range = l->range();
        // A local light is tested by the cube around its reach: range 10 gives a box 20 m wide.
        // Directional lights reach everywhere and skip the test.
        if (rl.type != LightType::Directional &&
            !frustum.Intersects(Bounds(rl.position, Vector3(rl.range, rl.range, rl.range) * 2.0f))) {
            continue;
        }
        // spotAngle is the full cone in degrees, hence the half. The inner cone is three quarters
        // of it: 60 degrees gives an outer cosine of 30 degrees (0.866) and an inner one of 22.5
        // (0.924), so the inner value is the larger.
        const float half = l->spotAngle() * 0.5f * Mathf::Deg2Rad;
        rl.spotCosOuter = std::cos(half);
        rl.spotCosInner = std::cos(half * 0.75f);
        v.lights.push_back(rl);
        masks.push_back(l->cullingMask());
    }
}

// Groups are handled in list order and a later one overwrites the marks of an earlier one.
// DecidingGroup relies on this when it picks the last live group.
void MarkLodLevels(const Camera& camera, uint32_t stamp) {
    for (LODGroup* group : LODGroup::all()) {
        const int level = group->SelectLevel(camera);
        const auto& lods = group->GetLODs();
        for (int i = 0; i < static_cast<int>(lods.size()); ++i) {
            // A negative level matches no index, so the whole group gets hidden.
            if (i == level) continue;
            for (auto& r : lods[static_cast<size_t>(i)].renderers) {
                if (Renderer* renderer = r.get()) SceneRenderer::Access::Hide(*renderer, stamp);
            }
        }
        // A renderer in the chosen level and in another stays drawn.
        if (level >= 0) {
            for (auto& r : lods[static_cast<size_t>(level)].renderers) {
                if (Renderer* renderer = r.get()) SceneRenderer::Access::Hide(*renderer, 0);
            }
        }
    }
}

}  // namespace

namespace {

void AddShadowCasters(RenderView& v, const Light& sun, const Frustum& shadowFrustum, uint32_t stamp);

// Fits an orthographic shadow projection around the near part of the camera's view. The early
// returns leave `v.shadows` false, so the rest of the shadow fields then hold whatever an earlier
// render put there and are not to be read.
void SetUpShadows(RenderView& v, const Camera& cam, const Light* sun, uint32_t stamp) {
    v.shadows = false;
    if (!sun || sun->shadows() == LightShadows::None || QualitySettings::shadows() == ShadowQuality::Disable)
        return;
    // Shadows never reach beyond what the camera can see, and a distance inside the near plane
    // leaves nothing to shadow.
    const float distance = std::min(QualitySettings::shadowDistance(), cam.farClipPlane());
    if (distance <= cam.nearClipPlane()) return;
    const Transform* ct = cam.transform();
    const Vector3 forward = ct->forward();
    // A sphere around the part of the view that gets shadows keeps the map steady as the camera turns.
    float halfH, halfW;
    if (cam.orthographic()) {
        halfH = cam.orthographicSize();
    } else {
        halfH = distance * std::tan(cam.fieldOfView() * 0.5f * Mathf::Deg2Rad);
    }
    halfW = halfH * cam.aspect();
    // The sphere sits halfway along the shadowed distance, so its farthest points are the far
    // corners. Distance 100 with half sizes 40 and 30 gives the root of 2500 + 1600 + 900, about
    // 70.7, rounded up to 71.
    const float radius = std::ceil(std::sqrt(distance * distance * 0.25f + halfW * halfW + halfH * halfH));
    Vector3 center = ct->position() + forward * (distance * 0.5f);
    const int size = QualitySettings::shadowMapSize();
    const Vector3 shine = -v.sunDirection;
    // A look rotation needs an up vector that is not parallel to its direction. Within about 8
    // degrees of straight up or down, world forward is used instead.
    const Vector3 up =
        std::fabs(Vector3::Dot(shine, Vector3::up())) > 0.99f ? Vector3::forward() : Vector3::up();
    const Quaternion rotation = Quaternion::LookRotation(shine, up);
    // Snap the centre to whole shadow-map texels so edges do not crawl while driving.
    const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::Inverse(rotation));
    // World size of one shadow-map texel: radius 71 on a 1024 map gives 142 / 1024, about 0.139 m.
    const float texel = 2.0f * radius / static_cast<float>(size);
    // Snapping happens in the light's own axes, since the map's grid lies along them. With that
    // texel, an x of 1.0 becomes 7 texels, about 0.971. Depth is left unsnapped because it does
    // not shift the grid.
    Vector3 local = turn.MultiplyPoint3x4(center);
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    center = Matrix4x4::Rotate(rotation).MultiplyPoint3x4(local);
    // Casters up to this far towards the sun still throw their shadow into the sphere.
    const float back = radius + 150.0f;
    // The eye moves back against the light, and the far plane at `back + radius` just reaches the
    // far side of the sphere. Radius 71 puts the eye 221 m back and the far plane at 292 m.
    const Vector3 eye = center - shine * back;
    const Matrix4x4 view =
        Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(eye, rotation, Vector3::one()).inverse();
    const Matrix4x4 projection = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.1f, back + radius);
    v.shadowViewProjection = projection * view;
    v.shadowStrength = sun->shadowStrength();
    v.shadowBias = sun->shadowBias();
    v.shadowMapSize = size;
    // Needs the matrix set above, as casters are culled against the light's frustum and not the
    // camera's.
    AddShadowCasters(v, *sun, Frustum::FromMatrix(v.shadowViewProjection), stamp);
    // With nothing casting, the shadow pass is switched off for this view.
    v.shadows = !v.shadowCasters.empty();
}

void AddShadowCasters(RenderView& v, const Light& sun, const Frustum& shadowFrustum, uint32_t stamp) {
    const uint32_t mask = sun.cullingMask();
    // Goes through all listed renderers rather than those the camera sees, because an object
    // outside the view can still throw a shadow into it.
    for (Renderer* r : Renderer::all()) {
        if (r->shadowCastingMode() == ShadowCastingMode::Off) continue;
        if (!(mask & LayerMask::Bit(r->gameObject()->layer()))) continue;
        // The LOD marks for this stamp come from MarkLodLevels, which BuildView runs first, so an
        // object casts with the same level it is drawn with.
        if (SceneRenderer::Access::Hidden(*r, stamp)) continue;
        const Mesh* mesh = r->renderMesh();
        if (!mesh || mesh->indexCount() == 0 || !shadowFrustum.Intersects(r->bounds())) continue;
        const auto& mats = r->sharedMaterials();
        // Sub-meshes without a material slot and slots without a sub-mesh are both ignored.
        const int n = std::min(mesh->subMeshCount(), static_cast<int>(mats.size()));
        for (int i = 0; i < n; ++i) {
            const Material* m = mats[static_cast<size_t>(i)].get();
            if (!m || !m->shader()->desc().castsShadows || m->renderQueue() >= RenderQueue::Transparent)
                continue;
            DrawItem& item = v.shadowCasters.emplace_back();
            item.mesh = mesh;
            item.renderer = r;
            item.material = m;
            item.subMesh = i;
            item.model =
                r->worldSpaceGeometry() ? Matrix4x4::identity() : r->transform()->localToWorldMatrix();
            item.twoSidedShadow = r->shadowCastingMode() == ShadowCastingMode::TwoSided;
            // Puts draws of the same mesh next to each other. Depth order does not matter to a
            // shadow map.
            item.sortKey = static_cast<uint64_t>(mesh->GetInstanceID() & 0xFFFFF);
        }
    }
    std::sort(v.shadowCasters.begin(), v.shadowCasters.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.sortKey < b.sortKey; });
}

// The viewport fraction the box of clip space `volume` covers on the screen of `viewProjection`;
// the whole viewport when part of the box lies behind the eye.
Rect ProjectedArea(const Matrix4x4& volume, const Matrix4x4& viewProjection) {
    // Leads from the volume's clip space back to the world and on to the screen's clip space, so
    // the corners of a plain cube can be used below.
    const Matrix4x4 toScreen = viewProjection * volume.inverse();
    // The limits start crossed over. A box wholly to the right of the screen, at x from 2 to 3,
    // then gives x0 = 1 and x1 = 3, clamped to 1: width 0, by which AddProjectors knows to drop
    // it.
    float x0 = 1, y0 = 1, x1 = -1, y1 = -1;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the number choose the signs: corner 5, binary 101, is (1, -1, 1).
        const Vector4 c((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f,
                        1.0f);
        const Vector4 p = toScreen * c;
        // Dividing by a zero or negative w would throw the corner to a meaningless place. Written
        // as a negated test, it also catches a w that is not a number.
        if (!(p.w > 1e-4f)) return Rect(0, 0, 1, 1);
        x0 = std::min(x0, p.x / p.w);
        x1 = std::max(x1, p.x / p.w);
        y0 = std::min(y0, p.y / p.w);
        y1 = std::max(y1, p.y / p.w);
    }
    x0 = std::clamp(x0, -1.0f, 1.0f);
    x1 = std::clamp(x1, -1.0f, 1.0f);
    y0 = std::clamp(y0, -1.0f, 1.0f);
    y1 = std::clamp(y1, -1.0f, 1.0f);
    // Maps -1..1 to 0..1: a box from 0 to 0.5 in x starts at 0.5 and is 0.25 wide.
    return Rect(0.5f * (x0 + 1.0f), 0.5f * (y0 + 1.0f), 0.5f * (x1 - x0), 0.5f * (y1 - y0));
}

// `onScreenOnly`: a projector whose volume the view does not show is left out (not in a warm-up,
// which draws every program once wherever it is).
void AddProjectors(RenderView& v, bool onScreenOnly) {
    // Copies its receivers from `v.opaque`, so that list has to be filled and sorted beforehand.
    for (Projector* p : Projector::all()) {
        const Material* material =
            p->material() ? p->material().get() : Projector::defaultShadowMaterial().get();
        ProjectorDraw& draw = v.projectors.emplace_back();
        draw.viewProjection = p->viewProjection();
        draw.direction = p->transform()->forward();
        draw.material = material;
        // The receivers of all projectors share one array, and each projector owns an unbroken run
        // in it: a start here and a count below.
        draw.firstReceiver = static_cast<uint32_t>(v.projectorReceivers.size());
        const Frustum frustum = Frustum::FromMatrix(draw.viewProjection);
        for (const DrawItem& item : v.opaque) {
            if (!item.renderer->receivesProjectors() ||
                (p->ignoreLayers() & LayerMask::Bit(item.renderer->gameObject()->layer())))
                continue;
            if (!frustum.Intersects(item.renderer->bounds())) continue;
            DrawItem& receiver = v.projectorReceivers.emplace_back(item);
            receiver.material = material;
            // The renderer's property block belongs to its own materials, not to the projector's
            // that replaces them.
            receiver.block = nullptr;
        }
        draw.receiverCount = static_cast<uint32_t>(v.projectorReceivers.size()) - draw.firstReceiver;
        if (onScreenOnly) draw.viewportArea = ProjectedArea(draw.viewProjection, v.viewProjection);
        if (draw.receiverCount == 0 || draw.viewportArea.width <= 0 || draw.viewportArea.height <= 0) {
            // Takes back the receivers just added along with the projector, so the next one starts
            // its run at the same place. `draw` is gone after the pop.
            v.projectorReceivers.resize(draw.firstReceiver);
            v.projectors.pop_back();
        }
    }
}

// The camera, the sky, the sun, the ambient light and the fog of a view.
const Light* FillViewSettings(Camera& cam, RenderView& v) {
    v.ClearLists();
    v.warmUp = v.warmUpShadows = false;
    v.camera = &cam;
    v.target = cam.targetTexture().get();
    const Rect px = cam.pixelRect();
    v.viewportX = static_cast<int>(px.x);
    v.viewportY = static_cast<int>(px.y);
    // At least one pixel, so a tiny or empty rectangle cannot give a viewport of size zero.
    v.viewportWidth = std::max(1, static_cast<int>(px.width));
    v.viewportHeight = std::max(1, static_cast<int>(px.height));
    v.view = cam.worldToCameraMatrix();
    v.projection = cam.projectionMatrix();
    v.viewProjection = v.projection * v.view;
    v.cameraPosition = cam.transform()->position();
    v.nearClip = cam.nearClipPlane();
    v.farClip = cam.farClipPlane();
    v.clearFlags = cam.clearFlags();
    v.backgroundColor = cam.backgroundColor();
    v.skybox = RenderSettings::skybox() ? RenderSettings::skybox().get() : DefaultSky().get();
    v.cullingMask = cam.cullingMask();
    v.time = Time::time();

    const Light* sun = FindSun();
    v.hasSun = sun != nullptr;
    if (sun) {
        // A light shines along its forward axis, while sunDirection points back at the sun.
        // Without a sun these two fields keep old values, so hasSun has to be checked first.
        v.sunDirection = -sun->transform()->forward();
        v.sunColor = sun->color() * sun->intensity();
    }
    const float ambient = RenderSettings::ambientIntensity();
    v.ambientMode = RenderSettings::ambientMode();
    v.ambientSky = RenderSettings::ambientSkyColor() * ambient;
    v.ambientEquator = RenderSettings::ambientEquatorColor() * ambient;
    v.ambientGround = RenderSettings::ambientGroundColor() * ambient;
    v.fog = RenderSettings::fog();
    v.fogMode = RenderSettings::fogMode();
    v.fogColor = RenderSettings::fogColor();
    v.fogStart = RenderSettings::fogStartDistance();
    // Keeps the end past the start, so dividing by the span of the fog cannot hit zero: start 150
    // with end 100 becomes 150.01.
    v.fogEnd = std::max(RenderSettings::fogEndDistance(), v.fogStart + 0.01f);
    v.fogDensity = RenderSettings::fogDensity();
    v.reflectionIntensity = RenderSettings::reflectionIntensity();
    return sun;
}

// `cullOnly`: only what the camera sees goes into `seen` (its visibility events need no more); the
// draw lists, lights and shadows stay empty.
void BuildView(Camera& cam, RenderView& v, std::vector<Renderer*>& seen, std::vector<uint32_t>& lightMasks,
               uint32_t stamp, bool cullOnly) {
    const Light* sun = FillViewSettings(cam, v);
    const Frustum frustum = Frustum::FromMatrix(v.viewProjection);
    if (!cullOnly) GatherLights(v, lightMasks, frustum, sun);
    // Has to run before the loop below, which compares each entry's LOD mark with this stamp.
    MarkLodLevels(cam, stamp);

    const uint32_t mask = cam.cullingMask();
    const auto& cullDistances = cam.layerCullDistances();
    seen.clear();
    CullList& list = CullList::Live();
    const std::vector<CullList::Entry>& entries = list.Sync();
    // Parallel to `entries`: the entry at `i` describes the renderer at `i`. The loop tests the
    // compact entries and touches the renderer itself only once it has passed.
    const std::vector<Renderer*>& renderers = list.items();
    for (size_t i = 0; i < entries.size(); ++i) {
        const CullList::Entry& e = entries[i];
        if (!(mask & e.layerBit)) continue;
        if (e.lodHidden == stamp || (e.flags & CullList::kShadowsOnly)) continue;
        const Bounds b = e.bounds;  // a copy: preparing for the camera may touch the list
        if (!frustum.Intersects(b)) continue;
        const int layer = e.layer;
        const float cull = e.layerBit ? cullDistances[static_cast<size_t>(layer)] : 0.0f;
        if (cull > 0 && (b.center - v.cameraPosition).sqrMagnitude() > cull * cull) continue;
        Renderer* r = renderers[i];
        // Added before the mesh is looked at, so a renderer with nothing to draw yet still counts
        // as visible.
        seen.push_back(r);
        if (cullOnly) continue;
        // May rebuild geometry to face this camera, so it comes before the mesh is fetched.
        r->PrepareForCamera(cam);
        const Mesh* mesh = r->renderMesh();
        if (!mesh || mesh->indexCount() == 0) continue;
        uint8_t lights[RenderView::kMaxLightsPerObject];
        const uint8_t lightCount = v.lights.empty() ? 0 : PickLights(v, lightMasks, b, layer, lights);
        const Matrix4x4& model =
            r->worldSpaceGeometry() ? Matrix4x4::identity() : r->transform()->localToWorldMatrix();
        const auto& mats = r->sharedMaterials();
        const int n = std::min(mesh->subMeshCount(), static_cast<int>(mats.size()));
        const float distance = (b.center - v.cameraPosition).magnitude();
        for (int i = 0; i < n; ++i) {
            const Material* m = mats[static_cast<size_t>(i)].get();
            if (!m || mesh->GetTriangles(i).empty()) continue;
            const int queue = m->renderQueue();
            // Queues up to 2500 count as opaque, which takes in AlphaTest at 2450.
            const bool transparent = queue > 2500;
            DrawItem& item = (transparent ? v.transparent : v.opaque).emplace_back();
            item.mesh = mesh;
            item.renderer = r;
            item.material = m;
            // Points into the renderer rather than copying, so the item is valid only while the
            // renderer lives and keeps its block.
            item.block = r->HasPropertyBlock() ? &r->propertyBlock().sheet() : nullptr;
            item.model = model;
            item.subMesh = i;
            item.receiveShadows = r->receiveShadows();
            item.lightCount = lightCount;
            std::copy(lights, lights + lightCount, item.lights);
            // The queue fills the top 12 bits (52 to 63) and so outranks everything else in the
            // key.
            const uint64_t q = static_cast<uint64_t>(std::clamp(queue, 0, 4095)) << 52;
            if (transparent) {
                // The offset lets negative orders sort as unsigned numbers: -1 becomes 2047 and 0
                // becomes 2048. Orders outside -2048..2047 are clamped to the ends.
                const uint64_t order = static_cast<uint64_t>(std::clamp(r->sortingOrder() + 2048, 0, 4095))
                                       << 40;
                // The distance is inverted so that far items get the smaller key: 2 m gives
                // 0xBFFFFFFF and 1 m gives 0xC07FFFFF, so the one at 2 m draws first. It takes
                // bits 8 to 39.
                item.sortKey = q | order | ((0xFFFFFFFFull - FloatKey(distance)) << 8);
            } else {
                // By shader, then near to far in coarse steps (hidden pixels are then rejected
                // before shading), then by material and mesh within a step. Small pieces come
                // first, by their material's look (materials that differ only in colour together),
                // so that the back end can join them into few draws: they hide few pixels. Those
                // that take the sun's shadow come apart from those that do not.
                const bool piece = b.extents.sqrMagnitude() * 4.0f < RenderView::kJoinPieceSize * RenderView::kJoinPieceSize &&
                                   RenderView::SmallEnoughToJoin(mesh->drawn(), i);
                // Bucket 0 is kept for small pieces, so nearby larger items start at 1. Extents
                // are half sizes, hence the factor 4 in the size test: a 2 x 2 x 2 box has a
                // squared diagonal of 12, under the limit of 16, while 3 x 3 x 1 has 19 and is too
                // large.
                const uint32_t bucket = piece ? 0u : std::max(DepthBucket(distance), 1u);
                // From the top below the queue: 12 bits of shader, 8 of depth bucket, 20 of
                // material or look, 1 for pieces that take shadows, and 11 of mesh. Ids are cut to
                // fit, so two may share a value; the comparison after the loop still gives a fixed
                // order.
                item.sortKey = q | (static_cast<uint64_t>(m->shader()->GetInstanceID() & 0xFFF) << 40) |
                               (static_cast<uint64_t>(bucket) << 32) |
                               ((piece ? m->lookClass() & 0xFFFFF : static_cast<uint64_t>(m->GetInstanceID() & 0xFFFFF))
                                << 12) |
                               (piece && r->receiveShadows() ? 0x800u : 0u) |
                               static_cast<uint64_t>(mesh->GetInstanceID() & 0x7FF);
            }
        }
    }
    if (cullOnly) return;
    // A total order: pieces of one mesh (a truck's four hubs) keep their places from frame to
    // frame, so the back end can keep the draws it joined them into.
    auto byKey = [](const DrawItem& a, const DrawItem& b) {
        if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
        const int ia = a.renderer ? a.renderer->GetInstanceID() : 0, ib = b.renderer ? b.renderer->GetInstanceID() : 0;
        return ia != ib ? ia < ib : a.subMesh < b.subMesh;
    };
    std::sort(v.opaque.begin(), v.opaque.end(), byKey);
    std::sort(v.transparent.begin(), v.transparent.end(), byKey);

    SetUpShadows(v, cam, sun, stamp);
    // Comes after the sort, so the receivers inherit the order of the opaque list.
    AddProjectors(v, true);
    for (DrawList2D* list : Batch2D::WorldLists()) {
        if (mask & LayerMask::Bit(list->layer())) v.worldLists.push_back(list);
    }
}

// Nothing drawn: only the watched renderers are tested, as the full cull tests them.
void CullWatched(Camera& cam, RenderView& v, std::vector<Renderer*>& seen, uint32_t stamp,
                 std::vector<CullView>& culls) {
    FillViewSettings(cam, v);
    CullList& list = CullList::Live();
    for (Renderer* r : list.watched()) SceneRenderer::Access::MarkLod(*r, cam, stamp);
    list.SkipSync();
    // One record per camera: a camera that renders again overwrites its own, so CatchUp tests its
    // latest view.
    auto it = std::find_if(culls.begin(), culls.end(), [&cam](const CullView& c) { return c.camera.get() == &cam; });
    if (it == culls.end()) it = culls.emplace(culls.end());
    CullView& view = *it;
    view.camera = Ref<Camera>(&cam);
    view.stamp = stamp;
    view.frustum = Frustum::FromMatrix(v.viewProjection);
    view.mask = cam.cullingMask();
    view.position = v.cameraPosition;
    view.cullDistances = cam.layerCullDistances();
    seen.clear();
    for (Renderer* r : list.watched()) {
        if (SceneRenderer::Access::Sees(view, *r)) seen.push_back(r);
    }
    // In the full cull's order, so visibility changes are announced in the same order.
    std::sort(seen.begin(), seen.end(), [](const Renderer* a, const Renderer* b) {
        return SceneRenderer::Access::SlotOf(a) < SceneRenderer::Access::SlotOf(b);
    });
}

}  // namespace

namespace {
void UpdateVisibility(Camera& cam, const std::vector<Renderer*>& seen, uint32_t stamp) {
    SceneRenderer::Access::Update(cam, seen, stamp, S().transitions);
    Dispatch(S().transitions);
}
}  // namespace

Camera* SceneRenderer::currentCamera() {
    return S().current;
}

const RenderView& SceneRenderer::lastView() {
    State& s = S();
    const int depth = s.lastDepth;
    // The last render was only culled, so its draw lists are built now from the camera as it
    // stands at this call.
    if (Camera* camera = s.unbuilt[depth].get()) {
        // Cleared first, so a second call returns the same view without building it again.
        s.unbuilt[depth] = nullptr;
        // A local list, as this build must not disturb the recorded result of the real cull.
        std::vector<Renderer*> seen;
        BuildView(*camera, s.views[depth], seen, s.lightMasks[depth], s.unbuiltStamp[depth], false);
    }
    return s.views[depth];
}

void SceneRenderer::RenderCamera(Camera& camera) {
    State& s = S();
    // The per-level arrays have kMaxNesting places, so a deeper render would index past their end.
    if (s.depth >= kMaxNesting) {
        Log::Warningf("[Camera] '{}' was asked to render inside {} nested renders; skipped", camera.name(),
                      kMaxNesting);
        return;
    }
    const int depth = s.depth++;
    Camera* previous = s.current;
    s.current = &camera;
    NotifyBehaviours(camera.gameObject(), &Behaviour::OnPreRender, "OnPreRender");
    Camera::onPreRender.Invoke(camera);
    // The pre-render handlers may have destroyed the camera.
    if (IsAlive(&camera)) {
        const uint32_t stamp = ++s.stamp;
        CullList::Live().NoteRender(stamp);
        RenderView& view = s.views[depth];
        const bool cullOnly = Graphics::backend().isNull();
        // Culling is cut down to the watched renderers when nothing is drawn, neither visibility
        // event has a handler and the null back end does not ask for everything. The order of the
        // tests matters: the cast is reached only after isNull() was true.
        const bool watchedOnly = cullOnly && Renderer::becameVisible.empty() && Renderer::becameInvisible.empty() &&
                                 !static_cast<const NullBackend&>(Graphics::backend()).cullsEverything();
        if (watchedOnly) {
            // Needed just on the change from full culls to watched ones. Entries of unwatched
            // renderers would no longer be refreshed and would go stale.
            if (!s.watchedOnly) Access::DropUnwatched();
            s.watchedOnly = true;
            CullWatched(camera, view, s.seen[depth], stamp, s.lastCulls);
            s.lastCullTested = CullList::Live().watched().size();
        } else {
            s.watchedOnly = false;
            // A full cull covers the whole list, so there is nothing to catch up on from older
            // records.
            s.lastCulls.clear();
            BuildView(camera, view, s.seen[depth], s.lightMasks[depth], stamp, cullOnly);
            s.lastCullTested = CullList::Live().items().size();
        }
        s.unbuilt[depth] = cullOnly ? &camera : nullptr;
        s.unbuiltStamp[depth] = stamp;
        Graphics::backend().Render(view);
        // Set before the visibility handlers run, so a handler that calls lastView gets this
        // render.
        s.lastDepth = depth;
        UpdateVisibility(camera, s.seen[depth], stamp);
    }
    // Checked again, since a visibility handler may have destroyed the camera.
    if (IsAlive(&camera)) {
        NotifyBehaviours(camera.gameObject(), &Behaviour::OnPostRender, "OnPostRender");
        Camera::onPostRender.Invoke(camera);
    }
    // Gives an outer render its camera back when this one was nested; the level can then be used
    // again.
    s.current = previous;
    --s.depth;
}

namespace {

const Mesh& WarmUpQuad() {
    // Kept in the state because the warm-up view goes on pointing at this mesh after the draw.
    if (!S().warmUpQuad) S().warmUpQuad = MeshBuilder::Quad(1, 1, "WarmUpQuad");
    return *S().warmUpQuad;
}

void AddWarmUpItem(RenderView& v, const Renderer& r, const Mesh& mesh, int subMesh, const Material& m) {
    const bool transparent = m.renderQueue() > 2500;
    DrawItem& item = (transparent ? v.transparent : v.opaque).emplace_back();
    item.mesh = &mesh;
    item.renderer = &r;
    item.material = &m;
    item.block = r.HasPropertyBlock() ? &r.propertyBlock().sheet() : nullptr;
    item.model = r.worldSpaceGeometry() ? Matrix4x4::identity() : r.transform()->localToWorldMatrix();
    item.subMesh = subMesh;
    item.receiveShadows = r.receiveShadows();
    item.sortKey = static_cast<uint64_t>(std::clamp(m.renderQueue(), 0, 4095));
    // Reads `v.shadows`, so BuildWarmUpView has to set it before adding items. The caster is a
    // copy of the item just added.
    if (!transparent && v.shadows && m.shader()->desc().castsShadows &&
        r.shadowCastingMode() != ShadowCastingMode::Off) {
        DrawItem& caster = v.shadowCasters.emplace_back(item);
        caster.twoSidedShadow = r.shadowCastingMode() == ShadowCastingMode::TwoSided;
    }
}

void BuildWarmUpView(Camera& cam, RenderView& v, const std::vector<Ref<Renderer>>& renderers) {
    const Light* sun = FillViewSettings(cam, v);
    // A corner small enough to cost nothing; the camera clears it again after.
    v.target = nullptr;
    v.viewportX = v.viewportY = 0;
    v.viewportWidth = v.viewportHeight = 8;
    v.clearFlags = CameraClearFlags::SolidColor;
    // The shadow pass too while the sun casts none (at night): its shadows come back at dawn.
    v.shadows = sun && QualitySettings::shadows() != ShadowQuality::Disable;
    v.warmUp = true;
    v.warmUpShadows = QualitySettings::shadows() != ShadowQuality::Disable;
    if (v.shadows) {
        // The camera's own matrix does here: the draws have to happen, but where the shadows fall
        // is of no interest.
        v.shadowViewProjection = v.viewProjection;
        v.shadowStrength = sun->shadowStrength();
        v.shadowBias = sun->shadowBias();
        v.shadowMapSize = QualitySettings::shadowMapSize();
    }
    // The driver's state depends on the material (shader, keywords, textures, blending), not the
    // mesh: one draw per material is enough.
    std::vector<std::pair<const Material*, bool>> drawn;
    for (const Ref<Renderer>& ref : renderers) {
        const Renderer* r = ref.get();
        if (!r || !r->gameObject()) continue;
        const Mesh* own = r->renderMesh();
        const bool hasMesh = own && own->indexCount() > 0;
        const Mesh& mesh = hasMesh ? *own : WarmUpQuad();
        const auto& mats = r->sharedMaterials();
        for (size_t i = 0; i < mats.size(); ++i) {
            const Material* m = mats[i].get();
            if (!m || !m->shader()) continue;
            // The same material with and without a property block counts as two cases, and both
            // are drawn.
            const std::pair<const Material*, bool> key{m, r->HasPropertyBlock()};
            if (std::find(drawn.begin(), drawn.end(), key) != drawn.end()) continue;
            int subMesh = 0;
            if (hasMesh) {
                if (static_cast<int>(i) >= mesh.subMeshCount()) continue;
                subMesh = static_cast<int>(i);
                if (mesh.GetTriangles(subMesh).empty()) continue;
            }
            // Recorded only once a drawable sub-mesh is found, so a material skipped on one
            // renderer can still be drawn through another.
            drawn.push_back(key);
            AddWarmUpItem(v, *r, mesh, subMesh, *m);
        }
    }
    auto byKey = [](const DrawItem& a, const DrawItem& b) { return a.sortKey < b.sortKey; };
    // The key holds just the queue, so the stable sort keeps the requested order within a queue.
    std::stable_sort(v.opaque.begin(), v.opaque.end(), byKey);
    std::stable_sort(v.transparent.begin(), v.transparent.end(), byKey);
    v.shadows = v.shadows && !v.shadowCasters.empty();
    // `false` keeps projectors that are off screen, with the whole viewport as their area; one
    // without receivers is still dropped.
    AddProjectors(v, false);
    for (DrawList2D* list : Batch2D::WorldLists()) {
        if (v.cullingMask & LayerMask::Bit(list->layer())) v.worldLists.push_back(list);
    }
}

// Takes the main camera if it is active, otherwise the first active one in the frame's order that
// draws to the screen, so `order` has to be filled beforehand.
Camera* WarmUpCamera(const std::vector<Ref<Camera>>& order) {
    if (Camera* main = Camera::main(); main && main->isActiveAndEnabled()) return main;
    for (const auto& ref : order) {
        Camera* c = ref.get();
        if (c && c->isActiveAndEnabled() && !c->targetTexture()) return c;
    }
    return nullptr;
}

void RunWarmUp(State& s) {
    Camera* cam = WarmUpCamera(s.order);
    if (!cam) return;  // tried again next frame
    BuildWarmUpView(*cam, s.warmUpView, s.warmUp);
    Graphics::backend().Render(s.warmUpView);
    // Before the scene goes to the screen, which then covers these draws.
    s.warmUpScreenList.clear();
    // Plain pointers for the span the back end takes. The shared list keeps the textures alive
    // during the call, and these are cleared right after it.
    for (const auto& t : s.warmUpScreenTextures) s.warmUpScreenList.push_back(t.get());
    Graphics::backend().WarmUpScreenTextures(s.warmUpScreenList);
    s.warmUpScreenList.clear();
    // Weak references are taken before the shared ones are let go.
    s.lastWarmUpScreen.assign(s.warmUpScreenTextures.begin(), s.warmUpScreenTextures.end());
    s.warmUpScreenTextures.clear();
    s.warmUp.clear();
    // The request is used up here; until then warmUpPending stays true and each frame tries again.
    s.warmUpPending = false;
}

}  // namespace

void SceneRenderer::RequestWarmUp(std::vector<Ref<Renderer>> renderers,
                                  std::vector<std::shared_ptr<Texture>> screenTextures) {
    // Sorting by address puts duplicates side by side, which std::unique needs.
    std::sort(screenTextures.begin(), screenTextures.end());
    screenTextures.erase(std::unique(screenTextures.begin(), screenTextures.end()), screenTextures.end());
    std::erase(screenTextures, nullptr);
    // Replaces a request that has not run yet instead of adding to it.
    S().warmUp = std::move(renderers);
    S().warmUpScreenTextures = std::move(screenTextures);
    S().warmUpPending = true;
}

std::vector<std::shared_ptr<Texture>> SceneRenderer::lastWarmUpScreenTextures() {
    std::vector<std::shared_ptr<Texture>> alive;
    for (const auto& t : S().lastWarmUpScreen)
        if (auto locked = t.lock()) alive.push_back(std::move(locked));
    return alive;
}

bool SceneRenderer::warmUpPending() {
    return S().warmUpPending;
}

const RenderView& SceneRenderer::lastWarmUpView() {
    return S().warmUpView;
}

void SceneRenderer::RenderFrame() {
    State& s = S();
    s.order.clear();
    // Held as Refs, not plain pointers, because a camera's handlers may destroy another camera
    // later in the list.
    for (Camera* c : Camera::allCameras()) s.order.emplace_back(c);
    // A total order (instance ids last), so a plain sort: stable_sort would take a buffer from the
    // heap every frame.
    std::sort(s.order.begin(), s.order.end(), [](const Ref<Camera>& a, const Ref<Camera>& b) {
        // Cameras that draw into textures go first, so the pictures are ready for the screen
        // cameras that show them. Then lower depth draws first, and the instance id settles ties.
        const bool at = a->targetTexture() != nullptr, bt = b->targetTexture() != nullptr;
        if (at != bt) return at;
        if (a->depth() != b->depth()) return a->depth() < b->depth();
        return a->GetInstanceID() < b->GetInstanceID();
    });
    // After the sort, because the choice of camera reads `s.order`, and before the cameras, whose
    // own clears then cover the warm-up's corner.
    if (s.warmUpPending) RunWarmUp(s);
    for (auto& ref : s.order) {
        Camera* c = ref.get();
        // An earlier camera's handlers may have disabled this one or destroyed it.
        if (c && c->isActiveAndEnabled()) RenderCamera(*c);
    }
}

void SceneRenderer::ForgetRenderer(Renderer& renderer, bool notify) {
    if (renderer.visibleFrom_.empty()) return;
    notify = notify && ShouldNotify(renderer);
    SceneRenderer::Access::ForgetRenderer(renderer, notify, S().transitions);
    if (notify) Dispatch(S().transitions);
}

void SceneRenderer::ForgetCamera(Camera& camera, bool notify) {
    // Done before the early return below, as a camera may have a cull record without seeing
    // anything. Records of cameras already gone are dropped along with it.
    std::erase_if(S().lastCulls, [&camera](const CullView& c) {
        Camera* held = c.camera.get();
        return !held || held == &camera;
    });
    if (camera.visible_.empty()) return;
    notify = notify && ShouldNotify(camera);
    SceneRenderer::Access::ForgetCamera(camera, notify, S().transitions);
    if (notify) Dispatch(S().transitions);
}

void SceneRenderer::WatchVisibility(Renderer& renderer) {
    if (renderer.visibilityRead_ && renderer.watchSlot_ >= 0) return;
    CullList::Live().Watch(renderer);
    // In watched-only mode the last culls did not test this renderer. Testing it against their
    // records now makes the first visibility read right without waiting for a render.
    if (S().watchedOnly) Access::CatchUp(renderer, S().lastCulls);
}

void SceneRenderer::ComponentAttached(GameObject& object, Component& component) {
    constexpr uint8_t kRenderBit = 1u << static_cast<int>(Transform::Watcher::Render);
    if (component.watcherBits() & kRenderBit) return;  // a renderer looks for listeners as it is listed
    if (!CullList::ListensForVisibility(component)) return;
    for (const auto& c : object.components()) {
        // The Renderer constructor sets this bit, which is how a renderer is recognised here
        // before the cast.
        if (c->watcherBits() & kRenderBit) WatchVisibility(*static_cast<Renderer*>(c.get()));
    }
}

bool RenderView::SmallEnoughToJoin(const Mesh& drawn, int subMesh) {
    if (subMesh >= drawn.subMeshCount()) return false;
    const size_t n = static_cast<size_t>(drawn.vertexCount());
    // The vertex array has to hold the full count, because joining copies need the data itself.
    // The index limit of 600 allows 200 triangles.
    return n > 0 && n <= kJoinVertices && drawn.vertices().size() == n &&
           drawn.GetTriangles(subMesh).size() <= kJoinIndices;
}

size_t SceneRenderer::lastCullTested() {
    // After a full cull this is the length of the whole list, and after a watched one the number
    // of watched renderers.
    return S().lastCullTested;
}

}  // namespace engine
