#pragma once

#include "game/presentation/RoadMapPainter.h"

namespace game {

class GPS;

// What the road map shows of the running level: the roads, towns, the GPS's route and status, the
// home, gas stations, workshops, the job's zones, the trailer standing alone and the truck.
class LevelMapScene {
  public:
    // `regionNames` adds the map's region names at their anchors (the full map shows them). The
    // scene's lists are refilled in place.
    static void Collect(const GPS* gps, bool regionNames, RoadMapPainter::Scene& scene);
};

}  // namespace game
