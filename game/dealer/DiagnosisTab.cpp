#include "game/dealer/DiagnosisTab.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/QRN2Manager.h"
#include "game/dealer/MenuTruckViewer.h"
#include "game/dealer/MenuTyreInflation.h"
#include "game/jobs/InteractableZoneData.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/jobs/JobsLook.h"
#include "game/ui/translator/Traductor.h"

namespace game {

namespace {

constexpr float kRowHeight = 40.0f;
constexpr float kWidth = 400.0f;

std::string Translate(const char* id) {
    return Traductor::Instance()->Translate(id);
}

// Red when empty, through amber, to green when full; the pressure's own gradient is greenest in
// the middle, where a tyre should be.
engine::Color Gradient(float t, bool alternative) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (alternative) t = 1.0f - std::abs(t - 0.65f) / 0.65f;
    const engine::Color low{0.90f, 0.30f, 0.26f, 1}, mid{0.98f, 0.72f, 0.22f, 1}, high{0.35f, 0.80f, 0.42f, 1};
    return t < 0.5f ? engine::Color::Lerp(low, mid, t * 2) : engine::Color::Lerp(mid, high, (t - 0.5f) * 2);
}

}  // namespace

bool DiagnosisTab::CanView() const {
    const QRN2Manager* bootstrap = QRN2Manager::Instance();
    if (!bootstrap || !bootstrap->IsCurrentSceneGameplay()) return true;
    // In the level the tab shows only what the service zone the truck stands in lets it; a truck
    // the viewer does not know, or one outside every zone, shows nothing.
    const MenuTruckViewer* viewer = MenuTruckViewer::Instance();
    if (!viewer || !viewer->ViewedTruckGame || !viewer->viewedTruckZone) return false;
    const InteractableZoneData& zone = *viewer->viewedTruckZone;
    switch (kind) {
        case Kind::Levels:
            return zone.canViewLevels;
        case Kind::PartStatus:
            return zone.canViewStatus;
        case Kind::Specs:
            return zone.canViewSpecs;
    }
    return false;
}

void DiagnosisTab::OnEnable() {
    airChanged_ = MenuTyreInflation::OnTyreAirChange += [this](Wheel& wheel, bool) { OnTyreAirChange(wheel); };
    airStopped_ = MenuTyreInflation::OnTyreAirStopChange += [this](Wheel& wheel) { OnTyreAirChange(wheel); };
    // The air may have moved while another tab was in front.
    if (Wheel* wheel = part_.LiveWheel()) OnTyreAirChange(*wheel);
}

void DiagnosisTab::OnDisable() {
    MenuTyreInflation::OnTyreAirChange -= airChanged_;
    MenuTyreInflation::OnTyreAirStopChange -= airStopped_;
}

void DiagnosisTab::ClearScroll() {
    if (engine::Transform* content = scroll.get()) {
        for (int i = content->childCount() - 1; i >= 0; --i)
            engine::Object::Destroy(content->GetChild(i)->gameObject());
    }
    shownLines.clear();
    nextY_ = 0;
    part_ = {};
    pressureBar_ = {};
    if (kind != Kind::Specs) return;
    if (partType) partType->SetText(Translate("specs"));
    if (partName) partName->SetText("");
    if (partModel) partModel->SetText("");
    if (partAlternativeText) partAlternativeText->SetText("");
    if (partIcon) partIcon->gameObject()->SetActive(false);
}

void DiagnosisTab::CreateText(const std::string& text) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    if (engine::Transform* content = scroll.get())
        JobsLook::Label(content, text, 18, style.text, {0, 1}, {0, -nextY_}, {kWidth, 30}, false, -1);
    nextY_ += 34;
    shownLines.push_back(text);
}

DiagnosisTab::Bar DiagnosisTab::CreateBar(const DiagnosisRow& row) {
    const engine::UIStyle& style = engine::UIStyle::Default();
    Bar bar;
    bar.made = true;
    bar.line = shownLines.size();
    shownLines.emplace_back();
    if (engine::Transform* content = scroll.get()) {
        JobsLook::Label(content, Translate(row.label.c_str()), 16, style.text, {0, 1}, {0, -nextY_},
                        {kWidth * 0.7f, 22}, false, -1);
        bar.value = JobsLook::Label(content, "", 16, style.text, {0, 1}, {kWidth * 0.7f, -nextY_},
                                    {kWidth * 0.3f, 22}, true, 1);
        JobsLook::Box(content, style.track, 6, {0, 1}, {0, -nextY_ - 22}, {kWidth, 10});
        bar.fill = JobsLook::Box(content, style.track, 6, {0, 1}, {0, -nextY_ - 22}, {kWidth, 10});
        bar.fill->SetRaycastTarget(false);
    }
    FillBar(bar, row);
    nextY_ += kRowHeight;
    return bar;
}

void DiagnosisTab::FillBar(Bar& bar, const DiagnosisRow& row) {
    const std::string value = DiagnosisContent::ValueText(row);
    if (bar.line < shownLines.size()) shownLines[bar.line] = Translate(row.label.c_str()) + " " + value;
    if (engine::Text* text = bar.value.get()) text->SetText(value);
    engine::Image* fill = bar.fill.get();
    if (!fill) return;
    const float share = row.max > 0 ? std::clamp(row.current / row.max, 0.0f, 1.0f) : 0.0f;
    fill->gameObject()->SetActive(share > 0);
    fill->SetColor(Gradient(share, row.useAlternativeGradient));
    static_cast<engine::RectTransform*>(fill->transform())->SetSizeDelta({std::max(10.0f, kWidth * share), 10});
}

void DiagnosisTab::OnTyreAirChange(Wheel& wheel) {
    if (kind != Kind::Levels || !pressureBar_.made || part_.LiveWheel() != &wheel) return;
    const std::vector<DiagnosisRow> rows = DiagnosisContent::Levels(part_);
    if (!rows.empty()) FillBar(pressureBar_, rows.front());
}

void DiagnosisTab::OnSelectedPart(const DiagnosisPart& part) {
    ClearScroll();
    part_ = part;
    if (!CanView()) {
        // As the service desk says it, whatever the language.
        if (kind == Kind::Levels) CreateText("Sorry, we cant check levels here.");
        if (kind == Kind::PartStatus) CreateText("Sorry, we can check status here.");
        return;
    }
    switch (kind) {
        case Kind::Levels:
            for (const DiagnosisRow& row : DiagnosisContent::Levels(part)) {
                const Bar bar = CreateBar(row);
                if (part.type == PointPartSelectorType::Tyre) pressureBar_ = bar;
            }
            break;
        case Kind::PartStatus:
            for (const DiagnosisRow& row : DiagnosisContent::Status(part, &Translate)) {
                if (row.isBar) {
                    CreateBar(row);
                } else {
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
            shownLines.push_back(Translate(specs.partType.c_str()));
            if (!specs.partName.empty()) shownLines.push_back(specs.partName);
            if (!specs.partAlternativeText.empty()) shownLines.push_back(specs.partAlternativeText);
            for (const DiagnosisRow& row : specs.lines) CreateText(row.label);
            break;
        }
    }
}

}  // namespace game
