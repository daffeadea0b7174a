/*
 * Stores named pixel rectangles over one texture and turns them into texture coordinates. Find
 * gives the index that entry and UvOf take; entries are only appended, so an index keeps its
 * meaning as more are added. One default sheet is shared by the whole program and is null until
 * SetDefault is called.
 */
#include "engine/ui/TextSpriteAsset.h"

#include "engine/render/Texture2D.h"

namespace engine {

namespace {
std::shared_ptr<TextSpriteAsset>& DefaultAsset() {
    static std::shared_ptr<TextSpriteAsset> asset;
    return asset;
}
}  // namespace

void TextSpriteAsset::Add(std::string name, const Rect& pixels, float scale) {
    entries_.push_back({std::move(name), pixels, scale});
}

int TextSpriteAsset::Find(std::string_view name) const {
    // Of two entries with the same name, the one added first is found.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// A 32 pixel wide rectangle at x 64 of a 256 pixel wide texture gives x 0.25 and width 0.125.
Rect TextSpriteAsset::UvOf(int index) const {
    if (!texture_ || index < 0 || index >= count()) return {};
    const Rect& r = entries_[static_cast<size_t>(index)].rect;
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

const std::shared_ptr<TextSpriteAsset>& TextSpriteAsset::Default() {
    return DefaultAsset();
}

void TextSpriteAsset::SetDefault(std::shared_ptr<TextSpriteAsset> asset) {
    DefaultAsset() = std::move(asset);
}

}  // namespace engine
