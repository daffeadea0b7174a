/*
 * Drives whole frames on the null back end and checks what the cull lets through: visibility flags
 * and callbacks, draw lists, LOD levels and warm-up draws. A test places boxes and a camera, runs
 * Frame(), then reads the renderers, the journal of callbacks or the last view kept by
 * SceneRenderer. Changes to a scene mostly show after the next Frame(), so the order of change,
 * frame and check matters. Whether a renderer is tested at all can depend on someone listening to
 * it or asking for its visibility, so a helper or a query can change what a later frame does.
 */
#include "RenderFixture.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/null/NullBackend.h"

using namespace engine;

namespace {

// Writes each callback to a journal shared by all boxes of a test, so the order across objects can
// be checked as well as the number. It holds a plain pointer, so the vector must outlive the
// component.
struct VisibilityLog : Behaviour {
    explicit VisibilityLog(std::vector<std::string>* out) : out_(out) {}
    void OnBecameVisible() override { out_->push_back(name() + " visible"); }
    void OnBecameInvisible() override { out_->push_back(name() + " invisible"); }
    std::vector<std::string>* out_;
};

}  // namespace

// Fixture with the scene helpers. Boxes share one grey material unless a test replaces it, and
// those made by Box() write to one journal.
class VisibilityTest : public RenderStateTest {
  protected:
    void SetUp() override {
        RenderStateTest::SetUp();
        material_ = Material::Create("Lit", "Grey");
    }

    // A box whose object logs its visibility.
    MeshRenderer* Box(const char* name, const Vector3& at) {
        MeshRenderer* r = Plain(name, at);
        // The listener is more than a recorder: it makes the headless cull test this renderer in
        // each frame, which Plain() leaves to chance.
        r->gameObject()->AddComponent<VisibilityLog>(&journal_);
        return r;
    }

    Camera* Eye(const char* name, const Vector3& at, const Quaternion& rotation = Quaternion::identity()) {
        // With the default rotation the camera looks along +z, so a box at z 10 is in view and one
        // at z -10 is behind it.
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPositionAndRotation(at, rotation);
        return go->AddComponent<Camera>();
    }

    // A box nothing listens to.
    MeshRenderer* Plain(const char* name, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        // The filter goes in before the renderer, so the mesh is there from the start; the
        // opposite order has its own case further down.
        go->AddComponent<MeshFilter>(MeshBuilder::Box());
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(material_);
        return r;
    }

    std::shared_ptr<Material> material_;
    // The listeners keep the address of this vector. Tests clear it between steps so that a
    // comparison covers just the latest one.
    std::vector<std::string> journal_;
};

