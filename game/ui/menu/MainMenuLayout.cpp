/*
 * Builds the main menu in code and wires it to the classes that run it. Build creates the
 * managers, the canvas and the screen component first, because the helpers store the objects they
 * make in those components and bind button clicks to them. The helpers at the top make single
 * widgets, and the later ones assemble a panel each from those. Click handlers mostly hold a Ref
 * to their target and do nothing once it has gone, while optional screens are reached through
 * MenuHooks at the moment of the click. Creation order matters too, since later siblings lie over
 * earlier ones.
 */
#include "game/ui/menu/MainMenuLayout.h"

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/PlayerManager.h"
#include "game/core/StandIn.h"
#include "game/data/CurrentJobSaveData.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TrailerSpecs.h"
#include "game/data/TruckSpecs.h"
#include "game/ui/framework/Modal.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UIMoney.h"
#include "game/ui/hud/HudIcons.h"
#include "game/ui/jobs/JobsLook.h"
#include "game/ui/menu/MenuAudioManager.h"
#include "game/ui/menu/MenuHooks.h"
#include "game/ui/menu/MenuManager.h"
#include "game/ui/menu/PanelViewMap.h"
#include "game/ui/menu/UIMainMenu.h"
#include "game/ui/menu/WhatsNewPages.h"
#include "game/ui/menu/WidgetCurrentTruckTrailer.h"
#include "game/ui/notices/MenuBadge.h"
#include "game/ui/notices/ToastManager.h"
#include "game/ui/notices/ToastView.h"
#include "game/ui/translator/TextTranslator.h"
#include "game/ui/translator/Traductor.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

const engine::UIStyle& Style() {
    return engine::UIStyle::Default();
}

// The translation is taken once, while the menu is being built. A label that gets nothing more
// than this string has no link to its id afterwards.
std::string Text(const char* id) {
    return Traductor::Instance()->Translate(id);
}

RectTransform* Rect(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

// A panel of the HUD's look placed by anchor, offset and size.
GameObject* Panel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 offset, Vector2 size) {
    GameObject* panel = engine::DefaultControls::CreatePanel(parent);
    panel->SetName(name);
    UICanvas::Place(panel, anchor, offset, size);
    return panel;
}

engine::Text* Caption(Transform* parent, const std::string& text, Vector2 anchor, Vector2 offset,
                      Vector2 size, float fontSize, const Color& color, bool bold = false,
                      engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
    engine::Text* label = UICanvas::Label(parent, text, fontSize, color, bold);
    UICanvas::Place(label->gameObject(), anchor, offset, size);
    label->SetAlignment(align);
    // Captions often lie on cards and panels; with raycasts off they do not catch clicks meant for
    // what is under them.
    label->SetRaycastTarget(false);
    return label;
}

engine::Image* Icon(Transform* parent, HudIcon icon, Vector2 anchor, Vector2 offset, float size,
                    const Color& color = Color::white()) {
    engine::Image* image = engine::DefaultControls::CreateImage(parent, HudIcons::Get(icon), color);
    // The icon is fitted into a square without being stretched. It takes no raycasts, so a click
    // on it reaches the button it decorates.
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    UICanvas::Place(image->gameObject(), anchor, offset, {size, size});
    return image;
}

// A button that shows only an icon.
engine::Button* IconButton(const std::string& name, Transform* parent, HudIcon icon, Vector2 anchor,
                           Vector2 offset, Vector2 size, engine::ButtonLook look,
                           std::function<void()> action) {
    engine::Button* button = engine::DefaultControls::CreateButton(parent, "", look);
    button->gameObject()->SetName(name);
    UICanvas::Place(button->gameObject(), anchor, offset, size);
    // Primary buttons are filled with the accent colour, so their icon takes the text colour meant
    // for that background.
    const Color tint = look == engine::ButtonLook::Primary ? Style().textOnAccent : Style().text;
    // The shorter side sets the icon's size: a button of 74 by 52 gets 52 * 0.62, about 32. The
    // icon is added after the button's own children and so becomes the last one, which
    // BuildToolbar relies on to find the music icon.
    Icon(button->transform(), icon, {0.5f, 0.5f}, {0, 0}, std::min(size.x, size.y) * 0.62f, tint);
    button->onClick += std::move(action);
    return button;
}

