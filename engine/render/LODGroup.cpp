/*
 * Chooses which level of a group's renderers a camera draws, by the share of the view's height the
 * group covers. SetLODs stores the levels and links the group into their renderers. LevelFor keeps
 * SelectLevel's answer for one stamp, and Hides turns that level into a yes or no for a single
 * renderer.
 */
#include "engine/render/LODGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"

namespace engine {

LOD::LOD(float height, const std::vector<Renderer*>& list) : screenRelativeTransitionHeight(height) {
    for (Renderer* r : list) renderers.emplace_back(r);
}

LODGroup::LODGroup() = default;
// Link(false) takes this pointer out of renderers that outlive the group, which would otherwise
// keep it dangling.
LODGroup::~LODGroup() {
    IndexedList<LODGroup>::Live().Remove(this);
    Link(false);
}

void LODGroup::Link(bool on) {
    for (auto& lod : lods_) {
        for (auto& ref : lod.renderers) {
            Renderer* r = ref.get();
            if (!r) continue;
            auto& groups = r->lodGroups_;
            // A renderer listed in several levels still gets one entry.
            const bool has = std::find(groups.begin(), groups.end(), this) != groups.end();
            if (on && !has) groups.push_back(this);
            if (!on && has) std::erase(groups, this);
        }
    }
}

// The cache holds one level and does not record the camera, so two cameras need different stamps.
// Stamp 0 is computed on each call.
int LODGroup::LevelFor(const Camera& camera, uint32_t stamp) const {
    if (levelStamp_ != stamp || stamp == 0) {
        levelStamp_ = stamp;
        level_ = SelectLevel(camera);
    }
    return level_;
}

// With a renderer in levels 0 and 1, level 1 gives false and level 2 or -1 gives true. A renderer
// in no level is not hidden.
bool LODGroup::Hides(const Renderer& r, int level) const {
    bool elsewhere = false;
    for (int i = 0; i < lodCount(); ++i) {
        for (const auto& ref : lods_[static_cast<size_t>(i)].renderers) {
            if (ref.get() != &r) continue;
            if (i == level) return false;
            elsewhere = true;
        }
    }
    return elsewhere;
}

void LODGroup::OnEnable() {
    IndexedList<LODGroup>::Live().Add(this);
}
void LODGroup::OnDisable() {
    IndexedList<LODGroup>::Live().Remove(this);
}
const std::vector<LODGroup*>& LODGroup::all() {
    return IndexedList<LODGroup>::Live().items();
}

void LODGroup::SetLODs(std::vector<LOD> lods) {
    // Must run while lods_ still names the old renderers.
    Link(false);
    lods_ = std::move(lods);
    Link(true);
}

void LODGroup::RecalculateBounds() {
    bool any = false;
    Bounds all;
    for (auto& lod : lods_) {
        for (auto& r : lod.renderers) {
            if (!r) continue;
            if (!any) {
                all = r->bounds();
                any = true;
            } else {
                all.Encapsulate(r->bounds());
            }
        }
    }
    if (!any) return;
    const Vector3 s = all.size();
    const Vector3 scale = transform()->lossyScale();
    const float maxScale = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z), 1e-6f});
    // Stored without the scale, which SelectLevel multiplies back in: a box 4 wide under scale 2
    // gives 2.
    size_ = std::max({s.x, s.y, s.z}) / maxScale;
    reference_ = transform()->InverseTransformPoint(all.center);
    poseVersion_ = ~0ull;
}

// A size of 2 at distance 10 with a 60 degree view covers about 0.17, so heights 0.5 and 0.1 give
// level 1 at bias 1. A forced level skips the size test and the quality limit.
int LODGroup::SelectLevel(const Camera& camera) const {
    if (lods_.empty()) return -1;
    if (forced_ >= 0) return std::min(forced_, lodCount() - 1);
    const Transform* t = transform();
    if (t->version() != poseVersion_) {
        poseVersion_ = t->version();
        const Vector3 scale = t->lossyScale();
        worldScale_ = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        worldReference_ = t->TransformPoint(reference_);
    }
    const float worldSize = size_ * worldScale_;
    float relative;
    if (camera.orthographic()) {
        relative = worldSize / (2.0f * camera.orthographicSize());
    } else {
        // The floor on the distance below avoids dividing by zero when the camera sits on the
        // reference point.
        const float distance = (worldReference_ - camera.transform()->position()).magnitude();
        const float halfFov = camera.fieldOfView() * 0.5f * Mathf::Deg2Rad;
        relative = worldSize / (std::max(distance, 1e-4f) * 2.0f * std::tan(halfFov));
    }
    relative *= QualitySettings::lodBias();
    const int first = std::min(QualitySettings::maximumLODLevel(), lodCount() - 1);
    for (int i = first; i < lodCount(); ++i) {
        if (relative >= lods_[static_cast<size_t>(i)].screenRelativeTransitionHeight) return i;
    }
    return -1;
}

}  // namespace engine
