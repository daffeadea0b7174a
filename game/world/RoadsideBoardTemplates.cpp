#include "game/world/RoadsideBoardTemplates.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/ModelPieces.h"
#include "game/world/AdSP.h"
#include "game/world/CartelRutaLightController.h"
#include "game/world/VelkorObjectGame.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr engine::ModelPieces kPieces(12);

struct BoardModel {
    const char* key;
    CartelGameType type;
    const char* placeholder;  // named for the size of picture it takes
    float width, height;      // m of the picture
    float bottom;             // m from the ground to the picture's lower edge
    bool pole;                // one pole in the middle, else two posts
};

// Two-lane roads take the low boards (A to D), highways the tall ones (E to H), as their spawn
// points say.
constexpr BoardModel kModels[] = {
    {"Carteles/cartel_ruta_publi_A", CartelGameType::cartelA, "ads_300x250", 6.0f, 5.0f, 1.6f, false},
    {"Carteles/cartel_ruta_publi_B", CartelGameType::cartelB, "ads_300x600", 3.0f, 6.0f, 1.2f, false},
    {"Carteles/cartel_ruta_publi_C", CartelGameType::cartelC, "ads_320x320", 4.8f, 4.8f, 1.6f, false},
    {"Carteles/cartel_ruta_publi_D", CartelGameType::cartelD, "ads_300x250", 4.2f, 3.5f, 1.4f, false},
    {"Carteles/cartel_ruta_alto_E", CartelGameType::cartelE, "ads_cartel_ruta_alto", 10.0f, 4.0f, 7.0f, true},
    {"Carteles/cartel_ruta_alto_F", CartelGameType::cartelF, "ads_300x250", 7.2f, 6.0f, 6.0f, true},
    {"Carteles/cartel_ruta_alto_G", CartelGameType::cartelG, "ads_300x600", 3.5f, 7.0f, 5.0f, true},
    {"Carteles/cartel_ruta_alto_H", CartelGameType::cartelH, "ads_320x320", 6.0f, 6.0f, 6.0f, true},
};

GameObject* Build(const BoardModel& m) {
    engine::MaterialPalette& p = engine::MaterialPalette::Shared();
    const auto steel = p.Lit("Board Steel", Color(0.42f, 0.44f, 0.46f), 0.5f);
    const auto frame = p.Lit("Board Frame", Color(0.12f, 0.12f, 0.13f), 0.3f);
    // Until an ad is shown the face carries the board owner's own plain panel.
    const auto blank = p.Lit("Board Blank", Color(0.86f, 0.87f, 0.84f), 0.2f);
    const auto stripe = p.Lit("Board Stripe", Color(0.16f, 0.36f, 0.62f), 0.3f);

    GameObject* root = GameObject::Create(m.key);
    auto* board = root->AddComponent<CartelGame>();
    board->id = m.key;
    board->type = m.type;
    board->minScale = 0.9f;
    board->maxScale = 1.1f;
    Transform* container = engine::ModelPieces::Child("contenedor", root->transform())->transform();
    Transform* models = engine::ModelPieces::Child("models", container)->transform();
    const float middle = m.bottom + m.height * 0.5f;
    if (m.pole) {
        kPieces.Block("Pole", models, steel, Vector3(0, middle * 0.5f, -0.35f), Vector3(0.5f, middle, 0.5f));
    } else {
        for (float x : {-0.35f, 0.35f})
            kPieces.Block("Post", models, steel, Vector3(x * m.width, middle * 0.5f + 0.3f, -0.2f),
                          Vector3(0.16f, middle + 0.6f, 0.16f));
    }
    kPieces.Block("Frame", models, frame, Vector3(0, middle, -0.08f),
                  Vector3(m.width + 0.3f, m.height + 0.3f, 0.12f));
    // The lamp over the face lights it at night.
    GameObject* lamp = engine::ModelPieces::Child("luz_cartel", container, Vector3(0, m.bottom + m.height + 0.5f, 1.6f));
    lamp->transform()->SetLocalEulerAngles(Vector3(60, 180, 0));
    auto* light = lamp->AddComponent<engine::Light>(engine::LightType::Spot);
    light->SetRange(m.height + 4.0f);
    light->SetSpotAngle(80.0f);
    light->SetIntensity(1.3f);
    light->SetEnabled(false);
    lamp->AddComponent<CartelRutaLightController>()->targetLight = light;

    Transform* ads = engine::ModelPieces::Child("ads", container)->transform();
    // The placeholder's scale is the picture's size, which the ad that replaces it takes over.
    GameObject* placeholder = engine::ModelPieces::Child(m.placeholder, ads, Vector3(0, middle, 0));
    placeholder->transform()->SetLocalScale(Vector3(m.width, m.height, 1));
    kPieces.Block("Blank", placeholder->transform(), blank, Vector3::zero(), Vector3(1, 1, 0.04f));
    kPieces.Block("Stripe", placeholder->transform(), stripe, Vector3(0, -0.3f, 0.025f), Vector3(0.8f, 0.12f, 0.01f));
    board->OnCreated();
    return root;
}

}  // namespace

std::vector<std::string> RoadsideBoardTemplates::RegisterAll() {
    std::vector<std::string> keys;
    for (const BoardModel& model : kModels) {
        if (!engine::AssetCatalog::KeyExists(model.key))
            engine::AssetCatalog::RegisterTemplate(model.key, [&model] { return Build(model); });
        keys.push_back(model.key);
    }
    // A second board of each kind, so a long straight can show more than one of a kind.
    const size_t kinds = keys.size();
    for (size_t i = 0; i < kinds; ++i) keys.push_back(keys[i]);
    return keys;
}

}  // namespace game
