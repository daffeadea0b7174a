// What the layers above the truck hang on it in the whole game: the trailer's, the world's and the
// workshop's components on every truck model of the catalogue, and the road lighting that follows
// the truck from one lit road piece to the next.

#include "TruckScenarioFixture.h"
#include "engine/physics/BoxCollider.h"
#include "game/data/TruckSpecs.h"
#include "game/presentation/VehicleSound.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/trailer/BateaVolcable.h"
#include "game/trailer/TriggerPlato.h"
#include "game/workshop/VehiclePartSelector.h"
#include "game/world/GPS.h"
#include "game/world/RutaLightController.h"

namespace {

template <class T>
T* ComponentOn(const game::Vehicle& vehicle, const char* child) {
    const engine::Transform* found = vehicle.transform()->Find(child);
    return found ? found->gameObject()->GetComponent<T>() : nullptr;
}

// A lit road piece: a 20 m square slab of asphalt 0.2 m thick centred on (x, z), its lighting on the
// piece's root and its collider on a child.
game::RutaLightController* LitRoadPiece(float x, float z) {
    engine::GameObject* piece = engine::GameObject::Create("LitRoadPiece");
    piece->transform()->SetPosition({x, 0.0f, z});
    auto* lighting = piece->AddComponent<game::RutaLightController>();
    engine::GameObject* slab = engine::GameObject::Create("Slab", piece->transform());
    slab->transform()->SetLocalPosition({0.0f, 0.1f, 0.0f});
    slab->AddComponent<engine::BoxCollider>()->SetSize({20.0f, 0.2f, 20.0f});
    return lighting;
}

}  // namespace

TEST_F(TruckScenario, EveryTruckModelCarriesWhatTheLayersAboveHangOnIt) {
    const auto& trucks = game::DataCatalogue::All<game::TruckSpecs>();
    ASSERT_GE(trucks.size(), 4u);
    for (const game::TruckSpecs* specs : trucks) {
        SCOPED_TRACE(specs->name());
        ResetGround();
        ASSERT_NE(Spawn(specs->name()), nullptr);
        const bool rigid = specs->type == game::TruckType::ChasisBatea;
        EXPECT_NE(ComponentOn<game::GPS>(*vehicle, "GPS"), nullptr);
        // A tractor's fifth wheel, the rigid tipper's rear hitch for a drawbar trailer.
        EXPECT_NE(ComponentOn<game::TriggerPlato>(*vehicle, "TriggerPlato"), nullptr);
        EXPECT_EQ(ComponentOn<game::BateaVolcable>(*vehicle, "BateaVolcadora") != nullptr, rigid);
        EXPECT_NE(vehicle->GetComponent<game::VehiclePartSelector>(), nullptr);
        EXPECT_NE(dynamic_cast<game::VehicleSound*>(vehicle->vehicleSound.get()), nullptr);
        EXPECT_NE(dynamic_cast<game::VehicleVisuals*>(vehicle->vehicleVisuals.get()), nullptr);
    }
}

TEST_F(TruckScenario, RoadLightingTakesInTheTruckOnItsPieceAndLeavesItOutBehind) {
    game::RutaLightController* here = LitRoadPiece(0.0f, 0.0f);
    game::RutaLightController* ahead = LitRoadPiece(0.0f, 60.0f);
    ASSERT_NE(Spawn(), nullptr);
    const game::Axle& front = vehicle->chasis.axles.front();
    EXPECT_TRUE(here->affectsPlayer);
    EXPECT_FALSE(ahead->affectsPlayer);
    EXPECT_EQ(front.currentRutaGame.get(), here);

    vehicle->Teleport(engine::Vector3(0.0f, 0.3f, 60.0f), engine::Vector3::zero());
    Seconds(1.0f);
    EXPECT_TRUE(ahead->affectsPlayer);
    EXPECT_FALSE(here->affectsPlayer) << "the piece behind leaves the truck out";
    EXPECT_EQ(front.currentRutaGame.get(), ahead);
    EXPECT_EQ(front.previusRutaGame.get(), here);
}
