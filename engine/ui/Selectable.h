#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;
class Sprite;
class Image;
class Animator;

// Base of the controls: interactable or not (also through canvas groups above), and a look per
// state (normal, highlighted under the pointer, pressed, selected, disabled) shown by tinting the
// target graphic, swapping its sprite or firing animator triggers.
class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    struct SpriteState {
        std::shared_ptr<Sprite> highlightedSprite;
        std::shared_ptr<Sprite> pressedSprite;
        std::shared_ptr<Sprite> selectedSprite;
        std::shared_ptr<Sprite> disabledSprite;
    };

    Selectable();
    ~Selectable() override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Its own flag and every canvas group above allow interaction.
    bool IsInteractable() const;

    Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    // Takes effect at once, in the current state.
    void SetColors(const ColorBlock& colors);
    const SpriteState& spriteState() const { return spriteState_; }
    void SetSpriteState(const SpriteState& s);
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* g);
    // The target graphic as an image (for sprite swaps).
    Image* image() const;

    SelectionState currentSelectionState() const;
    // Re-applies the look of the current state (instant: without fading).
    void RefreshState(bool instant);
    void Select();

    static const std::vector<Selectable*>& allSelectables();

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override { RefreshState(true); }

    // Raises one of the control's events with copies of the values; a listener may destroy the
    // control (and the event) at once, which ends the dispatch. False when one did.
    template <typename... A, typename... V>
    bool Notify(Event<A...>& event, V... values) {
        Ref<Selectable> self(this);
        event.Invoke(values...);
        return static_cast<bool>(self);
    }

  protected:
    // The pointer is down on it (pressed look) as counted per pointer, so two fingers need both up.
    bool isPointerDown() const { return pointersDown_ > 0; }
    bool isPointerInside() const { return pointersInside_ > 0; }
    virtual void DoStateTransition(SelectionState state, bool instant);

  private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState spriteState_;
    Ref<Graphic> targetGraphic_;
    bool explicitTarget_ = false;
    std::shared_ptr<Sprite> normalSprite_;
    bool hasNormalSprite_ = false;
    int pointersDown_ = 0;
    int pointersInside_ = 0;
    bool hasSelection_ = false;
};

}  // namespace engine
