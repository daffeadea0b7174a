/*
 * Finds the label shown for a control by trying the running level's input, then the stored
 * settings, then the default layout, and writes such labels into texts. The first source that has
 * a row for the control decides, even when that row is unbound, so a cleared control does not show
 * an older or default key.
 */
#include "game/control/BoundKeyNames.h"

#include "game/control/ControlledParams.h"
#include "game/control/DefaultInputLayout.h"
#include "game/control/InputManager.h"
#include "game/core/Settings.h"

namespace game {

namespace {

// The binding screen records a cleared row as a key with no key code.
bool Unbound(const InputData& b) {
    return !b.name || b.type == InputType::Unknow || (b.type == InputType::Key && b.keyCode == 0) ||
           b.labelName.empty();
}

const InputData* LevelBinding(ControlledParam param) {
    const InputManager* input = InputManager::Existing();
    // Input whose channel list does not have its full count is passed over, and Of goes on to the
    // settings.
    if (!input || input->controlledInputs.size() != InputManager::kChannelCount) return nullptr;
    // A channel's device slots come before its HUD slots, and the stored binding was copied to all.
    for (const ControlledInputs& channel : input->controlledInputs)
        for (const InputData& b : channel.inputData)
            if (b.controlledParam == param) return &b;
    return nullptr;
}

std::string LabelOf(const InputData& b) { return Unbound(b) ? std::string() : b.labelName; }

}  // namespace

std::string BoundKeyNames::Of(ControlledParam param) {
    if (!ControlledParams::IsValid(param)) return {};
    if (const InputData* b = LevelBinding(param)) return LabelOf(*b);
    if (const Settings* settings = Settings::Existing())
        for (const InputData& stored : settings->controls.mapping.inputData)
            if (stored.controlledParam == param) return LabelOf(stored);
    return LabelOf(DefaultInputLayout::DefaultBinding(param));
}

std::string BoundKeyNames::Fill(std::string_view text, std::string_view unbound) {
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    // In "Press {key:StartEngine}!" the place opens at 6 and closes at 22, the name is the 11
    // characters from 11, and copying resumes at 23.
    for (size_t at = text.find(kPlaceStart); at != std::string_view::npos; at = text.find(kPlaceStart, from)) {
        const size_t close = text.find('}', at);
        // An unclosed place ends the search; the final append copies it unchanged.
        if (close == std::string_view::npos) break;
        const std::string_view name = text.substr(at + kPlaceStart.size(), close - at - kPlaceStart.size());
        const ControlledParam* found = nullptr;
        for (const ControlledParam& p : ControlledParams::All())
            if (ControlledParams::Name(p) == name) found = &p;
        out.append(text.substr(from, at - from));
        if (found) {
            const std::string key = Of(*found);
            out.append(key.empty() ? unbound : std::string_view(key));
        } else {
            out.append(text.substr(at, close + 1 - at));
        }
        // The search resumes in the source text, so a label that itself held a place would not be
        // expanded.
        from = close + 1;
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace game
