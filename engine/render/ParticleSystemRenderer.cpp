/*
 * Builds one textured, coloured quad per particle, afresh for each camera it is prepared for,
 * since the facing and the draw order both depend on the viewpoint. PrepareForCamera asks system()
 * for the particle source, fills order_ with distance and index pairs, sorts them when asked, then
 * writes the quads between BeginGeometry and EndGeometry. The order_ list holds nothing of value
 * between calls; it stays a member so its storage is reused.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {

ParticleSystemRenderer::ParticleSystemRenderer() : DynamicMeshRenderer("Particles", defaultMaterial()) {}

ParticleSystemRenderer::~ParticleSystemRenderer() = default;

// Built on the first call and shared from then on, so a change to this material shows wherever it
// is used.
const std::shared_ptr<Material>& ParticleSystemRenderer::defaultMaterial() {
    static std::shared_ptr<Material> m = [] {
        auto mat = Material::Create("Particles", "Default-Particle");
        mat->SetMainTexture(Texture2D::defaultParticleTexture());
        return mat;
    }();
    return m;
}

void ParticleSystemRenderer::Awake() {
    system_ = GetComponent<ParticleSystem>();
}

// Falls back to a component lookup when the cached reference is empty, as before Awake, and stores
// the result; system_ is mutable for that. May return null, so callers check.
ParticleSystem* ParticleSystemRenderer::system() const {
    ParticleSystem* ps = system_.get();
    if (!ps) {
        ps = GetComponent<ParticleSystem>();
        system_ = ps;
    }
    return ps;
}

Bounds ParticleSystemRenderer::localBounds() const {
    ParticleSystem* ps = system();
    return ps ? ps->worldBounds() : Bounds(transform()->position(), Vector3::zero());
}

void ParticleSystemRenderer::PrepareForCamera(const Camera& camera) {
    ParticleSystem* ps = system();
    Geometry g = BeginGeometry();
    if (!ps || ps->particleCount() == 0) {
        EndGeometry(Bounds());
        return;
    }
    const Transform* cam = camera.transform();
    const Vector3 camPos = cam->position();
    const Vector3 camRight = cam->right(), camUp = cam->up();
    const auto& particles = ps->particles();
    order_.clear();
    for (int i = 0; i < static_cast<int>(particles.size()); ++i) {
        // Squared distance sorts the same way as distance and spares a square root. Unsorted
        // particles get 0 and keep their stored order.
        const float d = sort_ == ParticleSystemSortMode::Distance
                            ? (ps->WorldPosition(particles[static_cast<size_t>(i)]) - camPos).sqrMagnitude()
                            : 0.0f;
        order_.emplace_back(d, i);
    }
    if (sort_ == ParticleSystemSortMode::Distance) {
        std::sort(order_.begin(), order_.end(), [](auto& a, auto& b) { return a.first > b.first; });
    }
    const Vector3 s = transform()->lossyScale();
    const bool local = ps->main().simulationSpace() == ParticleSystemSimulationSpace::Local;
    // Quads have a single scale, so the largest axis wins: a scale of (1, -3, 2) gives 3, and a
    // particle of size 0.5 then has half = 0.75.
    const float scale = local ? std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) : 1.0f;
    for (auto& [dist, index] : order_) {
        const ParticleSystem::Particle& p = particles[static_cast<size_t>(index)];
        const Vector3 c = ps->WorldPosition(p);
        const float half = ps->CurrentSize(p) * 0.5f * scale;
        Vector3 right = camRight, up = camUp;
        if (mode_ == ParticleSystemRenderMode::HorizontalBillboard) {
            right = Vector3::right();
            up = Vector3::forward();
        } else if (mode_ == ParticleSystemRenderMode::VerticalBillboard) {
            up = Vector3::up();
            // Turns the quad about the vertical axis only. For a particle at (0, 0, 5) from the
            // camera the cross product is (5, 0, 0), so right becomes (1, 0, 0).
            right = Vector3::Cross(up, (c - camPos)).normalized();
        }
        if (p.rotation != 0) {
            const float a = p.rotation * Mathf::Deg2Rad, ca = std::cos(a), sa = std::sin(a);
            // The new right goes into r2 because the next line still needs the old one. At 90
            // degrees right becomes up, and up becomes minus right.
            const Vector3 r2 = right * ca + up * sa;
            up = up * ca - right * sa;
            right = r2;
        }
        right *= half;
        up *= half;
        // Taken before the insert, so it is the index of this quad's first corner: the second quad
        // starts at 4 and uses 4, 5, 6 and 4, 6, 7.
        const int base = static_cast<int>(g.vertices.size());
        // Lower left, upper left, upper right, lower right: clockwise seen from the camera.
        g.vertices.insert(g.vertices.end(), {c - right - up, c - right + up, c + right + up, c + right - up});
        g.uv.insert(g.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        g.colors.insert(g.colors.end(), 4, ps->CurrentColor(p));
        for (int k : {0, 1, 2, 0, 2, 3}) g.triangles.push_back(base + k);
    }
    EndGeometry(ps->worldBounds());
}

}  // namespace engine
