#include <algorithm>
#include <cmath>
#include <string>

#include "UITestFixture.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSpriteAsset.h"
#include "engine/ui/Toggle.h"
#include "tests/OffscreenShots.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A dusk sky over dark hills: something for the translucent panels to sit on.
std::shared_ptr<Texture2D> Backdrop() {
    const int w = 320, h = 180;
    auto tex = Texture2D::Create(w, h, TextureFormat::RGBA32, false, "Backdrop");
    tex->SetWrapMode(TextureWrapMode::Clamp);
    const Color zenith(0.07f, 0.10f, 0.22f), horizon(0.93f, 0.52f, 0.30f), ground(0.05f, 0.05f, 0.07f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = x / static_cast<float>(w), v = y / static_cast<float>(h);
            const float ridge =
                0.30f + 0.10f * Mathf::PerlinNoise(u * 3.0f, 0.5f) + 0.03f * Mathf::PerlinNoise(u * 17, 3);
            Color c = Color::Lerp(horizon, zenith, std::pow(std::max(0.0f, (v - 0.3f) / 0.7f), 0.6f));
            const float sun = std::exp(-((u - 0.7f) * (u - 0.7f) * 40 + (v - 0.36f) * (v - 0.36f) * 90));
            c = c + Color(1.0f, 0.75f, 0.45f, 0) * (0.6f * sun);
            if (v < ridge) c = Color::Lerp(ground, Color(0.12f, 0.08f, 0.10f), v / ridge);
            c.a = 1;
            tex->SetPixel(x, y, c);
        }
    }
    tex->Apply(false);
    return tex;
}

// The dusk sky on a canvas of its own, under the others.
void BackdropCanvas() {
    GameObject* backGo = GameObject::CreateWith<RectTransform>("Backdrop Canvas");
    backGo->AddComponent<Canvas>()->SetSortingOrder(-1);
    auto* sky = DefaultControls::CreateUIObject("Backdrop", backGo->transform())->AddComponent<RawImage>();
    sky->SetTexture(Backdrop());
    static_cast<RectTransform*>(sky->transform())->Stretch();
}

// The largest difference of a colour channel between two pictures over a rectangle, every `step`
// pixels.
float MaxDifference(const Texture2D& a, const Texture2D& b, int x0, int y0, int x1, int y1, int step) {
    float worst = 0;
    for (int y = y0; y < y1; y += step)
        for (int x = x0; x < x1; x += step) {
            const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return worst;
}

// The icons the texts show inline: a gold coin and a premium gem.
std::shared_ptr<TextSpriteAsset> Icons() {
    const int s = 64;
    auto tex = Texture2D::Create(2 * s, s, TextureFormat::RGBA32, false, "Icons");
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            const float dx = x + 0.5f - s / 2.0f, dy = y + 0.5f - s / 2.0f, r = std::hypot(dx, dy);
            Color coin =
                Color::Lerp(Color(1.0f, 0.86f, 0.36f), Color(0.85f, 0.55f, 0.12f), (r / 30) * (r / 30));
            if (r > 22 && r < 25) coin = coin * 0.8f;
            coin.a = std::clamp(30.5f - r, 0.0f, 1.0f);
            tex->SetPixel(x, y, coin);
            const float d = std::abs(dx) / 26 + std::abs(dy) / 30;
            Color gem = Color::Lerp(Color(1.0f, 0.55f, 0.85f), Color(0.70f, 0.10f, 0.50f), (dy + 30) / 60);
            if (dx > 0) gem = gem * 0.85f;
            gem.a = std::clamp((1 - d) * 30, 0.0f, 1.0f);
            tex->SetPixel(x + s, y, gem);
        }
    }
    tex->Apply(false);
    auto sheet = std::make_shared<TextSpriteAsset>(tex);
    sheet->Add("money", Rect(0, 0, s, s));
    sheet->Add("premium", Rect(s, 0, s, s));
    return sheet;
}

RectTransform* RectOf(Component* c) {
    return static_cast<RectTransform*>(c->transform());
}

