/*
 * Builds a message box in code and runs one request at a time through it. The public calls pack
 * their texts and buttons into a Request and hand it to Ask, which either passes it to Show or,
 * while a box is up, appends it to pending_. Show refills the same panel for each request, and a
 * click on one of its buttons closes the panel, brings up the front of pending_ and then runs that
 * button's action. Whether a box is up is read from the panel's own active flag, so hiding the
 * panel is what lets the next request through.
 */
#include "game/ui/framework/Modal.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/ExtensionMethods.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIText.h"

namespace game {

namespace {

// Above the HUD and the fader's texts: the box answers before anything else.
constexpr int kModalSortingOrder = 900;
// Also the floor given to FitHeightToText, so a short message leaves the box at the height it was
// built with.
constexpr float kCartelMinHeight = 300.0f;  // canvas units

}  // namespace

// A panel assigned beforehand is kept and no layout is built. CloseCartel runs in both cases,
// since BuildLayout leaves the panel and the background active and IsShown would otherwise report
// a box nobody asked for.
void Modal::Awake() {
    if (!modalCartel) BuildLayout();
    CloseCartel();
}

// The canvas made by BuildLayout is an object of its own, not a child of this one, so it has to be
// destroyed here. ownCanvas_ stays empty when the layout was built under this object's own canvas.
void Modal::OnDestroy() {
    if (engine::GameObject* canvas = ownCanvas_.get()) engine::Object::Destroy(canvas);
}

void Modal::BuildLayout() {
    const engine::UIStyle& style = engine::UIStyle::Default();
    engine::Transform* root = transform();
    // With a Canvas on this object the box is built straight under it; otherwise it gets its own
    // canvas, remembered in ownCanvas_ for OnDestroy.
    if (!GetComponent<engine::Canvas>()) {
        engine::Canvas* canvas = UICanvas::Create("ModalCanvas", kModalSortingOrder);
        root = canvas->transform();
        ownCanvas_ = canvas->gameObject();
        // The box lives as long as its manager, which may outlive the scene.
        if (gameObject()->scene() == &engine::SceneManager::persistentScene())
            engine::Object::DontDestroyOnLoad(canvas->gameObject());
    }
    // Made before the panel and stretched over the whole canvas, so that the panel, a later
    // sibling, lies on top of it.
    engine::Image* background = UICanvas::Rectangle(root, engine::Color(0.0f, 0.0f, 0.0f, 0.55f));
    static_cast<engine::RectTransform*>(background->transform())->Stretch();
    modalBackground = background->gameObject();

    engine::GameObject* cartel = UICanvas::SolidPanel(root);
    cartel->SetName("ModalCartel");
    UICanvas::Place(cartel, {0.5f, 0.5f}, {0, 0}, {620, kCartelMinHeight});
    modalCartel = cartel;

    engine::Text* title = UICanvas::Label(cartel->transform(), "", 30, style.accent, true);
    UICanvas::Place(title->gameObject(), {0.5f, 1.0f}, {0, -22}, {560, 40});
    modalCartelTitle = title;

    engine::Text* message = UICanvas::Label(cartel->transform(), "", 24, style.text);
    // Stretched with the panel: 620 - 60 = 560 units wide like the title, and 166 units lower than
    // the panel, so 134 at the minimum height of 300. FitHeightToText counts on that constant
    // difference.
    auto* messageRect = static_cast<engine::RectTransform*>(message->transform());
    // Between the title and the button row, clear of both.
    messageRect->SetRect({0, 0}, {1, 1}, {0, 13}, {-60, -166});
    modalCartelMessage = message;

    engine::GameObject* row = UICanvas::Node("Buttons", cartel->transform());
    UICanvas::Place(row, {0.5f, 0.0f}, {0, 24}, {560, 62});
    // Buttons keep their preferred width and take the row's full height. Two of them need 220 + 24
    // + 220 = 464 of the 560 units and sit centred.
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(24);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(true);
    modalCartelButtonContainer = row->transform();
}

void Modal::CartelAdvice(const std::string& title, const std::string& text) {
    Ask({title, text, {{"close", true, {}, "Close"}}});
}

// The buttons are listed in the reverse order of the two action parameters: "no" goes first,
// because Show gives the first of two buttons the Phantom look.
void Modal::CartelYesNo(const std::string& title, const std::string& text, Action yesEvent, Action noEvent) {
    Ask({title, text, {{"no", true, std::move(noEvent), "No"}, {"yes", true, std::move(yesEvent), "Yes"}}});
}

// Both labels are shown exactly as passed in, without a lookup through UIText.
void Modal::CartelTwoOptions(const std::string& title, const std::string& text, const std::string& optionA,
                             const std::string& optionB, Action optionAEvent, Action optionBEvent) {
    Ask({title,
         text,
         {{optionA, false, std::move(optionAEvent), {}}, {optionB, false, std::move(optionBEvent), {}}}});
}

bool Modal::IsShown() const {
    return modalCartel && modalCartel->activeSelf();
}

std::vector<engine::Button*> Modal::Buttons() const {
    std::vector<engine::Button*> buttons;
    if (!modalCartelButtonContainer) return buttons;
    // Buttons of the previous box can still be children of the row while their destruction is
    // pending, so they are left out.
    for (engine::Transform* child : modalCartelButtonContainer->children()) {
        if (child->gameObject()->isPendingDestroy()) continue;
        if (auto* button = child->gameObject()->GetComponent<engine::Button>()) buttons.push_back(button);
    }
    return buttons;
}

void Modal::Ask(Request request) {
    if (IsShown()) {
        engine::Log::Info("[Modal] A message box is shown: the next one waits its turn.");
        pending_.push_back(std::move(request));
        return;
    }
    Show(request);
}

void Modal::Show(const Request& request) {
    // Covers a request that comes before Awake has built the panel.
    if (!modalCartel) BuildLayout();
    ExtensionMethods::DestroyChildrens(modalCartelButtonContainer.get());
    modalCartel->SetActive(true);
    modalBackground->SetActive(true);
    const engine::UIStyle& style = engine::UIStyle::Default();
    const bool twoButtons = request.buttons.size() > 1;
    for (size_t i = 0; i < request.buttons.size(); ++i) {
        const ButtonEntry& entry = request.buttons[i];
        const std::string label =
            entry.translate ? UIText(entry.label.c_str(), entry.english.c_str()) : entry.label;
        // The last button is the one that goes ahead; a first of two is the way back.
        const engine::ButtonLook look =
            twoButtons && i == 0 ? engine::ButtonLook::Phantom : engine::ButtonLook::Primary;
        engine::Button* button =
            engine::DefaultControls::CreateButton(modalCartelButtonContainer.get(), label, look, style);
        auto* element = button->gameObject()->GetComponent<engine::LayoutElement>();
        if (!element) element = button->gameObject()->AddComponent<engine::LayoutElement>();
        element->SetPreferredWidth(220);
        button->onClick.Clear();
        // The handler holds its own copy of the action, because the request may be a local of
        // another button's handler and is gone by the time of the click.
        Action action = entry.action;
        button->onClick += [this, action] {
            CloseCartel();
            // The next box asked for comes up first; a box the action asks for waits behind it.
            if (!pending_.empty()) {
                Request next = std::move(pending_.front());
                pending_.pop_front();
                Show(next);
            }
            // Runs last, after the queue has moved on. If box A is closed with B waiting and A's
            // action asks for C, Ask finds B shown and queues C; with nothing waiting, C is shown
            // at once.
            if (action) action();
        };
    }
    // Both texts must be set before the fit below, which measures the message.
    modalCartelTitle->SetText(request.title);
    modalCartelMessage->SetText(request.text);
    // A long message makes the box taller, between the title and the buttons, never cut.
    UICanvas::FitHeightToText(static_cast<engine::RectTransform*>(modalCartel->transform()),
                              modalCartelMessage.get(), kCartelMinHeight);
    lastTitle = request.title;
    lastText = request.text;
    ++shownCount;
    engine::Log::Info("[Modal] " + request.title + (request.title.empty() ? "" : ": ") + request.text);
}

// Leaves pending_ alone; the click handler takes the next request from it. Each part is checked on
// its own, so a partly assigned layout is accepted.
void Modal::CloseCartel() {
    if (modalCartel) modalCartel->SetActive(false);
    if (modalBackground) modalBackground->SetActive(false);
    if (modalCartelButtonContainer) ExtensionMethods::DestroyChildrens(modalCartelButtonContainer.get());
}

}  // namespace game
