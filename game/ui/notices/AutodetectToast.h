#pragma once

namespace game {

// The graphics auto-detection of a first start tells its choice in an information toast, in the
// player's language when the translator is up, else in English.
struct AutodetectToast {
    static void Register();
    static void Unregister();
};

}  // namespace game
