#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Camera;
class LODGroup;
class Material;
class Mesh;

// Draws something with one material per sub-mesh. Materials read back through material() and
// materials() are this renderer's own copies, named "<source name> (Instance)"; the shared ones
// stay untouched. Visibility follows the cameras that drew the renderer in their last render.
class Renderer : public Behaviour {
  public:
    Renderer();
    ~Renderer() override;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The first material as this renderer's own copy (made on first access; empty slot: null).
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    // Every slot as this renderer's own copy.
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
        SetSharedMaterials(std::move(materials));
    }
    // True when the material is a copy this renderer made.
    bool OwnsInstance(const Material* material) const;

    ShadowCastingMode shadowCastingMode() const { return shadowCasting_; }
    void SetShadowCastingMode(ShadowCastingMode mode);
    bool receiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }
    // Whether projectors (a vehicle's blob shadow) draw over this renderer.
    bool receivesProjectors() const { return receivesProjectors_; }
    void SetReceivesProjectors(bool receive) { receivesProjectors_ = receive; }
    // Within one queue, lower orders draw first.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Values laid over the materials for this renderer only (copied).
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock_; }
    bool HasPropertyBlock() const { return !propertyBlock_.isEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return propertyBlock_; }

    // Seen by any camera in its last render. Where nothing is drawn only the renderers whose
    // visibility someone reads are culled: the first read starts that.
    bool isVisible() const;
    bool IsVisibleFrom(const Camera* camera) const;
    // Raised per camera, after that camera's render, when this renderer enters or leaves its view.
    // Behaviours on the object also get OnBecameVisible / OnBecameInvisible when the renderer
    // comes into any camera's view or leaves the last one.
    static inline Event<Renderer&, Camera&> becameVisible;
    static inline Event<Renderer&, Camera&> becameInvisible;

    // World-space box around what is drawn.
    const Bounds& bounds() const;
    virtual Bounds localBounds() const = 0;
    // The world box around a box in an object's space under that object's matrix.
    static Bounds WorldBox(const Bounds& local, const Matrix4x4& localToWorld);

    void OnEnable() override;
    void OnDisable() override;

    // For the scene renderer.
    virtual const Mesh* renderMesh() const = 0;
    // Geometry already in world space draws with the identity matrix.
    virtual bool worldSpaceGeometry() const { return false; }
    // Billboards and lines face the camera; built just before that camera draws.
    virtual void PrepareForCamera(const Camera&) {}
    static const std::vector<Renderer*>& all();

    // The geometry changed in a way the world-bounds cache cannot see (particles, lines).
    void MarkBoundsDirty();

  private:
    friend class CullList;
    friend class LODGroup;
    friend class SceneRenderer;
    struct VisibleEntry {
        Camera* camera;
        uint32_t serial;
    };

    std::shared_ptr<Material> InstanceAt(size_t slot);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<const Material*> instances_;
    ShadowCastingMode shadowCasting_ = ShadowCastingMode::On;
    bool receiveShadows_ = true;
    bool receivesProjectors_ = true;
    int sortingOrder_ = 0;
    MaterialPropertyBlock propertyBlock_;
    std::vector<VisibleEntry> visibleFrom_;
    uint32_t lodHiddenSerial_ = 0;  // the camera render in which a LOD group hid it
    int listSlot_ = -1;
    int watchSlot_ = -1;  // place in the cull list's watched renderers
    uint32_t listedAfter_ = 0;  // the last camera render before it joined the cull list
    std::vector<LODGroup*> lodGroups_;  // the groups that show it in one of their levels
    bool visibilityRead_ = false;  // a listener or a reader of its visibility seen: culled headless too
    mutable Bounds worldBounds_;
    mutable uint64_t boundsTransformVersion_ = 0;
    mutable uint64_t boundsMeshRevision_ = 0;
    mutable const Mesh* boundsMesh_ = nullptr;
    mutable bool boundsValid_ = false;
};

}  // namespace engine
