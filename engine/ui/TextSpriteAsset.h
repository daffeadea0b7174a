#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class Texture2D;

// A sheet of small pictures that texts show inline with "<sprite name=money>": one texture and a
// named rectangle (in pixels) per picture. Each is drawn about as tall as the text around it.
class TextSpriteAsset {
  public:
    struct Entry {
        std::string name;
        Rect rect;
        float scale = 1.0f;
    };

    explicit TextSpriteAsset(std::shared_ptr<Texture2D> texture) : texture_(std::move(texture)) {}

    void Add(std::string name, const Rect& pixels, float scale = 1.0f);
    // -1 when there is no picture of that name.
    int Find(std::string_view name) const;
    const Entry& entry(int index) const { return entries_[static_cast<size_t>(index)]; }
    int count() const { return static_cast<int>(entries_.size()); }
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect UvOf(int index) const;

    // The sheet texts use unless they have their own (the game's icons).
    static const std::shared_ptr<TextSpriteAsset>& Default();
    static void SetDefault(std::shared_ptr<TextSpriteAsset> asset);

  private:
    std::shared_ptr<Texture2D> texture_;
    std::vector<Entry> entries_;
};

}  // namespace engine
