/*
 * Paints a top-down road map into a buffer of float colours and hands it to a texture at the end.
 * Paint works from back to front, from land, towns and roads up to names, marks and the truck, so
 * whatever comes later covers what is below. ToPixel places world points, and nearly every shape
 * is a Segment, whose pixels go through Blend. A name passes through Coverage, LabelPlace and
 * Stamp, which share the scratch buffer `cover_`, so no other text may be measured in between.
 * LabelPlace also reads the road edges and label boxes of the same Paint, so roads must be
 * collected before names.
 */
#include "game/presentation/RoadMapPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "game/world/AStarNode.h"
#include "game/world/RoadGraph.h"
#include "game/world/SignText.h"

namespace game {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;
constexpr float kTownSide = 180.0f;  // m: a town covers 3 × 3 cells

// The edge tones go down first and the surface tones over them, narrower, which leaves the edge as
// an outline.
const Color kLand(0.80f, 0.84f, 0.70f);
const Color kTown(0.90f, 0.88f, 0.82f);
const Color kRoadEdge(0.42f, 0.42f, 0.44f);
const Color kRoad(0.99f, 0.99f, 0.97f);
const Color kHighway(1.0f, 0.84f, 0.42f);
const Color kHighwayEdge(0.72f, 0.52f, 0.16f);
const Color kInk(0.16f, 0.18f, 0.22f);
const Color kWhite(1, 1, 1);

// Loading and unloading places share the Job kind and differ in colour and letter by `unloading`.
// A kind outside the list falls back to the ink colour.
Color MarkColour(const RoadMapPainter::Mark& mark) {
    switch (mark.kind) {
        case MapViewerIconType::Home:
            return {0.20f, 0.62f, 0.30f};
        case MapViewerIconType::GasStation:
            return {0.95f, 0.48f, 0.10f};
        case MapViewerIconType::Taller:
            return {0.22f, 0.42f, 0.85f};
        case MapViewerIconType::Job:
            return mark.unloading ? Color(0.85f, 0.18f, 0.22f) : Color(0.62f, 0.22f, 0.78f);
        case MapViewerIconType::Trailer:
            return {0.45f, 0.45f, 0.50f};
        case MapViewerIconType::Truck:
            return {0.95f, 0.30f, 0.12f};
    }
    return kInk;
}

// Gives the letter drawn on the mark's disc; the truck has none.
const char* MarkLetter(const RoadMapPainter::Mark& mark) {
    switch (mark.kind) {
        case MapViewerIconType::Home:
            return "H";
        case MapViewerIconType::GasStation:
            return "F";
        case MapViewerIconType::Taller:
            return "W";
        case MapViewerIconType::Job:
            return mark.unloading ? "B" : "A";
        case MapViewerIconType::Trailer:
            return "T";
        case MapViewerIconType::Truck:
            return "";
    }
    return "";
}

}  // namespace

// The sizes are widened before they are multiplied, so the product cannot overflow an int. The
// buffer starts as plain land, which is what Share sees before the first Paint.
RoadMapPainter::RoadMapPainter(int width, int height)
    : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height), kLand) {
    texture_ = engine::Texture2D::Create(width, height, engine::TextureFormat::RGBA32, false, "Road map");
    texture_->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture_->SetFilterMode(engine::FilterMode::Bilinear);
}

// Turns the world so that the view's heading points to larger y; height is ignored. With heading
// 90, 2 m per pixel and a 200 x 100 map, a point 40 m along +x from the centre has right = 0 and
// up = 40, so it lands on (100, 70).
Vector2 RoadMapPainter::ToPixel(const View& view, const Vector3& world) const {
    const float h = view.headingDegrees * kDegrees;
    const float dx = world.x - view.centre.x, dz = world.z - view.centre.z;
    const float right = dx * std::cos(h) - dz * std::sin(h);
    const float up = dx * std::sin(h) + dz * std::cos(h);
    return {float(width_) / 2 + right / view.metresPerPixel, float(height_) / 2 + up / view.metresPerPixel};
}

// The one place that mixes a colour into the buffer, and it drops pixels outside the map, so
// callers may draw past the borders. Coverage above 1 counts as 1, and the result is opaque.
void RoadMapPainter::Blend(int x, int y, const Color& c, float a) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || a <= 0) return;
    Color& p = pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
    a = std::min(a, 1.0f);
    p = Color(p.r + (c.r - p.r) * a, p.g + (c.g - p.g) * a, p.b + (c.b - p.b) * a, 1);
}

