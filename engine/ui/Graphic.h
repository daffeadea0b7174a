#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture;

// Something drawn in a UI rectangle: a colour, its geometry (rebuilt only when something it
// depends on changes) and whether pointer hits stop at it. Selectables tint it by cross-fading a
// second colour that multiplies the first.
class Graphic : public Behaviour {
  public:
    Graphic();
    ~Graphic() override;

    const Color& color() const { return color_; }
    virtual void SetColor(const Color& c);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (itself included), or null.
    Canvas* canvas() const;

    // The geometry for the current rectangle, rebuilt when dirty.
    const UIMesh& mesh();
    void SetVerticesDirty() { ++meshGeneration_; }
    void SetLayoutDirty();
    void SetAllDirty();
    // Changes whenever the geometry does.
    uint64_t meshVersion() const { return meshGeneration_; }

    // Fades the tint towards a colour (alpha only, rgb only or both) over `duration` seconds of
    // game or real time.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // The tint now.
    Color tint() const;
    bool isFading() const;

    // A finer hit test than the rectangle, in local coordinates (an image's transparent pixels).
    virtual bool IsRaycastLocationValid(const Vector2& localPoint) const;
    // The texture it draws from (null: plain colour), known without building its geometry.
    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }

    // The geometry as last drawn: moved into its draw list's space and tinted, kept while neither
    // the geometry, the transform nor the tint changes (the renderer's cache).
    struct DrawCache {
        std::vector<UIVertex> vertices;
        Rect bounds;
        uint64_t meshBuild = 0;
        uint64_t transformVersion = 0;
        Color tint;
    };
    DrawCache& drawCache() { return drawCache_; }
    // Counts the rebuilds of the geometry.
    uint64_t meshBuild() const { return meshBuilds_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override;

  protected:
    // Fills the mesh for the current rectangle; the default is a plain quad of the colour.
    virtual void OnPopulateMesh(UIMesh& mesh);
    // Graphics whose geometry depends on more than their own state (text and the canvas scale).
    virtual bool MeshOutdated() const { return false; }

    Color color_ = Color::white();
    bool raycastTarget_ = true;

  private:
    Color tintFrom_ = Color::white();
    Color tintTo_ = Color::white();
    double fadeStart_ = 0;
    float fadeDuration_ = 0;
    bool fadeUnscaled_ = true;

    UIMesh mesh_;
    DrawCache drawCache_;
    uint64_t meshBuilds_ = 0;
    uint64_t meshGeneration_ = 1;
    uint64_t builtGeneration_ = 0;
    mutable Canvas* canvas_ = nullptr;
    mutable uint64_t canvasGeneration_ = 0;
};

}  // namespace engine
