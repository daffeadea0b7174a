// The set-up of the built map parts on the shipped USA-WEST map, as the level builds it: lit parts
// carry their street-light controller and its trigger and switch at dusk, the roofs keep the rain
// off, and the service zones stand where the stations and workshops draw their pumps and bays.

#include <string>
#include <vector>

#include "LevelScenarioFixture.h"
#include "engine/render/Light.h"
#include "game/jobs/InteractableZone.h"
#include "game/world/CartelRutaLightController.h"
#include "game/world/DayCycle.h"
#include "game/world/MapPartStatus.h"
#include "game/world/RutaLightController.h"
#include "game/world/UnderRoofDetection.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/Visible.h"
#include "game/world/WeatherManager.h"

namespace {

using engine::Vector3;

// Every built part: the builder's children that carry a part component.
std::vector<game::VelkorObjectGame*> Parts() {
    std::vector<game::VelkorObjectGame*> parts;
    auto* builder = game::GameMapManager::Existing();
    // Without a builder the list is empty: FirstPart then returns null, and a loop over the parts
    // checks nothing.
    if (!builder) return parts;
    // Only direct children are looked at, in child order, so FirstPart gives the first of several
    // parts built from one template.
    for (engine::Transform* child : builder->transform()->children())
        if (auto* part = child->GetComponent<game::VelkorObjectGame>()) parts.push_back(part);
    return parts;
}

// A street lamp: any light but a sign's, which its own controller switches.
bool HasStreetLamp(const game::VelkorObjectGame& part) {
    // The true argument takes in lights on inactive objects, so a lamp that is off by day still
    // counts. A light is a sign's only when the sign controller sits on the light's own object.
    for (const engine::Light* light : part.GetComponentsInChildren<engine::Light>(true))
        if (!light->GetComponent<game::CartelRutaLightController>()) return true;
    return false;
}

game::VelkorObjectGame* FirstPart(const std::string& templateKey) {
    for (game::VelkorObjectGame* part : Parts())
        if (part->id == templateKey) return part;
    return nullptr;
}

}  // namespace

TEST_F(LevelScenario, EveryLitPartOfUsaWestHasItsStreetLightAndItsLampsComeOnAtDusk) {
    ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/false);
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    int lit = 0;
    for (game::VelkorObjectGame* part : Parts()) {
        SCOPED_TRACE(part->gameObject()->name());
        // GetComponent looks on the part's own object, so a controller placed on a child would
        // count as missing here.
        auto* controller = part->GetComponent<game::RutaLightController>();
        if (!HasStreetLamp(*part)) {
            EXPECT_EQ(controller, nullptr) << "a part without a shining lamp needs no street light";
            continue;
        }
        ++lit;
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(controller->isSetUp);
        ASSERT_NE(controller->spotlight.get(), nullptr);
        ASSERT_NE(controller->visibleTrigger.get(), nullptr);
        const std::string& seen = controller->visibleTrigger->gameObject()->name();
        EXPECT_TRUE(seen == "ruta_LOD0" || seen == "ciudad_LOD0" || seen == "base_LOD0") << seen;
        EXPECT_NE(controller->layerMaskAssigned, "No Data") << "a lit part stands in a light group";
        // A culling mask of zero would leave the lamp on but lighting no layer at all.
        EXPECT_NE(controller->spotlight->cullingMask(), 0u) << "its lamp lights the world";
    }
    // Also guards the loop above, which would pass without checking anything if no part were found
    // or none had a lamp.
    EXPECT_GT(lit, 20) << "the crossings, the toll, the towns and the sites are lit";

    // From the afternoon into the evening: the lamps of the parts near the rig come on.
    auto* day = game::DayCycle::Existing();
    ASSERT_NE(day, nullptr);
    // The clock starts before dusk, with the lamps' intensity still zero, and then runs fast
    // enough for dusk to fall within the 120 s allowed below.
    day->SetCurrentTime(17.5f);
    day->daySpeed = 600;
    Frames(2);
    ASSERT_EQ(day->realLightsIntensity, 0.0f);
    std::vector<game::RutaLightController*> near;
    // Without the true argument the search returns active objects only, so parts switched off far
    // from the rig are left out. The list is taken while the lamps are dark, and the same
    // controllers are checked again after dusk.
    for (auto* controller : engine::FindObjectsOfType<game::RutaLightController>()) {
        EXPECT_FALSE(controller->lightsOn());
        near.push_back(controller);
    }
    ASSERT_FALSE(near.empty()) << "some lit part is switched on near the rig";
    ASSERT_TRUE(Until([&] { return day->realLightsIntensity > 0; }, 120.0f));
    // The intensity has only just risen above zero; the controllers get two more frames to react
    // to it.
    Frames(2);
    for (auto* controller : near) EXPECT_TRUE(controller->lightsOn()) << controller->gameObject()->name();
}

