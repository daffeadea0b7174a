#include "game/core/Base64.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace game {

namespace {

struct EncodeContextDeleter {
    void operator()(EVP_ENCODE_CTX* ctx) const { EVP_ENCODE_CTX_free(ctx); }
};

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    // EVP_EncodeBlock takes an int length: encode in slices that fit, each a whole number of groups.
    constexpr size_t kSlice = (INT_MAX / 4 / 3) * 3;
    out.reserve((bytes.size() + 2) / 3 * 4 + 1);
    for (size_t at = 0; at < bytes.size(); at += kSlice) {
        const std::string_view slice = bytes.substr(at, kSlice);
        std::string encoded((slice.size() + 2) / 3 * 4 + 1, '\0');
        const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), Bytes(slice),
                                            static_cast<int>(slice.size()));
        out.append(encoded.data(), static_cast<size_t>(written));
    }
    return out;
}

bool Base64::Decode(std::string_view text, std::string& bytes, std::string& error) {
    bytes.clear();
    error.clear();
    if (text.size() > static_cast<size_t>(INT_MAX)) {
        error = "the text is too long to decode";
        return false;
    }
    std::unique_ptr<EVP_ENCODE_CTX, EncodeContextDeleter> ctx(EVP_ENCODE_CTX_new());
    if (!ctx) {
        error = "out of memory";
        return false;
    }
    EVP_DecodeInit(ctx.get());
    std::string out(text.size() / 4 * 3 + 3, '\0');
    int produced = 0;
    if (EVP_DecodeUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &produced, Bytes(text),
                         static_cast<int>(text.size())) < 0) {
        error = "the text is not valid Base64 (a character outside the alphabet or misplaced padding)";
        return false;
    }
    int tail = 0;
    if (EVP_DecodeFinal(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + produced, &tail) < 0) {
        error = "the text is not valid Base64 (its length does not end on a whole group of four)";
        return false;
    }
    out.resize(static_cast<size_t>(produced + tail));
    bytes = std::move(out);
    return true;
}

}  // namespace game
