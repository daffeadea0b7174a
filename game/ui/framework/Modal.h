#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The scene's message box: a panel over a dimmed screen with a title, a message and a row of
// buttons. Every button closes the box before it runs its action, so an action may open the box
// again. A request made while a box is shown waits its turn: boxes are shown one after the other in
// the order asked, never replacing one the player has not answered.
class Modal : public Singleton<Modal> {
  public:
    using Action = std::function<void()>;

    engine::Ref<engine::GameObject> modalBackground;
    engine::Ref<engine::GameObject> modalCartel;
    engine::Ref<engine::Text> modalCartelTitle;
    engine::Ref<engine::Text> modalCartelMessage;
    engine::Ref<engine::Transform> modalCartelButtonContainer;

    // What the last box shown said.
    std::string lastTitle;
    std::string lastText;
    int shownCount = 0;

    void Awake() override;
    void OnDestroy() override;

    // One close button.
    void CartelAdvice(const std::string& title, const std::string& text);
    // "No" then "Yes".
    void CartelYesNo(const std::string& title, const std::string& text, Action yesEvent, Action noEvent);
    void CartelTwoOptions(const std::string& title, const std::string& text, const std::string& optionA,
                          const std::string& optionB, Action optionAEvent, Action optionBEvent);

    // An answer that goes to `owner` only while it lives: the box stays up across a scene change
    // (a level's reason for going back to the menu is read in the menu), and a screen of the scene
    // that asked may be gone by the time the player answers.
    template <class T, class F>
    static Action WhileAlive(T* owner, F answer) {
        return [owner = engine::Ref<T>(owner), answer = std::move(answer)] {
            if (T* alive = owner.get()) answer(*alive);
        };
    }

    bool IsShown() const;
    // Boxes asked for while one is shown.
    size_t PendingCount() const { return pending_.size(); }
    // The buttons of the box shown, in their order.
    std::vector<engine::Button*> Buttons() const;

  private:
    struct ButtonEntry {
        // A text id read when the box is shown, or the caller's own label.
        std::string label;
        bool translate = false;
        Action action;
        std::string english;  // the label while no pack has it
    };
    struct Request {
        std::string title;
        std::string text;
        std::vector<ButtonEntry> buttons;
    };

    void Ask(Request request);
    void Show(const Request& request);
    void CloseCartel();
    void BuildLayout();

    std::deque<Request> pending_;
    engine::Ref<engine::GameObject> ownCanvas_;
};

}  // namespace game
