#pragma once

#include "engine/core/Registered.h"

#include <memory>

namespace game {

struct PlayerProfile;
struct TruckSaveData;

// What the profile's owner offers the records: the one live profile, and taking in a profile that
// replaces it (a cloud save). Declared here so that records reach the live profile without knowing
// who keeps it.
class ProfileOwner {
  public:
    virtual ~ProfileOwner() = default;
    virtual PlayerProfile* LiveProfile() = 0;
    // Adopts `incoming` as the live profile, brings it up to date and saves it.
    virtual void AdoptMergedProfile(std::shared_ptr<PlayerProfile> incoming) = 0;
};

// The records in play, filled in by their owners when they start and cleared when they go.
class LiveRecords {
  public:
    static ProfileOwner* profileOwner() { return profileOwner_.get(); }
    static void SetProfileOwner(ProfileOwner* owner) { profileOwner_.Set(owner); }
    static void ClearProfileOwner(const ProfileOwner* owner) { profileOwner_.Clear(owner); }
    // The live profile, or null before its owner has one.
    static PlayerProfile* profile() { return profileOwner_ ? profileOwner_->LiveProfile() : nullptr; }

    // The record of the truck being driven in the level, or null outside a level.
    using TruckInPlay = TruckSaveData* (*)();
    static TruckSaveData* truckInPlay() { return truckInPlay_ ? truckInPlay_() : nullptr; }
    static void SetTruckInPlay(TruckInPlay source) { truckInPlay_ = source; }

  private:
    static inline engine::Registered<ProfileOwner> profileOwner_;
    static inline TruckInPlay truckInPlay_ = nullptr;
};

}  // namespace game
