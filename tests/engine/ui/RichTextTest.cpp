/*
 * Checks rich text at three stages: markup parsed into items and runs, runs laid out into lines,
 * glyphs and sprites, and the layout turned into mesh quads. The parser tests call RichText
 * directly and need no canvas, while the layout tests build labels through the fixture and ask
 * them for their layout, runs or mesh. Expected sizes are computed from the default font's own
 * metrics, so they follow the font rather than fixed pixel values. Font loading and its fallback
 * are covered last.
 */
#include <algorithm>

#include "UITestFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSpriteAsset.h"
#include "engine/ui/TextStyleSheet.h"

using namespace engine;

namespace {

// The order of the Add calls matters: the tests expect "money" as sprite 0 and "premium" as sprite
// 1.
std::shared_ptr<TextSpriteAsset> Icons() {
    auto sheet = std::make_shared<TextSpriteAsset>(Texture2D::Create(64, 32));
    sheet->Add("money", Rect(0, 0, 32, 32));
    sheet->Add("premium", Rect(32, 0, 32, 32));
    return sheet;
}

std::string Utf8(const std::u32string& s) {
    return RichText::EncodeUtf8(s);
}

}  // namespace

class RichTextTest : public UITest {
  protected:
    // Makes the canvas on the first call and shares it between later labels, so one test can
    // compare several. The font size of 20 is the factor used wherever a test turns font metrics
    // into pixels.
    Text* Label(const char* text, float width = 400, float height = 200) {
        if (!canvas) canvas = MakeCanvas();
        auto* t = MakeUI("Label", canvas->transform())->AddComponent<Text>();
        RT(t)->SetSizeDelta({width, height});
        t->SetFontSize(20);
        t->SetSpriteAsset(icons);
        t->SetText(text);
        return t;
    }

    // Kept by the fixture so that a test can compare a mesh's texture with the very sheet its
    // label was given.
    std::shared_ptr<TextSpriteAsset> icons = Icons();
    Canvas* canvas = nullptr;
};

TEST_F(RichTextTest, TagsBecomeRunsOfStyledText) {
    auto sheet = TextStyleSheet::Default();
    const auto r = RichText::Parse(
        "Pay <b>now</b> <i><u>or</u></i> <color=#FF000080>later</color> <size=150%>big</size>", 20, true,
        sheet.get(), icons.get());
    const auto runs = RichText::Runs(r.items);
    // Four styled words and the plain stretches between them: "Pay ", "now", " ", "or", " ",
    // "later", " ", "big". The styled runs therefore have the odd indices.
    ASSERT_EQ(runs.size(), 8u);
    EXPECT_EQ(Utf8(runs[0].text), "Pay ");
    EXPECT_EQ(Utf8(runs[1].text), "now");
    EXPECT_EQ(runs[1].format.style, FontStyle::Bold);
    EXPECT_EQ(Utf8(runs[3].text), "or");
    EXPECT_EQ(runs[3].format.style, FontStyle::Italic);
    EXPECT_TRUE(runs[3].format.underline);
    EXPECT_EQ(Utf8(runs[5].text), "later");
    ASSERT_TRUE(runs[5].format.hasColor);
    // The fourth hex pair is alpha: 0x80 is 128.
    EXPECT_EQ(runs[5].format.color, Color32(255, 0, 0, 128));
    EXPECT_EQ(Utf8(runs[7].text), "big");
    EXPECT_FLOAT_EQ(runs[7].format.scale, 1.5f);
    EXPECT_TRUE(r.problems.empty());

    // Absolute sizes are relative to the label's size; <br> and "\n" both break lines.
    const auto sized =
        RichText::Runs(RichText::Parse("<size=30>a</size>b<br>c\nd", 20, true, nullptr, nullptr).items);
    // 30 over the base size of 20 gives 1.5. The runs are "a", "b", break, "c", break, "d", which
    // puts the breaks at 2 and 4.
    EXPECT_FLOAT_EQ(sized[0].format.scale, 1.5f);
    EXPECT_TRUE(sized[2].lineBreak);
    EXPECT_TRUE(sized[4].lineBreak);
}