// A small round mark at a button's top right corner.
GameObject* Mark(const std::string& name, Transform* button, const Color& color, bool left = false) {
    engine::Image* dot =
        engine::DefaultControls::CreateImage(button, engine::ProceduralSprites::Circle(32), color);
    dot->gameObject()->SetName(name);
    dot->SetRaycastTarget(false);
    // The mark sticks out of the corner by 4 units. With left set it moves to the opposite corner,
    // so a section's badge does not cover the job or lesson mark on the same button.
    UICanvas::Place(dot->gameObject(), {left ? 0.0f : 1.0f, 1}, {left ? -4.0f : 4.0f, 4}, {16, 16});
    // Marks start hidden; the component that receives one decides when it shows.
    dot->gameObject()->SetActive(false);
    return dot->gameObject();
}

engine::InputField* NameField(Transform* parent, const char* placeholderId, HudIcon icon, float y) {
    // The icon is 34 high and the field 46, so it is set lower by half the difference, 6, to line
    // up their middles.
    Icon(parent, icon, {0, 1}, {20, y - 6}, 34, Style().accent);
    // A copy of the shared style, so the font size changes for this field and not for the rest of
    // the interface.
    engine::UIStyle style = Style();
    style.fontSize = 19;
    engine::InputField* field = engine::DefaultControls::CreateInputField(parent, Text(placeholderId), style);
    UICanvas::Place(field->gameObject(), {0, 1}, {66, y}, {296, 46});
    field->SetCharacterLimit(24);
    // The placeholder is held under a more general type, so it is fitted just when it really is a
    // text.
    if (auto* hint = dynamic_cast<engine::Text*>(field->placeholder())) UICanvas::FitText(hint, 12);
    return field;
}

// Pops the coin in and back out.
std::shared_ptr<engine::AnimatorController> CoinController() {
    using engine::AnimatedProperty;
    using engine::AnimationCurve;
    auto show = std::make_shared<engine::AnimationClip>("ShowCoin");
    // Growing takes 0.35 s while the fade is done after 0.25 s, so the panel is fully opaque
    // before it reaches its full size.
    show->AddTrack("", AnimatedProperty::Scale, AnimationCurve::EaseInOut(0, 0.6f, 0.35f, 1));
    show->AddTrack("", AnimatedProperty::Alpha, AnimationCurve::Linear(0, 0, 0.25f, 1));
    auto hide = std::make_shared<engine::AnimationClip>("ShowCoinInversa");
    hide->AddTrack("", AnimatedProperty::Scale, AnimationCurve::EaseInOut(0, 1, 0.4f, 0.6f));
    // The fade out waits 0.1 s and then ends together with the shrinking at 0.4 s.
    hide->AddTrack("", AnimatedProperty::Alpha, AnimationCurve::Linear(0.1f, 1, 0.4f, 0));
    auto c = std::make_shared<engine::AnimatorController>();
    // The idle state has no clip, and no transition leads back to it: after the first trigger the
    // controller moves between the two coin states.
    c->AddState(0, "Idle");
    c->AddState(0, "ShowCoin", show);
    c->AddState(0, "ShowCoinInversa", hide);
    // Trigger and state share one name, so a change to either string must be matched in the code
    // that fires the trigger.
    c->AddTriggerTransition(0, "ShowCoin", "ShowCoin");
    c->AddTriggerTransition(0, "ShowCoinInversa", "ShowCoinInversa");
    return c;
}

