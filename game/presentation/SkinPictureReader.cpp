/*
 * Turns a picture file from the skins folder into a texture, giving null as soon as one check
 * fails. Read works on the path: it resolves it, compares it with SkinsFolder, checks kind and
 * size, loads the bytes and hands them to FromBytes, which tests the signature and the header
 * before decoding. The order matters: the buffer, for one, is sized only after the cap has been
 * applied. The folder override and the texture class's side limit are state shared by all callers.
 */
#include "game/presentation/SkinPictureReader.h"

#include <filesystem>
#include <fstream>
#include <span>
#include <system_error>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"
#include "game/core/QRN2Manager.h"

namespace game {

namespace fs = std::filesystem;

namespace {

std::string& FolderOverride() {
    static std::string folder;
    return folder;
}

// True when `path` lies inside `folder` once both are resolved.
bool IsInside(const fs::path& path, const fs::path& folder) {
    // Whole path components are compared, not characters: for the folder /g/skins, the file
    // /g/skins2/a.png fails at the third component, skins2 against skins.
    auto p = path.begin(), f = folder.begin();
    for (; f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // a trailing separator
        if (p == path.end() || *p != *f) return false;
    }
    return p != path.end();
}

}  // namespace

std::string SkinPictureReader::SkinsFolder() {
    if (!FolderOverride().empty()) return FolderOverride();
    if (const QRN2Manager* manager = QRN2Manager::Existing(); manager && !manager->baseGameFolder.empty())
        return engine::Files::Combine(manager->baseGameFolder, manager->skinsFolder);
    return engine::Files::Combine(engine::Application::persistentDataPath(), "skins");
}

bool SkinPictureReader::IsInSkinsFolder(const std::string& fullPath) {
    std::error_code ec;
    if (fullPath.empty()) return false;
    const fs::path folder = fs::weakly_canonical(SkinsFolder(), ec);
    if (ec) return false;
    const fs::path file = fs::weakly_canonical(fullPath, ec);
    return !ec && IsInside(file, folder);
}

void SkinPictureReader::SetSkinsFolderForTests(std::string folder) {
    FolderOverride() = std::move(folder);
}

bool SkinPictureReader::LooksLikePicture(const unsigned char* b, size_t n) {
    // The length is tested first in both conditions, so a short or empty buffer is never indexed.
    const bool png = n >= 8 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G' && b[4] == 0x0D &&
                     b[5] == 0x0A && b[6] == 0x1A && b[7] == 0x0A;
    const bool jpg = n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
    return png || jpg;
}

std::shared_ptr<engine::Texture2D> SkinPictureReader::Read(const std::string& fullPath, std::string& error,
                                                           bool& missing) {
    missing = false;
    std::error_code ec;
    // An empty path counts as missing too. `error` is left untouched here, so the caller has to
    // look at `missing` to tell this case from a refused picture.
    if (fullPath.empty() || !fs::exists(fullPath, ec)) {
        missing = true;
        return nullptr;
    }
    const fs::path folder = fs::weakly_canonical(SkinsFolder(), ec);
    // canonical needs the whole path to exist, unlike weakly_canonical. The steps below use the
    // resolved `file`, not `fullPath`, so they act on the path that was compared.
    const fs::path file = fs::canonical(fullPath, ec);
    if (ec || !IsInside(file, folder)) {
        error = "the picture is not in the skins folder " + folder.string();
        return nullptr;
    }
    if (!fs::is_regular_file(file, ec)) {
        error = "the skin is not a file";
        return nullptr;
    }
    const auto size = fs::file_size(file, ec);
    if (ec || size == 0 || size > kMaxFileBytes) {
        error =
            "the picture is empty or larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB";
        return nullptr;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    std::ifstream in(file, std::ios::binary);
    // A file that shrank since its size was taken fails here, because the read must fill the whole
    // buffer.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "the picture could not be read";
        return nullptr;
    }
    return FromBytes(bytes, file.filename().string(), error);
}

std::shared_ptr<engine::Texture2D> SkinPictureReader::FromBytes(std::span<const unsigned char> bytes,
                                                                const std::string& name, std::string& error) {
    if (!LooksLikePicture(bytes.data(), bytes.size())) {
        error = "the file is not a PNG or JPG picture";
        return nullptr;
    }
    // The header is checked before anything is made: the decoder would believe what it claims.
    if (!engine::ImageCodec::CheckBeforeDecode(bytes, kMaxSide, kMaxDecodeBytes, error)) return nullptr;
    auto texture = engine::Texture2D::Create(1024, 1024, engine::TextureFormat::DXT1, false, name);
    // The side limit is static, so other image loads see it as well. It is put back before the
    // result is looked at, so that a failed decode restores it too.
    const int previousSide = engine::Texture2D::maxImageSide();
    engine::Texture2D::SetMaxImageSide(kMaxSide);
    const bool ok = texture->LoadImage(bytes);
    engine::Texture2D::SetMaxImageSide(previousSide);
    if (!ok) {
        error = "the picture could not be decoded";
        return nullptr;
    }
    return texture;
}

}  // namespace game
