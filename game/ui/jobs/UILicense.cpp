#include "game/ui/jobs/UILicense.h"

#include "game/core/PlayerManager.h"

namespace game {

void UILesson::OnEnable() {
    // A player without any licence is pointed at the lessons.
    if (!lessonMark) return;
    PlayerManager* player = PlayerManager::Instance();
    lessonMark->SetActive(player && player->profile && !player->GetCurrentLicense());
}

}  // namespace game
