/*
 * Packs sets of layers into 32-bit masks, one bit per layer number, so testing a layer is a single
 * AND.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers by number and name.
class Layers {
  public:
    static constexpr int kCount = 32;
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    static void Reset();
};

struct LayerMask {
    uint32_t value = 0xFFFFFFFFu;
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t Everything() { return 0xFFFFFFFFu; }
    // Out-of-range layers give 0, which avoids an undefined shift and makes Contains(-1) false
    // even for the full mask. Bit(3) is 8.
    static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
    bool Contains(int layer) const { return (value & Bit(layer)) != 0; }
};

}  // namespace engine