void BuildToolbar(GameObject* bar, MenuManager* menu, MenuAudioManager* music) {
    Transform* t = bar->transform();
    Caption(t, "HAULVANE <color=#FF9A29>2</color>", {0, 0.5f}, {26, 4}, {240, 40}, 30, Style().text, true);
    struct Entry {
        const char* name;
        HudIcon icon;
        void (MenuManager::*action)();
        const char* section;  // content section of its badge, "" for none
    };
    const Entry entries[] = {
        {"BtnMain", HudIcon::Menu, &MenuManager::OnClickMain, ""},
        {"BtnJobs", HudIcon::Map, &MenuManager::OnClickMapAndJobs, "maps"},
        {"BtnFleet", HudIcon::TruckSystems, &MenuManager::OnClickFleet, "fleet"},
        {"BtnLicenses", HudIcon::Learn, &MenuManager::OnClickLicenses, "licenses"},
        {"BtnStore", HudIcon::Discount, &MenuManager::OnClickStore, "dealer"},
        {"BtnBonus", HudIcon::Cruise, &MenuManager::OnClickBonus, "bonus"},
    };
    const float width = 74, gap = 10;
    const int count = static_cast<int>(std::size(entries));
    // Centres the row on the bar: six buttons with a pitch of 84 start at -5 * 84 / 2 = -210 and
    // end at 210. A new entry in the table shifts the whole row by itself.
    const float first = -static_cast<float>(count - 1) * (width + gap) * 0.5f;
    for (int i = 0; i < count; ++i) {
        const Entry& e = entries[i];
        // The handler keeps a Ref and the action's own pointer, as the table is local to this
        // function and the menu may be destroyed before the button.
        engine::Ref<MenuManager> owner(menu);
        engine::Button* button =
            IconButton(e.name, t, e.icon, {0.5f, 0.5f}, {first + i * (width + gap), 0}, {width, 52},
                       engine::ButtonLook::Secondary, [owner, action = e.action] {
                           if (MenuManager* m = owner.get()) (m->*action)();
                       });
        // An entry without a section gets neither a badge nor the handler that marks it as seen.
        if (*e.section) {
            auto* badge = button->gameObject()->AddComponent<MenuBadge>();
            badge->sectionKey = e.section;
            badge->dot = Mark("Badge", button->transform(), Style().premium, /*left=*/true);
            // Seen once the player opens the section.
            engine::Ref<MenuBadge> seen(badge);
            // A second handler on the same button, added after the one that opens the section. The
            // badge is told directly, so MenuManager needs no knowledge of it.
            button->onClick += [seen] {
                if (seen) seen->MarkSeenNow();
            };
        }
        // Compared as strings, since comparing the two character pointers would test addresses.
        // The names must match the table above; after a rename on one side the menu would be left
        // without its marks.
        if (std::string(e.name) == "BtnJobs") {
            // Both job marks take the same right corner, with the selected one created second and
            // so lying over the other if both are shown.
            menu->jobsAvailablesMark = Mark("JobsAvailable", button->transform(), Style().accent);
            menu->jobsSelectedMark = Mark("JobSelected", button->transform(), Style().positive);
        } else if (std::string(e.name) == "BtnLicenses") {
            menu->lessonsAvailablesMark = Mark("LessonsAvailable", button->transform(), Style().accent);
        }
    }
    // A desktop game quits from its menu: asked first, then as the window's close button does.
    engine::Button* quit = engine::DefaultControls::CreateButton(t, Text("quit"), engine::ButtonLook::Phantom);
    quit->gameObject()->SetName("BtnQuit");
    UICanvas::Place(quit->gameObject(), {1, 0.5f}, {-156, 0}, {120, 52});
    if (auto* label = quit->GetComponentInChildren<engine::Text>()) {
        auto* translator = label->gameObject()->AddComponent<TextTranslator>();
        // The button's text is handed to a translator component with the same id, so it is not
        // tied to the string taken while building.
        translator->label = label;
        translator->SetId("quit", true);
        UICanvas::FitText(label, 12);
    }
    engine::Ref<MenuManager> quitOwner(menu);
    quit->onClick += [quitOwner] {
        if (MenuManager* m = quitOwner.get()) m->AskQuit();
    };
    engine::Ref<MenuAudioManager> musicRef(music);
    engine::Button* musicButton = IconButton("BtnMusic", t, HudIcon::Horn, {1, 0.5f}, {-88, 0}, {56, 52},
                                             engine::ButtonLook::Phantom, [musicRef] {
                                                 if (musicRef) musicRef->SwitchMute();
                                             });
    // The icon is the button's last child because IconButton adds it last. Adding another child to
    // this button before this line would hand the audio manager the wrong object.
    music->audioIcon = musicButton->transform()
                           ->GetChild(musicButton->transform()->childCount() - 1)
                           ->gameObject()
                           ->GetComponent<engine::Image>();
    IconButton("BtnSettings", t, HudIcon::Actions, {1, 0.5f}, {-20, 0}, {56, 52}, engine::ButtonLook::Phantom,
               [] {
                   // The hook is read at the click, so it can be set after the menu has been
                   // built. While it is unset the click is reported through StandIn.
                   if (const auto& open = MenuHooks::Get().openSettings) {
                       open();
                   } else {
                       StandIn::NotBuiltYet("UISettings", "the settings hub does not open");
                   }
               });
}

