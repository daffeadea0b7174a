#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

// Fills the numbered places of a text ("{0}", "{1}", ...) with values. The text is a pack text and
// the values are taken as they stand, never read as places themselves; a place without a value
// stays as written.
class TextArgs {
  public:
    static std::string Fill(std::string_view text, std::initializer_list<std::string_view> values);
};

}  // namespace game
