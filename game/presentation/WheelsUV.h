#pragma once

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Vector2.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

namespace game {

class Wheel;

// One tyre model's meshes with their texture coordinates as built and as shifted by its wear.
struct WheelsUVItem {
    engine::Ref<engine::MeshFilter> mfLOD0, mfLOD1;  // the tyre's meshes (the second may be absent)
    Wheel* wheel = nullptr;
    std::vector<engine::Vector2> initUVLOD0, initUVLOD1;  // coordinates as built, 0..1
    std::vector<engine::Vector2> newUVLOD0, newUVLOD1;    // coordinates given to the meshes, 0..1
};

// The tyre wear look: the tread of a tyre at health 70 or less shows one of four wear stages, by
// moving the tread's texture coordinates across the tyre atlas, which holds the stages side by side.
// Coordinates are measured against a 2048-pixel atlas: column u x 2048, row (1 - v) x 2048 from the top.
class WheelsUV {
  public:
    std::vector<WheelsUVItem> item;
    bool isTesting = false;   // keep the entries and run the tuning view
    int wheelIndex = 0;       // the entry the tuning view shows
    float offsetTest = 0.0f;  // tuning shift, 1024-pixel units
    float minXTest = 0.0f, maxXTest = 0.0f, minYTest = 0.0f, maxYTest = 0.0f;  // 1024-pixel units

    // Health at and below which the tread shows wear, 0..100.
    static constexpr float kWornHealth = 70.0f;

    // The shift of u of a tyre at `health` (0..100): 0.5 bald, 0.125, 0.25, 0.375 as it is healthier.
    static float ShiftForHealth(float health);
    // Strictly inside a tyre kind's tread area.
    static bool InTreadArea(const engine::Vector2& uv, bool lowProfile);

    void AddUVItem(engine::MeshFilter* mf0, engine::MeshFilter* mf1, Wheel* wheel);
    // Gives the tyre model under the wheel ("WheelModelContainer/TyreModel") its own tread meshes on
    // the tyre atlas and an entry; a wheel without the model gets none.
    void AddTyreModel(Wheel* wheel);
    void ApplyWastedUV(float health, int index);
    void ProcessUVTest(int index);
    // The wear look of every entry as built: new arrays, the worn ones shifted; the list is then
    // emptied unless tuning.
    void ApplyAll();

    // A tyre mesh (radius 0.5, width 1 along y, like the unit cylinder) whose tread maps into the
    // tread area of the atlas, one pattern repeat per segment, and whose sidewalls map outside it.
    static std::shared_ptr<engine::Mesh> BuildTreadMesh(bool lowProfile, int segments = 28);
};

}  // namespace game
