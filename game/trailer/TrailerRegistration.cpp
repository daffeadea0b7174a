/*
 * Subscribes to the truck-built event and fits new truck models with their coupling parts. The
 * stored handle keeps the subscription single and lets UnregisterTrailer take it back, after which
 * registering works again.
 */
#include "game/trailer/TrailerRegistration.h"

#include "engine/physics/BoxCollider.h"
#include "game/data/TruckSpecs.h"
#include "game/trailer/TipperBodyTemplate.h"
#include "game/trailer/TriggerPlato.h"
#include "game/truck/TruckTemplates.h"

namespace game {

namespace {

engine::EventHandle truckBuiltHandle;

// The rear hitch of a rigid truck: where a drawbar trailer's eye couples.
void AddRearHitch(engine::GameObject& root, const TruckSpecs& specs) {
    engine::GameObject* hitch = engine::GameObject::Create("TriggerPlato", root.transform());
    hitch->transform()->SetLocalPosition(engine::Vector3(0, 0.92f, TruckTemplates::CouplingZ(specs)));
    auto* box = hitch->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(engine::Vector3(0.5f, 0.3f, 0.5f));
}

}  // namespace

void RegisterTrailer() {
    if (truckBuiltHandle) return;
    truckBuiltHandle = TruckTemplates::onTruckBuilt +=
        [](engine::GameObject& root, Vehicle&, const TruckSpecs& specs) {
            // The order matters: the dump body is built, a tipper without a plate gets a rear
            // hitch, and only then is the plate looked up, so an added hitch receives its
            // TriggerPlato component the same way as a plate the model already had.
            if (engine::Transform* tipper = root.transform()->Find("BateaVolcadora")) {
                TipperBodyTemplate::Build(*tipper->gameObject());
                if (!root.transform()->Find("TriggerPlato")) AddRearHitch(root, specs);
            }
            if (engine::Transform* plate = root.transform()->Find("TriggerPlato"))
                plate->gameObject()->AddComponent<TriggerPlato>();
        };
}

void UnregisterTrailer() {
    if (truckBuiltHandle) TruckTemplates::onTruckBuilt -= truckBuiltHandle;
    truckBuiltHandle = {};
}

}  // namespace game
