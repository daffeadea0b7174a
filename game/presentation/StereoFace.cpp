/*
 * Builds a world-space canvas on the cab's stack, routes its buttons and keys to the music player
 * or the dashboard radio, and copies their state onto the screen. Build makes the widgets and
 * wires each button to Press; Update sends key presses the same way. The face keeps no playback
 * state of its own: Refresh reads the player and the radio again each frame and after each press.
 * The radio is not set by Build, so the caller assigns it afterwards, and until then the face
 * serves the player alone.
 */
#include "game/presentation/StereoFace.h"

#include <array>

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIStyle.h"
#include "game/core/PlayerMessages.h"
#include "game/presentation/CabCanvas.h"
#include "game/presentation/Cockpit.h"
#include "game/presentation/StereoMP3.h"
#include "game/presentation/VehicleSound.h"
#include "game/truck/Vehicle.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::KeyCode;
using engine::RectTransform;
using engine::Transform;
using engine::Vector3;

// The face: 340 × 150 canvas pixels, a millimetre each; the screen's 94 pixels on top.
constexpr float kPixelsWide = 340.0f, kPixelsHigh = 150.0f;
constexpr float kMetresPerPixel = 0.001f;
constexpr float kScreenHigh = 94.0f;
const Color kBezel{0.035f, 0.037f, 0.04f, 1};
const Color kGlass{0.02f, 0.04f, 0.05f, 1};
const Color kInk{1.0f, 0.72f, 0.32f, 1};  // amber, like the dials' lamps
const Color kDim{0.72f, 0.5f, 0.24f, 1};
const Color kKey{0.09f, 0.09f, 0.1f, 1};
const Color kKeyText{0.85f, 0.86f, 0.88f, 1};
const Color kKeyLit{1.0f, 0.62f, 0.18f, 1};

// The label is both the button's text and the name of its slot object. An altKey of None means the
// control has no second key.
struct ControlLook {
    const char* label;
    KeyCode key;
    KeyCode altKey;
    const char* keyName;
};

// Rows stand in Control order, because Build, Update and KeyName convert between index and Control
// by a plain cast. A new control needs its row at the same place; a row left out at the end would
// be zero-filled, with null strings.
constexpr std::array<ControlLook, static_cast<size_t>(StereoFace::Control::Count)> kControls{{
    {"PWR", KeyCode::F6, KeyCode::None, "F6"},
    {"RAD", KeyCode::F7, KeyCode::None, "F7"},
    {"SRC", KeyCode::F8, KeyCode::None, "F8"},
    {"<<", KeyCode::LeftBracket, KeyCode::None, "["},
    {"> II", KeyCode::F9, KeyCode::None, "F9"},
    {">>", KeyCode::RightBracket, KeyCode::None, "]"},
    {"VOL-", KeyCode::Minus, KeyCode::KeypadMinus, "-"},
    {"VOL+", KeyCode::Equals, KeyCode::KeypadPlus, "="},
}};

// A sliced rounded rectangle filling its parent. It takes no raycasts, so a plate never catches a
// click meant for a button.
engine::Image* Plate(Transform* parent, const Color& color, float radius, int layer) {
    engine::Image* image =
        engine::DefaultControls::CreateImage(parent, engine::ProceduralSprites::RoundedRect(radius), color);
    image->SetType(engine::Image::Type::Sliced);
    image->gameObject()->SetLayer(layer);
    image->SetRaycastTarget(false);
    CabCanvas::RT(image->gameObject())->Stretch();
    return image;
}

engine::Text* Line(Transform* parent, float size, const Color& color, engine::TextAnchor align, float x,
                   float y, float w, float h, int layer, bool bold = false) {
    return CabCanvas::Label(parent, "", size, color, align, x, y, w, h, layer, bold);
}

// The flag includes inactive objects, so the slider handle that Build switches off gets the layer
// too.
void SetLayerDeep(GameObject* root, int layer) {
    for (Transform* t : root->GetComponentsInChildren<Transform>(true)) t->gameObject()->SetLayer(layer);
}

}  // namespace

