#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/presentation/MapViewerIconType.h"

namespace engine {
class Texture2D;
}

namespace game {

class RoadGraph;

// Draws the road map of the built world into a picture: land, towns, the roads from the road
// graph, a route, place marks, region names and the truck. The cab's GPS screen and the full-screen
// map both show it.
class RoadMapPainter {
  public:
    struct View {
        engine::Vector3 centre;  // m, world, at the picture's middle
        float metresPerPixel = 2.0f;
        float headingDegrees = 0;  // the direction that points up the picture (0: +z)
    };
    struct Mark {
        engine::Vector3 position;  // m, world
        MapViewerIconType kind = MapViewerIconType::Home;
        bool unloading = false;  // a job mark of the unloading zone (else of the loading zone)
    };
    struct Label {
        std::string text;
        engine::Vector3 position;  // m, world: the place named; the name is written beside its roads
    };
    // A rectangle of the picture, pixels from the lower left.
    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    struct Scene {
        const RoadGraph* roads = nullptr;
        std::vector<engine::Vector3> towns;  // m, world: town centres (3 × 3 cells)
        std::vector<engine::Vector3> route;  // m, world
        std::vector<Mark> marks;
        std::vector<Label> labels;
        bool hasTruck = false;
        engine::Vector3 truck;          // m, world
        float truckHeadingDegrees = 0;  // about y, 0 along +z
        std::string status;             // the text in the corner, or none
        float iconScale = 1.0f;
        // The navigator's four target buttons along the bottom (job, fuel, home, workshop), the
        // chosen one bright; -1 shows none.
        int chosenTarget = -1;
    };

    RoadMapPainter(int width, int height);

    void Paint(const View& view, const Scene& scene);
    // The picture last painted (created with the painter).
    const std::shared_ptr<engine::Texture2D>& texture() const { return texture_; }
    // Where a world point lands in the picture of `view` (pixels, from the lower left).
    engine::Vector2 ToPixel(const View& view, const engine::Vector3& world) const;
    int width() const { return width_; }
    int height() const { return height_; }
    // The share of pixels of a colour close to `c` (tests look at what was drawn).
    float Share(const engine::Color& c, float tolerance = 0.05f) const;
    // Where the last paint wrote each label's text (with its halo), in the order of the scene's labels;
    // an empty box for a label off the picture.
    const std::vector<Box>& labelBoxes() const { return labelBoxes_; }
    // Half the drawn width of a road (its edge included), pixels, at `metresPerPixel`.
    static float RoadHalfWidth(float metresPerPixel, bool highway);
    // Distance in pixels from the segment a-b to the box (0 when they touch).
    static float Distance(engine::Vector2 a, engine::Vector2 b, const Box& box);

    static engine::Color RouteColour() { return {0.16f, 0.56f, 1.0f}; }

  private:
    void Blend(int x, int y, const engine::Color& c, float a);
    void Segment(engine::Vector2 a, engine::Vector2 b, float halfWidth, const engine::Color& c);
    void Disc(engine::Vector2 at, float radius, const engine::Color& c);
    void Text(const std::string& text, engine::Vector2 centre, int pixelSize, const engine::Color& ink,
              const engine::Color& halo);
    // The coverage of a text into `cover_`; the box its ink and halo take about a centre at (0, 0).
    Box Coverage(const std::string& text, int pixelSize);
    // Blends the coverage last made about `centre`.
    void Stamp(engine::Vector2 centre, const engine::Color& ink, const engine::Color& halo);
    // A place beside `anchor` where a box of `extent` (about its centre) covers no road and no label
    // placed before; the anchor itself when there is none.
    engine::Vector2 LabelPlace(engine::Vector2 anchor, const Box& extent, float roadWidth,
                               float highwayWidth) const;

    struct Edge {
        engine::Vector2 a, b;  // pixels
        bool highway;
    };

    int width_, height_;
    std::vector<engine::Color> pixels_;
    // Kept between paints, so that a repaint takes nothing from the heap.
    std::vector<engine::Color32> bytes_;
    std::vector<float> cover_;
    int coverWide_ = 0, coverHigh_ = 0;
    float coverLeft_ = 0;  // pixels from the text's centre to the coverage's left column
    std::vector<Box> labelBoxes_;
    std::vector<Edge> edges_;
    std::shared_ptr<engine::Texture2D> texture_;
};

}  // namespace game
