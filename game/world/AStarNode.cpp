/*
 * One constant names both tag and layer, so the two cannot differ.
 */
#include "game/world/AStarNode.h"

#include "game/truck/TruckLayers.h"

namespace game {

void AStarNode::Init() {
    gameObject()->SetTag(kLayerAndTag);
    gameObject()->SetLayer(TruckLayers::Layer(kLayerAndTag));
}

}  // namespace game
