#pragma once

namespace game {

class LevelManager;

// The places of the driving school's map the lessons use, made once the lesson's rig stands in the
// yard: "SPSurtidorForTutorial" at a pump of the school's gas station, where lesson 4's pump zone
// goes, and "SP_TruckForLesson5" just ahead of the trailer at its home, facing as it does, from
// where a short straight reverse puts the truck's fifth wheel under its kingpin.
class DrivingSchoolYard {
  public:
    static constexpr float kCouplingGap = 2.5f;  // m between the fifth wheel and the kingpin at the start

    static void AddLessonPoints(LevelManager& level);
};

}  // namespace game
