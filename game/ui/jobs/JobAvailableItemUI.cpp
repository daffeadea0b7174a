/*
 * Builds and fills one row of the offers list. Create makes a node of fixed height and lays out
 * every label, badge and picture panel once; Show then writes an offer into them and can be called
 * again for another offer. Texts and marks are overwritten in place, while the pictures are
 * destroyed and drawn anew. A refused offer keeps the same row, with a dimming sheet, an edge and
 * the reason switched on and the distance line switched off.
 */
#include "game/ui/jobs/JobAvailableItemUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/ExtensionMethods.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/jobs/JobsLook.h"

namespace game {

namespace {

constexpr float kHeight = 108;

}  // namespace

JobAvailableItemUI* JobAvailableItemUI::Create(engine::Transform* parent, float width) {
    engine::GameObject* go = UICanvas::Node("JobAvailableItem", parent);
    static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({width, kHeight});
    // Minimum and preferred height are equal, so a parent layout group has no smaller size to
    // squeeze the row to.
    auto* element = go->AddComponent<engine::LayoutElement>();
    element->SetPreferredHeight(kHeight);
    element->SetMinHeight(kHeight);
    auto* item = go->AddComponent<JobAvailableItemUI>();
    item->BuildLayout(width);
    return item;
}

// Runs once, from Create, and sets the references that Show uses without checking them. The width
// of the route lines is worked out here from `width`, so it does not follow a later resize of the
// row.
void JobAvailableItemUI::BuildLayout(float width) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::Transform* root = transform();
    engine::Image* bg = UICanvas::Rectangle(root, style.panelRaised, 14);
    JobsLook::Fill(bg->gameObject());
    background = bg;
    // The button sits on the background, which fills the row, so the whole row is the click area.
    engine::Button* own = bg->gameObject()->AddComponent<engine::Button>();
    own->SetTargetGraphic(bg);
    button = own;

    // Pictures: the cargo, then the rig facing right, the trailer behind the truck.
    engine::GameObject* cargo = UICanvas::Node("LoadIcon", root);
    UICanvas::Place(cargo, {0, 0.5f}, {14, 0}, {64, 64});
    loadIcon = cargo->transform();
    engine::GameObject* trailer = UICanvas::Node("TrailerPanel", root);
    // The trailer spans x 88 to 210 and the truck starts at 174, so the two overlap by 36 units
    // and read as one coupled rig.
    UICanvas::Place(trailer, {0, 0.5f}, {88, -6}, {122, 40});
    trailerPanel = trailer->transform();
    engine::GameObject* truck = UICanvas::Node("TruckPanel", root);
    UICanvas::Place(truck, {0, 0.5f}, {174, 2}, {82, 42});
    truckPanel = truck->transform();
    // The ownership marks hang on the root and not on the panels, because Show destroys the
    // children of the panels each time it runs.
    trailerOwned = JobsLook::Badge(root, "\u2713", JobsLook::Money(), {0, 1}, {90, -10}, 22);
    truckOwned = JobsLook::Badge(root, "\u2713", JobsLook::Money(), {0, 1}, {236, -10}, 22);
    // Under the rig's pictures.
    lentRig = JobsLook::Label(root, "", 14, style.accent, {0, 0}, {14, 4}, {280, 20}, true, -1);
    lentRig->SetResizeTextForBestFit(true);
    lentRig->SetResizeTextMinSize(10);
    lentRig->SetResizeTextMaxSize(14);

    // Route and distances.
    const float textX = 310;
    // The 220 units taken off hold the pay column: 200 for the label, 16 for its margin and 4 to
    // spare. A row 900 wide leaves 370 for the route.
    const float textW = width - textX - 220;
    from = JobsLook::Label(root, "", 19, style.text, {0, 1}, {textX, -10}, {textW, 26}, true, -1);
    to = JobsLook::Label(root, "", 19, style.text, {0, 1}, {textX, -38}, {textW, 26}, true, -1);
    // Long company names shrink to stay on their line.
    for (engine::Text* line : {from.get(), to.get()}) {
        line->SetResizeTextForBestFit(true);
        line->SetResizeTextMinSize(12);
        line->SetResizeTextMaxSize(19);
    }
    JobsLook::Label(root, "\u25B8", 16, style.accent, {0, 1}, {textX - 20, -10}, {18, 26});
    JobsLook::Label(root, "\u25A0", 12, style.accent, {0, 1}, {textX - 20, -38}, {18, 26});
    distance = JobsLook::Label(root, "", 16, style.textMuted, {0, 0}, {textX, 10}, {110, 26}, false, -1);
    distanceToLoad =
        JobsLook::Label(root, "", 16, style.textMuted, {0, 0}, {textX + 110, 10}, {150, 26}, false, -1);
    time = JobsLook::Label(root, "", 16, style.textMuted, {0, 0}, {textX + 260, 10}, {110, 26}, false, -1);
    // The badge covers x 546 to 564, just before the time label at 570. It is a sibling of that
    // label, not its child.
    bonusTimeImage = JobsLook::Badge(root, "+", style.accent, {0, 0}, {textX + 236, 18}, 18);

