// The workshop's widgets as the factory makes them: the rows of bars, the pressure card, the cards
// and part figures, the segmented bar at any width and the lists that clear what was made.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/Log.h"
#include "game/data/PlaceholderAssets.h"
#include "game/truck/Wheel.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIFactory.h"
#include "game/ui/hud/HudIcons.h"
#include "game/ui/widgets/AmountBar.h"
#include "game/ui/widgets/BarComponentUI.h"
#include "game/ui/widgets/BlockComponentUI.h"
#include "game/ui/widgets/ImageGallery.h"
#include "game/ui/widgets/ImageTextComponentUI.h"
#include "game/ui/widgets/PanelWithTitle.h"
#include "game/ui/widgets/PartButton.h"
#include "game/ui/widgets/TextComponentUI.h"
#include "game/ui/widgets/TyrePressureUI.h"
#include "game/ui/widgets/UIBarDivided.h"
#include "game/ui/widgets/UICardPSI.h"
#include "game/ui/widgets/UICardSpecsHorizontal.h"
#include "game/ui/widgets/UICardVertical.h"
#include "game/ui/widgets/UIHorizontalList.h"
#include "game/ui/widgets/UIPartIcon.h"
#include "game/ui/widgets/UIPartSpecs.h"
#include "game/ui/widgets/UITruckPartSpecs.h"
#include "game/ui/widgets/UIVerticalList.h"

