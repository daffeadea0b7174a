#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/traffic/TrafficManager2.h"
#include "game/world/LaneTemplates.h"
#include "game/world/MapPartCatalog.h"
#include "game/world/VelkorObjectGame.h"
#include "game/world/WaypointGame.h"

// A shipped road piece's lanes on a slab `ground` m square, seen by a main camera, with the traffic
// manager: the stage the junction and roundabout tests drive on.
struct PieceStage {
    game::TrafficManager2* manager = nullptr;
    engine::Transform* part = nullptr;
    std::vector<game::WaypointGame*> nodes;  // the piece's own, as the world's builder leaves them

    PieceStage(const std::string& piece, const std::string& objectName, float ground) {
        auto* slab = engine::GameObject::Create("Ground")->AddComponent<engine::BoxCollider>();
        slab->transform()->SetPosition(engine::Vector3(0, -0.5f, 0));
        slab->SetSize(engine::Vector3(ground, 1, ground));
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<engine::Camera>();
        eye->transform()->SetPosition(engine::Vector3(-30, 25, -30));
        eye->transform()->SetEulerAngles(engine::Vector3(30, 45, 0));
        manager = engine::GameObject::Create("Traffic")->AddComponent<game::TrafficManager2>();
        part = engine::GameObject::Create(objectName)->transform();
        part->gameObject()->AddComponent<game::RutaGame>();
        engine::Transform* folder = engine::GameObject::Create("waypoints", part)->transform();
        game::LaneTemplates::Build(*folder, *game::MapPartCatalog::Find(piece));
        nodes = part->GetComponentsInChildren<game::WaypointGame>(true);
        for (game::WaypointGame* w : nodes) {
            if (auto* centre = w->GetComponentInChildren<game::WaypointCurveCenter>(true))
                w->curveRadius = centre->radius;
            // Nothing meets a node's box once joined.
            for (engine::BoxCollider* box : w->GetComponentsInChildren<engine::BoxCollider>(true))
                box->SetEnabled(false);
        }
    }
};
