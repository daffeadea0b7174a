#pragma once

namespace engine {

// A source of device input (SDL devices, a scripted timeline). Back ends write what happens through
// InputFeed; Input latches it once per frame.
class InputBackend {
  public:
    virtual ~InputBackend() = default;
    // Called at the start of every frame, just before the frame's input is latched.
    virtual void Poll() {}
    virtual bool touchSupported() const { return false; }
    virtual bool mousePresent() const { return false; }
};

}  // namespace engine
