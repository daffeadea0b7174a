#pragma once

// Small enumerations of the truck's axles and wheels, stored as whole numbers.

namespace game {

// Ground under a wheel, from the contact's physic material.
enum class Surface { Ruta = 0, Banquina = 1, Terreno = 2, CaminoTierra = 3, None = 4 };

// Which side a wheel sits on; the left side's models face the other way.
enum class WheelSide { Left = 0, Right = 1 };

// Position of a lift axle; every other axle is NotHydraulic.
enum class HydraulicStatus { Up = 0, Down = 1, MovingUp = 2, MovingDown = 3, NotHydraulic = 4 };

// Side argument of the destroyed-tyre placement and of the suspension-bump sounds.
enum class Side { Left = 0, Right = 1, Both = 2 };

// Which axles an average speed is taken over.
enum class AxlesFilter { All = 0, OnlyWithTraction = 1, OnlyWithoutTraction = 2, OnlyWithHydraulicLift = 3 };

// Whether a coupled trailer's weight rests on the truck.
enum class WeightStatus { Normal = 0, Weighted = 1 };

// Cargo state of the truck and of the trailer.
enum class LoadStatus { Empty = 0, Loaded = 1 };

}  // namespace game
