/*
 * Prepares a lit part in two calls: Begin adds the controller and finds or adds the Visible, and
 * End, given that same trigger, connects them. The caller carries the trigger from one to the
 * other.
 */
#include "game/world/StreetLightSetUp.h"

#include "engine/render/Light.h"
#include "game/world/RutaLightController.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/Visible.h"

namespace game {

bool StreetLightSetUp::HasActiveLight(const engine::GameObject& part) {
    for (const engine::Light* light : part.GetComponentsInChildren<engine::Light>(false))
        if (light->enabled()) return true;
    return false;
}

bool StreetLightSetUp::Begin(engine::GameObject& part, const std::string& lodGroup,
                             const std::string& rendererName, bool overridden, Visible*& trigger) {
    trigger = nullptr;
    // Still true: nothing to set up is no failure, and the null trigger makes End return at once.
    if (overridden || !HasActiveLight(part)) return true;
    const auto* component = part.GetComponent<VelkorObjectGame>();
    engine::GameObject* seen =
        component ? component->GetGOFromLOD(0, lodGroup, rendererName, "playon_asfalto_LOD0") : nullptr;
    if (!seen) {
        engine::Log::Warning("[GameMapManager] " + part.name() + " tiene luces sin el renderer " +
                             rendererName + " en " + lodGroup + ".");
        return false;
    }
    part.AddComponent<RutaLightController>();
    trigger = seen->GetComponent<Visible>();
    // A Visible already on the renderer's object is reused, so no second one is added there.
    if (!trigger) trigger = seen->AddComponent<Visible>();
    return true;
}

void StreetLightSetUp::End(engine::GameObject& part, int layer, Visible* trigger) {
    if (!trigger) return;
    if (auto* component = part.GetComponent<VelkorObjectGame>()) component->SetLightLayerMask(layer, trigger);
    trigger->CheckVisibility();
}

}  // namespace game
