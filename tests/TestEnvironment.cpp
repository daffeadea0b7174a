// Linked into every test binary: the headless environment the tests expect, unless the caller set
// one of these already (a developer may point a test at a real device).
#include <cstdlib>
#include <filesystem>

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
}  // namespace
