/*
 * Maps a style name to its opening and closing tags, with one entry per name. A shared default
 * sheet is built with four styles on first use, and later callers see whatever SetDefault last put
 * there.
 */
#include "engine/ui/TextStyleSheet.h"

namespace engine {

namespace {
std::shared_ptr<TextStyleSheet> MakeDefault() {
    auto sheet = std::make_shared<TextStyleSheet>();
    // The closing tags come in reverse order so that the pairs nest.
    sheet->Add("H1", "<size=150%><b>", "</b></size>");
    sheet->Add("H2", "<size=125%><b>", "</b></size>");
    sheet->Add("H3", "<size=110%><b>", "</b></size>");
    sheet->Add("C1", "<color=#FFB54A><b>", "</b></color>");
    return sheet;
}

std::shared_ptr<TextStyleSheet>& DefaultSheet() {
    static std::shared_ptr<TextStyleSheet> sheet = MakeDefault();
    return sheet;
}
}  // namespace

void TextStyleSheet::Add(std::string name, std::string opening, std::string closing) {
    // Adding a known name replaces its tags in place, so Find never meets two entries of one name.
    for (Style& s : styles_) {
        if (s.name == name) {
            s.opening = std::move(opening);
            s.closing = std::move(closing);
            return;
        }
    }
    styles_.push_back({std::move(name), std::move(opening), std::move(closing)});
}

// The pointer leads into the vector, so an Add that grows it leaves the pointer dangling.
const TextStyleSheet::Style* TextStyleSheet::Find(std::string_view name) const {
    for (const Style& s : styles_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const std::shared_ptr<TextStyleSheet>& TextStyleSheet::Default() {
    return DefaultSheet();
}

void TextStyleSheet::SetDefault(std::shared_ptr<TextStyleSheet> sheet) {
    // Null brings back a fresh built-in sheet, so Default never returns null.
    DefaultSheet() = sheet ? std::move(sheet) : MakeDefault();
}

}  // namespace engine
