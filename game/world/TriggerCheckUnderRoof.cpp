/*
 * Keeps one list of enabled roofs for the whole program, joined on enable and left on disable or
 * destroy.
 */
#include "game/world/TriggerCheckUnderRoof.h"

#include <algorithm>

namespace game {

namespace {

std::vector<TriggerCheckUnderRoof*>& Roofs() {
    static std::vector<TriggerCheckUnderRoof*> roofs;
    return roofs;
}

}  // namespace

const std::vector<TriggerCheckUnderRoof*>& TriggerCheckUnderRoof::Enabled() {
    return Roofs();
}

void TriggerCheckUnderRoof::OnEnable() {
    auto& roofs = Roofs();
    if (std::find(roofs.begin(), roofs.end(), this) == roofs.end()) roofs.push_back(this);
}

void TriggerCheckUnderRoof::OnDisable() {
    Leave();
}

void TriggerCheckUnderRoof::OnDestroy() {
    Leave();
}

// Runs on both disable and destroy; erasing an absent pointer does nothing.
void TriggerCheckUnderRoof::Leave() {
    std::erase(Roofs(), this);
}

}  // namespace game
