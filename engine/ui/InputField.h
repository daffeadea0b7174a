#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Image;
class Text;

// A one-line text entry: selecting it (a click) starts editing with the caret where the click was.
// Typed or pasted text goes in at the caret, replacing a selection; the arrows, Home and End move
// the caret (with Shift they select), Backspace and Delete remove the selection or the character
// before or after the caret, Control with A, C, X and V selects all, copies, cuts and pastes. Held
// editing keys repeat. Enter ends the edit, Escape ends it restoring the text it had. A
// placeholder shows while it is empty.
class InputField : public Selectable,
                   public IUpdateSelectedHandler,
                   public IPointerClickHandler,
                   public ISubmitHandler {
  public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

    const std::string& text() const { return text_; }
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
    Text* textComponent() const { return textComponent_.get(); }
    // The label that shows the text (rich text off, so typed tags show as typed).
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g);
    // Characters allowed, 0 for no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int n);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType t);

    bool isFocused() const { return focused_; }
    // Caret and selection, in characters from the start; the selection runs between the anchor
    // and the caret.
    int caretPosition() const { return caret_pos_; }
    int selectionAnchor() const { return anchor_; }
    void SetCaretPosition(int position, bool extendSelection = false);
    void SelectAll();
    std::string selectedText() const;
    // The character index nearest to a point of the label's rectangle (x from its left edge).
    int IndexAtLocalX(float x) const;
    void ActivateInputField();
    void DeactivateInputField();

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;

    void OnUpdateSelected(BaseEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void Set(std::string_view text, bool notify);
    // Puts text in at the caret in place of the selection. False when a listener destroyed the field.
    bool Insert(std::string_view utf8);
    // Removes the selection, else `forward` the character after the caret or before it.
    bool Erase(bool forward);
    // False when a listener destroyed the field.
    bool HandleKey(KeyCode key, bool shift, bool control);
    bool Accepts(char32_t c, const std::u32string& current) const;
    void UpdateLabel();
    void UpdateCaret();
    float XOfIndex(int index) const;
    int Length() const;
    void ClampCaret();

    std::string text_;
    std::string textBeforeEdit_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Ref<Image> caret_;
    Ref<Image> selection_;
    int caret_pos_ = 0;
    int anchor_ = 0;
    KeyCode repeatKey_ = KeyCode::None;
    float repeatAt_ = 0;  // unscaled time of the next repeat
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool focused_ = false;
    float caretBlinkStart_ = 0;
};

}  // namespace engine
