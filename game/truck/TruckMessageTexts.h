#pragma once

#include <string_view>

namespace game {

// The truck's live messages in English, for a language pack that does not have them yet: the
// translator falls back to them. Null for any other id.
class TruckMessageTexts {
  public:
    static const char* English(std::string_view textId);
};

}  // namespace game
