/*
 * Turns a string into textured quads in stages: the markup is parsed into items, the items are
 * laid out in the rectangle, and the glyphs are placed through the font's atlas. Each stage is
 * cached and computed on demand, and the setters only mark stages stale through Changed. The
 * parsed items are shared by layout, measuring and mesh building, whose results refer to them by
 * index. A process-wide set tracks the labels that carry a text id.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextSpriteAsset.h"
#include "engine/ui/TextStyleSheet.h"

namespace engine {

namespace {
// Glyphs larger than this would fill the atlas with a handful of letters.
constexpr int kMaxPixelSize = 512;

Text::TextIdResolver& Resolver() {
    // Never destroyed: labels may go after the statics do.
    static auto* resolver = new Text::TextIdResolver;
    return *resolver;
}

// Labels that show a language text; a label leaves when its text becomes its own or it goes.
std::unordered_set<Text*>& LabelsWithId() {
    // Also never destroyed, because ~Text erases from it.
    static auto* labels = new std::unordered_set<Text*>;
    return *labels;
}
}  // namespace

Text::Text() = default;
Text::~Text() {
    // A non-empty textId_ means the label is in the set; SetTextId keeps the two in step, and
    // leaving a destroyed label there would hand out a dangling pointer.
    if (!textId_.empty()) LabelsWithId().erase(this);
}

void Text::SetTextIdResolver(TextIdResolver resolver) {
    Resolver() = std::move(resolver);
}

std::vector<Text*> Text::LabelsWithTextId() {
    // A copy, so the caller can change labels' ids while walking it. The order is unspecified.
    return {LabelsWithId().begin(), LabelsWithId().end()};
}

void Text::SetTextId(std::string_view id) {
    if (id == textId_) return;
    textId_ = std::string(id);
    if (textId_.empty()) {
        LabelsWithId().erase(this);
    } else {
        LabelsWithId().insert(this);
    }
}

void Text::SetTextWithId(std::string_view text, std::string_view id) {
    // The id is stored before the text comparison, since the same wording can belong to a
    // different id.
    SetTextId(id);
    if (text == text_) return;
    text_ = std::string(text);
    Changed(true);
}

// Drops the cached layout and both preferred sizes. Pass true when something RichText::Parse
// receives has changed: the text, the font size, the markup switch, the style sheet or the
// sprites. Anything used only in layout can keep the parsed items.
void Text::Changed(bool reparse) {
    if (reparse) parsed_ = false;
    laidOut_ = false;
    preferredWidthValid_ = false;
    preferredHeightValid_ = false;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetText(std::string_view text) {
    if (text == text_) return;
    text_ = std::string(text);
    const TextIdResolver& resolver = Resolver();
    // Without a resolver, or for an empty text, the id is cleared, which also takes the label out
    // of the set.
    SetTextId(resolver && !text_.empty() ? resolver(text_) : std::string());
    Changed(true);
}

void Text::SetFont(std::shared_ptr<Font> font) {
    if (font == font_) return;
    font_ = std::move(font);
    Changed(false);
}

void Text::SetFontSize(float size) {
    // Negative and non-finite sizes become 0. A NaN kept here would differ from itself and force a
    // new parse on every call.
    size = std::isfinite(size) ? std::max(0.0f, size) : 0.0f;
    if (size == settings_.fontSize) return;
    settings_.fontSize = size;
    Changed(true);
}

void Text::SetFontStyle(FontStyle style) {
    if (style == settings_.fontStyle) return;
    settings_.fontStyle = style;
    Changed(false);
}

void Text::SetAlignment(TextAnchor a) {
    if (a == settings_.alignment) return;
    settings_.alignment = a;
    // Alignment shifts lines without changing their size, so the preferred sizes stay valid and no
    // layout pass is requested.
    laidOut_ = false;
    SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    if (m == settings_.horizontalOverflow) return;
    settings_.horizontalOverflow = m;
    Changed(false);
}

void Text::SetVerticalOverflow(VerticalWrapMode m) {
    if (m == settings_.verticalOverflow) return;
    settings_.verticalOverflow = m;
    Changed(false);
}

void Text::SetLineSpacing(float s) {
    if (s == settings_.lineSpacing) return;
    settings_.lineSpacing = s;
    Changed(false);
}

void Text::SetSupportRichText(bool v) {
    if (v == richText_) return;
    richText_ = v;
    Changed(true);
}

void Text::SetResizeTextForBestFit(bool v) {
    if (v == settings_.bestFit) return;
    settings_.bestFit = v;
    Changed(false);
}

void Text::SetResizeTextMinSize(float s) {
    settings_.minSize = s;
    Changed(false);
}

void Text::SetResizeTextMaxSize(float s) {
    settings_.maxSize = s;
    Changed(false);
}

void Text::SetStyleSheet(std::shared_ptr<TextStyleSheet> sheet) {
    styles_ = std::move(sheet);
    Changed(true);
}

void Text::SetSpriteAsset(std::shared_ptr<TextSpriteAsset> sprites) {
    sprites_ = std::move(sprites);
    Changed(true);
}

const TextSpriteAsset* Text::spriteAsset() const {
    return sprites_ ? sprites_.get() : TextSpriteAsset::Default().get();
}

std::shared_ptr<Texture> Text::mainTexture() const {
    return fontRef().atlas();
}

const Font& Text::fontRef() const {
    return font_ ? *font_ : *Font::Default();
}

const std::vector<TextItem>& Text::items() const {
    if (!parsed_) {
        const TextStyleSheet* sheet = styles_ ? styles_.get() : TextStyleSheet::Default().get();
        // The items depend on the font size as well as the text, which is why SetFontSize asks for
        // a new parse.
        RichText::Result r = RichText::Parse(text_, settings_.fontSize, richText_, sheet, spriteAsset());
        items_ = std::move(r.items);
        // Once per change of the text, not once per frame.
        for (const std::string& p : r.problems) {
            Log::Warningf("[Text] '{}': {}, shown as plain text", gameObject() ? gameObject()->name() : "",
                          p);
        }
        parsed_ = true;
    }
    return items_;
}

TextLayoutSettings Text::Settings(const Vector2& extents) const {
    // The stored settings leave out the font, sprites and box; they are resolved for each layout
    // so that a default font or sheet is looked up at that moment.
    TextLayoutSettings s = settings_;
    s.font = &fontRef();
    s.sprites = spriteAsset();
    s.extents = extents;
    return s;
}

const TextLayoutResult& Text::layout() const {
    const RectTransform* rt = rectTransform();
    const Vector2 extents = rt ? rt->rect().size() : Vector2::zero();
    // The size is compared on every call, so a resized rectangle gets a new layout even if no
    // setter ran.
    if (!laidOut_ || !extents.Equals(layoutExtents_)) {
        layout_ = TextLayout::Layout(items(), Settings(extents));
        layoutExtents_ = extents;
        laidOut_ = true;
    }
    return layout_;
}

float Text::MeasureHeight(float width) const {
    // The zero height is harmless because vertical overflow is forced. Best fit is turned off so
    // that the height is the one at the set font size, not at a size shrunk to the box.
    TextLayoutSettings s = Settings(Vector2(width, 0));
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.bestFit = false;
    return TextLayout::Layout(items(), s).size.y;
}

Vector2 Text::GetPreferredValues(float width) const {
    return Vector2(preferredWidth(), MeasureHeight(width));
}

float Text::preferredWidth() const {
    if (!preferredWidthValid_) {
        TextLayoutSettings s = Settings(Vector2::zero());
        // With wrapping off, only explicit line breaks end a line, so the result is the longest
        // line's width whatever the rectangle is.
        s.horizontalOverflow = HorizontalWrapMode::Overflow;
        s.verticalOverflow = VerticalWrapMode::Overflow;
        s.bestFit = false;
        preferredWidth_ = TextLayout::Layout(items(), s).size.x;
        preferredWidthValid_ = true;
    }
    return preferredWidth_;
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    const float width = rt ? rt->rect().width : 0;
    // The cached height belongs to one width, because a narrower rectangle can wrap into more
    // lines.
    if (!preferredHeightValid_ || width != preferredHeightWidth_) {
        preferredHeight_ = MeasureHeight(width);
        preferredHeightWidth_ = width;
        preferredHeightValid_ = true;
    }
    return preferredHeight_;
}

int Text::PixelSize(float size) const {
    const Canvas* c = canvas();
    const float scale = c ? std::max(c->scaleFactor(), 1e-3f) : 1.0f;
    // Size 20 on a canvas scaled by 1.5 is rasterised at 30 pixels. The result is at least 1, and
    // very large text is capped and then stretched by its quad.
    return std::clamp(static_cast<int>(std::lround(size * scale)), 1, kMaxPixelSize);
}

bool Text::MeshOutdated() const {
    const Canvas* c = canvas();
    const float scale = c ? c->scaleFactor() : 1.0f;
    // Compares with what OnPopulateMesh recorded last: a new scale needs glyphs of another pixel
    // size, and a new atlas generation makes the stored UVs stale.
    return scale != builtScale_ || fontRef().atlasGeneration() != builtAtlas_;
}

void Text::OnPopulateMesh(UIMesh& mesh) {
    Font& font = font_ ? *font_ : *Font::Default();
    const TextLayoutResult& l = layout();
    const std::vector<TextItem>& its = items();
    const Rect rect = rectTransform()->rect();
    // Layout positions start at the top left with y falling below zero, so adding this corner puts
    // them in the rectangle's space.
    const Vector2 origin(rect.xMin(), rect.yMax());
    const Color32 plain = color_;
    auto colorOf = [&](bool hasColor, const Color32& c) {
        if (!hasColor) return plain;
        Color32 out = c;
        // A markup colour keeps its own alpha times the label's: 200 at a label alpha of 0.5
        // becomes 100, so fading the label fades coloured words too.
        out.a = static_cast<uint8_t>(std::lround(c.a * color_.a));
        return out;
    };
    // Adding glyphs may fill the atlas and start it over; then every glyph is placed again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        mesh.Clear();
        // If the generation moves during the pass, quads already added point at old atlas places.
        // The loop then clears the mesh and repeats once.
        const uint64_t generation = font.atlasGeneration();
        const std::shared_ptr<Texture2D>& atlas = font.atlas();
        for (const TextLayoutResult::Glyph& g : l.glyphs) {
            const TextItem& it = its[static_cast<size_t>(g.item)];
            const FontStyle style = static_cast<FontStyle>(static_cast<int>(it.format.style) |
                                                           static_cast<int>(settings_.fontStyle));
            const int px = PixelSize(g.size);
            const GlyphBitmap bm = font.Glyph(it.ch, style, px);
            if (bm.empty || g.size <= 0) continue;
            // Pixels per layout unit, used to bring bitmap measures back to layout units. Size 20
            // drawn at 30 pixels gives 1.5, so a bitmap 15 pixels wide covers 10 units.
            const float k = px / g.size;
            const Rect quad(origin.x + g.pen.x + bm.offset.x / k, origin.y + g.pen.y + bm.offset.y / k,
                            bm.size.x / k, bm.size.y / k);
            mesh.AddQuad(quad, bm.uv, colorOf(it.format.hasColor, it.format.color), atlas);
        }
        for (size_t i = 0; i < l.underlines.size(); ++i) {
            Rect u = l.underlines[i];
            u.x += origin.x;
            u.y += origin.y;
            mesh.AddQuad(u, font.whiteUv(), colorOf(l.underlineHasColor[i], l.underlineColors[i]), atlas);
        }
        if (font.atlasGeneration() == generation) break;
    }
    if (const TextSpriteAsset* sprites = spriteAsset(); sprites && sprites->texture()) {
        // White keeps the pictures' own colours; only the label's alpha applies.
        const Color32 tint = Color(1, 1, 1, color_.a);
        for (const TextLayoutResult::Box& b : l.sprites) {
            Rect r = b.rect;
            r.x += origin.x;
            r.y += origin.y;
            mesh.AddQuad(r, sprites->UvOf(its[static_cast<size_t>(b.item)].sprite), tint, sprites->texture());
        }
    }
    // Runs after the passes, when the glyphs and the atlas they share are complete.
    font.UploadAtlas();
    const Canvas* c = canvas();
    builtScale_ = c ? c->scaleFactor() : 1.0f;
    // Read after the loop, so an atlas restart caused by the first pass is already counted and
    // does not trigger another rebuild.
    builtAtlas_ = font.atlasGeneration();
}

}  // namespace engine
