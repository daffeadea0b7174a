#pragma once

namespace game {

// The small pictures texts show inline ("<sprite name=license>"): the licence, fleet, map, money,
// premium-coin, experience-star and discount signs, drawn once into one sheet from the HUD's
// symbols. Installed at start-up and removed before the engine goes, so no texture outlives it.
struct TextSprites {
    static void Install();
    static void Uninstall();
};

}  // namespace game
