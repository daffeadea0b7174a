/*
 * Copies and pastes text through SDL while its video subsystem is up, and through a string in the
 * process otherwise.
 */
#include "engine/input/Clipboard.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {

std::string& Local() {
    static std::string text;
    return text;
}

bool HasDesktop() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

std::string Clipboard::GetText() {
    if (!HasDesktop()) return Local();
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    // SDL allocated this text, so it is freed once copied.
    SDL_free(text);
    return result;
}

void Clipboard::SetText(const std::string& utf8) {
    Local() = utf8;
    if (HasDesktop()) SDL_SetClipboardText(utf8.c_str());
}

}  // namespace engine
