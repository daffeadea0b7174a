/*
 * Turns the argument list into an AppOptions in one pass from left to right. Options with a value
 * consume the next argument, numbers go through a strict parser, and arguments that match no
 * option are collected for the game. The first bad option ends the pass, and the half-filled
 * result is dropped in favour of the error text.
 */
#include "engine/app/AppOptions.h"

#include <charconv>
#include <cstring>

namespace engine {

namespace {
// Accepts the text only if the number uses all of it, so 12abc and an empty string both fail. For
// whole numbers from_chars also refuses leading spaces, a plus sign, a minus sign on an unsigned
// type and values out of range.
template <typename T>
bool ParseNumber(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    if constexpr (std::is_floating_point_v<T>) {
        char* stop = nullptr;
        out = static_cast<T>(std::strtod(text, &stop));
        return stop == end && stop != text;
    } else {
        auto r = std::from_chars(text, end, out);
        return r.ec == std::errc() && r.ptr == end;
    }
}
}  // namespace

std::optional<AppOptions> AppOptions::Parse(int argc, const char* const* argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i on to the next argument, so the loop does not read the value as an option. The
        // argument is taken as it is, even if it starts with dashes.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = a + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--frames" || a == "--seed" || a == "--width" || a == "--height" ||
                   a == "--screenshot-frame") {
            const char* v = value("a whole number");
            if (!v) return std::nullopt;
            bool ok = true;
            // -1 is refused here, so a run until quit is asked for by leaving --frames out.
            if (a == "--frames") ok = ParseNumber(v, o.frames) && o.frames >= 0;
            if (a == "--seed") ok = ParseNumber(v, o.seed);
            if (a == "--width") ok = ParseNumber(v, o.width) && o.width > 0;
            if (a == "--height") ok = ParseNumber(v, o.height) && o.height > 0;
            if (a == "--screenshot-frame") ok = ParseNumber(v, o.screenshotFrame) && o.screenshotFrame >= 0;
            if (!ok) {
                error = a + ": '" + v + "' is not a valid number";
                return std::nullopt;
            }
        } else if (a == "--frame-time") {
            const char* v = value("seconds");
            if (!v) return std::nullopt;
            // Written as a negated test so that NaN, which strtod can parse, is refused as well.
            if (!ParseNumber(v, o.frameTime) || !(o.frameTime > 0)) {
                error = a + ": '" + v + "' is not a valid time";
                return std::nullopt;
            }
        } else if (a == "--data-dir" || a == "--documents-dir" || a == "--screenshot" || a == "--scene") {
            const char* v = value("a value");
            if (!v) return std::nullopt;
            if (a == "--data-dir") o.dataDir = v;
            if (a == "--documents-dir") o.documentsDir = v;
            if (a == "--screenshot") o.screenshot = v;
            if (a == "--scene") o.scene = v;
        } else if (a == "--help" || a == "-h") {
            // Help leaves by the error path: the caller gets nullopt with the usage text in error.
            error = Usage();
            return std::nullopt;
        } else {
            o.extra.push_back(a);
        }
    }
    return o;
}

std::string AppOptions::Usage() {
    return "usage: haulvane2 [--headless] [--frames N] [--frame-time S] [--seed N] [--data-dir DIR]\n"
           "                 [--documents-dir DIR] [--screenshot FILE] [--screenshot-frame N]\n"
           "                 [--width W] [--height H] [--fullscreen] [--scene NAME]\n";
}

}  // namespace engine