namespace game::test {
namespace {

// Builds the workshop's widgets, partly through the factory and partly by hand, and checks what
// they show once values are put into them. The fixture gives each test a fresh runtime, one
// factory and one canvas, and its Row helper assembles a complete diagnosis row. Data goes in
// through setters, events or a function the widget asks, and comes back as label texts, fill
// amounts, colours and active flags. Work that widgets put off, such as clearing lists or
// following a label's height, shows after a frame has run, so the tests run frames by hand. A log
// sink lets the gallery test read what was logged.
class WorkshopWidgets : public ::testing::Test {
  protected:
    // The order matters: the reset comes first because it would take the new objects with it, and
    // the factory component must exist before Instance is asked for it.
    void SetUp() override {
        engine::Runtime::Reset();
        engine::GameObject::Create("UIFactory")->AddComponent<UIFactory>();
        factory = UIFactory::Instance();
        canvas = UICanvas::Create("C", 0);
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // A diagnosis row with every element, as the menu's tabs use it.
    BarComponentUI* Row(bool withGradient) {
        engine::GameObject* go = UICanvas::Node("Row", canvas->transform());
        auto* row = go->AddComponent<BarComponentUI>();
        // Makes one bar whose gradient runs from red at empty to green at full, so that a test can
        // tell from the colour whether the gradient was used.
        const auto bar = [&](const char* name) {
            engine::GameObject* b = UICanvas::Node(name, go->transform());
            auto* amount = b->AddComponent<AmountBar>();
            amount->barValue = engine::DefaultControls::CreateImage(b->transform(), nullptr);
            // The fill amount affects how an image is drawn just for the filled type.
            amount->barValue->SetType(engine::Image::Type::Filled);
            amount->gradient.SetKeys({{engine::Color(1, 0, 0, 1), 0.0f}, {engine::Color(0, 1, 0, 1), 1.0f}}, {});
            return amount;
        };
        row->primaryBar = bar("Primary");
        row->secondaryBar = bar("Secondary");
        row->title = UICanvas::Label(go->transform(), "", 20, engine::Color::white());
        row->subtitle = UICanvas::Label(go->transform(), "", 16, engine::Color::white());
        row->currentValue = UICanvas::Label(go->transform(), "", 16, engine::Color::white());
        row->icon = engine::DefaultControls::CreateImage(go->transform(), nullptr);
        // The bars carry a gradient in both cases. Whether the row has one of its own is what
        // decides if setting a percentage recolours the bar.
        if (withGradient) row->gradientColor = row->primaryBar->gradient;
        // Called by hand once the fields are set, since it works on the bars: both are hidden from
        // here until a value fills them.
        row->Awake();
        return row;
    }

    UIFactory* factory = nullptr;
    engine::Canvas* canvas = nullptr;
};

// Separates three things a row does with a value: the fill is kept between 0 and 1, the label
// shows the rounded value without that limit, and the colour changes when the row has a gradient.
TEST_F(WorkshopWidgets, ARowsBarsFillFromTheirValuesAndItsLabelsWriteWholeNumbers) {
    BarComponentUI* row = Row(false);
    EXPECT_FALSE(row->primaryBar->gameObject()->activeSelf()) << "hidden until filled";
    EXPECT_FALSE(row->secondaryBar->gameObject()->activeSelf());
    // A half rounds up, so 2.5 is written as 3 while 4.49 becomes 4. At 7 of 5 the bar is full but
    // the label still says 7, and at -1 the bar is empty but the label says -1. The fill uses the
    // unrounded value: 4.49 / 5 = 0.898.
    const struct {
        float current, max;
        float fill;
        const char* label;
    } litres[] = {{2.5f, 5, 0.5f, "3 Lts"}, {0, 5, 0, "0 Lts"}, {7, 5, 1.0f, "7 Lts"}, {-1, 5, 0, "-1 Lts"},
                  {4.49f, 5, 0.898f, "4 Lts"}};
    for (const auto& c : litres) {
        row->SetPrimaryBarCurrentMax(c.current, c.max, "Lts");
        EXPECT_NEAR(row->primaryBar->barValue->fillAmount(), c.fill, 1e-4f) << c.current;
        EXPECT_EQ(row->currentValue->text(), c.label) << c.current;
    }
    const struct {
        float value;
        const char* label;
    } percents[] = {{99.5f, "100%"}, {12.4f, "12%"}, {0, "0%"}, {0.5f, "1%"}};
    for (const auto& c : percents) {
        row->SetCurrentValue(c.value);
        EXPECT_EQ(row->currentValue->text(), c.label) << c.value;
    }
    // 40 percent fills 0.4 of the bar. The label still reads "1%", the text left by the last entry
    // of the table above.
    row->SetSecondaryBarPercentage(40);
    EXPECT_TRUE(row->secondaryBar->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(row->secondaryBar->barValue->fillAmount(), 0.4f);
    EXPECT_EQ(row->currentValue->text(), "1%") << "a percentage leaves the value label alone";

    // No gradient on the row: the bar keeps the colour it has.
    row->primaryBar->SetColor(engine::Color(0, 0, 1, 1));
    // Asks for a recolour on a row without a gradient. The bar's own gradient would give a mix of
    // red and green at 50, so the blue that stays shows it was not used.
    row->SetPrimaryBarPercentage(50, true);
    EXPECT_EQ(row->primaryBar->barValue->color(), engine::Color(0, 0, 1, 1));
    BarComponentUI* coloured = Row(true);
    // 100 percent is the last key of the gradient, pure green.
    coloured->SetPrimaryBarPercentage(100);
    EXPECT_EQ(coloured->primaryBar->barValue->color(), engine::Color(0, 1, 0, 1)) << "recoloured from its gradient";

    // An empty subtitle and a null icon hide their elements instead of leaving a gap with nothing
    // in it, and the colour given goes to the primary bar.
    row->SetData("Oil", nullptr, "", engine::Color(1, 1, 0, 1));
    EXPECT_EQ(row->title->text(), "Oil");
    EXPECT_FALSE(row->subtitle->gameObject()->activeSelf());
    EXPECT_FALSE(row->icon->gameObject()->activeSelf());
    EXPECT_EQ(row->primaryBar->barValue->color(), engine::Color(1, 1, 0, 1));
    // The same row is filled again, so elements hidden by the previous call must come back when
    // they have something to show.
    row->SetData("Oil", HudIcons::Get(HudIcon::OilCan), "5W-30");
    EXPECT_TRUE(row->subtitle->gameObject()->activeSelf());
    EXPECT_EQ(row->subtitle->text(), "5W-30");
    EXPECT_TRUE(row->icon->gameObject()->activeSelf());
}

// Checks the rounding by itself first, then the card over fixed steps as its wheel's pressure
// changes.
TEST_F(WorkshopWidgets, ThePressureCardFollowsItsWheelInWholePsi) {
    // 110.5 and 111.5 both go up. Rounding halves to the even number would turn 110.5 into 110, so
    // this pair tells the two rules apart.
    const struct {
        float psi;
        const char* shown;
    } cases[] = {{107.6f, "108"}, {110.5f, "111"}, {111.5f, "112"}, {0.4f, "0"}, {150.0f, "150"}};
    for (const auto& c : cases) EXPECT_EQ(UICardPSI::Format(c.psi), c.shown) << c.psi;
    UICardPSI* card = factory->CardPSI(canvas->transform());
    ASSERT_NE(card->psiValue.get(), nullptr);
    // Runs the update with no function set for the wheel: the card has to cope with that and leave
    // its label empty.
    card->FixedUpdate();
    EXPECT_EQ(card->psiValue->text(), "") << "no wheel, nothing shown";
    Wheel wheel;
    wheel.airPressure = 107.6f;
    // The card is given a function rather than a wheel and asks it again at each step, so a new
    // pressure shows without the card being told. The function refers to the local wheel, which
    // must stay alive while fixed steps run.
    card->selectedWheel = [&wheel] { return &wheel; };
    engine::PlayerLoop::RunFixedStep();
    EXPECT_EQ(card->psiValue->text(), "108");
    wheel.airPressure = 95.2f;
    engine::PlayerLoop::RunFixedStep();
    EXPECT_EQ(card->psiValue->text(), "95") << "it follows the wheel at each step";
}

// Guards the wiring of what the factory makes: callers reach straight into these fields, so a
// missing one would be a null access in the window that uses the widget.
TEST_F(WorkshopWidgets, TheFactorysCardsAndSpecsComeWithTheirParts) {
    UICardVertical* card = factory->CardVerticalSmall(canvas->transform());
    ASSERT_TRUE(card->button && card->image && card->verticalList);
    EXPECT_EQ(card->button->gameObject(), card->gameObject()) << "the whole card is its button";
    EXPECT_EQ(card->verticalList->transform()->parent(), card->transform());

    UIPartSpecs* small = factory->PartSpecs(canvas->transform());
    UIPartSpecs* big = factory->PartSpecsBigIcon(canvas->transform());
    ASSERT_TRUE(small->icon && small->verticalList && big->icon && big->verticalList);
    // The width of the icon's rectangle, used to compare the two sizes without fixing either
    // number.
    const auto side = [](UIPartSpecs* specs) {
        return static_cast<engine::RectTransform*>(specs->icon->transform())->sizeDelta().x;
    };
    EXPECT_GT(side(big), side(small));
    // The two backgrounds exclude each other: choosing one shows it and hides the other, in both
    // directions.
    small->icon->SetBackgroundShadow();
    EXPECT_FALSE(small->icon->bgCircle->gameObject()->activeSelf());
    EXPECT_TRUE(small->icon->bgShadow->gameObject()->activeSelf());
    small->icon->SetBackgroundCircle();
    EXPECT_TRUE(small->icon->bgCircle->gameObject()->activeSelf());
    EXPECT_FALSE(small->icon->bgShadow->gameObject()->activeSelf());

    UICardSpecsHorizontal* catalogue = factory->CardSpecsHorizontal(canvas->transform());
    ASSERT_TRUE(catalogue->specs && catalogue->button && catalogue->buttonPremium);
    ASSERT_TRUE(catalogue->buttonText && catalogue->buttonTextPremium);
    // Searching upwards from the label has to end at the ordinary button; a label placed under the
    // premium one would pass the null checks above and still be wrong.
    EXPECT_EQ(catalogue->buttonText->gameObject()->GetComponentInParent<engine::Button>(), catalogue->button.get());
    EXPECT_FALSE(catalogue->bonusImage->activeSelf()) << "the discount mark waits for the window";
    // _button holds the last button the factory made. Here that is the premium one, so the
    // ordinary button must be reached through the card's own field.
    EXPECT_EQ(factory->_button.get(), catalogue->buttonPremium.get()) << "the latest button made";

    PartButton* part = UICanvas::Node("Part", canvas->transform())->AddComponent<PartButton>();
    part->image = engine::DefaultControls::CreateImage(part->transform(), nullptr);
    part->SetImage(HudIcons::Get(HudIcon::Engine));
    EXPECT_EQ(part->image->sprite(), HudIcons::Get(HudIcon::Engine));
}

// Resizes a finished bar and checks that its segments spread over the new width, then that the lit
// count keeps to its limit.
TEST_F(WorkshopWidgets, TheSegmentedBarSpansWhateverWidthItIsGiven) {
    UIBarDivided* bar = factory->DividedBar(canvas->transform());
    ASSERT_EQ(bar->divisions.size(), static_cast<size_t>(UIBarDivided::kSegments));
    UICanvas::Place(bar->gameObject(), {0.5f, 0.5f}, {0, 0}, {180.0f, 56.0f});
    // The segments take their places during a frame, so their corners are read after one has run.
    engine::PlayerLoop::RunFrame(0.02f);
    const auto last = bar->divisions.back()->rectTransform()->GetWorldCorners();
    const auto whole = static_cast<engine::RectTransform*>(bar->transform())->GetWorldCorners();
    // Corner 2 is the upper right one, so the two x values are the right edges of the last segment
    // and of the whole bar.
    EXPECT_NEAR(last[2].x, whole[2].x, 2.5f) << "the last segment ends at the bar's end, less half a gap";
    bar->Setup("Life", 12);
    EXPECT_EQ(bar->LitCount(), UIBarDivided::kSegments) << "clamped to the segments there are";
}

// Runs the same check on three kinds of list through their common base, whose Content gives the
// parent to build into and whose Clear empties it.
TEST_F(WorkshopWidgets, ListsClearEverythingMadeIntoThem) {
    UIVerticalList* vertical = factory->VerticalList(canvas->transform());
    auto* horizontal = UICanvas::Node("H", canvas->transform())->AddComponent<UIHorizontalList>();
    auto* specs = UICanvas::Node("S", canvas->transform())->AddComponent<UITruckPartSpecs>();
    for (UIBlockList* list : {static_cast<UIBlockList*>(vertical), static_cast<UIBlockList*>(horizontal),
                              static_cast<UIBlockList*>(specs)}) {
        // Two different kinds of widget go in, a plain text and a bar, because clearing must not
        // depend on what a child is.
        factory->TextNormal("a", engine::Color32(255, 255, 255, 255), list->Content());
        factory->HealthBar(list->Content());
        ASSERT_EQ(list->Content()->children().size(), 2u);
        list->Clear();
        // The children leave the list when a frame runs, so the count is read after it and not
        // straight after Clear.
        engine::PlayerLoop::RunFrame(0.02f);
        EXPECT_TRUE(list->Content()->children().empty());
    }
}

// Builds one of each element into a block, checking the text's late height on the way, and ends
// with a titled panel that shows itself when it is filled.
TEST_F(WorkshopWidgets, ABlockBuildsItsTextsRowsAndSpacersAndATextsHeightFollowsItAtTheFrameEnd) {
    auto* block = UICanvas::Node("Block", canvas->transform())->AddComponent<BlockComponentUI>();
    TextComponentUI* text = block->CreateTextComponent("One line", 20.0f, engine::Color(1, 0, 0, 1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text->text(), "One line");
    EXPECT_EQ(text->text->color(), engine::Color(1, 0, 0, 1));
    // A long text wraps into more lines: the block is as high as its label once the frame ends.
    auto* label = static_cast<engine::RectTransform*>(text->text->transform());
    // Sets the label's height by hand to a known 90, so the test does not depend on how the text
    // really wraps. The text's own rectangle should take over that number at the end of the frame.
    label->SetSizeDelta({label->sizeDelta().x, 90.0f});
    text->SetText("A text long enough to need three lines in its box when it wraps at the width");
    EXPECT_NE(text->rt->sizeDelta().y, 90.0f) << "not before the frame ends";
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_FLOAT_EQ(text->rt->sizeDelta().y, 90.0f);

    // The bar comes filled from the start: 35 percent gives 0.35 and shows the primary bar, which
    // a row otherwise keeps hidden until it has a value.
    BarComponentUI* row = block->CreateBarComponent("Oil", 35.0f);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->title->text(), "Oil");
    EXPECT_TRUE(row->primaryBar->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(row->primaryBar->barValue->fillAmount(), 0.35f);
    ImageTextComponentUI* picture = block->CreateImageTextComponent(HudIcons::Get(HudIcon::Fuel), "Fuel");
    EXPECT_EQ(picture->text->text(), "Fuel");
    EXPECT_EQ(picture->image->sprite(), HudIcons::Get(HudIcon::Fuel));
    // The amount becomes the height while the width stays 0, so this space separates elements
    // above and below it.
    engine::GameObject* space = block->CreateHorizontalSpace(24.0f);
    EXPECT_EQ(space->name(), "HorizontalSpace");
    EXPECT_EQ(static_cast<engine::RectTransform*>(space->transform())->sizeDelta(), engine::Vector2(0, 24.0f));
    // The four are the text, the bar row, the picture with text and the space. Their own parts sit
    // deeper and are not counted among the block's direct children.
    EXPECT_EQ(block->transform()->children().size(), 4u) << "all made into the block";

    auto* panel = UICanvas::Node("Panel", canvas->transform())->AddComponent<PanelWithTitle>();
    panel->title = UICanvas::Label(panel->transform(), "", 20, engine::Color::white());
    panel->text = UICanvas::Label(panel->transform(), "", 20, engine::Color::white());
    // Starts hidden so that the check after Init proves something.
    panel->gameObject()->SetActive(false);
    panel->Init("Engine", "All good");
    EXPECT_TRUE(panel->gameObject()->activeSelf()) << "setting its texts shows the panel";
    EXPECT_EQ(panel->title->text(), "Engine");
    EXPECT_EQ(panel->text->text(), "All good");
}

// A block makes the stage's tyre inflator only through its template, in its container and for the
// wheel asked; the plain pressure readout writes the shortest decimal of its value.
TEST_F(WorkshopWidgets, ABlockMakesItsTyreInflatorByItsTemplateAndThePressureReadoutFollowsItsValue) {
    // Starts with a block that has no template function. The result is then null, so callers must
    // check what they get back.
    auto* block = UICanvas::Node("Block", canvas->transform())->AddComponent<BlockComponentUI>();
    Wheel wheel;
    EXPECT_EQ(block->CreateTyreInflatorComponent(&wheel), nullptr) << "no template, no inflator";
    Wheel* given = nullptr;
    // The block passes its own transform and the wheel on to this function and returns what it
    // makes. A titled panel serves here because the block needs just some Behaviour.
    block->tyreInflatorComponent = [&](engine::Transform* parent, Wheel* w) -> engine::Behaviour* {
        given = w;
        return UICanvas::Node("TyreInflator", parent)->AddComponent<PanelWithTitle>();
    };
    engine::Behaviour* made = block->CreateTyreInflatorComponent(&wheel);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(given, &wheel);
    EXPECT_EQ(made->transform()->parent(), block->transform()) << "made into the block";

    auto* readout = UICanvas::Node("Psi", canvas->transform())->AddComponent<TyrePressureUI>();
    readout->psiText = UICanvas::Label(readout->transform(), "", 20, engine::Color::white());
    // The readout writes no needless decimals: 32.5 + 10 gives "42.5", and taking off 42.5 gives
    // "0" rather than "0.0".
    readout->SetPSI(32.5f);
    EXPECT_EQ(readout->psiText->text(), "32.5");
    readout->IncreasePSI(10.0f);
    EXPECT_EQ(readout->psiText->text(), "42.5");
    readout->DecreasePSI(42.5f);
    EXPECT_EQ(readout->psiText->text(), "0");
    EXPECT_FLOAT_EQ(readout->psiValue, 0.0f);
}

// A log sink that keeps the lines written while it is registered, so that a test can look for a
// message afterwards.
class GalleryLog : public engine::LogSink {
  public:
    // Makes a string of its own from the line, since a string_view doesn't keep its text alive
    // after the call.
    void Write(engine::LogLevel, std::string_view line) override { lines.emplace_back(line); }
    // Looks for a line that begins with the given text. Searching backwards from position 0 can
    // match at position 0 alone, so the text further inside a line doesn't count.
    bool Has(std::string_view start) const {
        for (const std::string& line : lines)
            if (line.rfind(start, 0) == 0) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// Walks the gallery from empty through a first picture, a quick double step and a failed load to
// its closing. The rule behind it is that one load handle is held at a time and is released before
// the next is taken.
TEST_F(WorkshopWidgets, TheGalleryPagesThroughItsPicturesHoldingOneAtATime) {
    auto* gallery = UICanvas::Node("Gallery", canvas->transform())->AddComponent<ImageGallery>();
    engine::GameObject* box = UICanvas::Node("Panel", gallery->transform());
    gallery->panel = box;
    gallery->displayImage = engine::DefaultControls::CreateImage(box->transform(), nullptr);
    gallery->nextButton = engine::DefaultControls::CreateButton(box->transform(), ">");
    gallery->prevButton = engine::DefaultControls::CreateButton(box->transform(), "<");
    // Run by hand after the buttons are assigned, because the clicks raised below must reach the
    // gallery.
    gallery->Awake();
    box->SetActive(false);
    gallery->Open();
    EXPECT_TRUE(box->activeSelf()) << "an empty gallery still opens";
    EXPECT_FALSE(gallery->nextButton->interactable());
    EXPECT_FALSE(gallery->prevButton->interactable());

    PlaceholderAssets::RegisterSprite("GalleryTest_A");
    PlaceholderAssets::RegisterSprite("GalleryTest_B");
    // The third name is not registered, so its load fails. Being last, it also tests the end of
    // the list.
    gallery->imageReferences = {"GalleryTest_A", "GalleryTest_B", "GalleryTest_Missing"};
    // The log shares ownership of the sink, and the same pointer is needed again to remove it at
    // the end.
    auto sink = std::make_shared<GalleryLog>();
    GalleryLog& log = *sink;
    engine::Log::AddSink(sink);
    gallery->Open();
    // Waiting finishes the load; the frame after it lets the gallery take the result and show the
    // picture.
    gallery->currentHandle.WaitForCompletion();
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(gallery->currentIndex, 0);
    EXPECT_TRUE(gallery->displayImage->gameObject()->activeSelf());
    EXPECT_NE(gallery->displayImage->sprite(), nullptr);
    EXPECT_TRUE(gallery->nextButton->interactable());
    EXPECT_FALSE(gallery->prevButton->interactable());
    // A copy of the handle made before the page turns. The copy turning invalid shows that the
    // picture itself was released, not merely that the gallery's field was overwritten.
    const auto first = gallery->currentHandle;
    gallery->nextButton->onClick.Invoke();
    EXPECT_FALSE(first.IsValid()) << "the shown picture is given back before the next loads";
    // Turns the page again without waiting for the second picture, so the index must move on while
    // that load may still be running. The result that counts is the one for index 2.
    gallery->nextButton->onClick.Invoke();
    gallery->currentHandle.WaitForCompletion();
    engine::PlayerLoop::RunFrame(0.02f);
    EXPECT_EQ(gallery->currentIndex, 2);
    EXPECT_FALSE(gallery->nextButton->interactable());
    EXPECT_TRUE(gallery->prevButton->interactable());
    EXPECT_FALSE(gallery->displayImage->gameObject()->activeSelf()) << "a picture that fails stays hidden";
    EXPECT_TRUE(log.Has("Failed to load image: "));
    // Raising the event directly gets past the disabled button, so the gallery has to check the
    // limit itself.
    gallery->nextButton->onClick.Invoke();
    EXPECT_EQ(gallery->currentIndex, 2) << "no page past the last";
    // Closing hides the panel and also releases the handle, even though the last load failed.
    gallery->Close();
    EXPECT_FALSE(box->activeSelf());
    EXPECT_FALSE(gallery->currentHandle.IsValid());
    // Takes the sink out again so that it doesn't go on collecting lines from later tests.
    engine::Log::RemoveSink(sink);
}

}  // namespace
}  // namespace game::test
