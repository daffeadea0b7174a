/*
 * Edits a single line of text and draws its caret and selection. The text is kept as UTF-8, while
 * `caret_pos_` and `anchor_` count code points; the selection lies between them, and equal values
 * mean none. Selecting, clicking or submitting starts an edit, OnUpdateSelected feeds it keys and
 * text, and DeactivateInputField ends it. Insert, Erase and Set bring text, caret and label into
 * agreement before they notify listeners. A false result from Notify travels up through Insert,
 * Erase and HandleKey, and the callers then return without touching the field again.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Clipboard.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Half of a blink: the caret shows for this long, then hides for as long.
constexpr float kCaretBlinkSeconds = 0.53f;
constexpr float kCaretWidth = 2.0f;
constexpr float kRepeatDelaySeconds = 0.45f;
constexpr float kRepeatSeconds = 0.035f;

// Keys that act again while held. Home, End and the Control commands act once per press.
bool Repeats(KeyCode k) {
    return k == KeyCode::Backspace || k == KeyCode::Delete || k == KeyCode::LeftArrow ||
           k == KeyCode::RightArrow;
}
}  // namespace

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    // Markup the player types must show as plain characters; it would also upset XOfIndex, which
    // measures each character of the text.
    if (t) t->SetSupportRichText(false);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    UpdateLabel();
}

// Zero, which negative values become, means no limit. Passing the present text through Set again
// cuts it to the new limit: with 3, "hello" becomes "hel" and listeners are told.
void InputField::SetCharacterLimit(int n) {
    characterLimit_ = n < 0 ? 0 : n;
    Set(text_, true);
}

void InputField::SetContentType(ContentType t) {
    // The label is rebuilt because the password mask depends on the type.
    contentType_ = t;
    UpdateLabel();
}

// `current` is the text the character would follow. That is why a minus passes when it is empty,
// and a decimal separator when it holds neither a point nor a comma. Control characters are
// refused for all types.
bool InputField::Accepts(char32_t c, const std::u32string& current) const {
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType_) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::IntegerNumber:
            return (c >= U'0' && c <= U'9') || (c == U'-' && current.empty());
        case ContentType::DecimalNumber:
            return (c >= U'0' && c <= U'9') || (c == U'-' && current.empty()) ||
                   ((c == U'.' || c == U',') && current.find(U'.') == std::u32string::npos &&
                    current.find(U',') == std::u32string::npos);
        case ContentType::Alphanumeric:
            // The range test must come first: std::isalnum is undefined for values that don't fit
            // an unsigned char.
            return c < 128 && std::isalnum(static_cast<int>(c));
    }
    return false;
}

void InputField::Set(std::string_view text, bool notify) {
    // What code sets goes through the same rules as what is typed.
    std::u32string filtered;
    for (char32_t c : RichText::DecodeUtf8(text)) {
        if (characterLimit_ > 0 && static_cast<int>(filtered.size()) >= characterLimit_) break;
        // Each character is judged against what has passed so far, and refused ones are skipped
        // without ending the loop: as a decimal number, "1.2,5" becomes "1.25".
        if (Accepts(c, filtered)) filtered += c;
    }
    const std::string next = RichText::EncodeUtf8(filtered);
    // Equal text leaves the caret where it is and notifies nobody, but the label is still
    // refreshed.
    if (next == text_) {
        UpdateLabel();
        return;
    }
    text_ = next;
    // Text set from code puts the caret at its end.
    caret_pos_ = anchor_ = static_cast<int>(filtered.size());
    UpdateLabel();
    if (notify) Notify(onValueChanged, text_);
}

// Counts code points, not bytes: "é" takes two bytes in UTF-8 and counts as 1.
int InputField::Length() const {
    return static_cast<int>(RichText::DecodeUtf8(text_).size());
}

// Both ends must lie in 0..Length() before they serve as positions in the decoded text, where a
// larger one would make erase throw.
void InputField::ClampCaret() {
    const int n = Length();
    caret_pos_ = std::clamp(caret_pos_, 0, n);
    anchor_ = std::clamp(anchor_, 0, n);
}

// Out of range positions are allowed, so the arrow keys can pass one step past either end. Without
// extendSelection the anchor follows and the selection is gone. Restarting the blink shows the
// caret at its new place at once.
void InputField::SetCaretPosition(int position, bool extendSelection) {
    caret_pos_ = position;
    if (!extendSelection) anchor_ = position;
    ClampCaret();
    caretBlinkStart_ = Time::unscaledTime();
    UpdateCaret();
}

void InputField::SelectAll() {
    anchor_ = 0;
    caret_pos_ = Length();
    UpdateCaret();
}

std::string InputField::selectedText() const {
    const std::u32string s = RichText::DecodeUtf8(text_);
    const int from = std::min(anchor_, caret_pos_), to = std::max(anchor_, caret_pos_);
    // Being const, this can't clamp the caret, so a range that no longer fits the text gives an
    // empty string.
    if (from >= to || to > static_cast<int>(s.size())) return {};
    return RichText::EncodeUtf8(s.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

// Replaces the selection, or inserts at the caret when there is none. With "abcd" and the
// selection from 1 to 3, inserting "X" gives "aXd" and the caret at 2. Returns true when nothing
// changed, otherwise what Notify returns.
bool InputField::Insert(std::string_view utf8) {
    std::u32string current = RichText::DecodeUtf8(text_);
    ClampCaret();
    const int from = std::min(anchor_, caret_pos_), to = std::max(anchor_, caret_pos_);
    std::u32string typed;
    const bool replacing = from < to;
    // Erased before the limit is checked, so a full field still accepts characters in place of
    // selected ones.
    current.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    for (char32_t c : RichText::DecodeUtf8(utf8)) {
        if (characterLimit_ > 0 && static_cast<int>(current.size() + typed.size()) >= characterLimit_) break;
        // The content rules read what stands before the caret.
        std::u32string before = current.substr(0, static_cast<size_t>(from)) + typed;
        if (!Accepts(c, before)) continue;
        typed += c;
    }
    // If every character was refused but something was selected, the selection is still removed
    // and listeners hear of it.
    if (typed.empty() && !replacing) return true;
    current.insert(static_cast<size_t>(from), typed);
    caret_pos_ = anchor_ = from + static_cast<int>(typed.size());
    text_ = RichText::EncodeUtf8(current);
    UpdateLabel();
    return Notify(onValueChanged, text_);
}

bool InputField::Erase(bool forward) {
    std::u32string s = RichText::DecodeUtf8(text_);
    ClampCaret();
    int from = std::min(anchor_, caret_pos_), to = std::max(anchor_, caret_pos_);
    // Without a selection the range grows by one character, after the caret for a forward erase
    // and before it otherwise. At the end or the start of the text there is none to take, which
    // counts as success. With a selection the direction makes no difference.
    if (from == to) {
        if (forward) {
            if (to >= static_cast<int>(s.size())) return true;
            ++to;
        } else {
            if (from == 0) return true;
            --from;
        }
    }
    s.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    caret_pos_ = anchor_ = from;
    text_ = RichText::EncodeUtf8(s);
    UpdateLabel();
    return Notify(onValueChanged, text_);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.get()) {
        if (contentType_ == ContentType::Password) {
            // One star per code point, so caret indices match the masked label too.
            label->SetText(std::string(RichText::DecodeUtf8(text_).size(), '*'));
        } else {
            // What the player typed is his own, whatever language text it may read like.
            label->SetTextWithId(text_, {});
        }
    }
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    // Set before Select() below, which can come back here through OnSelect; the check at the top
    // then stops the second entry. The text is saved for Escape to restore.
    focused_ = true;
    textBeforeEdit_ = text_;
    caret_pos_ = anchor_ = Length();
    caretBlinkStart_ = Time::unscaledTime();
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject())
        Select();
    UpdateCaret();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before listeners run, so a listener that ends the edit again finds nothing to do and
    // onEndEdit isn't sent twice. Notify stays last, as nothing here may rely on the field after
    // it.
    focused_ = false;
    UpdateCaret();
    Notify(onEndEdit, text_);
}

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    ActivateInputField();
    Text* label = textComponent_.get();
    // Activation is refused when the field isn't interactable, and then the caret must stay put.
    if (!label || !focused_) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(label->rectTransform(), e.position, local))
        return;
    const Rect r = label->rectTransform()->rect();
    // The local point is measured from the pivot, while IndexAtLocalX expects the distance from
    // the label's left edge. With r.x at -50, a click at -20 is 30 from the edge.
    const int at = IndexAtLocalX(local.x - r.x);
    SetCaretPosition(at);
}

void InputField::OnSubmit(BaseEventData&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    // Ends the edit first, so onEndEdit is sent and the caret hidden before the base class
    // disables the field.
    DeactivateInputField();
    Selectable::OnDisable();
}

// False means that a listener call during a text change returned false, and the caller must stop.
// Keys without a meaning here return true.
bool InputField::HandleKey(KeyCode k, bool shift, bool control) {
    switch (k) {
        case KeyCode::Backspace:
            return Erase(false);
        case KeyCode::Delete:
            return Erase(true);
        case KeyCode::LeftArrow:
            // Without Shift, an arrow first collapses a selection to its side in that direction:
            // from a selection between 2 and 5, left goes to 2 and right to 5.
            if (!shift && anchor_ != caret_pos_) {
                SetCaretPosition(std::min(anchor_, caret_pos_));
            } else {
                SetCaretPosition(caret_pos_ - 1, shift);
            }
            return true;
        case KeyCode::RightArrow:
            if (!shift && anchor_ != caret_pos_) {
                SetCaretPosition(std::max(anchor_, caret_pos_));
            } else {
                SetCaretPosition(caret_pos_ + 1, shift);
            }
            return true;
        case KeyCode::Home:
            SetCaretPosition(0, shift);
            return true;
        case KeyCode::End:
            SetCaretPosition(Length(), shift);
            return true;
        case KeyCode::A:
            if (control) SelectAll();
            return true;
        case KeyCode::C:
            if (control && contentType_ != ContentType::Password && anchor_ != caret_pos_)
                Clipboard::SetText(selectedText());
            return true;
        case KeyCode::X:
            if (!control || contentType_ == ContentType::Password || anchor_ == caret_pos_) return true;
            // The copy must come before Erase, which removes the selected text and collapses the
            // selection. Passwords are neither copied nor cut.
            Clipboard::SetText(selectedText());
            return Erase(false);
        case KeyCode::V: {
            if (!control) return true;
            // One line: line breaks and tabs of the pasted text become spaces.
            std::string pasted = Clipboard::GetText();
            for (char& c : pasted) {
                if (c == '\n' || c == '\r' || c == '\t') c = ' ';
            }
            return Insert(pasted);
        }
        default:
            return true;
    }
}

// Works in a fixed order: keys pressed this frame, then the held key, then typed text. Enter and
// Escape return at once, so later keys and the frame's text are dropped.
void InputField::OnUpdateSelected(BaseEventData& e) {
    EventSystem* es = EventSystem::current();
    if (!focused_ || !es) return;
    const bool shift = es->shiftHeld(), control = es->controlHeld();
    bool acted = false;
    for (KeyCode k : es->keysThisFrame()) {
        switch (k) {
            case KeyCode::Return:
            case KeyCode::KeypadEnter:
                if (Notify(onSubmit, text_)) DeactivateInputField();
                return;
            case KeyCode::Escape: {
                // Set runs listeners that may destroy this field, so the reference is tested
                // before another member is used. DeactivateInputField then reports the restored
                // text through onEndEdit.
                Ref<InputField> self(this);
                Set(textBeforeEdit_, true);
                if (self) DeactivateInputField();
                return;
            }
            default:
                if (!HandleKey(k, shift, control)) return;
                acted = true;
                if (Repeats(k)) {
                    // The latest repeating key takes over from an earlier one. It first repeats
                    // after 0.45 s, then every 0.035 s, at most once per call.
                    repeatKey_ = k;
                    repeatAt_ = Time::unscaledTime() + kRepeatDelaySeconds;
                }
                break;
        }
    }
    // A held editing key repeats after a short delay.
    if (repeatKey_ != KeyCode::None) {
        if (!Input::GetKey(repeatKey_)) {
            repeatKey_ = KeyCode::None;
        } else if (Time::unscaledTime() >= repeatAt_) {
            repeatAt_ = Time::unscaledTime() + kRepeatSeconds;
            if (!HandleKey(repeatKey_, shift, control)) return;
            acted = true;
        }
    }
    // Enter arrives as text on some back ends too; it ends the edit above, never goes in. With
    // Control held the letters are commands, not text.
    if (!control && !es->textThisFrame().empty()) {
        if (!Insert(es->textThisFrame())) return;
        acted = true;
    }
    // The event is marked as used just when a key or text was handled here.
    if (!acted) return;
    caretBlinkStart_ = Time::unscaledTime();
    UpdateCaret();
    e.Use();
}

void InputField::LateUpdate() {
    // Refreshed each frame while focused, as the blink depends on time and the label may have
    // moved its text.
    if (focused_) UpdateCaret();
}

// Gives the distance from the label's left edge to the caret position before character `index`.
// Advances and kerning are summed, and the space left in the box is shared by the alignment. In a
// box 200 wide, centred text of width 80 starts at 60, and the prefix is added to that.
float InputField::XOfIndex(int index) const {
    const Text* label = textComponent_.get();
    if (!label) return 0;
    const Font& font = label->font() ? *label->font() : *Font::Default();
    const FontStyle style = label->fontStyle();
    // The size the layout settled on comes first, as it can differ from the one asked for.
    const float size = label->layout().fontSize > 0 ? label->layout().fontSize : label->fontSize();
    std::u32string shown = RichText::DecodeUtf8(text_);
    if (contentType_ == ContentType::Password) shown.assign(shown.size(), U'*');
    float width = 0, prefix = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const float kerning = i > 0 ? font.Kerning(shown[i - 1], shown[i], style) : 0.0f;
        const float advance = (font.Advance(shown[i], style) + kerning) * size;
        if (static_cast<int>(i) < index) prefix += advance;
        width += advance;
    }
    const float boxWidth = label->rectTransform()->rect().width;
    return (boxWidth - width) * HorizontalAlignment(label->alignment()) + prefix;
}

int InputField::IndexAtLocalX(float x) const {
    const int n = Length();
    int best = 0;
    float bestDistance = std::abs(XOfIndex(0) - x);
    // Takes the nearest gap between characters, including the one after the last; on a tie the
    // lower index stays. Each step measures the whole text again, so the cost grows with the
    // square of its length.
    for (int i = 1; i <= n; ++i) {
        const float d = std::abs(XOfIndex(i) - x);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void InputField::UpdateCaret() {
    Text* label = textComponent_.get();
    if (!label) return;
    // The two images are made on the first focus, as children of the label, and then reused. Later
    // calls without focus go on past this point to hide them.
    if (!caret_ && focused_) {
        GameObject* go = GameObject::CreateWith<RectTransform>("Caret", label->transform());
        auto* img = go->AddComponent<Image>();
        // Otherwise the caret would catch clicks meant for the field.
        img->SetRaycastTarget(false);
        img->SetColor(label->color());
        caret_ = img;
        GameObject* highlight = GameObject::CreateWith<RectTransform>("Selection", label->transform());
        auto* sel = highlight->AddComponent<Image>();
        sel->SetRaycastTarget(false);
        Color tint = label->color();
        tint.a = 0.28f;
        sel->SetColor(tint);
        selection_ = sel;
    }
    Image* caret = caret_.get();
    if (!caret) return;
    ClampCaret();
    const Font& font = label->font() ? *label->font() : *Font::Default();
    const TextLayoutResult& l = label->layout();
    const float size = label->fontSize();
    const float baseline = l.lines.empty() ? -font.ascent() * size : l.lines.front().baseline;
    // With the pivot at (0, 0) this is the lower edge of the bars, a fifth of the size below the
    // baseline. For an empty text with ascent 0.9 and size 20 the baseline is -18 and the edge
    // -22; the height of 22 then reaches up to 0.
    const float top = baseline - 0.2f * size;
    if (Image* sel = selection_.get()) {
        const bool shown = focused_ && anchor_ != caret_pos_;
        sel->SetEnabled(shown);
        if (shown) {
            const float a = XOfIndex(anchor_), b = XOfIndex(caret_pos_);
            auto* rt = static_cast<RectTransform*>(sel->transform());
            rt->SetPivot(Vector2(0, 0));
            rt->SetRect(Vector2(0, 1), Vector2(0, 1), Vector2(std::min(a, b), top),
                        Vector2(std::abs(b - a), size * 1.1f));
        }
    }
    // One cycle lasts 1.06 s: at 0.6 s the caret is off, and at 1.2 s the remainder is 0.14 and it
    // is on again.
    const bool on = focused_ && std::fmod(Time::unscaledTime() - caretBlinkStart_, 2 * kCaretBlinkSeconds) <
                                    kCaretBlinkSeconds;
    caret->SetEnabled(on);
    if (!on) return;
    auto* rt = static_cast<RectTransform*>(caret->transform());
    rt->SetPivot(Vector2(0, 0));
    rt->SetRect(Vector2(0, 1), Vector2(0, 1), Vector2(XOfIndex(caret_pos_), top),
                Vector2(kCaretWidth, size * 1.1f));
}

}  // namespace engine
