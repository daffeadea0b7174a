#pragma once

#include <string>

#include "game/data/GameDataAsset.h"
#include "game/data/SpecEnums.h"

namespace game {

// A tyre model. Radii are metres of the wheel collider; the friction points are slip and force
// factors of the wheel's friction curves.
class TyreSpecs : public ModelDataAsset {
  public:
    std::string Name;
    std::string Model;
    std::string Size;
    std::string Variation;
    std::string Description;
    float usefulLife = 0;  // km
    AxlePosition position = AxlePosition::Front;
    bool isLowProfile = false;
    float radius = 0;
    float radiusDeflated = 0;
    float wheelModelScale = 1;
    float wheelModelScaleRadiusDeflate = 1;
    float wheelModelScaleAnchoDeflate = 1;
    float forwardFrictionNoSlipPoint = 0;
    float forwardFrictionNoSlipForce = 0;
    float forwardFrictionSlippingPoint = 0;
    float forwardFrictionSlippingForce = 0;
    float sidewayFrictionNoSlipPoint = 0;
    float sidewayFrictionNoSlipForce = 0;
    float sidewayFrictionSlippingPoint = 0;
    float sidewayFrictionSlippingForce = 0;
    float forwardFrictionStiffness = 1;
    float sidewaysFrictionStiffness = 1;
    float sidewaysFrictionWeightedMultiplier = 1;
    int price = 0;
    bool buyWithPremiumMoney = false;

    HV_FIELDS(Name, Model, Size, Variation, Description, usefulLife, position, isLowProfile, radius,
              radiusDeflated, wheelModelScale, wheelModelScaleRadiusDeflate, wheelModelScaleAnchoDeflate,
              forwardFrictionNoSlipPoint, forwardFrictionNoSlipForce, forwardFrictionSlippingPoint,
              forwardFrictionSlippingForce, sidewayFrictionNoSlipPoint, sidewayFrictionNoSlipForce,
              sidewayFrictionSlippingPoint, sidewayFrictionSlippingForce, forwardFrictionStiffness,
              sidewaysFrictionStiffness, sidewaysFrictionWeightedMultiplier, price, buyWithPremiumMoney,
              assetModel, assetIcon)
};

}  // namespace game