void BuildMainPanel(UIMainMenu* screen, Transform* root) {
    // The rows inside are placed by fixed offsets from the top. The map card starts at -294 and is
    // 136 high, so it ends at 430 of the panel's 452; another row needs a taller panel.
    GameObject* main = Panel("PanelMain", root, {0, 1}, {24, -96}, {380, 452});
    screen->panelMain = main;
    Transform* t = main->transform();
    engine::InputField* player = NameField(t, "enter_your_name", HudIcon::SteeringWheel, -22);
    engine::InputField* company = NameField(t, "enter_company_name", HudIcon::TruckSystems, -80);
    screen->inputPlayerName = player;
    screen->inputCompanyName = company;
    engine::Ref<UIMainMenu> owner(screen);
    for (engine::InputField* field : {player, company}) {
        // Both fields share one handler and the text is not passed on, so the screen is not told
        // which of the two was edited.
        field->onEndEdit += [owner](const std::string&) {
            if (owner) owner->OnEndEditPlayerNameOrCompanyName();
        };
    }
    Icon(t, HudIcon::Learn, {0, 1}, {20, -146}, 34, Style().accent);
    screen->licenseText = Caption(t, "-", {0, 1}, {66, -140}, {290, 46}, 24, Style().text, true);

    screen->labelVehicleKind = Caption(t, Text("truck"), {0, 1}, {24, -196}, {330, 26}, 17, Style().textMuted);
    screen->labelVehicleShowed = Caption(t, "-", {0, 1}, {24, -220}, {330, 34}, 24, Style().text, true);

    Caption(t, Text("current_map"), {0, 1}, {24, -266}, {330, 26}, 17, Style().textMuted);
    engine::Image* card = UICanvas::Rectangle(t, Color(1, 1, 1, 1), 12);
    // The rectangle was made white so that its colour does not tint the gradient.
    card->SetSprite(engine::ProceduralSprites::RoundedGradient(12, Color(0.20f, 0.34f, 0.46f, 1),
                                                               Color(0.10f, 0.15f, 0.20f, 1)));
    card->gameObject()->SetName("PanelViewMap");
    UICanvas::Place(card->gameObject(), {0, 1}, {24, -294}, {332, 136});
    Icon(card->transform(), HudIcon::Map, {0, 0.5f}, {18, 0}, 64, Color(1, 1, 1, 0.85f));
    auto* view = card->gameObject()->AddComponent<PanelViewMap>();
    view->mapLabel = Caption(card->transform(), "", {0, 0.5f}, {96, 0}, {220, 60}, 26, Style().text, true);
    // The preview has the card's full size and is created after the icon and the map's name, so it
    // lies over them when shown. It starts without a sprite and inactive, leaving those two
    // visible.
    engine::Image* preview = engine::DefaultControls::CreateImage(card->transform(), nullptr);
    UICanvas::Place(preview->gameObject(), {0.5f, 0.5f}, {0, 0}, {332, 136});
    preview->SetPreserveAspect(true);
    preview->gameObject()->SetActive(false);
    view->image = preview;
    screen->panelViewMap = view;
}

