#pragma once

#include <string>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/Core.h"

namespace game {

// Pieces of a map part that come by address from the record's values: the layout and wall of a
// city block, the plate of a road sign. Each keeps the handles of its loads and hands them back
// when it goes.
class MapPartPieces {
  public:
    // An instance of `key` loaded at once without a parent; null, with a warning, when no such
    // address exists (a map names a piece this game does not have). The handle joins `handles`.
    static engine::GameObject* LoadNow(const std::string& key,
                                       std::vector<engine::AsyncOperationHandle<engine::GameObject>>& handles,
                                       engine::AsyncOperationHandle<engine::GameObject>& handler);
    // Whether the address exists; warns when it does not.
    static bool Known(const std::string& key);
    static void ReleaseAll(std::vector<engine::AsyncOperationHandle<engine::GameObject>>& handles);
};

// A city block; the second "_" piece of its name is its type, the layout comes by address.
class ManzanaGame : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> layout;
    engine::Ref<engine::GameObject> muro;
    engine::Ref<engine::Transform> mapaContainer;  // the layout's flat picture for the GPS camera
    std::string tipoManzana;
    std::vector<engine::AsyncOperationHandle<engine::GameObject>> handles;
    engine::AsyncOperationHandle<engine::GameObject> handler;  // the last load

    // Loads "Manzanas/<type>/<layoutId>" into the child "layouts".
    void CreateManzana(const std::string& layoutId);
    // Loads "Muros/<type>/<name>" onto the block, placed as the wall was authored.
    void CreateMuro(const std::string& type, const std::string& name);
    void OnDestroy() override;
};

// A plate holder of a road sign; the plate comes by address into its child "placas".
class PlacasCartelGame : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> placa;
    std::vector<engine::AsyncOperationHandle<engine::GameObject>> handles;
    engine::AsyncOperationHandle<engine::GameObject> handler;  // the last load

    void CreatePlaca(const std::string& placaId);
    void OnDestroy() override;
};

}  // namespace game
