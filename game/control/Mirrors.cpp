#include "game/control/Mirrors.h"

#include "game/control/CameraFrameRate.h"

namespace game {

void Mirrors::StartMirrorsRender() {
    for (MirrorGO& m : mirror)
        if (CameraFrameRate* rate = m.cameraFrameRate.get()) rate->StartSlowRender();
}

void Mirrors::StopMirrorsRender() {
    for (MirrorGO& m : mirror)
        if (CameraFrameRate* rate = m.cameraFrameRate.get()) rate->StopSlowRender();
}

}  // namespace game