Vector2 Centre(RectTransform* rt) {
    auto c = rt->GetWorldCorners();
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

struct SampleWindow {
    Text* title = nullptr;
    Text* body = nullptr;
    Button* accept = nullptr;
    Button* boost = nullptr;
    Button* details = nullptr;
    Button* decline = nullptr;
    Slider* traffic = nullptr;
    Toggle* fuel = nullptr;
    Dropdown* units = nullptr;
    InputField* company = nullptr;
    ScrollRect* jobs = nullptr;
};

GameObject* Column(Transform* parent, float x, float width, float spacing) {
    GameObject* go = DefaultControls::CreateUIObject("Column", parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetPivot({0, 1});
    rt->SetRect({0, 0}, {0, 1}, {x, -112}, {width, -136});
    auto* v = go->AddComponent<VerticalLayoutGroup>();
    v->SetSpacing(spacing);
    v->SetChildForceExpandHeight(false);
    return go;
}

Text* Caption(Transform* parent, std::string_view text, const UIStyle& style) {
    Text* t = DefaultControls::CreateText(parent, text, style, 17, &style.textMuted);
    t->SetFontStyle(FontStyle::Bold);
    t->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(22);
    return t;
}

SampleWindow BuildSampleWindow(Canvas* canvas) {
    UIStyle style;
    style.fontSize = 20;
    SampleWindow w;
    auto* backdrop =
        DefaultControls::CreateUIObject("Backdrop", canvas->transform())->AddComponent<RawImage>();
    backdrop->SetTexture(Backdrop());
    RectOf(backdrop)->Stretch();

    GameObject* window = DefaultControls::CreatePanel(canvas->transform(), style);
    static_cast<RectTransform*>(window->transform())->SetSizeDelta({1100, 620});

    w.title = DefaultControls::CreateText(window->transform(), "<style=H1>Freight Office</style>", style, 26);
    RectOf(w.title)->SetPivot({0, 1});
    RectOf(w.title)->SetRect({0, 1}, {1, 1}, {40, -28}, {-80, 44});
    Text* subtitle = DefaultControls::CreateText(
        window->transform(), "Puerto Norte depot  \u00B7  Tuesday 06:40", style, 17, &style.textMuted);
    RectOf(subtitle)->SetPivot({0, 1});
    RectOf(subtitle)->SetRect({0, 1}, {1, 1}, {42, -76}, {-80, 24});

    // Left: the job offer, its actions and a few settings.
    GameObject* left = Column(window->transform(), 40, 500, 14);
    GameObject* card = DefaultControls::CreateUIObject("Offer", left->transform());
    auto* cardBg = card->AddComponent<Image>();
    cardBg->SetSprite(ProceduralSprites::RoundedRect(12));
    cardBg->SetType(Image::Type::Sliced);
    cardBg->SetColor(Color(1, 1, 1, 0.05f));
    auto* cardLayout = card->AddComponent<VerticalLayoutGroup>();
    cardLayout->SetPadding(RectOffset(20, 20, 16, 16));
    cardLayout->SetChildForceExpandHeight(false);
    w.body = DefaultControls::CreateText(
        card->transform(),
        "<b>Next job</b>  \u2014  haul <b>24 t</b> of steel coils to <color=#FFB54A>Puerto Norte</color> "
        "before "
        "<u>18:00</u>.\nPay <sprite name=money> <b>12,450</b>     Bonus <sprite name=premium> "
        "<color=#FF6FC4><b>+3</b></color>",
        style, 19);
    w.body->SetAlignment(TextAnchor::UpperLeft);
    w.body->SetLineSpacing(1.15f);
    w.body->SetSpriteAsset(Icons());

    GameObject* actions = DefaultControls::CreateUIObject("Actions", left->transform());
    auto* grid = actions->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({246, 52});
    grid->SetSpacing({8, 10});
    actions->AddComponent<LayoutElement>()->SetPreferredHeight(114);
    w.accept = DefaultControls::CreateButton(actions->transform(), "Accept job", ButtonLook::Primary, style);
    w.boost = DefaultControls::CreateButton(actions->transform(), "Boost  x2", ButtonLook::Premium, style);
    w.details =
        DefaultControls::CreateButton(actions->transform(), "Route details", ButtonLook::Positive, style);
    w.decline = DefaultControls::CreateButton(actions->transform(), "Decline", ButtonLook::Phantom, style);

    Caption(left->transform(), "TRAFFIC DENSITY", style);
    w.traffic = DefaultControls::CreateSlider(left->transform(), style);
    w.traffic->SetValue(0.7f);
    w.fuel = DefaultControls::CreateToggle(left->transform(), "Show fuel stations on the map", style);
    w.fuel->SetIsOn(true);
    Caption(left->transform(), "COMPANY NAME", style);
    w.company = DefaultControls::CreateInputField(left->transform(), "Name your haulage company", style);

    // Right: the offers list.
    GameObject* right = Column(window->transform(), 580, 480, 10);
    Caption(right->transform(), "AVAILABLE JOBS", style);
    w.jobs = DefaultControls::CreateScrollView(right->transform(), style);
    w.jobs->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(300);
    const char* cargo[] = {"Steel coils", "Frozen fish", "Timber", "Diesel",
                           "Grain",       "Cement",      "Cars",   "Fruit"};
    const char* towns[] = {"Puerto Norte", "Valle Alto", "San Remo", "Costa Azul", "Las Minas", "El Cruce"};
    const Color tags[] = {style.accent, style.positive, style.premium, Color(0.35f, 0.62f, 1.0f)};
    for (int i = 0; i < 40; ++i) {
        GameObject* row = DefaultControls::CreateUIObject("Row", w.jobs->content());
        auto* rowBg = row->AddComponent<Image>();
        rowBg->SetSprite(ProceduralSprites::RoundedRect(10));
        rowBg->SetType(Image::Type::Sliced);
        rowBg->SetColor(Color(1, 1, 1, i % 2 ? 0.05f : 0.09f));
        row->AddComponent<LayoutElement>()->SetPreferredHeight(58);
        Image* tag =
            DefaultControls::CreateImage(row->transform(), ProceduralSprites::Circle(14), tags[i % 4]);
        tag->rectTransform()->SetRect({0, 0.5f}, {0, 0.5f}, {24, 0}, {14, 14});
        const std::string name = std::string(cargo[i % 8]) + "  \u2192  " + towns[(i * 5) % 6];
        Text* label = DefaultControls::CreateText(row->transform(), name, style, 18);
        label->rectTransform()->SetRect({0, 0.5f}, {1, 1}, {30, -2}, {-84, -4});
        label->rectTransform()->SetPivot({0.5f, 0.5f});
        Text* km = DefaultControls::CreateText(row->transform(), std::to_string(40 + i * 23 % 400) + " km",
                                               style, 15, &style.textMuted);
        km->rectTransform()->SetRect({0, 0}, {1, 0.5f}, {30, 4}, {-84, -6});
        const std::string pay =
            "<b>" + std::to_string(3 + (i * 7) % 17) + "," + std::to_string(100 + (i * 37) % 900) + "</b>";
        Text* payText = DefaultControls::CreateText(row->transform(), pay, style, 18, &style.accent);
        payText->SetAlignment(TextAnchor::MiddleRight);
        payText->rectTransform()->SetRect({1, 0}, {1, 1}, {-70, 0}, {120, 0});
    }
    Caption(right->transform(), "DISTANCE UNITS", style);
    w.units =
        DefaultControls::CreateDropdown(right->transform(), {"Kilometres", "Miles", "Nautical miles"}, style);
    return w;
}

float Luma(const Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// A canvas with one panel in the middle of the screen and a line of large text on it, `labelY`
// pixels above the panel's centre.
Text* LabelledPanel(const char* text, float labelY = 0) {
    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    GameObject* panel = DefaultControls::CreatePanel(root->transform());
    static_cast<RectTransform*>(panel->transform())->SetRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 260});
    const Color white = Color::white();
    Text* label = DefaultControls::CreateText(panel->transform(), text, UIStyle::Default(), 48, &white);
    static_cast<RectTransform*>(label->transform())->SetRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, labelY}, {420, 80});
    return label;
}

}  // namespace