// Draws a thick line with round ends by measuring each pixel's distance to the segment. The loops
// cover the line's bounding box, cut to the map; for a line wholly outside, the range is empty and
// nothing is drawn.
void RoadMapPainter::Segment(Vector2 a, Vector2 b, float halfWidth, const Color& c) {
    const int x0 = std::max(0, int(std::floor(std::min(a.x, b.x) - halfWidth - 1)));
    const int x1 = std::min(width_ - 1, int(std::ceil(std::max(a.x, b.x) + halfWidth + 1)));
    const int y0 = std::max(0, int(std::floor(std::min(a.y, b.y) - halfWidth - 1)));
    const int y1 = std::min(height_ - 1, int(std::ceil(std::max(a.y, b.y) + halfWidth + 1)));
    const Vector2 d = b - a;
    // A segment of no length would divide by zero below. With this floor it becomes a round dot,
    // which Disc relies on.
    const float length2 = std::max(d.x * d.x + d.y * d.y, 1e-6f);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vector2 p(float(x) + 0.5f - a.x, float(y) + 0.5f - a.y);
            // The nearest point along the segment, 0 at `a` and 1 at `b`; the clamp is what rounds
            // the ends.
            const float t = std::clamp((p.x * d.x + p.y * d.y) / length2, 0.0f, 1.0f);
            const float ex = p.x - d.x * t, ey = p.y - d.y * t;
            const float distance = std::sqrt(ex * ex + ey * ey);
            // A soft edge one pixel wide: with a half width of 2, a pixel centre 1.5 away is fully
            // covered, one 2 away half, and one 2.5 away not at all.
            Blend(x, y, c, halfWidth + 0.5f - distance);
        }
}

void RoadMapPainter::Disc(Vector2 at, float radius, const Color& c) {
    Segment(at, at, radius, c);
}

// Half the width in pixels, outline included. At 1 m per pixel a highway gets 8 + 1.2 = 9.2 and a
// road 4.5 + 1.2 = 5.7; at 4 m per pixel the minimums take over and they get 3 + 1 = 4 and 2.2 + 1
// = 3.2.
float RoadMapPainter::RoadHalfWidth(float metresPerPixel, bool highway) {
    // Never thinner than a few pixels: from high up the roads are what the map is read by.
    const float mpp = std::max(metresPerPixel, 0.01f);
    const float surface = highway ? std::max(3.0f, 8.0f / mpp) : std::max(2.2f, 4.5f / mpp);
    return surface + std::max(1.0f, 1.2f / std::sqrt(mpp));
}

// The shortest distance in pixels from the segment's centre line to the box, 0 when they touch or
// cross. The line's thickness is not counted; the caller compares the result with the road's half
// width.
float RoadMapPainter::Distance(Vector2 a, Vector2 b, const Box& box) {
    const auto inside = [&](Vector2 p) {
        return p.x >= box.x0 && p.x <= box.x1 && p.y >= box.y0 && p.y <= box.y1;
    };
    if (inside(a) || inside(b)) return 0;
    // Clipped against the box: any part left means the segment crosses it.
    float t0 = 0, t1 = 1;
    const Vector2 d = b - a;
    // For each side of the box, `p` is the direction towards it and `q` the room left before it,
    // both measured from `a`. For a = (-10, 5), b = (30, 5) and a box of 0..20 by 0..10, the left
    // side gives t = -10 / -40 = 0.25 and the right 30 / 40 = 0.75, so the part from 0.25 to 0.75
    // lies inside.
    const float p[4] = {-d.x, d.x, -d.y, d.y};
    const float q[4] = {a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y};
    bool crosses = true;
    for (int i = 0; i < 4 && crosses; ++i) {
        // Parallel to this pair of sides, so there is no crossing to compute and no division by
        // zero: the line is either between them or misses the box.
        if (std::abs(p[i]) < 1e-9f) {
            crosses = q[i] >= 0;
            continue;
        }
        const float t = q[i] / p[i];
        // A negative `p` means entering through this side and moves the start forward; a positive
        // one means leaving and moves the end back. Once the start passes the end, nothing is
        // left.
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        crosses = t0 <= t1;
    }
    if (crosses) return 0;
    // Apart: the nearest points are an end of the segment or a corner of the box.
    const auto toBox = [&](Vector2 v) {
        // Per axis, at most one of the two differences is positive; inside the box's span the gap
        // is 0.
        const float dx = std::max({box.x0 - v.x, 0.0f, v.x - box.x1}),
                    dy = std::max({box.y0 - v.y, 0.0f, v.y - box.y1});
        return std::sqrt(dx * dx + dy * dy);
    };
    // Keeps toSegment from dividing by zero when both ends coincide.
    const float length2 = std::max(d.x * d.x + d.y * d.y, 1e-9f);
    const auto toSegment = [&](Vector2 v) {
        const float t = std::clamp(((v.x - a.x) * d.x + (v.y - a.y) * d.y) / length2, 0.0f, 1.0f);
        const float ex = v.x - a.x - d.x * t, ey = v.y - a.y - d.y * t;
        return std::sqrt(ex * ex + ey * ey);
    };
    return std::min({toBox(a), toBox(b), toSegment({box.x0, box.y0}), toSegment({box.x0, box.y1}),
                     toSegment({box.x1, box.y0}), toSegment({box.x1, box.y1})});
}

