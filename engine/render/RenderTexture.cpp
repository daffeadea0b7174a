/*
 * Keeps the settings of a render target and a shared pool of spare ones. The size, mipmap and
 * sampling setters compare first, so setting the same value again changes nothing. GetTemporary
 * takes a texture out of the pool and ReleaseTemporary puts it back, so a pooled texture is listed
 * as free only between uses.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct Pool {
    std::vector<std::shared_ptr<RenderTexture>> free;
    std::shared_ptr<RenderTexture> active;
};

Pool& P() {
    static Pool pool;
    return pool;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, std::string name)
    : Texture(TextureDimension::RenderTarget, std::move(name)),
      depthBits_(depthBits >= 24   ? 24
                 : depthBits >= 16 ? 16
                                   : 0) {
    Texture::SetSize(width, height, false);
    SetWrapMode(TextureWrapMode::Clamp);
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::SetAntiAliasing(int samples) {
    // Rounds down to a supported count: 6 gives 4, while 0 or a negative number gives 1.
    const int snapped = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 1;
    if (snapped == antiAliasing_) return;
    antiAliasing_ = snapped;
    MarkChanged();
}

void RenderTexture::SetUseMipMap(bool use) {
    if (use == useMipMap_) return;
    useMipMap_ = use;
    Texture::SetSize(width(), height(), use);
}

void RenderTexture::SetSize(int width, int height) {
    if (width == this->width() && height == this->height()) return;
    Texture::SetSize(width, height, useMipMap_);
    created_ = false;
}

bool RenderTexture::Create() {
    created_ = true;
    return true;
}

void RenderTexture::Release() {
    created_ = false;
    MarkChanged();
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits) {
    auto& free = P().free;
    for (auto it = free.begin(); it != free.end(); ++it) {
        if ((*it)->width() == width && (*it)->height() == height && (*it)->depth() == depthBits) {
            auto rt = *it;
            // Out of the list while in use, so a second caller cannot get the same texture.
            free.erase(it);
            return rt;
        }
    }
    auto rt = RenderTexture::Create(width, height, depthBits, "TempBuffer");
    rt->Create();
    return rt;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    auto& free = P().free;
    // Releasing twice must not list the texture twice, or two later callers would share it.
    if (std::find(free.begin(), free.end(), texture) == free.end()) free.push_back(texture);
}

void RenderTexture::ClearTemporaryPool() {
    P().free.clear();
}

const std::shared_ptr<RenderTexture>& RenderTexture::active() {
    return P().active;
}
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) {
    P().active = std::move(texture);
}

}  // namespace engine
