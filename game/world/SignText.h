#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Color.h"

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

namespace game {

// A text label on a road sign or plate: a flat board in the part whose picture is the text drawn
// with the UI's font into a generated texture (one texture and material per distinct text and
// colours, shared by every label that shows it). The board faces -Z of its object, like the
// plates; the text is fitted into the board, shrinking to fit on one line.
class SignText : public engine::Behaviour {
  public:
    // Adds a label of `width` × `height` m to `parent` at `at` (local) showing `text`.
    static SignText* Create(engine::Transform* parent, const engine::Vector3& at, float width, float height,
                            const std::string& text, const engine::Color& ink, const engine::Color& board);

    const std::string& text() const { return text_; }
    void SetText(const std::string& text);

    // The sign's region names: entry i of `regionValue` (1-based into `regionNames`) goes to its
    // i-th active label in hierarchy order; values out of range, or no regions, leave the label as
    // the template made it.
    static void ApplyRegionNames(engine::GameObject& sign, const std::vector<int>& regionValue,
                                 const std::vector<std::string>& regionNames);

    // The picture of a text (cached): `pixelsHigh` tall, as wide as the board's proportions ask.
    static std::shared_ptr<engine::Texture2D> Picture(const std::string& text, int pixelsWide, int pixelsHigh,
                                                      const engine::Color& ink, const engine::Color& board);

    // Width in pixels of a text in the bold UI font at `pixelSize`.
    static float TextWidth(const std::string& text, float pixelSize);
    // Draws a text's coverage (0..1, kept where higher) into a `wide` × `high` picture, rows bottom up,
    // from `pen` along the baseline row `baseline`.
    static void DrawText(std::vector<float>& cover, int wide, int high, const std::string& text,
                         int pixelSize, float pen, float baseline);

  private:
    std::string text_;
    engine::Color ink_, board_;
    int pixelsWide_ = 256, pixelsHigh_ = 64;
};

}  // namespace game