TEST_F(LevelScenario, NoRainFallsUnderTheTollPlazaTheStationsTheWorkshopsAndTheHomesGarage) {
    ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/false);
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    ASSERT_NE(game::WeatherManager::Existing(), nullptr);
    struct Case {
        const char* templateKey;
        Vector3 under;  // m, in the part's frame
    };
    const Case cases[] = {{"autopista_peaje", Vector3(0, 2.0f, 0)},
                          {"estacion_servicio_chica", Vector3(3.5f, 2.0f, -4)},
                          {"estacion_servicio_grande", Vector3(7, 2.0f, -4)},
                          {"estacion_servicio_grande_entera", Vector3(-7, 2.0f, -4)},
                          {"taller_mecanico_ruta", Vector3(0, 3.0f, 19)},
                          {"taller_mecanico_ciudad", Vector3(0, 3.0f, 19)},
                          {"casa_jugador", Vector3(10, 3.0f, 20)}};
    // The sensor sits on an object of its own, so each roof can be tried without driving the rig
    // there.
    engine::GameObject* probe = engine::GameObject::Create("RoofProbe");
    auto* sensor = probe->AddComponent<game::UnderRoofDetection>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateKey);
        game::VelkorObjectGame* part = FirstPart(c.templateKey);
        ASSERT_NE(part, nullptr);
        // A part far from the rig may be switched off, and its roof could not be sensed then.
        if (auto* status = part->GetComponent<game::MapPartStatus>()) status->ForceActivate();
        // The offsets turn and move with the part. For a part at (100, 0, 50) with no rotation or
        // scaling, the home's (10, 3, 20) becomes (110, 3, 70) in the world.
        probe->transform()->SetPosition(part->transform()->TransformPoint(c.under));
        Frames(3);
        // Exactly one: a count of two would mean that roof volumes overlap at this point.
        EXPECT_EQ(sensor->roofCount(), 1) << "under the roof";
        EXPECT_TRUE(game::WeatherManager::Existing()->isUnderRoof);
        // Well clear of the buildings, in the open.
        probe->transform()->SetPosition(part->transform()->TransformPoint(Vector3(0, 2.0f, -28)));
        // The count has to fall back to zero here, which also means that the next case starts with
        // no roof left over from this one.
        Frames(3);
        EXPECT_EQ(sensor->roofCount(), 0) << "in the open";
    }
}

TEST_F(LevelScenario, TheServiceZonesStandAtThePumpsTheAirPostAndTheWorkshopBays) {
    ChooseRig("USA-WEST", kTractor, kCurtain, /*owned=*/false);
    ASSERT_TRUE(StartLevel()) << (returnedWith.empty() ? "timed out" : returnedWith.front());
    auto* builder = game::GameMapManager::Existing();
    ASSERT_NE(builder, nullptr);
    // Both counts belong to the shipped map and have to change with it. They also keep the loops
    // below from passing over empty lists.
    ASSERT_EQ(builder->gasStations.size(), 11u);
    ASSERT_EQ(builder->talleres.size(), 9u);
    // A missing folder gives an empty list, on which the counts below fail. The check inside is an
    // EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    auto zonesOf = [](game::EdificioGame& building) {
        std::vector<game::InteractableZone*> zones;
        engine::Transform* folder = building.transform()->Find("contenedor/zonas_interactivas");
        if (!folder) return zones;
        for (engine::Transform* child : folder->children()) {
            auto* zone = child->GetComponent<game::InteractableZone>();
            EXPECT_NE(zone, nullptr) << child->gameObject()->name() << " is no zone";
            if (zone) zones.push_back(zone);
        }
        return zones;
    };
    for (const auto& station : builder->gasStations) {
        SCOPED_TRACE(station->gameObject()->name());
        const bool small = station->id == "estacion_servicio_chica";
        int pumps = 0, air = 0;
        for (game::InteractableZone* zone : zonesOf(*station)) {
            // Measured in the station's own frame, so the same offsets hold wherever the station
            // stands and whichever way it faces.
            const Vector3 local = station->transform()->InverseTransformPoint(zone->transform()->position());
            if (zone->zoneData.type == game::InteractableZoneType::Surtidor) {
                ++pumps;
                EXPECT_NEAR(local.z, -4.0f, 0.01f) << "beside a pump island";
            } else if (zone->zoneData.type == game::InteractableZoneType::Inflador) {
                ++air;
                EXPECT_NEAR(local.x, -11.0f, 0.01f) << "at the air post";
                EXPECT_NEAR(local.z, 5.0f, 0.01f);
            }
        }
        // Only the small template has two pumps; any other station is expected to have three.
        // Zones of other types are left uncounted.
        EXPECT_EQ(pumps, small ? 2 : 3);
        EXPECT_EQ(air, 1);
    }
    for (const auto& workshop : builder->talleres) {
        SCOPED_TRACE(workshop->gameObject()->name());
        const auto zones = zonesOf(*workshop);
        ASSERT_EQ(zones.size(), 1u);
        EXPECT_EQ(zones.front()->zoneData.type, game::InteractableZoneType::Taller);
        const Vector3 local =
            workshop->transform()->InverseTransformPoint(zones.front()->transform()->position());
        // The distance covers all three axes, so a zone at the right spot but more than 1 cm too
        // high fails too. The station checks above leave the height out.
        EXPECT_LT((local - Vector3(0, 0, 6)).magnitude(), 0.01f) << "in front of the workshop's door";
    }
}