TEST_F(RichTextTest, StylesAndSpriteMarkersExpandFromTheirSheets) {
    auto sheet = TextStyleSheet::Default();
    const auto r =
        RichText::Parse("<style=H1>Title</style> costs <sprite name=money> 25 <sprite name=\"premium\">", 20,
                        true, sheet.get(), icons.get());
    const auto runs = RichText::Runs(r.items);
    EXPECT_EQ(Utf8(runs[0].text), "Title");
    EXPECT_EQ(runs[0].format.style, FontStyle::Bold);
    EXPECT_FLOAT_EQ(runs[0].format.scale, 1.5f);
    EXPECT_EQ(Utf8(runs[1].text), " costs ");
    // The closing style tag restores the base format, so the heading's 1.5 must not leak into the
    // following text.
    EXPECT_FLOAT_EQ(runs[1].format.scale, 1.0f);
    EXPECT_EQ(runs[2].sprite, 0);
    EXPECT_EQ(Utf8(runs[3].text), " 25 ");
    EXPECT_EQ(runs[4].sprite, 1);
    // Sprites add nothing to the plain text, so the spaces on both sides of the coin meet and
    // "costs" is followed by two.
    EXPECT_EQ(RichText::PlainText(r.items), "Title costs  25 ");
}

TEST_F(RichTextTest, MalformedOrUnknownMarkupStaysPlainText) {
    // One input, the text that must be shown for it, and how many problems the parser must report.
    struct Case {
        const char* in;
        const char* shown;
        int problems;
    };
    // Unknown tags, stray closing tags and bad values stay as text without a report; only a
    // well-formed sprite or style tag whose name is not in its sheet counts as a problem. In the
    // last case 0xC3 opens a two-byte UTF-8 sequence but "(" cannot continue it, so that one byte
    // becomes U+FFFD and the bracket survives.
    const Case cases[] = {
        {"a < b and c > d", "a < b and c > d", 0},
        {"<blink>x</blink>", "<blink>x</blink>", 0},
        {"x</b>", "x</b>", 0},
        {"<color=notacolour>x</color>", "<color=notacolour>x</color>", 0},
        {"<sprite name=diamond> 5", "<sprite name=diamond> 5", 1},
        {"<style=H9>Title</style>", "<style=H9>Title</style>", 1},
        {"<size=abc>x", "<size=abc>x", 0},
        {"bad \xC3( byte", "bad \xEF\xBF\xBD( byte", 0},
    };
    auto sheet = TextStyleSheet::Default();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const auto r = RichText::Parse(c.in, 20, true, sheet.get(), icons.get());
        EXPECT_EQ(RichText::PlainText(r.items), c.shown);
        EXPECT_EQ(static_cast<int>(r.problems.size()), c.problems);
    }
    // Without rich text every tag is text.
    EXPECT_EQ(RichText::PlainText(RichText::Parse("<b>x</b>", 20, false, nullptr, nullptr).items),
              "<b>x</b>");
}

TEST_F(RichTextTest, AnUnknownSpriteWarnsOncePerTextNotPerFrame) {
    // Has to exist before the label does, or a warning logged while the text is being set would be
    // missed.
    LogCapture log;
    Text* t = Label("Price <sprite name=diamond> 30");
    // Asks for the layout both directly and through a frame, since either path could repeat the
    // warning.
    for (int i = 0; i < 3; ++i) {
        (void)t->layout();
        PlayerLoop::RunFrame(0.02f);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, "unknown sprite 'diamond'"), 1);
    const auto runs = t->runs();
    // The rejected tag has the same format as the text around it, so everything joins into a
    // single run.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(Utf8(runs[0].text), "Price <sprite name=diamond> 30");
}

