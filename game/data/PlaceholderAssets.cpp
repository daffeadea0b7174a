#include "game/data/PlaceholderAssets.h"

#include <functional>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace game {

namespace {

// A function-local static is built on first use, so registration works even during static
// initialisation.
std::vector<std::string>& Registered() {
    static std::vector<std::string> keys;
    return keys;
}

constexpr int kSpriteSide = 16;
constexpr float kWheelSpacing = 1.4f;  // m between placeholder axles

// Each channel takes seven bits of the key's hash plus 64, giving 64..191. A hash of 0x1234FF
// gives red 191, green 116 and blue 82.
engine::Color32 ColorOf(const std::string& key) {
    const size_t h = std::hash<std::string>{}(key);
    // Mid-bright colours, so that a placeholder is visible on light and dark panels alike.
    auto channel = [h](int shift) { return static_cast<uint8_t>(64 + ((h >> shift) & 0x7F)); };
    return engine::Color32(channel(0), channel(8), channel(16), 255);
}

// With no axles the tree is just the root and its Body.
engine::GameObject* BuildModel(const std::string& name, int axleCount) {
    engine::GameObject* root = engine::GameObject::Create(name);
    engine::GameObject::Create("Body", root->transform());
    if (axleCount <= 0) return root;
    engine::GameObject* axles = engine::GameObject::Create("Axles", root->transform());
    for (int i = 0; i < axleCount; ++i) {
        engine::GameObject* axle = engine::GameObject::Create("Axle" + std::to_string(i), axles->transform());
        // Axles run backwards from the root: the third, i = 2, sits at z = -2.8 m.
        axle->transform()->SetLocalPosition(engine::Vector3(0, 0, -kWheelSpacing * static_cast<float>(i)));
        for (const char* side : {"WheelL", "WheelR"}) {
            engine::GameObject* wheel = engine::GameObject::Create(side, axle->transform());
            // Index 5 is the last letter of the name, putting WheelL at x = -1 and WheelR at x =
            // 1.
            wheel->transform()->SetLocalPosition(engine::Vector3(side[5] == 'L' ? -1.0f : 1.0f, 0, 0));
            engine::GameObject::Create("WheelModelContainer", wheel->transform());
        }
    }
    return root;
}

}  // namespace

bool PlaceholderAssets::RegisterSprite(const std::string& key) {
    if (key.empty() || engine::AssetCatalog::KeyExists(key)) return false;
    auto texture =
        engine::Texture2D::Create(kSpriteSide, kSpriteSide, engine::TextureFormat::RGBA32, false, key);
    texture->Fill(ColorOf(key));
    texture->Apply(false);
    engine::AssetCatalog::RegisterObject(key, engine::Sprite::Create(texture, key), {"placeholder"});
    Registered().push_back(key);
    return true;
}

bool PlaceholderAssets::RegisterModel(const std::string& key, int axleCount) {
    if (key.empty() || engine::AssetCatalog::KeyExists(key)) return false;
    // The builder captures copies, so it does not depend on the caller's string still existing
    // when it runs.
    engine::AssetCatalog::RegisterTemplate(key, [key, axleCount] { return BuildModel(key, axleCount); },
                                           {"placeholder"});
    Registered().push_back(key);
    return true;
}

void PlaceholderAssets::UnregisterAll() {
    // The list does not record which kind a key is, so both registries are asked to drop each one.
    for (const std::string& key : Registered()) {
        engine::AssetCatalog::Unregister(key);
        engine::Templates::Unregister(key);
    }
    Registered().clear();
}

// The reference is to the live list: later registrations show in it and UnregisterAll empties it.
const std::vector<std::string>& PlaceholderAssets::registeredKeys() {
    return Registered();
}

}  // namespace game
