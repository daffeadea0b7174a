#pragma once

#include <string_view>
#include <vector>

#include "game/data/GameOptions.h"

namespace game {

// Turns an asset name from a save or job record back into its data asset. Works over the catalogue
// lists of the live GameOptions (the registered source's, such as the bootstrap's, else the loaded
// catalogue's).
//
// Trucks, trailers and licences match exactly; every other kind ignores letter case, folding only
// ASCII letters so that "I" and "i" match whatever the system language is. The first match in list
// order wins. A missing name gives null and an error line; what it means is the caller's decision.
class ResourcesManager {
  public:
    static GameOptions* Options();
    // The live GameOptions, or the defaults of a fresh asset when none is loaded.
    static const GameOptions& OptionsOrDefaults();
    // Where the live GameOptions come from before the catalogue's own; null when it has none.
    using OptionsSource = GameOptions* (*)();
    static void SetOptionsSource(OptionsSource source) { optionsSource_ = source; }

    static std::vector<DataRef<TruckSpecs>>& GetTrucks();
    static std::vector<DataRef<TrailerSpecs>>& GetTrailers();
    static std::vector<DataRef<LicenseSpecs>>& GetLicenses();
    static std::vector<DataRef<LoadSpecs>>& GetLoads();
    static std::vector<DataRef<LubricantSpecs>>& GetLubricants();
    static std::vector<DataRef<RefrigerantSpecs>>& Getrefrigerants();

    static TruckSpecs* GetTruckSpec(std::string_view name);
    static TrailerSpecs* GetTrailerSpec(std::string_view name);
    static LicenseSpecs* GetLicenseSpec(std::string_view name);
    static LoadSpecs* GetLoadSpec(std::string_view name);
    static LoadSpecs* GetLoadSpec(LoadItem item);
    static LubricantSpecs* GetLubricant(std::string_view name);
    static RefrigerantSpecs* GetRefrigerant(std::string_view name);
    static EngineSpecs* GetEngine(std::string_view name);
    static AxleSpecs* GetAxle(std::string_view name);
    static TyreSpecs* GetTyre(std::string_view name);
    static RimSpecs* GetRim(std::string_view name);
    static BattSpecs* GetBattery(std::string_view name);
    static DifferentialSpecs* GetDifferential(std::string_view name);
    static GearBoxSpecs* GetGearbox(std::string_view name);
    static EngineSoundSpecs* GetEngineSound(std::string_view name);

  private:
    static inline OptionsSource optionsSource_ = nullptr;
};

}  // namespace game