class UIScreenshotTest : public OffscreenSuite<::testing::Test, kWidth, kHeight> {
  protected:
    void SetUp() override {
        if (!Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
        ResetModules();
    }
    void TearDown() override { ResetModules(); }
};

TEST_F(UIScreenshotTest, SampleWindowLooksLikeTheGamesScreens) {
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280, 720});
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<GraphicRaycaster>();
    auto* es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    es->SetInputSource(nullptr);
    SampleWindow w = BuildSampleWindow(canvas);
    Canvas::ForceUpdateCanvases();

    // Three button states: the mouse over Boost, a finger held on Route details, Decline disabled.
    w.decline->SetInteractable(false);
    es->InjectPointer(-1, Centre(RectOf(w.boost)), TouchPhase::Moved);
    es->InjectPointer(0, Centre(RectOf(w.details)), TouchPhase::Began);
    w.jobs->SetVerticalNormalizedPosition(0.85f);
    w.units->SetValueWithoutNotify(1);
    w.units->Show();
    for (int i = 0; i < 6; ++i) PlayerLoop::RunFrame(0.05f);
    auto shot = CaptureShot("ui_sample_window.png");
    ASSERT_TRUE(shot);

    auto at = [&](Vector2 p) { return shot->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)); };
    auto leftEdge = [&](Button* b) {
        auto c = RectOf(b)->GetWorldCorners();
        return Vector2(c[0].x + 12, (c[0].y + c[1].y) * 0.5f);
    };
    const Color accept = at(leftEdge(w.accept)), boost = at(leftEdge(w.boost)),
                details = at(leftEdge(w.details));
    // Warm orange, fuchsia (brighter under the mouse than its plain colour), green pressed darker.
    EXPECT_GT(accept.r, 0.8f);
    EXPECT_GT(accept.g, 0.4f);
    EXPECT_LT(accept.b, 0.3f);
    EXPECT_GT(boost.r, 2.5f * boost.g);
    EXPECT_GT(boost.b, 1.8f * boost.g);
    EXPECT_GT(boost.r, 0.6f);
    EXPECT_GT(details.g, details.r + 0.15f);
    EXPECT_LT(details.g, UIStyle::Default().positive.g * 0.85f);

    // The title is light text on the dark panel.
    auto tc = RectOf(w.title)->GetWorldCorners();
    float brightest = 0;
    for (int x = static_cast<int>(tc[0].x); x < static_cast<int>(tc[0].x) + 260; x += 2) {
        for (int y = static_cast<int>(tc[0].y); y < static_cast<int>(tc[1].y); y += 2)
            brightest = std::max(brightest, Luma(shot->GetPixel(x, y)));
    }
    EXPECT_GT(brightest, 0.9f);
    EXPECT_LT(Luma(at({tc[0].x + 500, tc[0].y - 300})), 0.35f);

    // The coin in the rich text is gold.
    const auto& layout = w.body->layout();
    ASSERT_EQ(layout.sprites.size(), 2u);
    auto bc = RectOf(w.body)->GetWorldCorners();
    const Rect coin = layout.sprites[0].rect;
    const Color gold = at({bc[1].x + coin.center().x, bc[1].y + coin.center().y});
    EXPECT_GT(gold.r, 0.8f);
    EXPECT_GT(gold.g, 0.6f);
    EXPECT_LT(gold.b, 0.5f);

    // The open list lies over the window, opaque; the list rows above the viewport are clipped.
    ASSERT_TRUE(w.units->isExpanded());
    const Color listBg =
        at(Centre(static_cast<RectTransform*>(w.units->listObject()->transform())) + Vector2(180, 0));
    EXPECT_NEAR(listBg.r, UIStyle::Default().panelRaised.r, 0.05f);
    RectTransform* viewport = static_cast<RectTransform*>(w.jobs->content()->parent());
    auto vc = viewport->GetWorldCorners();
    const Color aboveViewport = at({(vc[1].x + vc[2].x) * 0.5f, vc[1].y + 3});
    const Color inGap = at({vc[1].x - 4, vc[1].y + 3});
    EXPECT_LT(std::abs(Luma(aboveViewport) - Luma(inGap)), 0.02f);
}

