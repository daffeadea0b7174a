/*
 * Picks a preset resolution in two steps: the aspect ratio selects one list, then the first entry
 * that fits the height limit wins. This relies on each list running from tallest to shortest.
 */
#include "game/core/Resolution.h"

#include <charconv>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace game {

Resolution::Resolution()
    : resolutions16x9{"1920x1080", "1280x720", "1024x576", "768x432", "640x360", "512x288"},
      resolutions18x9{"2960x1440", "2220x1080", "1480x720", "1184x576", "740x360"},
      resolutions4x3{"1920x1440", "1600x1200", "1440x1080", "1280x960", "960x720", "800x600", "640x480"},
      resolutions19x9{"2688x1242", "2436x1125", "1792x828", "1344x621"} {}

Resolution::Resolution(int w, int h) : Resolution() {
    width = w;
    height = h;
}

std::string Resolution::GetBestResolution(int maxHeight) const {
    // Stays 0 without a camera and with a screen of no height, which leads to the 16:9 list.
    float aspect = 0;
    if (const engine::Camera* camera = engine::Camera::main()) {
        aspect = camera->aspect();
    } else if (engine::Screen::height() > 0) {
        aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    }
    return GetBestResolution(maxHeight, aspect);
}

std::string Resolution::GetBestResolution(int maxHeight, float aspect) const {
    // Thresholds are tested from widest to narrowest. 1920x1080 gives about 1.78, below 2.0 and
    // above 1.7, so 16:9 is used; anything under 1.3, such as a portrait screen, gets 16:9 too.
    const std::vector<std::string>& list = aspect >= aspect19x9   ? resolutions19x9
                                           : aspect >= aspect18x9 ? resolutions18x9
                                           : aspect >= aspect16x9 ? resolutions16x9
                                           : aspect >= aspect4x3  ? resolutions4x3
                                                                  : resolutions16x9;
    for (const std::string& entry : list) {
        const size_t x = entry.find('x');
        if (x == std::string::npos) continue;
        int entryHeight = 0;
        const char* first = entry.data() + x + 1;
        const char* last = entry.data() + entry.size();
        if (std::from_chars(first, last, entryHeight).ec != std::errc()) continue;
        // With a limit of 700 the 16:9 list passes over 1080 and 720 and returns "1024x576".
        // Entries without a readable height were skipped above.
        if (entryHeight <= maxHeight) return entry;
    }
    return {};
}

}  // namespace game
