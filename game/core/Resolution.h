#pragma once

#include <string>
#include <vector>

namespace game {

// Preset screen resolutions by aspect ratio, as "<width>x<height>" texts, largest first.
class Resolution {
  public:
    int width = 0;
    int height = 0;
    std::vector<std::string> resolutions16x9;
    std::vector<std::string> resolutions18x9;
    std::vector<std::string> resolutions4x3;
    std::vector<std::string> resolutions19x9;
    float aspect19x9 = 2.1f;
    float aspect18x9 = 2.0f;
    float aspect16x9 = 1.7f;
    float aspect4x3 = 1.3f;

    Resolution();
    Resolution(int width, int height);

    // The largest entry of the main camera's aspect list that is at most `maxHeight` tall; empty
    // when none is.
    std::string GetBestResolution(int maxHeight) const;
    // The same for a given aspect ratio (width / height).
    std::string GetBestResolution(int maxHeight, float aspect) const;
};

}  // namespace game
