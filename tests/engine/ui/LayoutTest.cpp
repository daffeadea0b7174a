/*
 * Exercises the layout groups, layout elements and the content size fitter by building small trees
 * on a canvas, running a layout pass and comparing the resulting boxes with sizes worked out by
 * hand. Setters come first, then a pass, either over the canvases or on one group, and only then
 * are corners read. Children state their wishes through layout elements or text, groups turn these
 * into positions and sizes, and a fitter feeds a group's preferred height back into its own rect.
 */
#include "UITestFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A child's box in its group: x from the group's left edge, y down from its top edge.
Rect InGroup(RectTransform* group, RectTransform* child) {
    // Corner 0 is the lower left, 1 the upper left and 2 the upper right. World y points up, so
    // the child's top is subtracted from the group's to get a distance that grows downwards.
    auto g = group->GetWorldCorners();
    auto c = child->GetWorldCorners();
    return {c[1].x - g[1].x, g[1].y - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y};
}

}  // namespace

class LayoutTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }

    // The minimum width is half the preferred one, while no minimum height is set. The flexible
    // values default to -1, which leaves the child without a share of the surplus, as A shows in
    // the column test.
    RectTransform* Child(RectTransform* parent, const char* name, float prefW, float prefH, float flexW = -1,
                         float flexH = -1) {
        GameObject* go = MakeUI(name, parent);
        auto* le = go->AddComponent<LayoutElement>();
        le->SetPreferredWidth(prefW);
        le->SetPreferredHeight(prefH);
        le->SetMinWidth(prefW / 2);
        le->SetFlexibleWidth(flexW);
        le->SetFlexibleHeight(flexH);
        return RT(go);
    }

    Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingSpacingAndFlexibleShares) {
    RectTransform* group = RT(MakeUI("Column", canvas->transform()));
    group->SetSizeDelta({300, 400});
    auto* v = group->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->SetPadding(RectOffset(10, 20, 5, 15));
    v->SetSpacing(8);
    // With forced expansion off, surplus height follows the flexible heights alone, so A stays at
    // its preferred 50.
    v->SetChildForceExpandHeight(false);
    RectTransform* a = Child(group, "A", 100, 50);
    RectTransform* b = Child(group, "B", 100, 60, -1, 1);
    RectTransform* c = Child(group, "C", 100, 40, -1, 3);
    Canvas::ForceUpdateCanvases();

    // Inner height 380; preferred 50 + 60 + 40 + 2 spacings = 166; 214 surplus shared 1:3 by B and C.
    ExpectRect(InGroup(group, a), 10, 5, 270, 50);
    // B starts at 5 + 50 + 8 = 63 and grows to 60 + 53.5 = 113.5. The width is 300 less the side
    // padding of 10 and 20.
    ExpectRect(InGroup(group, b), 10, 63, 270, 60 + 214 * 0.25f);
    ExpectRect(InGroup(group, c), 10, 63 + 60 + 53.5f + 8, 270, 40 + 214 * 0.75f);
    // The preferred height comes from the children, spacing and padding, 186 here, and not from
    // the 400 the group actually has.
    EXPECT_NEAR(v->preferredHeight(), 5 + 166 + 15, 1e-3f);

    // Deactivating a child closes the gap in the next layout pass.
    b->gameObject()->SetActive(false);
    Canvas::ForceUpdateCanvases();
    // Two children and one gap prefer 98 of the 380, and C, now the only flexible child, takes the
    // whole 282 left over: 322 tall.
    ExpectRect(InGroup(group, c), 10, 5 + 50 + 8, 270, 40 + (380 - 98) * 1.0f);
}

TEST_F(LayoutTest, HorizontalGroupWithoutChildControlAlignsFixedSizeChildren) {
    RectTransform* group = RT(MakeUI("Row", canvas->transform()));
    group->SetSizeDelta({500, 100});
    auto* h = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // Without control of either axis the group only positions its children, so the sizes set on A
    // and B below must survive the pass.
    h->SetChildControlWidth(false);
    h->SetChildControlHeight(false);
    h->SetChildForceExpandWidth(false);
    h->SetChildForceExpandHeight(false);
    h->SetSpacing(10);
    h->SetChildAlignment(TextAnchor::MiddleCenter);
    RectTransform* a = RT(MakeUI("A", group));
    a->SetSizeDelta({100, 40});
    RectTransform* b = RT(MakeUI("B", group));
    b->SetSizeDelta({150, 80});
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);

    // 260 wide in all, centred in 500: starts at 120; each child centred vertically.
    ExpectRect(InGroup(group, a), 120, 30, 100, 40);
    ExpectRect(InGroup(group, b), 230, 10, 150, 80);

    h->SetReverseArrangement(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    // The run stays centred at 120 and only the order flips: B comes first, then A at 120 + 150 +
    // 10 = 280.
    EXPECT_NEAR(InGroup(group, b).x, 120, 1e-3f);
    EXPECT_NEAR(InGroup(group, a).x, 280, 1e-3f);
}

