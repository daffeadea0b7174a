/*
 * Draws one textured quad over the element's rectangle and marks the vertices dirty only when the
 * texture or the shown part really changes.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& r) {
    if (r == uvRect_) return;
    uvRect_ = r;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture_ || !rt) return;
    // Anchors must meet first, so that sizeDelta is the whole size. A 200 pixel wide texture with
    // uv width 0.5 gives 100.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2(texture_->width() * uvRect_.width, texture_->height() * uvRect_.height));
}

void RawImage::OnPopulateMesh(UIMesh& mesh) {
    std::shared_ptr<Texture> tex =
        texture_ ? texture_ : std::static_pointer_cast<Texture>(Texture2D::whiteTexture());
    mesh.AddQuad(rectTransform()->rect(), uvRect_, color_, tex);
}

}  // namespace engine