// Headless the cull tests only the renderers whose visibility is read; these cases hold for that
// cull and for the full one (true) a drawing back end runs.
class CullModeTest : public VisibilityTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        VisibilityTest::SetUp();
        // The cast relies on the tests running on the null back end. The mode is set after the
        // base SetUp and before the test body makes any object.
        static_cast<NullBackend&>(Graphics::backend()).SetCullEverything(GetParam());
    }
};
INSTANTIATE_TEST_SUITE_P(Cull, CullModeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Everything" : "Watched"; });

TEST_F(VisibilityTest, CallbacksFollowTheCamerasView) {
    Camera* cam = Eye("Eye", Vector3::zero());
    MeshRenderer* ahead = Box("Ahead", {0, 0, 10});
    MeshRenderer* behind = Box("Behind", {0, 0, -10});
    // Nothing is visible before the first cull, even a box straight ahead.
    EXPECT_FALSE(ahead->isVisible());
    Frame();
    EXPECT_TRUE(ahead->isVisible());
    EXPECT_TRUE(ahead->IsVisibleFrom(cam));
    EXPECT_FALSE(behind->isVisible());
    // A box that starts out of view gives no invisible event, since nothing changed for it.
    EXPECT_EQ(journal_, (std::vector<std::string>{"Ahead visible"}));

    journal_.clear();
    // Half a turn about the up axis swaps the two boxes. Arrivals are reported before departures
    // within the frame.
    cam->transform()->SetRotation(Quaternion::AngleAxis(180, Vector3::up()));
    Frame();
    EXPECT_EQ(journal_, (std::vector<std::string>{"Behind visible", "Ahead invisible"}));

    journal_.clear();
    behind->SetEnabled(false);
    // There is no Frame() in between: the callback comes from SetEnabled itself.
    EXPECT_EQ(journal_, (std::vector<std::string>{"Behind invisible"}))
        << "disabling takes it out of view at once";
    EXPECT_FALSE(behind->isVisible());
}

TEST_F(VisibilityTest, EachCameraHasItsOwnViewAndEvents) {
    Camera* front = Eye("Front", Vector3::zero());
    // Stands at z 20 and looks back along -z, so both cameras have the box at z 10 in front of
    // them.
    Camera* back = Eye("Back", {0, 0, 20}, Quaternion::AngleAxis(180, Vector3::up()));
    MeshRenderer* middle = Box("Middle", {0, 0, 10});
    std::vector<std::string> events;
    // These events are static and fire per camera, unlike the callbacks on the object, which
    // follow the first camera to see it and the last to lose it.
    EventHandle in = Renderer::becameVisible +=
        [&](Renderer& r, Camera& c) { events.push_back(r.name() + " in " + c.name()); };
    EventHandle out = Renderer::becameInvisible +=
        [&](Renderer& r, Camera& c) { events.push_back(r.name() + " out " + c.name()); };
    Frame();
    EXPECT_TRUE(middle->IsVisibleFrom(front));
    EXPECT_TRUE(middle->IsVisibleFrom(back));
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(journal_, (std::vector<std::string>{"Middle visible"})) << "once for the first camera only";

    events.clear();
    journal_.clear();
    back->SetEnabled(false);
    // Switching a camera off ends its own sightings at once. The front camera still sees the box,
    // so the object hears nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"Middle out Back"}));
    EXPECT_TRUE(middle->isVisible());
    EXPECT_TRUE(journal_.empty());
    // An empty mask leaves out every layer, so the last camera loses the box too.
    front->SetCullingMask(0);
    Frame();
    EXPECT_FALSE(middle->isVisible());
    EXPECT_EQ(journal_, (std::vector<std::string>{"Middle invisible"}));
    // The lambdas refer to the local events vector, so they must be gone before the test returns.
    Renderer::becameVisible -= in;
    Renderer::becameInvisible -= out;
}

// A disabled camera renders only when asked (mirrors, the navigator), and keeps what it saw until
// its next render.
TEST_F(VisibilityTest, OnDemandCameraUpdatesVisibilityWhenRendered) {
    Camera* mirror = Eye("Mirror", Vector3::zero());
    mirror->SetEnabled(false);
    MeshRenderer* box = Box("Box", {0, 0, 5});
    Frame();
    EXPECT_FALSE(box->isVisible());
    // Render() works on a disabled camera, and its cull counts for the box like that of an enabled
    // one.
    mirror->Render();
    EXPECT_TRUE(box->IsVisibleFrom(mirror));
    // Frames that do not render this camera must not wipe what it saw.
    Frame(3);
    EXPECT_TRUE(box->IsVisibleFrom(mirror));
    // The move alone changes nothing for the mirror; the Render() below finds the box behind it.
    box->transform()->SetPosition({0, 0, -5});
    mirror->Render();
    EXPECT_FALSE(box->isVisible());
}

TEST_F(VisibilityTest, PrePostRenderHooksAndADestroyedRendererLeaveCleanly) {
    Camera* cam = Eye("Eye", Vector3::zero());
    struct Hooks : Behaviour {
        int pre = 0, post = 0;
        void OnPreRender() override { ++pre; }
        void OnPostRender() override { ++post; }
    };
    Hooks* hooks = cam->gameObject()->AddComponent<Hooks>();
    int events = 0;
    // Adds one only when the camera passed is this one, so two frames give exactly 2.
    EventHandle h = Camera::onPostRender += [&](Camera& c) { events += &c == cam; };
    MeshRenderer* box = Box("Box", {0, 0, 5});
    Frame(2);
    EXPECT_EQ(hooks->pre, 2);
    EXPECT_EQ(hooks->post, 2);
    EXPECT_EQ(events, 2);
    Object::Destroy(box->gameObject());
    Frame(2);
    // A destroyed renderer must also leave the static list of all renderers, or later culls would
    // still reach it.
    EXPECT_EQ(Renderer::all().size(), 0u);
    Camera::onPostRender -= h;
}

TEST_F(VisibilityTest, LodGroupShowsOneLevelBySizeOnScreen) {
    Camera* cam = Eye("Eye", Vector3::zero());
    GameObject* root = GameObject::Create("Tree");
    // The group sits on its own object and the boxes are not its children. Moving the root changes
    // the distance the level is chosen by, while the boxes stay in view at z 10.
    root->transform()->SetPosition({0, 0, 10});
    MeshRenderer* detailed = Box("Detailed", {0, 0, 10});
    MeshRenderer* simple = Box("Simple", {0, 0, 10});
    QualitySettings::SetLodBias(1);
    auto* group = root->AddComponent<LODGroup>();
    // Each number is the least share of the screen height at which that level is used: from 0.3
    // the detailed one, from 0.05 the simple one, below that none.
    group->SetLODs({LOD(0.3f, {detailed}), LOD(0.05f, {simple})});
    group->SetSize(4);
    // Each call runs a frame first, so the names belong to the state set just before it.
    auto drawn = [&] {
        Frame();
        std::string s;
        for (const DrawItem& item : SceneRenderer::lastView().opaque) s += item.renderer->name() + ";";
        return s;
    };
    // 4 units at 10 cover 4 / (10 * 2 tan 30) = 0.35 of the height.
    EXPECT_EQ(drawn(), "Detailed;");
    EXPECT_EQ(group->SelectLevel(*cam), 0);
    // At 30 the share is 4 / 34.6, about 0.12: too small for 0.3 but above 0.05.
    root->transform()->SetPosition({0, 0, 30});
    EXPECT_EQ(drawn(), "Simple;");
    // At 300 it is about 0.012, below both limits.
    root->transform()->SetPosition({0, 0, 300});
    EXPECT_EQ(drawn(), "") << "beyond the last level nothing is drawn";
    EXPECT_FALSE(detailed->isVisible());
    // A forced level ignores the size, so the detailed box shows even at 300. The -1 below hands
    // the choice back to the size.
    group->ForceLOD(0);
    EXPECT_EQ(drawn(), "Detailed;");
    group->ForceLOD(-1);
    root->transform()->SetPosition({0, 0, 30});
    // The bias multiplies the share: 0.12 times 3 is about 0.35, which is over 0.3 again.
    QualitySettings::SetLodBias(3);
    EXPECT_EQ(drawn(), "Detailed;") << "a higher bias keeps details longer";
}

TEST_F(VisibilityTest, DrawListsAreCulledSortedAndSkipEmptySlots) {
    Eye("Eye", Vector3::zero());
    auto red = Material::Create("Lit", "Red");
    auto glass = Material::Create("Transparent", "Glass");
    // Two clusters of large boxes, each mixing both materials.
    for (int i = 0; i < 6; ++i) {
        const float z = i < 3 ? 15.0f : 60.0f;
        MeshRenderer* r = Box(i < 3 ? "Near" : "Far", {static_cast<float>(i % 3) * 6 - 6, 0, z + (i % 3) * 0.1f});
        r->transform()->SetLocalScale({5, 5, 5});
        // The near boxes get grey, red, grey and the far ones red, grey, red. Sorted by z alone
        // that would cost five material switches; grouped within each cluster it costs at most
        // three.
        r->SetSharedMaterial(i % 2 ? red : material_);
    }
    // The glass boxes are made near first, so the back to front order checked at the end cannot
    // come from the order of creation.
    MeshRenderer* nearGlass = Box("NearGlass", {0, 1, 4});
    MeshRenderer* farGlass = Box("FarGlass", {0, 1, 20});
    nearGlass->SetSharedMaterial(glass);
    farGlass->SetSharedMaterial(glass);
    Box("Behind", {0, 0, -5});
    // A null material slot gives no draw item, and neither does a box behind the eye or one that
    // only casts shadows. That leaves the six large boxes in the opaque list.
    Box("Empty", {0, 0, 8})->SetSharedMaterials({nullptr});
    Box("ShadowOnly", {0, 0, 8})->SetShadowCastingMode(ShadowCastingMode::ShadowsOnly);
    Frame();
    const RenderView& v = SceneRenderer::lastView();
    ASSERT_EQ(v.opaque.size(), 6u);
    // Near before far (hidden pixels are rejected before shading), grouped by material within
    // each: one switch per cluster and one between them.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(v.opaque[static_cast<size_t>(i)].renderer->name(), "Near");
    int switches = 0;
    // Counts neighbours with different materials, which is how often a back end would have to
    // change state when drawing in list order.
    for (size_t i = 1; i < v.opaque.size(); ++i) switches += v.opaque[i].material != v.opaque[i - 1].material;
    EXPECT_LE(switches, 3);
    // Small pieces near and far come first, by material alone, so the back end can join them.
    for (int i = 0; i < 4; ++i) {
        // These keep unit scale, unlike the clusters at scale 5. Each material gets one piece at z
        // 6 and one at z 50, so a sort by depth would tear the pairs apart.
        MeshRenderer* r = Box(i % 2 ? "FarPiece" : "NearPiece", {0.5f * static_cast<float>(i), -2, i % 2 ? 50.0f : 6.0f});
        r->SetSharedMaterial(i < 2 ? red : material_);
    }
    Frame();
    const RenderView& w = SceneRenderer::lastView();
    ASSERT_EQ(w.opaque.size(), 10u);
    for (size_t i = 0; i < 4; ++i) EXPECT_NE(w.opaque[i].renderer->name().find("Piece"), std::string::npos) << i;
    // Both pairs share a material despite the 44 units between their pieces.
    EXPECT_EQ(w.opaque[0].material, w.opaque[1].material);
    EXPECT_EQ(w.opaque[2].material, w.opaque[3].material);
    for (int i = 4; i < 7; ++i) EXPECT_EQ(w.opaque[static_cast<size_t>(i)].renderer->name(), "Near");
    ASSERT_EQ(v.transparent.size(), 2u);
    EXPECT_EQ(v.transparent[0].renderer, farGlass) << "transparent objects draw back to front";
    EXPECT_EQ(v.transparent[1].renderer, nearGlass);
}

TEST_F(VisibilityTest, WarmUpDrawsEveryMaterialOnceAndLeavesTheSceneAsItWas) {
    Camera* cam = Eye("Eye", Vector3::zero());
    MeshRenderer* ahead = Box("Ahead", {0, 0, 10});
    MeshRenderer* behind = Box("Behind", {0, 0, -10});  // out of view, same material as Ahead
    MeshRenderer* off = Box("Off", {0, 0, 10});
    auto glass = Material::Create("Transparent", "Glass");
    // Glass is used just here, on an object that is switched off, so it reaches the warm-up only
    // if inactive objects are drawn too.
    off->SetSharedMaterial(glass);
    off->gameObject()->SetActive(false);
    MeshRenderer* far = Box("Far", {0, 0, 300});
    auto lamp = Material::Create("Unlit", "Lamp");
    far->SetSharedMaterial(lamp);
    GameObject* lod = GameObject::Create("Lod");
    lod->transform()->SetPosition({0, 0, 300});
    auto* group = lod->AddComponent<LODGroup>();
    // Seen from 300 this box falls below its only level, so the LOD hides it. Its Lamp material
    // tests that the warm-up ignores the level.
    group->SetLODs({LOD(0.3f, {far})});
    group->SetSize(4);
    // Settles the visibility of Ahead first; clearing the journal afterwards means any later entry
    // would come from the warm-up.
    Frame();
    journal_.clear();

    // Five entries but three materials: Ahead and Behind share Grey and must give one draw, and
    // the null reference must be skipped.
    SceneRenderer::RequestWarmUp({Ref<Renderer>(ahead), Ref<Renderer>(behind), Ref<Renderer>(off),
                                  Ref<Renderer>(far), Ref<Renderer>(nullptr)});
    EXPECT_TRUE(SceneRenderer::warmUpPending());
    // The request only queues the work; the next frame with a camera carries it out.
    Frame();
    EXPECT_FALSE(SceneRenderer::warmUpPending());
    const RenderView& warm = SceneRenderer::lastWarmUpView();
    std::vector<std::string> materials;
    for (const DrawItem& item : warm.opaque) materials.push_back(item.material->name());
    for (const DrawItem& item : warm.transparent) materials.push_back(item.material->name());
    // Sorted because the test asks for one draw per material and not for an order among them.
    std::sort(materials.begin(), materials.end());
    EXPECT_EQ(materials, (std::vector<std::string>{"Glass", "Grey", "Lamp"}));
    EXPECT_EQ(warm.transparent.size(), 1u);
    // The warm-up draws into a tiny view, since its pixels are not meant to be seen.
    EXPECT_LE(warm.viewportWidth, 16);

    EXPECT_TRUE(journal_.empty()) << "a warm-up draw is no sighting";
    EXPECT_FALSE(off->gameObject()->activeSelf());
    EXPECT_FALSE(behind->isVisible());
    EXPECT_FALSE(far->isVisible());
    // Off is inactive, Behind is out of view and Far is hidden by its level, so the camera's list
    // holds one name.
    std::string drawn;
    for (const DrawItem& item : SceneRenderer::lastView().opaque) drawn += item.renderer->name() + ";";
    EXPECT_EQ(drawn, "Ahead;") << "the camera's own view is untouched";
    EXPECT_EQ(SceneRenderer::lastView().camera, cam);
}

TEST_F(VisibilityTest, WarmUpWaitsForACamera) {
    MeshRenderer* box = Box("Box", {0, 0, 10});
    SceneRenderer::RequestWarmUp({Ref<Renderer>(box)});
    Frame();
    // A frame without a camera must keep the request and not drop it.
    EXPECT_TRUE(SceneRenderer::warmUpPending());
    Eye("Eye", Vector3::zero());
    Frame();
    EXPECT_FALSE(SceneRenderer::warmUpPending());
    EXPECT_EQ(SceneRenderer::lastWarmUpView().opaque.size(), 1u);
}

// A start at night, with the sun's shadows off, still warms the shadow pass the dawn brings back;
// a quality without shadows warms none.
TEST_F(VisibilityTest, WarmUpDrawsTheShadowPassWhileTheSunCastsNone) {
    Eye("Eye", Vector3::zero());
    MeshRenderer* box = Box("Box", {0, 0, 10});
    GameObject* sunObject = GameObject::Create("Sun");
    sunObject->transform()->SetEulerAngles({50, 30, 0});
    auto* sun = sunObject->AddComponent<Light>(LightType::Directional);
    sun->SetShadows(LightShadows::None);
    RenderSettings::SetSun(sun);
    // With All the warm-up has shadows and one caster although the light casts none; with Disable
    // it has neither.
    for (const ShadowQuality quality : {ShadowQuality::All, ShadowQuality::Disable}) {
        QualitySettings::SetShadows(quality);
        SceneRenderer::RequestWarmUp({Ref<Renderer>(box)});
        Frame();
        const bool warmed = quality != ShadowQuality::Disable;
        EXPECT_EQ(SceneRenderer::lastWarmUpView().shadows, warmed);
        EXPECT_EQ(SceneRenderer::lastWarmUpView().shadowCasters.size(), warmed ? 1u : 0u);
        EXPECT_FALSE(SceneRenderer::lastView().shadows) << "the camera's own view casts none at night";
    }
    // The warm-up must not leave the light switched to casting.
    EXPECT_EQ(sun->shadows(), LightShadows::None);
    // The sun is a global setting and would otherwise still point at the light of this test.
    RenderSettings::SetSun(nullptr);
}

// The cull keeps each renderer's world box and layer between frames: every change it reads must
// reach it, and nothing else may make it stale.
TEST_P(CullModeTest, TheCullFollowsEveryChangeOfWhatItReads) {
    // One way to bring the box into view. The text names the failing case in the trace.
    struct Case {
        const char* what;
        std::function<void(MeshRenderer&)> change;
    };
    const std::vector<Case> cases = {
        {"moved itself",
         [](MeshRenderer& r) {
             r.transform()->SetPosition({0, 0, 10});
         }},
        {"moved by its parent",
         [](MeshRenderer& r) {
             GameObject* parent = GameObject::Create("Parent");
             r.transform()->SetParent(parent->transform(), true);
             // The parent starts at the origin and the box keeps its world place at x 50, so
             // moving the parent to x -50 puts the box at x 0.
             parent->transform()->SetPosition({-r.transform()->position().x, 0, 0});
         }},
        {"grew",
         [](MeshRenderer& r) {
             r.transform()->SetLocalScale({200, 200, 200});
         }},
        {"its mesh swapped",
         [](MeshRenderer& r) {
             // A side of 200 centred at x 50 and z 10 spans x -50 to 150 and z -90 to 110, so the
             // box encloses the eye.
             r.GetComponent<MeshFilter>()->SetSharedMesh(MeshBuilder::Box({200, 200, 200}));
         }},
        {"its mesh edited",
         [](MeshRenderer& r) {
             auto mesh = r.GetComponent<MeshFilter>()->mesh();
             std::vector<Vector3> v = mesh->vertices();
             for (auto& p : v) p = p * 200.0f;
             mesh->SetVertices(v);
             // The cull works from the mesh's bounds, so new vertices count for it once the bounds
             // are computed again.
             mesh->RecalculateBounds();
         }},
        {"moved while switched off",
         [](MeshRenderer& r) {
             r.SetEnabled(false);
             // The move happens while the renderer is disabled, so enabling it must pick up the
             // new place and not the old box.
             r.transform()->SetPosition({0, 0, 10});
             r.SetEnabled(true);
         }},
        // A move alone lets the cull keep the box it read from the mesh; any other change in the
        // same frame, before or after the move, must still be read.
        {"moved, then its mesh swapped",
         [](MeshRenderer& r) {
             // At x 60 the small box is still out of view. Only the large mesh, reaching from x
             // -40 to 160, brings it in, so the case fails if the move hides the swap.
             r.transform()->SetPosition({60, 0, 10});
             r.GetComponent<MeshFilter>()->SetSharedMesh(MeshBuilder::Box({200, 200, 200}));
         }},
        {"its mesh swapped, then moved",
         [](MeshRenderer& r) {
             r.GetComponent<MeshFilter>()->SetSharedMesh(MeshBuilder::Box({200, 200, 200}));
             r.transform()->SetPosition({60, 0, 10});
         }},
        {"its mesh swapped out of view, then moved a frame later",
         [this](MeshRenderer& r) {
             r.GetComponent<MeshFilter>()->SetSharedMesh(MeshBuilder::Box({200, 200, 200}));
             // Here the large box spans x 400 to 600 and is out of view. The frame below reads its
             // mesh, and the later move to x 90 must reuse that size: it then spans -10 to 190.
             r.transform()->SetPosition({500, 0, 10});
             Frame();
             // A failed ASSERT leaves this lambda only; the loop below goes on with its own
             // checks.
             ASSERT_FALSE(r.isVisible());
             r.transform()->SetPosition({90, 0, 10});
         }},
    };
    Eye("Eye", Vector3::zero());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Far to the side at a depth of 10, so each case starts out of view and has to earn its
        // visibility.
        MeshRenderer* r = Box("Box", {50, 0, 10});
        Frame();
        ASSERT_FALSE(r->isVisible());
        c.change(*r);
        Frame();
        EXPECT_TRUE(r->isVisible());
        Object::Destroy(r->gameObject());
        // Lets the cull drop the destroyed box before the next case adds its own.
        Frame();
    }
}

