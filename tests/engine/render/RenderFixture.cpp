#include "RenderFixture.h"

#include "engine/platform/Files.h"

void RenderGlTest::Save(const engine::Texture2D& picture, const std::string& name) {
    engine::Files::CreateDirectory("screenshots");
    engine::Files::WriteAllBytes("screenshots/" + name + ".png", picture.EncodeToPNG());
}