// Works in one pass after cutting the six characters of the prefix: an underscore becomes a space,
// and a space makes the next character a word start. Only a to z are raised, so digits and
// accented letters stay as they are, and an empty name stays empty.
std::string StereoFace::DisplayTitle(const std::string& assetName) {
    std::string name = assetName;
    if (name.starts_with("music_")) name.erase(0, 6);
    bool wordStart = true;
    for (char& c : name) {
        if (c == '_') c = ' ';
        if (wordStart && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        wordStart = c == ' ';
    }
    return name;
}

// Precondition: a real control, not Count, which would index one past the table.
const char* StereoFace::KeyName(Control control) {
    return kControls[static_cast<size_t>(control)].keyName;
}

StereoFace* StereoFace::Build(Transform& stereoScreen, StereoMP3& musicPlayer) {
    Transform* cab = stereoScreen.parent();
    const int layer = stereoScreen.gameObject()->layer();
    GameObject* root = GameObject::CreateWith<RectTransform>("StereoFace", cab);
    root->SetLayer(layer);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    root->AddComponent<engine::GraphicRaycaster>();
    RectTransform* rt = CabCanvas::RT(root);
    // The pivot is the middle of the top edge, so the position worked out below places that edge
    // and the face hangs down from it.
    rt->SetPivot({0.5f, 1.0f});
    rt->SetSizeDelta({kPixelsWide, kPixelsHigh});
    // The face lies on the stack's tilted front (the driver looks along +z), its top edge a little
    // over the glass's top; without a stack, on the glass itself.
    const Vector3 glassHalf = stereoScreen.localScale() * 0.5f;
    // One centimetre above the glass's upper edge, in the cab's local space, which the root shares
    // as the glass's sibling.
    const Vector3 glassTop = stereoScreen.localPosition() + Vector3(0, glassHalf.y + 0.01f, 0);
    engine::Quaternion tilt = stereoScreen.localRotation();
    Vector3 at = glassTop + tilt * Vector3(0, 0, -glassHalf.z - 0.004f);
    if (const Transform* stack = cab->Find("CentreStack")) {
        tilt = stack->localRotation();
        const Vector3 centre = stack->localPosition();
        // The offset from the stack's centre is turned by the stack's tilt, so the face stays in
        // the plane of its front. The z part goes half the stack's depth towards the driver plus 3
        // mm, which keeps the face clear of the surface: a stack 0.2 deep gives -0.103.
        at = centre + tilt * Vector3(glassTop.x - centre.x, glassTop.y - centre.y,
                                     -stack->localScale().z * 0.5f - 0.003f);
    }
    root->transform()->SetLocalRotation(tilt);
    root->transform()->SetLocalPosition(at);
    root->transform()->SetLocalScale(Vector3(kMetresPerPixel, kMetresPerPixel, kMetresPerPixel));

    auto* face = root->AddComponent<StereoFace>();
    face->player = &musicPlayer;
    Plate(root->transform(), kBezel, 8, layer);

    GameObject* glass =
        CabCanvas::Node("Screen", root->transform(), 8, 6, kPixelsWide - 16, kScreenHigh - 8, layer);
    Plate(glass->transform(), kGlass, 5, layer);
    // The texts and the bar hang under this child, which is what Refresh shows and hides; the
    // bezel and the dark glass stay visible when the screen is off.
    GameObject* lit =
        CabCanvas::Node("ScreenLit", glass->transform(), 0, 0, kPixelsWide - 16, kScreenHigh - 8, layer);
    face->screen = lit;
    Transform* s = lit->transform();
    const float w = kPixelsWide - 16;
    face->badge = Line(s, 11, kDim, engine::TextAnchor::MiddleLeft, 10, 4, 80, 16, layer, true);
    face->lineTop = Line(s, 13, kDim, engine::TextAnchor::MiddleRight, 90, 4, w - 100, 16, layer);
    face->lineMiddle = Line(s, 20, kInk, engine::TextAnchor::MiddleCenter, 6, 22, w - 12, 30, layer, true);
    face->lineBottom = Line(s, 14, kInk, engine::TextAnchor::MiddleCenter, 6, 52, w - 12, 20, layer);
    GameObject* barHolder = CabCanvas::Node("Volume", s, 40, 76, w - 80, 8, layer);
    engine::Slider* bar = engine::DefaultControls::CreateSlider(barHolder->transform());
    CabCanvas::RT(bar->gameObject())->Stretch();
    // The bar only displays the volume: it takes no input and its handle is hidden. Refresh is
    // what moves it.
    bar->SetInteractable(false);
    if (Transform* handle = bar->transform()->Find("Handle Slide Area"))
        handle->gameObject()->SetActive(false);
    if (Transform* fill = bar->transform()->FindDeep("Fill"))
        if (auto* image = fill->gameObject()->GetComponent<engine::Image>()) image->SetColor(kInk);
    face->volumeBar = bar;

    // The buttons under the screen, with their backlight behind them.
    GameObject* backlight =
        CabCanvas::Node("Lights", root->transform(), 6, kScreenHigh + 2, kPixelsWide - 12, 40, layer);
    Plate(backlight->transform(), Color(kKeyLit.r, kKeyLit.g, kKeyLit.b, 0.2f), 6, layer);
    face->lights = backlight;
    // Eight controls share 340 - 12 = 328 pixels, so each gets 41; the slot takes 37 of them,
    // leaving 2 free on either side.
    const float keyW = (kPixelsWide - 12) / static_cast<float>(kControls.size());
    for (size_t i = 0; i < kControls.size(); ++i) {
        GameObject* slot =
            CabCanvas::Node(kControls[i].label, root->transform(), 6 + keyW * static_cast<float>(i) + 2,
                            kScreenHigh + 5, keyW - 4, 34, layer);
        engine::Button* button = engine::DefaultControls::CreateButton(slot->transform(), kControls[i].label,
                                                                       engine::ButtonLook::Secondary);
        CabCanvas::RT(button->gameObject())->Stretch();
        if (auto* image = button->GetComponent<engine::Image>()) image->SetColor(kKey);
        if (auto* label = button->GetComponentInChildren<engine::Text>(true)) {
            label->SetColor(kKeyText);
            label->SetFontSize(11);
            label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        }
        const auto control = static_cast<Control>(i);
        // Both captures are copies, so each button keeps its own control after the loop moves on.
        // The face pointer is raw; the button sits below the object that carries the face.
        button->onClick += [face, control] { face->Press(control); };
        face->buttons.emplace_back(button);
        // The key's name under the button, for the player who drives with the keyboard.
        Line(root->transform(), 9, Color(0.5f, 0.5f, 0.52f, 1), engine::TextAnchor::MiddleCenter,
             6 + keyW * static_cast<float>(i), kScreenHigh + 42, keyW, 11, layer)
            ->SetText(kControls[i].keyName);
    }
    // Runs after everything is created, since the default controls make children of their own that
    // were given no layer above.
    SetLayerDeep(root, layer);
    // The radio is still unset here, so this first pass can show only the player's state.
    face->Refresh();
    return face;
}

// Without a player no control works, not even those for the radio.
void StereoFace::Press(Control control) {
    StereoMP3* mp3 = player.get();
    VehicleSound* dashRadio = radio.get();
    if (!mp3) return;
    // With the player off, the volume and the next button work the dashboard radio.
    const bool radioMode = !mp3->isOn && dashRadio;
    switch (control) {
        case Control::Power:
            mp3->PowerSwitch();
            break;
        case Control::Radio:
            // Refused while the player is on, because the player has switched the radio off for
            // itself and restores it when it goes off.
            if (dashRadio && !mp3->isOn) dashRadio->StereoManualTurnOn();
            break;
        case Control::Source:
            // Source, previous and play/pause go to the player even when it is off; it then logs
            // that it is off and changes nothing.
            mp3->SourceSwitch();
            break;
        case Control::Previous:
            mp3->PrevButton();
            break;
        case Control::PlayPause:
            mp3->PlayPauseButton();
            break;
        case Control::Next:
            radioMode ? dashRadio->PlayNextSong() : mp3->NextButton();
            break;
        case Control::VolumeDown:
            radioMode ? dashRadio->StereoVolumeDown() : mp3->VolumeDownButton();
            break;
        case Control::VolumeUp:
            radioMode ? dashRadio->StereoVolumeUp() : mp3->VolumeUpButton();
            break;
        case Control::Count:
            break;
    }
    // Shows the result at once instead of waiting for the next Update.
    Refresh();
}

// The player wins over the radio, and with neither on the texts go empty and the volume to 0. A
// missing radio, truck or cockpit counts as radio off.
void StereoFace::Refresh() {
    const StereoMP3* mp3 = player.get();
    const VehicleSound* dashRadio = radio.get();
    const Vehicle* truck = dashRadio ? dashRadio->vehicle.get() : nullptr;
    const Cockpit* cockpit = truck ? truck->GetComponent<Cockpit>() : nullptr;
    const bool radioOn = dashRadio && cockpit && cockpit->dashboard.isStereoOn;
    std::string badgeText, top, middle, bottom;
    float volume = 0.0f;
    if (mp3 && mp3->isOn) {
        badgeText = mp3->source == StereoSource::CD ? "CD" : "USB";
        if (mp3->status == StereoStatus::Paused) badgeText += "  II";
        top = mp3->labelArtist;
        // The built-in songs are named as assets; the player's own files by their tags.
        const std::string title =
            mp3->source == StereoSource::CD ? DisplayTitle(mp3->labelTitle) : mp3->labelTitle;
        // The player fills labelSource while it shows its source, its volume or a no-data notice,
        // and that text takes the middle line. With labelSource empty the middle line carries the
        // title and the bottom one stays blank.
        middle = mp3->labelSource.empty() ? title : mp3->labelSource;
        bottom = mp3->labelSource.empty() ? "" : title;
        volume = mp3->volume;
    } else if (radioOn) {
        badgeText = PlayerMessages::TranslateOr("stereo_radio", "RADIO");
        top = dashRadio->currentSongTimeText;
        middle = DisplayTitle(dashRadio->currentSongName);
        bottom = dashRadio->currentBandName;
        volume = dashRadio->stereoVol;
    }
    // The screen lights for either device, the button backlight only for the player. Both are
    // switched only on a change, as this runs every frame.
    const bool lit = mp3 && (mp3->isOn || radioOn);
    if (GameObject* s = screen.get(); s && s->activeSelf() != lit) s->SetActive(lit);
    if (GameObject* l = lights.get(); l && l->activeSelf() != (mp3 && mp3->isOn))
        l->SetActive(mp3 && mp3->isOn);
    // Writes a text only when it differs, so an unchanged screen does not set its labels again
    // each frame.
    const auto set = [](const engine::Ref<engine::Text>& ref, const std::string& text) {
        if (engine::Text* t = ref.get(); t && t->text() != text) t->SetText(text);
    };
    set(badge, badgeText);
    set(lineTop, top);
    set(lineMiddle, middle);
    set(lineBottom, bottom);
    // Set without notifying, so showing a volume does not raise the slider's change event.
    if (engine::Slider* bar = volumeBar.get(); bar && bar->value() != volume)
        bar->SetValueWithoutNotify(volume);
}

// Gives an empty string while the screen is dark or gone. When lit, a blank line still adds its
// newline, so the lines keep their places.
std::string StereoFace::ScreenText() const {
    const GameObject* s = screen.get();
    if (!s || !s->activeSelf()) return {};
    std::string out;
    for (const auto* line : {&badge, &lineTop, &lineMiddle, &lineBottom})
        if (const engine::Text* t = line->get()) out += t->text() + "\n";
    return out;
}

void StereoFace::Update() {
    for (size_t i = 0; i < kControls.size(); ++i) {
        const ControlLook& c = kControls[i];
        // The None test comes first, so the input is never asked about a key that does not exist.
        // Two controls pressed in one frame both act, in table order.
        if (engine::Input::GetKeyDown(c.key) ||
            (c.altKey != KeyCode::None && engine::Input::GetKeyDown(c.altKey)))
            Press(static_cast<Control>(i));
    }
    // Needed without any key press too, because the player's labels change on their own as its
    // timers run out.
    Refresh();
}

}  // namespace game
