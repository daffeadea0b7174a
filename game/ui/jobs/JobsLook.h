#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Behaviour;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class LoadSpecs;
class TrailerSpecs;
class TruckSpecs;
struct JobMenuData;

// The look shared by the maps and jobs screen, its dialog and the licences screen: colours, labels
// placed by anchors, and the small vehicle and cargo pictures drawn from rounded shapes.
class JobsLook {
  public:
    // Bar and entry colours of official and custom maps.
    static engine::Color OfficialBlue() { return {0.20f, 0.46f, 0.86f, 1}; }
    static engine::Color CustomRed() { return {0.82f, 0.25f, 0.25f, 1}; }
    static engine::Color Money() { return {0.42f, 0.86f, 0.50f, 1}; }
    static engine::Color Star() { return {1.0f, 0.80f, 0.25f, 1}; }
    static engine::Color Refused() { return {0.95f, 0.36f, 0.32f, 1}; }
    static engine::Color Row() { return {1, 1, 1, 0.06f}; }

    // The object a menu screen builds in: on the screen's own canvas, or on a canvas made for it
    // (kept in `ownCanvas` for the screen to destroy with itself), filling it, named `name`.
    static engine::GameObject* ScreenRoot(engine::Behaviour& screen, const std::string& name,
                                          int sortingOrder, engine::Ref<engine::GameObject>& ownCanvas);

    // A label at `anchor` of its parent, `offset` units from it, in a box of `size`.
    static engine::Text* Label(engine::Transform* parent, const std::string& text, float fontSize,
                               const engine::Color& color, const engine::Vector2& anchor,
                               const engine::Vector2& offset, const engine::Vector2& size, bool bold = false,
                               int alignment = 0);
    // A plain rounded box placed the same way.
    static engine::Image* Box(engine::Transform* parent, const engine::Color& color, float radius,
                              const engine::Vector2& anchor, const engine::Vector2& offset,
                              const engine::Vector2& size);
    // An object filling its parent.
    static engine::RectTransform* Fill(engine::GameObject* go);

    // Pictures of `size` (width; the height follows), centred on `offset` from the parent's `anchor`.
    static engine::GameObject* TruckPicture(engine::Transform* parent, const TruckSpecs* truck,
                                            const engine::Color& color, const engine::Vector2& anchor,
                                            const engine::Vector2& offset, float width);
    static engine::GameObject* TrailerPicture(engine::Transform* parent, const TrailerSpecs* trailer,
                                              const engine::Color& color, const engine::Vector2& anchor,
                                              const engine::Vector2& offset, float width);
    static engine::GameObject* CargoPicture(engine::Transform* parent, const LoadSpecs* load,
                                            const engine::Vector2& anchor, const engine::Vector2& offset,
                                            float side);
    // A small round mark (ownership, boost) with a letter in it.
    static engine::GameObject* Badge(engine::Transform* parent, const std::string& letter,
                                     const engine::Color& color, const engine::Vector2& anchor,
                                     const engine::Vector2& offset, float diameter);
    // The flag of a country code ("USA", "ARG", "CHI", "BRA"); null for a code without one.
    static engine::GameObject* Flag(engine::Transform* parent, const std::string& code, float height);
    // The flag for an unknown country.
    static engine::GameObject* NoFlag(engine::Transform* parent, float height);

    // The colour a cargo is drawn in.
    static engine::Color CargoColor(const LoadSpecs* load);

    // The text id of what the company lends for an offer (its truck, its trailer or both); empty
    // when the player takes it with his own rig.
    static std::string LentRigTextId(const JobMenuData& offer);
    // Shows on `label`, in the current language and following it, what the company lends for the
    // offer; hides the label when nothing is lent.
    static void ShowLentRig(engine::Text* label, const JobMenuData& offer);
};

}  // namespace game
