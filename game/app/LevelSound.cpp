/*
 * Sets up the level's audio: the objects are created at once, while the mixer's Init and the
 * trailer legs' check are handed over as callbacks to run later.
 */
#include "game/app/LevelSound.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/StereoMP3.h"
#include "game/presentation/TrailerSound.h"
#include "game/ui/hud/CanvasManager.h"
#include "game/world/LevelManager.h"

namespace game {

void LevelSound::Build(engine::GameObject& gameCamera) {
    // A camera that already carries a listener keeps it, so no second one is added.
    if (!gameCamera.GetComponent<engine::AudioListener>()) gameCamera.AddComponent<engine::AudioListener>();
    engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    engine::GameObject::Create("StereoMP3")->AddComponent<StereoMP3>();
    LevelManager::SetManagerInit("SoundManager", [] { SoundManager::Instance()->Init(); });
    // The crank is not heard over the end-of-job and tow screens.
    TrailerSound::legsMayBeHeard = [] {
        // Looked up afresh on each call; with no HUD the answer is false.
        const CanvasManager* hud = CanvasManager::Existing();
        return hud && hud->panelMode != PanelMode::JobFinish && hud->panelMode != PanelMode::Tow;
    };
}

}  // namespace game