TEST_P(CullModeTest, TheCullFollowsLayerShadowModeAndALateMesh) {
    Camera* cam = Eye("Eye", Vector3::zero());
    // Every layer but 8, so a change of layer alone takes the box out while it stays straight
    // ahead.
    cam->SetCullingMask(~LayerMask::Bit(8));
    MeshRenderer* box = Box("Box", {0, 0, 10});
    Frame();
    ASSERT_TRUE(box->isVisible());
    box->gameObject()->SetLayer(8);
    Frame();
    EXPECT_FALSE(box->isVisible()) << "a layer the camera leaves out";
    box->gameObject()->SetLayer(0);
    box->SetShadowCastingMode(ShadowCastingMode::ShadowsOnly);
    Frame();
    EXPECT_FALSE(box->isVisible()) << "shadows only";
    box->SetShadowCastingMode(ShadowCastingMode::On);
    Frame();
    EXPECT_TRUE(box->isVisible());

    // A renderer whose filter comes after it, out of view until its mesh is there.
    GameObject* late = GameObject::Create("Late");
    late->transform()->SetPosition({0, 0, -100});
    auto* r = late->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(material_);
    // This frame makes the cull take in a renderer that has no mesh yet.
    Frame();
    // Centred at z -100 with a side of 300, it reaches from z -250 to 50 and so past the eye.
    late->AddComponent<MeshFilter>(MeshBuilder::Box({300, 300, 300}));
    Frame();
    EXPECT_TRUE(r->isVisible());

    // An object moved and then destroyed before the next cull leaves no trace behind.
    MeshRenderer* gone = Box("Gone", {0, 0, 20});
    gone->transform()->SetPosition({0, 0, 30});
    // Gone at once, with its move not yet read: the next cull must not reach for the dead object.
    Object::DestroyImmediate(gone->gameObject());
    Frame();
    EXPECT_TRUE(box->isVisible());
}

