#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

enum class PropertyKind : uint8_t { Float, Vector, Texture };

// One named shader input. Colours and vectors share a kind; a texture entry also carries its scale
// (xy) and offset (zw), which shaders read as "<name>_ST".
struct ShaderPropertyValue {
    int id = -1;
    PropertyKind kind = PropertyKind::Float;
    Vector4 value;
    std::shared_ptr<Texture> texture;
    Vector4 scaleOffset{1, 1, 0, 0};
};

// The property values of a material or of a per-renderer property block: a short list searched
// linearly, which beats a map for the handful of properties a material has.
class PropertySheet {
  public:
    PropertySheet() = default;
    PropertySheet(const PropertySheet&) = default;
    // Assignment moves the revision forward so caches keyed on it see the change.
    PropertySheet& operator=(const PropertySheet& other) {
        if (this != &other) {
            const uint64_t next = std::max(revision_, other.revision_) + 1;
            items_ = other.items_;
            revision_ = next;
        }
        return *this;
    }

    void SetFloat(int id, float value) { Put(id, PropertyKind::Float).value = {value, 0, 0, 0}; }
    void SetVector(int id, const Vector4& value) { Put(id, PropertyKind::Vector).value = value; }
    void SetColor(int id, const Color& value) { SetVector(id, value.toVector4()); }
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    void SetTextureScale(int id, const Vector2& scale);
    void SetTextureOffset(int id, const Vector2& offset);

    const ShaderPropertyValue* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    void Remove(int id);
    void Clear();
    bool empty() const { return items_.empty(); }
    const std::vector<ShaderPropertyValue>& items() const { return items_; }

    // Bumped on every change; caches in the back end compare it.
    uint64_t revision() const { return revision_; }

  private:
    ShaderPropertyValue& Put(int id, PropertyKind kind);

    std::vector<ShaderPropertyValue> items_;
    uint64_t revision_ = 1;
};

}  // namespace engine
