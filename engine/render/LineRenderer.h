#pragma once

#include <memory>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/render/DynamicMeshRenderer.h"

namespace engine {

enum class LineAlignment { View, TransformZ };

// A ribbon through points: the navigator's route, wires, debug lines. It faces each camera
// (View) or lies across the transform's forward axis (TransformZ). Its default material is
// "Unlit/Transparent" with vertex colours.
class LineRenderer : public DynamicMeshRenderer {
  public:
    LineRenderer();
    ~LineRenderer() override;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);
    const std::vector<Vector3>& positions() const { return positions_; }
    void SetPositions(std::vector<Vector3> positions);

    bool useWorldSpace() const { return worldSpace_; }
    void SetUseWorldSpace(bool world);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    LineAlignment alignment() const { return alignment_; }
    void SetAlignment(LineAlignment a) { alignment_ = a; }

    float startWidth() const { return startWidth_; }
    void SetStartWidth(float w);
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float w);
    float widthMultiplier() const { return widthMultiplier_; }
    void SetWidthMultiplier(float m);
    // When it has keys, the width along the line (0..1) replaces start and end widths.
    const AnimationCurve& widthCurve() const { return widthCurve_; }
    void SetWidthCurve(AnimationCurve c);
    Color startColor() const { return startColor_; }
    void SetStartColor(const Color& c);
    Color endColor() const { return endColor_; }
    void SetEndColor(const Color& c);
    // When set, the colour along the line replaces start and end colours.
    void SetColorGradient(const Gradient& g);
    void ClearColorGradient() { useGradient_ = false; }

    static const std::shared_ptr<Material>& defaultMaterial();

    Bounds localBounds() const override;
    void PrepareForCamera(const Camera& camera) override;

  private:
    Vector3 WorldPoint(int i) const;
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

    std::vector<Vector3> positions_;
    bool worldSpace_ = true;
    bool loop_ = false;
    LineAlignment alignment_ = LineAlignment::View;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    float widthMultiplier_ = 1.0f;
    AnimationCurve widthCurve_;
    Color startColor_{1, 1, 1, 1};
    Color endColor_{1, 1, 1, 1};
    Gradient gradient_;
    bool useGradient_ = false;
};

}  // namespace engine