TEST_F(UIScreenshotTest, ATextThatGrowsTheGlyphAtlasLeavesThePanelUnderItIntact) {
    // A dark panel with a number that keeps changing, as a speedometer does: every new digit is
    // drawn into the font's atlas while the panel's own texture is bound for drawing.
    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    Image* panel = DefaultControls::CreateImage(root->transform(), ProceduralSprites::RoundedRect(22),
                                                Color(0.05f, 0.05f, 0.08f, 1.0f));
    panel->SetType(Image::Type::Sliced);
    static_cast<RectTransform*>(panel->transform())->SetRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {520, 150});
    const Color white = Color::white();
    Text* number = DefaultControls::CreateText(panel->transform(), "0", UIStyle::Default(), 64, &white);
    static_cast<RectTransform*>(number->transform())->SetRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 90});
    for (int i = 0; i < 5; ++i) PlayerLoop::RunFrame(0.02f);
    for (int k = 0; k < 30; ++k) {
        number->SetText(std::to_string(10 + k * 7));
        PlayerLoop::RunFrame(0.02f);
    }
    auto shot = CaptureShot("ui_changing_number.png");
    ASSERT_TRUE(shot);
    // The panel is still there, dark, around the number; the number reads light.
    const int cx = kWidth / 2, cy = kHeight / 2;
    const Color corner = shot->GetPixel(cx - 230, cy - 55);
    EXPECT_NEAR(corner.r, 0.05f, 0.03f);
    EXPECT_NEAR(corner.b, 0.08f, 0.03f);
    float brightest = 0.0f;
    for (int x = cx - 80; x < cx + 80; x += 2)
        for (int y = cy - 30; y < cy + 30; y += 2) brightest = std::max(brightest, shot->GetPixel(x, y).r);
    EXPECT_GT(brightest, 0.8f);
}

