#pragma once

#include <cstddef>
#include <memory>
#include <span>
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
    // What decoding one skin may take (bytes): 4096 x 4096 pixels of 8-bit RGBA as stored and as
    // decoded. Deeper or larger pictures are refused before they are decoded.
    static constexpr size_t kMaxDecodeBytes = 128u * 1024u * 1024u;

    // The player's skins folder: the game folder's "skins", or the data folder's before the boot set it.
    static std::string SkinsFolder();
    // Whether `fullPath` names a file inside the skins folder once links and ".." are resolved.
    static bool IsInSkinsFolder(const std::string& fullPath);
    // Test tool: a folder to read from instead (empty: the game's).
    static void SetSkinsFolderForTests(std::string folder);

    // The picture at `fullPath`, or null with the reason in `error`. `missing` is set when no file
    // exists there (not an error: the stored path is kept for when it returns).
    static std::shared_ptr<engine::Texture2D> Read(const std::string& fullPath, std::string& error,
                                                   bool& missing);
    // The picture in `bytes` (a file's whole content) as a texture named `name`, or null with the
    // reason in `error`: not a PNG or JPG, over the caps, or not decodable.
    static std::shared_ptr<engine::Texture2D> FromBytes(std::span<const unsigned char> bytes,
                                                        const std::string& name, std::string& error);
    // True when the bytes start like a PNG or a JPG file.
    static bool LooksLikePicture(const unsigned char* bytes, size_t count);
};

}  // namespace game
