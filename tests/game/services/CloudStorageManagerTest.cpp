#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "game/services/CloudStorageManager.h"

namespace game {
namespace {

TEST(CloudStorageManagerTest, TheClientExistsOnlyOnceAnAddressIsGiven) {
    engine::Runtime::Reset();
    unsetenv("HV_OBJECT_STORE_URL");
    auto* storage = engine::GameObject::Create("CloudStorage")->AddComponent<CloudStorageManager>();
    EXPECT_EQ(storage->StorageClient(), nullptr) << "absent before Init";
    EXPECT_FALSE(storage->Init());
    EXPECT_EQ(storage->StorageClient(), nullptr);
    ASSERT_TRUE(storage->Init("http://127.0.0.1:4568/", "maps-bucket"));
    ASSERT_NE(storage->StorageClient(), nullptr);
    EXPECT_EQ(storage->StorageClient()->config().endpoint, "http://127.0.0.1:4568");
    EXPECT_EQ(storage->StorageClient()->config().bucket, "maps-bucket");
    EXPECT_EQ(storage->StorageClient()->config().region, "us-west-2");
    engine::Runtime::Reset();
}

}  // namespace
}  // namespace game
