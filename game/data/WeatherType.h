#pragma once

namespace game {

// The level's weather; `Aleatory` picks one at random.
enum class WeatherType { Aleatory, Sunny, Cloudy, Rainy, Stormy };

}  // namespace game
