#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What the executable was asked to do, from its command line.
struct AppOptions {
    bool headless = false;
    int frames = -1;                 // -1: until quit
    float frameTime = 1.0f / 60.0f;  // the headless loop's fixed frame time
    uint32_t seed = 12345;
    std::string dataDir;       // overrides the persistent data folder
    std::string documentsDir;  // overrides the documents folder
    std::string screenshot;    // PNG written after `frames` frames (or after screenshotFrame)
    int screenshotFrame = -1;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string scene;               // the first scene to load; empty: the game's own choice
    std::vector<std::string> extra;  // arguments the engine does not know, for the game

    // Parses argv; on an error fills `error` and returns nullopt.
    static std::optional<AppOptions> Parse(int argc, const char* const* argv, std::string& error);
    static std::string Usage();
};

}  // namespace engine
