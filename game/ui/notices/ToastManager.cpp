/*
 * Feeds queued toasts to a single ToastView. Show finds the registered instance and hands over to
 * Enqueue, which starts WorkOffQueue unless it is already running. `isShowing_` marks the running
 * routine and keeps a second one from driving the same panel.
 */
#include "game/ui/notices/ToastManager.h"

#include "engine/core/Log.h"
#include "game/ui/notices/ToastView.h"

namespace game {

void ToastManager::Awake() {
    // The first instance keeps its place; a later one destroys its whole game object.
    if (ToastManager* other = instance_.get(); other && other != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void ToastManager::Start() {
    if (!toastView) engine::Log::Error("[ToastSystem] Falta asignar 'toastView' (tu panel en la escena).");
}

void ToastManager::OnEnable() {
    if (!isShowing_ && !queue_.empty() && toastView) StartCoroutine(WorkOffQueue());
}

void ToastManager::OnDisable() {
    // The stopped routine never reaches its own reset, and with the flag still set OnEnable would
    // not start a new one.
    isShowing_ = false;
}

void ToastManager::OnDestroy() {
    // A duplicate being destroyed must leave the registered instance alone.
    if (instance_.get() == this) instance_ = nullptr;
}

void ToastManager::Show(const std::string& message, ToastType type, std::optional<float> staySeconds,
                        std::shared_ptr<engine::Sprite> icon, std::optional<engine::Color> background) {
    ToastManager* manager = I();
    if (!manager) {
        engine::Log::Warning("[ToastSystem] No hay instancia en la escena.");
        return;
    }
    manager->Enqueue(message, type, staySeconds ? *staySeconds : manager->defaultStaySeconds, std::move(icon),
                     background);
}

void ToastManager::Enqueue(const std::string& message, ToastType type, float staySeconds,
                           std::shared_ptr<engine::Sprite> icon, std::optional<engine::Color> background) {
    if (!toastView) {
        engine::Log::Warning("[ToastSystem] 'toastView' no asignado.");
        return;
    }
    queue_.push_back(Item{message, type, staySeconds, std::move(icon), background});
    if (!isShowing_) StartCoroutine(WorkOffQueue());
}

engine::Routine ToastManager::WorkOffQueue() {
    isShowing_ = true;
    while (!queue_.empty() && toastView) {
        // Taken out before the waits, so a toast cut off by deactivation is not played again.
        Item item = std::move(queue_.front());
        queue_.pop_front();
        toastView->ApplyContent(item.msg, item.type, item.iconOverride, item.bgOverride);
        co_await toastView->PlayInAndOut(item.stay);
        co_await engine::WaitForSecondsRealtime(0.05f);
    }
    isShowing_ = false;
}

}  // namespace game
