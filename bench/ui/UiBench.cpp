// Layout and batching of a screen of 500 widgets (buttons, labels, toggles, sliders, images in a
// grid): a full rebuild after the screen changed size, and a steady frame with a pointer moving
// over it, beside the bare cost of handing the same vertices to the 2D batch.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRenderer.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidgets = 500;

Canvas* BuildScreen() {
    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280, 720});
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* canvas = root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    GameObject* panel = DefaultControls::CreatePanel(root->transform());
    static_cast<RectTransform*>(panel->transform())->Stretch();
    GameObject* gridGo = DefaultControls::CreateUIObject("Grid", panel->transform());
    static_cast<RectTransform*>(gridGo->transform())->Stretch();
    auto* grid = gridGo->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({48, 33});
    grid->SetSpacing({2, 2});
    grid->SetPadding(RectOffset(10, 10, 10, 10));
    for (int i = 0; i < kWidgets; ++i) {
        Transform* parent = gridGo->transform();
        switch (i % 5) {
            case 0:
                DefaultControls::CreateButton(parent, "Go " + std::to_string(i));
                break;
            case 1:
                DefaultControls::CreateText(parent, "Label <b>" + std::to_string(i) + "</b>",
                                            UIStyle::Default(), 11);
                break;
            case 2:
                DefaultControls::CreateToggle(parent, "T")->SetIsOn(i % 2 == 0);
                break;
            case 3:
                DefaultControls::CreateSlider(parent)->SetValue(0.5f);
                break;
            default:
                DefaultControls::CreateImage(parent, ProceduralSprites::RoundedRect(6),
                                             Color(0.3f, 0.6f, 1.0f))
                    ->SetType(Image::Type::Sliced);
                break;
        }
    }
    return canvas;
}

}  // namespace

int main() {
    Runtime::Reset();
    Screen::OnResized(1280, 720);
    Canvas* canvas = BuildScreen();
    auto* es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    es->SetInputSource(nullptr);
    UIRenderer::RenderFrame();  // first build: glyphs drawn into the atlas
    const UIDrawStats stats = UIRenderer::lastStats();
    std::printf("screen: %d widgets, %d graphics, %d quads, %d draw calls\n", kWidgets, stats.graphics,
                stats.quads, stats.drawCommands);

    // A full rebuild: the window changes size, so every rectangle, layout and text mesh is redone.
    const double rebuild = bench::BestMs(5, 20, [](int i) {
        Screen::OnResized(i % 2 ? 1280 : 1600, i % 2 ? 720 : 900);
        UIRenderer::RenderFrame();
    });
    Screen::OnResized(1280, 720);
    UIRenderer::RenderFrame();

    // A steady frame: a mouse moving over the screen (hit tests, hover) and the lists rebuilt.
    const double frame = bench::BestMs(5, 50, [es](int i) {
        es->InjectPointer(-1, Vector2(100.0f + (i * 37) % 1000, 100.0f + (i * 23) % 500), TouchPhase::Moved);
        es->Process();
        UIRenderer::RenderFrame();
    });

    // Baseline: the same vertices handed to a draw list as they are, no tree, no layout.
    const DrawList2D& built = *canvas->lastDrawList();
    const std::vector<UIVertex> vertices = built.vertices();
    const std::vector<uint32_t> indices = built.indices();
    DrawList2D bare;
    const double baseline = bench::BestMs(5, 50, [&](int) {
        bare.Clear();
        bare.AddTriangles(vertices, indices, nullptr);
    });

    std::printf(
        "rebuild after a resize: %.3f ms; steady frame: %.3f ms; bare submission of its %zu vertices: %.3f "
        "ms\n",
        rebuild, frame, vertices.size(), baseline);
    std::printf("figure ui_rebuild_ms %.3f\n", rebuild);
    std::printf("figure ui_frame_ms %.3f\n", frame);
    Runtime::Reset();
    return 0;
}
