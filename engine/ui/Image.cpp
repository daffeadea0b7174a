/*
 * Turns a sprite, or a plain colour, into quads and triangles for the UI mesh. OnPopulateMesh
 * picks a builder by type, and the builders work in the rectangle from DrawingRect, so preserved
 * aspect applies to them all. Setters that find a changed value store it and mark the graphic
 * dirty; the geometry itself is built in OnPopulateMesh. Pixel sizes become canvas units by
 * dividing by pixelsPerUnit, in some places also by the multiplier. Hit testing maps the pointer
 * back through the same rectangle into the sprite's texture.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// A tiled image with huge rectangles and tiny sprites would make millions of quads.
constexpr int kMaxTiles = 4096;

// Carries a point of `r` to the matching place in `uv` by its fraction along each axis. In a
// rectangle 200 wide, a point 50 from the left lands a quarter of the way across the uv width. A
// zero side gives fraction 0 instead of a division by zero.
Vector2 MapUv(const Rect& r, const Rect& uv, const Vector2& p) {
    const float fx = r.width != 0 ? (p.x - r.x) / r.width : 0;
    const float fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {uv.x + uv.width * fx, uv.y + uv.height * fy};
}

// Where a ray from `c` inside or on the edge of `r` leaves it.
Vector2 ExitPoint(const Rect& r, const Vector2& c, float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    const Vector2 d(std::cos(a), std::sin(a));
    float t = Mathf::Infinity;
    // Each axis the ray moves along gives the distance to the side it heads for, and the nearest
    // one wins. The 1e-6 threshold matters when `c` lies on an edge: cos(90°) comes out as a tiny
    // negative number, and with `c` on the left side 0 divided by it would end the ray at once.
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / d.y);
    if (!std::isfinite(t)) t = 0;
    // A centre that rounding has put just past an edge gives a negative distance; the ray then
    // ends at `c`.
    return c + d * std::max(t, 0.0f);
}

}  // namespace

// The sprite also feeds mainTexture and the preferred sizes, so a change marks more than the
// vertices.
void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    SetAllDirty();
}

void Image::SetType(Type t) {
    if (t == type_) return;
    type_ = t;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool v) {
    if (v == preserveAspect_) return;
    preserveAspect_ = v;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool v) {
    if (v == fillCenter_) return;
    fillCenter_ = v;
    SetVerticesDirty();
}

// The origin goes back to 0 because its number depends on the method: 1 is right for Horizontal,
// top for Vertical and the top left corner for Radial90. Callers that want another origin must set
// it after the method.
void Image::SetFillMethod(FillMethod m) {
    if (m == fillMethod_) return;
    fillMethod_ = m;
    fillOrigin_ = 0;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // NaN has to go before the comparison below: it would pass through the clamp and, being
    // unequal to itself, count as a change on each call.
    amount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool v) {
    if (v == fillClockwise_) return;
    fillClockwise_ = v;
    SetVerticesDirty();
}

// Stored without a range check. The radial fills clamp it to 0..3 when drawing; the axis fills
// take 1 as right or top and any other value as left or bottom.
void Image::SetFillOrigin(int origin) {
    if (origin == fillOrigin_) return;
    fillOrigin_ = origin;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float m) {
    // The floor keeps later divisions by the multiplier away from zero. With the constant as first
    // argument, NaN also ends up as 0.01.
    m = std::max(0.01f, m);
    if (m == ppuMultiplier_) return;
    ppuMultiplier_ = m;
    SetAllDirty();
}

// A sprite with 200 pixels per unit on a canvas with reference 100 gives 2, so 64 pixels of it
// cover 32 canvas units. Both values default to 100 when the sprite or canvas is absent, and a
// reference of zero or less gives 1.
float Image::pixelsPerUnit() const {
    const float spritePpu = sprite_ ? sprite_->pixelsPerUnit() : 100.0f;
    const Canvas* c = canvas();
    const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    return reference > 0 ? spritePpu / reference : 1.0f;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite_ || !rt) return;
    const float ppu = pixelsPerUnit();
    // With both anchors at one point the size delta is the size itself; with stretched anchors it
    // would be added to the parent's share.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(sprite_->rect().size() / ppu);
}

// Sliced and tiled images ask just for their two borders, since the middle can take any size:
// borders of 12 and 12 pixels at 1 pixel per unit and multiplier 2 ask for 12. The other types ask
// for the full sprite width, without the multiplier.
float Image::preferredWidth() const {
    if (!sprite_) return 0;
    const float ppu = pixelsPerUnit() * ppuMultiplier_;
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return (sprite_->border().x + sprite_->border().z) / ppu;
    return sprite_->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    if (!sprite_) return 0;
    const float ppu = pixelsPerUnit() * ppuMultiplier_;
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return (sprite_->border().y + sprite_->border().w) / ppu;
    return sprite_->rect().height / pixelsPerUnit();
}

// Fits the sprite's proportions inside the rectangle by shrinking one side, and shares the freed
// space by the pivot. A square sprite in 200 x 100 becomes 100 wide, and a pivot of 0.5 moves it
// right by 50. Empty heights return early, as both ratios divide by a height.
Rect Image::DrawingRect() const {
    Rect r = rectTransform()->rect();
    if (!preserveAspect_ || !sprite_ || sprite_->rect().height <= 0 || r.height <= 0) return r;
    const float spriteRatio = sprite_->rect().width / sprite_->rect().height;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rectTransform()->pivot();
    if (spriteRatio > rectRatio) {
        const float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    } else {
        const float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

void Image::OnPopulateMesh(UIMesh& mesh) {
    // A filled image goes on without a sprite because the fill still shapes its plain colour. For
    // the other types this guard is what lets AddSliced and AddTiled use `sprite_` unchecked.
    if (!sprite_ && type_ != Type::Filled) {
        Graphic::OnPopulateMesh(mesh);
        return;
    }
    const Rect r = DrawingRect();
    switch (type_) {
        case Type::Simple:
            AddSimple(mesh, r);
            break;
        case Type::Sliced:
            AddSliced(mesh, r);
            break;
        case Type::Tiled:
            AddTiled(mesh, r);
            break;
        case Type::Filled:
            AddFilled(mesh, r);
            break;
    }
}

void Image::AddSimple(UIMesh& mesh, const Rect& r) const {
    const Rect uv = sprite_ ? sprite_->uvRect() : Rect(0, 0, 1, 1);
    mesh.AddQuad(r, uv, color_, sprite_ ? sprite_->texture() : Texture2D::whiteTexture());
}

void Image::AddSliced(UIMesh& mesh, const Rect& r) const {
    const Vector4& b = sprite_->border();
    // Without borders there is nothing to keep unstretched, so one quad does the work of nine.
    if (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0) {
        AddSimple(mesh, r);
        return;
    }
    const std::shared_ptr<Texture2D>& tex = sprite_->texture();
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    const Rect sr = sprite_->rect();
    const Rect outer = sprite_->uvRect();
    // The border is x left, y bottom, z right, w top, in sprite pixels. Dividing by the texture
    // size, not the sprite's, gives uvs that also hold for a sprite inside a larger texture.
    const Rect inner = Rect::MinMaxRect((sr.x + b.x) / tw, (sr.y + b.y) / th, (sr.xMax() - b.z) / tw,
                                        (sr.yMax() - b.w) / th);
    // Borders in canvas units, shrunk together when the rectangle is smaller than both.
    const float ppu = pixelsPerUnit() * ppuMultiplier_;
    float border[4] = {b.x / ppu, b.y / ppu, b.z / ppu, b.w / ppu};
    for (int axis = 0; axis < 2; ++axis) {
        const float combined = border[axis] + border[axis + 2];
        const float size = r.size()[axis];
        // Borders of 30 and 10 in a width of 20 are scaled by 0.5 to 15 and 5, so they meet
        // without crossing and keep their proportion.
        if (size < combined && combined > 0) {
            const float s = size / combined;
            border[axis] *= s;
            border[axis + 2] *= s;
        }
    }
    const float xs[4] = {r.xMin(), r.xMin() + border[0], r.xMax() - border[2], r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + border[1], r.yMax() - border[3], r.yMax()};
    const float us[4] = {outer.xMin(), inner.xMin(), inner.xMax(), outer.xMax()};
    const float vs[4] = {outer.yMin(), inner.yMin(), inner.yMax(), outer.yMax()};
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter_ && x == 1 && y == 1) continue;
            // Drops the strips of absent borders and a centre squeezed to nothing.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            mesh.AddQuad(Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]),
                         Rect::MinMaxRect(us[x], vs[y], us[x + 1], vs[y + 1]), color_, tex);
        }
    }
}

void Image::AddTiled(UIMesh& mesh, const Rect& r) const {
    const Vector2 tile = sprite_->rect().size() / (pixelsPerUnit() * ppuMultiplier_);
    if (tile.x <= 0 || tile.y <= 0) return;
    const int nx = static_cast<int>(std::ceil(r.width / tile.x));
    const int ny = static_cast<int>(std::ceil(r.height / tile.y));
    if (nx <= 0 || ny <= 0) return;
    // The product is taken in 64 bits, as two large int counts could overflow before the
    // comparison. Above the limit the sprite is stretched once over the whole rectangle.
    if (static_cast<long long>(nx) * ny > kMaxTiles) {
        AddSimple(mesh, r);
        return;
    }
    const Rect uv = sprite_->uvRect();
    for (int y = 0; y < ny; ++y) {
        for (int x = 0; x < nx; ++x) {
            const float x0 = r.x + x * tile.x, y0 = r.y + y * tile.y;
            // The last column and row are cut at the rectangle's edge, and their uvs by the same
            // share. A width of 250 with tiles of 100 makes three columns, the third 50 wide and
            // showing the left half of the sprite.
            const float x1 = std::min(x0 + tile.x, r.xMax()), y1 = std::min(y0 + tile.y, r.yMax());
            const Rect cell = Rect::MinMaxRect(x0, y0, x1, y1);
            const Rect cellUv(uv.x, uv.y, uv.width * (x1 - x0) / tile.x, uv.height * (y1 - y0) / tile.y);
            mesh.AddQuad(cell, cellUv, color_, sprite_->texture());
        }
    }
}

void Image::AddFilled(UIMesh& mesh, const Rect& r) const {
    if (fillAmount_ <= 0) return;
    const Rect uv = sprite_ ? sprite_->uvRect() : Rect(0, 0, 1, 1);
    const std::shared_ptr<Texture2D>& tex = sprite_ ? sprite_->texture() : Texture2D::whiteTexture();
    // Quad and uvs are cut by the same fraction, so the picture is uncovered, not squeezed. At
    // 0.25 of a width of 200 from the right, the quad is 50 wide and starts 150 in, with the last
    // quarter of the uvs.
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
        Rect part = r, partUv = uv;
        const float size = r.size()[axis] * fillAmount_;
        const float uvSize = uv.size()[axis] * fillAmount_;
        if (axis == 0) {
            if (fillOrigin_ == 1) {
                part.x = r.xMax() - size;
                partUv.x = uv.xMax() - uvSize;
            }
            part.width = size;
            partUv.width = uvSize;
        } else {
            if (fillOrigin_ == 1) {
                part.y = r.yMax() - size;
                partUv.y = uv.yMax() - uvSize;
            }
            part.height = size;
            partUv.height = uvSize;
        }
        mesh.AddQuad(part, partUv, color_, tex);
        return;
    }
    // A full radial fill is the whole rectangle, so AddRadial sees amounts strictly between 0 and
    // 1.
    if (fillAmount_ >= 1.0f) {
        mesh.AddQuad(r, uv, color_, tex);
        return;
    }
    AddRadial(mesh, r);
}

void Image::AddRadial(UIMesh& mesh, const Rect& r) const {
    // The filled part is the wedge between two angles around a centre, cut by the rectangle. Between
    // the angles of the rectangle's corners its edge is straight, so each piece is a triangle.
    Vector2 centre = r.center();
    float start = 0, sweep = 0;
    const float cw = fillClockwise_ ? -1.0f : 1.0f;
    switch (fillMethod_) {
        case FillMethod::Radial90: {
            // Degrees, counterclockwise from the right; the first number is the clockwise start,
            // the second the other way. From the lower left corner a clockwise fill runs from 90
            // down to 0, the other from 0 up to 90.
            static constexpr float kStart[4][2] = {{90, 0}, {0, -90}, {270, 180}, {180, 90}};
            const int o = std::clamp(fillOrigin_, 0, 3);
            centre = o == 0   ? r.min()
                     : o == 1 ? Vector2(r.xMin(), r.yMax())
                     : o == 2 ? r.max()
                              : Vector2(r.xMax(), r.yMin());
            start = kStart[o][fillClockwise_ ? 0 : 1];
            sweep = 90;
            break;
        }
        case FillMethod::Radial180: {
            static constexpr float kStart[4][2] = {{180, 0}, {90, -90}, {0, 180}, {270, 90}};
            const int o = std::clamp(fillOrigin_, 0, 3);
            centre = o == 0   ? Vector2(r.center().x, r.yMin())
                     : o == 1 ? Vector2(r.xMin(), r.center().y)
                     : o == 2 ? Vector2(r.center().x, r.yMax())
                              : Vector2(r.xMax(), r.center().y);
            start = kStart[o][fillClockwise_ ? 0 : 1];
            sweep = 180;
            break;
        }
        default: {
            // Bottom, right, top, left. Both directions start at the same angle, since the sweep
            // is a full turn.
            static constexpr float kStart[4] = {-90, 0, 90, 180};
            start = kStart[std::clamp(fillOrigin_, 0, 3)];
            sweep = 360;
            break;
        }
    }
    const float end = start + cw * sweep * fillAmount_;
    const float lo = std::min(start, end), hi = std::max(start, end);
    std::vector<float> cuts{lo, hi};
    const Vector2 corners[4] = {r.min(), Vector2(r.xMin(), r.yMax()), r.max(), Vector2(r.xMax(), r.yMin())};
    for (const Vector2& c : corners) {
        const Vector2 d = c - centre;
        // In a Radial90 fill the centre is itself a corner and has no angle.
        if (d.sqrMagnitude() < 1e-8f) continue;
        const float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // atan2 gives -180..180 while the wedge can reach from -450 to 540, so each corner is
        // tried at several whole turns. Half a clockwise turn from the bottom of a square spans
        // -270..-90; the left corners fall in at -225 and -135, which makes three triangles.
        for (int k = -2; k <= 2; ++k) {
            const float ak = a + 360.0f * k;
            if (ak > lo && ak < hi) cuts.push_back(ak);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    const Rect uv = sprite_ ? sprite_->uvRect() : Rect(0, 0, 1, 1);
    const std::shared_ptr<Texture2D>& tex = sprite_ ? sprite_->texture() : Texture2D::whiteTexture();
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        if (cuts[i + 1] - cuts[i] < 1e-4f) continue;
        const Vector2 p0 = ExitPoint(r, centre, cuts[i]);
        const Vector2 p1 = ExitPoint(r, centre, cuts[i + 1]);
        const Vector2 pts[3] = {centre, p0, p1};
        const Vector2 uvs[3] = {MapUv(r, uv, centre), MapUv(r, uv, p0), MapUv(r, uv, p1)};
        mesh.AddTriangle(pts, uvs, color_, tex);
    }
}

std::shared_ptr<Texture> Image::mainTexture() const {
    return sprite_ ? sprite_->texture() : nullptr;
}

// Where alpha can't be tested, for want of a threshold, a sprite or a readable texture, each point
// counts as a hit.
bool Image::IsRaycastLocationValid(const Vector2& localPoint) const {
    if (alphaHitThreshold_ <= 0 || !sprite_ || !sprite_->texture()) return true;
    const std::shared_ptr<Texture2D>& tex = sprite_->texture();
    if (!tex->isReadable()) return true;
    const Rect r = DrawingRect();
    const Vector2 uv = MapUv(r, sprite_->uvRect(), localPoint);
    return tex->GetPixelBilinear(uv.x, uv.y).a >= alphaHitThreshold_;
}

}  // namespace engine
