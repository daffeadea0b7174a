// Long texts in the drive's message line and in the message box, in every language pack: they wrap
// at words and their box grows to hold them, so nothing is cut at the box's edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/hud/LiveMessage.h"
#include "game/ui/hud/LiveMessageManager.h"
#include "game/ui/translator/LanguageTable.h"
#include "game/ui/translator/Traductor.h"
#include "tests/OffscreenShots.h"

namespace game::test {
namespace {

using engine::RectTransform;

// The pack's texts, longest first.
std::vector<std::pair<std::string, std::string>> LongestTexts(std::string_view packName, size_t count) {
    const std::string key = std::string(Traductor::kPackPrefix) + std::string(packName);
    std::vector<std::pair<std::string, std::string>> texts;
    if (!engine::AssetLoader::KeyExists(key)) return texts;
    auto handle = engine::AssetLoader::LoadAssetAsync<engine::TextAsset>(key);
    if (const engine::TextAsset* asset = handle.WaitForCompletion()) {
        const nlohmann::json pack = nlohmann::json::parse(asset->text(), nullptr, false);
        if (pack.is_object())
            for (const auto& [id, value] : pack.items())
                if (value.is_string()) texts.emplace_back(id, value.get<std::string>());
    }
    engine::AssetLoader::Release(handle);
    std::sort(texts.begin(), texts.end(),
              [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
    // The engine alert the players saw cut is in the list whatever its length.
    auto alert =
        std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.first == "engine_damaged"; });
    if (alert != texts.end()) std::rotate(texts.begin(), alert, alert + 1);
    if (texts.size() > count) texts.resize(count);
    return texts;
}

// Bottom-left and top-right of a rectangle on the screen.
std::pair<engine::Vector3, engine::Vector3> Corners(const engine::Component* c) {
    const auto corners = static_cast<const RectTransform*>(c->transform())->GetWorldCorners();
    return {corners[0], corners[2]};
}

// Whether `text` is laid out whole inside its rectangle, and that rectangle inside `box`, on screen.
void ExpectFits(const engine::Text* text, const engine::Component* box, const std::string& what) {
    SCOPED_TRACE(what);
    const auto* rect = static_cast<const RectTransform*>(text->transform());
    const float height = text->GetPreferredValues(rect->size().x).y;
    EXPECT_FALSE(text->layout().truncated) << "lines were cut";
    EXPECT_LE(height, rect->size().y + 0.5f);
    EXPECT_GT(text->lineCount(), 0);
    const auto [textLow, textHigh] = Corners(text);
    const auto [boxLow, boxHigh] = Corners(box);
    EXPECT_GE(textLow.y, boxLow.y - 0.5f);
    EXPECT_LE(textHigh.y, boxHigh.y + 0.5f);
    EXPECT_GE(boxLow.y, -0.5f) << "the box runs off the screen";
    EXPECT_LE(boxHigh.y, static_cast<float>(engine::Screen::height()) + 0.5f);
}

class MessageFitTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
    }
    static void Reset() {
        engine::Runtime::Reset();
        engine::AssetLoader::Reset();
        engine::AssetCatalog::AddDefaultFolders();
        engine::LayoutRebuilder::Clear();
        engine::Screen::OnResized(1280, 720);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::PlayerLoop::RunFrame(0.02f);
    }
};

TEST_F(MessageFitTest, TheLongestTextsOfEveryPackFitTheMessageLineAndTheMessageBox) {
    auto* messages = engine::GameObject::Create("LiveMessageManager")->AddComponent<LiveMessageManager>();
    auto* modal = engine::GameObject::Create("Modal")->AddComponent<Modal>();
    Frames(1);
    int checked = 0;
    for (const LanguageEntry& entry : LanguageTable::All()) {
        for (const auto& [id, text] : LongestTexts(entry.packName, 6)) {
            const std::string what = std::string(entry.packName) + " " + id;
            messages->Custom(text, 0, LiveMessageIcon::Warning, 1.0f);
            Frames(1);
            LiveMessage* line = messages->message.get();
            ASSERT_NE(line, nullptr);
            ASSERT_EQ(messages->ShownText(), text);
            ExpectFits(line->text.get(), line->box.get(), "line: " + what);

            modal->CartelAdvice("", text);
            Frames(1);
            ASSERT_TRUE(modal->IsShown());
            ExpectFits(modal->modalCartelMessage.get(), modal->modalCartel->transform(), "box: " + what);
            // The message stays between the title and the buttons.
            const auto [low, high] = Corners(modal->modalCartelMessage.get());
            const auto [rowLow, rowHigh] = Corners(modal->modalCartelButtonContainer.get());
            EXPECT_GE(low.y, rowHigh.y - 0.5f) << what;
            const auto [titleLow, titleHigh] = Corners(modal->modalCartelTitle.get());
            EXPECT_LE(high.y, titleLow.y + 0.5f) << what;
            modal->Buttons().front()->onClick.Invoke();
            ++checked;
        }
    }
    EXPECT_GT(checked, 9 * 5) << "every pack gave its texts";

    // A short message puts the line back to one row's height.
    messages->Custom("Toll paid.", 0, LiveMessageIcon::Warning, 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(messages->message->box->size().y, messages->message->boxMinHeight);
}

class MessageFitScreenshotTest : public OffscreenSuite<MessageFitTest> {
  protected:
    void SetUp() override {
        if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
        MessageFitTest::SetUp();
    }
};

// The longest messages of the German and French packs, in the line and in the box, to look at.
TEST_F(MessageFitScreenshotTest, LongMessagesWrapInsideTheirBoxes) {
    auto* messages = engine::GameObject::Create("LiveMessageManager")->AddComponent<LiveMessageManager>();
    auto* modal = engine::GameObject::Create("Modal")->AddComponent<Modal>();
    const auto german = LongestTexts("German", 2);
    const auto french = LongestTexts("French", 2);
    ASSERT_EQ(german.size(), 2u);
    ASSERT_EQ(french.size(), 2u);
    messages->Custom(german[0].second, 0, LiveMessageIcon::Warning, 1.0f);
    Frames(4);
    auto shot = CaptureShot("message_fit_line.png");
    ASSERT_TRUE(shot);
    // Light text pixels on the line's last row of words: the last line was drawn inside the box.
    LiveMessage* line = messages->message.get();
    const auto [low, high] = Corners(line->text.get());
    const auto [boxLow, boxHigh] = Corners(line->box.get());
    int light = 0;
    for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x)
        for (int y = static_cast<int>(boxLow.y); y < static_cast<int>(boxLow.y) + 30; ++y) {
            const engine::Color c = shot->GetPixel(x, y);
            light += c.r + c.g + c.b > 1.8f;
        }
    EXPECT_GT(light, 20) << "the line's last row of words is drawn";

    modal->CartelAdvice("Alert", french[1].second);
    Frames(4);
    ASSERT_TRUE(CaptureShot("message_fit_box.png"));
}

}  // namespace
}  // namespace game::test