// Draws the text into `cover_` and returns the box of its inked pixels, halo included, relative to
// the centre at which Stamp will place it. The fields it sets stay valid until the next call,
// which overwrites them.
RoadMapPainter::Box RoadMapPainter::Coverage(const std::string& text, int pixelSize) {
    // The text's coverage in a small box of its own, blended in later with a one-pixel halo.
    const float width = SignText::TextWidth(text, float(pixelSize));
    // Four pixels of padding on each side leave room for the halo, and `coverLeft_` puts the
    // middle of the text's width on the centre.
    coverWide_ = int(width) + 8;
    coverHigh_ = pixelSize * 2 + 4;
    coverLeft_ = -width / 2 - 4;
    cover_.assign(std::size_t(coverWide_) * std::size_t(coverHigh_), 0.0f);
    SignText::DrawText(cover_, coverWide_, coverHigh_, text, pixelSize, 4,
                       float(coverHigh_) / 2 - float(pixelSize) * 0.35f);
    int minX = coverWide_, minY = coverHigh_, maxX = -1, maxY = -1;
    for (int y = 0; y < coverHigh_; ++y)
        for (int x = 0; x < coverWide_; ++x)
            if (cover_[std::size_t(y) * std::size_t(coverWide_) + std::size_t(x)] > 0.0f) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    // Nothing was inked, as with a blank text, so there is no extent to measure.
    if (maxX < 0) return {};
    // The halo reaches a pixel further; the stamp rounds its corner to whole pixels.
    const float bottom = -float(coverHigh_ / 2);
    // A pixel covers one unit from its index, so the right and top sides need 1 more than the left
    // and bottom: 1 for the halo and 0.5 for rounding, plus that 1, makes 2.5.
    return {coverLeft_ + float(minX) - 1.5f, bottom + float(minY) - 1.5f, coverLeft_ + float(maxX) + 2.5f,
            bottom + float(maxY) + 2.5f};
}

// For text whose place is already known; names call Coverage and Stamp themselves because they
// need the extent in between.
void RoadMapPainter::Text(const std::string& text, Vector2 centre, int pixelSize, const Color& ink,
                          const Color& halo) {
    Coverage(text, pixelSize);
    Stamp(centre, ink, halo);
}

void RoadMapPainter::Stamp(Vector2 centre, const Color& ink, const Color& halo) {
    const int boxWide = coverWide_, boxHigh = coverHigh_;
    // The corner must be rounded as Coverage assumes, with the same whole-number half of the
    // height, or the label boxes would not match the pixels.
    const int x0 = int(std::lround(centre.x + coverLeft_)), y0 = int(std::lround(centre.y)) - boxHigh / 2;
    auto at = [&](int x, int y) {
        return x < 0 || y < 0 || x >= boxWide || y >= boxHigh
                   ? 0.0f
                   : cover_[std::size_t(y) * std::size_t(boxWide) + std::size_t(x)];
    };
    for (int y = 0; y < boxHigh; ++y)
        for (int x = 0; x < boxWide; ++x) {
            // The strongest coverage among the pixel and its eight neighbours, which widens the
            // letters by one pixel all round.
            float around = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) around = std::max(around, at(x + dx, y + dy));
            Blend(x0 + x, y0 + y, halo, around * 0.85f);
        }
    // A second pass after the whole halo is down; in a single pass the halo of the next pixel
    // would wash over ink already drawn.
    for (int y = 0; y < boxHigh; ++y)
        for (int x = 0; x < boxWide; ++x) Blend(x0 + x, y0 + y, ink, at(x, y));
}