// A canvas that stays the same is shown from a layer drawn once; the picture must not change
// when the layer takes over, and a change must show at once.
TEST_F(UIScreenshotTest, AnUnchangedCanvasLooksTheSameFromItsLayerAndShowsAChangeAtOnce) {
    BackdropCanvas();
    Text* label = LabelledPanel("Haul 42 t");
    // Two frames: the lists are new, then seen once; both drawn straight.
    for (int i = 0; i < 2; ++i) PlayerLoop::RunFrame(0.02f);
    auto direct = CaptureShot("ui_layer_direct.png");
    for (int i = 0; i < 4; ++i) PlayerLoop::RunFrame(0.02f);
    auto layered = CaptureShot("ui_layer_shown.png");
    ASSERT_TRUE(direct && layered);
    const auto maxDifference = [](const Texture2D& a, const Texture2D& b, int x0, int y0, int x1, int y1) {
        return MaxDifference(a, b, x0, y0, x1, y1, 2);
    };
    // Blending the panel into a layer first rounds once more: a step or two of 255 at most.
    EXPECT_LE(maxDifference(*direct, *layered, 0, 0, kWidth, kHeight), 3.0f / 255.0f);
    label->SetText("Haul 18 t");
    PlayerLoop::RunFrame(0.02f);
    auto changed = CaptureShot("ui_layer_changed.png");
    ASSERT_TRUE(changed);
    const int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_GT(maxDifference(*layered, *changed, cx - 200, cy - 40, cx + 200, cy + 40), 0.3f)
        << "the new text shows in the frame it was set";
    for (int i = 0; i < 4; ++i) PlayerLoop::RunFrame(0.02f);
    auto again = CaptureShot("ui_layer_changed_shown.png");
    ASSERT_TRUE(again);
    EXPECT_LE(maxDifference(*changed, *again, 0, 0, kWidth, kHeight), 3.0f / 255.0f);
}

