/*
 * Stores property values in a flat list with one entry per id; writes go through Put, which also
 * advances the revision that caches compare.
 */
#include "engine/render/PropertySheet.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

// Reuses the entry with this id, leaving its other fields as they were, or appends one. The
// reference is good only until the list next changes. The revision moves even if the same value is
// written again.
ShaderPropertyValue& PropertySheet::Put(int id, PropertyKind kind) {
    ++revision_;
    for (auto& item : items_) {
        if (item.id == id) {
            item.kind = kind;
            return item;
        }
    }
    ShaderPropertyValue& item = items_.emplace_back();
    item.id = id;
    item.kind = kind;
    return item;
}

void PropertySheet::SetTexture(int id, std::shared_ptr<Texture> texture) {
    Put(id, PropertyKind::Texture).texture = std::move(texture);
}

void PropertySheet::SetTextureScale(int id, const Vector2& scale) {
    ShaderPropertyValue& item = Put(id, PropertyKind::Texture);
    // Only x and y are written, so an offset set earlier survives.
    item.scaleOffset.x = scale.x;
    item.scaleOffset.y = scale.y;
}

void PropertySheet::SetTextureOffset(int id, const Vector2& offset) {
    ShaderPropertyValue& item = Put(id, PropertyKind::Texture);
    item.scaleOffset.z = offset.x;
    item.scaleOffset.w = offset.y;
}

const ShaderPropertyValue* PropertySheet::Find(int id) const {
    for (auto& item : items_) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

void PropertySheet::Remove(int id) {
    if (std::erase_if(items_, [id](const ShaderPropertyValue& v) { return v.id == id; }) > 0) ++revision_;
}

void PropertySheet::Clear() {
    if (items_.empty()) return;
    items_.clear();
    ++revision_;
}

}  // namespace engine
