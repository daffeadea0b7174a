#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

struct TrailerSaveData;
struct TruckSaveData;

// What the dealer and the garage show alike: labels that follow the language, the tab buttons,
// a vehicle's distance in the player's unit and the price line of a question or a button.
class DealerLook {
  public:
    // Keeps `label` in the player's language under text `id`, with `suffix` after it.
    static void FollowLanguage(engine::Text* label, const char* id, const std::string& suffix = {});
    // A button with a label in the player's language.
    static engine::Button* Button(engine::Transform* parent, const char* id, const char* english, int look,
                                  const engine::Vector2& anchor, const engine::Vector2& offset,
                                  const engine::Vector2& size);
    // A label in a long language shrinks (to 60 %) rather than spilling out of its box.
    static void ShrinkToFit(engine::Text* text);
    // A tab shows whether it is the chosen one.
    static void MarkTab(engine::Button* tab, bool chosen);
    // Shows or hides a part of a screen that may not be built.
    static void Show(engine::GameObject* part, bool shown);
    static void Show(engine::Button* button, bool shown);
    // "12,345 km", or in miles when the player reads miles.
    static std::string Distance(double kilometres);
    // The text, a line break, the money mark and the amount with thousands separators.
    static std::string PriceLine(const std::string& text, long long amount);
    // The model's licence name, or "-".
    static std::string LicenseOf(const TruckSaveData& truck);
    static std::string LicenseOf(const TrailerSaveData& trailer);
};

}  // namespace game
