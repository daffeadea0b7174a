/*
 * Edits and searches the tyres and rims of one trailer by handing its axle list to AxleListParts,
 * and resolves the trailer's model through ResourcesManager. Parts are named by pointers to their
 * save records, so callers pass the record itself, not a specs id.
 */
#include "game/data/TrailerSaveData.h"

#include "engine/core/Log.h"
#include "game/data/ResourcesManager.h"

namespace game {

TrailerSpecs* TrailerSaveData::GetSpecs() const {
    return ResourcesManager::GetTrailerSpec(trailerSpecsId);
}

// Replaces the whole list; the axle records stay shared with any other holder.
void TrailerSaveData::AssignAxles(std::vector<std::shared_ptr<AxleSaveData>> axles) {
    axlesData = std::move(axles);
}

int TrailerSaveData::RemoveTyre(const TyreSaveData* tyre) {
    return AxleListParts::RemoveTyre(axlesData, tyre);
}
int TrailerSaveData::RemoveRim(const RimSaveData* rim) {
    return AxleListParts::RemoveRim(axlesData, rim);
}

void TrailerSaveData::ReplaceTyre(const std::shared_ptr<TyreSaveData>& target,
                                  std::shared_ptr<TyreSaveData> to) {
    AxleListParts::ReplaceTyre(axlesData, target, std::move(to));
}

void TrailerSaveData::ReplaceRim(const std::shared_ptr<RimSaveData>& target,
                                 std::shared_ptr<RimSaveData> to) {
    std::string side;
    // Looked up before the replacement, while the target is still on its axle; side stays empty
    // when it is not found.
    if (const auto at = GetAxleIndexAndAlignment(target.get()))
        side = at->alignment == Alignment::Right ? " (Right)" : " (Left)";
    engine::Log::Infof("[PlayerManager] Reeplace rim {}{}", target ? target->specsId : std::string(), side);
    const int result = AxleListParts::ReplaceRim(axlesData, target, std::move(to));
    // Results 0 and 1 pass silently; any other is only logged, as the caller gets nothing back.
    if (result != 0 && result != 1) engine::Log::Infof("[PlayerManager] Reeplace rim result: {}", result);
}

std::optional<IndexAlignment> TrailerSaveData::GetAxleIndexAndAlignment(const TyreSaveData* tyre) const {
    return AxleListParts::Find(axlesData, tyre);
}
std::optional<IndexAlignment> TrailerSaveData::GetAxleIndexAndAlignment(const RimSaveData* rim) const {
    return AxleListParts::Find(axlesData, rim);
}

}  // namespace game
