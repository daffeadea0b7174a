#pragma once

#include <memory>
#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Core.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

// A map's preview picture (the address of the map's name followed by "_Preview"). A map without a
// preview shows its name on the panel's plain backdrop.
class PanelViewMap : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> mapLabel;
    std::shared_ptr<engine::Sprite> sprite;
    engine::AsyncOperationHandle<engine::Sprite> asyncHandler;

    // Releases the preview shown before, then loads and shows this map's; blocks until loaded.
    void ViewMap(const std::string& mapName);
    void UnloadMapImage();
    void Close();

    void OnDestroy() override { UnloadMapImage(); }
};

}  // namespace game
