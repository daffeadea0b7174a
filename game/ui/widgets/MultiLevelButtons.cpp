/*
 * Presents a tree by filtering one flat list of buttons on their names. Awake gathers the buttons
 * and subscribes to their clicks; a click or a step back then sets which are active from the
 * current category and level, which have to change together.
 */
#include "game/ui/widgets/MultiLevelButtons.h"

#include <algorithm>
#include <functional>

#include "engine/ui/Button.h"

namespace game {

namespace {

int Pieces(const std::string& name) {
    return 1 + static_cast<int>(std::count(name.begin(), name.end(), '_'));
}

// A child comes before its own children, so the first button in the hierarchy becomes the front of
// the list.
void Collect(engine::Transform* t, std::vector<engine::Ref<engine::Button>>& out) {
    for (engine::Transform* child : t->children()) {
        if (auto* b = child->gameObject()->GetComponent<engine::Button>()) out.emplace_back(b);
        Collect(child, out);
    }
}

}  // namespace

void MultiLevelButtons::Awake() {
    Collect(transform(), buttons);
    for (const auto& ref : buttons) {
        engine::Button* b = ref.get();
        const std::string name = b->gameObject()->name();
        b->onClick += [this, name] { OnClickButton(name); };
    }
    BackToRoot();
}

void MultiLevelButtons::Show(engine::Button* button, bool on) {
    if (button) button->gameObject()->SetActive(on);
}

void MultiLevelButtons::BackToRoot() {
    currentCategory.clear();
    currentLevel = 0;
    for (const auto& ref : buttons) {
        engine::Button* b = ref.get();
        if (!b) continue;
        const std::string& name = b->gameObject()->name();
        Show(b, name != "back" && name.find('_') == std::string::npos);
    }
}

void MultiLevelButtons::OnClickButton(const std::string& name) {
    if (name == "back") {
        Back();
        return;
    }
    // From the root, "engine" makes the level 1, so the two-piece "engine_oil" shows and the
    // three-piece "engine_oil_filter" stays hidden; clicking the same category again keeps the
    // level.
    if (name != currentCategory) ++currentLevel;
    currentCategory = name;
    const std::string prefix = name + "_";
    const bool hasChildren = std::any_of(buttons.begin(), buttons.end(), [&](const auto& ref) {
        return ref && ref->gameObject()->name().find(prefix) != std::string::npos;
    });
    for (const auto& ref : buttons) {
        engine::Button* b = ref.get();
        if (!b) continue;
        const std::string& n = b->gameObject()->name();
        const bool on =
            hasChildren ? n.find(prefix) != std::string::npos && Pieces(n) == currentLevel + 1 : n == name;
        Show(b, on);
    }
    // The filter above hides the back button, so the front entry is switched on again.
    if (!buttons.empty()) Show(buttons.front().get(), true);
}

void MultiLevelButtons::Back() {
    --currentLevel;
    const size_t cut = currentCategory.rfind('_');
    if (cut == std::string::npos) {
        BackToRoot();
        return;
    }
    // Every occurrence of the last piece with its "_" goes.
    const std::string tail = currentCategory.substr(cut);
    std::string parent = currentCategory;
    for (size_t at; (at = parent.find(tail)) != std::string::npos;) parent.erase(at, tail.size());
    // Set before the call below, so the names match there and the level just lowered is not raised
    // again.
    currentCategory = parent;
    OnClickButton(parent);
}

}  // namespace game
