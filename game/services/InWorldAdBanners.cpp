#include "game/services/InWorldAdBanners.h"

#include <map>
#include <memory>
#include <tuple>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/services/AdPanel.h"
#include "game/world/InWorldAdsManager.h"

namespace game {

namespace {

bool done = false;

// The posters of the live banners and boards, shared: a level's many boards of one size draw one
// picture. Held weakly, so a poster goes with the last board showing it.
std::shared_ptr<engine::Texture2D> SharedPoster(int sponsor, int width, int height) {
    static std::map<std::tuple<int, int, int>, std::weak_ptr<engine::Texture2D>> posters;
    std::weak_ptr<engine::Texture2D>& slot = posters[{sponsor, width, height}];
    if (std::shared_ptr<engine::Texture2D> live = slot.lock()) return live;
    std::shared_ptr<engine::Texture2D> made = AdPanel::Poster(sponsor, width, height);
    slot = made;
    return made;
}

// Lies in the XZ plane facing up, as the world builder's pose expects; 0.1 units are 1 m there.
engine::GameObject* Banner(const char* name, float width, float height, int sponsor) {
    static std::shared_ptr<engine::Material> frame;
    if (!frame) {
        frame = engine::Material::Create("Lit", "AdBannerFrame");
        frame->SetColor(engine::Color(0.08f, 0.08f, 0.09f, 1));
    }
    auto* root = engine::GameObject::Create(name);
    auto* face = engine::GameObject::Create("Poster");
    face->transform()->SetParent(root->transform(), false);
    face->transform()->SetLocalPosition({0, 0.002f, 0});
    face->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshBuilder::Plane(width, height));
    auto material = engine::Material::Create("Lit", std::string("AdBanner ") + name);
    material->SetColor(engine::Color::white());
    material->SetMainTexture(SharedPoster(sponsor, 256, static_cast<int>(256 * height / width)));
    // The world builder's pose turns the board half round: the picture is turned back.
    material->SetMainTextureScale(engine::Vector2(-1, -1));
    material->SetMainTextureOffset(engine::Vector2(1, 1));
    face->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    auto* back = engine::GameObject::Create("Frame");
    back->transform()->SetParent(root->transform(), false);
    back->AddComponent<engine::MeshFilter>()->SetSharedMesh(
        engine::MeshBuilder::Box(engine::Vector3(width + 0.02f, 0.003f, height + 0.02f)));
    back->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(frame);
    return root;
}

// A roadside board's picture: one metre square, upright, facing along +z; the board scales it to
// its face. `aspect` is the picture's width over its height.
engine::GameObject* BoardPicture(const char* name, float aspect, int sponsor) {
    auto* root = engine::GameObject::Create(name);
    auto* face = engine::GameObject::Create("Poster");
    face->transform()->SetParent(root->transform(), false);
    face->transform()->SetLocalPosition({0, 0, 0.03f});
    face->transform()->SetLocalEulerAngles({90, 0, 0});
    face->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshBuilder::Plane(1, 1));
    auto material = engine::Material::Create("Lit", std::string("AdBoard ") + name);
    material->SetColor(engine::Color::white());
    const int height = 256;  // px: the name stays readable from the road
    material->SetMainTexture(SharedPoster(sponsor, static_cast<int>(height * aspect), height));
    // Stood up, the plane's texture runs top down and right to left as seen from the road.
    material->SetMainTextureScale(engine::Vector2(-1, -1));
    material->SetMainTextureOffset(engine::Vector2(1, 1));
    face->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return root;
}

}  // namespace

bool InWorldAdBanners::registered() {
    return done;
}

void InWorldAdBanners::Register() {
    if (done && engine::AssetCatalog::KeyExists(InWorldAdsManager::kBanner300x250)) return;
    done = true;
    engine::AssetCatalog::RegisterTemplate(InWorldAdsManager::kBanner300x250,
                                           [] { return Banner("ad_banner_300_250", 0.30f, 0.25f, 0); });
    engine::AssetCatalog::RegisterTemplate(InWorldAdsManager::kBanner300x600,
                                           [] { return Banner("ad_banner_300_600", 0.30f, 0.60f, 2); });
    engine::AssetCatalog::RegisterTemplate(InWorldAdsManager::ad_cartel_ruta_publi,
                                           [] { return BoardPicture("ad_cartel_ruta_publi", 1.2f, 0); });
    engine::AssetCatalog::RegisterTemplate(InWorldAdsManager::ad_cartel_ruta_publi_a,
                                           [] { return BoardPicture("ad_cartel_ruta_publi_a", 0.5f, 2); });
    engine::AssetCatalog::RegisterTemplate(InWorldAdsManager::ad_cartel_ruta_publi_c,
                                           [] { return BoardPicture("ad_cartel_ruta_publi_c", 1.0f, 1); });
    engine::AssetCatalog::RegisterTemplate(InWorldAdsManager::ad_cartel_ruta_alto,
                                           [] { return BoardPicture("ad_cartel_ruta_alto", 2.5f, 3); });
}

}  // namespace game