TEST_F(RichTextTest, WrappedTextIsMeasuredFromTheFontsMetrics) {
    const auto font = Font::Default();
    Text* t = Label("Deliver the cargo to the harbour before dawn", 180, 400);
    const auto& layout = t->layout();
    ASSERT_GE(layout.lines.size(), 2u);
    // Font metrics are fractions of the font size; times 20 they are pixels.
    const float lineHeight = font->lineHeight() * 20;
    EXPECT_NEAR(layout.size.y, lineHeight * layout.lines.size(), 1e-3f);
    for (const auto& line : layout.lines) EXPECT_LE(line.width, 180.0f + 0.01f);
    // Words stay whole: only the spaces where lines break are dropped, every letter is placed.
    const std::string source = "Deliver the cargo to the harbour before dawn";
    // The sentence has 44 characters, 7 of them spaces, so 37 glyphs are expected: a space takes
    // up width but places no glyph.
    EXPECT_EQ(layout.glyphs.size(), source.size() - std::count(source.begin(), source.end(), ' '));
    for (const auto& line : layout.lines) {
        const auto& first =
            t->items()[static_cast<size_t>(layout.glyphs[static_cast<size_t>(line.firstGlyph)].item)];
        // With plain ASCII and no tags there is one item per character, so an item's index is also
        // an index into the source string. A line may start only at 0 or right after a space.
        const size_t index = static_cast<size_t>(layout.glyphs[static_cast<size_t>(line.firstGlyph)].item);
        EXPECT_TRUE(index == 0 || source[index - 1] == ' ') << static_cast<char>(first.ch);
    }
    EXPECT_NEAR(t->preferredHeight(), layout.size.y, 1e-3f);

    // The unwrapped width is the sum of the advances (and kerning) of one line.
    float advance = 0;
    const std::u32string s = U"Deliver the cargo to the harbour before dawn";
    for (size_t i = 0; i < s.size(); ++i) {
        advance += font->Advance(s[i], FontStyle::Normal) * 20;
        // Kerning belongs to a pair, so it starts with the second character.
        if (i > 0) advance += font->Kerning(s[i - 1], s[i], FontStyle::Normal) * 20;
    }
    EXPECT_NEAR(t->preferredWidth(), advance, 1e-2f);
    // Well over the box's 180, which shows that the preferred width ignores wrapping.
    EXPECT_GT(t->preferredWidth(), 300.0f);

    // Bold text is wider than regular.
    Text* bold = Label("<b>Deliver the cargo</b>");
    Text* plain = Label("Deliver the cargo");
    EXPECT_GT(bold->preferredWidth(), plain->preferredWidth());
}

TEST_F(RichTextTest, AlignmentTruncationAndBestFit) {
    Text* t = Label("one two three four five six seven eight nine ten", 120, 50);
    t->SetAlignment(TextAnchor::LowerRight);
    // Layout y is 0 at the top of the box and falls downwards, so the bottom edge of this box is
    // -50. The last line's descender ends above that edge by the line gap, which is the line
    // height less ascent and descent.
    const auto& l = t->layout();
    EXPECT_TRUE(l.truncated);
    EXPECT_LE(l.size.y, 50.0f + 0.01f);
    // The kept lines sit against the bottom and the right edge.
    EXPECT_NEAR(
        l.lines.back().baseline - Font::Default()->descent() * 20,
        -50.0f +
            (Font::Default()->lineHeight() - Font::Default()->ascent() - Font::Default()->descent()) * 20,
        1e-2f);

    Text* fit = Label("A much longer title that must fit", 200, 40);
    fit->SetResizeTextForBestFit(true);
    fit->SetResizeTextMinSize(8);
    fit->SetResizeTextMaxSize(60);
    // Without wrapping the title stays on one line, so its width of 200 decides the size.
    fit->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    const float size = fit->renderedFontSize();
    EXPECT_LT(size, 20.0f);
    EXPECT_GE(size, 8.0f);
    EXPECT_LE(fit->layout().size.x, 200.0f + 0.01f);
    // The largest size that fits: one size up does not.
    Text* larger = Label("A much longer title that must fit");
    // This label's own box plays no part, because the preferred width is that of the unwrapped
    // text.
    larger->SetFontSize(size + 1);
    EXPECT_GT(larger->preferredWidth(), 200.0f);
    fit->SetText("OK");
    // Best fit may also grow past the label's font size of 20, up to the maximum of 60.
    EXPECT_GT(fit->renderedFontSize(), 20.0f);
}

