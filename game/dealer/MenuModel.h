#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class MenuManager;
class MenuSound;

// What the menu truck and the menu trailer do alike with their stage models.
class MenuModel {
  public:
    // The stage model of `specs` (the record names `recordId`) with its menu component `Menu`; null,
    // with an error, when the catalogue has no such model or its stage model is not a menu vehicle.
    template <class Menu, class Specs>
    static Menu* Instantiate(Specs* specs, const std::string& recordId, const char* kind) {
        if (!specs) {
            engine::Log::Errorf("[VehicleLoader] No {} model named \"{}\"; the stage stays empty.", kind, recordId);
            return nullptr;
        }
        engine::Log::Infof("[VehicleLoader] Cargando {}", specs->name());
        engine::GameObject* go = specs->InstantiateForMenu();
        Menu* menu = go ? go->template GetComponent<Menu>() : nullptr;
        if (!menu) {
            engine::Log::Errorf("[VehicleLoader] The stage model of \"{}\" is not a menu {}.", specs->name(), kind);
            if (go) engine::Object::Destroy(go);
        }
        return menu;
    }

    // The menu's manager and its sound on the scene's "MenuManager" object (none outside the menu);
    // the manager is told the shadow distance `shadowDistance` (m) the model needs.
    static void FindMenuLinks(float shadowDistance, engine::Ref<MenuManager>& manager, engine::Ref<MenuSound>& sound);

    // Waits `least` s, then until `body` is at rest (`restSpeed` m/s) or `most` s have passed, and
    // answers in `speed` how fast it still moved (m/s): a vehicle still rocking then is held where it
    // is, with a warning.
    static engine::Routine UntilAtRest(engine::Ref<engine::Rigidbody> body, float least, float most, float restSpeed,
                                       float& speed);
};

}  // namespace game
