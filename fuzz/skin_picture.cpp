// A player's skin picture is a file from outside the game: any bytes must give a texture or null
// with a reason, within the skin's caps, and never make the decoder ask for more than they allow.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "game/presentation/SkinPictureReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::EnableStderr(false);
        return true;
    }();
    (void)quiet;
    std::string error;
    const auto texture = game::SkinPictureReader::FromBytes(std::span<const unsigned char>(data, size),
                                                            "fuzzed skin", error);
    if (texture) {
        if (texture->width() <= 0 || texture->width() > game::SkinPictureReader::kMaxSide) __builtin_trap();
        if (texture->height() <= 0 || texture->height() > game::SkinPictureReader::kMaxSide) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
