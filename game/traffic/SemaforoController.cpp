#include "game/traffic/SemaforoController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/traffic/TrafficBarrier.h"
#include "game/traffic/TrafficManager2.h"
#include "game/world/WaypointGame.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

GameObject* Box(engine::Transform* parent, const char* name, const Vector3& at, const Vector3& size,
                const std::shared_ptr<engine::Material>& material) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(size);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MaterialPalette::Shared().UnitBox());
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

}  // namespace

float SemaforoController::TimeToChange() const {
    const TrafficManager2* m = TrafficManager2::Existing();
    return m ? m->timeToChange : timeToChange;
}

float SemaforoController::YellowDuration() const {
    const TrafficManager2* m = TrafficManager2::Existing();
    return m ? m->yellowLightDuration : yellowLightDuration;
}

void SemaforoController::Build(const std::vector<WaypointGame*>& entries) {
    auto& palette = engine::MaterialPalette::Shared();
    const auto pole = palette.Lit("SemaforoPole", Color(0.15f, 0.16f, 0.17f), 0.4f);
    const auto red = palette.Glowing("SemaforoRed", Color(1.0f, 0.1f, 0.05f), 4.0f);
    const auto yellow = palette.Glowing("SemaforoYellow", Color(1.0f, 0.7f, 0.05f), 4.0f);
    const auto green = palette.Glowing("SemaforoGreen", Color(0.1f, 1.0f, 0.35f), 4.0f);
    // The first entry's heading is lane A; entries across it are lane B.
    Vector3 axisA;
    for (WaypointGame* w : entries) {
        if (!w || w->connectedWaypoints.empty() || !w->connectedWaypoints.front()) continue;
        Vector3 along = w->connectedWaypoints.front()->transform()->position() - w->transform()->position();
        along.y = 0;
        if (along.sqrMagnitude() < 1e-4f) continue;
        along = along.normalized();
        if (axisA.sqrMagnitude() == 0) axisA = along;
        Lane& lane = std::fabs(Vector3::Dot(along, axisA)) > 0.7f ? laneA : laneB;
        GameObject* line = GameObject::Create("SemaforoBarrier", transform());
        line->transform()->SetPosition(w->transform()->position());
        line->transform()->SetRotation(engine::Quaternion::LookRotation(along));
        auto* barrier = line->AddComponent<TrafficBarrier>();
        lane.barriers.emplace_back(barrier);
        // The head on a post at the lane's right edge, facing the traffic.
        GameObject* head = GameObject::Create("Semaforo", line->transform());
        head->transform()->SetLocalPosition(Vector3(2.6f, 0, -0.5f));
        Box(head->transform(), "Poste", Vector3(0, 1.6f, 0), Vector3(0.14f, 3.2f, 0.14f), pole);
        Box(head->transform(), "Caja", Vector3(0, 3.55f, 0), Vector3(0.36f, 1.05f, 0.3f), pole);
        lane.red.emplace_back(Box(head->transform(), "Rojo", Vector3(0, 3.88f, -0.16f), Vector3(0.22f, 0.22f, 0.04f), red));
        lane.yellow.emplace_back(Box(head->transform(), "Amarillo", Vector3(0, 3.55f, -0.16f), Vector3(0.22f, 0.22f, 0.04f), yellow));
        lane.green.emplace_back(Box(head->transform(), "Verde", Vector3(0, 3.22f, -0.16f), Vector3(0.22f, 0.22f, 0.04f), green));
    }
}

void SemaforoController::Show(Lane& lane, bool red, bool yellow, bool green) {
    for (auto& go : lane.red) if (go) go->SetActive(red);
    for (auto& go : lane.yellow) if (go) go->SetActive(yellow);
    for (auto& go : lane.green) if (go) go->SetActive(green);
}

void SemaforoController::SetBarriers(Lane& lane, bool down) {
    for (auto& b : lane.barriers) if (b) b->down = down;
}

void SemaforoController::SetInitState() {
    Show(laneA, false, false, true);
    Show(laneB, true, false, false);
    state = SemaforoState::LaneAGreen;
    SetBarriers(laneA, false);
    SetBarriers(laneB, true);
}

void SemaforoController::Start() {
    started_ = true;
    SetInitState();
    StartCoroutine(ProcessSemaforo(), "ProcessSemaforo");
}

void SemaforoController::OnEnable() {
    if (!started_) return;
    StopAllCoroutines();
    SetInitState();
    StartCoroutine(ProcessSemaforo(), "ProcessSemaforo");
}

void SemaforoController::OnDisable() {
    StopAllCoroutines();
}

engine::Routine SemaforoController::ProcessSemaforo() {
    while (true) {
        co_await engine::WaitForSeconds(TimeToChange());
        StartCoroutine(ChangeState(), "ChangeState");
    }
}

engine::Routine SemaforoController::ChangeState() {
    const bool fromA = state == SemaforoState::LaneAGreen;
    Lane& going = fromA ? laneA : laneB;
    Lane& coming = fromA ? laneB : laneA;
    Show(going, false, true, false);
    Show(coming, false, true, false);
    SetBarriers(going, true);
    co_await engine::WaitForSeconds(YellowDuration());
    Show(going, true, false, false);
    Show(coming, false, false, true);
    SetBarriers(coming, false);
    state = fromA ? SemaforoState::LaneBGreen : SemaforoState::LaneAGreen;
}

}  // namespace game
