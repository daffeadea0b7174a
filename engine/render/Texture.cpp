/*
 * Holds the size and sampling settings common to textures, with separate change marks for the two.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

Texture::Texture(TextureDimension dimension, std::string name)
    : Object(std::move(name)), dimension_(dimension) {}

Texture::~Texture() = default;

// Halves the longer side, rounding down, until it reaches 1: 256 x 64 has 9 levels, 100 x 20 has
// 7.
int Texture::FullMipCount(int width, int height) {
    int size = std::max(width, height), levels = 1;
    while (size > 1) {
        size /= 2;
        ++levels;
    }
    return levels;
}

void Texture::SetSize(int width, int height, bool mipChain) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    mipmapCount_ = mipChain ? FullMipCount(width_, height_) : 1;
    MarkChanged();
}

void Texture::SetFilterMode(FilterMode mode) {
    filterMode_ = mode;
    // Bumped even when the mode is unchanged.
    ++samplerRevision_;
}

void Texture::SetWrapMode(TextureWrapMode mode) {
    wrapMode_ = mode;
    ++samplerRevision_;
}

void Texture::SetAnisoLevel(int level) {
    anisoLevel_ = std::clamp(level, 0, 16);
    ++samplerRevision_;
}

}  // namespace engine
