#pragma once

#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/MeshFilter.h"
#include "game/world/PaintScheme.h"

namespace game {

// One paintable part of a built map part: its detail level 0 object and the material index in use.
struct PartePintable {
    PartePintable(std::string id, std::string nombre, int textureIndex,
                  std::shared_ptr<const UVSetData> currentUVSetData, engine::GameObject* gameObject)
        : id(std::move(id)),
          nombre(std::move(nombre)),
          meshFilter(gameObject ? gameObject->GetComponent<engine::MeshFilter>() : nullptr),
          go(gameObject),
          textureIndex(textureIndex),
          currentUVSetData(std::move(currentUVSetData)) {}

    std::string id;
    std::string nombre;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::GameObject> go;
    int textureIndex = 0;  // index into the painter's terrain materials
    std::shared_ptr<const UVSetData> currentUVSetData;
};

}  // namespace game
