#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace game {

// Where a UV set puts a paintable part's texture coordinates.
struct UVSetData {
    std::string id;
    std::string nombre;
    engine::Vector2 pos;  // UV offset of the set (texture units)
};

// Another paintable part tied to a UV set, with the sets it may take alongside.
struct PartesUVConectadas {
    std::string id;
    std::vector<std::shared_ptr<const UVSetData>> uvPermitidos;

    // Whether that very data asset is one of the allowed sets.
    bool ExisteUVPermitido(const UVSetData* uvSetData) const;
};

struct UVSet {
    std::string id;
    std::shared_ptr<const UVSetData> uvSetData;
    std::vector<PartesUVConectadas> partesConectadas;

    bool ExisteUVLinkConParte(const std::string& parteId) const;
    // The last connected part of that id, -1 when none.
    int GetIndexOf(const std::string& parteId) const;
    // The first connected part of that id, or null.
    PartesUVConectadas* GetParteUVConectada(const std::string& parteId);
    void RemoveParteUVConectada(const std::string& parteId);
};

// One paintable part of a template: the key its marker objects are named after, and its UV sets.
struct PartePintableScheme {
    std::string id;
    std::string nombre;         // display name
    std::string dependenciaUV;  // kept with the scheme, read by nothing
    std::vector<UVSet> uvSet;

    // The first UV set whose data has that id, or null.
    const UVSet* GetUVSet(const std::string& uvSetId) const;
};

// The paintable parts of a template.
struct PaintSchemeData {
    std::vector<PartePintableScheme> partesPintables;

    // The last scheme part of that id, or an empty one when none matches.
    PartePintableScheme GetParte(const std::string& parteId) const;

    // The schemes of the generated templates, shared by every instance: roads and sites paint
    // their ground and verge, terrain tiles their ground, which can also move onto a second UV set
    // (the texture shifted by half a repeat).
    static std::shared_ptr<const PaintSchemeData> GroundAndVerge();
    static std::shared_ptr<const PaintSchemeData> Ground();
};

}  // namespace game