// Below full render scale the 3D view is stretched over the window in the same pass that lays the
// first canvas's layer over it: the frame must look as the view with the canvas drawn straight
// over it does, the view showing around the panel and the panel over the view.
// A canvas with nothing on it, sorted first (as the drive's is), leaves the pass to the next one.
TEST_F(UIScreenshotTest, ALayeredCanvasOverAScaledViewLooksAsOneDrawnStraight) {
    const Color sky(0.20f, 0.45f, 0.70f);
    const auto* gl = dynamic_cast<const GlBackend*>(&Graphics::backend());
    ASSERT_NE(gl, nullptr);
    for (const float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        QualitySettings::SetRenderScale(scale);
        Camera* eye = GameObject::Create("Eye")->AddComponent<Camera>();
        eye->SetClearFlags(CameraClearFlags::SolidColor);
        eye->SetBackgroundColor(sky);
        GameObject::CreateWith<RectTransform>("Empty Canvas")->AddComponent<Canvas>()->SetSortingOrder(-1);
        Text* label = LabelledPanel("Haul 42 t");
        // New, then seen once: drawn straight; after a few unchanged frames, from the layer.
        for (int i = 0; i < 2; ++i) PlayerLoop::RunFrame(0.02f);
        auto direct = CaptureShot(scale < 1.0f ? "ui_layer_scaled_direct.png" : "ui_layer_full_direct.png");
        for (int i = 0; i < 3; ++i) PlayerLoop::RunFrame(0.02f);
        const int stretchedBefore = gl->layersStretchedWith();
        PlayerLoop::RunFrame(0.02f);
        EXPECT_EQ(gl->layersStretchedWith(), stretchedBefore + (scale < 1.0f ? 1 : 0))
            << "below full scale the panel's layer goes over the picture in the stretch's pass";
        auto layered = CaptureShot(scale < 1.0f ? "ui_layer_scaled_shown.png" : "ui_layer_full_shown.png");
        ASSERT_TRUE(direct && layered);
        EXPECT_LE(MaxDifference(*direct, *layered, 0, 0, kWidth, kHeight, 2), 3.0f / 255.0f);
        const Color outside = layered->GetPixel(40, 40);
        EXPECT_NEAR(outside.r, sky.r, 0.02f);
        EXPECT_NEAR(outside.g, sky.g, 0.02f);
        EXPECT_NEAR(outside.b, sky.b, 0.02f);
        // The panel's corner, clear of the text: the panel's colour over the sky, not the sky.
        const Color onPanel = layered->GetPixel(kWidth / 2 - 250, kHeight / 2 - 110);
        EXPECT_GT(std::abs(onPanel.r - sky.r) + std::abs(onPanel.g - sky.g) + std::abs(onPanel.b - sky.b), 0.1f);
        // The sky changes under the unchanged panel: the new one shows everywhere, in the layer's
        // tiles and beyond them, as in a fresh drawing of the same screen.
        eye->SetBackgroundColor(Color(0.55f, 0.30f, 0.20f));
        PlayerLoop::RunFrame(0.02f);
        auto later = CaptureShot(scale < 1.0f ? "ui_layer_scaled_dusk.png" : "ui_layer_full_dusk.png");
        label->transform()->parent()->parent()->gameObject()->SetActive(false);
        LabelledPanel("Haul 42 t");
        PlayerLoop::RunFrame(0.02f);
        auto fresh = CaptureShot(scale < 1.0f ? "ui_layer_scaled_dusk_fresh.png" : "ui_layer_full_dusk_fresh.png");
        ASSERT_TRUE(later && fresh);
        EXPECT_LE(MaxDifference(*later, *fresh, 0, 0, kWidth, kHeight, 2), 3.0f / 255.0f);
        ResetModules();
    }
    QualitySettings::SetRenderScale(1.0f);
}

// Below full render scale a place of the canvas that changes every frame (a clock, a speed) is
// drawn straight over the stretched picture instead of into the layer, which would take another
// pass; once it has stayed the same for a while it goes back into the layer. Changing and
// settled, the frame looks as a fresh drawing of the same screen does.
TEST_F(UIScreenshotTest, APlaceThatKeepsChangingOverAScaledViewShowsAsAFreshScreen) {
    const Color sky(0.20f, 0.45f, 0.70f);
    const auto* gl = dynamic_cast<const GlBackend*>(&Graphics::backend());
    ASSERT_NE(gl, nullptr);
    QualitySettings::SetRenderScale(0.5f);
    Camera* eye = GameObject::Create("Eye")->AddComponent<Camera>();
    eye->SetClearFlags(CameraClearFlags::SolidColor);
    eye->SetBackgroundColor(sky);
    Text* label = LabelledPanel("Haul 10 t", 50);
    for (int i = 0; i < 6; ++i) PlayerLoop::RunFrame(0.02f);
    const auto fresh = [&](const char* text, const char* file) {
        GameObject* root = label->transform()->parent()->parent()->gameObject();
        root->SetActive(false);
        Text* again = LabelledPanel(text, 50);
        PlayerLoop::RunFrame(0.02f);
        auto shot = CaptureShot(file);
        again->transform()->parent()->parent()->gameObject()->SetActive(false);
        root->SetActive(true);
        return shot;
    };
    int patchedBefore = gl->screenLayersPatched();
    const int liveBefore = gl->screenPlacesShownLive();
    // The sky changes under it too: what is under a live place is this frame's picture.
    for (int i = 1; i <= 5; ++i) {
        label->SetText("Haul " + std::to_string(10 + i) + " t");
        eye->SetBackgroundColor(Color(0.20f + 0.05f * static_cast<float>(i), 0.45f, 0.70f - 0.05f * static_cast<float>(i)));
        PlayerLoop::RunFrame(0.02f);
    }
    EXPECT_EQ(gl->screenLayersPatched(), patchedBefore) << "a place changing every frame is not patched";
    EXPECT_GE(gl->screenPlacesShownLive() - liveBefore, 4) << "it is drawn over the stretch";
    auto changing = CaptureShot("ui_live_changing.png");
    // Unchanged for a second: drawn into the layer once, and no longer over the stretch.
    patchedBefore = gl->screenLayersPatched();
    for (int i = 0; i < 60; ++i) PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(gl->screenLayersPatched(), patchedBefore + 1) << "the settled place goes back into the layer";
    const int liveSettled = gl->screenPlacesShownLive();
    PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(gl->screenPlacesShownLive(), liveSettled);
    auto settled = CaptureShot("ui_live_settled.png");
    auto straight = fresh("Haul 15 t", "ui_live_fresh.png");
    ASSERT_TRUE(changing && settled && straight);
    // Blending into a layer first rounds once more: a step or two of 255 at most.
    EXPECT_LE(MaxDifference(*changing, *straight, 0, 0, kWidth, kHeight, 1), 3.0f / 255.0f);
    EXPECT_LE(MaxDifference(*settled, *straight, 0, 0, kWidth, kHeight, 1), 3.0f / 255.0f);
    QualitySettings::SetRenderScale(1.0f);
}

