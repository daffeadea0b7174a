#pragma once

#include "engine/core/Core.h"
#include "engine/core/Registered.h"
#include "game/control/PropActionType.h"

namespace game {

// The service zone the truck stands in, as the on-foot panel and the action areas read it.
enum class TruckServiceZone { None, MenuDiagnosis, Surtidor, Taller, Inflador };

// Service panels the on-foot panel opens and closes.
enum class OnFootPanel { Capot, Surtidor, Inflador, Taller };

// The part points the on-foot panel shows: the coupling lever and the two crank points.
enum class OnFootPartPoint { BarraEnganche, MalacateMas, MalacateMenos };

// What the on-foot panel and the action areas need of the truck, the trailer and the workshop, and
// the news those layers send back. The game registers one at start-up; without one there is no
// zone, no trailer, every wheel on the ground and the panel's services do nothing.
class OnFootServices {
  public:
    class Port {
      public:
        virtual ~Port() = default;
        virtual int TruckWheelsGrounded() = 0;
        virtual TruckServiceZone TruckZone() = 0;
        virtual bool JobHasTrailer() = 0;
        virtual bool LevelHasTrailer() = 0;
        virtual bool TrailerCoupled() = 0;
        virtual void OpenPanel(OnFootPanel panel) = 0;
        virtual void ClosePanel(OnFootPanel panel) = 0;
        // Deselects the UI's selected part point, if any.
        virtual void DeselectCurrentPartPoint() = 0;
        virtual void HideTruckPartPoints(bool andDeselect) = 0;
        virtual void ShowPartPoints(OnFootPartPoint kind) = 0;
        virtual void CloseHood() = 0;
        virtual void UnhookTrailer() = 0;
        virtual void MoveCouplingLever() = 0;
        // One crank step: legs down (false) or up (true) 0.01, and the lever turns `leverDegrees`.
        virtual void CrankLegs(bool up, float leverDegrees) = 0;
        virtual void ShowCrankLever(bool show) = 0;
        virtual void SetKingpinCamera(bool on) = 0;
    };

    using Signal = engine::Event<>;
    using PartPointClicked = engine::Event<OnFootPartPoint>;

    // Raised by the layers above: the tyre-pressure window or a workshop mode opened / closed, the
    // trailer began to uncouple / was coupled, a hold-to-charge action started / stopped, an on-foot
    // part point was clicked.
    static inline Signal onServiceWindowOpen;
    static inline Signal onServiceWindowClose;
    static inline Signal onTrailerStartUnhook;
    static inline Signal onTrailerHook;
    static inline Signal onStartCharge;
    // The same start, saying what is being filled (raised with onStartCharge).
    static inline engine::Event<PropActionType> onStartChargeOf;
    static inline Signal onStopCharge;
    static inline PartPointClicked onClickPointPart;

    static Port* port() { return port_.get(); }
    static void SetPort(Port* port) { port_.Set(port); }
    static void ClearPort(const Port* port) { port_.Clear(port); }

  private:
    static inline engine::Registered<Port> port_;
};

}  // namespace game
