#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Core.h"
#include "engine/math/Color.h"
#include "game/ui/notices/ToastType.h"

namespace engine {
class Sprite;
}

namespace game {

class ToastView;

// Short notices over the screen, one after the other on the scene's toast panel: each slides in,
// stays for its time and slides out; a newer toast never cuts one short. Waits are in real time,
// so a paused game still shows them.
class ToastManager : public engine::Behaviour {
  public:
    struct Item {
        std::string msg;
        ToastType type = ToastType::Info;
        float stay = 0;  // s
        std::shared_ptr<engine::Sprite> iconOverride;
        std::optional<engine::Color> bgOverride;
    };

    // The instance in use; null when no scene holds one.
    static ToastManager* I() { return instance_.get(); }

    engine::Ref<ToastView> toastView;
    float defaultStaySeconds = 2.0f;  // s

    // Queues a toast on the instance in use; without a stay time it stays `defaultStaySeconds`.
    static void Show(const std::string& message, ToastType type, std::optional<float> staySeconds = {},
                     std::shared_ptr<engine::Sprite> icon = nullptr,
                     std::optional<engine::Color> background = {});
    void Enqueue(const std::string& message, ToastType type, float staySeconds,
                 std::shared_ptr<engine::Sprite> icon, std::optional<engine::Color> background);

    bool isShowing() const { return isShowing_; }
    size_t queued() const { return queue_.size(); }

    void Awake() override;
    void Start() override;
    // A routine ends with its object's deactivation: the queue picks up again when it is back.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::Routine WorkOffQueue();

    std::deque<Item> queue_;
    bool isShowing_ = false;
    static inline engine::Ref<ToastManager> instance_;
};

}  // namespace game
