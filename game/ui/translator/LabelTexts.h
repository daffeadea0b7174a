#pragma once

#include <string>
#include <string_view>

namespace game {

class Traductor;

// Every label follows the player's language. A label whose text is set to a language text keeps
// that text's id (the engine asks Resolve on every SetText), and Relabel reads every such label
// again from its id once the translator has chosen a pack or the language changed. So a screen
// built with `UIText(id, english)` or a pack's field needs no code of its own to follow a change.
class LabelTexts {
  public:
    // Hands the resolver to the engine's labels; done once, before any screen is built.
    static void Install();
    // The id whose text `text` is: the id last read through UIText or Translate with that text,
    // else the current pack's, else the built-in English pack's; empty for a text of no id.
    static std::string Resolve(std::string_view text);
    // Says that `id` gave `text`, so two ids with one text each keep their own.
    static void Remember(std::string_view id, std::string_view text);
    // Every label with an id shows the translator's current text of it.
    static void Relabel(Traductor& translator);
};

}  // namespace game
