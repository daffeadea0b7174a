/*
 * Checks how Linux's CPU and memory text is parsed, then what the running machine reports. The
 * parsers take the text itself, so those cases do not depend on the host, and input without a
 * usable number gives 0. The device tests read real state, and what the renderer sets is kept
 * process-wide, beyond the test that set it.
 */
#include <gtest/gtest.h>

#include "engine/platform/SystemInfo.h"

namespace engine {
namespace {

TEST(SystemInfoParse, CpuInfoTakesTheFirstCpuMHzLine) {
    struct Case {
        const char* text;
        int mhz;
    };
    // The figure is rounded, 2394.562 to 2395, and the second processor's 3600 is ignored. The key
    // must match whole and start its line, and a negative speed counts as none.
    const Case cases[] = {
        {"processor\t: 0\nmodel name\t: Some CPU\ncpu MHz\t\t: 2394.562\ncache size\t: 512 KB\n"
         "processor\t: 1\ncpu MHz\t\t: 3600.000\n",
         2395},
        {"cpu MHz : 800", 800},
        {"cpu MHz\t\t: \n", 0},
        {"cpu MHz\t\t: fast\n", 0},
        {"cpu MHzz : 100\n", 0},
        {"model name : cpu MHz 5000\n", 0},
        {"cpu MHz : -5\n", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemInfo::ParseCpuInfoMHz(c.text), c.mhz) << c.text;
}

TEST(SystemInfoParse, MemInfoGivesMegabytesOfMemTotal) {
    struct Case {
        const char* text;
        int mb;
    };
    // kB are divided by 1024 and rounded: 1023 kB gives 1, where truncation would give 0. The
    // 999999999999 kB case needs more than 32 bits before the division.
    const Case cases[] = {
        {"MemTotal:       16318412 kB\nMemFree:         1234567 kB\n", 15936},
        {"MemFree: 10 kB\nMemTotal: 2048 kB\n", 2},
        {"MemTotal: 1023 kB\n", 1},
        {"MemTotal: 999999999999 kB\n", 976562500},
        {"MemTotal: lots\n", 0},
        {"SwapTotal: 4096 kB\n", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemInfo::ParseMemInfoMB(c.text), c.mb) << c.text;
    // The input is in kHz, so 3900000 becomes 3900.
    EXPECT_EQ(SystemInfo::ParseCpuMaxFreqMHz("3900000\n"), 3900);
    EXPECT_EQ(SystemInfo::ParseCpuMaxFreqMHz("garbage"), 0);
}

TEST(SystemInfoDevice, IdentifierIsAStableHashNotTheRawMachineId) {
    const std::string id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(id, SystemInfo::deviceUniqueIdentifier());
    if (id == "unknown-device") GTEST_SKIP() << "no machine-id on this system";
    ASSERT_EQ(id.size(), 64u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    FILE* f = std::fopen("/etc/machine-id", "r");
    if (f) {
        char raw[128] = {};
        ASSERT_NE(std::fgets(raw, sizeof raw, f), nullptr);
        std::fclose(f);
        // The cut at 32 characters drops the newline fgets keeps; with it the search could never
        // match a string of hex digits.
        EXPECT_EQ(id.find(std::string(raw).substr(0, 32)), std::string::npos);
    }
}

TEST(SystemInfoDevice, RendererSettableValues) {
    // 1024 is the value before any setter has run, so this read comes first.
    EXPECT_EQ(SystemInfo::graphicsMemorySize(), 1024);
    SystemInfo::SetGraphicsMemorySize(4096);
    SystemInfo::SetGraphicsDeviceName("Test GPU");
    EXPECT_EQ(SystemInfo::graphicsMemorySize(), 4096);
    EXPECT_EQ(SystemInfo::graphicsDeviceName(), "Test GPU");
    EXPECT_GE(SystemInfo::processorCount(), 1);
}

}  // namespace
}  // namespace engine
