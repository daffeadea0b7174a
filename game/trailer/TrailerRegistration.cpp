#include "game/trailer/TrailerRegistration.h"

#include "game/trailer/BateaVolcable.h"
#include "game/trailer/TriggerPlato.h"
#include "game/truck/TruckTemplates.h"

namespace game {

namespace {

engine::EventHandle truckBuiltHandle;

void AddTo(engine::Transform* root, const char* child, auto add) {
    if (engine::Transform* found = root->Find(child)) add(*found->gameObject());
}

}  // namespace

void RegisterTrailer() {
    if (truckBuiltHandle) return;
    truckBuiltHandle = TruckTemplates::onTruckBuilt +=
        [](engine::GameObject& root, Vehicle&, const TruckSpecs&) {
            AddTo(root.transform(), "TriggerPlato",
                  [](engine::GameObject& go) { go.AddComponent<TriggerPlato>(); });
            AddTo(root.transform(), "BateaVolcadora",
                  [](engine::GameObject& go) { go.AddComponent<BateaVolcable>(); });
        };
}

void UnregisterTrailer() {
    if (truckBuiltHandle) TruckTemplates::onTruckBuilt -= truckBuiltHandle;
}

}  // namespace game
