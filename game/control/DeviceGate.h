#pragma once

#include "engine/core/Registered.h"

namespace game {

// In a driving-school lesson a key or controller button works a HUD action only while the lesson
// lets that action's HUD control answer; the lesson in play fills this in. Without one, no device
// press of a HUD action counts in the school.
class DeviceGate {
  public:
    virtual ~DeviceGate() = default;
    // Whether a device press of the input channel `channel` may count now.
    virtual bool DeviceMayWork(int channel) const = 0;

    static bool Open(int channel) { return gate_ && gate_->DeviceMayWork(channel); }
    static void Set(const DeviceGate* gate) { gate_.Set(gate); }
    static void Clear(const DeviceGate* gate) { gate_.Clear(gate); }

  private:
    static inline engine::Registered<const DeviceGate> gate_;
};

}  // namespace game
