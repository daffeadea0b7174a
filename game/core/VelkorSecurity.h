#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// Integrity check of custom map files: a wrapper (SecureMapFile) holds the map JSON XOR-scrambled
// with the map key and signed with the SHA-256 of the plain JSON. The game only reads such files;
// Wrap is there for the map tools.
//
// The key is the build setting HV_MAP_FILE_KEY (34 characters); maps made for the game must be
// scrambled with the same key.
class VelkorSecurity {
  public:
    // Map files come from outside the game: anything larger is refused before it is read.
    static constexpr size_t kMaxFileBytes = size_t{64} * 1024 * 1024;
    static constexpr size_t kKeyLength = 34;

    // True when the text is a well-formed wrapper whose signature matches the unscrambled JSON, which
    // is then in `originalJsonContent`. Any failure logs one error line and returns false; on a
    // signature mismatch `originalJsonContent` keeps the decoded text, which callers ignore.
    static bool TryDecryptAndVerify(std::string_view secureFileJson, std::string& originalJsonContent);

    // The same for a file, whose size is checked before it is read.
    static bool TryDecryptAndVerifyFile(const std::string& path, std::string& originalJsonContent);

    // What reading a map file came to, for callers that tell the player why.
    enum class FileRead { Verified, Unreadable, TooLarge, Altered };
    static FileRead ReadVerifiedFile(const std::string& path, std::string& originalJsonContent);

    // The wrapper JSON of a plain JSON text (valid UTF-8), as the map tools write it.
    static std::string Wrap(std::string_view plainJson);

  private:
    static const std::string& KeyBytes();
    static std::string GetSecretKeyBytes();
    static std::string ApplyXOR(std::string_view data, std::string_view key);
    static std::string CalculateSha256Hash(std::string_view rawData);
};

}  // namespace game
