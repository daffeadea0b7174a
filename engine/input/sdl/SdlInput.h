#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <unordered_map>

#include "engine/input/InputBackend.h"
#include "engine/input/KeyCode.h"

namespace engine {

// Keyboard, mouse, touch, controllers and the accelerometer through SDL2. Key, text, mouse, touch and
// focus events come from the window loop, which hands every event it polls to HandleEvent;
// controllers (plugged in or out at any time) and the accelerometer are read at the start of every
// frame, so they work even where nobody pumps events.
class SdlInput : public InputBackend {
  public:
    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Makes the back end and adds it to Input; the window loop then hands it its events:
    //     auto sdl = SdlInput::Install();
    //     WindowLoop::AddEventListener([sdl](const SDL_Event& e) { sdl->HandleEvent(e); });
    static std::shared_ptr<SdlInput> Install();

    void HandleEvent(const SDL_Event& event);

    void Poll() override;
    bool touchSupported() const override;
    bool mousePresent() const override { return true; }

    static KeyCode KeyCodeFromSdl(SDL_Keycode key);

  private:
    struct Controller {
        SDL_Joystick* joystick = nullptr;
        SDL_GameController* gamepad = nullptr;  // set when SDL knows the device's layout
        int slot = -1;
    };

    void UpdateControllers();
    void ReadController(const Controller& c);
    void UpdateAccelerometer();

    bool initialized_ = false;
    std::unordered_map<SDL_JoystickID, Controller> controllers_;
    SDL_Sensor* accelerometer_ = nullptr;
};

}  // namespace engine
