/*
 * Looks up the paintable parts and UV sets of a template by id, and makes the two ready schemes on
 * first use, to be shared from then on. The searches are linear and put up with duplicate ids, but
 * not all from the same end of the list. A missing id gives -1, null or an empty part, so callers
 * test the result.
 */
#include "game/world/PaintScheme.h"

#include <algorithm>

namespace game {

// Compares addresses, not ids: a second UVSetData with the same contents does not count as
// allowed.
bool PartesUVConectadas::ExisteUVPermitido(const UVSetData* uvSetData) const {
    return std::any_of(uvPermitidos.begin(), uvPermitidos.end(),
                       [&](const auto& allowed) { return allowed.get() == uvSetData; });
}

bool UVSet::ExisteUVLinkConParte(const std::string& parteId) const {
    return GetIndexOf(parteId) >= 0;
}

int UVSet::GetIndexOf(const std::string& parteId) const {
    for (int i = int(partesConectadas.size()) - 1; i >= 0; --i)
        if (partesConectadas[size_t(i)].id == parteId) return i;
    return -1;
}

// The pointer leads into the vector, so adding or removing a connected part can leave it dangling.
PartesUVConectadas* UVSet::GetParteUVConectada(const std::string& parteId) {
    for (PartesUVConectadas& parte : partesConectadas)
        if (parte.id == parteId) return &parte;
    return nullptr;
}

// Takes out the last match only. With ids a, b, a it erases index 2, and GetParteUVConectada still
// finds the a at index 0.
void UVSet::RemoveParteUVConectada(const std::string& parteId) {
    const int at = GetIndexOf(parteId);
    if (at >= 0) partesConectadas.erase(partesConectadas.begin() + at);
}

// Matches the id of the set's data, not the set's own id, and passes over sets that have no data.
const UVSet* PartePintableScheme::GetUVSet(const std::string& uvSetId) const {
    for (const UVSet& set : uvSet)
        if (set.uvSetData && set.uvSetData->id == uvSetId) return &set;
    return nullptr;
}

// Returns a copy, so a pointer got from its GetUVSet lives no longer than that copy.
PartePintableScheme PaintSchemeData::GetParte(const std::string& parteId) const {
    for (auto it = partesPintables.rbegin(); it != partesPintables.rend(); ++it)
        if (it->id == parteId) return *it;
    return PartePintableScheme{};
}

namespace {

std::shared_ptr<const UVSetData> Set(const char* id, const char* nombre, engine::Vector2 pos) {
    return std::make_shared<const UVSetData>(UVSetData{id, nombre, pos});
}

PartePintableScheme Parte(const char* id, const char* nombre, std::vector<UVSet> sets = {}) {
    PartePintableScheme parte;
    parte.id = id;
    parte.nombre = nombre;
    parte.uvSet = std::move(sets);
    return parte;
}

}  // namespace

std::shared_ptr<const PaintSchemeData> PaintSchemeData::GroundAndVerge() {
    static const auto scheme = std::make_shared<const PaintSchemeData>(
        PaintSchemeData{{Parte("terreno", "Terreno"), Parte("banquina", "Banquina")}});
    return scheme;
}

std::shared_ptr<const PaintSchemeData> PaintSchemeData::Ground() {
    static const auto scheme = [] {
        const UVSet base{"base", Set("base", "Base", engine::Vector2(0, 0)), {}};
        const UVSet shifted{"desplazado", Set("desplazado", "Desplazado", engine::Vector2(0.5f, 0.5f)), {}};
        return std::make_shared<const PaintSchemeData>(
            PaintSchemeData{{Parte("terreno", "Terreno", {base, shifted})}});
    }();
    return scheme;
}

}  // namespace game
