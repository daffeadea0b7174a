#pragma once

#include <functional>

#include "engine/core/Core.h"

namespace game {

// Base of the level's in-game windows (part windows, workshop windows): a window is open while its
// object is active, and every open and close is told to the whole game.
class Window : public engine::Behaviour {
  public:
    using WindowEvent = engine::Event<Window*>;

    // Hooks for the subclasses and the opener; the base never runs them.
    std::function<void()> OpenAction;
    std::function<void()> CloseAction;
    // The window covers the whole screen (the hub turns the game camera off for it).
    bool isFullScreen = false;

    static inline WindowEvent OnWindowOpen;
    static inline WindowEvent OnWindowClose;

    // An override calls the base first, so the notification still comes.
    virtual void Open();
    virtual void Close();
};

}  // namespace game
