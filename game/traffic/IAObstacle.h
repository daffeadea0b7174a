#pragma once

namespace game {

// What a vehicle's look-ahead found nearest on its lane.
struct IAObstacle {
    bool found = false;
    bool isIACar = false;
    bool isTrafficBarrier = false;
    int vehicleId = -1;                  // the AI vehicle's pool index, -1 for anything else
    float distance = 0;                  // m, bumper to the obstacle's near end, along the lane
    float obstacleAlignmentDot = 0;      // 1 same heading, -1 head-on
    float speedToObstacle = 0;           // km/h of closing, positive when approaching
    float timeToImpact = 1e30f;          // s, huge when not closing in
};

}  // namespace game
