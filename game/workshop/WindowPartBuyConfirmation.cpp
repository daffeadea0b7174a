/*
 * Asks the player to confirm one part purchase and carries it out on Yes. The window is built once
 * by Ensure and kept, while Display refills it with a part's picture, figures and price and stores
 * the callback that does the buying. Yes runs that callback and, if it succeeds, closes the window
 * and goes on to one follow-up: the step ShowFitted left during the purchase, or else CloseAction.
 * No closes the window and runs CloseAction without buying.
 */
#include "game/workshop/WindowPartBuyConfirmation.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIFactory.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/ingame/UIManager.h"
#include "game/ui/hud/HudIcons.h"
#include "game/ui/widgets/UIPartIcon.h"
#include "game/ui/widgets/UIPartSpecs.h"
#include "game/workshop/WindowPartInspect.h"

namespace game {

namespace {

constexpr float kWidth = 620.0f;    // canvas units
constexpr float kHeight = 620.0f;   // canvas units
// Shares kHeight with the heading, question and buttons: 620 - 350 leaves 270 units for those, so
// a taller icon block needs a taller box.
constexpr float kContent = 350.0f;  // canvas units: the big icon over the figures
const engine::Color kInk(0.95f, 0.95f, 0.95f, 1.0f);

}  // namespace

// The hub's window wins if it is of this type, then the one kept in built_; a new one is made when
// neither exists.
WindowPartBuyConfirmation* WindowPartBuyConfirmation::Ensure() {
    UIManager* hub = UIManager::Existing();
    if (hub)
        if (auto* open = dynamic_cast<WindowPartBuyConfirmation*>(hub->partConfirmation.get())) return open;
    if (WindowPartBuyConfirmation* built = built_.get()) return built;
    engine::Canvas* canvas = UICanvas::Create("WindowPartBuyConfirmation", 21);
    engine::GameObject* box = UICanvas::SolidPanel(canvas->transform());
    UICanvas::Place(box, {0.5f, 0.5f}, {0, 0}, {kWidth, kHeight});
    auto* window = canvas->gameObject()->AddComponent<WindowPartBuyConfirmation>();
    engine::Text* heading = UICanvas::Label(box->transform(), "", 28.0f, kInk, true);
    UICanvas::Place(heading->gameObject(), {0.5f, 1.0f}, {0, -18.0f}, {kWidth - 40.0f, 40.0f});
    UICanvas::FitText(heading, 16.0f);
    window->title = heading;
    engine::GameObject* content = UICanvas::Node("Content", box->transform());
    UICanvas::Place(content, {0.5f, 1.0f}, {0, -66.0f}, {kWidth - 40.0f, kContent});
    window->contentList = content->transform();
    engine::Text* line = UICanvas::Label(box->transform(), "", 24.0f, kInk);
    UICanvas::Place(line->gameObject(), {0.5f, 0.0f}, {0, 92.0f}, {kWidth - 40.0f, 80.0f});
    UICanvas::FitText(line, 14.0f);
    window->question = line;
    // Without a factory the window has no buttons and the three references stay unset, which is
    // why Display checks them before use.
    if (UIFactory* factory = UIFactory::Instance()) {
        engine::Button* no = factory->ButtonPhantom(UIText("no", "No"), box->transform());
        UICanvas::Place(no->gameObject(), {0.5f, 0.0f}, {-100.0f, 20.0f}, {170.0f, 56.0f});
        engine::Button* yes = factory->ButtonGreen(UIText("yes", "Yes"), box->transform());
        UICanvas::Place(yes->gameObject(), {0.5f, 0.0f}, {100.0f, 20.0f}, {170.0f, 56.0f});
        // Shares its place and its handler with the green Yes, so just one of the two may be
        // active; Display switches them by currency.
        engine::Button* yesPremium = factory->ButtonFucsia(UIText("yes", "Yes"), box->transform());
        UICanvas::Place(yesPremium->gameObject(), {0.5f, 0.0f}, {100.0f, 20.0f}, {170.0f, 56.0f});
        yesPremium->gameObject()->SetActive(false);
        no->onClick += [window] { window->NoAction(); };
        yes->onClick += [window] { window->OnClickYes(); };
        yesPremium->onClick += [window] { window->OnClickYes(); };
        window->btnNo = no;
        window->btnYes = yes;
        window->btnYesPremium = yesPremium;
    }
    canvas->gameObject()->SetActive(false);
    if (hub) hub->partConfirmation = window;
    built_ = window;
    return window;
}

void WindowPartBuyConfirmation::Display(const std::string& heading, const PartFigures& shown,
                                        const AssetReferenceSprite& icon, HudIcon symbol, int price, bool premium,
                                        const std::string& questionText, std::function<bool()> buy) {
    finalPrice = price;
    payWithPremium = premium;
    buy_ = std::move(buy);
    // Drops a follow-up left from an earlier purchase, so it cannot run after this one.
    afterBuy_ = {};
    figures = shown;
    if (engine::Text* t = title.get()) t->SetText(heading);
    if (engine::Transform* list = contentList.get()) {
        for (engine::Transform* child : list->children()) engine::Object::Destroy(child->gameObject());
        if (UIFactory* factory = UIFactory::Instance()) {
            UIPartSpecs* block = factory->PartSpecsBigIcon(list);
            static_cast<engine::RectTransform*>(block->transform())->Stretch();
            if (UIPartIcon* picture = block->icon.get()) {
                // Loaded through icons_, which holds the picture until OnDisable releases it.
                picture->SetPicture(icons_.Load(icon, symbol));
                picture->SetBackgroundShadow();
            }
            // Ratings three abreast, so an oil's fit under its lines.
            PartFigures::Look look;
            look.figureSize = 20.0f;
            look.figureHeight = 26.0f;
            look.ratingsAbreast = 3;
            figures.Show(*block, look);
            partSpecs = block;
        }
    }
    // With no question given, a price of 1500 in money reads "Do you want to buy it?" in the
    // default text, then the money sprite and 1500 on the next line.
    const std::string asked = questionText.empty() ? UIText("buy_question", "Do you want to buy it?") : questionText;
    if (engine::Text* q = question.get())
        q->SetText(asked + (premium ? "\n<sprite name=premium> " : "\n<sprite name=money> ") + std::to_string(price));
    // A premium payment shows a fuchsia Yes.
    if (engine::Button* yes = btnYes.get()) yes->gameObject()->SetActive(!premium);
    if (engine::Button* yes = btnYesPremium.get()) yes->gameObject()->SetActive(premium);
}

void WindowPartBuyConfirmation::OnClickYes() {
    // A purchase the player cannot pay leaves the window open with its buttons.
    if (!buy_ || !buy_()) return;
    Close();
    if (afterBuy_) {
        // Moved to a local and the member cleared before the call, so the follow-up may call
        // Display or ShowFitted again without overwriting the function being run.
        const std::function<void()> after = std::move(afterBuy_);
        afterBuy_ = {};
        after();
        return;
    }
    if (CloseAction) CloseAction();
}

// Opens nothing yet: it stores the step that OnClickYes runs in place of CloseAction once the
// purchase succeeds. Call it after Display, which clears the stored step, for example from inside
// the buy callback.
void WindowPartBuyConfirmation::ShowFitted(std::function<void(WindowPartInspect&)> show) {
    Ensure()->afterBuy_ = [show = std::move(show)] {
        WindowPartInspect* inspect = WindowPartInspect::Ensure();
        inspect->Open();
        show(*inspect);
    };
}

void WindowPartBuyConfirmation::OnDisable() {
    icons_.Release();
}

void WindowPartBuyConfirmation::NoAction() {
    Close();
    if (CloseAction) CloseAction();
}

}  // namespace game
