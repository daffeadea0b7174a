/*
 * Tests the loaded catalogue against the content rules and returns one line of text for each
 * breach, changing no asset. Check starts from a copy of the references that failed to resolve,
 * then runs the checks in turn; all of them append to that one vector, either directly or through
 * Problems, which puts the asset's description in front. The catalogue must be loaded first, since
 * empty stores give the loops nothing to test. The checks are independent of each other, so each
 * one guards against null references itself even where another has reported them.
 */
#include <algorithm>
#include <cmath>

#include "engine/assets/AssetLoader.h"
#include "game/data/DataCatalogue.h"
#include "game/data/DataCatalogueTypes.h"
#include "game/data/DataFieldWalker.h"
#include "game/data/GeneratedWear.h"

// The content rules every shipped catalogue keeps. Run by the tests over the real data, so that a
// content change that breaks a rule fails the build instead of a player's drive.

namespace game {

using namespace catalogue;

namespace {

// Appends to a vector it doesn't own, which must outlive it. Lines added here and lines pushed
// straight onto that vector end up in one list, in call order.
class Problems {
  public:
    explicit Problems(std::vector<std::string>& out) : out_(out) {}
    // The format string is checked against the arguments at compile time, so a wrong placeholder
    // doesn't build.
    template <class T, class... Args>
    void Add(const T& asset, fmt::format_string<Args...> f, Args&&... args) {
        out_.push_back(Describe(asset) + ": " + fmt::format(f, std::forward<Args>(args)...));
    }