TEST_F(LayoutTest, GridFillsRowsFromTheChosenCornerAndReportsItsHeight) {
    RectTransform* group = RT(MakeUI("Grid", canvas->transform()));
    // Three columns need 3 * 100 + 2 * 10 = 320 of the 330, and a fourth would need 430. The
    // height of 10 is replaced by the fitter.
    group->SetSizeDelta({330, 10});
    auto* g = group->gameObject()->AddComponent<GridLayoutGroup>();
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 5});
    group->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    std::vector<RectTransform*> cells;
    // The vector keeps creation order, which is the order the grid fills, so an index gives row
    // and column: cell 4 is row 1, column 1.
    for (int i = 0; i < 7; ++i) cells.push_back(RT(MakeUI("Cell", group)));
    Canvas::ForceUpdateCanvases();

    // Three columns fit in 330; seven cells make three rows; the fitter grows the grid to them.
    EXPECT_NEAR(group->rect().height, 3 * 50 + 2 * 5, 1e-3f);
    ExpectRect(InGroup(group, cells[0]), 0, 0, 100, 50);
    ExpectRect(InGroup(group, cells[2]), 220, 0, 100, 50);
    ExpectRect(InGroup(group, cells[4]), 110, 55, 100, 50);
    ExpectRect(InGroup(group, cells[6]), 0, 110, 100, 50);

    g->SetStartCorner(GridLayoutGroup::Corner::LowerRight);
    Canvas::ForceUpdateCanvases();
    // Cell 0 moves to the last column and row. Its x is 220 and not 230, because the block of 320
    // still starts at the left edge and the spare 10 units stay on the right.
    ExpectRect(InGroup(group, cells[0]), 220, 110, 100, 50);

    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(2);
    g->SetStartCorner(GridLayoutGroup::Corner::UpperLeft);
    Canvas::ForceUpdateCanvases();
    // Seven cells in two columns make four rows, 215 in all, although three columns would still
    // fit.
    EXPECT_NEAR(group->rect().height, 4 * 50 + 3 * 5, 1e-3f);
    ExpectRect(InGroup(group, cells[3]), 110, 55, 100, 50);
}

TEST_F(LayoutTest, NestedGroupsAndWrappedLabelsSizeTheirParentsBottomUp) {
    // A card: a column whose height follows a wrapped label and a fixed row.
    RectTransform* card = RT(MakeUI("Card", canvas->transform()));
    card->SetSizeDelta({200, 10});
    auto* column = card->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetPadding(RectOffset(10, 10, 10, 10));
    column->SetSpacing(4);
    column->SetChildForceExpandHeight(false);
    card->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);

    auto* label = MakeUI("Label", card)->AddComponent<Text>();
    label->SetFontSize(20);
    label->SetText("A long description that has to wrap over several lines inside the card");
    RectTransform* row = Child(card, "Row", 100, 30);
    Canvas::ForceUpdateCanvases();

    // Kept by value, since the shorter text further down changes the label's rect and the old
    // height is needed for comparison.
    const float labelHeight = RT(label)->rect().height;
    // The wrapped height depends on the width, so the label must get its 200 - 20 = 180 before its
    // height is measured.
    EXPECT_NEAR(RT(label)->rect().width, 180, 1e-3f);
    EXPECT_GT(label->lineCount(), 2);
    EXPECT_NEAR(labelHeight, label->preferredHeight(), 1e-3f);
    EXPECT_NEAR(card->rect().height, 10 + labelHeight + 4 + 30 + 10, 1e-3f);
    EXPECT_NEAR(InGroup(card, row).y, 10 + labelHeight + 4, 1e-3f);

    // A shorter text shrinks the card on the next pass, or at once on demand.
    label->SetText("Short");
    LayoutRebuilder::ForceRebuildLayoutImmediate(card);
    EXPECT_EQ(label->lineCount(), 1);
    EXPECT_NEAR(card->rect().height, 10 + RT(label)->rect().height + 4 + 30 + 10, 1e-3f);
    EXPECT_LT(card->rect().height, 10 + labelHeight + 4 + 30 + 10);
}

TEST_F(LayoutTest, LayoutElementsCanLeaveTheLayoutAndOverrideWhatGraphicsAsk) {
    RectTransform* group = RT(MakeUI("Row", canvas->transform()));
    group->SetSizeDelta({400, 50});
    auto* h = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->SetChildForceExpandWidth(false);
    RectTransform* a = Child(group, "A", 120, 50);
    RectTransform* ignored = Child(group, "Ignored", 300, 50);
    // Were it not ignored, its 300 units would sit between A and B. Ignored, it keeps the rect
    // placed by hand and B follows A directly at 120.
    ignored->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    Place(ignored, 0, 0, 77, 33);
    RectTransform* b = Child(group, "B", 80, 50);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(InGroup(group, a).width, 120, 1e-3f);
    EXPECT_NEAR(InGroup(group, b).x, 120, 1e-3f);
    EXPECT_NEAR(ignored->rect().width, 77, 1e-3f);

    // A label's own preferred width loses to a layout element's (priority 1 over 0).
    auto* label = MakeUI("Label", group)->AddComponent<Text>();
    label->SetText("Some words");
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(RT(label)->rect().width, label->preferredWidth(), 1e-3f);
    label->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(33);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(RT(label)->rect().width, 33, 1e-3f);
}
