#pragma once

#include <string_view>

#include "engine/assets/AssetType.h"

namespace engine {

// The few fixed assets read by path rather than by address: files under "resources/" of the
// catalogue's folders, named without their extension ("ContentManifest" finds
// resources/ContentManifest.json). A loaded asset stays until UnloadUnusedAssets finds nothing
// pointing to it.
class Resources {
  public:
    // The asset at `path`, or null (with a message) when there is none of that type or it is broken.
    template <typename T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(LoadUntyped(path, detail::AssetTypeOf<T>()));
    }

    // The same sweep as AssetLoader::ReleaseUnused. Returns the number of assets freed.
    static int UnloadUnusedAssets();

  private:
    static Object* LoadUntyped(std::string_view path, const detail::AssetType& type);
};

}  // namespace engine
