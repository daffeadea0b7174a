/*
 * Steps through a list of picture keys, holding one loaded picture at a time. Open, NextImage and
 * PreviousImage choose the index and call LoadImage, which gives the old picture back and starts
 * the new load; OnImageLoaded shows the result when it arrives. `currentHandle` marks the load
 * that counts, so a completion for another handle is ignored. The buttons are refreshed after each
 * step.
 */
#include "game/ui/widgets/ImageGallery.h"

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void ImageGallery::Awake() {
    // Each button once, whenever it is set (a gallery made in code gets them after it wakes).
    if (engine::Button* next = nextButton.get(); next && wiredNext_.get() != next) {
        next->onClick += [this] { NextImage(); };
        wiredNext_ = next;
    }
    if (engine::Button* prev = prevButton.get(); prev && wiredPrev_.get() != prev) {
        prev->onClick += [this] { PreviousImage(); };
        wiredPrev_ = prev;
    }
}

void ImageGallery::Open() {
    engine::Log::Info("[ImageGallery] Open.");
    currentIndex = 0;
    // An empty list loads nothing, and UpdateButtons then disables both buttons.
    if (!imageReferences.empty()) LoadImage(0);
    UpdateButtons();
    if (engine::GameObject* shown = panel.get()) shown->SetActive(true);
}

void ImageGallery::Close() {
    engine::Log::Info("[ImageGallery] Close.");
    if (engine::GameObject* shown = panel.get()) shown->SetActive(false);
    // This also drops a load still under way: the handle is reset, so its completion no longer
    // matches.
    ReleaseCurrent();
}

void ImageGallery::NextImage() {
    engine::Log::Info("[ImageGallery] Next/");
    // The size is cast before the subtraction, as an unsigned 0 - 1 would wrap. With three
    // pictures the index stops at 2.
    if (currentIndex < static_cast<int>(imageReferences.size()) - 1) LoadImage(++currentIndex);
    UpdateButtons();
}

void ImageGallery::PreviousImage() {
    engine::Log::Info("[ImageGallery] Previous/");
    if (currentIndex > 0) LoadImage(--currentIndex);
    UpdateButtons();
}

void ImageGallery::UpdateButtons() {
    engine::Log::Info("[ImageGallery] Update button states.");
    const int count = static_cast<int>(imageReferences.size());
    if (engine::Button* next = nextButton.get()) next->SetInteractable(currentIndex < count - 1);
    if (engine::Button* prev = prevButton.get()) prev->SetInteractable(currentIndex > 0);
}

void ImageGallery::ReleaseCurrent() {
    // The image only borrows the sprite, so it must let go before the loader takes the asset back.
    if (engine::Image* image = displayImage.get()) image->SetSprite(nullptr);
    if (currentHandle.IsValid()) engine::AssetLoader::Release(currentHandle);
    currentHandle = {};
}

// The index must lie within the list; the callers check that. The image stays hidden from here
// until a load succeeds, so the old picture is not shown for the new index.
void ImageGallery::LoadImage(int index) {
    engine::Log::Info("[ImageGallery] Load image.");
    if (engine::Image* image = displayImage.get()) image->gameObject()->SetActive(false);
    ReleaseCurrent();
    currentHandle = engine::AssetLoader::LoadAssetAsync<engine::Sprite>(imageReferences[static_cast<size_t>(index)]);
    // The callback compares against this copy, because the member may hold a later load by then.
    const engine::AsyncOperationHandle<engine::Sprite> started = currentHandle;
    engine::Ref<ImageGallery> self(this);
    currentHandle.completed() += [self, started](engine::AsyncOperationHandle<engine::Sprite> done) {
        // A load overtaken by the next one (or the gallery gone) shows nothing.
        ImageGallery* gallery = self.get();
        if (gallery && done == started && gallery->currentHandle == started) gallery->OnImageLoaded(done);
    };
}

void ImageGallery::OnImageLoaded(const engine::AsyncOperationHandle<engine::Sprite>& handle) {
    engine::Log::Info("[ImageGallery] On image loaded.");
    engine::Sprite* loaded = handle.status() == engine::AsyncOperationStatus::Succeeded ? handle.result() : nullptr;
    if (!loaded) {
        engine::Log::Warning("Failed to load image: " + handle.operationException());
        // The failed handle stays in `currentHandle` until the next load or Close releases it.
        return;
    }
    engine::Image* image = displayImage.get();
    if (!image) return;
    // The loader owns the picture: the gallery only points at it until the release.
    image->SetSprite(std::shared_ptr<engine::Sprite>(loaded, [](engine::Sprite*) {}));
    image->gameObject()->SetActive(true);
}

}  // namespace game
