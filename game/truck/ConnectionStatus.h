#pragma once

namespace game {

// Coupling state of the trailer, also held by the truck's chassis.
enum class ConnectionStatus { Connected = 0, NotConnected = 1, Connecting = 2, Disconnecting = 3 };

}  // namespace game
