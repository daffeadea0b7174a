#pragma once

#include "engine/core/Core.h"
#include "game/truck/CabInteriorMesh.h"

namespace game {

// What the level cameras find on a truck model: the mount points of the cab views (the driver's
// seat "CameraPos1" under its adjustable container, the dashboard, stereo, GPS and right-mirror
// views), the two outside mirrors with the cameras that draw the road behind into their glass, and
// the action areas the driver on foot walks into.
class CabCameraRig {
  public:
    static constexpr int kMirrorWidth = 160;   // texels
    static constexpr int kMirrorHeight = 320;  // texels

    // `body` carries the mirrors "MirrorLeft" and "MirrorRight"; `cockpit` the cab's inside.
    static void Build(engine::Transform* root, engine::Transform* body, engine::Transform* cockpit,
                      const CabLayout& cab);

  private:
    static void MountPoints(engine::Transform* cockpit, const CabLayout& cab);
    static void MirrorCameras(engine::Transform* body, engine::Transform* cockpit);
    static void ActionAreas(engine::Transform* root, const CabLayout& cab);
};

}  // namespace game