void BuildMoney(UIMainMenu* screen, Transform* root) {
    GameObject* money = Panel("PanelMoney", root, {1, 1}, {-24, -96}, {300, 54});
    screen->panelMoney = money;
    Transform* t = money->transform();
    auto* cash = money->AddComponent<UIMoney>();
    cash->prefix = "$";
    cash->label = Caption(t, "-", {0, 0.5f}, {18, 0}, {150, 40}, 24, Style().positive, true);
    // The premium amount gets a node of its own, since a UIMoney component drives one label and
    // the panel already carries the one for cash.
    engine::GameObject* premiumGo = UICanvas::Node("Premium", t);
    UICanvas::Place(premiumGo, {1, 0.5f}, {-16, 0}, {120, 40});
    auto* premium = premiumGo->AddComponent<UIMoney>();
    premium->isPremiumMoney = true;
    premium->label = Caption(premiumGo->transform(), "-", {1, 0.5f}, {0, 0}, {86, 40}, 24, Style().premium,
                             true, engine::TextAnchor::MiddleRight);
    engine::Image* coin = engine::DefaultControls::CreateImage(
        premiumGo->transform(), engine::ProceduralSprites::Circle(32), Style().premium);
    UICanvas::Place(coin->gameObject(), {0, 0.5f}, {0, 0}, {22, 22});
    // Over the coin, while premium coins are given for ads: "+" opens the offer.
    engine::Button* add =
        engine::DefaultControls::CreateButton(premiumGo->transform(), "+", engine::ButtonLook::Premium);
    // The button shares the coin's anchor and offset and is larger, 30 against 22, so it takes the
    // coin's place when it is shown.
    add->gameObject()->SetName("BtnAddPremium");
    UICanvas::Place(add->gameObject(), {0, 0.5f}, {0, 0}, {30, 30});
    add->onClick += [] {
        // While no hook is set the click does nothing, unlike the settings button, which reports
        // it.
        if (const auto& open = MenuHooks::Get().openPremiumCoins) open();
    };
    add->gameObject()->SetActive(false);
    screen->btnAddPremium = add->gameObject();
}

void BuildVehicles(MenuManager* menu, Transform* root) {
    GameObject* widget = Panel("WidgetTruckTrailer", root, {0, 0}, {24, 24}, {400, 156});
    // Build copies this field into the screen after the call, so it must be set here.
    menu->widgetTruckTrailer = widget;
    Transform* t = widget->transform();
    auto* current = widget->AddComponent<WidgetCurrentTruckTrailer>();
    // One row each: the picture, what it is, the name, and the owned mark on the picture's corner.
    const auto row = [&](float top, const char* caption, engine::Ref<engine::Image>& image,
                         engine::Ref<GameObject>& mark, engine::Ref<engine::Text>& name) {
        image = UICanvas::Rectangle(t, Color(1, 1, 1, 0.06f), 8);
        UICanvas::Place(image->gameObject(), {0, 1}, {14, top}, {124, 62});
        image->SetRaycastTarget(false);
        // The mark becomes a child of the picture, so the picture must have been created and
        // assigned before this.
        mark = JobsLook::Badge(image->transform(), "\u2713", JobsLook::Money(), {1, 1}, {-4, -4}, 20);
        Caption(t, Text(caption), {0, 1}, {150, top - 4}, {236, 22}, 15, Style().textMuted);
        name = Caption(t, "-", {0, 1}, {150, top - 28}, {236, 28}, 20, Style().text, true);
    };
    // A picture 62 high from -10 ends at -72, leaving 10 before the trailer's row at -82. That row
    // ends at -144 in a panel 156 high.
    row(-10, "current_truck", current->truckImage, current->ownedTruckMark, current->truckLabel);
    row(-82, "current_trailer", current->trailerImage, current->ownedTrailerMark, current->trailerLabel);
}

