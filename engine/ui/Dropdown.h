#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Toggle;

// A button showing the chosen option (caption text and picture); a click opens the list of
// options over everything, with a transparent blocker behind it that closes it when clicked
// elsewhere. Picking an option sets the value and closes the list.
class Dropdown : public Selectable,
                 public IPointerClickHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
  public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };
    // The opened list: its panel, and where the items go.
    struct ListParts {
        RectTransform* root = nullptr;
        RectTransform* content = nullptr;
    };
    struct ItemParts {
        Toggle* toggle = nullptr;
        Text* text = nullptr;
        Image* image = nullptr;
    };
    // Builders of the list (under `parent`, sized by the dropdown) and of one item in it.
    using ListBuilder = std::function<ListParts(RectTransform* parent)>;
    using ItemBuilder = std::function<ItemParts(RectTransform* content)>;

    ~Dropdown() override;

    const std::vector<OptionData>& options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);

    int value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    // Shows the chosen option in the caption (after the options changed).
    void RefreshShownValue();

    Text* captionText() const { return captionText_.get(); }
    void SetCaptionText(Text* t);
    Image* captionImage() const { return captionImage_.get(); }
    void SetCaptionImage(Image* i);
    void SetListBuilder(ListBuilder b) { listBuilder_ = std::move(b); }
    void SetItemBuilder(ItemBuilder b) { itemBuilder_ = std::move(b); }
    // Canvas units of the list's height at most (it scrolls beyond).
    float maxListHeight() const { return maxListHeight_; }
    void SetMaxListHeight(float h) { maxListHeight_ = h; }

    void Show();
    void Hide();
    bool isExpanded() const { return static_cast<bool>(list_); }
    // The open list's items, in option order.
    std::vector<Toggle*> items() const;
    GameObject* listObject() const { return list_.get(); }

    Event<int> onValueChanged;

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnCancel(BaseEventData& e) override;
    void OnDisable() override;

  private:
    void Set(int v, bool notify);
    void OnItemChosen(int index);

    std::vector<OptionData> options_;
    int value_ = 0;
    Ref<Text> captionText_;
    Ref<Image> captionImage_;
    ListBuilder listBuilder_;
    ItemBuilder itemBuilder_;
    float maxListHeight_ = 300;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
    std::vector<Ref<Toggle>> items_;
};

}  // namespace engine
