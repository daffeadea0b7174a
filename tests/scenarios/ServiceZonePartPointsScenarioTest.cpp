// In the level, the diagnosis's part points are those the service zone the truck stands in serves:
// at a USA-WEST workshop the truck's parts, wheels, body, lamps and paint; at a pump the tank and
// the filler caps under the hood; outside every zone none.

#include <initializer_list>
#include <set>
#include <vector>

#include "LevelScenarioFixture.h"
#include "game/dealer/Diagnosis.h"
#include "game/jobs/InteractableZone.h"
#include "game/workshop/PointPartSelector.h"
#include "game/workshop/VehiclePartSelector.h"
#include "game/world/GameMapManager.h"
#include "game/world/VelkorObjectGame.h"

using Kind = game::PointPartSelectorType;

namespace {

class ServiceZonePartPoints : public LevelScenario {
  protected:
    // The first zone of `type` among the places' interactive zones.
    static game::InteractableZone* FirstZone(const std::vector<engine::Ref<game::EdificioGame>>& places,
                                             game::InteractableZoneType type) {
        for (const auto& place : places) {
            engine::Transform* folder =
                place ? place->transform()->Find("contenedor/zonas_interactivas") : nullptr;
            if (!folder) continue;
            for (engine::Transform* child : folder->children())
                if (auto* zone = child->GetComponent<game::InteractableZone>();
                    zone && zone->zoneData.type == type)
                    return zone;
        }
        return nullptr;
    }
    // The truck parked on `zone`; the level may still put a lent rig back at its yard once.
    void ParkOn(game::InteractableZone* zone) {
        ASSERT_NE(zone, nullptr);
        for (int attempt = 0; attempt < 3 && selector->currentZone.get() != zone; ++attempt) {
            truck->Teleport(zone->transform()->position(), zone->transform()->eulerAngles());
            Seconds(3.0f);
        }
        ASSERT_EQ(selector->currentZone.get(), zone) << "the truck stands in the zone";
    }
    // The kinds (by value) shown when the diagnosis opens; the points hidden again after.
    std::set<int> ShownOnOpening() {
        game::Diagnosis::OnOpenDiagnosis.Invoke();
        std::set<int> shown;
        for (const auto& ref : selector->points)
            if (const game::PointPartSelector* p = ref.get(); p && p->gameObject()->activeSelf())
                shown.insert(static_cast<int>(p->type));
        game::Diagnosis::OnCloseDiagnosis.Invoke();
        return shown;
    }
    // Of the kinds named, those the truck has points of.
    std::set<int> Carried(std::initializer_list<Kind> kinds) const {
        std::set<int> carried;
        for (Kind kind : kinds)
            if (selector->Count(kind) > 0) carried.insert(static_cast<int>(kind));
        return carried;
    }

    game::Vehicle* truck = nullptr;
    game::VehiclePartSelector* selector = nullptr;
};

}  // namespace

TEST_F(ServiceZonePartPoints, TheDiagnosisShowsThePointsTheTrucksServiceZoneServes) {
    ChooseRig("USA-WEST", kTractor, "", true);
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    truck = game::LevelManager::Existing()->currentVehicle.get();
    ASSERT_NE(truck, nullptr);
    selector = game::VehiclePartSelector::OfLevelTruck();
    ASSERT_NE(selector, nullptr);
    auto* map = game::GameMapManager::Existing();
    ASSERT_NE(map, nullptr);

    ASSERT_EQ(selector->currentZone.get(), nullptr) << "the truck starts outside every service zone";
    EXPECT_TRUE(ShownOnOpening().empty());
    const engine::Vector3 start = truck->transform()->position();
    const engine::Quaternion facing = truck->transform()->rotation();

    ASSERT_NO_FATAL_FAILURE(ParkOn(FirstZone(map->talleres, game::InteractableZoneType::Taller)));
    const std::set<int> atWorkshop = ShownOnOpening();
    EXPECT_EQ(atWorkshop, Carried({Kind::Engine, Kind::Limiter, Kind::Battery, Kind::Gearbox,
                                   Kind::Differential, Kind::PenteTurbina, Kind::Axle, Kind::Rim, Kind::Tyre,
                                   Kind::Body, Kind::Lights, Kind::Paint}));
    for (Kind kind : {Kind::Engine, Kind::Tyre, Kind::Rim, Kind::Axle, Kind::Lights, Kind::Paint})
        EXPECT_EQ(atWorkshop.count(static_cast<int>(kind)), 1u) << static_cast<int>(kind);
    for (const auto& ref : selector->points)
        if (const game::PointPartSelector* p = ref.get())
            EXPECT_FALSE(p->gameObject()->activeSelf()) << "hidden on closing";

    ASSERT_NO_FATAL_FAILURE(ParkOn(FirstZone(map->gasStations, game::InteractableZoneType::Surtidor)));
    const std::set<int> atPump = ShownOnOpening();
    EXPECT_EQ(atPump, Carried({Kind::Fuel, Kind::FuelBoca, Kind::RefrigerationBoca, Kind::LubricantBoca}));
    for (Kind kind : {Kind::Fuel, Kind::FuelBoca, Kind::RefrigerationBoca, Kind::LubricantBoca})
        EXPECT_EQ(atPump.count(static_cast<int>(kind)), 1u) << static_cast<int>(kind);

    // Back where it started, out of the pump's zone: none again.
    truck->Teleport(start, facing);
    ASSERT_TRUE(Until([&] { return selector->currentZone.get() == nullptr; }, 3.0f));
    EXPECT_TRUE(ShownOnOpening().empty());
}
