/*
 * Finds, fits and removes tyres and rims on axles, matching a part by the address of its record
 * and not by its specs. The templates hold the searching once, and member pointers tell them
 * whether to work on tyres or rims and on which side. AxleSaveData moves one side's part to or
 * from Inventory, AxleListParts does so across a list, and GetAxle searches what is in play
 * through LiveRecords. Removal reports 0 for right, 1 for left and -1 for nothing removed, and
 * replacement uses that code to choose the side to fit.
 */
#include "game/data/WheelSaveData.h"

#include "game/data/CurrentJobSaveData.h"
#include "game/data/Inventory.h"
#include "game/data/LiveRecords.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ResourcesManager.h"
#include "game/data/TrailerSaveData.h"
#include "game/data/TruckSaveData.h"

namespace game {

namespace {

// Names one slot of an axle, such as &AxleSaveData::tyreR. Part is deduced from the record and the
// slots together, so passing a tyre with rim slots does not compile.
template <class Part>
using SideOf = std::shared_ptr<Part> AxleSaveData::*;

// The index counts null axles too, so it fits the list as passed: with a null first entry and the
// part on the left of the second, the result is index 1, Left.
template <class Part>
std::optional<IndexAlignment> FindOnAxles(const AxleList& axles, const Part* part, SideOf<Part> right,
                                          SideOf<Part> left) {
    for (size_t i = 0; i < axles.size(); ++i) {
        if (!axles[i]) continue;
        if (((*axles[i]).*right).get() == part) return IndexAlignment{static_cast<int>(i), Alignment::Right};
        if (((*axles[i]).*left).get() == part) return IndexAlignment{static_cast<int>(i), Alignment::Left};
    }
    return std::nullopt;
}

// The axle among these that carries the very record on either side.
template <class Part>
std::shared_ptr<AxleSaveData> AxleCarrying(const AxleList& axles, const Part* part, SideOf<Part> right,
                                           SideOf<Part> left) {
    const auto at = FindOnAxles(axles, part, right, left);
    return at ? axles[static_cast<size_t>(at->index)] : nullptr;
}

// Where tyres and rims are looked for in the driving level: its truck, then the selected trailer.
template <class Part>
std::shared_ptr<AxleSaveData> AxleInPlay(const Part* part, SideOf<Part> right, SideOf<Part> left) {
    // A miss on the truck goes on to the trailer; a part on neither, such as a spare, gives null.
    if (const TruckSaveData* truck = LiveRecords::truckInPlay()) {
        if (auto axle = AxleCarrying(truck->axles(), part, right, left)) return axle;
    }
    const PlayerProfile* profile = LiveRecords::profile();
    if (profile && profile->currentJob && profile->currentJob->trailer) {
        return AxleCarrying(profile->currentJob->trailer->axlesData, part, right, left);
    }
    return nullptr;
}

// Stops at the first axle that carries the part and passes on the code of its remove method, so -1
// can also mean that the part was found but not moved.
template <class Part>
int RemoveFromAxles(const AxleList& axles, const Part* part, SideOf<Part> right, SideOf<Part> left,
                    int (AxleSaveData::*removeRight)(), int (AxleSaveData::*removeLeft)()) {
    for (const auto& axle : axles) {
        if (!axle) continue;
        if (((*axle).*right).get() == part) return ((*axle).*removeRight)();
        if (((*axle).*left).get() == part) return ((*axle).*removeLeft)();
    }
    return -1;
}

// GetAxle searches the driving level and not `axles`, so `to` is fitted only when target sits on
// the truck in play or the selected trailer.
template <class Part>
int ReplaceOnAxles(const AxleList& axles, const std::shared_ptr<Part>& target, std::shared_ptr<Part> to,
                   int (*remove)(const AxleList&, const Part*),
                   void (AxleSaveData::*assignRight)(std::shared_ptr<Part>),
                   void (AxleSaveData::*assignLeft)(std::shared_ptr<Part>)) {
    // The axle is found before the removal empties its side.
    std::shared_ptr<AxleSaveData> axle = target ? target->GetAxle() : nullptr;
    // target is not read after this call, so it may refer to the very slot that the removal
    // empties.
    const int result = remove(axles, target.get());
    // result can match just one of the two tests, so `to` is moved from at most once. With -1
    // nothing is fitted.
    if (axle && result == 0) ((*axle).*assignRight)(std::move(to));
    if (axle && result == 1) ((*axle).*assignLeft)(std::move(to));
    return result;
}

}  // namespace

TyreSpecs* TyreSaveData::GetSpecs() const {
    return ResourcesManager::GetTyre(specsId);
}

// An axle is not stored in the tyre, so each call searches again, and the answer becomes null once
// the tyre is taken off.
std::shared_ptr<AxleSaveData> TyreSaveData::GetAxle() const {
    return AxleInPlay(this, &AxleSaveData::tyreR, &AxleSaveData::tyreL);
}

RimSpecs* RimSaveData::GetSpecs() const {
    return ResourcesManager::GetRim(specsId);
}

std::shared_ptr<AxleSaveData> RimSaveData::GetAxle() const {
    return AxleInPlay(this, &AxleSaveData::rimR, &AxleSaveData::rimL);
}

AxleSpecs* AxleSaveData::GetSpecs() const {
    return ResourcesManager::GetAxle(specsId);
}

// Both sides use the same Inventory function for a kind of part; the slot passed in is what
// decides the side.
void AxleSaveData::AssignTyreR(std::shared_ptr<TyreSaveData> tyre) {
    Inventory::FitFromLive(tyreR, std::move(tyre), &Inventory::RemoveTyre);
}
void AxleSaveData::AssignTyreL(std::shared_ptr<TyreSaveData> tyre) {
    Inventory::FitFromLive(tyreL, std::move(tyre), &Inventory::RemoveTyre);
}
void AxleSaveData::AssignRimR(std::shared_ptr<RimSaveData> rim) {
    Inventory::FitFromLive(rimR, std::move(rim), &Inventory::RemoveRim);
}
void AxleSaveData::AssignRimL(std::shared_ptr<RimSaveData> rim) {
    Inventory::FitFromLive(rimL, std::move(rim), &Inventory::RemoveRim);
}

// The codes of these four methods must stay 0 for right and 1 for left, since ReplaceOnAxles picks
// its assign method by them.
int AxleSaveData::RemoveTyreR() {
    return Inventory::MoveToLive<TyreSaveData>(tyreR, &Inventory::AddTyre) ? 0 : -1;
}
int AxleSaveData::RemoveTyreL() {
    return Inventory::MoveToLive<TyreSaveData>(tyreL, &Inventory::AddTyre) ? 1 : -1;
}
int AxleSaveData::RemoveRimR() {
    return Inventory::MoveToLive<RimSaveData>(rimR, &Inventory::AddRim) ? 0 : -1;
}
int AxleSaveData::RemoveRimL() {
    return Inventory::MoveToLive<RimSaveData>(rimL, &Inventory::AddRim) ? 1 : -1;
}

// Right comes before left in both pairs. The two sides have the same types, so swapped arguments
// would still compile and would empty the wrong side.
int AxleListParts::RemoveTyre(const AxleList& axles, const TyreSaveData* tyre) {
    return RemoveFromAxles(axles, tyre, &AxleSaveData::tyreR, &AxleSaveData::tyreL,
                           &AxleSaveData::RemoveTyreR, &AxleSaveData::RemoveTyreL);
}

int AxleListParts::RemoveRim(const AxleList& axles, const RimSaveData* rim) {
    return RemoveFromAxles(axles, rim, &AxleSaveData::rimR, &AxleSaveData::rimL, &AxleSaveData::RemoveRimR,
                           &AxleSaveData::RemoveRimL);
}

// Uses the list's own RemoveTyre, so the old tyre goes to the spare parts as in a plain removal
// before the new one is fitted on that side.
int AxleListParts::ReplaceTyre(const AxleList& axles, const std::shared_ptr<TyreSaveData>& target,
                               std::shared_ptr<TyreSaveData> to) {
    return ReplaceOnAxles(axles, target, std::move(to), &AxleListParts::RemoveTyre,
                          &AxleSaveData::AssignTyreR, &AxleSaveData::AssignTyreL);
}

int AxleListParts::ReplaceRim(const AxleList& axles, const std::shared_ptr<RimSaveData>& target,
                              std::shared_ptr<RimSaveData> to) {
    return ReplaceOnAxles(axles, target, std::move(to), &AxleListParts::RemoveRim, &AxleSaveData::AssignRimR,
                          &AxleSaveData::AssignRimL);
}

std::optional<IndexAlignment> AxleListParts::Find(const AxleList& axles, const TyreSaveData* tyre) {
    return FindOnAxles(axles, tyre, &AxleSaveData::tyreR, &AxleSaveData::tyreL);
}

std::optional<IndexAlignment> AxleListParts::Find(const AxleList& axles, const RimSaveData* rim) {
    return FindOnAxles(axles, rim, &AxleSaveData::rimR, &AxleSaveData::rimL);
}

}  // namespace game
