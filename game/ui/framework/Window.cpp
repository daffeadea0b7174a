/*
 * Switches the window's object first, then raises the matching event with it.
 */
#include "game/ui/framework/Window.h"

namespace game {

void Window::Open() {
    gameObject()->SetActive(true);
    OnWindowOpen(this);
}

void Window::Close() {
    gameObject()->SetActive(false);
    OnWindowClose(this);
}

}  // namespace game
