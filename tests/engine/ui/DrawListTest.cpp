#include <algorithm>

#include "UITestFixture.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"

using namespace engine;

namespace {

// The drawn quads of a list, as rectangles (assumes axis-aligned quads).
std::vector<Rect> Quads(const DrawList2D& list) {
    std::vector<Rect> out;
    const auto& v = list.vertices();
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
        out.push_back(
            Rect::MinMaxRect(v[i].position.x, v[i].position.y, v[i + 2].position.x, v[i + 2].position.y));
    }
    return out;
}

}  // namespace

class DrawListTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }
    Image* Box(Transform* parent, float x, float y, float w, float h, const Color& c = Color::white()) {
        auto* img = MakeUI("Box", parent)->AddComponent<Image>();
        Place(RT(img), x, y, w, h);
        img->SetColor(c);
        return img;
    }
    Canvas* canvas = nullptr;
};

TEST_F(DrawListTest, CanvasesDrawBySortingOrderAndTreeOrderBatchingSharedTextures) {
    Canvas* top = MakeCanvas({1280, 720}, 0.5f, 5);
    Box(top->transform(), 0, 0, 10, 10, Color::red());
    Box(canvas->transform(), 0, 0, 20, 20);
    Box(canvas->transform(), 30, 0, 20, 20);
    auto* raw = MakeUI("Raw", canvas->transform())->AddComponent<RawImage>();
    raw->SetTexture(Texture2D::Create(4, 4));
    Place(RT(raw), 60, 0, 20, 20);
    Box(canvas->transform(), 90, 0, 20, 20);
    UIRenderer::RenderFrame();

    const auto lists = Batch2D::ScreenLists();
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0], canvas->lastDrawList());
    EXPECT_EQ(lists[1], top->lastDrawList());
    // Two white boxes share one draw, the raw image breaks the run, the last box starts another.
    const DrawList2D& list = *canvas->lastDrawList();
    ASSERT_EQ(list.commands().size(), 3u);
    EXPECT_EQ(list.commands()[0].indexCount, 12u);
    EXPECT_EQ(list.commands()[1].texture, raw->texture());
    const auto quads = Quads(list);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[1], Rect(30, 0, 20, 20));
    EXPECT_EQ(quads[3], Rect(90, 0, 20, 20));
}

TEST_F(DrawListTest, GroupsFadeAndTintsMultiplyTheVertexColours) {
    GameObject* panel = MakeUI("Panel", canvas->transform());
    RT(panel)->Stretch();
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    Image* img = Box(panel->transform(), 0, 0, 10, 10, Color(1, 0.5f, 0, 1));
    img->CrossFadeColor(Color(0.5f, 1, 1, 1), 0, true, true);
    UIRenderer::RenderFrame();
    const auto& v = canvas->lastDrawList()->vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].color, Color32(128, 128, 0, 128));

    // A group at alpha 0 draws nothing at all.
    group->SetAlpha(0);
    UIRenderer::RenderFrame();
    EXPECT_TRUE(canvas->lastDrawList()->vertices().empty());
}

