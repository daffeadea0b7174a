/*
 * Copies equally sized square tiles into the slices of one mipmapped texture array and binds it to
 * the target material. Start writes a device line to the debug console, if there is one, and
 * schedules Build; Build can also be called directly and reports whether the array was bound. The
 * slice number is the tile's position in the list, so the order of the tiles matters.
 */
#include "game/world/RuntimeTileArrayBuilder.h"

#include <cstdio>

#include "engine/platform/SystemInfo.h"
#include "engine/render/Graphics.h"

namespace game {

void RuntimeTileArrayBuilder::Start() {
    if (engine::Text* console = debugConsole.get())
        console->SetText(std::string("Soporte 2DArray: ") + (engine::Graphics::hasGpu() ? "True" : "False") +
                         " - API gráfica activa: OpenGL - Versión del dispositivo gráfico: " +
                         engine::SystemInfo::graphicsDeviceName());
    Invoke("Build", kBuildDelay, [this] { Build(); });
}

bool RuntimeTileArrayBuilder::Build() {
    // After a build that unloads its sources the list is empty and the material null, so a further
    // call ends here with false.
    if (tiles.empty() || !targetMaterial || !tiles.front()) return false;
    const int size = tiles.front()->width();
    const int count = int(tiles.size());
    // An array that still fits is only bound again: four tiles 512 wide match a depth of 4 and
    // 512×512.
    if (generatedArray && generatedArray->depth() == count && generatedArray->width() == size &&
        generatedArray->height() == size) {
        targetMaterial->SetTexture(arrayPropertyName, generatedArray);
        return true;
    }
    auto array = std::make_shared<engine::Texture2DArray>(size, size, count, engine::TextureFormat::RGBA32,
                                                          true, "TileArray");
    array->SetWrapMode(engine::TextureWrapMode::Repeat);
    array->SetFilterMode(engine::FilterMode::Bilinear);
    array->SetAnisoLevel(1);
    for (int i = 0; i < count; ++i) {
        const engine::Texture2D* tile = tiles[std::size_t(i)].get();
        // The first tile sets the size for the rest. One bad tile abandons the local array,
        // leaving the material and generatedArray as they were.
        if (!tile || tile->width() != size || tile->height() != size) {
            char text[160];
            std::snprintf(text, sizeof text, "[TileArray] La textura en índice %d es nula o no es %d×%d.", i,
                          size, size);
            engine::Log::Error(text);
            return false;
        }
        // The array keeps the base level; the device makes the smaller ones.
        array->SetPixels32(tile->GetPixels32(), i);
    }
    array->Apply(false);
    generatedArray = array;
    targetMaterial->SetTexture(arrayPropertyName, generatedArray);
    if (unloadSources) {
        generatedArray = nullptr;
        targetMaterial = nullptr;
        tiles.clear();
        engine::Log::Info("[TileArray] Texturas fuente descargadas (GPU).");
    }
    return true;
}

}  // namespace game
