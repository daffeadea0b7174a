#pragma once

#include <string>

#include "engine/core/Core.h"

namespace game {

class Visible;

// Gives a built part that carries lights its street-light controller and the trigger that tells
// the controller whether the part is in view; the world builder runs it on every fresh instance.
class StreetLightSetUp {
  public:
    // Whether a light shines among the part's descendants (enabled, on an active object). A sign's
    // lamp starts switched off: its own controller owns it.
    static bool HasActiveLight(const engine::GameObject& part);

    // Adds the controller to the root of a lit part and a `Visible` to its light trigger: the
    // renderer named `rendererName` or "playon_asfalto_LOD0" at the full detail of the LOD group
    // `lodGroup`. `trigger` stays null for a part without lights, or when `overridden`. False when a
    // lit part has no such renderer, which its template must have.
    static bool Begin(engine::GameObject& part, const std::string& lodGroup, const std::string& rendererName,
                      bool overridden, Visible*& trigger);

    // Puts the part's lights in the light group of `layer`, hands the controller its trigger and
    // makes the trigger report the part's visibility at once. Nothing for a null trigger.
    static void End(engine::GameObject& part, int layer, Visible* trigger);
};

}  // namespace game
