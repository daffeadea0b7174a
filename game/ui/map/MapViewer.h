#pragma once

#include <memory>

#include "engine/core/Core.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/Singleton.h"
#include "game/presentation/RoadMapPainter.h"

namespace engine {
class RawImage;
}

namespace game {

// The full-screen map of the level: the road map seen from straight above, with the places, the
// region names, the GPS's route and the truck; dragged with the mouse (or a finger) to pan, the
// wheel and two buttons zoom. It opens centred on the truck. The title has a band of its own along
// the top and the buttons one along the bottom, both as high, so the map between them is centred
// on the screen and nothing is written over it but its own names and marks.
class MapViewer : public Singleton<MapViewer> {
  public:
    using OnOpenClose = engine::Event<>;
    static inline OnOpenClose onOpen, onClose;

    static constexpr float kBand = 80.0f;  // canvas units, the height of the title's and the buttons' bands
    // Pixels of the map's picture: the canvas between the bands, one pixel a unit.
    static constexpr int kWidth = 1280, kHeight = 720 - 2 * int(kBand);
    // The view is a camera looking down from `height` m: a reference pixel is height / swipeSmooth m.
    float height = 3000.0f;       // m
    float zoomInMax = 250.0f;     // m, the lowest view
    float zoomOutMax = 7000.0f;   // m, the highest view
    float swipeSmooth = 1000.0f;  // reference pixels per m of height
    engine::Vector3 camera;       // m, world: the point under the view's middle
    bool initialized = false;
    bool isOpen = false;

    // Builds the map's picture into `panel` (the HUD's map panel) the first time.
    void Init(engine::GameObject& panel);
    // Shows the map over the HUD's panel, centred on the truck.
    void Open(engine::GameObject& panel);
    void Close();
    void ZoomIn();
    void ZoomOut();
    void Update() override;

    float metresPerPixel() const { return height / swipeSmooth; }
    // Draws the map now (it redraws itself when the view changes and twice a second).
    void Redraw();
    const RoadMapPainter* painter() const { return painter_.get(); }
    // The view the picture was last painted with.
    const RoadMapPainter::View& view() const { return view_; }
    // The picture's place on the panel.
    engine::RawImage* picture() const { return picture_.get(); }

  private:
    void Zoom(float factor);

    std::unique_ptr<RoadMapPainter> painter_;
    RoadMapPainter::View view_;
    engine::Ref<engine::RawImage> picture_;
    bool dragging_ = false;
    engine::Vector2 dragBegan_;
    engine::Vector3 startPosition_;
    float sinceRedraw_ = 0;
    bool dirty_ = true;
};

}  // namespace game
