#pragma once

#include <memory>
#include <string>

namespace engine {
class Texture2D;
}

namespace game {

// Reads a player's skin picture named by a save record or the paint shop. The path comes from a
// file the player can edit, so only files inside the skins folder are read (links resolved), only
// up to a size cap, and only PNG or JPG pictures; anything else gives null and one warning, and the
// caller shows the base paint.
class SkinPictureReader {
  public:
    static constexpr size_t kMaxFileBytes = 16u * 1024u * 1024u;
    static constexpr int kMaxSide = 4096;  // pixels

    // The player's skins folder: the game folder's "skins", or the data folder's before the boot set it.
    static std::string SkinsFolder();
    // Test tool: a folder to read from instead (empty: the game's).
    static void SetSkinsFolderForTests(std::string folder);

    // The picture at `fullPath`, or null with the reason in `error`. `missing` is set when no file
    // exists there (not an error: the stored path is kept for when it returns).
    static std::shared_ptr<engine::Texture2D> Read(const std::string& fullPath, std::string& error,
                                                   bool& missing);
    // True when the bytes start like a PNG or a JPG file.
    static bool LooksLikePicture(const unsigned char* bytes, size_t count);
};

}  // namespace game