// Meshes built while driving (a map part's, a damaged panel's) must not send the cull back over
// every renderer: only an edit of a mesh some cull record was made from counts.
TEST_F(VisibilityTest, OnlyEditsOfMeshesTheCullHasReadCountForIt) {
    Eye("Eye", Vector3::zero());
    MeshRenderer* shown = Box("Shown", {0, 0, 10});
    // The cull has to read the mesh of Shown once before edits to it can count.
    Frame();
    const auto grow = [](Mesh& mesh) {
        std::vector<Vector3> v = mesh.vertices();
        for (auto& p : v) p = p * 2.0f;
        mesh.SetVertices(v);
        mesh.RecalculateBounds();
    };
    // The counter runs on across tests, so only its change is compared.
    const uint64_t before = Mesh::boundsEdits();
    auto fresh = MeshBuilder::Box({3, 3, 3});
    grow(*fresh);
    EXPECT_EQ(Mesh::boundsEdits(), before) << "a mesh no renderer in the list has shown yet";

    grow(*shown->GetComponent<MeshFilter>()->sharedMesh());
    EXPECT_GT(Mesh::boundsEdits(), before) << "the mesh of a listed renderer";

    // A mesh that joins the list later counts from then on.
    GameObject* late = GameObject::Create("Late");
    late->transform()->SetPosition({0, 0, -100});
    // The mesh edited above without effect now gets a renderer, still small at z -100 and so
    // behind the eye.
    late->AddComponent<MeshFilter>(fresh);
    auto* r = late->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(material_);
    Frame();
    ASSERT_FALSE(r->isVisible());
    const uint64_t joined = Mesh::boundsEdits();
    // Its side is 6 by now. Six doublings make it 384, which reaches 192 forward from z -100 to z
    // 92.
    for (int i = 0; i < 6; ++i) grow(*fresh);
    EXPECT_GT(Mesh::boundsEdits(), joined);
    Frame();
    EXPECT_TRUE(r->isVisible()) << "grown past the eye";
}

