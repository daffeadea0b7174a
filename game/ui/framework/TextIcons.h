#pragma once

namespace game {

// The small pictures texts show inline ("<sprite name=star>", "money", "license", "discount",
// "premium"), drawn in code into one sheet and made the texts' default sheet.
class TextIcons {
  public:
    // Makes the sheet the default once; a sheet set by someone else stays.
    static void EnsureDefault();
};

}  // namespace game
