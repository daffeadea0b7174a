#pragma once

namespace game {

// The kind of a toast, which picks its colour and icon.
enum class ToastType { Info = 0, Success = 1, Warning = 2, Error = 3 };

}  // namespace game
