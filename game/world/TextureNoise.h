#pragma once

#include <cmath>
#include <cstdint>

namespace game {

// Noise for the generated textures. Everything repeats with its period, so a texture made of it
// tiles without a seam.
class TextureNoise {
  public:
    // 0..1 from a lattice point.
    static float Hash(int x, int y, int seed) {
        uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                     static_cast<uint32_t>(seed) * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
    }

    // Smooth value noise, 0..1, repeating every `period` lattice cells.
    static float Value(float x, float y, int period, int seed) {
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = x - float(x0), fy = y - float(y0);
        const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        auto h = [&](int a, int b) { return Hash(Wrap(a, period), Wrap(b, period), seed); };
        const float top = h(x0, y0) + (h(x0 + 1, y0) - h(x0, y0)) * sx;
        const float bottom = h(x0, y0 + 1) + (h(x0 + 1, y0 + 1) - h(x0, y0 + 1)) * sx;
        return top + (bottom - top) * sy;
    }

    // Value noise over a texture of `size` pixels with `cells` lattice cells across it.
    static float At(int px, int py, int size, int cells, int seed) {
        return Value(float(px) * float(cells) / float(size), float(py) * float(cells) / float(size), cells,
                     seed);
    }

    // Octaves from `cells` up, each twice as fine and half as strong; 0..1.
    static float Fbm(int px, int py, int size, int cells, int octaves, int seed) {
        float sum = 0, weight = 0, amplitude = 1;
        for (int i = 0; i < octaves; ++i) {
            sum += At(px, py, size, cells << i, seed + i * 31) * amplitude;
            weight += amplitude;
            amplitude *= 0.5f;
        }
        return sum / weight;
    }

    // Distances (in cells) to the nearest and second nearest of one random point per cell, over a
    // texture of `size` pixels with `cells` cells across it: stones, cracks, snow crust.
    struct Cells {
        float nearest, second;
        int id;  // of the nearest cell
    };
    static Cells Cellular(int px, int py, int size, int cells, int seed) {
        const float x = float(px) * float(cells) / float(size), y = float(py) * float(cells) / float(size);
        const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
        Cells out{9, 9, 0};
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int gx = cx + dx, gy = cy + dy;
                const int wx = Wrap(gx, cells), wy = Wrap(gy, cells);
                const float fx = float(gx) + Hash(wx, wy, seed), fy = float(gy) + Hash(wx, wy, seed + 7);
                const float d = std::sqrt((fx - x) * (fx - x) + (fy - y) * (fy - y));
                if (d < out.nearest) {
                    out.second = out.nearest;
                    out.nearest = d;
                    out.id = wy * cells + wx;
                } else if (d < out.second) {
                    out.second = d;
                }
            }
        return out;
    }

  private:
    static int Wrap(int v, int period) { return ((v % period) + period) % period; }
};

}  // namespace game
