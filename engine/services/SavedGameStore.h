#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The local saved-games store: one folder per saved game under a root folder, holding the data
// bytes, a small JSON description and the cover picture (PNG). Each file is written aside and
// renamed, so a failed write leaves the previous saved game readable.
class SavedGameStore {
  public:
    struct Metadata {
        std::string description;
        double playedTimeSeconds = 0;   // seconds
        std::vector<uint8_t> coverPng;  // empty: no cover
    };
    struct SavedGame {
        std::vector<uint8_t> data;
        Metadata metadata;
    };

    explicit SavedGameStore(std::string rootFolder);

    const std::string& root() const { return root_; }
    // The error text, or empty when the saved game was written.
    std::string Write(const std::string& name, const std::vector<uint8_t>& data,
                      const Metadata& metadata) const;
    // Absent when no saved game of that name exists or its data cannot be read.
    std::optional<SavedGame> Read(const std::string& name) const;
    bool Exists(const std::string& name) const;

  private:
    std::string FolderOf(const std::string& name) const;
    std::string root_;
};

}  // namespace engine
