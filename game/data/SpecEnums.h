#pragma once

// Enumerations of the vehicle and part data assets. Their numbers are what the JSON files hold, so
// new values go at the end.

namespace game {

// Tractor units by axle count, then rigid trucks by body: tipper, tank, grain, vegetable, flatbed,
// livestock cage, refrigerated, curtain-sider.
enum class TruckType {
    TractorSingleAxle,
    TractorDualAxle,
    TractorTripleAxle,
    ChasisBatea,
    ChasisCisterna,
    ChasisGraneleiro,
    ChasisVerdureiro,
    ChasisPlayo,
    ChasisJaula,
    ChasisRefrigerado,
    ChasisSider,
};

enum class WheelType { Single, Double };

enum class AxlePosition { Front, Rear };

enum class LubricantType { Mineral, Blend, Synthetic };

enum class RefrigerantType { Water, DistilledWater, Coolant };

enum class EngineBrakeType { JakeBrake, ExhaustBrake };

enum class AspirationType { Aspirated, Turbo };

}  // namespace game
