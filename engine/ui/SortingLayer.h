#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named drawing layers of the canvases, drawn in the order they were added ("Default" first). A
// canvas on a later layer is drawn over every canvas of an earlier one whatever their orders.
class SortingLayer {
  public:
    // Adds a layer at the end (or returns the existing one's id).
    static int Add(std::string name);
    // 0 ("Default") for an unknown name.
    static int NameToID(std::string_view name);
    static const std::string& IDToName(int id);
    // The drawing rank of a layer: its position in the list.
    static int GetLayerValueFromID(int id);
    static const std::vector<std::string>& layers();
    static void Reset();
};

}  // namespace engine
