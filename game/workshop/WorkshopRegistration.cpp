/*
 * Connects the workshop to the vehicle builders and to taps on part points by subscribing to their
 * static events. Built trucks and trailers, both the driven and the stage ones, are passed to
 * PartPointLayout for decorating, while taps are translated for the on-foot panel. The
 * subscription handles live at file scope, so registration is shared by the whole program.
 * Vehicles built before registration are not decorated.
 */
#include "game/workshop/WorkshopRegistration.h"

#include "game/control/OnFootServices.h"
#include "game/dealer/VehicleConcessionary.h"
#include "game/trailer/TrailerTemplates.h"
#include "game/truck/TruckTemplates.h"
#include "game/truck/Vehicle.h"
#include "game/workshop/PartPointLayout.h"
#include "game/workshop/PointPartSelector.h"

namespace game {

namespace {

// This handle also serves as the mark that registration has been done.
engine::EventHandle truckBuiltHandle;
engine::EventHandle trailerBuiltHandle;
engine::EventHandle pointClickedHandle;
engine::EventHandle stageTruckBuiltHandle;
engine::EventHandle stageTrailerBuiltHandle;

// The on-foot panel knows the coupling bar and the crank buttons by their own names.
void ForwardOnFootPoint(PointPartSelector& point) {
    switch (point.type) {
        case PointPartSelectorType::BarraEnganche:
            OnFootServices::onClickPointPart.Invoke(OnFootPartPoint::BarraEnganche);
            break;
        case PointPartSelectorType::MalacateMas:
            OnFootServices::onClickPointPart.Invoke(OnFootPartPoint::MalacateMas);
            break;
        case PointPartSelectorType::MalacateMenos:
            OnFootServices::onClickPointPart.Invoke(OnFootPartPoint::MalacateMenos);
            break;
        // Other kinds of part point have no counterpart here, so their taps are not forwarded.
        default:
            break;
    }
}

}  // namespace

void RegisterWorkshop() {
    // Testing one handle is enough, since all five subscriptions are made in the same call. A
    // second set would decorate each vehicle twice and forward each tap twice.
    if (truckBuiltHandle) return;
    truckBuiltHandle = TruckTemplates::onTruckBuilt += [](engine::GameObject& root, Vehicle& truck,
                                                          const TruckSpecs&) {
        PartPointLayout::DecorateTruck(root, truck);
    };
    trailerBuiltHandle = TrailerTemplates::onTrailerBuilt +=
        [](engine::GameObject& root, Trailer&, const TrailerSpecs&) { PartPointLayout::DecorateTrailer(root); };
    pointClickedHandle = PointPartSelector::OnClickPointPart += ForwardOnFootPoint;
    // The stage's vehicles carry their part points for the diagnosis; the menu truck has taken the
    // build's axles by now.
    stageTruckBuiltHandle = TruckTemplates::onStageTruckBuilt += [](engine::GameObject& root, Vehicle& truck,
                                                                    const TruckSpecs&) {
        const VehicleConcessionary* menu = root.GetComponent<VehicleConcessionary>();
        // A stage truck without the menu component still holds its axles in its own chassis, so
        // those are used instead.
        PartPointLayout::DecorateStageTruck(root, menu ? menu->axles : truck.chasis.axles);
    };
    stageTrailerBuiltHandle = TrailerTemplates::onStageTrailerBuilt +=
        [](engine::GameObject& root, Trailer&, const TrailerSpecs&) { PartPointLayout::DecorateStageTrailer(root); };
}

void UnregisterWorkshop() {
    // Each handle is tested first, so a call without any earlier registration does nothing.
    if (truckBuiltHandle) TruckTemplates::onTruckBuilt -= truckBuiltHandle;
    if (trailerBuiltHandle) TrailerTemplates::onTrailerBuilt -= trailerBuiltHandle;
    if (pointClickedHandle) PointPartSelector::OnClickPointPart -= pointClickedHandle;
    if (stageTruckBuiltHandle) TruckTemplates::onStageTruckBuilt -= stageTruckBuiltHandle;
    if (stageTrailerBuiltHandle) TrailerTemplates::onStageTrailerBuilt -= stageTrailerBuiltHandle;
}

}  // namespace game
