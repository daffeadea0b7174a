// The test environment's promise to every case: the engine's modules are registered when it starts,
// whatever the case before it in the same process left behind.
#include <gtest/gtest.h>

#include "engine/app/Modules.h"
#include "engine/core/Core.h"
#include "engine/render/Graphics.h"

namespace engine {
namespace {

// The first stops the engine as the game does at exit and leaves it so; the second, next in the
// same process, still runs frames through every module.
TEST(TestEnvironment, ACaseMayEndWithTheModulesUnregistered) {
    UnregisterModules();
    EXPECT_FALSE(modulesRegistered());
}

TEST(TestEnvironment, TheNextCaseStartsWithTheModulesRegistered) {
    EXPECT_TRUE(modulesRegistered());
    const int rendered = Graphics::framesRendered();
    PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(Graphics::framesRendered(), rendered + 1);
}

}  // namespace
}  // namespace engine