// The cull finds a moved object's renderer without searching it; an object with several must
// still have every one of them followed, however they joined and left the list.
TEST_P(CullModeTest, EveryRendererOfAMovedObjectFollowsIt) {
    Eye("Eye", Vector3::zero());
    MeshRenderer* first = Box("Pair", {50, 0, 10});
    Frame();
    first->transform()->SetPosition({0, 0, 10});
    Frame();  // the slot is learnt here, with one renderer
    ASSERT_TRUE(first->isVisible());
    // Joins after the cull has learnt that the object has one renderer. Both use the same filter,
    // so they share one mesh and one place.
    auto* second = first->gameObject()->AddComponent<MeshRenderer>();
    second->SetSharedMaterial(material_);
    MeshRenderer* other = Box("Other", {0, 0, 12});
    Frame();
    ASSERT_TRUE(second->isVisible());
    // Both renderers must leave with the object, while Other shows that a neighbour's record is
    // not touched.
    first->transform()->SetPosition({50, 0, 10});
    Frame();
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(other->isVisible());

    // Switched off and on again, and a neighbour leaving (which moves records in the list).
    first->SetEnabled(false);
    Object::DestroyImmediate(other->gameObject());
    first->transform()->SetPosition({0, 0, 10});
    Frame();
    EXPECT_TRUE(second->isVisible());
    // The object moved while this renderer was off, so it has to come back at the new place.
    first->SetEnabled(true);
    Frame();
    EXPECT_TRUE(first->isVisible());
    // After all that joining and leaving, one more move must again reach both.
    first->transform()->SetPosition({-50, 0, 10});
    Frame();
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
}

