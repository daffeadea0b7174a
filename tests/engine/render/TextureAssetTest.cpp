/*
 * Writes a good PNG and a text file with a PNG name to a scratch folder, then makes that folder
 * the asset catalogue. Both are loaded by address, which is the file name without its extension.
 * The good picture is asked for as a texture and as a sprite, the bad one as a texture while the
 * log is captured.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/Modules.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

using namespace engine;

// Pictures of the catalogue load by address as textures and sprites; a broken one fails its load
// with a clear error and a placeholder, and the game goes on.
TEST(TextureAssets, PicturesLoadByAddressAndBrokenOnesGivePlaceholders) {
    ResetModules();
    const auto root = std::filesystem::path(std::getenv("HV_TEST_TMP")) / "texture-assets";
    // Files left by an earlier run would join the catalogue too, so the folder starts empty.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "textures");
    auto picture = Texture2D::Create(4, 2);
    std::vector<Color32> pixels(8, Color32(200, 40, 10, 255));
    picture->SetPixels32(pixels);
    ASSERT_TRUE(Files::WriteAllBytes((root / "textures" / "badge.png").string(), picture->EncodeToPNG()));
    ASSERT_TRUE(Files::WriteAllText((root / "textures" / "broken.png").string(), "not a picture"));

    // Only this folder: the default ones stay out.
    AssetCatalog::Reset();
    AssetCatalog::AddFolder(root.string());
    auto texture = AssetLoader::LoadAssetAsync<Texture2D>("badge");
    texture.WaitForCompletion();
    ASSERT_EQ(texture.status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(texture.result()->width(), 4);
    // The exact comparison holds because PNG is lossless: byte 200 comes back as 200 / 255.
    EXPECT_EQ(texture.result()->GetPixel(1, 1).r, 200.0f / 255.0f);
    auto sprite = AssetLoader::LoadAssetAsync<Sprite>("badge");
    sprite.WaitForCompletion();
    ASSERT_EQ(sprite.status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(sprite.result()->texture()->height(), 2);

    LogCapture log;
    auto broken = AssetLoader::LoadAssetAsync<Texture2D>("broken");
    broken.WaitForCompletion();
    EXPECT_EQ(broken.status(), AsyncOperationStatus::Failed);
    // A failed load still carries a result, and the next line dereferences it.
    ASSERT_TRUE(broken.result());
    EXPECT_TRUE(broken.result()->isPlaceholder());
    EXPECT_TRUE(log.Contains("broken.png"));
    AssetLoader::Release(texture);
    AssetLoader::Release(sprite);
    ResetModules();
}
