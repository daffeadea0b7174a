#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The kinds of asset the catalogue knows. Other modules may add kinds of their own (a loader is
// registered per kind name, see AssetCatalog::RegisterLoader).
namespace AssetKind {
inline constexpr std::string_view Text = "text";          // TextAsset, read by this module
inline constexpr std::string_view Data = "data";          // a JSON record deriving from DataAsset
inline constexpr std::string_view Template = "template";  // TemplateAsset over a registered builder
inline constexpr std::string_view Object = "object";      // an asset made in code (RegisterObject)
inline constexpr std::string_view Texture = "texture";    // decoded by the renderer's loader
inline constexpr std::string_view Sprite = "sprite";      // decoded by the renderer's loader
inline constexpr std::string_view Audio = "audio";        // decoded by the audio module's loader
}  // namespace AssetKind

// Where one asset of the catalogue comes from: what a key or label resolves to.
struct AssetLocation {
    std::string key{};
    std::string kind{};
    // Absolute path of the file; empty for assets registered in code.
    std::string path{};
    std::vector<std::string> labels{};
    // For data assets: the record type named by the folder ("TruckSpecs"); empty accepts any type.
    std::string dataType{};
    // Extra values of the manifest entry for the kind's loader (a sound's "length" and "loop").
    nlohmann::json metadata{};

    // Identity of the loaded asset: two keys naming the same file of the same kind share it.
    std::string id() const { return kind + ":" + (path.empty() ? key : path); }
    bool HasLabel(std::string_view label) const;
};

}  // namespace engine
