#pragma once

namespace game {

// The speed the cab's panel shows the driver, and the one the cruise control takes as its set speed:
// the body's speed sampled every 0.2 s and held in between, limited to 0..299, in km/h or, with the
// miles unit, mph.
class SpeedReadout {
  public:
    static constexpr float kMilesPerKm = 0.621371f;
    static constexpr float kRefreshInterval = 0.2f;  // s

    float speed = 0.0f;  // km/h, or mph with the miles unit
    bool useMiles = false;

    // One frame of `dt` seconds with the body at `kmhRigidbody` km/h; the first frame samples at once.
    void Update(float dt, float kmhRigidbody);

  private:
    float refreshTimer_ = 0.0f;  // s until the next sample
};

}  // namespace game
