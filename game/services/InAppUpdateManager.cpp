/*
 * Walks an app-store update from the first query to the install, as coroutines that poll the
 * functions of store. Start hides both buttons and runs CheckForUpdate, which picks the install
 * button, an immediate update, the update button or nothing. The update button leads through
 * StartFlexibleUpdate to WaitUntilDownloaded, which ends in ShowInstall; the install button leads
 * to GuardedCompleteFlexibleUpdate, which asks the store once more before completing. info_ keeps
 * the last good answer, and the static isUpdating keeps a new check from resetting the screen
 * while a flexible request runs. Without a store no coroutine starts.
 */
#include "game/services/InAppUpdateManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UIText.h"

namespace game {

namespace {

using engine::Log;

// The helpers accept null, so a button or text that was not assigned is passed over.
void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
bool Shown(engine::Component* c) {
    return c && c->gameObject()->activeSelf();
}
void SetText(engine::Text* t, const std::string& text) {
    if (t) t->SetText(text);
}

}  // namespace

void InAppUpdateManager::Start() {
    Log::Info("[InAppUpdate] Start.");
    SetShown(updateButton.get(), false);
    SetShown(installButton.get(), false);
    if (store) StartCoroutine(CheckForUpdate());
    Log::Info("[InAppUpdate] Start end.");
}

// Uses store without a check: the callers make sure it is set before starting this.
engine::Routine InAppUpdateManager::CheckForUpdate() {
    Log::Info("[InAppUpdate] CheckForUpdate.");
    if (isUpdating) {
        Log::Info("[InAppUpdate] Skipping UI changes during active update.");
        co_return;
    }
    SetShown(updateButton.get(), false);
    SetShown(installButton.get(), false);
    SetShown(updateAvailableText.get(), true);
    SetShown(progressText.get(), false);
    SetText(progressText.get(), "-%");
    co_await engine::NextFrame();
    const Info info = store->getInfo();
    if (!info.ok) {
        Log::Info("[InAppUpdate] " + info.error);
        co_return;
    }
    // Stored only after a good answer, so a failed query leaves the earlier one for OnClickUpdate.
    info_ = info;
    haveInfo_ = true;
    // Tested before updateAvailable, so a finished download is offered for install even when the
    // store reports no available update.
    if (info.downloaded) {
        Log::Info("[InAppUpdate] Update already downloaded. Showing Install.");
        ShowInstall();
        co_return;
    }
    if (!info.updateAvailable) co_return;
    Log::Infof("[InAppUpdate] Prioridad: {}. Staleness days: {}", info.priority, info.stalenessDays);
    // Either condition alone makes the update urgent: priority 5 known for 0 days qualifies, and
    // so does priority 2 known for 3 days. Priority 4 with 0 days, or with -1 for unknown, goes on
    // to the optional button.
    if (info.priority == 5 || info.stalenessDays >= 1) {
        if (info.immediateAllowed) StartCoroutine(StartImmediateUpdate());
        co_return;
    }
    if (info.flexibleAllowed) SetShown(updateButton.get(), true);
}

engine::Routine InAppUpdateManager::StartImmediateUpdate() {
    Log::Info("[InAppUpdate] Start immediate update.");
    // A request without a done function counts as finished at once. Once the wait is over, control
    // reaching the lines below is reported to the player as a failure.
    Request request = store->startUpdate(true);
    while (request.done && !request.done()) co_await engine::NextFrame();
    const std::string error = request.error ? request.error() : "";
    Log::Info("[InAppUpdate] Start immediate update failed: " + error);
    if (Modal* modal = Modal::Instance())
        modal->CartelAdvice(
            "", UIText("update_immediate_failed", "Start immediate update failed.") + " " + error);
}

void InAppUpdateManager::OnClickUpdate() {
    if (!store) return;
    if (haveInfo_ && info_.downloaded) {
        ShowInstall();
        return;
    }
    StartCoroutine(StartFlexibleUpdate());
}

engine::Routine InAppUpdateManager::StartFlexibleUpdate() {
    Log::Info("[InAppUpdate] Starting flexible update.");
    // Disabled before the request starts, so a second press cannot begin another download.
    if (engine::Button* b = updateButton.get()) b->SetInteractable(false);
    isUpdating = true;
    Request request = store->startUpdate(false);
    SetShown(updateAvailableText.get(), false);
    SetShown(progressText.get(), true);
    while (request.done && !request.done()) {
        const float progress = request.progress ? request.progress() : 0.0f;
        // Rounded to a whole percent; in the default rounding mode halves go to the even number,
        // so 0.125 shows 12% and 0.375 shows 38%.
        SetText(progressText.get(),
                std::to_string(static_cast<int>(std::nearbyint(progress * 100.0f))) + "%");
        co_await engine::NextFrame();
    }
    SetText(progressText.get(), "Downloading...");
    isUpdating = false;
    // The end of the request is not taken as proof of a finished download; the install button
    // waits until getInfo says so.
    StartCoroutine(WaitUntilDownloaded());
}

void InAppUpdateManager::ShowInstall() {
    SetShown(updateButton.get(), false);
    SetShown(progressText.get(), false);
    SetShown(installButton.get(), true);
    // An install press that found the download unfinished disabled it: the download is here now.
    if (engine::Button* b = installButton.get()) b->SetInteractable(true);
}

// Asks every half second until the store reports the download. An answer that is not ok changes
// nothing and is simply followed by the next query.
engine::Routine InAppUpdateManager::WaitUntilDownloaded() {
    Log::Info("[InAppUpdate] Waiting until Play reports Downloaded...");
    while (true) {
        const Info info = store->getInfo();
        if (info.ok) {
            info_ = info;
            haveInfo_ = true;
            if (info.downloaded) {
                ShowInstall();
                Log::Info("[InAppUpdate] Downloaded confirmed. Showing Install.");
                co_return;
            }
            // With the install button on screen, after a press that came too early, the progress
            // text stays as it is. Otherwise only an empty text or the "-%" placeholder is
            // replaced.
            if (!Shown(installButton.get())) {
                SetShown(progressText.get(), true);
                engine::Text* text = progressText.get();
                if (text && (text->text().empty() || text->text() == "-%")) text->SetText("Downloading...");
            }
        }
        co_await engine::WaitForSeconds(0.5f);
    }
}

void InAppUpdateManager::OnClickInstall() {
    if (store) StartCoroutine(GuardedCompleteFlexibleUpdate());
}

engine::Routine InAppUpdateManager::GuardedCompleteFlexibleUpdate() {
    const Info info = store->getInfo();
    if (info.ok) {
        info_ = info;
        haveInfo_ = true;
        if (!info.downloaded) {
            Log::Info("[InAppUpdate] Install pressed but not Downloaded yet. Waiting...");
            // Keeps further presses from starting more waiting coroutines; ShowInstall enables the
            // button again.
            if (engine::Button* b = installButton.get()) b->SetInteractable(false);
            StartCoroutine(WaitUntilDownloaded());
            co_return;
        }
    }
    Log::Info("[InAppUpdate] Complete flexible update.");
    // Any return from the store is reported as a failure below, with an empty error name if the
    // store gives no such function.
    const std::string error = store->completeFlexibleUpdate ? store->completeFlexibleUpdate() : "";
    co_await engine::NextFrame();
    StartCoroutine(CheckForUpdate());
    Log::Info("[InAppUpdate] Complete flexible update failed. " + error);
    if (Modal* modal = Modal::Instance())
        modal->CartelAdvice(
            "", UIText("update_flexible_failed", "Complete flexible update failed.") + " " + error);
}

}  // namespace game
