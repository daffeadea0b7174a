#pragma once

#include <memory>

#include "engine/math/Color.h"

namespace engine {

class Font;

// The look of the controls DefaultControls builds: dark translucent panels with rounded corners,
// clear light text, a warm accent for primary buttons, green for positive actions, fuchsia for
// premium ones and outline ("phantom") buttons for the quiet choice.
struct UIStyle {
    std::shared_ptr<Font> font;  // null: the default font
    float fontSize = 22;
    float cornerRadius = 14;

    Color panel{0.067f, 0.078f, 0.098f, 0.88f};
    Color panelRaised{0.145f, 0.160f, 0.192f, 0.96f};
    Color panelOutline{1, 1, 1, 0.07f};
    Color shadow{0, 0, 0, 0.55f};
    Color text{0.96f, 0.97f, 0.98f, 1};
    Color textMuted{0.63f, 0.67f, 0.72f, 1};
    Color textOnAccent{0.10f, 0.07f, 0.04f, 1};
    Color accent{1.0f, 0.60f, 0.16f, 1};
    Color positive{0.22f, 0.76f, 0.44f, 1};
    Color premium{0.88f, 0.20f, 0.62f, 1};
    Color track{1, 1, 1, 0.13f};

    static const UIStyle& Default();
};

}  // namespace engine
