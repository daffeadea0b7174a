#include <cstdio>

#include "engine/app/AppOptions.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/app/WindowLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/render/DemoScene.h"
#include "game/app/DriveTestScene.h"
#include "game/app/GameBoot.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = engine::AppOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return error == engine::AppOptions::Usage() ? 0 : 2;
    }
    if (!options->dataDir.empty()) engine::Application::SetPersistentDataPath(options->dataDir);
    if (!options->documentsDir.empty()) engine::Application::SetDocumentsPath(options->documentsDir);
    const std::string dataDir = engine::Application::persistentDataPath();
    engine::Log::OpenFile(engine::Files::Combine(dataDir, "haulvane2.log"));
    engine::PlayerPrefs::Open(engine::Files::Combine(dataDir, "prefs.sqlite"));
    engine::DemoScene::Register();
    game::DriveTestScene::Register();
    int code = 0;
    if (options->headless) {
        game::StartGame(*options);
        code = engine::HeadlessLoop::Run(*options);
    } else {
        // The window opens on the menu ("--scene Level" drives at once, "--scene DriveTest" is the
        // truck's test ground, "--scene RenderDemo" the renderer's demo).
        game::StartGame(*options);
        code = engine::WindowLoop::Run(*options);
    }
    // Everything is torn down here, in order, before main returns: nothing of the game may be left
    // for static destruction, whose order is not ours.
    game::StopGame();
    // Stored settings are committed on quit too, so nothing set since the last save is lost.
    engine::PlayerPrefs::Close();
    engine::Log::CloseFile();
    return code;
}
