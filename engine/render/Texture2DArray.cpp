/*
 * Holds equally sized slices end to end in one buffer, the layout the GL back end hands over in a
 * single upload. Slices are copied in and out whole by index, and Apply marks the writes for
 * upload.
 */
#include "engine/render/Texture2DArray.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Texture2DArray::Texture2DArray(int width, int height, int depth, TextureFormat format, bool mipChain,
                               std::string name)
    : Texture(TextureDimension::Tex2DArray, std::move(name)),
      depth_(std::max(1, depth)),
      format_(format),
      mipChain_(mipChain) {
    // Comes before the allocation, which reads the size back through this->width() and
    // this->height(); the parameters hide those names.
    SetSize(width, height, mipChain);
    pixels_.assign(static_cast<size_t>(this->width()) * static_cast<size_t>(this->height()) *
                       static_cast<size_t>(depth_),
                   Color32(0, 0, 0, 0));
}

Texture2DArray::~Texture2DArray() = default;

// Returns a copy, empty for a slice out of range. For 4 x 4 slices n is 16, so slice 2 starts at
// element 32.
std::vector<Color32> Texture2DArray::GetPixels32(int slice) const {
    if (slice < 0 || slice >= depth_) return {};
    const size_t n = static_cast<size_t>(width()) * static_cast<size_t>(height());
    auto first = pixels_.begin() + static_cast<std::ptrdiff_t>(n * static_cast<size_t>(slice));
    return {first, first + static_cast<std::ptrdiff_t>(n)};
}

bool Texture2DArray::SetPixels32(const std::vector<Color32>& colors, int slice) {
    const size_t n = static_cast<size_t>(width()) * static_cast<size_t>(height());
    // Both checks protect the copy below, which would otherwise run into a neighbouring slice or
    // past the buffer; a refused call changes nothing.
    if (slice < 0 || slice >= depth_ || colors.size() != n) {
        Log::Errorf("[Texture2DArray] '{}': SetPixels32 got {} colours for slice {} of {} ({} x {})", name(),
                    colors.size(), slice, depth_, width(), height());
        return false;
    }
    std::copy(colors.begin(), colors.end(),
              pixels_.begin() + static_cast<std::ptrdiff_t>(n * static_cast<size_t>(slice)));
    return true;
}

}  // namespace engine