TEST_F(DrawListTest, AScrollListOf500RowsDrawsOnlyWhatItsViewportShows) {
    ScrollRect* scroll = DefaultControls::CreateScrollView(canvas->transform());
    Place(RT(scroll), 100, 100, 500, 416);  // a 400-unit viewport
    scroll->SetInertia(false);
    for (int i = 0; i < 500; ++i) {
        GameObject* row = DefaultControls::CreateUIObject("Row", scroll->content(), {480, 34});
        row->AddComponent<LayoutElement>()->SetPreferredHeight(34);
        row->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0.05f));
        DefaultControls::CreateText(row->transform(), "Job " + std::to_string(i))->rectTransform()->Stretch();
    }
    UIRenderer::RenderFrame();
    // 500 rows of 34 with 6 between.
    EXPECT_NEAR(scroll->content()->rect().height, 500 * 34 + 499 * 6, 1e-2f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);

    const DrawList2D& list = *canvas->lastDrawList();
    // Everything under the viewport carries its scissor: the viewport's rectangle on screen.
    bool scissored = false;
    for (const auto& cmd : list.commands()) {
        if (cmd.hasScissor) {
            scissored = true;
            EXPECT_EQ(cmd.scissor, Rect(108, 108, 484, 400));
        }
    }
    EXPECT_TRUE(scissored);
    // About ten rows show (400 / 40), each a background and its label's glyphs; the rest is
    // culled before it reaches the list.
    const UIDrawStats stats = UIRenderer::lastStats();
    EXPECT_LT(stats.graphics, 2 * 14 + 4);
    EXPECT_GT(stats.culledQuads, 400 * 4);

    // Scrolling to the end shows the last row at the bottom of the viewport.
    scroll->SetVerticalNormalizedPosition(0);
    UIRenderer::RenderFrame();
    RectTransform* last = static_cast<RectTransform*>(scroll->content()->GetChild(499));
    EXPECT_NEAR(last->GetWorldCorners()[0].y, 108, 1e-2f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    int lastRowQuads = 0;
    for (const Rect& q : Quads(*canvas->lastDrawList()))
        lastRowQuads += q.yMin() >= 107.9f && q.yMax() <= 142.1f;
    EXPECT_GT(lastRowQuads, 3);

    // The wheel moves it back up by the sensitivity per notch.
    EventSystem* es = MakeEventSystem();
    const float before = scroll->content()->anchoredPosition().y;
    es->InjectScroll(-1, {300, 300}, {0, 2});
    es->Process();
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, before - 2 * scroll->scrollSensitivity(), 1e-3f);
}

TEST_F(DrawListTest, ElasticListsSpringBackAndFlungListsCoast) {
    ScrollRect* scroll = DefaultControls::CreateScrollView(canvas->transform());
    Place(RT(scroll), 100, 100, 500, 416);
    for (int i = 0; i < 50; ++i) DefaultControls::CreateButton(scroll->content(), "Row");
    Canvas::ForceUpdateCanvases();
    RectTransform* content = scroll->content();

    // Pulled 100 past the top, it comes back to rest at the top.
    content->SetAnchoredPosition({0, -100});
    for (int i = 0; i < 60; ++i) scroll->Step(1 / 60.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);

    // Let go at 1000 units/s mid-list, it slides on, slower and slower.
    scroll->SetVerticalNormalizedPosition(0.5f);
    const float start = content->anchoredPosition().y;
    scroll->SetVelocity({0, 1000});
    scroll->Step(0.1f);
    const float first = content->anchoredPosition().y - start;
    scroll->Step(0.1f);
    const float second = content->anchoredPosition().y - start - first;
    EXPECT_GT(first, 50.0f);
    EXPECT_GT(second, 0.0f);
    EXPECT_LT(second, first);
    EXPECT_LT(scroll->velocity().y, 1000.0f);
}

// What the warm-up behind a loading screen uploads: the images of canvases not shown yet too.
TEST_F(DrawListTest, EveryGraphicsTextureIsFoundOnceHiddenCanvasesIncluded) {
    Canvas* hud = MakeCanvas();
    auto icon = Texture2D::Create(8, 8);
    auto sprite = Sprite::Create(icon);
    for (int i = 0; i < 2; ++i) MakeUI("Icon", hud->transform())->AddComponent<Image>()->SetSprite(sprite);
    auto* label = MakeUI("Label", hud->transform())->AddComponent<Text>();
    label->SetText("88 km/h");
    auto* raw = MakeUI("Raw", canvas->transform())->AddComponent<RawImage>();
    raw->SetTexture(Texture2D::Create(4, 4));
    raw->SetEnabled(false);
    Box(canvas->transform(), 0, 0, 10, 10);  // plain colour: no texture
    hud->gameObject()->SetActive(false);

    const auto textures = UIRenderer::AllGraphicTextures();
    ASSERT_EQ(textures.size(), 3u);
    auto has = [&textures](const std::shared_ptr<Texture>& t) {
        return std::count(textures.begin(), textures.end(), t) == 1;
    };
    EXPECT_TRUE(has(icon));
    EXPECT_TRUE(has(raw->texture()));
    EXPECT_TRUE(has(label->mainTexture()));
    EXPECT_NE(label->mainTexture(), nullptr) << "text draws from its font's atlas";
    EXPECT_FALSE(hud->gameObject()->activeSelf());
}