// A wrapped label that fits its box by shrinking keeps its words whole: it goes down in size until
// the longest word fits a line, and breaks inside a word only at its smallest size.
TEST_F(RichTextTest, BestFitShrinksALongWordRatherThanBreakingIt) {
    Text* fit = Label("Предпросмотр", 90, 60);
    EXPECT_TRUE(fit->layout().brokeWord) << "at 20 the word is wider than the box";
    fit->SetResizeTextForBestFit(true);
    fit->SetResizeTextMinSize(6);
    fit->SetResizeTextMaxSize(20);
    EXPECT_FALSE(fit->layout().brokeWord);
    EXPECT_EQ(fit->lineCount(), 1);
    EXPECT_LT(fit->renderedFontSize(), 20.0f);
    // Two short words still wrap at their space at the largest size.
    fit->SetText("Extra pay");
    EXPECT_FALSE(fit->layout().brokeWord);
    // Exact equality holds because the maximum itself fits: two lines at 20 go into a height of
    // 60.
    EXPECT_EQ(fit->renderedFontSize(), 20.0f);
    // No size keeps it whole: the floor size, broken.
    Text* floor = Label("Dodatkowawynagrodzeniowa", 40, 60);
    floor->SetResizeTextForBestFit(true);
    floor->SetResizeTextMinSize(12);
    floor->SetResizeTextMaxSize(20);
    // The minimum wins over fitting, so the size stops at 12 and the word is broken instead.
    EXPECT_EQ(floor->renderedFontSize(), 12.0f);
    EXPECT_TRUE(floor->layout().brokeWord);
}

TEST_F(RichTextTest, SpritesTakeTheirPlaceInTheLineAndTheMesh) {
    Text* t = Label("Pay <sprite name=money> 25");
    const auto& l = t->layout();
    ASSERT_EQ(l.sprites.size(), 1u);
    const float before = Font::Default()->Advance(U'P', FontStyle::Normal);
    // Two advances of "P" are a loose lower bound for the width of "Pay " in front of the sprite.
    EXPECT_GT(l.sprites[0].rect.x, before * 20 * 2);
    EXPECT_GT(l.sprites[0].rect.width, 10.0f);
    // Three glyphs before, two after, one sprite quad with the sheet's texture.
    const UIMesh& mesh = const_cast<Text*>(t)->mesh();
    int spriteQuads = 0;
    for (const auto& run : mesh.runs()) {
        // A run refers to its texture by index into the mesh's list, so sprite quads are
        // recognised by the sheet's texture.
        if (mesh.textures()[run.texture] == std::static_pointer_cast<Texture>(icons->texture()))
            spriteQuads += run.quadCount;
    }
    EXPECT_EQ(spriteQuads, 1);
    EXPECT_EQ(mesh.quadCount(), 3u + 2u + 1u);
}

TEST_F(RichTextTest, AMissingFontFallsBackToDejaVuSans) {
    LogCapture log;
    auto font = Font::Load("NoSuchFont-Regular");
    // Compares pointers: the fallback is the shared default font itself, not a second copy of it.
    EXPECT_EQ(font, Font::Default());
    EXPECT_EQ(log.Count(LogLevel::Warning, "NoSuchFont-Regular"), 1);
    EXPECT_GT(font->Advance(U'A', FontStyle::Normal), 0.3f);

    auto byName = Font::Load("DejaVu Sans Mono");
    EXPECT_NE(byName, Font::Default());
    // Monospaced: i and W advance the same.
    EXPECT_FLOAT_EQ(byName->Advance(U'i', FontStyle::Normal), byName->Advance(U'W', FontStyle::Normal));

    Text* t = Label("Glyphs");
    t->SetFont(Font::Load("/nowhere/font.ttf"));
    // A path that cannot be loaded must still leave the label with a font that measures and draws.
    EXPECT_GT(t->preferredWidth(), 0.0f);
    EXPECT_GT(t->mesh().quadCount(), 0u);
}
