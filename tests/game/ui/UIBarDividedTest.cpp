// The segmented rating bar: lit from the left, clamped at both ends, repainted on each call.

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/widgets/UIBarDivided.h"

namespace game::test {
namespace {

// Asks one bar for a run of counts inside and outside its range, comparing the reported number of
// lit segments and the colour of each segment after every request.
class UIBarDividedTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }
};

TEST_F(UIBarDividedTest, LightsTheFirstSegmentsAndDarkensTheRest) {
    engine::Canvas* canvas = UICanvas::Create("Bars", 1);
    UIBarDivided* bar = UIBarDivided::Create(canvas->transform(), 300.0f);
    ASSERT_EQ(bar->divisions.size(), static_cast<size_t>(UIBarDivided::kSegments));
    // The requests go up and down on the same bar, so segments lit earlier must go dark again:
    // from 7 to 2, segments 2 to 6 change back. Asking for 14 lights 10, and -3 lights none.
    const struct {
        int asked, lit;
    } cases[] = {{4, 4}, {10, 10}, {14, 10}, {0, 0}, {-3, 0}, {7, 7}, {2, 2}};
    for (const auto& c : cases) {
        bar->SetDivisions(c.asked);
        EXPECT_EQ(bar->LitCount(), c.lit) << c.asked;
        for (size_t i = 0; i < bar->divisions.size(); ++i)
            EXPECT_EQ(bar->divisions[i]->color(), static_cast<int>(i) < c.lit ? bar->divisionOn : bar->divisionOff)
                << c.asked << " segment " << i;
    }
    // The bar still shows 2 from the last case, so 6 proves that Setup applies its own count.
    bar->Setup("Viscosity", 6);
    EXPECT_EQ(bar->title->text(), "Viscosity");
    EXPECT_EQ(bar->LitCount(), 6);
}

}  // namespace
}  // namespace game::test
