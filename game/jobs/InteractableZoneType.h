#pragma once

namespace game {

// The kind of a service zone.
enum class InteractableZoneType { MenuDiagnosis = 0, Surtidor = 1, Taller = 2, Inflador = 3 };

}  // namespace game
