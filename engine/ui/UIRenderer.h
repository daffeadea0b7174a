#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Canvas;
class DrawList2D;
class Texture;

// What the last frame's drawing cost.
struct UIDrawStats {
    int canvases = 0;
    int graphics = 0;
    int quads = 0;
    int culledQuads = 0;  // outside their masks
    int drawCommands = 0;
};

// Turns the canvases into the renderer's 2D draw lists each frame: canvases by sorting layer and
// order, each in tree order; a mask's subtree under its scissor, with what lies wholly outside
// left out; canvas-group alpha and selectable tints applied to the vertices.
class UIRenderer {
  public:
    // Lays out and draws every canvas into its list and hands the lists to the 2D batch. The frame
    // loop calls it in the render phase, before the renderer draws.
    static void RenderFrame();
    // One canvas's list, drawn as `rank` among the canvases.
    static void BuildDrawList(Canvas& canvas, DrawList2D& list, int rank);
    static const UIDrawStats& lastStats();
    // The textures of every graphic, on hidden canvases and switched-off objects too, each once:
    // what the screen may draw from.
    static std::vector<std::shared_ptr<Texture>> AllGraphicTextures();
    // The render hook that calls RenderFrame; engine::RegisterModules adds it.
    static void RegisterLoopHooks();
    static void UnregisterLoopHooks();
};

}  // namespace engine
