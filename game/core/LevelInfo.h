#pragma once

#include "engine/core/Registered.h"

namespace game {

// How the running level is played: `Tutorial` is a driving-school lesson.
enum class LevelMode { Gameplay, Tutorial, Debug };

// What the running level tells the layers below it (input, truck): its mode and map scale. The level
// manager is the source while a level runs; without one, a gameplay level of scale 1.
class LevelInfo {
  public:
    class Source {
      public:
        virtual ~Source() = default;
        virtual LevelMode levelMode() const = 0;
        virtual int levelMapScale() const = 0;  // multiplies fuel use, wear and tyre distance
    };

    static LevelMode mode() { return source_ ? source_->levelMode() : LevelMode::Gameplay; }
    static int mapScale() { return source_ ? source_->levelMapScale() : 1; }
    static bool isTutorial() { return mode() == LevelMode::Tutorial; }

    static void SetSource(const Source* source) { source_.Set(source); }
    static void ClearSource(const Source* source) { source_.Clear(source); }

  private:
    static inline engine::Registered<const Source> source_;
};

}  // namespace game
