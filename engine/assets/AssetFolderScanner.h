#pragma once

#include <string>

#include "engine/assets/ResourceLocator.h"

namespace engine {

// Builds the locations of one assets folder from its manifests and its layout (the conventions are
// described in engine/assets/README.md). Problems are logged and skipped: a broken manifest costs
// its own entries, never the rest of the folder.
class AssetFolderScanner {
  public:
    static ResourceLocator Scan(const std::string& root);

    static bool IsImageFile(std::string_view path);
    static bool IsAudioFile(std::string_view path);
};

}  // namespace engine
