#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

// Any texture in its rectangle, e.g. a camera's render texture or a downloaded picture.
class RawImage : public Graphic {
  public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> mainTexture() const override { return texture_; }
    // The part of the texture shown, in texture coordinates.
    const Rect& uvRect() const { return uvRect_; }
    void SetUvRect(const Rect& r);
    // Sizes the rectangle to the texture's pixels.
    void SetNativeSize();

  protected:
    void OnPopulateMesh(UIMesh& mesh) override;

  private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
