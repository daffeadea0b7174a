#pragma once

#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "game/core/PlayerMessages.h"
#include "game/core/Singleton.h"
#include "game/ui/hud/HudIcons.h"

namespace engine {
class Sprite;
}

namespace game {

class LiveMessage;

// Fills the drive's one message line with the game's notices: tolls, crashes, blocked actions and
// hints, and any caller's own text and icon. A new message replaces the one shown; there is no queue.
// Without a HUD in the scene it makes a line of its own.
class LiveMessageManager : public Singleton<LiveMessageManager> {
  public:
    engine::Ref<LiveMessage> message;

    std::shared_ptr<engine::Sprite> prohibido, warning, choque, semaforo, bloqueado, learn, peaje, bonus,
        battery, fuel, engine;
    float prohibidoScale = 1, warningScale = 1, choqueScale = 1, semaforoScale = 1, bloqueadoScale = 1,
          learnScale = 1, peajeScale = 1, bonusScale = 1, batteryScale = 1, fuelScale = 1, engineScale = 1;

    void Awake() override;
    void OnDestroy() override;

    void CobroPeaje();
    void CobroPeajeBonus(int price);
    void CobroPeajeEmpresa();
    void ChoquePenalty();
    void ChoquePenaltyLostBonus();
    void SemaforoPenalty();
    void SemaforoPenaltyLostBonus();
    void Bloqueado(const std::string& text);
    void Learn(const std::string& text);
    void Custom(const std::string& text, int destructTime, std::shared_ptr<engine::Sprite> icon, float scale);
    // The icons the layers below the UI name.
    void Custom(const std::string& text, int destructTime, LiveMessageIcon icon, float scale);
    void Close();

    // What the line shows now; empty while it is hidden.
    std::string ShownText() const;
    const engine::Sprite* ShownIcon() const;

  private:
    void Fill(const std::string& text, int hideTime, const std::shared_ptr<engine::Sprite>& icon,
              float scale);
    void EnsureLine();

    engine::Ref<engine::GameObject> ownCanvas_;
    engine::EventHandle parkedCrash_, trafficCrash_, toll_;
};

}  // namespace game