  private:
    std::vector<std::string>& out_;
};

// Tests the curve leaves of one asset and skips the rest. The key numbers in its messages count
// from 0.
struct CurveVisitor {
    const std::string& owner;
    std::vector<std::string>& out;
    template <class L>
    void Leaf(const std::string& path, const L& leaf) {
        if constexpr (std::is_same_v<L, engine::AnimationCurve>) {
            const auto& keys = leaf.keys();
            if (keys.empty()) out.push_back(fmt::format("{}: curve '{}' has no keys", owner, path));
            for (size_t i = 0; i < keys.size(); ++i) {
                const engine::Keyframe& k = keys[i];
                if (!std::isfinite(k.time) || !std::isfinite(k.value) || !std::isfinite(k.inTangent) ||
                    !std::isfinite(k.outTangent)) {
                    out.push_back(fmt::format("{}: curve '{}' key {} is not finite", owner, path, i));
                }
                // Written as "not less", so that equal times are reported as well as falling ones,
                // and so is a time that is not a number. With times 0, 5, 5 key 2 is reported.
                if (i > 0 && !(keys[i - 1].time < k.time)) {
                    out.push_back(fmt::format("{}: curve '{}' key {} is out of time order", owner, path, i));
                }
            }
        }
    }
    void Missing(const std::string&) {}
};

void CheckCurves(std::vector<std::string>& out) {
    // Goes through the whole type list, so a curve in a type added to DataTypes is tested without
    // a change here.
    ForEachType(DataTypes{}, [&]<class T>() {
        for (T* asset : DataCatalogue::All<T>()) {
            const std::string owner = Describe(*asset);
            CurveVisitor visitor{owner, out};
            std::string path;
            WalkDataFields(visitor, *asset, path);
        }
    });
}

// Compares the resolved pointers, not the names. An unresolved reference reads null and so matches
// no loaded asset.
template <class T>
bool Listed(const std::vector<DataRef<T>>& list, const T* asset) {
    return std::any_of(list.begin(), list.end(),
                       [asset](const DataRef<T>& ref) { return ref.get() == asset; });
}

// Every asset of a kind that is looked up by name must be in its catalogue list, or no lookup
// finds it.
template <class T>
void CheckListed(Problems& problems, const std::vector<DataRef<T>>& list, const char* listName) {
    for (T* asset : DataCatalogue::All<T>()) {
        if (!Listed(list, asset)) problems.Add(*asset, "is not in GameOptions.{}", listName);
    }
}

// The forward ratios in the order sequential shifting steps through them: the gearbox's ranges
// interleaved low/high, or its high range doubled through a two-speed axle.
std::vector<float> GlobalGearRatios(const GearBoxSpecs& gearbox, const DifferentialSpecs& differential) {
    // Example with both ranges in the gearbox: low 10, 6 and high 8, 5 give 10, 8, 6, 5.
    std::vector<float> lo = gearbox.gearsRatioLo;
    const std::vector<float>& hi = gearbox.gearsRatioHi;
    // The axle's low range counts just when the gearbox has none of its own. Example: high 4, 2
    // with axle ratios 4 and, in low, 5 gives low 4 × 5 / 4 = 5 and 2 × 5 / 4 = 2.5, so the result
    // is 5, 4, 2.5, 2. The test for a ratio above zero protects the division.
    if (lo.empty() && differential.hasLowRange() && differential.ratio > 0) {
        for (float ratio : hi) lo.push_back(ratio * differential.ratioLo / differential.ratio);
    }
    if (lo.empty()) return hi;
    std::vector<float> global;
    // Runs to the longer of the two lists, so surplus gears of one range follow without a partner:
    // low 10 and high 8, 5 give 10, 8, 5.
    for (size_t i = 0; i < std::max(lo.size(), hi.size()); ++i) {
        if (i < lo.size()) global.push_back(lo[i]);
        if (i < hi.size()) global.push_back(hi[i]);
    }
    return global;
}

// Each gear must have a strictly smaller ratio than the one before it, or a shift up would not be
// one. With high 4, 2 and axle ratios 4 and 9 the order is 9, 4, 4.5, 2, and the message names
// gears 2 and 3, counted from 1.
void CheckGearing(Problems& problems, const TruckSpecs& truck, const GearBoxSpecs& gearbox,
                  const DifferentialSpecs& differential) {
    const std::vector<float> ratios = GlobalGearRatios(gearbox, differential);
    if (ratios.empty()) problems.Add(truck, "gearbox '{}' has no forward gears", gearbox.name());
    for (size_t i = 1; i < ratios.size(); ++i) {
        if (!(ratios[i] < ratios[i - 1])) {
            problems.Add(truck, "gears {} and {} of '{}' with '{}' do not step up", i, i + 1, gearbox.name(),
                         differential.name());
            // One line per truck is enough: a single wrong ratio can upset several pairs.
            break;
        }
    }
}

// The file an asset was read from, or its type and name when it came from elsewhere.
template <class T>
std::string FileOf(const T& asset) {
    // Looks the file up by name, kind and type, because assets of different types may share a
    // name.
    for (const engine::AssetLocation& location : engine::AssetLoader::GetLocations(asset.name())) {
        if (location.kind == engine::AssetKind::Data && location.dataType == TypeName<T>())
            return location.path;
    }
    return Describe(asset);
}

// The engine multiplies its torque by the engaged ratio, so only a negative reverse ratio backs
// the truck up; a positive one drives it forwards with reverse engaged.
void CheckGearboxes(std::vector<std::string>& out) {
    for (const GearBoxSpecs* gearbox : DataCatalogue::All<GearBoxSpecs>()) {
        // Zero is reported too, and so is a value that is not a number, for which the comparison
        // is false.
        if (!(gearbox->reverseGearRatio < 0.0f)) {
            out.push_back(fmt::format(
                "{}: field 'reverseGearRatio' is {}; a reverse ratio must be below zero to drive backwards",
                FileOf(*gearbox), gearbox->reverseGearRatio));
        }
    }
}

// Serves trucks and trailers alike; `owner` is used just to name the vehicle in the messages,
// where axles count from 0.
template <class Owner>
void CheckAxles(Problems& problems, const Owner& owner, const std::vector<FullAxle>& axles) {
    if (axles.empty()) problems.Add(owner, "has no stock axles");
    for (size_t i = 0; i < axles.size(); ++i) {
        const FullAxle& axle = axles[i];
        // The tests below read through all four tyre and rim references, so an axle with a gap is
        // reported once and skipped.
        if (!axle.axleSpecs || !axle.tyreL || !axle.tyreR || !axle.rimL || !axle.rimR) {
            problems.Add(owner, "stock axle {} lacks its axle, tyres or rims", i);
            continue;
        }
        // Tyre and rim must agree on each side; the left and right wheels are not compared with
        // each other.
        if (axle.tyreL->isLowProfile != axle.rimL->isLowProfile ||
            axle.tyreR->isLowProfile != axle.rimR->isLowProfile) {
            problems.Add(owner, "stock axle {} puts a tyre on a rim of the other profile", i);
        }
        // The tyre must be strictly larger: equal radii are reported, as no rubber would stand out
        // beyond the rim.
        if (!(axle.tyreL->radius > axle.rimL->wcRadius) || !(axle.tyreR->radius > axle.rimR->wcRadius)) {
            problems.Add(owner, "stock axle {} has a tyre no larger than its rim", i);
        }
    }
}

void CheckTrucks(Problems& problems) {
    const auto& trailers = DataCatalogue::All<TrailerSpecs>();
    for (const TruckSpecs* truck : DataCatalogue::All<TruckSpecs>()) {
        // A truck that lacks a part still goes through the remaining tests, so they check again
        // each reference they read through.
        if (!truck->stockEngine || !truck->stockBattery || !truck->stockDifferential ||
            !truck->stockGearbox || !truck->stockLights || !truck->originalColors || !truck->minimumLicense) {
            problems.Add(*truck, "lacks a stock part, its lights, its colours or its licence");
        }
        // The truck refers to a colour asset, which in turn holds the list of colours; both must
        // be there.
        if (truck->originalColors && truck->originalColors->originalColors.empty()) {
            problems.Add(*truck, "has no factory colours");
        }
        if (truck->fuelCapacity <= 0) problems.Add(*truck, "has no fuel tank");
        // The test of `c.specs` keeps an unresolved entry from equalling a missing stock engine,
        // since null equals null and the truck would pass.
        const bool stockEngineOffered = std::any_of(
            truck->compatibleEngines.begin(), truck->compatibleEngines.end(),
            [&](const CompatibleEngines& c) { return c.specs && c.specs.get() == truck->stockEngine.get(); });
        if (!stockEngineOffered)
            problems.Add(*truck, "does not list its stock engine among its compatible engines");
        CheckAxles(problems, *truck, truck->stockAxles);
        // The order of the gears depends on gearbox and axle together, so the test needs both.
        if (truck->stockGearbox && truck->stockDifferential) {
            CheckGearing(problems, *truck, *truck->stockGearbox, *truck->stockDifferential);
        }
        // One trailer that lists the truck's type is enough. Weight and licence play no part in
        // this test.
        const bool pulls = std::any_of(trailers.begin(), trailers.end(), [&](const TrailerSpecs* trailer) {
            const auto& types = trailer->compatibleTruckType;
            return std::find(types.begin(), types.end(), truck->type) != types.end();
        });
        if (!pulls) problems.Add(*truck, "has no trailer it can pull");
    }
}

void CheckTrailers(Problems& problems) {
    for (const TrailerSpecs* trailer : DataCatalogue::All<TrailerSpecs>()) {
        if (!trailer->stockLights || !trailer->minimumLicense)
            problems.Add(*trailer, "lacks its lights or licence");
        // CheckTrucks pairs vehicles through this list, so a trailer with an empty one counts for
        // no truck.
        if (trailer->compatibleTruckType.empty()) problems.Add(*trailer, "fits no truck type");
        if (trailer->loadsCompatible.empty()) problems.Add(*trailer, "carries no cargo");
        CheckAxles(problems, *trailer, trailer->stockAxles);
    }
}

// Works on the cargo lists of trucks and trailers alike, as long as the entries have a `specs`
// reference. `load` must not be null, or an unresolved entry would match it.
template <class List>
bool Carries(const List& list, const LoadSpecs* load) {
    return std::any_of(list.begin(), list.end(),
                       [load](const auto& entry) { return entry.specs.get() == load; });
}

void CheckLoads(Problems& problems) {
    for (const LoadSpecs* load : DataCatalogue::All<LoadSpecs>()) {
        if (!load->minimumLicense) problems.Add(*load, "has no licence");
        // Becomes true with the first vehicle that lists the cargo and stays true; trucks and
        // trailers count equally.
        bool carried = false;
        for (const TruckSpecs* truck : DataCatalogue::All<TruckSpecs>())
            carried |= Carries(truck->loadsCompatible, load);
        for (const TrailerSpecs* trailer : DataCatalogue::All<TrailerSpecs>()) {
            carried |= Carries(trailer->loadsCompatible, load);
        }
        if (!carried) problems.Add(*load, "is carried by no truck or trailer");
    }
}

// Takes the order of GameOptions.Licenses as the player's progress and holds the links and the
// points of the licences against it.
void CheckLicenses(Problems& problems, const GameOptions& options) {
    const auto& licenses = options.Licenses;
    for (size_t i = 0; i < licenses.size(); ++i) {
        const LicenseSpecs* license = licenses[i].get();
        if (!license) continue;  // reported as unresolved
        if (license->LicenseName != license->name()) {
            problems.Add(*license, "is saved by its name '{}', which must be its asset name",
                         license->LicenseName);
        }
        if (license->minPriceXkm > license->maxPriceXkm)
            problems.Add(*license, "pays a minimum above its maximum");
        // Null after the last entry, so the last licence must lead nowhere. With three licences
        // the links must run 0 to 1, 1 to 2, and 2 to null.
        const LicenseSpecs* next = i + 1 < licenses.size() ? licenses[i + 1].get() : nullptr;
        if (license->nextLicense.get() != next)
            problems.Add(*license, "does not lead to the next licence of the list");
        // The points must rise strictly: with 100 and 100 the second licence is reported, because
        // that is the one to change.
        if (next && next->requieredPoints <= license->requieredPoints) {
            problems.Add(*next, "needs no more experience than the licence before it");
        }
    }
}

void CheckEngines(Problems& problems) {
    for (const EngineSpecs* engine : DataCatalogue::All<EngineSpecs>()) {
        if (!engine->stockEngineLubricant || !engine->stockRefrigerant || !engine->engineSoundSpecs) {
            problems.Add(*engine, "lacks its oil, coolant or sounds");
        }
        // All four steps are strict, so two equal neighbours are reported. One message covers the
        // whole chain and doesn't tell which step failed.
        if (!(engine->minRPMToRun < engine->RPMRalenti && engine->RPMRalenti < engine->RPMMax &&
              engine->RPMMax < engine->RPMCut && engine->RPMCut < engine->RPMBlow)) {
            problems.Add(*engine, "needs stall < idle < maximum < cut < blow rpm");
        }
        const auto& points = engine->engineCurve;
        // Two points are the least that span a range of rpm. With no points at all, this is the
        // only message, as the loop doesn't run.
        if (points.size() < 2) problems.Add(*engine, "has fewer than two torque points");
        for (size_t i = 0; i < points.size(); ++i) {
            if (!std::isfinite(points[i].value) || points[i].value <= 0) {
                problems.Add(*engine, "torque point {} is not a positive number", i);
            }
            // Equal rpm are reported as well, since two torques at one speed leave no span to
            // interpolate over.
            if (i > 0 && points[i].rpm <= points[i - 1].rpm)
                problems.Add(*engine, "torque point {} is out of rpm order", i);
        }
    }
}

// The useful lives against the wear the generator gives a used or lent vehicle, in odometer km: a
// life lasts UL × kUseHoursPerModelHour km. The worst case must leave each part working: rings and
// rods above 0 (at 0 the engine stops), a gearbox and a clutch above 20 % (below they jump out of
// gear and slip); the other parts wear by shares of their own lives, which any life above 0 keeps.
struct LifeField {
    const char* name;
    float GameOptions::*life;
    float minHealth;  // % the worst generated use must leave
};

// The names must match those compared in WorstUseKm: a gearbox, final drive, clutch, ring or rod
// entry with another spelling would get a use of 0 there and skip the wear test. The last column
// is an exclusive limit, so exactly 20 % is too little.
constexpr LifeField kLifeFields[] = {
    {"airFilterUL", &GameOptions::airFilterUL, 0},
    {"ringsUL", &GameOptions::ringsUL, 0},
    {"connectingRodsUL", &GameOptions::connectingRodsUL, 0},
    {"waterPumpUL", &GameOptions::waterPumpUL, 0},
    {"radiatorUL", &GameOptions::radiatorUL, 0},
    {"alternatorUL", &GameOptions::alternatorUL, 0},
    {"airCompressorUL", &GameOptions::airCompressorUL, 0},
    {"gearBoxUL", &GameOptions::gearBoxUL, 20},
    {"gearBoxOilUL", &GameOptions::gearBoxOilUL, 0},
    {"differentialUL", &GameOptions::differentialUL, 0},
    {"differentialOilUL", &GameOptions::differentialOilUL, 0},
    {"clutchUL", &GameOptions::clutchUL, 20},
};

// The largest use, km, a generated used or lent truck of the model has put on the part of `field`.
double WorstUseKm(const LifeField& field, const TruckSpecs& truck) {
    using W = GeneratedWear;
    const double odometer = W::MaxOdometer(truck.minYearModel);
    const double rebuilt = double(W::kRebuiltEngineMaxHours) * 80.0;
    const std::string name = field.name;
    // Rings and rods take the worse of two cases: the engine of a used truck, whose use grows with
    // the odometer, and a rebuilt one, whose use has a fixed maximum.
    if (name == "ringsUL" || name == "connectingRodsUL")
        return std::max(odometer * double(W::kUsedEngineHoursPerHour), rebuilt);
    // A used gearbox, final drive and clutch run at most the odometer (the clutch's draw is held to
    // its gearbox's hours).
    if (name == "gearBoxUL" || name == "differentialUL" || name == "clutchUL") return odometer;
    // Zero tells CheckLives to test just that the life is positive.
    return 0.0;
}

// Holds each life in the table against the hardest generated use on each truck model, so one short
// life can give a line per truck.
void CheckLives(Problems& problems, const GameOptions& options) {
    for (const LifeField& field : kLifeFields) {
        const float life = options.*field.life;
        // Leaves out the wear test for this part, which would divide by the life.
        if (!(life > 0.0f)) {
            problems.Add(options, "{} is {}: the part would be worn out from new", field.name, life);
            continue;
        }
        const double lifeKm = double(life) * double(GameOptions::kUseHoursPerModelHour);
        for (const TruckSpecs* truck : DataCatalogue::All<TruckSpecs>()) {
            const double used = WorstUseKm(field, *truck);
            // Example: a life of 1 000 000 km with 850 000 km used leaves 15 %, which is too
            // little for a gearbox (20) but enough for rings (0). Use beyond the life gives a
            // negative figure, which the message shows as 0.
            const double left = 100.0 * (1.0 - used / lifeKm);
            if (used > 0.0 && !(left > double(field.minHealth))) {
                problems.Add(options,
                             "{} {} lasts {:.0f} km of odometer; a generated used or lent '{}' may have run "
                             "{:.0f} km on it, leaving {:.0f} % (it needs more than {:.0f} %)",
                             field.name, life, lifeKm, truck->name(), used, std::max(left, 0.0),
                             field.minHealth);
            }
        }
    }
    // Oils carry their life in their own asset, so they are tested one by one and not through the
    // table.
    for (const LubricantSpecs* oil : DataCatalogue::All<LubricantSpecs>()) {
        if (oil->usefulLife <= 0)
            problems.Add(*oil, "usefulLife is {}: the oil would be spent from new", oil->usefulLife);
    }
}

// Generated tyres against their lives: a lent one keeps a new tyre's burst limits (above 85 %), a
// used one stays above the weakest (30 %).
template <class Owner>
void CheckTyreLives(Problems& problems, const Owner& owner, double odometer) {
    using W = GeneratedWear;
    for (const FullAxle& axle : owner.stockAxles) {
        // Both sides are tested separately, so a tyre model fitted to several wheels is reported
        // once for each. A missing tyre is left to CheckAxles.
        for (const TyreSpecs* tyre : {axle.tyreL.get(), axle.tyreR.get()}) {
            if (!tyre) continue;
            const double life = tyre->usefulLife;
            // The constants are taken as exclusive limits, hence the 1 subtracted, and a tyre
            // can't have run further than the vehicle itself.
            const double used = std::min(double(W::kUsedTyreMaxKms - 1), odometer);
            const double lent = std::min(double(W::kCompanyTyreMaxKms - 1), odometer);
            // The life is tested first, so neither division is reached with zero. Example: a life
            // of 100 000 km with 60 000 used and 10 000 lent leaves 40 % and 90 % and passes; with
            // 20 000 lent, 80 % is left and the tyre is reported.
            if (!(life > 0.0) || 100.0 * (1.0 - used / life) <= 30.0 || 100.0 * (1.0 - lent / life) <= 85.0) {
                problems.Add(owner,
                             "tyre '{}' lasts {:.0f} km: a generated used one ({:.0f} km) must keep more "
                             "than 30 % and a lent one ({:.0f} km) more than 85 %",
                             tyre->name(), life, used, lent);
            }
        }
    }
}

// Trucks pass the highest odometer of their oldest model year. Trailers pass the used-tyre limit
// itself, which is above the limit less 1 and so never lowers the used figure.
void CheckGeneratedTyres(Problems& problems) {
    for (const TruckSpecs* truck : DataCatalogue::All<TruckSpecs>())
        CheckTyreLives(problems, *truck, GeneratedWear::MaxOdometer(truck->minYearModel));
    // A trailer's tyres are drawn without an odometer to hold them to.
    for (const TrailerSpecs* trailer : DataCatalogue::All<TrailerSpecs>())
        CheckTyreLives(problems, *trailer, double(GeneratedWear::kUsedTyreMaxKms));
}

}  // namespace

std::vector<std::string> DataCatalogue::Check() {
    // A copy, so the checks add their lines without touching the catalogue's own list.
    std::vector<std::string> out = loadProblems();
    // Refers to `out`, so the checks that take `problems` and those that take `out` fill the same
    // list.
    Problems problems(out);
    CheckCurves(out);
    CheckTrucks(problems);
    CheckTrailers(problems);
    CheckLoads(problems);
    CheckEngines(problems);
    CheckGearboxes(out);
    CheckGeneratedTyres(problems);
    // These checks read the lives and lists of GameOptions and are skipped when there is none, as
    // before Load.
    if (const GameOptions* options = gameOptions()) {
        CheckLives(problems, *options);
        CheckLicenses(problems, *options);
        // Each list is named by hand here, so a new catalogue list is not checked until it gets a
        // line of its own.
        CheckListed(problems, options->trucks, "trucks");
        CheckListed(problems, options->trailers, "trailers");
        CheckListed(problems, options->Licenses, "Licenses");
        CheckListed(problems, options->loads, "loads");
        CheckListed(problems, options->lubricants, "lubricants");
        CheckListed(problems, options->refrigerants, "refrigerants");
        CheckListed(problems, options->tyres, "tyres");
        CheckListed(problems, options->rims, "rims");
        CheckListed(problems, options->gearboxes, "gearboxes");
        CheckListed(problems, options->batteries, "batteries");
        CheckListed(problems, options->differentials, "differentials");
        CheckListed(problems, options->engines, "engines");
        CheckListed(problems, options->axles, "axles");
        CheckListed(problems, options->engineSounds, "engineSounds");
    }
    return out;
}

}  // namespace game