// A large place that changes every few frames (a map's picture) costs less drawn into the layer at
// each change than straight over the stretch on every frame between: after its first change it is
// patched, and the frame still shows what a fresh drawing of the same screen shows.
TEST_F(UIScreenshotTest, ALargePlaceChangingEveryFewFramesIsPatchedNotDrawnLive) {
    const auto* gl = dynamic_cast<const GlBackend*>(&Graphics::backend());
    ASSERT_NE(gl, nullptr);
    QualitySettings::SetRenderScale(0.5f);
    Camera* eye = GameObject::Create("Eye")->AddComponent<Camera>();
    eye->SetClearFlags(CameraClearFlags::SolidColor);
    eye->SetBackgroundColor(Color(0.20f, 0.45f, 0.70f));
    const auto build = [](const Color& c) {
        Text* label = LabelledPanel("Route", 90);
        Image* map = DefaultControls::CreateImage(label->transform()->parent(), nullptr, c);
        static_cast<RectTransform*>(map->transform())->SetRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {500, 170});
        return map;
    };
    Image* map = build(Color(0.2f, 0.6f, 0.3f));
    for (int i = 0; i < 6; ++i) PlayerLoop::RunFrame(0.02f);
    const int patchedBefore = gl->screenLayersPatched(), liveBefore = gl->screenPlacesShownLive();
    Color last;
    for (int change = 1; change <= 4; ++change) {
        last = Color(0.2f + 0.15f * static_cast<float>(change), 0.6f, 0.3f);
        map->SetColor(last);
        for (int i = 0; i < 5; ++i) PlayerLoop::RunFrame(0.02f);
    }
    // The first change may go live; from the second on each is a patch.
    EXPECT_GE(gl->screenLayersPatched() - patchedBefore, 3) << "each later change is drawn into the layer";
    EXPECT_LE(gl->screenPlacesShownLive() - liveBefore, 5) << "not drawn straight on the frames between";
    auto shown = CaptureShot("ui_large_place_patched.png");
    map->transform()->parent()->parent()->gameObject()->SetActive(false);
    build(last);
    PlayerLoop::RunFrame(0.02f);
    auto fresh = CaptureShot("ui_large_place_fresh.png");
    ASSERT_TRUE(shown && fresh);
    EXPECT_LE(MaxDifference(*shown, *fresh, 0, 0, kWidth, kHeight, 1), 3.0f / 255.0f);
    QualitySettings::SetRenderScale(1.0f);
}

