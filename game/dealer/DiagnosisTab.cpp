/*
 * Draws the rows of DiagnosisContent into a scroll area, or a refusal where the place does not
 * allow viewing. Each choice of a part runs OnSelectedPart, which clears the tab, asks CanView,
 * fetches the content for the tab's kind and stacks text and bar rows downward from nextY_. Beside
 * the widgets it keeps the texts, the bars and a list of their order, which shownLines replays.
 * CreateText and CreateBar must therefore update these lists together with what they draw.
 */
#include "game/dealer/DiagnosisTab.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/QRN2Manager.h"
#include "game/dealer/MenuTruckViewer.h"
#include "game/ui/widgets/AmountBar.h"
#include "game/ui/widgets/BarComponentUI.h"
#include "game/ui/widgets/BlockComponentUI.h"
#include "game/jobs/InteractableZone.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/jobs/JobsLook.h"
#include "game/ui/translator/Traductor.h"

namespace game {

namespace {

constexpr float kRowHeight = 40.0f;
constexpr float kWidth = 400.0f;

// A free function is needed because DiagnosisContent::Translate is a bare function pointer, which
// can hold neither an object nor a member function.
std::string Translate(const char* id) {
    return Traductor::Instance()->Translate(id);
}

// Red when empty, through amber, to green when full; the pressure's own gradient is greenest in
// the middle, where a tyre should be.
engine::Gradient Gradient(bool alternative) {
    // On the tyre bar's scale of 170 PSI, the alternative gradient's green key at 0.65 lies at
    // 110.5 PSI, with red at both ends.
    const engine::Color low{0.90f, 0.30f, 0.26f, 1}, mid{0.98f, 0.72f, 0.22f, 1}, high{0.35f, 0.80f, 0.42f, 1};
    engine::Gradient g;
    if (alternative)
        g.SetKeys({{low, 0.0f}, {mid, 0.33f}, {high, 0.65f}, {mid, 0.85f}, {low, 1.0f}}, {{1, 0}, {1, 1}});
    else
        g.SetKeys({{low, 0.0f}, {mid, 0.5f}, {high, 1.0f}}, {{1, 0}, {1, 1}});
    return g;
}

}  // namespace

bool DiagnosisTab::CanView() const {
    const QRN2Manager* bootstrap = QRN2Manager::Instance();
    // With no manager at all the tab counts as being outside gameplay, so its content is shown.
    if (!bootstrap || !bootstrap->IsCurrentSceneGameplay()) return true;
    // In the level the tab shows only what the service zone the truck stands in lets it; a truck
    // the viewer does not know, or one outside every zone, shows nothing.
    const InteractableZone* standing = MenuTruckViewer::ViewedTruckGame ? InteractableZone::TruckZone() : nullptr;
    if (!standing) return false;
    const InteractableZoneData& zone = standing->zoneData;
    switch (kind) {
        case Kind::Levels:
            return zone.canViewLevels;
        case Kind::PartStatus:
            return zone.canViewStatus;
        case Kind::Specs:
            return zone.canViewSpecs;
    }
    // Reached only if kind holds a value outside its enumerators; such a tab shows nothing.
    return false;
}

void DiagnosisTab::ClearScroll() {
    if (engine::Transform* content = scroll.get()) {
        // Runs from the last child down, so the indices still to be visited stay valid even if a
        // child leaves the list at once.
        for (int i = content->childCount() - 1; i >= 0; --i)
            engine::Object::Destroy(content->GetChild(i)->gameObject());
    }
    textRows_.clear();
    barRows_.clear();
    order_.clear();
    header_.clear();
    // Reset with the lists, or the next part's rows would start below the space of the old ones.
    nextY_ = 0;
    // Only the specifications tab has a header. It goes back to the same state as a default
    // DiagnosisSpecsContent: the "specs" title, empty texts and no icon.
    if (kind != Kind::Specs) return;
    if (partType) partType->SetText(Translate("specs"));
    if (partName) partName->SetText("");
    if (partModel) partModel->SetText("");
    if (partAlternativeText) partAlternativeText->SetText("");
    if (partIcon) partIcon->gameObject()->SetActive(false);
}

std::vector<std::string> DiagnosisTab::shownLines() const {
    std::vector<std::string> lines = header_;
    size_t text = 0, bar = 0;
    // Texts and bars are stored apart, so each has its own cursor and order_ says which one
    // advances. An order of 1, 1, 0 yields the first bar, the second bar, then the first text.
    for (const int row : order_) {
        if (row == 0) {
            lines.push_back(text < textRows_.size() ? textRows_[text++] : std::string());
            continue;
        }
        // The bar's texts are read from its widgets at the time of the call, so a changing
        // pressure is reported as it stands now. A bar that is gone yields a lone space and keeps
        // its place.
        const BarComponentUI* b = bar < barRows_.size() ? barRows_[bar++].get() : nullptr;
        const engine::Text* title = b ? b->title.get() : nullptr;
        const engine::Text* value = b ? b->currentValue.get() : nullptr;
        lines.push_back((title ? title->text() : std::string()) + " " + (value ? value->text() : std::string()));
    }
    return lines;
}

void DiagnosisTab::CreateText(const std::string& text) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    if (engine::Transform* content = scroll.get())
        JobsLook::Label(content, text, 18, style.text, {0, 1}, {0, -nextY_}, {kWidth, 30}, false, -1);
    // The row is recorded even without a scroll area, so shownLines still reports it. The step of
    // 34 is the label's height of 30 and a gap of 4.
    nextY_ += 34;
    textRows_.push_back(text);
    order_.push_back(0);
}

