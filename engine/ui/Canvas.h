#pragma once

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"

namespace engine {

class DrawList2D;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. A screen-space canvas covers the screen (its rectangle is the screen in
// canvas units, scaled by scaleFactor to pixels): an overlay one is drawn over everything, a camera
// one with that camera's picture. A world-space canvas is an object in the world, hit-tested and
// drawn through its camera. Canvases draw by sorting layer, then sorting order; a nested canvas with
// overrideSorting draws separately with its own order (popups over their screen).
class Canvas : public Behaviour {
  public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    Camera* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    int sortingLayerID() const { return sortingLayerId_; }
    void SetSortingLayerID(int id) { sortingLayerId_ = id; }
    const std::string& sortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) { overrideSorting_ = v; }

    // Canvas units to pixels (set by a CanvasScaler on the same object when there is one). A nested
    // canvas reads its root's.
    float scaleFactor() const;
    void SetScaleFactor(float f);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // True for root canvases and nested ones with overrideSorting: they draw a list of their own.
    bool drawsSeparately() const { return isRootCanvas() || overrideSorting_; }
    RectTransform* rectTransform() const;
    // The camera events and drawing of this canvas go through: null for overlay canvases (and for a
    // camera canvas without camera, which then behaves as an overlay).
    Camera* eventCamera() const;
    bool isScreenSpace() const;

    // Raised before canvases are laid out and drawn, every frame.
    static inline Event<> willRenderCanvases;
    // Sizes the screen-space canvases, raises willRenderCanvases and runs the pending layout.
    static void ForceUpdateCanvases();
    // Sizes the screen-space canvases and runs the pending layout (what hit tests need).
    static void UpdateLayout();
    // The enabled canvases, in enabling order.
    static const std::vector<Canvas*>& allCanvases();
    // Canvases that draw separately, back to front (the last is on top), into `out` (the caller's
    // list, which keeps its space from frame to frame).
    static void SortedForDrawing(std::vector<Canvas*>& out);
    // Where a canvas comes in that order: the number of canvases drawn before it (all of them for a
    // canvas that does not draw separately).
    static int DrawingRank(const Canvas* canvas);
    // Bumped whenever a canvas appears, goes or moves, so that graphics can cache their canvas.
    static uint64_t hierarchyGeneration() { return generation_; }

    // What this canvas drew in the last frame (UIRenderer fills it).
    DrawList2D& drawList();
    const DrawList2D* lastDrawList() const { return drawList_.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

  private:
    void UpdateScreenRect();
    // What orders the canvases for drawing.
    static std::tuple<int, int, int, uint64_t> DrawingKey(const Canvas* c);

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    int sortingOrder_ = 0;
    int sortingLayerId_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    uint64_t enableSerial_ = 0;
    std::unique_ptr<DrawList2D> drawList_;
    static inline uint64_t generation_ = 1;
};

}  // namespace engine
