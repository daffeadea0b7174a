/*
 * Keeps one process-wide list of layer names in which a layer's id is its index, so ids hold until
 * Reset, and unknown names or ids fall back to entry 0.
 */
#include "engine/ui/SortingLayer.h"

namespace engine {

namespace {
// Built on first use, and never left empty, which the names[0] fallback relies on.
std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

int SortingLayer::Add(std::string name) {
    auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    names.push_back(std::move(name));
    return static_cast<int>(names.size() - 1);
}

int SortingLayer::NameToID(std::string_view name) {
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return 0;
}

// The reference points into the list, so copy the name before calling Add or Reset.
const std::string& SortingLayer::IDToName(int id) {
    const auto& names = Names();
    return id >= 0 && id < static_cast<int>(names.size()) ? names[static_cast<size_t>(id)] : names[0];
}

int SortingLayer::GetLayerValueFromID(int id) {
    return id >= 0 && id < static_cast<int>(Names().size()) ? id : 0;
}

const std::vector<std::string>& SortingLayer::layers() {
    return Names();
}

void SortingLayer::Reset() {
    Names() = {"Default"};
}

}  // namespace engine