// A list that changes only in places (a bar's fill, a number of the same length) is drawn again
// into its layer only there: the frame must show what a fresh drawing of the same screen shows,
// the bar's old end cleared included.
TEST_F(UIScreenshotTest, AChangeInPlacesIsDrawnIntoTheLayerAsAFreshScreenShowsIt) {
    BackdropCanvas();
    struct Screen {
        GameObject* root;
        Image* bar;
        Text* label;
    };
    const auto build = [](float fill, const char* text) {
        Text* label = LabelledPanel(text, 50);
        Transform* panel = label->transform()->parent();
        GameObject* root = panel->parent()->gameObject();
        Image* bar = DefaultControls::CreateImage(panel, nullptr, Color(0.95f, 0.6f, 0.1f, 0.8f));
        bar->SetType(Image::Type::Filled);
        bar->SetFillMethod(Image::FillMethod::Horizontal);
        bar->SetFillAmount(fill);
        static_cast<RectTransform*>(bar->transform())->SetRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {440, 40});
        return Screen{root, bar, label};
    };
    Screen shown = build(0.8f, "Haul 42 t");
    for (int i = 0; i < 6; ++i) PlayerLoop::RunFrame(0.02f);
    const auto* gl = dynamic_cast<const GlBackend*>(&Graphics::backend());
    ASSERT_NE(gl, nullptr);
    const int patchedBefore = gl->screenLayersPatched();
    shown.bar->SetFillAmount(0.3f);
    shown.label->SetText("Haul 18 t");
    PlayerLoop::RunFrame(0.02f);
    auto patched = CaptureShot("ui_layer_patched.png");
    EXPECT_EQ(gl->screenLayersPatched(), patchedBefore + 1)
        << "the change is drawn into the layer, not the whole list straight";
    // The same screen built afresh: its first frame is drawn straight.
    shown.root->SetActive(false);
    Screen fresh = build(0.3f, "Haul 18 t");
    PlayerLoop::RunFrame(0.02f);
    auto straight = CaptureShot("ui_layer_patched_fresh.png");
    ASSERT_TRUE(patched && straight);
    // Blending into a layer first rounds once more: a step or two of 255 at most.
    EXPECT_LE(MaxDifference(*patched, *straight, 0, 0, kWidth, kHeight, 1), 3.0f / 255.0f);
    (void)fresh;
}

// A widget that takes another picture (a digit), moves or goes away while the rest of its canvas
// stays: the frame must show what a fresh drawing of the same screen shows, nothing left where it
// was, and a change of picture or place is drawn into the layer rather than the whole list again.
TEST_F(UIScreenshotTest, AWidgetThatChangesPictureMovesOrGoesShowsAsAFreshScreen) {
    const auto solid = [](Color c, const char* name) {
        auto t = Texture2D::Create(6, 10, TextureFormat::RGBA32, false, name);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 6; ++x) t->SetPixel(x, y, (x + y) % 3 == 0 ? Color::white() : c);
        t->Apply(false);
        return t;
    };
    const std::shared_ptr<Texture2D> pictures[2] = {solid(Color(0.9f, 0.2f, 0.1f), "Digit A"),
                                                    solid(Color(0.1f, 0.3f, 0.9f), "Digit B")};
    struct State {
        int picture;
        float x;  // px from the panel's centre
        bool shown;
    };
    struct Case {
        const char* name;
        State before, after;
        bool patched;  // drawn into the layer where it changed
    };
    const Case cases[] = {
        {"repictured", {0, 150, true}, {1, 150, true}, true},
        {"moved", {0, 150, true}, {0, -150, true}, true},
        {"gone", {0, 150, true}, {0, 150, false}, false},
    };
    const auto* gl = dynamic_cast<const GlBackend*>(&Graphics::backend());
    ASSERT_NE(gl, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackdropCanvas();
        const auto build = [&](const State& s) {
            Text* label = LabelledPanel("Haul 42 t", 60);
            Transform* panel = label->transform()->parent();
            auto* digit = DefaultControls::CreateUIObject("Digit", panel)->AddComponent<RawImage>();
            digit->SetTexture(pictures[s.picture]);
            static_cast<RectTransform*>(digit->transform())->SetRect({0.5f, 0.5f}, {0.5f, 0.5f}, {s.x, -50}, {60, 100});
            digit->gameObject()->SetActive(s.shown);
            return std::pair{panel->parent()->gameObject(), digit};
        };
        auto [root, digit] = build(c.before);
        for (int i = 0; i < 6; ++i) PlayerLoop::RunFrame(0.02f);
        const int patchedBefore = gl->screenLayersPatched();
        digit->SetTexture(pictures[c.after.picture]);
        static_cast<RectTransform*>(digit->transform())->SetAnchoredPosition({c.after.x, -50});
        digit->gameObject()->SetActive(c.after.shown);
        PlayerLoop::RunFrame(0.02f);
        auto changed = CaptureShot(std::string("ui_widget_") + c.name + ".png");
        EXPECT_EQ(gl->screenLayersPatched() > patchedBefore, c.patched);
        root->SetActive(false);
        build(c.after);
        PlayerLoop::RunFrame(0.02f);
        auto fresh = CaptureShot(std::string("ui_widget_") + c.name + "_fresh.png");
        ASSERT_TRUE(changed && fresh);
        // Blending into a layer first rounds once more: a step or two of 255 at most.
        EXPECT_LE(MaxDifference(*changed, *fresh, 0, 0, kWidth, kHeight, 1), 3.0f / 255.0f);
        ResetModules();
    }
}
