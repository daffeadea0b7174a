#pragma once

// A test suite over the shipped catalogue: loaded once for the suite from the asset folders, with
// a clean runtime before and after, and each case refused when it did not load.

#include <gtest/gtest.h>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Runtime.h"
#include "game/data/DataCatalogue.h"
#include "game/data/ResourcesManager.h"

template <class Base = ::testing::Test>
class ShippedCatalogue : public Base {
  protected:
    static void SetUpTestSuite() {
        engine::Runtime::Reset();
        game::DataCatalogue::Unload();
        engine::AssetLoader::Reset();
        engine::AssetCatalog::AddDefaultFolders();
        loaded_ = game::DataCatalogue::Load();
    }
    static void TearDownTestSuite() {
        game::DataCatalogue::Unload();
        engine::AssetLoader::Reset();
        engine::Runtime::Reset();
    }
    void SetUp() override {
        ASSERT_TRUE(loaded_);
        ASSERT_FALSE(game::ResourcesManager::GetTrucks().empty());
        ASSERT_FALSE(game::ResourcesManager::GetTrailers().empty());
    }

  private:
    static inline bool loaded_ = false;
};
