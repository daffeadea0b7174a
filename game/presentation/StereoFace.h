#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace game {

class StereoMP3;
class VehicleSound;

// The face of the cab's music player on the centre stack: a small lit screen over the stack's
// screen glass and a row of buttons under it. The screen shows the music player's three lines while
// it is on, else the radio's song, band and time while the dashboard radio plays, and a volume bar;
// the buttons (and their keys) work the player and the radio.
class StereoFace : public engine::Behaviour {
  public:
    // What each button does; also its place in the row.
    enum class Control { Power, Radio, Source, Previous, PlayPause, Next, VolumeDown, VolumeUp, Count };

    engine::Ref<StereoMP3> player;
    engine::Ref<VehicleSound> radio;
    engine::Ref<engine::GameObject> screen;  // shown while the player is on or the radio plays
    engine::Ref<engine::GameObject> lights;  // the buttons' backlight, on with the player
    engine::Ref<engine::Text> lineTop, lineMiddle, lineBottom, badge;
    engine::Ref<engine::Slider> volumeBar;
    std::vector<engine::Ref<engine::Button>> buttons;  // in `Control` order

    // Builds the face over the truck's stereo screen glass (`stereoScreen`) for `player`.
    static StereoFace* Build(engine::Transform& stereoScreen, StereoMP3& player);
    // A built-in song's asset name as the screen shows it: "music_night_shift" reads "Night Shift".
    static std::string DisplayTitle(const std::string& assetName);
    // The key that presses each control.
    static const char* KeyName(Control control);

    void Press(Control control);
    // The screen as the player reads it, top line first, each line ended by a newline.
    std::string ScreenText() const;
    // One refresh of the screen from the player and the radio.
    void Refresh();

    void Update() override;
};

}  // namespace game
