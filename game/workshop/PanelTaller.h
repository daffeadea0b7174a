#pragma once

#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class MultiLevelButtons;
class PointPartSelector;
class VehiclePartSelector;

// The workshop's modes: what a tapped tyre, body or paint point does.
enum class BolitasMode { Mecanica, Ruedas, Inflador, Luces, Suspension, Color, Skin };

// The on-foot workshop screen while the truck stands in a workshop zone: a bar of mode buttons
// (mechanics, body repair, suspension, lights, wheels, inflate, paint with colour and skins). A mode
// shows its part points; a tapped point arms the repair button for its part or opens its panel.
class PanelTaller : public Singleton<PanelTaller> {
  public:
    // Names of the mode buttons in the category tree.
    static constexpr const char* kMecanicaButton = "mecanica";
    static constexpr const char* kBodyRepairButton = "chapa";
    static constexpr const char* kSuspensionButton = "suspension";
    static constexpr const char* kLucesButton = "luces";
    static constexpr const char* kRuedasButton = "ruedas";
    static constexpr const char* kInflarButton = "inflar";
    static constexpr const char* kPintarButton = "pintar";
    static constexpr const char* kPintarColorButton = "pintar_color";
    static constexpr const char* kPintarSkinButton = "pintar_skin";
    static constexpr const char* kBackButton = "back";
    // A job trailer nearer than this to the truck keeps the suspension closed, m.
    static constexpr float kSuspensionTrailerDistance = 8.0f;

    engine::Ref<MultiLevelButtons> botones;
    engine::Ref<engine::Button> buttonRepair;
    engine::Ref<engine::Text> buttonRepairText;
    // Beside the repair button while the engine point is chosen: the engine panel of live bars.
    engine::Ref<engine::Button> buttonEnginePanel;
    engine::Ref<VehiclePartSelector> partSelector;
    static inline BolitasMode bolitasMode = BolitasMode::Mecanica;

    // Raised when a mode is chosen, and when back leaves a first-level mode.
    static inline engine::Event<> onOpen;
    static inline engine::Event<> onClose;

    static PanelTaller* Ensure();

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    void Open();
    void Close();
    bool IsOpen() const;
    void Show();
    void Hide();
    void DeselectBolita();
    void HideBolitas();
    void SelectPointPart(PointPartSelector& point);

    void OnClickMecanica();
    void OnClickBodyRepair();
    void OnClickSuspension();
    void OnClickLuces();
    void OnClickRuedas();
    void OnClickInflar();
    void OnClickPintar();
    void OnClickPintarColor();
    void OnClickPintarSkin();
    void OnClickBack();
    void ConfirmBodyRepair();
    void CloseAllPanels();

    // The back button and one mode button, hidden while a panel owns the screen.
    void ShowBackAndMode(const char* modeButton, bool show);
    // The tree's button of that name, or null.
    engine::Button* ModeButton(const char* name) const;

  private:
    bool TruckOwned() const;
    bool RefuseNotOwned() const;
    void ChooseMode(BolitasMode mode);
    void ArmRepair(const char* textId);
    engine::EventHandle clicked_;
    bool modeOpen_ = false;  // a mode was chosen and not backed out of
};

}  // namespace game
