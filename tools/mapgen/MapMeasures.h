#pragma once

#include <vector>

#include "game/data/SaveEscenario.h"

namespace mapgen {

// What a map holds for a driver: the length of its roads (the road pieces' centrelines) and of the
// drive each job asks for, over the navigator's road nodes of the pieces and site driveways its
// world places, each link the way it may be driven.
class MapMeasures {
  public:
    explicit MapMeasures(const game::SaveEscenario& world);

    float RoadKm() const { return roadKm_; }  // km of road pieces' centrelines (driveways left out)
    // km of the shortest drive along the roads between the road nodes nearest two points; negative
    // when no road joins them.
    float DrivingKm(const engine::Vector3& from, const engine::Vector3& to) const;
    // km of each job's drive between its two GPS points, in the jobs' order.
    std::vector<float> JobKm(const std::vector<game::MapJob>& jobs) const;
    static float Median(std::vector<float> values);

  private:
    std::size_t NearestNode(const engine::Vector3& point) const;

    struct Edge {
        std::size_t to;
        float metres;
    };
    std::vector<engine::Vector3> nodes_;      // m, map coordinates
    std::vector<std::vector<Edge>> edges_;
    float roadKm_ = 0;
};

}  // namespace mapgen
