#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A file's contents as loaded: language packs, map texts, notes. Empty when the file could not be
// read.
class TextAsset : public Object {
  public:
    TextAsset() = default;
    TextAsset(std::string name, std::string contents)
        : Object(std::move(name)), contents_(std::move(contents)) {}

    const std::string& text() const { return contents_; }
    std::span<const uint8_t> bytes() const {
        return {reinterpret_cast<const uint8_t*>(contents_.data()), contents_.size()};
    }
    bool empty() const { return contents_.empty(); }

  private:
    std::string contents_;
};

}  // namespace engine
