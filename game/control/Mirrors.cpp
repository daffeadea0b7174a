#include "game/control/Mirrors.h"

#include "game/control/CameraFrameRate.h"
#include "game/core/Settings.h"

namespace game {

void Mirrors::StartMirrorsRender() {
    for (MirrorGO& m : mirror)
        if (CameraFrameRate* rate = m.cameraFrameRate.get()) rate->StartSlowRender();
}

bool Mirrors::Realtime() {
    const Settings* settings = Settings::Existing();
    return !settings || settings->graphics.useRealtimeMirrors;
}

void Mirrors::StopMirrorsRender() {
    for (MirrorGO& m : mirror)
        if (CameraFrameRate* rate = m.cameraFrameRate.get()) rate->StopSlowRender();
}

}  // namespace game
