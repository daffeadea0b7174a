#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/IndexedList.h"

namespace engine {

class Material;

// Casts its material's picture along its forward axis onto the opaque surfaces below: the blob
// shadow under a vehicle when real-time shadows are off ("Projector/Shadow" darkens with a soft
// round spot, or with "_ShadowTex" when set).
class Projector : public Behaviour {
  public:
    Projector();
    ~Projector() override;

    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float d) { far_ = d; }
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float aspectRatio() const { return aspect_; }
    void SetAspectRatio(float a) { aspect_ = a; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool o) { orthographic_ = o; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s; }
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
    // Layers that do not receive it (the vehicle itself).
    uint32_t ignoreLayers() const { return ignoreLayers_; }
    void SetIgnoreLayers(uint32_t mask) { ignoreLayers_ = mask; }

    // World to the projector's clip space.
    Matrix4x4 viewProjection() const;
    static const std::shared_ptr<Material>& defaultShadowMaterial();

    static const std::vector<Projector*>& all();
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class IndexedList<Projector>;
    float near_ = 0.1f;
    float far_ = 10.0f;
    float fieldOfView_ = 60.0f;
    float aspect_ = 1.0f;
    bool orthographic_ = true;
    float orthographicSize_ = 2.0f;
    std::shared_ptr<Material> material_;
    uint32_t ignoreLayers_ = 0;
    int listSlot_ = -1;
};

}  // namespace engine
