#pragma once

#include <string>

#include "game/data/GameDataAsset.h"
#include "game/data/SpecEnums.h"

namespace game {

// A tyre model. Radii are metres of the wheel collider; the friction points are slip and force
// factors of the wheel's friction curves (force per newton of load; forward slip is the slip ratio,
// sideways slip the slip angle in radians).
class TyreSpecs : public ModelDataAsset {
  public:
    std::string Name;                              // display text
    std::string Model;                             // display text
    std::string Size;                              // display text
    std::string Variation;                         // display text
    std::string Description;                       // display text
    float usefulLife = 0;                          // wear-weighted km; health 0 when the tyre's kms reach it
    AxlePosition position = AxlePosition::Front;   // axle position the tyre is made for
    bool isLowProfile = false;                     // true: low profile (fits low-profile rims)
    float radius = 0;                              // m, wheel collider radius
    float radiusDeflated = 0;                      // m, wheel collider radius flat (40 PSI and below)
    float wheelModelScale = 1;                     // factor of the tyre model, all axes
    float wheelModelScaleRadiusDeflate = 1;        // factor of the model's radius (y, z) when flat
    float wheelModelScaleAnchoDeflate = 1;         // factor of the model's width (x) when flat
    float forwardFrictionNoSlipPoint = 0;          // slip ratio at the grip peak
    float forwardFrictionNoSlipForce = 0;          // force per newton of load at the peak
    float forwardFrictionSlippingPoint = 0;        // slip ratio from which the tyre slides
    float forwardFrictionSlippingForce = 0;        // force per newton of load sliding
    float sidewayFrictionNoSlipPoint = 0;          // rad of slip angle at the grip peak
    float sidewayFrictionNoSlipForce = 0;          // force per newton of load at the peak
    float sidewayFrictionSlippingPoint = 0;        // rad of slip angle from which the tyre slides
    float sidewayFrictionSlippingForce = 0;        // force per newton of load sliding
    float forwardFrictionStiffness = 1;            // factor of the forward curve
    float sidewaysFrictionStiffness = 1;           // factor of the sideways curve
    float sidewaysFrictionWeightedMultiplier = 1;  // factor of the sideways curve with a trailer resting on
    // Whole money units (premium money when buyWithPremiumMoney), before the tyres' multiplier.
    int price = 0;
    bool buyWithPremiumMoney = false;  // true: sold for premium money

    HV_FIELDS(Name, Model, Size, Variation, Description, usefulLife, position, isLowProfile, radius,
              radiusDeflated, wheelModelScale, wheelModelScaleRadiusDeflate, wheelModelScaleAnchoDeflate,
              forwardFrictionNoSlipPoint, forwardFrictionNoSlipForce, forwardFrictionSlippingPoint,
              forwardFrictionSlippingForce, sidewayFrictionNoSlipPoint, sidewayFrictionNoSlipForce,
              sidewayFrictionSlippingPoint, sidewayFrictionSlippingForce, forwardFrictionStiffness,
              sidewaysFrictionStiffness, sidewaysFrictionWeightedMultiplier, price, buyWithPremiumMoney,
              assetModel, assetIcon)
};

}  // namespace game