// Returns the centre for a name near `anchor`, trying the nearest gaps first. `extent` comes from
// Coverage, and the result goes to Stamp before any other text is measured.
Vector2 RoadMapPainter::LabelPlace(Vector2 anchor, const Box& extent, float roadWidth,
                                   float highwayWidth) const {
    const float wide = extent.x1 - extent.x0, high = extent.y1 - extent.y0;
    // A centre is clear when the name's box lies wholly on the map, overlaps no name placed so far
    // and keeps more than one pixel from every drawn road. Names are placed in list order, so
    // earlier ones have first choice.
    const auto clear = [&](Vector2 centre) {
        const Box box{centre.x + extent.x0, centre.y + extent.y0, centre.x + extent.x1, centre.y + extent.y1};
        if (box.x0 < 0 || box.y0 < 0 || box.x1 > float(width_) || box.y1 > float(height_)) return false;
        for (const Box& placed : labelBoxes_)
            if (placed.Overlaps(box)) return false;
        for (const Edge& e : edges_)
            if (Distance(e.a, e.b, box) <= (e.highway ? highwayWidth : roadWidth) + 1.0f) return false;
        return true;
    };
    // Into a corner between the roads that meet at the place first (north-east, north-west,
    // south-east, south-west), then beside it, each a little further out when the nearer one is taken.
    const float centreX = -(extent.x0 + extent.x1) / 2, centreY = -(extent.y0 + extent.y1) / 2;
    for (float gap : {4.0f, 12.0f, 24.0f, 40.0f, 64.0f}) {
        // The gap is counted from the road's edge. For a name 60 x 16 pixels and a road half width
        // of 5.7, the first gap of 4 gives g = 9.7, so the corner offsets are 39.7 across and 17.7
        // up or down.
        const float g = roadWidth + gap;
        const float dx = wide / 2 + g, dy = high / 2 + g;
        const Vector2 offsets[] = {{dx, dy}, {-dx, dy}, {dx, -dy}, {-dx, -dy},
                                   {0, dy},  {0, -dy},  {dx, 0},   {-dx, 0}};
        for (const Vector2& o : offsets) {
            // The inked box is not centred on the text's own centre, so the shift brings the
            // middle of the box to the wanted spot.
            const Vector2 centre = anchor + o + Vector2(centreX, centreY);
            if (clear(centre)) return centre;
        }
    }
    // When all forty tries fail, the name goes on the anchor itself, without these checks.
    return anchor;
}

