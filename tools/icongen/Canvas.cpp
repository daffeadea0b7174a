/*
 * Rasterises signed-distance shapes into a premultiplied RGBA buffer. Fill blends one shape over
 * what is already there, and Draw calls it for the edge and then for the shape, so call order is
 * stacking order. Pixels undoes the premultiplying and WritePng saves its result.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_image_write.h>

namespace icongen {

namespace {
constexpr Rgba kEdge{0.07, 0.08, 0.10, 1.0};
}

Paint Flat(Rgba c) {
    return [c](Vec2) { return c; };
}

Paint Vertical(Rgba top, Rgba bottom, double y0, double y1) {
    return [=](Vec2 p) {
        // Clamped, so points beyond either end keep that end's colour. y0 and y1 must differ, as
        // their difference is the divisor.
        const double t = std::clamp((y0 - p.y) / (y0 - y1), 0.0, 1.0);
        return Rgba{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                    top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
    };
}

Canvas::Canvas(int side) : side_(side), pixels_(static_cast<size_t>(side) * side, Rgba{0, 0, 0, 0}) {}

void Canvas::Fill(const Sdf& shape, const Paint& paint) {
    const double pixel = 2.0 / side_;
    for (int y = 0; y < side_; ++y) {
        for (int x = 0; x < side_; ++x) {
            const Vec2 p{-1.0 + (x + 0.5) * pixel, 1.0 - (y + 0.5) * pixel};
            // A distance of zero covers half the pixel, and half a pixel inward covers it fully:
            // at side 64 a pixel is 0.03125, so -0.015625 gives 1.
            const double cover = std::clamp(0.5 - shape(p) / pixel, 0.0, 1.0);
            if (cover <= 0) continue;
            const Rgba c = paint(p);
            const double a = c.a * cover;
            Rgba& d = pixels_[static_cast<size_t>(y) * side_ + x];
            d.r = c.r * a + d.r * (1 - a);
            d.g = c.g * a + d.g * (1 - a);
            d.b = c.b * a + d.b * (1 - a);
            d.a = a + d.a * (1 - a);
        }
    }
}

void Canvas::Draw(const Sdf& shape, const Paint& paint, double edge) {
    // The edge pass fills the interior too, so a translucent paint shows kEdge through it, not the
    // background.
    if (edge > 0) Fill(Grow(shape, edge), kEdge);
    Fill(shape, paint);
}

std::vector<uint8_t> Canvas::Pixels() const {
    std::vector<uint8_t> out;
    out.reserve(pixels_.size() * 4);
    const auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    for (const Rgba& p : pixels_) {
        // An untouched pixel has alpha 0; dividing by 1 instead keeps its colour at zero.
        const double a = p.a > 1e-9 ? p.a : 1.0;
        out.push_back(byte(p.r / a));
        out.push_back(byte(p.g / a));
        out.push_back(byte(p.b / a));
        out.push_back(byte(p.a));
    }
    return out;
}

bool Canvas::WritePng(const std::string& path) const {
    const std::vector<uint8_t> rgba = Pixels();
    return stbi_write_png(path.c_str(), side_, side_, 4, rgba.data(), side_ * 4) != 0;
}

double Canvas::Covered() const {
    const auto drawn = std::count_if(pixels_.begin(), pixels_.end(), [](const Rgba& p) { return p.a > 0.05; });
    return static_cast<double>(drawn) / static_cast<double>(pixels_.size());
}

}  // namespace icongen