    // Pay and experience.
    totalPayment = JobsLook::Label(root, "", 28, JobsLook::Money(), {1, 1}, {-16, -10}, {200, 34}, true, 1);
    paymentXkm = JobsLook::Label(root, "", 16, style.textMuted, {1, 1}, {-16, -46}, {200, 22}, false, 1);
    xp = JobsLook::Label(root, "", 18, JobsLook::Star(), {1, 0}, {-16, 10}, {120, 26}, true, 1);
    // The pay label reaches 216 units in from the right edge and the experience label 136, so the
    // badges end at 218 and 140, just left of them.
    bonusPaymentImage = JobsLook::Badge(root, "+", style.accent, {1, 1}, {-218, -18}, 18);
    bonusXPImage = JobsLook::Badge(root, "+", style.accent, {1, 0}, {-140, 14}, 18);

    // The refusal: dimmed, a red edge and the reason.
    engine::Image* dim = UICanvas::Rectangle(root, engine::Color(0.02f, 0.02f, 0.03f, 0.55f), 14);
    JobsLook::Fill(dim->gameObject());
    // The sheet covers the row, so it must let pointer hits through to the button on the
    // background.
    dim->SetRaycastTarget(false);
    incompatibleImage = dim->gameObject();
    engine::Image* edge = JobsLook::Box(root, JobsLook::Refused(), 3, {0, 0.5f}, {0, 0}, {6, kHeight - 16});
    edge->SetRaycastTarget(false);
    // This holds the coloured edge, whatever the name says; the dark sheet is `incompatibleImage`.
    // The edge is 92 high (108 less 16), which leaves 8 units free above and below.
    incompatibleImageBlack = edge->gameObject();
    // As a child of the sheet, the reason appears and disappears with it.
    incompatibleReason = JobsLook::Label(dim->transform(), "", 16, JobsLook::Refused(), {0, 0}, {textX, 10},
                                         {textW + 60, 26}, true, -1);
}

// A null truck or trailer hides its panel. The specs are kept as plain pointers that the row does
// not own.
void JobAvailableItemUI::Show(const JobOffer& offer, const Texts& texts, const TruckSpecs* truck,
                              bool ownTruck, const TrailerSpecs* trailer, bool ownTrailer,
                              const LoadSpecs* load) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    jobMenuData = offer;
    truckSpecs = truck;
    trailerSpecs = trailer;
    loadSpecs = load;
    from->SetText(texts.from);
    to->SetText(texts.to);
    distance->SetText(texts.distance);
    distanceToLoad->SetText(texts.distanceToLoad);
    time->SetText(texts.time);
    xp->SetText(texts.xp);
    totalPayment->SetText(texts.totalPayment);
    paymentXkm->SetText(texts.paymentXkm);
    bonusPaymentImage->SetActive(texts.boostPayment);
    bonusTimeImage->SetActive(texts.boostTime);
    bonusXPImage->SetActive(texts.boostXP);
    truckOwned->SetActive(ownTruck);
    trailerOwned->SetActive(ownTrailer);
    if (offer) JobsLook::ShowLentRig(lentRig.get(), *offer);

    // The pictures of the previous offer go first, or a second call would draw the new ones over
    // them.
    ExtensionMethods::DestroyChildrens(truckPanel.get());
    ExtensionMethods::DestroyChildrens(trailerPanel.get());
    ExtensionMethods::DestroyChildrens(loadIcon.get());
    truckPanel->gameObject()->SetActive(truck != nullptr);
    if (truck) JobsLook::TruckPicture(truckPanel.get(), truck, style.accent, {0.5f, 0.5f}, {0, 0}, 82);
    trailerPanel->gameObject()->SetActive(trailer != nullptr);
    if (trailer)
        JobsLook::TrailerPicture(trailerPanel.get(), trailer, engine::Color(0.30f, 0.52f, 0.78f, 1),
                                 {0.5f, 0.5f}, {0, 0}, 132);
    JobsLook::CargoPicture(loadIcon.get(), load, {0.5f, 0.5f}, {0, 0}, 64);

    // An empty offer does not count as refused. `invalidMessage` must be set whenever IsValid is
    // false, since it is dereferenced below.
    const bool refused = offer && !offer->IsValid();
    incompatibleImage->SetActive(refused);
    incompatibleImageBlack->SetActive(refused);
    incompatibleReason->SetText(refused ? *offer->invalidMessage : std::string());
    // The reason takes the line of the distances, which do not matter for an offer out of reach.
    for (engine::Text* line : {distance.get(), distanceToLoad.get(), time.get()})
        line->gameObject()->SetActive(!refused);
    // Hiding the time label does not hide its badge, so the badge is switched off here, after the
    // boost flag above may have switched it on.
    if (refused) bonusTimeImage->SetActive(false);
}

}  // namespace game