// Repaints the whole map for one view, so nothing of the previous picture remains. The order of
// the blocks is the order of the layers.
void RoadMapPainter::Paint(const View& view, const Scene& scene) {
    std::fill(pixels_.begin(), pixels_.end(), kLand);
    const float mpp = std::max(view.metresPerPixel, 0.01f);
    const float margin = 40.0f;
    // Points up to 40 pixels outside still count, because a disc or a name centred just beyond the
    // border can reach onto the map.
    auto visible = [&](Vector2 p) {
        return p.x > -margin && p.y > -margin && p.x < float(width_) + margin &&
               p.y < float(height_) + margin;
    };
    // Towns as lighter squares.
    for (const Vector3& town : scene.towns) {
        // A square of the town's side, in steps along one edge.
        const float half = kTownSide / 2;
        const Vector2 a = ToPixel(view, town + Vector3(-half, 0, 0)),
                      b = ToPixel(view, town + Vector3(half, 0, 0));
        // From one end of the middle line to the town's edge: half a side, in pixels and turned
        // with the view.
        const Vector2 up = ToPixel(view, town + Vector3(-half, 0, half)) - a;
        // The square is filled with parallel strips on both sides of the middle line. A half side
        // of 60 pixels gives steps of 10, with strips centred from -55 to 55, twelve in all; the
        // extra half pixel of width closes the seams between them.
        const float step = std::max(1.0f, std::sqrt(up.x * up.x + up.y * up.y) / 6);
        const Vector2 dir = up * (1.0f / std::max(1e-3f, std::sqrt(up.x * up.x + up.y * up.y)));
        for (float t = -std::sqrt(up.x * up.x + up.y * up.y) + step / 2;
             t < std::sqrt(up.x * up.x + up.y * up.y); t += step)
            Segment(a + dir * t, b + dir * t, step / 2 + 0.5f, kTown);
    }
    // Roads: dark edges first, then the surface over them, highways wider and yellow.
    edges_.clear();
    // The edges were cleared before this test, so with no road graph the names are not kept away
    // from roads of an earlier picture.
    if (scene.roads) {
        std::vector<Edge>& edges = edges_;
        edges.clear();
        for (const auto& node : scene.roads->nodes()) {
            if (!node) continue;
            const Vector2 a = ToPixel(view, node->transform()->position());
            for (const auto& next : node->connections) {
                if (!next) continue;
                // Each two-way road once; a one-way link (a ramp, a ring, a carriageway) has no pair.
                const bool pair = std::any_of(next->connections.begin(), next->connections.end(),
                                              [&](const auto& back) { return back.get() == node.get(); });
                // Of a two-way pair, the direction starting at the node with the lower address is
                // kept. Drawing both would double the work here and in LabelPlace's road test.
                if (pair && next.get() < node.get()) continue;
                const Vector2 b = ToPixel(view, next->transform()->position());
                if (!visible(a) && !visible(b)) continue;
                // A link counts as highway only when both ends are on one, so a ramp's joining
                // link is drawn as an ordinary road.
                edges.push_back({a, b, node->onHighway && next->onHighway});
            }
        }
        const float road = RoadHalfWidth(mpp, false), highway = RoadHalfWidth(mpp, true);
        // Must equal the outline that RoadHalfWidth adds, since subtracting it leaves just the
        // road surface.
        const float edge = std::max(1.0f, 1.2f / std::sqrt(mpp));
        // All outlines are finished before any surface is drawn; road by road, the outline of one
        // would cut across the surface of another at each junction.
        for (const Edge& e : edges)
            Segment(e.a, e.b, e.highway ? highway : road, e.highway ? kHighwayEdge : kRoadEdge);
        for (const Edge& e : edges)
            Segment(e.a, e.b, (e.highway ? highway : road) - edge, e.highway ? kHighway : kRoad);
    }
    // The route over the roads.
    const float routeWidth = std::max(2.0f, 5.0f / mpp);
    // Starts at the second point, so a route of no points or one draws nothing.
    for (std::size_t i = 1; i < scene.route.size(); ++i)
        Segment(ToPixel(view, scene.route[i - 1]), ToPixel(view, scene.route[i]), routeWidth, RouteColour());
    // Names beside the roads of the place they name, never over a road or each other.
    labelBoxes_.clear();
    for (const Label& label : scene.labels) {
        const Vector2 anchor = ToPixel(view, label.position);
        // An off-map name still adds an empty box, which keeps `labelBoxes_` in step with the
        // scene's labels, index for index.
        if (!visible(anchor)) {
            labelBoxes_.push_back({});
            continue;
        }
        const Box extent = Coverage(label.text, int(15 * scene.iconScale));
        const Vector2 at = LabelPlace(anchor, extent, RoadHalfWidth(mpp, false), RoadHalfWidth(mpp, true));
        Stamp(at, kInk, kWhite);
        // Stored at once, so that the next name keeps clear of this one.
        labelBoxes_.push_back({at.x + extent.x0, at.y + extent.y0, at.x + extent.x1, at.y + extent.y1});
    }
    const float radius = 9.0f * scene.iconScale;
    for (const Mark& mark : scene.marks) {
        const Vector2 at = ToPixel(view, mark.position);
        if (!visible(at)) continue;
        // A slightly larger white disc underneath leaves a white rim of 1.5 pixels around the
        // coloured one.
        Disc(at, radius + 1.5f, kWhite);
        Disc(at, radius, MarkColour(mark));
        // The halo has the disc's own colour, so it does not show as a ring around the letter.
        Text(MarkLetter(mark), at, int(radius * 1.3f), kWhite, MarkColour(mark));
    }
    if (scene.hasTruck) {
        // An arrow along the truck's heading, white-rimmed.
        const Vector2 at = ToPixel(view, scene.truck);
        // The heading relative to the view: with a truck at 90 degrees and the view at 0, forward
        // is (1, 0) and the arrow points right; when both are equal it points up.
        const float h = (scene.truckHeadingDegrees - view.headingDegrees) * kDegrees;
        const Vector2 forward(std::sin(h), std::cos(h)), side(std::cos(h), -std::sin(h));
        const float s = 11.0f * scene.iconScale;
        // Four points of a notched arrowhead: the tip, two rear corners, and `back`, which sits
        // further forward than the corners and makes the notch.
        const Vector2 tip = at + forward * s, left = at - forward * (s * 0.7f) - side * (s * 0.75f),
                      right = at - forward * (s * 0.7f) + side * (s * 0.75f),
                      back = at - forward * (s * 0.35f);
        // The first pass is wider and white, the second narrower in the truck's colour, which
        // leaves the rim. Each half is filled by a fan of strokes from the tip to points between a
        // corner and the notch.
        for (float w : {2.2f, 0.0f}) {
            const Color c = w > 0 ? kWhite : MarkColour({Vector3(), MapViewerIconType::Truck});
            for (float t = 0; t <= 1.0f; t += 0.08f) {
                Segment(tip, left + (back - left) * t, 1.2f + w, c);
                Segment(tip, right + (back - right) * t, 1.2f + w, c);
            }
        }
    }
    if (!scene.status.empty()) {
        const int size = std::max(12, height_ / 9);
        const float width = SignText::TextWidth(scene.status, float(size));
        // Set from the right border by the text's width, so a longer status grows to the left. The
        // bar behind it is a thick segment as long as the text.
        const Vector2 at(float(width_) - width / 2 - float(size) * 0.6f, float(height_) - float(size) * 0.9f);
        Segment(at - Vector2(width / 2, 0), at + Vector2(width / 2, 0), float(size) * 0.7f,
                Color(0.1f, 0.12f, 0.16f));
        Text(scene.status, at, size, kWhite, Color(0.1f, 0.12f, 0.16f));
    }
    // A negative target hides the row. Otherwise 0 to 3 pick a disc in the order of `targets`, so
    // callers' numbers depend on that order.
    if (scene.chosenTarget >= 0) {
        const Mark targets[4] = {{Vector3(), MapViewerIconType::Job, false},
                                 {Vector3(), MapViewerIconType::GasStation},
                                 {Vector3(), MapViewerIconType::Home},
                                 {Vector3(), MapViewerIconType::Taller}};
        const float r = std::max(7.0f, float(height_) / 16);
        for (int i = 0; i < 4; ++i) {
            // The four discs sit at 20, 40, 60 and 80% of the width, near the lower border.
            const Vector2 at(float(width_) * (0.2f + 0.2f * float(i)), r * 1.5f);
            const bool chosen = i == scene.chosenTarget;
            const Color c = MarkColour(targets[i]);
            // Targets not chosen are drawn muted: a channel of 0.95 becomes 0.95 * 0.45 + 0.3 =
            // 0.73, and one of 0.10 becomes 0.345.
            const Color shown =
                chosen ? c : Color(c.r * 0.45f + 0.3f, c.g * 0.45f + 0.3f, c.b * 0.45f + 0.3f);
            Disc(at, r + (chosen ? 2.5f : 1.0f), chosen ? kWhite : Color(0.6f, 0.62f, 0.6f));
            Disc(at, r, shown);
            Text(MarkLetter(targets[i]), at, int(r * 1.3f), kWhite, shown);
        }
    }
    // Blending is done in floats, and the conversion for the texture happens once here, after all
    // layers are down.
    bytes_.resize(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); ++i) bytes_[i] = pixels_[i];
    texture_->SetPixels32(bytes_);
    texture_->Apply(false);
}

// The part of the map, 0 to 1, whose colour lies within `tolerance` of `c` on red, green and blue.
// The comparison is strict, so a tolerance of 0 matches nothing; an empty map gives 0.
float RoadMapPainter::Share(const Color& c, float tolerance) const {
    std::size_t n = 0;
    for (const Color& p : pixels_)
        n += std::abs(p.r - c.r) < tolerance && std::abs(p.g - c.g) < tolerance &&
             std::abs(p.b - c.b) < tolerance;
    return pixels_.empty() ? 0 : float(n) / float(pixels_.size());
}

}  // namespace game