// Headless, a frame tests only the renderers whose visibility someone reads, and every answer is
// the one a full cull gives: by frustum, layer mask, layer distance, LOD level and mode.
TEST_F(VisibilityTest, HeadlessFramesCullOnlyWhatIsReadAndAnswerAsTheFullCull) {
    Camera* cam = Eye("Eye", Vector3::zero());
    cam->SetCullingMask(~LayerMask::Bit(9));
    std::array<float, 32> distances{};
    // Layer 3 ends at 30, so Near3 at 20 shows and Far3 at 50 does not. A zero sets no limit:
    // Ahead on layer 0 is still seen at 10.
    distances[3] = 30;
    cam->SetLayerCullDistances(distances);
    struct Case {
        const char* name;
        Vector3 at;
        int layer;
        bool listens;
    };
    const std::vector<Case> cases = {
        {"Ahead", {0, 0, 10}, 0, true},    {"Behind", {0, 0, -10}, 0, true},
        {"Near3", {0, 0, 20}, 3, true},    {"Far3", {0, 0, 50}, 3, true},
        {"Masked", {0, 0, 10}, 9, true},   {"PlainAhead", {1, 0, 10}, 0, false},
        {"PlainBehind", {1, 0, -10}, 0, false},
    };
    std::vector<MeshRenderer*> renderers;
    for (const Case& c : cases) {
        MeshRenderer* r = c.listens ? Box(c.name, c.at) : Plain(c.name, c.at);
        r->gameObject()->SetLayer(c.layer);
        renderers.push_back(r);
    }
    // A tree at 30 m shows its simple level.
    GameObject* tree = GameObject::Create("Tree");
    tree->transform()->SetPosition({0, 0, 30});
    MeshRenderer* detailed = Box("Detailed", {0, 0, 30});
    MeshRenderer* simple = Box("Simple", {0, 0, 30});
    MeshRenderer* plainDetailed = Plain("PlainDetailed", {0, 0, 30});
    auto* group = tree->AddComponent<LODGroup>();
    // At 30 a size of 4 covers about 0.12 of the height, between the two limits, so both detailed
    // boxes are hidden, the watched one and the plain one.
    group->SetLODs({LOD(0.3f, {detailed, plainDetailed}), LOD(0.05f, {simple})});
    group->SetSize(4);
    renderers.push_back(detailed);
    renderers.push_back(simple);
    renderers.push_back(plainDetailed);
    // Forty boxes without a listener; they are not in renderers, so answers() does not ask about
    // them.
    for (int i = 0; i < 40; ++i) Plain("Crowd", {static_cast<float>(i), 0, 15});
    // Five listeners from the table plus Detailed and Simple.
    const size_t listening = 7;

    // Asking has an effect: isVisible() marks a renderer as read, so the headless cull tests it
    // from then on.
    const auto answers = [&] {
        std::string s;
        for (MeshRenderer* r : renderers) s += r->name() + (r->isVisible() ? " in;" : " out;");
        return s;
    };
    Frame();
    EXPECT_EQ(SceneRenderer::lastCullTested(), listening) << "the crowd nobody asks about is left out";
    EXPECT_EQ(static_cast<NullBackend&>(Graphics::backend()).viewsRendered(), 1);
    // The three plain renderers were not tested in this frame, yet their first answer must already
    // be right.
    const std::string headless = answers();
    EXPECT_EQ(headless,
              "Ahead in;Behind out;Near3 in;Far3 out;Masked out;PlainAhead in;PlainBehind out;Detailed out;"
              "Simple in;PlainDetailed out;");
    const size_t read = listening + 3;  // the plain ones were asked
    Frame();
    EXPECT_EQ(SceneRenderer::lastCullTested(), read);

    journal_.clear();
    static_cast<NullBackend&>(Graphics::backend()).SetCullEverything(true);
    Frame();
    // The full cull takes the whole list of 50: seven from the table, three of the tree and the
    // crowd of 40.
    EXPECT_EQ(SceneRenderer::lastCullTested(), Renderer::all().size());
    EXPECT_EQ(answers(), headless);
    EXPECT_TRUE(journal_.empty()) << "nothing came or went between the two culls";
    static_cast<NullBackend&>(Graphics::backend()).SetCullEverything(false);
    Frame();
    // Back in headless mode the count returns to ten: what the full cull tested on top does not
    // stay watched.
    EXPECT_EQ(SceneRenderer::lastCullTested(), read);
    EXPECT_EQ(answers(), headless);

    // A listener joining a plain renderer already in view hears it leave, as with the full cull.
    MeshRenderer* crowd = nullptr;
    // The one at x 0 stands straight ahead at z 15, so the full cull above saw it for certain.
    for (Renderer* r : Renderer::all())
        if (r->name() == "Crowd" && r->transform()->position().x == 0) crowd = static_cast<MeshRenderer*>(r);
    ASSERT_NE(crowd, nullptr);
    crowd->gameObject()->AddComponent<VisibilityLog>(&journal_);
    Frame();
    // The new listener adds exactly one renderer to those tested.
    EXPECT_EQ(SceneRenderer::lastCullTested(), read + 1);
    EXPECT_TRUE(journal_.empty());
    crowd->transform()->SetPosition({0, 0, -15});
    Frame();
    EXPECT_EQ(journal_, (std::vector<std::string>{"Crowd invisible"}));

    // One listed since the last cull was not in it: a listener joining it hears it come into view.
    journal_.clear();
    MeshRenderer* late = Plain("Late", {0, 0, 12});
    late->gameObject()->AddComponent<VisibilityLog>(&journal_);
    // No cull has run since it was made, so the answer is no, and asking must not swallow the
    // event of the next frame.
    EXPECT_FALSE(late->isVisible());
    Frame();
    EXPECT_EQ(journal_, (std::vector<std::string>{"Late visible"}));
}

