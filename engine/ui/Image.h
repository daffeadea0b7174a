#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class Sprite;

// A sprite (or a plain colour without one) in its rectangle: stretched, nine-sliced (corners kept,
// edges and centre stretched), tiled, or filled up to a fraction along an axis or around a centre.
class Image : public Graphic, public ILayoutElement {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins: Horizontal Left/Right; Vertical Bottom/Top; Radial90 the corners from the
    // lower left clockwise; Radial180 and Radial360 Bottom, Left, Top, Right.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type type() const { return type_; }
    void SetType(Type t);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool v);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    // 0..1; values outside are clamped.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    // Scales the sprite's pixels per unit (thinner or thicker nine-slice borders).
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float m);
    // Hits land only where the sprite's alpha reaches this (0: the whole rectangle).
    float alphaHitTestMinimumThreshold() const { return alphaHitThreshold_; }
    void SetAlphaHitTestMinimumThreshold(float t) { alphaHitThreshold_ = t; }

    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    bool IsRaycastLocationValid(const Vector2& localPoint) const override;
    std::shared_ptr<Texture> mainTexture() const override;

    float preferredWidth() const override;
    float preferredHeight() const override;

  protected:
    void OnPopulateMesh(UIMesh& mesh) override;

  private:
    Rect DrawingRect() const;
    void AddSimple(UIMesh& mesh, const Rect& r) const;
    void AddSliced(UIMesh& mesh, const Rect& r) const;
    void AddTiled(UIMesh& mesh, const Rect& r) const;
    void AddFilled(UIMesh& mesh, const Rect& r) const;
    void AddRadial(UIMesh& mesh, const Rect& r) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    float ppuMultiplier_ = 1.0f;
    float alphaHitThreshold_ = 0;
};

}  // namespace engine
