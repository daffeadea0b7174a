#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// Updates from an app store: urgent ones run as the store's immediate update, others offer an
// update button, download with a percentage and end with an install button. The desktop build
// has no store to update from (no `store` is set): the buttons stay hidden. Tests script a store.
class InAppUpdateManager : public engine::Behaviour {
  public:
    struct Info {
        bool ok = true;
        std::string error;  // the error's name when not ok
        bool downloaded = false;
        bool updateAvailable = false;
        int priority = 0;
        int stalenessDays = -1;  // days the store has known of the update; -1 when it does not say
        bool immediateAllowed = false;
        bool flexibleAllowed = false;
    };
    struct Request {
        std::function<bool()> done;
        std::function<float()> progress;  // 0..1
        std::function<std::string()> error;
    };
    struct Store {
        std::function<Info()> getInfo;
        std::function<Request(bool immediate)> startUpdate;
        std::function<std::string()> completeFlexibleUpdate;  // the error's name when it returns
    };

    std::shared_ptr<Store> store;  // absent on the desktop
    engine::Ref<engine::Button> updateButton, installButton;
    engine::Ref<engine::Text> updateAvailableText, progressText;
    // A flexible update's download is being started and followed: the drive waits.
    static inline bool isUpdating = false;

    void Start() override;
    void OnClickUpdate();
    void OnClickInstall();

  private:
    engine::Routine CheckForUpdate();
    engine::Routine StartImmediateUpdate();
    engine::Routine StartFlexibleUpdate();
    engine::Routine WaitUntilDownloaded();
    engine::Routine GuardedCompleteFlexibleUpdate();
    void ShowInstall();

    Info info_;
    bool haveInfo_ = false;
};

}  // namespace game
