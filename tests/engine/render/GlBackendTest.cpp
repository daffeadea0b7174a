#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlBackend.h"

using namespace engine;

TEST(GlBackendTest, MesaSoftwareRasterisersAreToldFromDevices) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer (swrast)", true},
        {"LLVMPIPE", true},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GlBackend::IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

// The open device: a software one counts as a device with no graphics memory, which the game's
// auto-detection reads as the smallest device class.
TEST_F(RenderGlTest, ASoftwareDeviceReportsNoGraphicsMemory) {
    RenderBackend& backend = Graphics::backend();
    const bool software = GlBackend::IsSoftwareRenderer(backend.deviceName());
    EXPECT_EQ(backend.isSoftware(), software) << backend.deviceName();
    if (software) {
        EXPECT_EQ(SystemInfo::graphicsMemorySize(), 0);
    } else {
        EXPECT_NE(SystemInfo::graphicsMemorySize(), 0);
    }
}
