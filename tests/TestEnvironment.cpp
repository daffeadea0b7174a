// Linked into every test binary: the headless environment the tests expect, unless the caller set
// one of these already (a developer may point a test at a real device), and the engine's modules
// registered as the game registers them at start-up, before every case. Fixtures that need a clean engine
// call engine::ResetModules() between cases.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/Modules.h"

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        setenv("HV_AUDIO_OUTPUT", "loopback", 0);
        setenv("HV_TEST_TMP", HV_TEST_TMP_DIR, 0);
        std::error_code ec;
        std::filesystem::create_directories(std::getenv("HV_TEST_TMP"), ec);
    }
};
const TestEnvironment environment;

// Before the first case, once the program's statics are all set up.
class EngineModules : public ::testing::Environment {
  public:
    void SetUp() override { engine::RegisterModules(); }
};
::testing::Environment* const modules = ::testing::AddGlobalTestEnvironment(new EngineModules);

// And again before every case: a case that stops the game unregisters the modules as the game does
// at exit, and a later case in the same process would run frames without input, UI events, physics
// or drawing (a tap would reach nothing). Registering again when registered does nothing.
class ModulesBeforeEachCase : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo&) override { engine::RegisterModules(); }
};
const bool listening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModulesBeforeEachCase);
    return true;
}();
}  // namespace
