#pragma once

#include <string>

namespace engine {

// The desktop's clipboard, as UTF-8 text. Without a video session (headless runs, tests) it is a
// clipboard of the process's own, so copy and paste still work between the game's text fields.
class Clipboard {
  public:
    static std::string GetText();
    static void SetText(const std::string& utf8);
};

}  // namespace engine
