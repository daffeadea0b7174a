/*
 * Feeds SDL input into the engine from two sides, a virtual game controller that SDL itself
 * reports and SDL events built by hand, and checks what the static Input queries then return. Each
 * scenario changes device or event state, runs one frame, and only then asserts, because presses
 * and releases show up as edges of that frame. The fixture resets the modules before installing a
 * fresh SdlInput and again on teardown.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/app/Modules.h"
#include "engine/core/PlayerLoop.h"
#include "engine/input/Input.h"
#include "engine/input/sdl/SdlInput.h"

namespace engine {
namespace {

class SdlInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetModules();
        sdl = SdlInput::Install();
    }
    void TearDown() override {
        // The fixture still holds its reference while the modules reset, so the SdlInput object
        // outlives that call and is let go only afterwards.
        ResetModules();
        sdl.reset();
    }
    static void Frame() { PlayerLoop::RunFrame(0.02f); }

    std::shared_ptr<SdlInput> sdl;
};

TEST_F(SdlInputTest, VirtualControllerReadsBackThroughNamedAxesAndButtons) {
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* handle = SDL_JoystickOpen(device);
    ASSERT_NE(handle, nullptr) << SDL_GetError();

    SDL_JoystickSetVirtualAxis(handle, 0, 32767);
    // Axis names count from one but button names from zero: SDL axis 2 reads back as "axis3", SDL
    // button 3 as "button3". The raw value -16384 is about half the negative range, hence -0.5.
    SDL_JoystickSetVirtualAxis(handle, 2, -16384);
    SDL_JoystickSetVirtualButton(handle, 3, SDL_PRESSED);
    Frame();
    // Stops the test here on a mismatch, since the next line indexes element 0.
    ASSERT_EQ(Input::GetJoystickNames().size(), 1u);
    EXPECT_FALSE(Input::GetJoystickNames()[0].empty());
    EXPECT_NEAR(Input::GetAxisRaw("axis1"), 1.0f, 1e-4f);
    EXPECT_NEAR(Input::GetAxisRaw("axis3"), -0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("axis2"), 0.0f);
    EXPECT_TRUE(Input::GetButton("button3"));
    EXPECT_TRUE(Input::GetButtonDown("button3"));
    EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton3));
    EXPECT_FALSE(Input::GetButton("button4"));

    // A 16-bit axis reaches one step further down than up. Dividing -32768 by 32767 would give
    // about -1.00003, which the float comparison rejects, so the result has to be exactly in
    // range.
    SDL_JoystickSetVirtualAxis(handle, 0, -32768);
    SDL_JoystickSetVirtualButton(handle, 3, SDL_RELEASED);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("axis1"), -1.0f);
    EXPECT_TRUE(Input::GetButtonUp("button3"));

    // Pressed again so that unplugging finds a held button to release.
    SDL_JoystickSetVirtualButton(handle, 3, SDL_PRESSED);
    Frame();
    SDL_JoystickClose(handle);
    SDL_JoystickDetachVirtual(device);
    Frame();  // unplugged: gone from the list, its button released
    EXPECT_TRUE(Input::GetJoystickNames().empty());
    EXPECT_FALSE(Input::GetButton("button3"));
    EXPECT_TRUE(Input::GetButtonUp("button3"));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("axis1"), 0.0f);
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

TEST_F(SdlInputTest, KeyboardEventsMapToKeyCodes) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    const Case cases[] = {
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {SDLK_1, KeyCode::Alpha1},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_DELETE, KeyCode::Delete},
        {SDLK_KP_0, KeyCode::Keypad0},
        {SDLK_KP_7, KeyCode::Keypad7},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_F12, KeyCode::F12},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RCTRL, KeyCode::RightControl},
        {SDLK_LALT, KeyCode::LeftAlt},
        {SDLK_PAGEDOWN, KeyCode::PageDown},
    };
    for (const Case& c : cases) EXPECT_EQ(SdlInput::KeyCodeFromSdl(c.sdl), c.key) << c.sdl;
    // A key with no engine counterpart maps to None.
    EXPECT_EQ(SdlInput::KeyCodeFromSdl(SDLK_AUDIOPLAY), KeyCode::None);

    sdl->HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_r));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
    sdl->HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_r, 1));  // auto-repeat is not a new press
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::R));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::R));
    sdl->HandleEvent(KeyEvent(SDL_KEYUP, SDLK_r));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::R));
}

TEST_F(SdlInputTest, LosingFocusReleasesKeysAndFingers) {
    sdl->HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_w));
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 42;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    sdl->HandleEvent(finger);
    Frame();
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
    ASSERT_EQ(Input::touchCount(), 1);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    sdl->HandleEvent(focus);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    // A cancelled touch stays listed for one frame so that its phase can be read, and is gone
    // after the next.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace engine
