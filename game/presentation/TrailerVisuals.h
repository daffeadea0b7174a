#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/presentation/ParticleEffects.h"
#include "game/presentation/Skins.h"
#include "game/presentation/VehicleVisuals.h"
#include "game/presentation/WheelsUV.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class Trailer;

// The player's semi-trailer as the player sees it: tyre wear on its tyres, sparks, dust, spray,
// tyre and brake smoke of its wheels, its axle beams between the wheels, the player's picture on its
// body and the winch lever.
class TrailerVisuals : public engine::Behaviour {
  public:
    RimSparks rimSparks;
    RimDust rimDust;
    RimSmoke rimSmoke;
    RimSpray rimSpray;
    std::vector<BrakeSmoke> brakeSmoke;
    WheelsUV wheelsUV;
    Skins skins;
    std::vector<AxlesToMove> axlesToMove;
    engine::Ref<engine::Transform> palancaMalacate;  // the winch lever, turning about its local z
    bool isBrakeSmokeEnabledInProfile = true, isRimSparksEnabledInProfile = true,
         isRimDustEnabledInProfile = true, isRimSmokeEnabledInProfile = true;
    bool isBrakeSmokeEnabled = true, isRimSparksEnabled = true, isRimDustEnabled = true,
         isRimSmokeEnabled = true;

    // The trailer's set-up: wheels bound to the emitters, body materials and the saved skin, and the
    // tyre wear look a few frames later.
    void Setup(Trailer& trailer);
    // The trailer's looks, added and set up once: the level's and the menu stage's trailers alike.
    static TrailerVisuals* Dress(Trailer& trailer);
    void SetRimSparks();
    void SetRimDust();
    void SetRimSmoke();
    void SetSkinsMats();
    void StartSetWheelsUVMeshes();

    void FixedUpdate() override;
    void Process();

    void LoadJPGSkin(const std::string& fullPath, SkinType type);
    void ResetSkin(SkinType type);
    void TintBody(const engine::Color& color);
    std::string GetCurrentSkinPath(SkinType type) const;
    // One turn of the winch lever per crank press: +10 degrees raising, -10 lowering.
    void RotatePalancaMalacate(bool value);
    // The lever is out only while the player works the crank.
    void ShowPalancaMalacate(bool show);

    std::vector<engine::MeshRenderer*> SkinnedRenderers() const;

  private:
    engine::Routine SetWheelsUVMeshes();
    engine::Ref<Trailer> trailer_;
    bool isRimSprayEnabled_ = true;
};

}  // namespace game
