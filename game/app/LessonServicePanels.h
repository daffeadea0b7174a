#pragma once

namespace game {

// Hands the driving school's lesson runner the on-foot pump and engine-bay panels, which live in the
// workshop above the HUD: their choices, pours and close buttons, locked and unlocked by the lesson.
class LessonServicePanels {
  public:
    static void Register();
    static void Unregister();
};

}  // namespace game
