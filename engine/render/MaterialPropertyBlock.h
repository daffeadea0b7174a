#pragma once

#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/PropertySheet.h"

namespace engine {

class Texture;

// Values a renderer lays over its materials without copying them (a tint per object sharing one
// material). The renderer keeps its own copy: change the block, then set it again.
class MaterialPropertyBlock {
  public:
    void SetFloat(std::string_view name, float v);
    void SetColor(std::string_view name, const Color& c);
    void SetVector(std::string_view name, const Vector4& v);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    float GetFloat(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;
    void Clear() { sheet_.Clear(); }
    bool isEmpty() const { return sheet_.empty(); }

    const PropertySheet& sheet() const { return sheet_; }

  private:
    PropertySheet sheet_;
};

}  // namespace engine
