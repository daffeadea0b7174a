/*
 * Loads font files through FreeType, measures characters and draws glyphs into one atlas texture
 * per font. Load finds a file by name or path and falls back to the default font; Open then fills
 * one face for each of the four styles. Advance and Kerning answer in em units for any text size,
 * while Glyph renders at a pixel size and caches the result. Glyphs are written to the atlas
 * pixels in memory and reach the texture at the next UploadAtlas. When the atlas fills up it is
 * emptied and its generation rises, which makes earlier glyph coordinates stale.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "HvPaths.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kFirstAtlasSize = 512;
constexpr int kLargestAtlasSize = 4096;
// Side in pixels of the opaque block at the atlas origin that whiteUv points into.
constexpr int kWhitePatch = 4;
// A face without a glyph file still lays text out with this advance.
constexpr float kMissingFaceAdvance = 0.55f;

// Started once on first use. A failure is remembered as null, and every later Open then fails too.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            Log::Error("[Font] FreeType could not start; text will have no glyphs");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

// Searched from front to back, so the earlier folder wins when two hold the same file.
std::vector<std::string>& SearchFolders() {
    static std::vector<std::string> folders{
#ifdef HV_SOURCE_ASSETS_DIR
        std::string(HV_SOURCE_ASSETS_DIR) + "/fonts",
#endif
        "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype", "/usr/share/fonts/opentype"};
    return folders;
}

// The transparent comparison lets Load look up a string_view without building a string.
std::map<std::string, std::shared_ptr<Font>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts;
    return fonts;
}

// An existing file is taken as given. Otherwise spaces are dropped and the folders searched, so
// "DejaVu Sans" looks for DejaVuSans.ttf, then DejaVuSans.otf. Empty when nothing matches.
std::string Resolve(std::string_view nameOrPath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!nameOrPath.empty() && fs::is_regular_file(fs::path(nameOrPath), ec)) return std::string(nameOrPath);
    std::string compact;
    for (char c : nameOrPath) {
        if (c != ' ') compact += c;
    }
    if (compact.empty()) return {};
    const bool hasExtension = fs::path(compact).has_extension();
    for (const std::string& folder : SearchFolders()) {
        for (const char* ext : {".ttf", ".otf", ""}) {
            // The name without an added extension is tried only if it brings its own.
            if (*ext == 0 && !hasExtension) continue;
            const fs::path candidate = fs::path(folder) / (compact + ext);
            if (fs::is_regular_file(candidate, ec)) return candidate.string();
        }
    }
    return {};
}

// Character in the low 32 bits, style from bit 32, pixel size from bit 40. Size 0 serves the
// advances, which do not depend on size.
uint64_t Key(char32_t c, FontStyle style, int pixelSize = 0) {
    return (static_cast<uint64_t>(pixelSize) << 40) | (static_cast<uint64_t>(style) << 32) | c;
}

}  // namespace

struct Font::Face {
    FT_Face face = nullptr;
    bool synthBold = false;
    bool synthItalic = false;
    float unitsPerEm = 1000;
    // Size last set on the FreeType face, so that Glyph sets it again only when it changes.
    int pixelSize = 0;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

Font::Font(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}
Font::~Font() = default;

void Font::AddSearchFolder(std::string folder) {
    auto& folders = SearchFolders();
    // Placed in front, so the newest folder is searched first. Names already loaded keep the font
    // they have.
    folders.insert(folders.begin(), std::move(folder));
}

// Returns an object even when its file cannot be read; such a font has no faces or atlas, and
// Advance gives its fixed fallback.
std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = [] {
        std::shared_ptr<Font> f(new Font("DejaVu Sans", kDefaultFontPath));
        if (!f->Open())
            Log::Errorf("[Font] The default font '{}' cannot be read: text is laid out without glyphs",
                        kDefaultFontPath);
        return f;
    }();
    return font;
}

std::shared_ptr<Font> Font::Load(std::string_view nameOrPath) {
    auto& registry = Registry();
    if (auto it = registry.find(nameOrPath); it != registry.end()) return it->second;
    const std::string path = Resolve(nameOrPath);
    std::shared_ptr<Font> font;
    if (path == kDefaultFontPath) {
        font = Default();
    } else if (!path.empty()) {
        font.reset(new Font(std::filesystem::path(path).stem().string(), path));
        if (!font->Open()) font.reset();
    }
    if (!font) {
        Log::Warningf("[Font] Font '{}' not found or unreadable; using DejaVu Sans", nameOrPath);
        font = Default();
    }
    // Stored under the name asked for, the fallback included, so a missing font is searched for
    // and warned about once per name.
    registry.emplace(std::string(nameOrPath), font);
    return font;
}

bool Font::Open() {
    FT_Library lib = Library();
    if (!lib) return false;
    auto open = [&](const std::string& file) -> std::unique_ptr<Face> {
        auto f = std::make_unique<Face>();
        if (FT_New_Face(lib, file.c_str(), 0, &f->face) != 0 || !f->face || !FT_IS_SCALABLE(f->face))
            return nullptr;
        f->unitsPerEm = f->face->units_per_EM > 0 ? static_cast<float>(f->face->units_per_EM) : 1000.0f;
        return f;
    };
    faces_[0] = open(path_);
    if (!faces_[0]) return false;
    FT_Face regular = faces_[0]->face;
    const float upem = faces_[0]->unitsPerEm;
    ascent_ = static_cast<float>(regular->ascender) / upem;
    // FreeType counts the descender as negative below the baseline, hence the sign. With 2000
    // units per em, an ascender of 1900, a descender of -500 and a height of 2300 give 0.95, 0.25
    // and a line height of 1.2, since 1.15 would be less than the two together.
    descent_ = -static_cast<float>(regular->descender) / upem;
    lineHeight_ = std::max(ascent_ + descent_, static_cast<float>(regular->height) / upem);

    // The family's other styles sit beside the regular file ("DejaVuSans-Bold.ttf").
    namespace fs = std::filesystem;
    const fs::path p(path_);
    const std::string stem = p.stem().string(), ext = p.extension().string();
    // Indexed by style: bit 0 is bold and bit 1 italic, as the tests below and the cast in FaceFor
    // rely on.
    const std::vector<std::string> suffixes[4] = {{},
                                                  {"-Bold", "Bold", "-bold"},
                                                  {"-Oblique", "-Italic", "Italic", "-italic"},
                                                  {"-BoldOblique", "-BoldItalic", "BoldItalic"}};
    for (int s = 1; s < 4; ++s) {
        for (const std::string& suffix : suffixes[s]) {
            std::error_code ec;
            const fs::path candidate = p.parent_path() / (stem + suffix + ext);
            if (!fs::is_regular_file(candidate, ec)) continue;
            // A file that exists but cannot be opened does not end the search; the next suffix is
            // tried.
            if ((faces_[s] = open(candidate.string()))) break;
        }
    }
    // Missing styles are made up from the regular face.
    for (int s = 1; s < 4; ++s) {
        if (faces_[s]) continue;
        // Opened again rather than shared, because each style keeps its own flags and pixel size.
        faces_[s] = open(path_);
        if (!faces_[s]) continue;
        faces_[s]->synthBold = (s & 1) != 0;
        faces_[s]->synthItalic = (s & 2) != 0;
    }
    ClearAtlas(kFirstAtlasSize);
    return true;
}

Font::Face* Font::FaceFor(FontStyle style) const {
    // Falls back to the regular face; null only when that one is missing too.
    Face* f = faces_[static_cast<int>(style)].get();
    return f ? f : faces_[0].get();
}

bool Font::HasGlyph(char32_t c) const {
    const Face* f = FaceFor(FontStyle::Normal);
    return f && FT_Get_Char_Index(f->face, c) != 0;
}

float Font::Advance(char32_t c, FontStyle style) const {
    // Works in font units divided by the em: 1000 units of 2000 give 0.5, which is 8 pixels at
    // size 16. A character that fails to load caches the fallback advance.
    const uint64_t key = Key(c, style);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    float advance = kMissingFaceAdvance;
    if (Face* f = FaceFor(style)) {
        const FT_UInt index = FT_Get_Char_Index(f->face, c);
        if (FT_Load_Glyph(f->face, index, FT_LOAD_NO_SCALE) == 0) {
            advance = static_cast<float>(f->face->glyph->advance.x) / f->unitsPerEm;
            // FreeType's emboldening widens each glyph by a 24th of an em.
            if (f->synthBold) advance += 1.0f / 24.0f;
        }
    }
    advances_.emplace(key, advance);
    return advance;
}

float Font::Kerning(char32_t left, char32_t right, FontStyle style) const {
    const Face* f = FaceFor(style);
    if (!f || !FT_HAS_KERNING(f->face)) return 0;
    FT_Vector delta{0, 0};
    const FT_UInt l = FT_Get_Char_Index(f->face, left), r = FT_Get_Char_Index(f->face, right);
    // Index 0 is the missing glyph, which has no meaningful kerning.
    if (l == 0 || r == 0 || FT_Get_Kerning(f->face, l, r, FT_KERNING_UNSCALED, &delta) != 0) return 0;
    return static_cast<float>(delta.x) / f->unitsPerEm;
}

void Font::ClearAtlas(int size) {
    if (!atlas_) {
        atlas_ = Texture2D::Create(size, size, TextureFormat::Alpha8, false, "Font Atlas " + name_);
        atlas_->SetWrapMode(TextureWrapMode::Clamp);
    } else {
        atlas_->Reinitialize(size, size, TextureFormat::Alpha8, false);
    }
    // These entries hold coordinates into the old contents, so they must go together with the
    // pixels.
    glyphs_.clear();
    ++atlasGeneration_;
    auto& px = atlas_->mutablePixels();
    for (int y = 0; y < kWhitePatch; ++y) {
        for (int x = 0; x < kWhitePatch; ++x) px[static_cast<size_t>(y * size + x)] = 255;
    }
    // Packing starts to the right of the white block with a one-pixel gap, and the shelf is at
    // least as high as the block, so glyphs cannot overwrite it.
    shelfX_ = kWhitePatch + 1;
    shelfY_ = 0;
    shelfH_ = kWhitePatch;
    atlasDirty_ = true;
}

// The inner 2 by 2 pixels of the block; the one-pixel margin keeps texture filtering from mixing
// in its neighbours.
Rect Font::whiteUv() const {
    const float s = atlas_ ? static_cast<float>(atlas_->width()) : 1.0f;
    return {1.0f / s, 1.0f / s, (kWhitePatch - 2) / s, (kWhitePatch - 2) / s};
}

// Fills shelves from left to right, with a pixel free after each glyph. In a 512 atlas at shelfX_
// 500, a width of 12 needs 513, so a new shelf starts above the tallest glyph of the current one.
bool Font::Pack(int w, int h, int& x, int& y) {
    const int size = atlas_->width();
    if (w + 1 > size || h + 1 > size) return false;
    if (shelfX_ + w + 1 > size) {
        shelfY_ += shelfH_ + 1;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h + 1 > size) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

GlyphBitmap Font::Glyph(char32_t c, FontStyle style, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const uint64_t key = Key(c, style, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    GlyphBitmap glyph;
    Face* f = FaceFor(style);
    if (!f || !atlas_) return glyph;
    if (f->pixelSize != pixelSize) {
        FT_Set_Pixel_Sizes(f->face, 0, static_cast<FT_UInt>(pixelSize));
        f->pixelSize = pixelSize;
    }
    const FT_UInt index = FT_Get_Char_Index(f->face, c);
    if (FT_Load_Glyph(f->face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
        // Failures are cached as empty glyphs, so they are not tried again on each use.
        glyphs_.emplace(key, glyph);
        return glyph;
    }
    FT_GlyphSlot slot = f->face->glyph;
    // Both change the outline in the slot, so they must come before it is rendered.
    if (f->synthBold) FT_GlyphSlot_Embolden(slot);
    if (f->synthItalic) FT_GlyphSlot_Oblique(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        glyphs_.emplace(key, glyph);
        return glyph;
    }
    const FT_Bitmap& bm = slot->bitmap;
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    // Characters without ink, such as a space, take no room in the atlas.
    if (w == 0 || h == 0) {
        glyphs_.emplace(key, glyph);
        return glyph;
    }
    int x = 0, y = 0;
    if (!Pack(w, h, x, y)) {
        // Full: start over in a larger atlas (or the same size at the largest); meshes made with
        // the old one see the new generation and rebuild.
        ClearAtlas(std::min(atlas_->width() * 2, kLargestAtlasSize));
        // Not cached, so a glyph still too large is tried again on the next call, when the atlas
        // can double once more up to its limit.
        if (!Pack(w, h, x, y)) return glyph;
    }
    // Read after packing, which may have changed the atlas size.
    const int size = atlas_->width();
    auto& px = atlas_->mutablePixels();
    for (int row = 0; row < h; ++row) {
        // FreeType rows run top-down, the atlas's bottom-up.
        const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
        // For a glyph 3 rows high, row 0 lands on y + 2 and row 2 on y.
        uint8_t* dst = &px[static_cast<size_t>((y + h - 1 - row) * size + x)];
        std::copy(src, src + w, dst);
    }
    atlasDirty_ = true;
    const float s = static_cast<float>(size);
    glyph.uv = Rect(x / s, y / s, w / s, h / s);
    // The offset runs from the baseline to the bottom edge: a top of 10 with a height of 12 gives
    // -2, two pixels below it.
    glyph.offset = Vector2(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - h));
    glyph.size = Vector2(static_cast<float>(w), static_cast<float>(h));
    glyph.empty = false;
    glyphs_.emplace(key, glyph);
    return glyph;
}

// Glyphs added since the last call go up together; without new ones this does nothing.
void Font::UploadAtlas() {
    if (!atlasDirty_ || !atlas_) return;
    atlas_->Apply(false);
    atlasDirty_ = false;
}

}  // namespace engine
