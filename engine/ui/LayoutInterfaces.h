#pragma once

namespace engine {

// What a component tells the layout about the size it wants. Negative values mean "no opinion".
// Sizes are computed bottom-up, widths before heights (a text's height depends on its width).
class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // Among the elements of one object the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 0; }
};

// A component that sets rectangles during layout, top-down, widths before heights.
class ILayoutController {
  public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Sets its children's rectangles.
class ILayoutGroup : public ILayoutController {};

// Sets its own rectangle (run before the groups of the same object).
class ILayoutSelfController : public ILayoutController {};

// An element its parent's layout group leaves alone.
class ILayoutIgnorer {
  public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
