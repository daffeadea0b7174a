/*
 * Describes a piece of a texture and converts its pixel rectangle to texture coordinates. Both
 * Create overloads end in the same checked path, which refuses a null texture and fits the
 * rectangle to the picture before constructing the sprite.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Checks neither texture nor rectangle, so prefer Create: uvRect dereferences the texture. A
// pixelsPerUnit of zero or less becomes 100.
Sprite::Sprite(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
               float pixelsPerUnit, const Vector4& border, std::string name)
    : Object(std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f),
      border_(border) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                       const Vector2& pivot, float pixelsPerUnit, const Vector4& border,
                                       std::string name) {
    if (!texture) {
        Log::Errorf("[Sprite] '{}' needs a texture", name);
        return nullptr;
    }
    // A rectangle outside the texture is cut to it rather than sampling beyond the picture.
    Rect r = rect;
    // Position first, since the room left for the size depends on it: x = 90 and width 20 on a 100
    // px texture leave a width of 10.
    r.x = std::clamp(r.x, 0.0f, static_cast<float>(texture->width()));
    r.y = std::clamp(r.y, 0.0f, static_cast<float>(texture->height()));
    r.width = std::clamp(r.width, 0.0f, texture->width() - r.x);
    r.height = std::clamp(r.height, 0.0f, texture->height() - r.y);
    if (r != rect)
        Log::Warningf("[Sprite] '{}': its rectangle lies partly outside the texture and was cut", name);
    return std::make_shared<Sprite>(std::move(texture), r, pivot, pixelsPerUnit, border, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, std::string name) {
    // Passed on as null so that the other overload logs the error.
    if (!texture) return Create(nullptr, Rect(), {}, 100, {}, std::move(name));
    const Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Create(std::move(texture), whole, {0.5f, 0.5f}, 100.0f, {}, std::move(name));
}

// A 64 x 32 rectangle at (64, 0) in a 256 x 128 texture gives (0.25, 0, 0.25, 0.25).
Rect Sprite::uvRect() const {
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
