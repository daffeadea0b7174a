#pragma once

namespace engine {

class RectTransform;

// Runs the layout of the objects whose sizes changed, once per frame before drawing (or at once on
// demand). A request names an object; the rebuild starts at the highest layout group above it.
class LayoutRebuilder {
  public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Lays out the subtree now, e.g. to read a label's height right after setting its text.
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    // Lays out every pending request (the canvases' update calls it).
    static void RebuildPending();
    static bool isRebuilding();
    static bool hasPending();
    static void Clear();
};

}  // namespace engine
