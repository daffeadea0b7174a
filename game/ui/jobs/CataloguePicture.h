#pragma once

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/Core.h"

namespace engine {
class Image;
}

namespace game {

class IconDataAsset;

// A truck's, trailer's or cargo's shipped picture shown in a frame, its load held as long as the
// picture is shown.
class CataloguePicture : public engine::Behaviour {
  public:
    // The picture of `asset` as a `side` × `side` square centred in `frame`; null when none ships
    // (said once per key in the log), and the caller draws its own.
    static engine::Image* Show(engine::Transform* frame, const IconDataAsset* asset, float side);

    void OnDestroy() override;

  private:
    engine::AsyncOperationHandle<engine::Object> handle_;
};

}  // namespace game
