#pragma once

#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/Core.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class IconDataAsset;

// The menu's card of the truck and trailer the next drive takes: each one's icon, name and an
// "owned" mark when it is the player's rather than lent by the company for the job. It follows
// every change of the selection while it is shown and holds at most one icon load of each.
class WidgetCurrentTruckTrailer : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> truckImage, trailerImage;
    engine::Ref<engine::GameObject> ownedTruckMark, ownedTrailerMark;
    engine::Ref<engine::Text> truckLabel, trailerLabel;  // "-" for none
    std::vector<engine::AsyncOperationHandle<engine::Object>> assetsHandle;
    engine::AsyncOperationHandle<engine::Object> assetHandle;

    void UpdateUI();
    void UnloadAssets();

    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine DelayUpdateUI();
    // The model's icon in `image`; a drawn side view where the catalogue has no picture for it.
    void ShowIcon(engine::Image* image, const IconDataAsset* specs, bool isTruck);

    engine::EventHandle handles_[11];
};

}  // namespace game