// Headless runs stop the cull from hearing of moves; a full cull after them reads every box again
// and hears of moves from then on.
TEST_F(VisibilityTest, AFullCullAfterHeadlessFramesFollowsMovesAgain) {
    Eye("Eye", Vector3::zero());
    MeshRenderer* plain = Plain("Plain", {0, 0, 10});
    MeshRenderer* box = Box("Box", {0, 0, 10});
    // Several headless frames, so the cull has settled into the mode in which it does not hear of
    // moves.
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_TRUE(box->isVisible());
    // Both go behind the eye, but only the box has a listener and is tested by the headless frame
    // that follows.
    plain->transform()->SetPosition({0, 0, -10});
    box->transform()->SetPosition({0, 0, -10});
    Frame();
    EXPECT_FALSE(box->isVisible());
    auto& backend = static_cast<NullBackend&>(Graphics::backend());
    backend.SetCullEverything(true);
    Frame();
    EXPECT_FALSE(plain->isVisible()) << "it moved while the cull did not follow moves";
    // Moved one at a time under the full cull, so each has to be followed by its own move and not
    // by a fresh read of everything.
    for (Renderer* r : {static_cast<Renderer*>(plain), static_cast<Renderer*>(box)}) {
        SCOPED_TRACE(r->name());
        r->transform()->SetPosition({0, 0, 10});
        Frame();
        EXPECT_TRUE(r->isVisible());
    }
    backend.SetCullEverything(false);
}

