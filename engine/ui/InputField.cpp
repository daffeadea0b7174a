#include "engine/ui/InputField.h"

#include <cctype>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
constexpr float kCaretBlinkSeconds = 0.53f;
constexpr float kCaretWidth = 2.0f;
}  // namespace

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    if (t) t->SetSupportRichText(false);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    UpdateLabel();
}

void InputField::SetCharacterLimit(int n) {
    characterLimit_ = n < 0 ? 0 : n;
    Set(text_, true);
}

void InputField::SetContentType(ContentType t) {
    contentType_ = t;
    UpdateLabel();
}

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
            return c < 128 && std::isalnum(static_cast<int>(c));
    }
    return false;
}

void InputField::Set(std::string_view text, bool notify) {
    // What code sets goes through the same rules as what is typed.
    std::u32string filtered;
    for (char32_t c : RichText::DecodeUtf8(text)) {
        if (characterLimit_ > 0 && static_cast<int>(filtered.size()) >= characterLimit_) break;
        if (Accepts(c, filtered)) filtered += c;
    }
    const std::string next = RichText::EncodeUtf8(filtered);
    if (next == text_) {
        UpdateLabel();
        return;
    }
    text_ = next;
    UpdateLabel();
    if (notify) Notify(onValueChanged, text_);
}

bool InputField::Append(std::string_view utf8) {
    std::u32string current = RichText::DecodeUtf8(text_);
    bool changed = false;
    for (char32_t c : RichText::DecodeUtf8(utf8)) {
        if (characterLimit_ > 0 && static_cast<int>(current.size()) >= characterLimit_) break;
        if (!Accepts(c, current)) continue;
        current += c;
        changed = true;
    }
    if (!changed) return true;
    text_ = RichText::EncodeUtf8(current);
    UpdateLabel();
    return Notify(onValueChanged, text_);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.get()) {
        if (contentType_ == ContentType::Password) {
            label->SetText(std::string(RichText::DecodeUtf8(text_).size(), '*'));
        } else {
            label->SetText(text_);
        }
    }
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    textBeforeEdit_ = text_;
    caretBlinkStart_ = Time::unscaledTime();
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject())
        Select();
    UpdateCaret();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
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
    if (e.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnUpdateSelected(BaseEventData& e) {
    EventSystem* es = EventSystem::current();
    if (!focused_ || !es) return;
    for (KeyCode k : es->keysThisFrame()) {
        switch (k) {
            case KeyCode::Backspace: {
                std::u32string s = RichText::DecodeUtf8(text_);
                if (s.empty()) break;
                s.pop_back();
                text_ = RichText::EncodeUtf8(s);
                UpdateLabel();
                if (!Notify(onValueChanged, text_)) return;
                break;
            }
            case KeyCode::Return:
            case KeyCode::KeypadEnter:
                if (Notify(onSubmit, text_)) DeactivateInputField();
                return;
            case KeyCode::Escape: {
                Ref<InputField> self(this);
                Set(textBeforeEdit_, true);
                if (self) DeactivateInputField();
                return;
            }
            default:
                break;
        }
    }
    // Enter arrives as text on some back ends too; it ends the edit above, never goes in.
    if (!Append(es->textThisFrame())) return;
    caretBlinkStart_ = Time::unscaledTime();
    e.Use();
}

void InputField::LateUpdate() {
    if (focused_) UpdateCaret();
}

void InputField::UpdateCaret() {
    Text* label = textComponent_.get();
    if (!label) return;
    if (!caret_ && focused_) {
        GameObject* go = GameObject::CreateWith<RectTransform>("Caret", label->transform());
        auto* img = go->AddComponent<Image>();
        img->SetRaycastTarget(false);
        img->SetColor(label->color());
        caret_ = img;
    }
    Image* caret = caret_.get();
    if (!caret) return;
    const bool on = focused_ && std::fmod(Time::unscaledTime() - caretBlinkStart_, 2 * kCaretBlinkSeconds) <
                                    kCaretBlinkSeconds;
    caret->SetEnabled(on);
    if (!on) return;
    // After the last character of the last line.
    const TextLayoutResult& l = label->layout();
    const Rect r = label->rectTransform()->rect();
    const Font& font = label->font() ? *label->font() : *Font::Default();
    float x = r.width * HorizontalAlignment(label->alignment()),
          baseline = -font.ascent() * label->fontSize();
    if (!l.lines.empty()) {
        const auto& line = l.lines.back();
        x = (r.width - line.width) * HorizontalAlignment(label->alignment()) + line.width;
        baseline = line.baseline;
    }
    const float size = label->fontSize();
    auto* rt = static_cast<RectTransform*>(caret->transform());
    rt->SetPivot(Vector2(0, 0));
    rt->SetRect(Vector2(0, 1), Vector2(0, 1), Vector2(x + 1, baseline - 0.2f * size),
                Vector2(kCaretWidth, size * 1.1f));
}

}  // namespace engine