BarComponentUI* DiagnosisTab::CreateBar(const DiagnosisRow& row) {
    engine::Transform* content = scroll.get();
    // Unlike a text row, a bar without a scroll area is not recorded at all, and callers must
    // expect null.
    if (!content) return nullptr;
    BarComponentUI* bar = BlockComponentUI::MakeBarComponent(content);
    UICanvas::Place(bar->gameObject(), {0, 1}, {0, -nextY_}, {kWidth, kRowHeight + 8});
    if (AmountBar* amount = bar->primaryBar.get()) {
        amount->gradient = Gradient(false);
        amount->gradientAlternative = Gradient(true);
        bar->gradientColor = amount->gradient;
    }
    bar->SetData(Translate(row.label.c_str()));
    // The unit is tested first, then the tyre flag; litres and volts take the last branch, which
    // needs the full value as well.
    if (row.unit == "%") {
        bar->SetCurrentValue(row.current);
        bar->SetPrimaryBarPercentage(row.current);
    } else if (row.isTyrePressure) {
        bar->SetTyrePressure(row.current);
    } else {
        bar->SetPrimaryBarCurrentMax(row.current, row.max, row.unit, row.useAlternativeGradient);
    }
    // The bar's box is 48 high and the step is 52, so three bars start at 0, 52 and 104.
    nextY_ += kRowHeight + 12;
    barRows_.emplace_back(bar);
    order_.push_back(1);
    return bar;
}

void DiagnosisTab::OnSelectedPart(const DiagnosisPart& part) {
    // Clearing comes before the permission check, so a refusal replaces the previous part's rows
    // instead of joining them.
    ClearScroll();
    if (!CanView()) {
        // As the service desk says it, whatever the language.
        if (kind == Kind::Levels) CreateText("Sorry, we cant check levels here.");
        if (kind == Kind::PartStatus) CreateText("Sorry, we can check status here.");
        // The specifications tab adds no message and stays as ClearScroll left it.
        return;
    }
    switch (kind) {
        case Kind::Levels:
            for (const DiagnosisRow& row : DiagnosisContent::Levels(part)) {
                BarComponentUI* bar = CreateBar(row);
                // A tyre of the model on the stage: its reading follows the air moving there.
                if (bar && row.isTyrePressure) bar->WatchTyre(part.LiveWheel(), part.wheelOwner);
            }
            break;
        case Kind::PartStatus:
            for (const DiagnosisRow& row : DiagnosisContent::Status(part, &Translate)) {
                if (row.isBar) {
                    CreateBar(row);
                } else {
                    // The label is already translated here; looking it up again would treat a
                    // whole sentence as a text id.
                    CreateText(row.label);
                }
            }
            break;
        case Kind::Specs: {
            const DiagnosisSpecsContent specs = DiagnosisContent::Specs(part, &Translate);
            if (partType) partType->SetText(Translate(specs.partType.c_str()));
            if (partName) partName->SetText(specs.partName);
            if (partModel) partModel->SetText(specs.partModel);
            if (partAlternativeText) partAlternativeText->SetText(specs.partAlternativeText);
            if (partIcon) partIcon->gameObject()->SetActive(specs.showIcon);
            // Kept beside the widgets so that shownLines can report the header even when those are
            // not assigned. Empty texts add no line.
            header_.push_back(Translate(specs.partType.c_str()));
            if (!specs.partName.empty()) header_.push_back(specs.partName);
            if (!specs.partAlternativeText.empty()) header_.push_back(specs.partAlternativeText);
            for (const DiagnosisRow& row : specs.lines) CreateText(row.label);
            break;
        }
    }
}

}  // namespace game
