#pragma once

#include <csignal>

namespace engine {

// SIGTERM and SIGINT end a run at the next frame like the window's close button, so the stored
// settings are committed and the exit code is 0. Installed for the life of the object; the previous
// handlers come back after.
class QuitSignals {
  public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // True once a signal came; logs it the first time.
    bool Received();

  private:
    struct sigaction oldTerm_ {};
    struct sigaction oldInt_ {};
    bool logged_ = false;
};

// OnApplicationQuit on every active behaviour, as a run ends.
void BroadcastApplicationQuit();

}  // namespace engine
