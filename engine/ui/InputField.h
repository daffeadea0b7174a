#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Image;
class Text;

// A one-line text entry: selecting it (a click) starts editing; typed text goes in at the end,
// Backspace removes the last character, Enter ends the edit, Escape ends it restoring the text it
// had. A placeholder shows while it is empty.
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
    // False when a listener destroyed the field.
    bool Append(std::string_view utf8);
    bool Accepts(char32_t c, const std::u32string& current) const;
    void UpdateLabel();
    void UpdateCaret();

    std::string text_;
    std::string textBeforeEdit_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Ref<Image> caret_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool focused_ = false;
    float caretBlinkStart_ = 0;
};

}  // namespace engine
