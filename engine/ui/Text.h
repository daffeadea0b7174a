#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class TextSpriteAsset;
class TextStyleSheet;

// A label: UTF-8 text with optional rich-text markup, laid out in its rectangle with FreeType
// metrics (so sizes are known without a GPU) and drawn from the font's glyph atlas at the canvas's
// pixel scale. It tells layout groups its preferred size: the width of its longest line, and the
// height of its lines wrapped at its current width.
class Text : public Graphic, public ILayoutElement {
  public:
    Text();
    ~Text() override;

    const std::string& text() const { return text_; }
    // Also asks the text-id resolver which language text this is, so the label can be re-read
    // when the language changes.
    void SetText(std::string_view text);
    // The id of the language text the label shows; empty while it shows a text of its own.
    const std::string& textId() const { return textId_; }
    // Sets the text and its id as they are (no resolving).
    void SetTextWithId(std::string_view text, std::string_view id);

    // The game's language: the id a text was read from, or empty. Null: labels keep no ids.
    using TextIdResolver = std::function<std::string(std::string_view text)>;
    static void SetTextIdResolver(TextIdResolver resolver);
    // Every live label that shows a language text, for re-reading them all after a change.
    static std::vector<Text*> LabelsWithTextId();
    // Null goes back to the default font.
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);
    float fontSize() const { return settings_.fontSize; }
    void SetFontSize(float size);
    FontStyle fontStyle() const { return settings_.fontStyle; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return settings_.alignment; }
    void SetAlignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return settings_.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return settings_.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m);
    float lineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float s);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool v);
    // Best fit: the largest size between min and max at which the text fits its rectangle.
    bool resizeTextForBestFit() const { return settings_.bestFit; }
    void SetResizeTextForBestFit(bool v);
    float resizeTextMinSize() const { return settings_.minSize; }
    void SetResizeTextMinSize(float s);
    float resizeTextMaxSize() const { return settings_.maxSize; }
    void SetResizeTextMaxSize(float s);
    // Null: the default style sheet and sprite sheet.
    void SetStyleSheet(std::shared_ptr<TextStyleSheet> sheet);
    void SetSpriteAsset(std::shared_ptr<TextSpriteAsset> sprites);
    const TextSpriteAsset* spriteAsset() const;

    // The parsed text and its layout in the current rectangle.
    const std::vector<TextItem>& items() const;
    const TextLayoutResult& layout() const;
    std::vector<TextRun> runs() const { return RichText::Runs(items()); }
    int lineCount() const { return static_cast<int>(layout().lines.size()); }
    // The size used after best fit.
    float renderedFontSize() const { return layout().fontSize; }

    // The width of the text unwrapped and its height wrapped in `width`.
    Vector2 GetPreferredValues(float width) const;

    float preferredWidth() const override;
    float preferredHeight() const override;
    // The font's glyph atlas.
    std::shared_ptr<Texture> mainTexture() const override;

  protected:
    void OnPopulateMesh(UIMesh& mesh) override;
    bool MeshOutdated() const override;

  private:
    void Changed(bool reparse);
    float MeasureHeight(float width) const;
    TextLayoutSettings Settings(const Vector2& extents) const;
    const Font& fontRef() const;
    int PixelSize(float size) const;

    void SetTextId(std::string_view id);

    std::string text_;
    std::string textId_;
    std::shared_ptr<Font> font_;
    // The layout's settings but for the font, sprites and box, filled in when laying out.
    TextLayoutSettings settings_;
    bool richText_ = true;
    std::shared_ptr<TextStyleSheet> styles_;
    std::shared_ptr<TextSpriteAsset> sprites_;

    // Caches, each rebuilt only when what it depends on changed.
    mutable bool parsed_ = false;
    mutable std::vector<TextItem> items_;
    mutable bool laidOut_ = false;
    mutable Vector2 layoutExtents_;
    mutable TextLayoutResult layout_;
    mutable bool preferredWidthValid_ = false;
    mutable float preferredWidth_ = 0;
    mutable bool preferredHeightValid_ = false;
    mutable float preferredHeightWidth_ = 0;
    mutable float preferredHeight_ = 0;
    mutable float builtScale_ = 0;
    mutable uint64_t builtAtlas_ = 0;
};

}  // namespace engine
