/*
 * Applies text, size and colours, and fits the block's height to its label. Changes of text or
 * size start a coroutine for the fitting; colours leave the height alone. Awake has to run first,
 * as it stores the rect to resize.
 */
#include "game/ui/widgets/TextComponentUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void TextComponentUI::Awake() {
    rt = static_cast<engine::RectTransform*>(transform());
}

void TextComponentUI::SetText(const std::string& value) {
    if (engine::Text* label = text.get()) label->SetText(value);
    StartCoroutine(RefreshHeight());
}

void TextComponentUI::SetFontSize(float size) {
    if (engine::Text* label = text.get()) label->SetFontSize(size);
    StartCoroutine(RefreshHeight());
}

void TextComponentUI::SetFontColor(const engine::Color& color) {
    if (engine::Text* label = text.get()) label->SetColor(color);
}

void TextComponentUI::SetBackgroundColor(const engine::Color& color) {
    if (engine::Image* image = background.get()) image->SetColor(color);
}

engine::Routine TextComponentUI::RefreshHeight() {
    co_await engine::WaitForEndOfFrame();
    engine::RectTransform* own = rt.get();
    const engine::Text* label = text.get();
    // Checked after the wait, since either object may have gone by the end of the frame.
    if (!own || !label) co_return;
    const float height = static_cast<const engine::RectTransform*>(label->transform())->rect().height;
    own->SetSizeDelta({own->sizeDelta().x, height});
}

}  // namespace game