void BuildCoinReward(UIMainMenu* screen, Transform* root) {
    GameObject* reward = Panel("PanelPremiumMoneyWin", root, {0.5f, 1}, {0, -140}, {420, 170});
    Transform* t = reward->transform();
    engine::Image* coin =
        engine::DefaultControls::CreateImage(t, engine::ProceduralSprites::Circle(96), Style().premium);
    UICanvas::Place(coin->gameObject(), {0.5f, 1}, {0, -16}, {64, 64});
    screen->labelPremiumMoneyWin = Caption(t, "", {0.5f, 0.5f}, {0, -4}, {380, 40}, 30, Style().text, true,
                                           engine::TextAnchor::MiddleCenter);
    engine::Slider* slider = engine::DefaultControls::CreateSlider(t);
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    // The slider is used as a gauge from 0 to 10, so the player cannot drag it.
    slider->SetInteractable(false);
    UICanvas::Place(slider->gameObject(), {0.5f, 0}, {0, 22}, {340, 20});
    screen->sliderPremiumMoneyWin = slider;
    // The alpha tracks of the coin clips fade the panel as a whole, which takes a CanvasGroup on
    // the object that carries the animator.
    reward->AddComponent<engine::CanvasGroup>();
    auto* animator = reward->AddComponent<engine::Animator>();
    animator->SetController(CoinController());
    screen->winPremiumCoinAnimation = animator;
    screen->panelPremiumMoneyWin = reward;
    reward->SetActive(false);
}

void BuildWhatsNew(Transform* root) {
    // Over a dimmed menu, like a message box.
    engine::Image* dim = UICanvas::Rectangle(root, Color(0, 0, 0, 0.45f));
    static_cast<RectTransform*>(dim->transform())->Stretch();
    // The dimming image itself serves as the panel, with the card as its child, so switching this
    // one object shows or hides both.
    GameObject* panel = dim->gameObject();
    panel->SetName("PanelWhatsNew");
    GameObject* card = UICanvas::SolidPanel(panel->transform());
    card->SetName("WhatsNewCard");
    UICanvas::Place(card, {0.5f, 0.5f}, {0, 0}, {640, 380});
    Transform* t = card->transform();
    Caption(t, Text("news_title_left"), {0.5f, 1}, {0, -20}, {580, 44}, 32, Style().accent, true,
            engine::TextAnchor::MiddleCenter);
    GameObject* pages = UICanvas::Node("Pages", t);
    UICanvas::Place(pages, {0.5f, 0.5f}, {0, 10}, {560, 200});
    // What the player can do, a page each.
    for (const char* id : {"news_page_drive", "news_page_couple", "news_page_deliver", "news_page_licences",
                           "news_page_settings"}) {
        engine::Text* page = UICanvas::Label(pages->transform(), Text(id), 24, Style().text);
        // The pages all fill the same area and lie on top of one another, so they are meant to be
        // seen one at a time. The launcher gets their parent, and the order of the children is the
        // order of the ids above.
        static_cast<RectTransform*>(page->transform())->Stretch();
        page->SetRaycastTarget(false);
        UICanvas::FitText(page, 16);
    }
    // The launcher's close hides its own object: a node of its own, so the menu stays.
    auto* launcher = UICanvas::Node("WhatsNewLauncher", root)->AddComponent<WhatsNewLauncher>();
    launcher->panelWhatsNew = panel;
    launcher->pagesRoot = pages->transform();
    // No action is given to this button or the next one, because the launcher receives the buttons
    // themselves.
    launcher->prevButton = IconButton("Prev", t, HudIcon::ArrowLeft, {0, 0}, {24, 24}, {64, 52},
                                      engine::ButtonLook::Secondary, {});
    launcher->nextButton = IconButton("Next", t, HudIcon::ArrowRight, {1, 0}, {-24, 24}, {64, 52},
                                      engine::ButtonLook::Secondary, {});
    engine::Button* close =
        engine::DefaultControls::CreateButton(t, Text("close"), engine::ButtonLook::Primary);
    UICanvas::Place(close->gameObject(), {0.5f, 0}, {0, 24}, {200, 52});
    launcher->closeButton = close;
    launcher->pageLabel = Caption(t, "", {0.5f, 0}, {0, 84}, {200, 30}, 20, Style().textMuted, false,
                                  engine::TextAnchor::MiddleCenter);
    // The panel is not a child of the launcher, so hiding the launcher's own object would leave
    // the panel and its dimming on the screen. This callback takes them away too.
    launcher->OnClosed = [panelRef = engine::Ref<GameObject>(panel)] {
        if (panelRef) panelRef->SetActive(false);
    };
    panel->SetActive(false);
}

}  // namespace

