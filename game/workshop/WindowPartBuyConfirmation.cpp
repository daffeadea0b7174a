#include "game/workshop/WindowPartBuyConfirmation.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIFactory.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/ingame/UIManager.h"
#include "game/ui/widgets/UIBarDivided.h"
#include "game/workshop/WindowPartInspect.h"

namespace game {

namespace {

constexpr float kWidth = 560.0f;   // canvas units
constexpr float kHeight = 420.0f;  // canvas units
const engine::Color kInk(0.95f, 0.95f, 0.95f, 1.0f);

}  // namespace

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
    UICanvas::Place(content, {0.5f, 1.0f}, {0, -66.0f}, {kWidth - 40.0f, 150.0f});
    window->contentList = content->transform();
    engine::Text* line = UICanvas::Label(box->transform(), "", 24.0f, kInk);
    UICanvas::Place(line->gameObject(), {0.5f, 0.0f}, {0, 92.0f}, {kWidth - 40.0f, 80.0f});
    UICanvas::FitText(line, 14.0f);
    window->question = line;
    if (UIFactory* factory = UIFactory::Instance()) {
        engine::Button* no = factory->ButtonPhantom(UIText("no", "No"), box->transform());
        UICanvas::Place(no->gameObject(), {0.5f, 0.0f}, {-100.0f, 20.0f}, {170.0f, 56.0f});
        engine::Button* yes = factory->ButtonGreen(UIText("yes", "Yes"), box->transform());
        UICanvas::Place(yes->gameObject(), {0.5f, 0.0f}, {100.0f, 20.0f}, {170.0f, 56.0f});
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

void WindowPartBuyConfirmation::Display(const std::string& heading, const std::vector<std::string>& lines,
                                        const std::vector<WindowPartBuy::Rating>& ratings, int price, bool premium,
                                        const std::string& questionText, std::function<bool()> buy) {
    finalPrice = price;
    payWithPremium = premium;
    buy_ = std::move(buy);
    afterBuy_ = {};
    if (engine::Text* t = title.get()) t->SetText(heading);
    if (engine::Transform* list = contentList.get()) {
        for (engine::Transform* child : list->children()) engine::Object::Destroy(child->gameObject());
        float y = 0.0f;
        for (const std::string& text : lines) {
            engine::Text* label = UICanvas::Label(list, text, 20.0f, kInk);
            UICanvas::Place(label->gameObject(), {0.5f, 1.0f}, {0, -y}, {kWidth - 60.0f, 28.0f});
            UICanvas::FitText(label, 12.0f);
            y += 30.0f;
        }
        // Ratings two abreast, so three fit above the question.
        UIFactory* factory = UIFactory::Instance();
        for (size_t i = 0; i < ratings.size() && factory; ++i) {
            const float width = (kWidth - 80.0f) * 0.5f;
            UIBarDivided* bar = factory->DividedBar(list);
            const float x = (i % 2 == 0 ? -0.5f : 0.5f) * (width + 20.0f);
            UICanvas::Place(bar->gameObject(), {0.5f, 1.0f}, {x, -y}, {width, 56.0f});
            bar->Setup(ratings[i].label, ratings[i].lit);
            if (i % 2 == 1 || i + 1 == ratings.size()) y += 58.0f;
        }
    }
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
        const std::function<void()> after = std::move(afterBuy_);
        afterBuy_ = {};
        after();
        return;
    }
    if (CloseAction) CloseAction();
}

void WindowPartBuyConfirmation::ShowFitted(std::function<void(WindowPartInspect&)> show) {
    Ensure()->afterBuy_ = [show = std::move(show)] {
        WindowPartInspect* inspect = WindowPartInspect::Ensure();
        inspect->Open();
        show(*inspect);
    };
}

void WindowPartBuyConfirmation::NoAction() {
    Close();
    if (CloseAction) CloseAction();
}

}  // namespace game
