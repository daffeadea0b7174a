#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/render/IndexedList.h"

namespace engine {

class Camera;
class Renderer;

// One level of detail: shown while the group covers at least `screenRelativeTransitionHeight`
// of the view's height (1 = the whole height).
struct LOD {
    LOD() = default;
    LOD(float height, const std::vector<Renderer*>& list);
    float screenRelativeTransitionHeight = 0;
    std::vector<Ref<Renderer>> renderers;
};

// Shows one level of its renderers per camera, by how large the group looks on screen (scaled by
// QualitySettings::lodBias). Below the last level nothing is drawn.
class LODGroup : public Behaviour {
  public:
    LODGroup();
    ~LODGroup() override;

    // Levels from the most detailed down, with falling heights.
    void SetLODs(std::vector<LOD> lods);
    const std::vector<LOD>& GetLODs() const { return lods_; }
    int lodCount() const { return static_cast<int>(lods_.size()); }
    // -1: chosen by size (the default); otherwise this level for every camera.
    void ForceLOD(int index) { forced_ = index; }
    int forcedLOD() const { return forced_; }
    // World size of the group (its largest side) and its centre in local space.
    float size() const { return size_; }
    void SetSize(float size) { size_ = size; }
    const Vector3& localReferencePoint() const { return reference_; }
    void SetLocalReferencePoint(const Vector3& p) {
        reference_ = p;
        poseVersion_ = ~0ull;
    }
    // Size and centre from the renderers' bounds.
    void RecalculateBounds();

    // The level the camera sees (-1: none).
    int SelectLevel(const Camera& camera) const;
    // SelectLevel once per camera render (`stamp`).
    int LevelFor(const Camera& camera, uint32_t stamp) const;
    // Whether the group hides `r` at `level`: shown in another level and not in that one.
    bool Hides(const Renderer& r, int level) const;
    // The order of the live groups' list (the full cull's order); below 0 while switched off.
    int listSlot() const { return listSlot_; }

    static const std::vector<LODGroup*>& all();
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class IndexedList<LODGroup>;
    std::vector<LOD> lods_;
    int forced_ = -1;
    float size_ = 1;
    Vector3 reference_;
    // The world scale and reference point, read again only when the transform changed.
    mutable uint64_t poseVersion_ = ~0ull;
    mutable float worldScale_ = 1;
    mutable Vector3 worldReference_;
    mutable uint32_t levelStamp_ = 0;
    mutable int level_ = -1;
    int listSlot_ = -1;

    // Each renderer of a level knows its groups, so a cull of a few renderers finds their levels
    // without walking every group.
    void Link(bool on);
};

}  // namespace engine
