#pragma once

#include "game/data/PlayerProfile.h"

namespace game {

// The passed flag of driving lesson `lesson` (1..7) in the profile; null for any other number.
inline bool* LessonFlag(PlayerProfile& profile, int lesson) {
    bool* flags[] = {&profile.isLesson1OK, &profile.isLesson2OK, &profile.isLesson3OK, &profile.isLesson4OK,
                     &profile.isLesson5OK, &profile.isLesson6OK, &profile.isLesson7OK};
    return lesson >= 1 && lesson <= 7 ? flags[lesson - 1] : nullptr;
}

}  // namespace game
