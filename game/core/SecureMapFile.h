#pragma once

#include <string>

#include "engine/data/JsonRecord.h"

namespace game {

// The whole content of a custom map file: the scrambled map JSON and the SHA-256 of the plain JSON.
struct SecureMapFile {
    std::string signature;  // 64 lowercase hexadecimal digits
    std::string payload;    // Base64 of the scrambled UTF-8 bytes

    HV_FIELDS(signature, payload)
};

}  // namespace game
