#include <cstdio>

#include "engine/app/AppOptions.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = engine::AppOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return error == engine::AppOptions::Usage() ? 0 : 2;
    }
    if (!options->dataDir.empty()) engine::Application::SetPersistentDataPath(options->dataDir);
    if (!options->documentsDir.empty()) engine::Application::SetDocumentsPath(options->documentsDir);
    return engine::HeadlessLoop::Run(*options);
}
