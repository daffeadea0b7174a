#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture2D;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// A glyph as drawn at one pixel size: its place in the atlas and its box relative to the pen on
// the baseline, in pixels.
struct GlyphBitmap {
    Rect uv;
    Vector2 offset;  // lower-left corner from the pen
    Vector2 size;
    bool empty = true;
};

// A font family read with FreeType: regular, bold, italic and bold-italic faces (made up from the
// regular face when the family has no file for a style). Metrics are resolution independent (per
// unit of font size) so layout works without a GPU; glyphs are drawn on demand into one CPU atlas
// per font that the renderer uploads.
class Font {
  public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // A family by name ("DejaVuSans", "DejaVu Sans") or a file path. A font that cannot be found
    // or read logs one warning and gives DejaVu Sans.
    static std::shared_ptr<Font> Load(std::string_view nameOrPath);
    static std::shared_ptr<Font> Default();
    // Where Load looks for names (the game's fonts folder first).
    static void AddSearchFolder(std::string folder);

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }

    // Per unit of font size.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // positive, below the baseline
    float lineHeight() const { return lineHeight_; }
    float Advance(char32_t c, FontStyle style) const;
    float Kerning(char32_t left, char32_t right, FontStyle style) const;
    bool HasGlyph(char32_t c) const;

    // Draws the glyph into the atlas if it is not there yet.
    GlyphBitmap Glyph(char32_t c, FontStyle style, int pixelSize);
    // A white patch of the atlas, for underlines.
    Rect whiteUv() const;
    const std::shared_ptr<Texture2D>& atlas() const { return atlas_; }
    // Bumped whenever the atlas was cleared (glyphs of earlier meshes moved).
    uint64_t atlasGeneration() const { return atlasGeneration_; }
    // Sends new glyphs to the GPU (once per frame at most).
    void UploadAtlas();
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }

  private:
    struct Face;
    explicit Font(std::string name, std::string path);
    bool Open();
    Face* FaceFor(FontStyle style) const;
    void ClearAtlas(int size);
    bool Pack(int w, int h, int& x, int& y);

    std::string name_;
    std::string path_;
    std::unique_ptr<Face> faces_[4];
    float ascent_ = 0.8f, descent_ = 0.2f, lineHeight_ = 1.2f;
    mutable std::unordered_map<uint64_t, float> advances_;
    std::unordered_map<uint64_t, GlyphBitmap> glyphs_;
    std::shared_ptr<Texture2D> atlas_;
    uint64_t atlasGeneration_ = 1;
    bool atlasDirty_ = false;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

}  // namespace engine
