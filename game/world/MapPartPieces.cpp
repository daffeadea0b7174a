/*
 * Loads the exchangeable pieces of city blocks and sign plates by address and hangs them on the
 * object that asked for them. Each load is checked against the catalogue first, then waited for,
 * so the piece can be parented and adjusted in the same call. The owner collects a handle for
 * every load and gives them all back when it is destroyed.
 */
#include "game/world/MapPartPieces.h"

#include "engine/assets/AssetLoader.h"
#include "engine/core/Layers.h"
#include "game/truck/TruckLayers.h"

namespace game {

namespace {

using Handle = engine::AsyncOperationHandle<engine::GameObject>;

// The "_"-separated piece `index` of a name, or empty.
std::string Piece(const std::string& name, int index) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = name.find('_', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    // For the last piece find returns npos, and substr cuts the huge length to what is left. With
    // "a_bc_d" and index 1, start is 2, the next "_" is at 4, and the result is "bc".
    return name.substr(start, name.find('_', start) - start);
}

void PlaceAtZero(engine::GameObject& piece, engine::Transform* parent) {
    // Parent first, since the zeros that follow are relative to it.
    piece.transform()->SetParent(parent, false);
    piece.transform()->SetLocalPosition(engine::Vector3::zero());
    piece.transform()->SetLocalEulerAngles(engine::Vector3::zero());
}

}  // namespace

bool MapPartPieces::Known(const std::string& key) {
    if (engine::AssetLoader::KeyExists(key)) return true;
    engine::Log::Warning("[GameMapManager] Falta la pieza \"" + key + "\".");
    return false;
}

engine::GameObject* MapPartPieces::LoadNow(const std::string& key, std::vector<Handle>& handles,
                                           Handle& handler) {
    // An unknown key leaves handler and handles as they were.
    if (!Known(key)) return nullptr;
    handler = engine::AssetLoader::InstantiateAsync(key);
    // Stored before the wait, so the handle is released later even if the load yields no object.
    handles.push_back(handler);
    return handler.WaitForCompletion();
}

void MapPartPieces::ReleaseAll(std::vector<Handle>& handles) {
    for (const Handle& handle : handles)
        if (handle.IsValid()) engine::AssetLoader::Release(handle);
    // Emptied so that a second call cannot release the same handle twice.
    handles.clear();
}

void ManzanaGame::CreateManzana(const std::string& layoutId) {
    // The block's type is the second piece of its object's name and selects the address folder.
    tipoManzana = Piece(gameObject()->name(), 1);
    engine::GameObject* loaded =
        MapPartPieces::LoadNow("Manzanas/" + tipoManzana + "/" + layoutId, handles, handler);
    layout = loaded;
    if (!loaded) return;
    loaded->SetName(layoutId);
    engine::Transform* layouts = transform()->Find("layouts");
    PlaceAtZero(*loaded, layouts ? layouts : transform());
    if (engine::Transform* mapa = loaded->transform()->Find("mapa")) {
        mapaContainer = mapa;
        mapa->gameObject()->SetActive(true);
        // Lowered by 4 only after the layout has been placed, because moving the layout carries
        // this child along.
        mapa->SetPosition(mapa->position() - engine::Vector3(0, 4, 0));
        mapa->gameObject()->SetLayer(TruckLayers::Layer(TruckLayers::kGpsRoad));
    }
}

void ManzanaGame::CreateMuro(const std::string& type, const std::string& name) {
    // handler now refers to the wall; the layout's handle, if one was loaded, remains in handles.
    engine::GameObject* loaded = MapPartPieces::LoadNow("Muros/" + type + "/" + name, handles, handler);
    muro = loaded;
    // The wall keeps the placement it was authored with, on the block.
    if (loaded) loaded->transform()->SetParent(transform(), false);
}

void ManzanaGame::OnDestroy() {
    MapPartPieces::ReleaseAll(handles);
}

void PlacasCartelGame::CreatePlaca(const std::string& placaId) {
    engine::GameObject* loaded = MapPartPieces::LoadNow("PlacaCartel/" + placaId, handles, handler);
    placa = loaded;
    if (!loaded) return;
    // Without a "placas" child the plate hangs directly on the sign's own object.
    engine::Transform* plates = transform()->Find("placas");
    PlaceAtZero(*loaded, plates ? plates : transform());
}

void PlacasCartelGame::OnDestroy() {
    MapPartPieces::ReleaseAll(handles);
}

}  // namespace game