namespace {
// Overrides just one of the two callbacks, which must be enough to count as a listener.
struct OnlyLeaves : Behaviour {
    int left = 0;
    void OnBecameInvisible() override { ++left; }
};
struct Updates : Behaviour {
    void Update() override {}
};
// Its override is private, as members of a class are by default. It must still be found, since a
// virtual call through the base reaches it all the same.
class HiddenListener : public Behaviour {
    void OnBecameVisible() override {}
};
}  // namespace

// Which components listen is found from their class as they are added.
TEST_F(VisibilityTest, ListenersAreKnownByTheirClass) {
    Eye("Eye", Vector3::zero());
    MeshRenderer* leaves = Plain("Leaves", {0, 0, 10});
    leaves->gameObject()->AddComponent<OnlyLeaves>();
    Plain("Updates", {0, 0, 10})->gameObject()->AddComponent<Updates>();
    Plain("Hidden", {0, 0, 10})->gameObject()->AddComponent<HiddenListener>();
    Frame();
    // Two of three: Leaves and Hidden are tested although each overrides a single callback.
    EXPECT_EQ(SceneRenderer::lastCullTested(), 2u) << "the one that only updates is left out";
    leaves->transform()->SetPosition({0, 0, -10});
    Frame();
    // Being tested is not enough: the callback has to arrive, and once only.
    EXPECT_EQ(leaves->gameObject()->GetComponent<OnlyLeaves>()->left, 1);
}
