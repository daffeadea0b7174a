/*
 * Checks the game's real data together with the clips built for it: that the keys named in the
 * data load, and that the sounds suit the records that use them. The catalogue is loaded once for
 * the suite, and a walk over its records gathers the clip keys that the tests go through. Clips
 * are then fetched by key and kept until the suite ends, so tests share them instead of loading
 * them again. What a clip should sound like comes partly from the data, such as engine speed and
 * cylinder count, and partly from fixed limits on loudness, length and tone.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "DataSounds.h"
#include "HvPaths.h"
#include "Recipes.h"
#include "SoundMeasures.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "game/data/DataCatalogue.h"
#include "game/data/DataCatalogueTypes.h"
#include "game/data/GameSounds.h"
#include "game/data/DataFieldWalker.h"

using namespace game;
using namespace soundtest;

namespace {

// Every audio clip reference in every loaded data asset, found through the records' own fields.
struct ClipKeyVisitor {
    // Refers to the suite's own map, so what each short-lived visitor finds adds up across all
    // assets.
    std::map<std::string, std::string>& keys;  // key -> where it is named
    std::string owner;
    template <class L>
    void Leaf(const std::string& path, L& leaf) {
        if constexpr (std::is_same_v<L, AssetReferenceAudioClip>) {
            // An empty key means the field has no clip, which is allowed. A key named in several
            // places keeps the first place found, so it is tested once and reported with one
            // owner.
            if (!leaf.runtimeKey().empty()) keys.try_emplace(leaf.runtimeKey(), owner + " " + path);
        }
    }
    void Missing(const std::string&) {}
};

// The shipped data catalogue with the clips the build generated.
class ShippedSounds : public ::testing::Test {
  protected:
    // The resets come first because this state is global to the process and another suite may have
    // left some behind. The folders and the clip loader are then registered afresh, before the
    // catalogue loads.
    static void SetUpTestSuite() {
        engine::Runtime::Reset();
        DataCatalogue::Unload();
        engine::AssetLoader::Reset();
        engine::AssetCatalog::AddDefaultFolders();
        engine::AudioClip::RegisterAssetLoader();
        ASSERT_TRUE(DataCatalogue::Load());
        // The lambda runs once for each data type, with T as that type. It needs no capture
        // because keys_ is static.
        catalogue::ForEachType(catalogue::DataTypes{}, []<class T>() {
            for (T* asset : DataCatalogue::All<T>()) {
                ClipKeyVisitor visitor{keys_, catalogue::Describe(*asset)};
                std::string path;
                WalkDataFields(visitor, *asset, path);
            }
        });
    }
    static void TearDownTestSuite() {
        // Handles go back before the loader is reset. As loaded_ is static, they would otherwise
        // stay in it after the loader had started over.
        for (auto& [key, handle] : loaded_) engine::AssetLoader::Release(handle);
        loaded_.clear();
        DataCatalogue::Unload();
        engine::AssetLoader::Reset();
        engine::Runtime::Reset();
    }

    // The clip of `key`, loaded once for the suite; null when it does not load.
    static engine::AudioClip* Clip(const std::string& key) {
        // A failed load is remembered as well, so asking again gives null at once without a second
        // try. The handle in loaded_ is released only when the suite ends; callers use the pointer
        // and must not release the clip themselves.
        auto it = loaded_.find(key);
        if (it == loaded_.end()) {
            it = loaded_.emplace(key, engine::AssetLoader::LoadAssetAsync<engine::AudioClip>(key)).first;
            it->second.WaitForCompletion();
        }
        return it->second.status() == engine::AsyncOperationStatus::Succeeded ? it->second.result() : nullptr;
    }
    // An empty result stands for a clip that did not load, so check for it before measuring.
    static std::vector<double> Samples(const std::string& key) {
        engine::AudioClip* clip = Clip(key);
        return clip ? MonoSamples(*clip) : std::vector<double>{};
    }
    // Gives the metadata stored with the key's audio location, skipping locations of other kinds.
    // References stay valid while more keys are added, because a std::map does not move its
    // entries. An unknown key yields a null value, on which value() throws instead of returning
    // its default, so a missing entry fails the test.
    static const nlohmann::json& Manifest(const std::string& key) {
        static const nlohmann::json none;
        static std::map<std::string, nlohmann::json> entries;
        if (!entries.count(key)) {
            for (const auto& location : engine::AssetLoader::GetLocations(key)) {
                if (location.kind == "audio") entries[key] = location.metadata;
            }
        }
        return entries.count(key) ? entries[key] : none;
    }

    static inline std::map<std::string, std::string> keys_;
    static inline std::map<std::string, engine::AsyncOperationHandle<engine::AudioClip>> loaded_;
};

TEST_F(ShippedSounds, EveryClipTheDataNamesLoadsAndIsHeard) {
    // Without a lower limit, a catalogue that came up empty would pass, as the loop would have
    // nothing to check.
    ASSERT_GT(keys_.size(), 50u) << "the data names few sounds: did the catalogue load?";
    for (const auto& [key, where] : keys_) {
        SCOPED_TRACE(key + " (" + where + ")");
        // Asked separately from loading, so that a key nobody made a clip for is told apart from a
        // clip that cannot be read.
        ASSERT_TRUE(engine::AssetLoader::KeyExists(key)) << "no clip under this key";
        engine::AudioClip* clip = Clip(key);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->empty());
        EXPECT_GT(clip->length(), 0.04f);
        EXPECT_GT(RmsDb(MonoSamples(*clip)), -45.0) << "too quiet to hear";
    }
}

// The generator reads the data's JSON itself; the keys it finds must be exactly those the game's
// records declare as clips, and each must have a recipe of its own rather than a guess.
TEST_F(ShippedSounds, TheGeneratorFindsEveryClipKeyAndKnowsEveryField) {
    const soundgen::DataSounds data = soundgen::ReadDataSounds(std::string(HV_SOURCE_ASSETS_DIR) + "/data");
    // Calling front() is all right here although the list should be empty: the message after the
    // assertion is evaluated only when it fails.
    EXPECT_TRUE(data.notes.empty()) << data.notes.front();
    std::set<std::string> found;
    for (const soundgen::SoundUse& use : data.uses) found.insert(use.key);
    // The comparison runs both ways. This loop catches clips the generator would leave out, and
    // the next catches text it wrongly takes for a sound key.
    for (const auto& [key, where] : keys_)
        EXPECT_TRUE(found.count(key)) << key << " (" << where << ") is missed";
    for (const std::string& key : found) EXPECT_TRUE(keys_.count(key)) << key << " is not a clip reference";
    std::vector<std::string> notes;
    // PlanSounds runs once, before the first pass, and fills notes as it plans. That is why notes
    // is checked only after the loop.
    for (const soundgen::SoundRequest& r : soundgen::PlanSounds(data, notes)) {
        EXPECT_FALSE(r.guessed) << r.key << " (" << r.source << ") has no recipe for its field";
    }
    EXPECT_TRUE(notes.empty()) << notes.front();
}

// An engine layer is pitched by rpm / rpmReference: it must be a loop made at that speed.
TEST_F(ShippedSounds, EngineLayersLoopAtTheirReferenceSpeed) {
    for (const EngineSoundSpecs* set : DataCatalogue::All<EngineSoundSpecs>()) {
        // Gathers lists and single layers alike, so one loop can check them all. The pointers lead
        // into the loaded record and hold while the catalogue stays loaded.
        std::vector<const EngineSoundLayer*> layers;
        for (const auto& l : set->engineSound) layers.push_back(&l);
        for (const auto& l : set->engineSoundLoad) layers.push_back(&l);
        for (const auto& l : set->engineBroken) layers.push_back(&l);
        layers.push_back(&set->engineRetentionSound);
        layers.push_back(&set->engineJakeBrakeSound);
        for (const EngineSoundLayer* layer : layers) {
            const std::string key = layer->clip.runtimeKey();
            // An engine need not have every layer; one without a clip has nothing to check.
            if (key.empty()) continue;
            SCOPED_TRACE(key);
            const nlohmann::json& entry = Manifest(key);
            EXPECT_TRUE(entry.value("loop", false));
            // If the data said 800 and the clip were made at 1000, it would play unpitched at 800
            // rpm and sound a quarter too high.
            EXPECT_FLOAT_EQ(entry.value("rpm", 0.0f), layer->rpmReference);
        }
        const std::string exhaust = set->engineExhaustBrakeSound.loopClip.runtimeKey();
        if (!exhaust.empty()) {
            EXPECT_TRUE(Manifest(exhaust).value("loop", false)) << exhaust;
        }
    }
}

// Each running layer beats at its engine's firing rate (cylinders x rpm / 120): a six and a V8 at
// the same speed are a fifth apart, and neither has the other's note.
TEST_F(ShippedSounds, EachEngineFiresAtItsOwnRate) {
    std::set<int> layouts;
    for (const EngineSpecs* e : DataCatalogue::All<EngineSpecs>()) {
        if (const auto layout = soundgen::ParseCylinders(e->type)) layouts.insert(layout->first);
    }
    // With a single layout, the comparison with other cylinder counts below would never run and
    // the test would prove nothing.
    ASSERT_GE(layouts.size(), 2u) << "the shipped engines should include more than one layout";
    for (const EngineSpecs* e : DataCatalogue::All<EngineSpecs>()) {
        const auto layout = soundgen::ParseCylinders(e->type);
        ASSERT_TRUE(layout && e->engineSoundSpecs) << e->name();
        for (const EngineSound& layer : e->engineSoundSpecs->engineSound) {
            const std::string key = layer.clip.runtimeKey();
            SCOPED_TRACE(key);
            const std::vector<double> x = Samples(key);
            ASSERT_FALSE(x.empty());
            // At 600 rpm a six fires at 30 Hz and an eight at 40 Hz. The six must then be at least
            // 15 dB stronger at 30 Hz than at 40 Hz, and the eight the other way round.
            const double own = PowerDb(x, layer.rpmReference * layout->first / 120.0, 44100);
            for (int other : layouts) {
                if (other == layout->first) continue;
                EXPECT_GT(own, PowerDb(x, layer.rpmReference * other / 120.0, 44100) + 15.0)
                    << other << " cylinders' note is as strong as its own";
            }
        }
    }
}

// No two engines share a voice; under load each is louder and has more bite than off load; and of
// engines built alike, the bigger one sounds deeper.
TEST_F(ShippedSounds, EveryEngineSoundsItsOwnAndWorksHarderUnderLoad) {
    // What is kept of each engine until all are measured, since the pairs can be compared only
    // then.
    struct Voice {
        const EngineSpecs* engine;
        std::vector<double> spectrum;
        // The balance point of the spectrum, counted in bands and not in hertz. Six bands make an
        // octave, so a value lower by 6 means a sound one octave deeper.
        double centroid;
    };
    std::vector<Voice> voices;
    for (const EngineSpecs* e : DataCatalogue::All<EngineSpecs>()) {
        const EngineSoundSpecs& set = *e->engineSoundSpecs;
        ASSERT_FALSE(set.engineSound.empty() || set.engineSoundLoad.empty()) << e->name();
        // Only the first layer of each list is compared. The assertion above guards both calls to
        // front().
        std::vector<double> idle = Samples(set.engineSound.front().clip.runtimeKey());
        const std::vector<double> load = Samples(set.engineSoundLoad.front().clip.runtimeKey());
        ASSERT_FALSE(idle.empty() || load.empty()) << e->name();
        EXPECT_GT(RmsDb(load), RmsDb(idle) + 2.0) << e->name();
        // Bite: the share of the sound above 500 Hz, against the body below.
        auto bite = [](const std::vector<double>& x) {
            // The bands are in decibels, which cannot be added, so each is turned back into power
            // first. Band i lies at 30 x 2^(i/6) Hz: band 24 is 480 Hz and counts as low, band 25
            // is about 539 Hz and counts as high.
            const std::vector<double> b = BandSpectrum(x, 44100);
            double low = 0, high = 0;
            for (size_t i = 0; i < b.size(); ++i)
                (30.0 * std::pow(2.0, i / 6.0) < 500.0 ? low : high) += std::pow(10.0, b[i] / 10.0);
            return high / low;
        };
        // Turning the volume up scales both sums alike and leaves their ratio as it was, so this
        // asks for a change of tone on top of the louder level tested above.
        EXPECT_GT(bite(load), 1.5 * bite(idle)) << e->name();
        // Voices are compared on their first second at most. The min keeps a shorter clip from
        // being padded with silence, and the cut waits until the loudness and bite of the whole
        // clip have been taken.
        idle.resize(std::min<size_t>(idle.size(), 44100));
        Voice v{e, BandSpectrum(idle, 44100), 0};
        double sum = 0;
        for (size_t i = 0; i < v.spectrum.size(); ++i) {
            const double p = std::pow(10.0, v.spectrum[i] / 10.0);
            // Weighs each band's number by its power: equal power in bands 6 and 12 alone would
            // give 9 after the division below.
            v.centroid += p * i, sum += p;
        }
        v.centroid /= sum;
        voices.push_back(std::move(v));
    }
    for (size_t i = 0; i < voices.size(); ++i) {
        // Starting after i takes each pair once and never sets an engine against itself.
        for (size_t j = i + 1; j < voices.size(); ++j) {
            const EngineSpecs& a = *voices[i].engine;
            const EngineSpecs& b = *voices[j].engine;
            const double distance = SpectralDistance(voices[i].spectrum, voices[j].spectrum);
            // Engines of one type may sound close, so they need only a small distance; different
            // types must be clearly apart.
            EXPECT_GT(distance, a.type == b.type ? 0.5 : 3.0)
                << a.name() << " and " << b.name() << " sound alike";
            // Sizes within 1.0 of each other are left alone, as so small a difference need not be
            // heard. It also means the two are never equal below.
            if (a.type == b.type && std::fabs(a.displacement - b.displacement) > 1.0) {
                const bool aBigger = a.displacement > b.displacement;
                // Comparing two truth values covers both orders: if a is the bigger, its centroid
                // must be the lower, and if b is, a's must not be.
                EXPECT_EQ(voices[i].centroid < voices[j].centroid, aBigger)
                    << a.name() << " and " << b.name() << ": the bigger engine should sound deeper";
            }
        }
    }
}

// The stereo's songs: stereo, a few minutes' worth between them, with a beat and in tune.
TEST_F(ShippedSounds, TheStereoSongsHaveABeatAndAreInTune) {
    const GameSounds* sounds = DataCatalogue::gameSounds();
    ASSERT_NE(sounds, nullptr);
    ASSERT_FALSE(sounds->stereoMusicAC.empty());
    // Each song needs a band name to go with it, so adding to one list means adding to the other.
    EXPECT_EQ(sounds->stereoMusicAC.size(), sounds->bandName.size());
    for (const AssetReferenceAudioClip& song : sounds->stereoMusicAC) {
        const std::string key = song.runtimeKey();
        SCOPED_TRACE(key);
        engine::AudioClip* clip = Clip(key);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_GE(clip->length(), 60.0f);
        EXPECT_LE(clip->length(), 120.0f);
        // Beat and tuning are measured on a single channel, while the channel count above was read
        // from the clip itself.
        const std::vector<double> x = MonoSamples(*clip);
        // Noise scores about 0.1 and 0.5.
        EXPECT_GT(BeatStrength(x, clip->frequency()), 0.3);
        EXPECT_GT(InTuneShare(x, clip->frequency(), 12), 0.85);
    }
}

}  // namespace

// The menu stage's air sounds and the inflator's beeps: heard, never clipped, and the beeps are
// tones a player tells apart (a short high count beep, then two rising tones when done).
TEST_F(ShippedSounds, TheMenuStagesAirSoundsAndTheInflatorsBeepsAreCleanAndDistinct) {
    const game::GameSounds* sounds = DataCatalogue::gameSounds();
    ASSERT_NE(sounds, nullptr);
    const AssetReferenceAudioClip* clips[] = {&sounds->switchRelationAirAC, &sounds->axleLiftAC,
                                              &sounds->airMachineAC, &sounds->airMachineFinishAC};
    for (const AssetReferenceAudioClip* clip : clips) {
        SCOPED_TRACE(clip->runtimeKey());
        const std::vector<double> x = Samples(clip->runtimeKey());
        ASSERT_FALSE(x.empty());
        // The largest swing to either side. A clipped wave would lie flat at 1.0, so staying under
        // 0.95 leaves some room.
        double peak = 0;
        for (double v : x) peak = std::max(peak, std::fabs(v));
        EXPECT_LT(peak, 0.95) << "clips at full scale";
        EXPECT_GT(RmsDb(x), -40.0) << "too quiet to hear over the menu's music";
    }
    // The pointer can be used directly because the loop above has already stopped the test if this
    // clip did not load.
    const int rate = Clip(sounds->airMachineAC.runtimeKey())->frequency();
    const std::vector<double> beep = Samples(sounds->airMachineAC.runtimeKey());
    EXPECT_LT(static_cast<double>(beep.size()) / rate, 0.2) << "a count beep is short";
    // A pure beep has next to nothing at 900 Hz, while a noisy one has power there too. A lead of
    // 30 dB is a thousand times the power.
    EXPECT_GT(PowerDb(beep, 2700.0, rate), PowerDb(beep, 900.0, rate) + 30.0) << "a clear tone";
    const std::vector<double> done = Samples(sounds->airMachineFinishAC.runtimeKey());
    // Samples in the first 0.18 seconds, about 7938 at 44100 Hz. The last two arguments of PowerDb
    // pick out a stretch by its start and its length.
    const size_t half = static_cast<size_t>(0.18 * rate);
    EXPECT_GT(PowerDb(done, 1760.0, rate, 0, half), PowerDb(done, 2349.3, rate, 0, half) + 20.0);
    // The same two pitches with their roles exchanged. One steady tone would fail one of the
    // checks, and both tones sounding together would fail both.
    EXPECT_GT(PowerDb(done, 2349.3, rate, half, done.size() - half),
              PowerDb(done, 1760.0, rate, half, done.size() - half) + 20.0)
        << "the second tone is the higher";
}

// The pours on foot: heard and never clipped, the three pours seamless loops without a gap, the
// nozzle's click and shut-off short one-shots, and oil sounding darker than coolant.
TEST_F(ShippedSounds, ThePoursLoopWithoutASeamOrAGapAndOilSoundsDarkerThanCoolant) {
    const game::GameSounds* sounds = DataCatalogue::gameSounds();
    ASSERT_NE(sounds, nullptr);
    // The flag states whether a sound must loop, and it decides which of the length and seam
    // checks below apply to it.
    const struct {
        const AssetReferenceAudioClip* clip;
        bool loop;
    } pours[] = {{&sounds->fuelPourAC, true},         {&sounds->oilPourAC, true},
                 {&sounds->coolantPourAC, true},      {&sounds->fuelNozzleStartAC, false},
                 {&sounds->fuelNozzleEndAC, false}};
    for (const auto& pour : pours) {
        const std::string key = pour.clip->runtimeKey();
        SCOPED_TRACE(key);
        ASSERT_FALSE(key.empty());
        const std::vector<double> x = Samples(key);
        // Two samples are the least that will do, as the average step below divides by the size
        // less one.
        ASSERT_GT(x.size(), 1u);
        const int rate = Clip(key)->frequency();
        const double seconds = static_cast<double>(x.size()) / rate;
        double peak = 0, step = 0;
        for (size_t i = 0; i < x.size(); ++i) {
            peak = std::max(peak, std::fabs(x[i]));
            // Builds the average change from one sample to the next: 0, 0.1, 0.3 gives (0.1 + 0.2)
            // / 2 = 0.15.
            if (i > 0) step += std::fabs(x[i] - x[i - 1]) / static_cast<double>(x.size() - 1);
        }
        EXPECT_LT(peak, 0.95) << "clips at full scale";
        EXPECT_GT(RmsDb(x), -35.0) << "too quiet to hear over the engine";
        // An entry without a loop field counts as a one-shot, so the pours must say outright that
        // they loop.
        EXPECT_EQ(Manifest(key).value("loop", false), pour.loop);
        if (!pour.loop) {
            EXPECT_GT(seconds, 0.2);
            EXPECT_LT(seconds, 1.0) << "a click or a clunk is short";
            continue;
        }
        EXPECT_GT(seconds, 1.5) << "long enough not to be heard repeating";
        EXPECT_LT(seconds, 4.0);
        // When the loop starts over, the last sample is followed by the first. With an average
        // step of 0.01, a jump of 0.04 or more there would stand out as a click.
        EXPECT_LT(std::fabs(x.back() - x.front()), 4.0 * step) << "the loop's seam clicks";
        // No tenth of a second of the stream falls silent.
        const size_t window = static_cast<size_t>(rate / 10);
        for (size_t from = 0; from + window <= x.size(); from += window)
            EXPECT_GT(RmsDb({x.begin() + static_cast<long>(from), x.begin() + static_cast<long>(from + window)}),
                      -40.0)
                << "a gap at " << static_cast<double>(from) / rate << " s";
    }
    // How far the lows outweigh the highs, in decibels. Volume cancels out in the subtraction, so
    // a louder pour does not count as a darker one: -20 at 200 Hz and -50 at 3000 Hz give 30, and
    // so do -30 and -60.
    const auto tilt = [&](const AssetReferenceAudioClip& clip) {
        const std::vector<double> x = Samples(clip.runtimeKey());
        const int rate = Clip(clip.runtimeKey())->frequency();
        return PowerDb(x, 200.0, rate) - PowerDb(x, 3000.0, rate);
    };
    EXPECT_GT(tilt(sounds->oilPourAC), tilt(sounds->coolantPourAC) + 10.0) << "oil glugs low, coolant runs bright";
}
