/*
 * Tracks the water on the windscreen, passes it to the glass material and switches on drops over
 * the glass. SetWindshield runs first: it fetches the material, copies the mesh of each drop area
 * and collects the drops parked under it. StepWater then advances the film by one time step, while
 * Launch places idle drops on an area using the copied triangles and vertices.
 */
#include "game/presentation/Windshield.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/presentation/Drop.h"
#include "game/presentation/LooksTextures.h"

namespace game {

using engine::Mathf;

namespace {

// The arrays are emptied first, so an area without a mesh ends with no triangles and Launch puts
// nothing on it.
void CopyArea(const engine::MeshFilter* filter, std::vector<int>& triangles,
              std::vector<engine::Vector3>& vertices) {
    triangles.clear();
    vertices.clear();
    if (!filter || !filter->sharedMesh()) return;
    triangles = filter->sharedMesh()->triangles();
    vertices = filter->sharedMesh()->vertices();
}

// Every child of the area counts as a drop and gets the component if it lacks one. All are
// switched off, because Launch takes an inactive drop as free.
void FindDrops(const engine::MeshFilter* filter, std::vector<engine::Ref<Drop>>& drops) {
    drops.clear();
    if (!filter) return;
    engine::Transform* area = filter->transform();
    for (int i = 0; i < area->childCount(); ++i) {
        engine::GameObject* go = area->GetChild(i)->gameObject();
        Drop* drop = go->GetComponent<Drop>();
        if (!drop) drop = go->AddComponent<Drop>();
        drops.emplace_back(drop);
        go->SetActive(false);
    }
}

}  // namespace

void Windshield::SetWindshield() {
    SetWindshieldMat();
    CopyArea(meshForDropsNoWipe.get(), meshNoWipeTriangles, meshNoWipeVertices);
    CopyArea(meshForDropsWipeBottom.get(), meshWipeBottomTriangles, meshWipeBottomVertices);
    CopyArea(meshForDropsWipeTop.get(), meshWipeTopTriangles, meshWipeTopVertices);
    FindDrops(meshForDropsNoWipe.get(), dropsNoWipeArea);
    FindDrops(meshForDropsWipeBottom.get(), dropsWipeBottom);
    FindDrops(meshForDropsWipeTop.get(), dropsWipeTop);
    isDropNoWipeAreaReset = isDropWipeBottomReset = isDropWipeTopReset = true;
}

void Windshield::SetWindshieldMat() {
    engine::MeshRenderer* glass = meshForMat.get();
    if (!glass) return;
    mat = glass->sharedMaterial();
    if (!mat) return;
    // A bump texture already on the material is kept; the streaks only fill an empty slot.
    if (!mat->GetTexture("_BumpMap")) mat->SetTexture("_BumpMap", LooksTextures::GlassStreaks());
    SetWindshieldWaterTillin(3.0f);
}

void Windshield::SetWindshieldWaterTillin(float value) {
    if (mat) mat->SetTextureScale("_BumpMap", {value, value});
}

// The film is tracked even without a material. At rain 1 and dt 0.02 a standing truck gains 0.2 a
// step, and one at 100 km/h gains 1.8.
void Windshield::StepWater(float rain, float kmh, float kmhSigned, bool noWipePassRunning, float dt) {
    if (rain > 0.0f) {
        // Driving into the rain fills the glass up to nine times faster; backwards counts as standing.
        const float k = 1.0f + 8.0f * Mathf::Clamp01(kmhSigned / 100.0f);
        accumRainOnWindshield += k * rain * dt * 10.0f;
        // 0.0078125 is 1/128, which brings the same amount of water to the 0..1 scale of
        // wipeValue. While the no-wipe pass runs only this growth stops; draining goes on.
        if (!noWipePassRunning) wipeValue += k * rain * dt * 10.0f * 0.0078125f;
    } else {
        // Drains 2 units a second up to 30 km/h and faster above it, in either direction if kmh is
        // unsigned: at 90 km/h it is 6 a second.
        const float d = 2.0f * dt * std::max(kmh / 30.0f, 1.0f);
        accumRainOnWindshield -= d;
        wipeValue -= d * 0.0078125f;
    }
    accumRainOnWindshield = Mathf::Clamp(accumRainOnWindshield, 0.0f, kMaxWater);
    wipeValue = Mathf::Clamp01(wipeValue);
    if (accumRainOnWindshield > 0.0f) {
        float c = rain * 0.0002f * dt;
        c = std::min(c, rain * 0.0005f * dt);
        // The floor keeps the ripple creeping on wet glass after the rain has stopped, when the
        // rate would otherwise be zero.
        c = std::max(c, 0.000001f);
        // The ripple slows with forward speed, from its full rate at standstill to 0.15 of it at
        // 10 km/h and above.
        offset += (1.0f - 0.85f * Mathf::Clamp01(kmhSigned / 10.0f)) * accumRainOnWindshield * c;
        if (offset > 1000.0f) offset -= 1000.0f;  // keeps the float precise over a long drive
    }
    if (mat) {
        mat->SetFloat("_BumpAmt", accumRainOnWindshield);
        mat->SetFloat("_CleanAmt", wipeValue);
        if (accumRainOnWindshield > 0.0f) mat->SetTextureOffset("_BumpMap", {0.0f, offset});
    }
}

// Truncation makes the steps: rain below 0.5 gives 1 drop, from 0.5 gives 2, and only full rain
// gives 3.
int Windshield::DropsPerLaunch(float rain) {
    return static_cast<int>(2.0f * Mathf::Clamp01(rain)) + 1;
}

// Runs from 0.616 s at rain 0 down to 0.04 s, reached at rain 0.6 and held above it.
float Windshield::LaunchInterval(float rain) {
    return 1.0f - 0.96f * Mathf::Clamp01(rain + 0.4f);
}

// Returns how many drops were switched on, which is below the limit when few are idle. `triangles`
// and `vertices` must come from the same mesh, as the indices are not checked.
int Windshield::Launch(const std::vector<engine::Ref<Drop>>& drops, const std::vector<int>& triangles,
                       const std::vector<engine::Vector3>& vertices, float rain) {
    const int triangleCount = static_cast<int>(triangles.size() / 3);
    if (triangleCount == 0) return 0;
    const int limit = DropsPerLaunch(rain);
    int count = 0;
    for (const engine::Ref<Drop>& ref : drops) {
        Drop* drop = ref.get();
        if (!drop || drop->gameObject()->activeSelf()) continue;
        const int t = engine::Random::Range(0, triangleCount);
        const float w0 = engine::Random::value() * 5.0f, w1 = engine::Random::value() * 5.0f,
                    w2 = engine::Random::value() * 5.0f;
        // Dividing by the sum makes the weights add up to 1, which keeps the point inside the
        // triangle: 1, 2, 2 become 0.2, 0.4, 0.4. The floor prevents a division by zero.
        const float sum = std::max(w0 + w1 + w2, 1e-4f);
        const auto& a = vertices[static_cast<size_t>(triangles[t * 3])];
        const auto& b = vertices[static_cast<size_t>(triangles[t * 3 + 1])];
        const auto& c = vertices[static_cast<size_t>(triangles[t * 3 + 2])];
        // The drops are children of the area, so a point in mesh space serves directly as their
        // local position.
        drop->transform()->SetLocalPosition((a * w0 + b * w1 + c * w2) / sum);
        drop->gameObject()->SetActive(true);
        if (++count >= limit) break;
    }
    return count;
}

}  // namespace game
