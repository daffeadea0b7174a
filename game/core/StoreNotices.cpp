/*
 * Takes the waiting notices from the settings store and turns each into a translated message box.
 * A failed write also goes to the log as an error.
 */
#include "game/core/StoreNotices.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "game/core/PlayerMessages.h"

namespace game {

using Kind = engine::KeyValueStore::Notice::Kind;

void StoreNotices::Show() {
    // Tested before TakeNotices, so that without a port nothing is taken and the notices are still
    // there for a later call.
    if (!PlayerMessages::port()) return;
    for (const auto& notice : engine::PlayerPrefs::Store().TakeNotices()) {
        // The detail goes on its own line in brackets under the translated text; the
        // TableRecreated box is shown without it.
        const std::string detail = "\n(" + notice.detail + ")";
        switch (notice.kind) {
            case Kind::CannotWrite:
                engine::Log::Errorf("[PlayerManager] Progress cannot be saved: {}. Changes are kept until it can.",
                                    notice.detail);
                PlayerMessages::ShowMessageBox(PlayerMessages::Translate("profile_cannot_save_title"),
                                               PlayerMessages::Translate("profile_cannot_save") + detail);
                break;
            case Kind::MovedAside:
                PlayerMessages::ShowMessageBox("", PlayerMessages::Translate("store_moved_aside") + detail);
                break;
            case Kind::TableRecreated:
                PlayerMessages::ShowMessageBox("", PlayerMessages::Translate("store_reset"));
                break;
            case Kind::Recreated:
                PlayerMessages::ShowMessageBox("", PlayerMessages::Translate("store_recreated") + detail);
                break;
        }
    }
}

}  // namespace game
