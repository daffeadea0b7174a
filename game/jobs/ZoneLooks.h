#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

// The painted lines, posts and lamps of the zones, built in code from a few shared meshes and
// materials (no model files exist).
class ZoneLooks {
  public:
    // The game's paints and lamp colours.
    static const engine::Color kLinePaint;     // white road paint
    static const engine::Color kBayPaint;      // yellow bay paint
    static const engine::Color kServicePaint;  // blue service floor
    static const engine::Color kPostBody;      // grey post
    static const engine::Color kLampOff;       // a lamp that is off
    static const engine::Color kLampOn;        // a lamp that is lit (green)
    static const engine::Color kArrow;         // the bobbing arrow

    // A flat painted strip lying 2 cm over the ground at `position` (local), `width` by `length` m.
    static engine::MeshRenderer* Paint(const std::string& name, engine::Transform* parent,
                                       const engine::Vector3& position, float width, float length,
                                       const engine::Color& color);
    // A solid box of `size` m at `position`, matte.
    static engine::MeshRenderer* Block(const std::string& name, engine::Transform* parent,
                                       const engine::Vector3& position, const engine::Vector3& size,
                                       const engine::Color& color);
    // A glowing lamp of `color`: its own material, so switching one lamp leaves the others.
    static engine::MeshRenderer* Lamp(const std::string& name, engine::Transform* parent,
                                      const engine::Vector3& position, float radius,
                                      const engine::Color& color);
    // Lights or darkens a lamp made by `Lamp`.
    static void SetLamp(engine::MeshRenderer& lamp, bool lit);
};

}  // namespace game
