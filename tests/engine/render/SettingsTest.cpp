/*
 * Runs settings, 2D draw lists, lines and projectors on the null back end, so what is checked is
 * stored values and built geometry, not pixels. The fixture sets a 640 by 360 screen and resets
 * the engine around each case. Most checks read state straight after a setter; the projector case
 * needs a frame first, because it reads the view which that frame leaves behind.
 */
#include "RenderFixture.h"

#include "engine/platform/Application.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SceneRenderer.h"

using namespace engine;

using SettingsTest = RenderStateTest;

TEST_F(SettingsTest, QualityLevelsAndLimits) {
    int changes = 0;
    EventHandle h = QualitySettings::changed += [&] { ++changes; };
    EXPECT_EQ(QualitySettings::names().size(), 6u);
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
    QualitySettings::IncreaseLevel();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    // Held to the last of the six levels, index 5.
    QualitySettings::SetQualityLevel(99);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    EXPECT_EQ(QualitySettings::shadowMapSize(), 4096);
    EXPECT_EQ(QualitySettings::maxAnisotropy(), 16);
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::maxAnisotropy(), 1) << "the lowest level filters without anisotropy";
    // Held to the range 1 to 16: 64 reads back as 16, and 0 as 1.
    QualitySettings::SetMaxAnisotropy(64);
    EXPECT_EQ(QualitySettings::maxAnisotropy(), 16);
    QualitySettings::SetMaxAnisotropy(0);
    EXPECT_EQ(QualitySettings::maxAnisotropy(), 1);
    QualitySettings::SetQualityLevel(5);
    // A lower bound, so the test does not depend on how many notifications each setter sends.
    EXPECT_GE(changes, 3);

    struct Case {
        int asked, deviceMax, readBack;
    };
    for (const Case& c :
         {Case{0, 8, 0}, Case{2, 8, 2}, Case{3, 8, 2}, Case{8, 8, 8}, Case{8, 4, 4}, Case{16, 8, 8}}) {
        // The device limit goes in before the request. A count that is not a power of two drops to
        // the next one below, 3 to 2, and one above the limit drops to it, 16 to 8.
        QualitySettings::SetDeviceMaxAntiAliasing(c.deviceMax);
        QualitySettings::SetAntiAliasing(c.asked);
        EXPECT_EQ(QualitySettings::antiAliasing(), c.readBack) << c.asked << " on " << c.deviceMax;
    }
    QualitySettings::SetRenderScale(5);
    EXPECT_FLOAT_EQ(QualitySettings::renderScale(), 2.0f);
    QualitySettings::SetTargetFrameRate(40);
    EXPECT_EQ(Application::targetFrameRate(), 40);
    QualitySettings::SetTargetFrameRate(-1);
    // The handler holds a reference to the local counter, so it has to be removed before this
    // function returns.
    QualitySettings::changed -= h;
}

TEST_F(SettingsTest, ScreenHeadlessKeepsItsSize) {
    EXPECT_EQ(Screen::width(), 640);
    EXPECT_EQ(Screen::height(), 360);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 640, 360));
    // Takes effect at once: the new size is read back without running a frame.
    Screen::SetResolution(800, 600, FullScreenMode::FullScreenWindow);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_TRUE(Screen::fullScreen());
    Screen::SetFullScreen(false);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Screen::resolutions().size(), 1u);
}

