/*
 * Converts values between gamma and linear space and produces repeatable 2D gradient noise. The
 * conversions are piecewise curves, each undoing the other for non-negative input up to rounding.
 * PerlinNoise hashes the four corners of a lattice cell through P, turns each hash into a slope
 * with Grad, and blends the results using Fade and PLerp. No state is kept, so equal inputs give
 * equal outputs.
 */
#include "engine/math/Mathf.h"

namespace engine {

float Mathf::GammaToLinearSpace(float value) {
    // Negative input also takes this straight segment and keeps its sign, while LinearToGammaSpace
    // returns 0 for it.
    if (value <= 0.04045f) return value / 12.92f;
    // 0.5 maps to (0.555 / 1.055)^2.4, about 0.214.
    if (value < 1.0f) return std::pow((value + 0.055f) / 1.055f, 2.4f);
    return std::pow(value, 2.2f);  // HDR values above 1: approximate, monotonic
}

float Mathf::LinearToGammaSpace(float value) {
    if (value <= 0.0f) return 0.0f;
    if (value <= 0.0031308f) return 12.92f * value;
    if (value < 1.0f) return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
    return std::pow(value, 1.0f / 2.2f);
}

namespace {

// Ken Perlin's reference permutation (improved noise, 2002).
constexpr unsigned char kPerm[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

inline int P(int i) {
    // The mask lets callers pass sums such as P(X) + Y + 1, which can reach 511.
    return kPerm[i & 255];
}
inline double Fade(double t) {
    // First and second derivatives are zero at t = 0 and t = 1, so neighbouring cells join
    // smoothly.
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}
inline double PLerp(double t, double a, double b) {
    return a + t * (b - a);
}
// Eight gradient directions (unit and diagonal) for 2D.
inline double Grad(int hash, double x, double y) {
    // The low three bits of the hash pick the direction; the result is its dot product with the
    // offset (x, y).
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float Mathf::PerlinNoise(float xf, float yf) {
    if (!std::isfinite(xf) || !std::isfinite(yf)) return 0.5f;
    double x = xf, y = yf;
    double fx = std::floor(x), fy = std::floor(y);
    // Masking keeps the cell in 0..255 for negatives too: x = -0.25 has floor -1, cell 255 and
    // offset 0.75. The pattern therefore repeats every 256 units.
    int X = static_cast<int>(static_cast<long long>(fx) & 255);
    int Y = static_cast<int>(static_cast<long long>(fy) & 255);
    x -= fx;
    y -= fy;
    double u = Fade(x), v = Fade(y);
    int aa = P(P(X) + Y), ab = P(P(X) + Y + 1), ba = P(P(X + 1) + Y), bb = P(P(X + 1) + Y + 1);
    // Offsets are measured from each corner, hence x - 1 and y - 1 on the far sides.
    double n = PLerp(v, PLerp(u, Grad(aa, x, y), Grad(ba, x - 1, y)),
                     PLerp(u, Grad(ab, x, y - 1), Grad(bb, x - 1, y - 1)));
    // With these gradients |n| <= 1; map to [0, 1].
    double r = (n + 1.0) * 0.5;
    return static_cast<float>(r < 0.0 ? 0.0 : (r > 1.0 ? 1.0 : r));
}

}  // namespace engine
