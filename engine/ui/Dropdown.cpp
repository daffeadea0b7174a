/*
 * Keeps a list of options and the index of the chosen one, and mirrors that option in a caption
 * text and image. Show opens two overlays under the root canvas: a clear blocker that closes the
 * list when clicked, and above it the list with one toggle per option. A chosen row sets the value
 * and then calls Hide, which destroys both overlays. Disabling the dropdown closes the list too.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// Popups draw over their screen: the blocker just under the list.
constexpr int kListSortingOrder = 30000;
// Canvas units between the dropdown and its list, and kept from the screen's edge.
constexpr float kListGap = 6;

GameObject* MakeOverlay(const char* name, Canvas* root, int order) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, root->transform());
    go->SetLayer(root->gameObject()->layer());
    auto* canvas = go->AddComponent<Canvas>();
    // A nested canvas sorts with its parent unless it overrides that, and needs its own raycaster
    // to receive clicks.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerID(root->sortingLayerID());
    canvas->SetSortingOrder(order);
    go->AddComponent<GraphicRaycaster>();
    return go;
}

}  // namespace

// The overlays are children of the root canvas, not of the dropdown, so they would outlive it,
// with handlers that still point here.
Dropdown::~Dropdown() {
    if (GameObject* l = list_.get()) Object::Destroy(l);
    if (GameObject* b = blocker_.get()) Object::Destroy(b);
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    // Clamps the old index to the new options and notifies if it moved: index 4 with three options
    // left becomes 2.
    Set(value_, true);
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    // Listeners are not told of this reset.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options_.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    const int next = options_.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
    // The index may be the same while the option behind it has changed, so the caption is
    // refreshed even without a notification.
    if (next == value_) {
        RefreshShownValue();
        return;
    }
    value_ = next;
    RefreshShownValue();
    if (notify) Notify(onValueChanged, value_);
}

void Dropdown::SetCaptionText(Text* t) {
    captionText_ = t;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* i) {
    captionImage_ = i;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const OptionData* option = value_ >= 0 && value_ < static_cast<int>(options_.size())
                                   ? &options_[static_cast<size_t>(value_)]
                                   : nullptr;
    if (Text* t = captionText_.get()) t->SetText(option ? option->text : std::string());
    if (Image* i = captionImage_.get()) {
        i->SetSprite(option ? option->image : nullptr);
        // An option without a picture hides the image instead of leaving it on with no sprite.
        i->SetEnabled(option && option->image);
    }
}

std::vector<Toggle*> Dropdown::items() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : items_) {
        // Rows destroyed in the meantime are left out, so positions here match option indices only
        // while every row is alive.
        if (t) out.push_back(t.get());
    }
    return out;
}

void Dropdown::Show() {
    if (list_ || !isActiveAndEnabled() || !IsInteractable()) return;
    Canvas* own = GetComponentInParent<Canvas>();
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (!own || !self) {
        Log::Warning("[Dropdown] A dropdown needs a canvas above it to open its list");
        return;
    }
    Canvas* root = own->rootCanvas();
    RectTransform* rootRect = root->rectTransform();

    GameObject* blocker = MakeOverlay("Blocker", root, kListSortingOrder - 1);
    static_cast<RectTransform*>(blocker->transform())->Stretch();
    auto* shade = blocker->AddComponent<Image>();
    // Invisible, yet it still catches every click outside the list.
    shade->SetColor(Color::clear());
    blocker->AddComponent<Button>()->onClick += [this] { Hide(); };
    blocker_ = blocker;

    GameObject* list = MakeOverlay("Dropdown List", root, kListSortingOrder);
    auto* listRect = static_cast<RectTransform*>(list->transform());
    // One branch yields a temporary, so the conditional copies the stored builder as well, and the
    // reference keeps that copy alive until Show returns.
    const ListBuilder& buildList =
        listBuilder_ ? listBuilder_ : DefaultControls::DropdownListBuilder(UIStyle::Default());
    const ItemBuilder& buildItem =
        itemBuilder_ ? itemBuilder_ : DefaultControls::DropdownItemBuilder(UIStyle::Default());
    ListParts parts = buildList(listRect);
    list_ = list;
    items_.clear();
    for (size_t i = 0; i < options_.size() && parts.content; ++i) {
        ItemParts item = buildItem(parts.content);
        if (!item.toggle) continue;
        if (item.text) item.text->SetText(options_[i].text);
        if (item.image) {
            item.image->SetSprite(options_[i].image);
            item.image->SetEnabled(static_cast<bool>(options_[i].image));
        }
        // Set silently and before the handler is attached, so marking the current row does not
        // count as a choice.
        item.toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
        const int index = static_cast<int>(i);
        // The new state is ignored: tapping the row that is already on switches it off, but still
        // picks it and closes the list.
        item.toggle->onValueChanged += [this, index](bool) { OnItemChosen(index); };
        items_.emplace_back(item.toggle);
    }

    // Under the dropdown, as wide as it, as tall as its items up to the limit; above the
    // dropdown when there is no room below.
    const auto corners = self->GetWorldCorners();
    // The list is placed in the root canvas, so the corners are brought into its space, whatever
    // scale the dropdown has.
    const Vector3 lowerLeft = rootRect->InverseTransformPoint(corners[0]);
    const Vector3 upperLeft = rootRect->InverseTransformPoint(corners[1]);
    const float width = (rootRect->InverseTransformPoint(corners[3]) - lowerLeft).magnitude();
    float height = maxListHeight_;
    if (parts.content) {
        // The rows were only just added, and their height is needed now, not after the next layout
        // pass.
        LayoutRebuilder::ForceRebuildLayoutImmediate(parts.content);
        const RectTransform* view = parts.content->parentRect();
        // The viewport is stretched inside the root, so the difference is the inset alone,
        // whatever size the root has so far: 12 for the default list.
        const float padding = parts.root && view ? parts.root->rect().height - view->rect().height : 0;
        height = std::min(maxListHeight_,
                          LayoutUtility::GetPreferredHeight(parts.content) + std::max(0.0f, padding));
    }
    const Rect screen = rootRect->rect();
    // Opens upward only if the list does not fit below and does fit above. With the screen from
    // -300 to 300, the dropdown from -100 to -48 and a height of 240, the list would end at -346
    // below but at 198 above, so it goes above.
    const bool below = lowerLeft.y - kListGap - height >= screen.yMin() + kListGap ||
                       upperLeft.y + kListGap + height > screen.yMax() - kListGap;
    // A pivot on the top edge makes the list hang down from its position, one on the bottom edge
    // makes it rise.
    listRect->SetPivot(Vector2(0, below ? 1.0f : 0.0f));
    listRect->SetRect(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
                      Vector2(lowerLeft.x, below ? lowerLeft.y - kListGap : upperLeft.y + kListGap),
                      Vector2(width, height));
    if (parts.root && parts.root != listRect) parts.root->Stretch();
}

// Does nothing when the list is closed, so callers need not check.
void Dropdown::Hide() {
    for (Ref<GameObject>* r : {&list_, &blocker_}) {
        if (GameObject* go = r->get()) {
            go->SetActive(false);
            Object::Destroy(go);
        }
        *r = nullptr;
    }
    items_.clear();
}

void Dropdown::OnItemChosen(int index) {
    // Listeners told of the new value may destroy this dropdown, so the reference is tested before
    // Hide touches any member.
    Ref<Dropdown> self(this);
    SetValue(index);
    if (self) Hide();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left) Show();
}

void Dropdown::OnSubmit(BaseEventData&) {
    Show();
}
void Dropdown::OnCancel(BaseEventData&) {
    Hide();
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

}  // namespace engine