TEST_F(SettingsTest, DrawListBatchesByTextureAndScissor) {
    DrawList2D list;
    auto a = Texture2D::Create(2, 2), b = Texture2D::Create(2, 2);
    list.AddQuad(Rect(0, 0, 10, 10), Rect(0, 0, 1, 1), Color32(255, 0, 0, 255), a);
    list.AddQuad(Rect(10, 0, 10, 10), Rect(0, 0, 1, 1), Color32(255, 0, 0, 255), a);
    // The two quads with texture a share one command of 12 indices. A new texture starts another,
    // and so does each change of scissor below, though the texture stays b.
    list.AddQuad(Rect(20, 0, 10, 10), Rect(0, 0, 1, 1), Color32(255, 0, 0, 255), b);
    list.PushScissor(Rect(0, 0, 100, 50));
    // Meets the outer rectangle in x 50 to 100 and y 25 to 50, which gives Rect(50, 25, 50, 25).
    list.PushScissor(Rect(50, 25, 100, 100));
    list.AddQuad(Rect(0, 0, 5, 5), Rect(0, 0, 1, 1), Color32(0, 0, 255, 255), b);
    list.PopScissor();
    list.AddQuad(Rect(0, 0, 5, 5), Rect(0, 0, 1, 1), Color32(0, 0, 255, 255), b);
    list.PopScissor();
    list.PopScissor();  // one too many: harmless
    const auto& c = list.commands();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].indexCount, 12u);
    EXPECT_EQ(c[1].texture, b);
    EXPECT_FALSE(c[1].hasScissor);
    EXPECT_EQ(c[2].scissor, Rect(50, 25, 50, 25)) << "nested rectangles intersect";
    EXPECT_EQ(c[3].scissor, Rect(0, 0, 100, 50));
    EXPECT_EQ(list.vertices().size(), 20u);

    // Indices past the triangles' own vertices are held inside them.
    UIVertex v[3] = {};
    const uint32_t bad[3] = {0, 1, 7};
    list.AddTriangles(v, bad, nullptr);
    // Index 7 becomes 2, the last of the three, and is then shifted by the 20 vertices of the five
    // quads already in the list.
    EXPECT_EQ(list.indices().back(), 20u + 2u);

    DrawList2D top, bottom;
    top.SetSortingOrder(10);
    Batch2D::Add(top);
    // Added after top and twice, yet listed once and first: the sorting order decides the place,
    // and a list counts once a frame.
    Batch2D::Add(bottom);
    Batch2D::Add(bottom);
    auto lists = Batch2D::ScreenLists();
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0], &bottom);
    EXPECT_EQ(lists[1], &top);
}

TEST_F(SettingsTest, LineFollowsItsPointsAndWidth) {
    GameObject* go = GameObject::Create("Route");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    line->SetStartWidth(1);
    line->SetEndWidth(3);
    const Bounds b = line->bounds();
    EXPECT_TRUE(b.Contains({10, 0, 10}));
    // The points all lie at y 0, so this height comes from the width alone, whose larger end is 3.
    EXPECT_GE(b.size().y, 3.0f);
    // From here the points are relative to the object, so raising it by 5 moves the line's bounds
    // up too.
    line->SetUseWorldSpace(false);
    go->transform()->SetPosition({0, 5, 0});
    EXPECT_TRUE(line->bounds().Contains({10, 5, 10}));
    GameObject* cam = GameObject::Create("Cam");
    cam->transform()->SetPosition({5, 20, 5});
    cam->transform()->LookAt(Vector3(5, 0, 5));
    // The mesh is built here for the given camera, so it has to run before renderMesh is read.
    // Three points give two vertices each, 6 in all, and two segments give six indices each, 12 in
    // all.
    line->PrepareForCamera(*cam->AddComponent<Camera>());
    EXPECT_EQ(line->renderMesh()->vertexCount(), 6);
    EXPECT_EQ(line->renderMesh()->indexCount(), 12);
    // A single point makes no segment. The mesh must lose its old indices instead of keeping the
    // last shape.
    line->SetPositionCount(1);
    line->PrepareForCamera(*cam->GetComponent<Camera>());
    EXPECT_EQ(line->renderMesh()->indexCount(), 0);
}

TEST_F(SettingsTest, BlobShadowReachesReceiversButNotIgnoredLayers) {
    GameObject* cam = GameObject::Create("Cam");
    cam->transform()->SetPosition({0, 5, -10});
    cam->transform()->LookAt(Vector3::zero());
    cam->AddComponent<Camera>();
    auto material = Material::Create("Lit");
    auto make = [&](const char* name, const Vector3& at, int layer) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->SetLayer(layer);
        go->AddComponent<MeshFilter>(MeshBuilder::Box({4, 0.2f, 4}));
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    };
    make("Ground", {0, 0, 0}, 0);
    make("Truck", {0, 1, 0}, 8);
    make("Elsewhere", {20, 0, 0}, 0);
    GameObject* p = GameObject::Create("Blob");
    p->transform()->SetPosition({0, 3, 0});
    // Turned to face straight down from y 3, over both Ground and Truck. Elsewhere spans x 18 to
    // 22, out of reach.
    p->transform()->SetEulerAngles({90, 0, 0});
    // A mask with one bit per layer: bit 8 is the layer Truck is on, so of the two boxes below
    // only Ground receives the blob.
    p->AddComponent<Projector>()->SetIgnoreLayers(1u << 8);
    Frame();
    const RenderView& v = SceneRenderer::lastView();
    ASSERT_EQ(v.projectors.size(), 1u);
    ASSERT_EQ(v.projectors[0].receiverCount, 1u);
    // With a single projector its receivers start at index 0 of the shared list.
    EXPECT_EQ(v.projectorReceivers[0].renderer->name(), "Ground");
}
