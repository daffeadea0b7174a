#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace game {

// The ground the map's built parts stand on, each as a circle round its centre (map coordinates,
// m), found by the squares of a grid: whether anything of theirs could be under a point of a part
// that is not built yet.
class PartFootprints {
  public:
    static constexpr float kSquare = 120.0f;  // m, side of the grid's squares

    void Clear() { squares_.clear(); }
    // A part at (x, z) reaching `radius` m from there.
    void Add(float x, float z, float radius);
    // Whether a circle of `radius` m round (x, z) meets any part's.
    bool Meets(float x, float z, float radius) const;

  private:
    struct Circle {
        float x = 0, z = 0, radius = 0;  // m
    };
    std::unordered_map<int64_t, std::vector<Circle>> squares_;
    float widest_ = 0;  // m, the largest radius added
};

}  // namespace game
