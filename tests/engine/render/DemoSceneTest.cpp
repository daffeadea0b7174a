#include "RenderFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/DemoScene.h"

using namespace engine;

TEST_F(RenderGlTest, DemoSceneLooksLikeADay) {
    DemoScene::Register();
    SceneManager::LoadScene(DemoScene::kName);
    auto picture = Capture(3);
    ASSERT_TRUE(picture);
    Save(*picture, "demo_scene");
}
