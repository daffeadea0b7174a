#include "game/core/VelkorSecurity.h"

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/data/JsonRecord.h"
#include "engine/platform/Files.h"
#include "game/core/Base64.h"
#include "game/core/SecureHelper.h"
#include "game/core/SecureMapFile.h"
#include "game/core/Utf8.h"

#ifndef HV_MAP_FILE_KEY
#error "HV_MAP_FILE_KEY, the scramble key of custom maps, comes from the build (game/CMakeLists.txt)"
#endif

namespace game {

namespace {

constexpr std::string_view kTag = "[VelkorSecurity] ";

// The key's characters are kept as UTF-16 codes masked by position, so that the key's text is
// not stored as such in the program.
constexpr uint16_t KeyMask(size_t index) {
    return static_cast<uint16_t>(0xA5C3u ^ ((index + 1) * 0x9E37u));
}

struct KeyCodes {
    std::array<int, VelkorSecurity::kKeyLength> codes{};
    size_t count = 0;
    bool valid = true;
};

constexpr KeyCodes ObfuscateKey(std::string_view utf8) {
    KeyCodes key;
    const auto push = [&key](uint32_t unit) {
        if (key.count < key.codes.size()) key.codes[key.count] = KeyMask(key.count) ^ static_cast<int>(unit);
        ++key.count;
    };
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
        if (i + length > utf8.size()) {
            key.valid = false;
            break;
        }
        uint32_t cp = length == 1   ? lead
                      : length == 2 ? (lead & 0x1Fu)
                      : length == 3 ? (lead & 0x0Fu)
                                    : (lead & 0x07u);
        for (size_t k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        if (cp >= 0x10000) {
            push(0xD800 + ((cp - 0x10000) >> 10));
            push(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            push(cp);
        }
        i += length;
    }
    return key;
}

constexpr KeyCodes kObfuscatedKeyCodes = ObfuscateKey(HV_MAP_FILE_KEY);
static_assert(kObfuscatedKeyCodes.valid && kObfuscatedKeyCodes.count == VelkorSecurity::kKeyLength,
              "HV_MAP_FILE_KEY must be 34 characters");

// Reads the two members of a wrapper without building the document, so that neither size nor
// nesting of what else the text holds costs memory.
class WrapperReader final : public nlohmann::json_sax<engine::Json> {
  public:
    enum class Top { Nothing, Object, Null, Other };

    SecureMapFile file;
    Top top = Top::Nothing;
    std::string error;

    bool null() override {
        if (depth_ == 0) top = Top::Null;
        return Scalar();
    }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t) override { return Scalar(); }
    bool number_unsigned(number_unsigned_t) override { return Scalar(); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(); }
    bool binary(binary_t&) override { return Scalar(); }
    bool string(string_t& value) override {
        if (depth_ == 1 && member_) *member_ = value;
        return Scalar();
    }
    bool start_object(std::size_t) override {
        if (depth_ == 0) top = Top::Object;
        return Open();
    }
    bool key(string_t& name) override {
        if (depth_ == 1)
            member_ = name == "signature" ? &file.signature : name == "payload" ? &file.payload : nullptr;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        error = ex.what();
        return false;
    }

  private:
    bool Scalar() {
        if (depth_ == 0 && top == Top::Nothing) top = Top::Other;
        member_ = nullptr;
        return true;
    }
    bool Open() {
        if (depth_ == 0 && top == Top::Nothing) top = Top::Other;
        // A member of another type than text keeps the member empty.
        if (depth_ == 1) member_ = nullptr;
        ++depth_;
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }

    int depth_ = 0;
    std::string* member_ = nullptr;
};

bool ReadFailed(std::string_view why) {
    engine::Log::Errorf("{}Falló la deserialización del SecureMapFile: {}", kTag, why);
    return false;
}

std::string TooLarge(uintmax_t size) {
    return fmt::format("the file holds {} bytes, more than the {} MiB a map file may have", size,
                       VelkorSecurity::kMaxFileBytes / (1024 * 1024));
}

}  // namespace

const std::string& VelkorSecurity::KeyBytes() {
    static const std::string key = GetSecretKeyBytes();
    return key;
}

std::string VelkorSecurity::GetSecretKeyBytes() {
    std::string key;
    const auto& codes = kObfuscatedKeyCodes.codes;
    for (size_t i = 0; i < codes.size(); ++i) {
        const uint32_t unit = static_cast<uint16_t>(codes[i] ^ KeyMask(i));
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < codes.size()) {
            const uint32_t low = static_cast<uint16_t>(codes[i + 1] ^ KeyMask(i + 1));
            Utf8::Append(key, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            ++i;
        } else {
            Utf8::Append(key, unit);
        }
    }
    return key;
}

std::string VelkorSecurity::ApplyXOR(std::string_view data, std::string_view key) {
    std::string out(data);
    if (key.empty()) return out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
    return out;
}

std::string VelkorSecurity::CalculateSha256Hash(std::string_view rawData) {
    return SecureHelper::Hash(rawData);
}

bool VelkorSecurity::TryDecryptAndVerify(std::string_view secureFileJson, std::string& originalJsonContent) {
    originalJsonContent.clear();

    if (secureFileJson.size() > kMaxFileBytes) return ReadFailed(TooLarge(secureFileJson.size()));
    WrapperReader reader;
    try {
        engine::Json::sax_parse(secureFileJson.begin(), secureFileJson.end(), &reader);
    } catch (const std::exception& e) {
        if (reader.error.empty()) reader.error = e.what();
    }
    if (!reader.error.empty()) return ReadFailed(reader.error);
    if (reader.top == WrapperReader::Top::Other) return ReadFailed("the text is not a JSON object");

    const SecureMapFile& file = reader.file;
    if (reader.top != WrapperReader::Top::Object || file.payload.empty() || file.signature.empty()) {
        engine::Log::Errorf("{}El archivo seguro no tiene firma o payload.", kTag);
        return false;
    }

    std::string scrambled;
    std::string decodeError;
    if (!Base64::Decode(file.payload, scrambled, decodeError)) {
        engine::Log::Errorf("{}Falló el descifrado (Base64 o XOR): {}", kTag, decodeError);
        return false;
    }
    originalJsonContent = Utf8::Decode(ApplyXOR(scrambled, KeyBytes()));

    if (CalculateSha256Hash(originalJsonContent) == file.signature) return true;
    engine::Log::Errorf("{}FALLO EN LA VERIFICACIÓN DE INTEGRIDAD. El mapa fue alterado.", kTag);
    return false;
}

bool VelkorSecurity::TryDecryptAndVerifyFile(const std::string& path, std::string& originalJsonContent) {
    return ReadVerifiedFile(path, originalJsonContent) == FileRead::Verified;
}

VelkorSecurity::FileRead VelkorSecurity::ReadVerifiedFile(const std::string& path,
                                                          std::string& originalJsonContent) {
    originalJsonContent.clear();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxFileBytes) {
        ReadFailed(TooLarge(size));
        return FileRead::TooLarge;
    }
    // The reported size is only a first answer: the read itself stops one byte past the cap.
    const std::optional<std::string> text = engine::Files::ReadTextAtMost(path, kMaxFileBytes);
    if (!text) {
        engine::Log::Errorf("{}The map file {} cannot be read.", kTag, path);
        return FileRead::Unreadable;
    }
    if (text->size() > kMaxFileBytes) {
        ReadFailed(fmt::format("the file reads longer than the {} MiB a map file may have",
                               kMaxFileBytes / (1024 * 1024)));
        return FileRead::TooLarge;
    }
    return TryDecryptAndVerify(*text, originalJsonContent) ? FileRead::Verified : FileRead::Altered;
}

std::string VelkorSecurity::Wrap(std::string_view plainJson) {
    SecureMapFile file;
    file.signature = CalculateSha256Hash(plainJson);
    file.payload = Base64::Encode(ApplyXOR(plainJson, KeyBytes()));
    return engine::ToJsonString(file);
}

}  // namespace game
