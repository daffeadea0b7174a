#pragma once

#include <string>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/Core.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

namespace game {

// A panel showing one picture of a list at a time, with next and previous buttons. Pictures load by
// address; it holds one at a time and gives it back before loading the next and on Close.
class ImageGallery : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> displayImage;
    engine::Ref<engine::Button> nextButton, prevButton;
    std::vector<std::string> imageReferences;  // picture keys, in order
    int currentIndex = 0;
    engine::AsyncOperationHandle<engine::Sprite> currentHandle;

    void Awake() override;
    void Open();
    void Close();
    void NextImage();
    void PreviousImage();

  private:
    void UpdateButtons();
    void LoadImage(int index);
    void OnImageLoaded(const engine::AsyncOperationHandle<engine::Sprite>& handle);
    void ReleaseCurrent();
    engine::Ref<engine::Button> wiredNext_, wiredPrev_;
};

}  // namespace game
