#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Shapes.h"

namespace icongen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// What a shape is filled with at a point: a flat colour or a shade over the picture.
using Paint = std::function<Rgba(Vec2)>;
Paint Flat(Rgba c);
// From `top` at y = `y0` to `bottom` at y = `y1`.
Paint Vertical(Rgba top, Rgba bottom, double y0 = 1, double y1 = -1);

// A square RGBA picture drawn shape by shape, each edge smoothed over one pixel by its distance.
class Canvas {
  public:
    explicit Canvas(int side);

    int side() const { return side_; }
    void Fill(const Sdf& shape, const Paint& paint);
    void Fill(const Sdf& shape, Rgba colour) { Fill(shape, Flat(colour)); }
    // The shape with a dark edge around it, so that it reads on light and dark panels alike.
    void Draw(const Sdf& shape, const Paint& paint, double edge = 0.045);
    void Draw(const Sdf& shape, Rgba colour, double edge = 0.045) { Draw(shape, Flat(colour), edge); }

    // 8-bit RGBA rows, top first, alpha not premultiplied.
    std::vector<uint8_t> Pixels() const;
    bool WritePng(const std::string& path) const;
    // The share of pixels something was drawn on (0..1).
    double Covered() const;

  private:
    int side_;
    std::vector<Rgba> pixels_;  // premultiplied
};

}  // namespace icongen
