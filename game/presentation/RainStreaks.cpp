#include "game/presentation/RainStreaks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/world/WeatherManager.h"

namespace game {

namespace {

// A fixed pseudo-random value 0..1 of a drop and a salt.
float Hash(uint32_t i, uint32_t salt) {
    uint32_t h = i * 747796405u + salt * 2891336453u;
    h = ((h >> ((h >> 28u) + 4u)) ^ h) * 277803737u;
    h = (h >> 22u) ^ h;
    return float(h & 0xFFFFFFu) / float(0xFFFFFF);
}

std::shared_ptr<engine::Material> RainMaterial() {
    static std::shared_ptr<engine::Material> m = [] {
        auto mat = engine::Material::Create("Unlit/Transparent", "Rain");
        mat->SetColor("_Color", engine::Color(1, 1, 1, 1));
        return mat;
    }();
    return m;
}

// Everything but the player's rig: splashes land on the road, not on the cab roof.
uint32_t GroundMask() {
    uint32_t mask = engine::Physics::kDefaultRaycastLayers;
    for (const char* rig : {"Truck", "Trailer", "Player"})
        if (const int layer = engine::Layers::NameToLayer(rig); layer >= 0) mask &= ~(1u << layer);
    return mask;
}

}  // namespace

RainStreaks::RainStreaks() : DynamicMeshRenderer("Rain", RainMaterial()) {}

void RainStreaks::LateUpdate() {
    const WeatherManager* weather = WeatherManager::Existing();
    // Drops in view: a few hundred at any setting in full rain, more where the setting allows.
    const float rain = weather ? weather->finalRainAmount : 0.0f;
    const int setting = weather ? weather->maxRainParticles : 0;
    streakCount = rain > 0.0f ? std::clamp(int(rain * float(kBaseStreaks + setting * kStreaksPerParticle)), 0,
                                           kMaxStreaks)
                              : 0;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 eye = camera->transform()->position();
    transform()->SetPosition(eye);
    // The ground under the camera, a few times a second: splashes sit on it.
    groundProbeTimer_ -= engine::Time::deltaTime();
    if (streakCount > 0 && groundProbeTimer_ <= 0.0f) {
        groundProbeTimer_ = 0.25f;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(eye + engine::Vector3(0, 1, 0), engine::Vector3::down(), hit, 60.0f,
                                     GroundMask(), engine::QueryTriggerInteraction::Ignore))
            groundHeight = hit.point.y;
        else
            groundHeight = eye.y - 2.0f;
    }
}

engine::Bounds RainStreaks::localBounds() const {
    const engine::Vector3 at = transform()->position();
    return engine::Bounds(engine::Vector3(at.x, groundHeight + kFallHeight * 0.5f, at.z),
                          engine::Vector3(kRadius * 2.5f, kFallHeight + 4.0f, kRadius * 2.5f));
}

void RainStreaks::PrepareForCamera(const engine::Camera& camera) {
    Geometry g = BeginGeometry();
    if (streakCount <= 0) {
        EndGeometry(localBounds());
        return;
    }
    const engine::Vector3 eye = camera.transform()->position();
    const float now = engine::Time::time();
    const float cell = kRadius * 2.0f;
    const engine::Color streakColor(0.88f, 0.9f, 0.96f, 0.5f);
    const engine::Color splashColor(0.85f, 0.88f, 0.95f, 0.45f);
    const engine::Vector3 fall = engine::Vector3(wind, -kFallSpeed, wind * 0.4f).normalized();
    const float streakLength = 1.3f;
    const float streakWidth = 0.024f;
    auto quad = [&g](const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                     const engine::Vector3& d, const engine::Color& col) {
        const int base = int(g.vertices.size());
        g.vertices.insert(g.vertices.end(), {a, b, c, d});
        g.uv.insert(g.uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        engine::Color top = col;
        top.a *= 0.15f;
        g.colors.insert(g.colors.end(), {col, col, top, top});
        for (int idx : {base, base + 1, base + 2, base, base + 2, base + 3}) g.triangles.push_back(idx);
    };
    for (int i = 0; i < streakCount; ++i) {
        const uint32_t id = uint32_t(i);
        // World-anchored columns, wrapped into a square around the camera.
        float x = Hash(id, 1) * cell, z = Hash(id, 2) * cell;
        x = eye.x + std::fmod(x - eye.x, cell);
        z = eye.z + std::fmod(z - eye.z, cell);
        if (x > eye.x + kRadius) x -= cell;
        if (x < eye.x - kRadius) x += cell;
        if (z > eye.z + kRadius) z -= cell;
        if (z < eye.z - kRadius) z += cell;
        // No drops inside the cab around the driver's eye.
        if ((x - eye.x) * (x - eye.x) + (z - eye.z) * (z - eye.z) < kClearRadius * kClearRadius) continue;
        const float cycle = kFallHeight / kFallSpeed;
        const float u = std::fmod(now / cycle + Hash(id, 3), 1.0f);  // 0 top .. 1 ground
        const engine::Vector3 ground(x, groundHeight + 0.03f, z);
        if (u > 1.0f - kSplashShare) {
            // A splash: a small flat ring growing and fading on the ground.
            const float k = (u - (1.0f - kSplashShare)) / kSplashShare;
            const float r = 0.05f + 0.18f * k;
            engine::Color c = splashColor;
            c.a *= 1.0f - k;
            quad(ground + engine::Vector3(-r, 0, -r), ground + engine::Vector3(r, 0, -r),
                 ground + engine::Vector3(r, 0, r), ground + engine::Vector3(-r, 0, r), c);
            continue;
        }
        const engine::Vector3 head = ground - fall * ((1.0f - kSplashShare - u) * kFallHeight);
        const engine::Vector3 tail = head - fall * streakLength;
        // Drops right at the lens would read as bars: they fade in from a few metres out.
        const float fromEye = (eye - head).magnitude();
        const float nearFade = std::clamp((fromEye - 3.0f) / 4.0f, 0.0f, 1.0f);
        if (nearFade <= 0.0f) continue;
        engine::Vector3 side = engine::Vector3::Cross(fall, eye - head);
        const float sideLength = side.magnitude();
        if (sideLength < 1e-4f) continue;
        // Far streaks stay at least a pixel or two wide.
        const float width = streakWidth * std::max(1.0f, fromEye / 12.0f);
        side = side * (width / sideLength);
        engine::Color c = streakColor;
        c.a *= nearFade;
        quad(head - side, head + side, tail + side, tail - side, c);
    }
    EndGeometry(localBounds());
}

}  // namespace game
