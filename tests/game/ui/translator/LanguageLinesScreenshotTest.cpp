/*
 * Draws one screen with a row for each entry of the language table, captures it and measures
 * whether the sample sentences really appear in the picture. The sentences come from LettersOf,
 * the third text of a row from the language's pack when there is one. After the capture the test
 * goes back to the sentence labels it kept, takes their place on screen and counts the pixel
 * columns that Luma finds bright.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/ui/translator/GameLanguage.h"
#include "game/ui/translator/LanguageTable.h"
#include "game/ui/translator/Traductor.h"
#include "tests/OffscreenShots.h"

using namespace engine;

namespace game::test {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A sentence with the letters each language needs beyond plain Latin.
const char* LettersOf(Languages language) {
    switch (language) {
        case Languages::English:
            return "The quick brown fox jumps over the lazy dog.";
        case Languages::Spanish:
            return "El pingüino Wenceslao hizo kilómetros bajo exhaustiva lluvia y frío, añoraba a su "
                   "cachorro.";
        case Languages::Portuguese:
            return "À noite, vovô Kowalsky vê o ímã cair no pé do pinguim queixoso e vovó põe açúcar no chá.";
        case Languages::Russian:
            return "Съешь же ещё этих мягких французских булок, да выпей чаю. ЁЖИК В ТУМАНЕ.";
        case Languages::French:
            return "Voix ambiguë d'un cœur qui, au zéphyr, préfère les jattes de kiwis. ÇA NE S'ÉTEINT PAS.";
        case Languages::Turkish:
            return "Pijamalı hasta yağız şoföre çabucak güvendi. İĞNE, ŞİMŞEK, ÇÖP, ÜZÜM.";
        case Languages::German:
            return "Falsches Üben von Xylophonmusik quält jeden größeren Zwerg. ÄRGER ÜBER ÖL.";
        case Languages::Italian:
            return "Ma la volpe, col suo balzo, ha raggiunto il quieto Fido. Perché è già così?";
        case Languages::Polaco:
            return "Zażółć gęślą jaźń. Pchnąć w tę łódź jeża lub ośm skrzyń fig. ŻÓŁW, ŁĄKA, ŚNIEG.";
    }
    // A language without a case above gets an empty sentence. Its row then has no ink, and since
    // the test asks for strictly more than its bound, zero columns fail even at width zero.
    return "";
}

// The weights add up to 1, so white gives 1 and black 0. The back colour of the test comes to
// about 0.08.
float Luma(const Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

class LanguageLinesScreenshotTest : public OffscreenSuite<::testing::Test, kWidth, kHeight> {
  protected:
    void SetUp() override {
        // Skipping returns from SetUp at this point, but TearDown still runs, so its resets must
        // not depend on the steps below.
        if (!Graphics::hasGpu()) GTEST_SKIP() << "No OpenGL context here: " << reason_;
        Runtime::Reset();
        AssetLoader::Reset();
        AssetCatalog::AddDefaultFolders();
        LayoutRebuilder::Clear();
    }
    void TearDown() override {
        Runtime::Reset();
        AssetLoader::Reset();
    }
};

// One row per language: its own name, a sentence with its letters and the pack's text of the
// last lesson's end (English where the pack is not shipped yet), in the UI's font and colours.
TEST_F(LanguageLinesScreenshotTest, EveryLanguageRendersItsLetters) {
    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The same size the suite is given, so that one layout unit is one pixel: the ink scan below
    // uses the labels' corners directly as pixel coordinates.
    scaler->SetReferenceResolution({kWidth, kHeight});
    auto* canvas = root->AddComponent<Canvas>();
    const UIStyle& style = UIStyle::Default();
    Image* back = DefaultControls::CreateImage(canvas->transform(), nullptr, Color(0.07f, 0.08f, 0.10f));
    static_cast<RectTransform*>(back->transform())->Stretch();

    // Rows start 8 units below the top, so nine of them end at 8 + 9 * 78 = 710, inside the height
    // of 720. A tenth would end at 788, off the picture.
    constexpr float kRow = 78;
    std::vector<Text*> letterLines;
    int row = 0;
    for (const LanguageEntry& entry : LanguageTable::All()) {
        const float top = -8 - kRow * static_cast<float>(row++);
        // Keeps its built-in texts when the key is missing or the load gives null, so the last
        // line of the row has something to show either way.
        GameLanguage pack;
        bool shipped = false;
        const std::string key = std::string(Traductor::kPackPrefix) + std::string(entry.packName);
        if (AssetLoader::KeyExists(key)) {
            auto handle = AssetLoader::LoadAssetAsync<TextAsset>(key);
            if (const TextAsset* asset = handle.WaitForCompletion()) {
                pack = GameLanguage::FromJson(asset->text());
                shipped = true;
            }
            // Comes after FromJson has read the asset's text, and also runs when the load gave
            // null.
            AssetLoader::Release(handle);
        }
        Text* name =
            DefaultControls::CreateText(canvas->transform(), entry.menuName, style, 24, &style.accent);
        name->SetFontStyle(FontStyle::Bold);
        static_cast<RectTransform*>(name->transform())->SetRect({0, 1}, {0, 1}, {110, top - 20}, {190, 36});
        Text* letters =
            DefaultControls::CreateText(canvas->transform(), LettersOf(entry.language), style, 21);
        letters->SetAlignment(TextAnchor::MiddleLeft);
        // The 520 is half the width of 1040: around a centred pivot the sentence starts at x = 225
        // and its box ends at 1265, inside the 1280 of the canvas.
        static_cast<RectTransform*>(letters->transform())
            ->SetRect({0, 1}, {0, 1}, {225 + 520, top - 20}, {1040, 32});
        letterLines.push_back(letters);
        const std::string line = shipped ? pack.tut_7_finish : "(no pack yet) " + pack.tut_7_finish;
        Text* text = DefaultControls::CreateText(canvas->transform(), line, style, 18, &style.textMuted);
        text->SetAlignment(TextAnchor::MiddleLeft);
        static_cast<RectTransform*>(text->transform())
            ->SetRect({0, 1}, {0, 1}, {225 + 520, top - 52}, {1040, 28});
    }

    for (int i = 0; i < 6; ++i) PlayerLoop::RunFrame(0.05f);
    auto shot = CaptureShot("language_lines.png");
    ASSERT_TRUE(shot);

    // Every sentence is one line of light glyphs on the dark back: ink along its whole length.
    for (Text* letters : letterLines) {
        SCOPED_TRACE(letters->text());
        EXPECT_EQ(letters->lineCount(), 1);
        const auto corners = static_cast<RectTransform*>(letters->transform())->GetWorldCorners();
        // Corner 0 is taken as the bottom left and corner 1 as the top left. With y0 above y1 the
        // inner loop would not run, and every column would count as dark.
        const int y0 = static_cast<int>(corners[0].y), y1 = static_cast<int>(corners[1].y);
        const float width = letters->preferredWidth();
        int inkColumns = 0;
        // Stops at the width of the text, not of its box, because the empty rest of the row would
        // count as columns without ink.
        for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[0].x + width); ++x) {
            float brightest = 0;
            for (int y = y0; y < y1; ++y) brightest = std::max(brightest, Luma(shot->GetPixel(x, y)));
            // Adds 1 for a column whose brightest pixel passes 0.6, however many of its pixels do.
            // A sentence 500 wide needs at least 301 such columns.
            inkColumns += brightest > 0.6f;
        }
        // Letters leave gaps between them, but most columns of a sentence carry ink.
        EXPECT_GT(inkColumns, static_cast<int>(width * 0.6f));
    }
}

}  // namespace
}  // namespace game::test