MenuManager* MainMenuLayout::Build() {
    GameObject* managerGo = GameObject::Create("MenuManager");
    auto* menu = managerGo->AddComponent<MenuManager>();
    auto* music = GameObject::Create("MenuAudioManager")->AddComponent<MenuAudioManager>();

    engine::Canvas* canvas = UICanvas::Create("MenuCanvas", kSortingOrder);
    Transform* root = canvas->transform();
    auto* screen = canvas->gameObject()->AddComponent<UIMainMenu>();
    // The manager and the screen point at each other before the helpers run.
    screen->menuManager = menu;
    menu->mainMenu = screen;

    // The bar ends 12 + 72 = 84 below the top edge. The panels under it start at 96, so a taller
    // bar would mean moving them as well.
    GameObject* bar = Panel("PanelTopMenu", root, {0.5f, 1}, {0, -12}, {1232, 72});
    screen->panelTopMenu = bar;
    BuildToolbar(bar, menu, music);
    BuildMainPanel(screen, root);
    BuildMoney(screen, root);
    BuildVehicles(menu, root);
    // Must follow BuildVehicles, which creates the widget; earlier the field would still be empty.
    screen->panelWidgetCurrentVehicles = menu->widgetTruckTrailer;
    screen->panelRefresh = UICanvas::Node("PanelRefresh", root);

    engine::Ref<MenuManager> owner(menu);
    engine::Button* drive = IconButton("BtnDrive", root, HudIcon::SteeringWheel, {1, 0}, {-24, 24}, {200, 84},
                                       engine::ButtonLook::Primary, [owner] {
                                           if (owner) owner->OnClickDrive();
                                       });
    // A second icon at the right edge, beside the steering wheel that IconButton puts in the
    // middle.
    Icon(drive->transform(), HudIcon::ArrowRight, {1, 0.5f}, {-14, 0}, 34, Style().textOnAccent);
    screen->version = Caption(root, "", {1, 0}, {-236, 18}, {160, 24}, 15, Style().textMuted, false,
                              engine::TextAnchor::LowerRight);

    GameObject* importing = Panel("PanelImportingMap", root, {0.5f, 0.5f}, {0, 0}, {520, 140});
    Caption(importing->transform(), Text("importing_custom_map"), {0.5f, 0.5f}, {0, 0}, {480, 60}, 28,
            Style().text, true, engine::TextAnchor::MiddleCenter);
    // Built in full but left hidden; the screen gets the reference and can show it during an
    // import.
    importing->SetActive(false);
    screen->panelImportingMap = importing;
    BuildCoinReward(screen, root);
    // Built last under the menu's canvas, so its dimming lies over the other panels and the Drive
    // button.
    BuildWhatsNew(root);

    // Toasts over every screen, the message box over the toasts.
    engine::Canvas* toasts = UICanvas::Create("ToastCanvas", kToastSortingOrder);
    auto* toastManager = toasts->gameObject()->AddComponent<ToastManager>();
    toastManager->toastView = ToastView::Create(toasts->transform());
    // A message box may already exist when the menu is built; it is then kept, so there are not
    // two of them.
    if (!Modal::Existing()) GameObject::Create("Modal")->AddComponent<Modal>();
    return menu;
}

}  // namespace game
