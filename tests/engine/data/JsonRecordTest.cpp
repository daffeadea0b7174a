/*
 * Tests the conversion between C++ records and JSON text, in both directions and with the log
 * messages that go with it. Records list their members with HV_FIELDS, and the tests drive them
 * through ToJsonString, ToJson and FromJsonString. One large record with known defaults serves as
 * the baseline: its expected text checks the writer, and the reading tests start from its defaults
 * to see what a document changed. Where messages matter, a LogCapture is created before the call,
 * and the number and wording of the messages are checked with the resulting values. The last tests
 * cover custom types, deep nesting and a record with a long field list.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JsonRecord.h"

namespace game_test {

// A type of another module with its own JSON form, found by argument-dependent lookup.
struct Curve {
    std::vector<float> keys;
};

// Writes the bare array rather than an object with a "keys" member, so a curve with keys 0.5 and 1
// becomes [0.5,1.0].
void WriteJson(engine::Json& out, const Curve& curve) {
    engine::WriteJsonValue(out, curve.keys);
}

// Passes the same context on, so a failure is reported under the path of the curve itself, for
// example 'curves[1]' when that element is a text.
bool ReadJson(const engine::Json& in, Curve& curve, engine::ReadContext& context) {
    return engine::ReadJsonValue(in, curve.keys, context);
}

// A reference to a loaded object, meaningless in a later run.
struct ObjectRef {
    int liveId = 0;
};

}  // namespace game_test

// The second way to give a type a JSON form: a specialisation of the engine's template, where
// Curve uses free functions in its own namespace. It has to stand outside game_test, because a
// template can only be specialised from a namespace that encloses it.
template <>
struct engine::JsonAdapter<game_test::ObjectRef> {
    // Ignores the object, so whatever liveId holds, the text carries 0.
    static void Write(Json& out, const game_test::ObjectRef&) { out = Json{{"instanceID", 0}}; }
    // Accepts an object with any content and leaves the target untouched. Anything else is
    // reported through the context, whose argument becomes the end of the message "expects a
    // reference".
    static bool Read(const Json& in, game_test::ObjectRef&, ReadContext& context) {
        if (in.is_object()) return true;
        context.WrongType("a reference");
        return false;
    }
};

namespace engine {
namespace {

// Both kinds of enum, scoped and unscoped, are written as their integer value: Reverse gives -1
// and Off, the third name counted from zero, gives 2.
enum class Gear { Reverse = -1, Neutral = 0, First = 1 };
enum Weather { Aleatory, Realtime, Off };

// The defaults 800 and 6 are repeated in the expected text and in several reading tests as the
// values a partial document must leave alone, so changing them means changing those too.
struct EngineData {
    float rpm = 800.0f;
    int cylinders = 6;
    HV_FIELDS(rpm, cylinders)
};

// A record inside a record; held in a list, it yields paths such as 'trucks[2].engine.rpm' in
// warnings.
struct TruckData {
    std::string specsId;
    EngineData engine;
    HV_FIELDS(specsId, engine)
};

// Holds one or more members of each supported kind. Its defaults are spelled out in kDefaultJson,
// so a new member, a changed default or a different order in HV_FIELDS has to be matched there.
struct Everything {
    bool flag = true;
    int8_t tiny = -3;
    uint8_t byte = 200;
    int16_t s16 = -30000;
    uint16_t u16 = 60000;
    int count = 7;
    uint32_t u32 = 4000000000u;
    // This is 2 to the power 53 plus 1, which a double can't hold. If 64-bit integers went through
    // a double, the text would end in 992 instead of 993.
    int64_t big = 9007199254740993;
    uint64_t ubig = 18446744073709551615ull;
    float ratio = 0.1f;
    float small = 1e-7f;
    double precise = 0.1;
    std::string name = "Haul";
    Gear gear = Gear::Reverse;
    Weather weather = Off;
    EngineData engine;
    std::vector<TruckData> trucks;
    std::vector<std::string> tags;
    std::vector<bool> lights;
    Vector2 v2{1.5f, -2.0f};
    Vector3 pos{1.0f, 2.5f, -3.0f};
    Vector4 v4;
    Quaternion rot;
    Color tint{1.0f, 0.5f, 0.25f, 1.0f};
    Color32 paint{255, 128, 0, 255};
    std::optional<int> maybe;
    std::optional<EngineData> spare;
    std::map<std::string, int> prices;
    // The order of this list is the order of the keys in the written text.
    HV_FIELDS(flag, tiny, byte, s16, u16, count, u32, big, ubig, ratio, small, precise, name, gear, weather,
              engine, trucks, tags, lights, v2, pos, v4, rot, tint, paint, maybe, spare, prices)
};

// The exact compact text of a default Everything, joined by the compiler from adjacent literals.
// Empty optionals appear as null, empty lists as [] and the empty map as {}. The random edit test
// also uses it, both as a starting text and as the expected state after a failed read.
const char* const kDefaultJson =
    R"({"flag":true,"tiny":-3,"byte":200,"s16":-30000,"u16":60000,"count":7,"u32":4000000000,)"
    R"("big":9007199254740993,"ubig":18446744073709551615,"ratio":0.1,"small":1e-07,"precise":0.1,)"
    R"("name":"Haul","gear":-1,"weather":2,"engine":{"rpm":800.0,"cylinders":6},"trucks":[],"tags":[],)"
    R"("lights":[],"v2":{"x":1.5,"y":-2.0},"pos":{"x":1.0,"y":2.5,"z":-3.0},)"
    R"("v4":{"x":0.0,"y":0.0,"z":0.0,"w":0.0},"rot":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},)"
    R"("tint":{"r":1.0,"g":0.5,"b":0.25,"a":1.0},"paint":{"r":255,"g":128,"b":0,"a":255},)"
    R"("maybe":null,"spare":null,"prices":{}})";

TEST(JsonRecordWrite, EveryFieldKindInDeclarationOrder) {
    EXPECT_EQ(ToJsonString(Everything{}), kDefaultJson);
}

TEST(JsonRecordWrite, FilledRecordRoundTripsThroughText) {
    Everything e;
    e.flag = false;
    e.tiny = -128;
    e.big = std::numeric_limits<int64_t>::min();
    e.ratio = 1.0f / 3.0f;
    e.precise = 1.0 / 3.0;
    e.name = "Ñandú \"quoted\" \\ \n";
    e.gear = Gear::First;
    e.weather = Realtime;
    e.engine.rpm = 2100.5f;
    // The second truck has an empty text and a default engine, so an empty value within a list
    // must survive as well.
    e.trucks = {{"scania", {1500.0f, 8}}, {"", {}}};
    e.tags = {"a", "", "c"};
    e.lights = {true, false, true};
    e.rot = Quaternion(0.1f, 0.2f, 0.3f, 0.9f);
    e.paint = Color32(1, 2, 3, 4);
    // A present zero must stay distinct from an absent value, which is written as null.
    e.maybe = 0;
    e.spare = EngineData{1.25f, 4};
    e.prices = {{"diesel", 3}, {"gas", -1}};
    const std::string text = ToJsonString(e);

    // Created after the text is written, so the count below concerns reading only.
    LogCapture log;
    Everything read;
    ASSERT_TRUE(FromJsonString(text, read));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Writing the read record again compares all listed fields at once; the checks after it look
    // at single values directly, which would expose an error that writing and reading share.
    EXPECT_EQ(ToJsonString(read), text);
    EXPECT_EQ(read.name, e.name);
    EXPECT_EQ(read.trucks.size(), 2u);
    EXPECT_EQ(read.trucks[0].engine.cylinders, 8);
    EXPECT_EQ(read.lights, e.lights);
    EXPECT_EQ(read.ratio, e.ratio);
    EXPECT_EQ(read.precise, e.precise);
    ASSERT_TRUE(read.spare.has_value());
    EXPECT_EQ(read.spare->rpm, 1.25f);
    EXPECT_EQ(read.prices, e.prices);

    // The second argument switches to indented output, here with two spaces per level and a line
    // break before each key.
    EXPECT_NE(ToJsonString(e, 2).find("\n  \"flag\": false"), std::string::npos);
}

struct FloatOnly {
    float value = 0;
    HV_FIELDS(value)
};

// A float widened to double would print 0.1f as 0.10000000149011612. The text expected here is the
// shortest one that still identifies the float, which is 0.1.
TEST(JsonRecordWrite, FloatsUseTheShortestTextThatReadsBackTheSameFloat) {
    struct Case {
        float value;
        const char* text;  // nullptr: only the round trip is checked
    };
    // Covers both ends of the float range and the negative zero. 16777217 is 2 to the power 24
    // plus 1, which a float can't hold, so the literal is already 16777216 before anything is
    // written.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1e-7f, "1e-07"},
        {2100.5f, "2100.5"},
        {16777217.0f, "16777216.0"},
        {-0.0f, "-0.0"},
        {FLT_MAX, "3.4028235e+38"},
        {FLT_MIN, nullptr},
        {std::numeric_limits<float>::denorm_min(), nullptr},
        {1.0f / 3.0f, "0.33333334"},
        {0.3f, "0.3"},
        {123456.79f, "123456.79"},
    };
    for (const Case& c : cases) {
        const std::string text = ToJsonString(FloatOnly{c.value});
        if (c.text) {
            EXPECT_EQ(text, std::string(R"({"value":)") + c.text + "}");
        }
        // Starts from a value that is not among the cases, so a field left unread would fail the
        // comparison.
        FloatOnly read{42.0f};
        ASSERT_TRUE(FromJsonString(text, read)) << text;
        // Compares bits because == treats -0.0 and 0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(read.value), std::bit_cast<uint32_t>(c.value)) << text;
    }
}

struct Numbers {
    float ratio = 0;
    double precise = 0;
    std::vector<float> samples;
    HV_FIELDS(ratio, precise, samples)
};

// JSON has no notation for NaN or infinity, so the writer puts 0.0 in their place and the document
// stays readable. Each of the three bad values logs its own error, and a list element is named by
// its zero-based index.
TEST(JsonRecordWrite, NonFiniteNumbersAreWrittenAsZeroWithAnError) {
    Numbers n{std::nanf(""),
              -std::numeric_limits<double>::infinity(),
              {1.0f, std::numeric_limits<float>::infinity()}};
    LogCapture log;
    EXPECT_EQ(ToJsonString(n), R"({"ratio":0.0,"precise":0.0,"samples":[1.0,0.0]})");
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("[Json] field 'ratio' is NaN; written as 0"));
    EXPECT_TRUE(log.Contains("[Json] field 'precise' is infinite"));
    EXPECT_TRUE(log.Contains("[Json] field 'samples[1]' is infinite"));
}

struct Text {
    std::string text;
    HV_FIELDS(text)
};

// Each of the two invalid bytes becomes one replacement character, U+FFFD, encoded as EF BF BD,
// while the whole text causes a single warning.
TEST(JsonRecordWrite, InvalidUtf8TextIsReplacedNotThrown) {
    LogCapture log;
    const std::string json = ToJsonString(Text{"ok \xff\xfe end"});
    EXPECT_EQ(log.Count(LogLevel::Warning, "Invalid UTF-8"), 1);
    Text read;
    ASSERT_TRUE(FromJsonString(json, read));
    EXPECT_EQ(read.text, "ok \xEF\xBF\xBD\xEF\xBF\xBD end");
}

// Reading merges into the existing record, also inside nested objects: {"y":9} changes pos.y and
// leaves pos.x at 1. Unknown keys are skipped without a warning whatever they contain, and the
// integer 1200 is accepted for a float field without one too.
TEST(JsonRecordRead, OverwritesOnlyPresentKeysAndIgnoresUnknownOnes) {
    Everything e;
    e.name = "kept";
    e.tags = {"kept"};
    e.rot = Quaternion(0.5f, 0.5f, 0.5f, 0.5f);
    LogCapture log;
    ASSERT_TRUE(
        FromJsonString(R"({"count":5,"unknown":{"deep":[1,{"x":2}]},"engine":{"rpm":1200},)"
                       R"("pos":{"y":9},"rot":{"w":0.25},"trucks":[{"specsId":"volvo"},{}],"zzz":null})",
                       e, "profile"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(e.count, 5);
    EXPECT_EQ(e.engine.rpm, 1200.0f);
    EXPECT_EQ(e.engine.cylinders, 6);
    EXPECT_EQ(e.name, "kept");
    EXPECT_EQ(e.tags, std::vector<std::string>{"kept"});
    EXPECT_EQ(e.pos.x, 1.0f);
    EXPECT_EQ(e.pos.y, 9.0f);
    EXPECT_EQ(e.rot.x, 0.5f);
    EXPECT_EQ(e.rot.w, 0.25f);
    // List elements start from a new record's defaults.
    ASSERT_EQ(e.trucks.size(), 2u);
    EXPECT_EQ(e.trucks[0].specsId, "volvo");
    EXPECT_EQ(e.trucks[0].engine.rpm, 800.0f);
}

// For texts, lists, maps and optionals null is a valid value that clears them. Numbers and records
// treat it as a wrong type, as the next test shows.
TEST(JsonRecordRead, NullsAndEmptyContainers) {
    Everything e;
    e.name = "x";
    e.tags = {"x"};
    e.maybe = 3;
    e.spare = EngineData{};
    e.prices = {{"a", 1}};
    ASSERT_TRUE(FromJsonString(R"({"name":null,"tags":null,"maybe":null,"spare":null,"prices":null})", e));
    EXPECT_EQ(e.name, "");
    EXPECT_TRUE(e.tags.empty());
    EXPECT_FALSE(e.maybe.has_value());
    EXPECT_FALSE(e.spare.has_value());
    EXPECT_TRUE(e.prices.empty());

    // Reads into the record just cleared, so spare has to be created anew: it begins with the
    // defaults of EngineData, and only cylinders is replaced.
    ASSERT_TRUE(FromJsonString(R"({"maybe":4,"spare":{"cylinders":2},"prices":{"b":2,"a":1}})", e));
    EXPECT_EQ(e.maybe, 4);
    ASSERT_TRUE(e.spare.has_value());
    EXPECT_EQ(e.spare->cylinders, 2);
    EXPECT_EQ(e.spare->rpm, 800.0f);
    EXPECT_EQ(e.prices, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
}

// A wrong type in one field doesn't fail the whole read: FromJsonString still returns true, logs
// one warning and keeps the field's value. The warnings are matched as substrings, so most cases
// give just the beginning.
TEST(JsonRecordRead, WrongTypeKeepsTheValueWithOneWarningNamingTheField) {
    struct Case {
        const char* json;
        const char* warning;
    };
    const Case cases[] = {
        {R"({"count":null})", "field 'count' expects an integer from -2147483648 to 2147483647"},
        {R"({"count":"seven"})", "field 'count' expects an integer"},
        {R"({"flag":1})", "field 'flag' expects true or false"},
        {R"({"precise":[0.1]})", "field 'precise' expects a number"},
        {R"({"name":5})", "field 'name' expects a text"},
        {R"({"gear":"First"})", "field 'gear' expects an integer"},
        {R"({"engine":[800]})", "field 'engine' expects an object"},
        {R"({"engine":null})", "field 'engine' expects an object"},
        {R"({"engine":{"rpm":true}})", "field 'engine.rpm' expects a number"},
        {R"({"tags":"a,b"})", "field 'tags' expects an array"},
        {R"({"pos":[1,2,3]})", "field 'pos' expects an object"},
        {R"({"maybe":"x"})", "field 'maybe' expects an integer"},
        {R"({"spare":{"rpm":"x"}})", "field 'spare.rpm' expects a number"},
        {R"({"prices":[]})", "field 'prices' expects an object"},
    };
    // The untouched baseline, compared as a JSON value so that one comparison covers the whole
    // record.
    const Json defaults = ToJson(Everything{});
    for (const Case& c : cases) {
        LogCapture log;
        Everything e;
        EXPECT_TRUE(FromJsonString(c.json, e, "save.json")) << c.json;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.json;
        EXPECT_TRUE(log.Contains(std::string("[Json] save.json: ") + c.warning)) << c.json;
        // "spare" becomes present (its other fields are defaults); everything else is untouched.
        Json after = ToJson(e);
        if (e.spare) after["spare"] = nullptr;
        EXPECT_EQ(after, defaults) << c.json;
    }
}

TEST(JsonRecordRead, ANumberIsReadAsTheNearestValueItsFieldHoldsWithAWarning) {
    struct Case {
        const char* json;
        const char* pointer;
        // Compared with the field after the record is written to JSON again. This is why the float
        // limits below are built with ToJson, which gives them the same form as a written float.
        Json read;
        const char* warning;  // null: read as it stands, without one
    };
    const Case cases[] = {
        {R"({"count":2.0})", "/count", 2, nullptr},
        {R"({"count":2.5})", "/count", 3, "field 'count' is 2.5; read as 3"},
        {R"({"count":123456.7})", "/count", 123457, "read as 123457"},
        {R"({"count":-2.6})", "/count", -3, "read as -3"},
        {R"({"count":1e30})", "/count", 2147483647, "read as 2147483647"},
        {R"({"count":2147483648})", "/count", 2147483647, "above 2147483647; read as 2147483647"},
        {R"({"count":-2147483649})", "/count", -2147483647 - 1, "read as -2147483648"},
        {R"({"count":"7"})", "/count", 7, "field 'count' is the text \"7\"; read as a number"},
        {R"({"tiny":300})", "/tiny", 127, "read as 127"},
        {R"({"byte":-1})", "/byte", 0, "below 0; read as 0"},
        {R"({"big":9223372036854775808})", "/big", INT64_MAX, "read as 9223372036854775807"},
        {R"({"big":-1e300})", "/big", INT64_MIN, "read as -9223372036854775808"},
        {R"({"ubig":-1})", "/ubig", 0, "read as 0"},
        {R"({"ubig":1e30})", "/ubig", UINT64_MAX, "read as 18446744073709551615"},
        {R"({"ratio":"0.5"})", "/ratio", 0.5, "is the text"},
        {R"({"ratio":1e39})", "/ratio", ToJson(std::numeric_limits<float>::max()), "beyond a float"},
        {R"({"ratio":-1e39})", "/ratio", ToJson(-std::numeric_limits<float>::max()), "beyond a float"},
        {R"({"pos":{"x":"1"}})", "/pos/x", 1.0, "field 'pos.x' is the text"},
        {R"({"paint":{"g":256}})", "/paint/g", 255, "field 'paint.g' is 256, above 255; read as 255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        Everything e;
        EXPECT_TRUE(FromJsonString(c.json, e, "save.json"));
        const Json after = ToJson(e);
        // The pointer selects one value by its path, so "/pos/x" is member x of pos. A path that
        // isn't there makes at() throw, which fails the test.
        EXPECT_EQ(after.at(Json::json_pointer(c.pointer)), c.read);
        if (c.warning) {
            EXPECT_EQ(log.Count(LogLevel::Warning), 1);
            EXPECT_TRUE(log.Contains(c.warning)) << c.warning;
        } else {
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        }
    }
}

// One bad value doesn't stop its neighbours from being read: cylinders is still set to 12 beside
// the rejected rpm.
TEST(JsonRecordRead, WarningsInsideListsAndMapsNameTheFullPath) {
    LogCapture log;
    Everything e;
    ASSERT_TRUE(FromJsonString(R"({"trucks":[{},{},{"engine":{"rpm":"fast","cylinders":12}}],)"
                               R"("prices":{"diesel":"cheap","gas":4},"tags":["a",7,"c"]})",
                               e, "profile"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains("[Json] profile: field 'trucks[2].engine.rpm' expects a number"));
    EXPECT_TRUE(log.Contains("[Json] profile: field 'prices[\"diesel\"]' expects an integer"));
    EXPECT_TRUE(log.Contains("[Json] profile: field 'tags[1]' expects a text"));
    ASSERT_EQ(e.trucks.size(), 3u);
    EXPECT_EQ(e.trucks[2].engine.rpm, 800.0f);
    EXPECT_EQ(e.trucks[2].engine.cylinders, 12);
    // An element of the wrong type keeps its place with a default value, 0 here and an empty text
    // in the tags below, so the elements after it keep their index.
    EXPECT_EQ(e.prices, (std::map<std::string, int>{{"diesel", 0}, {"gas", 4}}));
    EXPECT_EQ(e.tags, (std::vector<std::string>{"a", "", "c"}));
}

// Here the read fails as a whole: it returns false, logs one warning with the given name and
// changes no field, even where a valid "count":5 comes before the error.
TEST(JsonRecordRead, MalformedOrNonObjectDocumentsLeaveDefaults) {
    // Mixes broken syntax, an invalid UTF-8 sequence, a number too large for a double, very deep
    // nesting and, at the end, valid JSON whose top value is not an object.
    const std::string cases[] = {
        "",
        "   ",
        "{",
        "{\"count\":}",
        "{\"count\":5,}",
        "{'count':5}",
        "{\"count\":5} trailing",
        "[1,2",
        "nul",
        "{\"name\":\"\xc3\x28\"}",
        "{\"name\":\"unterminated}",
        "{\"count\":1e400}",
        "{\"count\":5 // comment\n}",
        std::string(100000, '['),
        std::string(50000, '[') + std::string(50000, ']'),
        "[{\"count\":5}]",
        "\"text\"",
        "null",
        "42",
    };
    const std::string defaults = ToJsonString(Everything{});
    for (const std::string& text : cases) {
        LogCapture log;
        Everything e;
        // Only the first 40 characters go into a failure message, since two of the texts are
        // 100000 characters long.
        EXPECT_FALSE(FromJsonString(text, e, "map_Meta.dat")) << text.substr(0, 40);
        EXPECT_EQ(log.Count(LogLevel::Warning, "[Json] map_Meta.dat: "), 1) << text.substr(0, 40);
        EXPECT_EQ(ToJsonString(e), defaults) << text.substr(0, 40);
    }
}

// Damages valid documents with one to eight random edits, each replacing, erasing or inserting
// characters. Either the read succeeds and its result can be written and read again, or it fails
// and the record still has its defaults.
TEST(JsonRecordRead, RandomGarbageNeverCrashes) {
    const std::string alphabet = "{}[]\":,.-+0123456789eEtrufalsn \\x01\xff\xc3nameflagtrucksengine";
    const std::string seeds[] = {kDefaultJson, R"({"trucks":[{"engine":{"rpm":1}}],"prices":{"a":1}})"};
    // A fixed seed gives the same sequence of edits in each run, so a failure can be repeated.
    std::mt19937 rng(2024);
    Log::EnableStderr(false);
    int parsed = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text = seeds[i % 2];
        const int edits = 1 + static_cast<int>(rng() % 8);
        // Stops when the text is empty, because the modulo by its size would then divide by zero.
        for (int k = 0; k < edits && !text.empty(); ++k) {
            const size_t at = rng() % text.size();
            switch (rng() % 3) {
                case 0:
                    text[at] = alphabet[rng() % alphabet.size()];
                    break;
                case 1:
                    // The count may reach past the end; erase then removes only what is left.
                    text.erase(at, 1 + rng() % 5);
                    break;
                default:
                    text.insert(at, 1, alphabet[rng() % alphabet.size()]);
            }
        }
        Everything e;
        if (FromJsonString(text, e)) {
            ++parsed;
            // Whatever was read writes and reads back cleanly.
            Everything again;
            EXPECT_TRUE(FromJsonString(ToJsonString(e), again));
        } else {
            EXPECT_EQ(ToJsonString(e), kDefaultJson);
        }
    }
    // The loop uses EXPECT and not ASSERT, which would return from the test at once and leave this
    // line unreached.
    Log::EnableStderr(true);
    // Guards the test itself: if nearly all edited texts failed to parse, the branch for
    // successful reads would hardly be exercised.
    EXPECT_GT(parsed, 100);
}

// Contains a list of its own type, so the depth of the record is set by the document and not by
// the C++ declaration.
struct TreeNode {
    std::string name;
    std::vector<TreeNode> children;
    HV_FIELDS(name, children)
};

// Builds 20000 nested nodes, each adding an object and an array. The read still succeeds but cuts
// the tree off, with a single warning.
TEST(JsonRecordRead, SelfNestingRecordsStopAtADepthLimit) {
    std::string deep;
    for (int i = 0; i < 20000; ++i) deep += R"({"name":"n","children":[)";
    for (int i = 0; i < 20000; ++i) deep += "]}";

    LogCapture log;
    TreeNode root;
    EXPECT_TRUE(FromJsonString(deep, root, "tree"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "is nested too deeply"), 1);
    // Follows the first child from the root down. The full text would give 19999 levels; the
    // bounds leave the exact limit open and only require it to lie between 51 and 299.
    int levels = 0;
    for (const TreeNode* node = &root; !node->children.empty(); node = &node->children[0]) ++levels;
    EXPECT_GT(levels, 50);
    EXPECT_LT(levels, 300);
}

struct Adapted {
    game_test::Curve torque;
    game_test::ObjectRef license;
    std::vector<game_test::Curve> curves;
    HV_FIELDS(torque, license, curves)
};

// Checks both kinds of custom conversion, as direct members and, for Curve, as list elements. The
// liveId of 77 must not appear in the text.
TEST(JsonRecordAdapters, AdlHooksAndAdapterSpecialisations) {
    Adapted a;
    a.torque.keys = {0.5f, 1.0f};
    a.license.liveId = 77;
    a.curves = {{{2.0f}}};
    EXPECT_EQ(ToJsonString(a), R"({"torque":[0.5,1.0],"license":{"instanceID":0},"curves":[[2.0]]})");

    LogCapture log;
    Adapted read;
    ASSERT_TRUE(FromJsonString(R"({"torque":[0.25],"license":5,"curves":[[1],"x"]})", read, "truck"));
    EXPECT_EQ(read.torque.keys, std::vector<float>{0.25f});
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("[Json] truck: field 'license' expects a reference"));
    EXPECT_TRUE(log.Contains("[Json] truck: field 'curves[1]' expects an array"));
    // The element that was a text still takes up its place in the list, as with built-in types.
    ASSERT_EQ(read.curves.size(), 2u);
    EXPECT_EQ(read.curves[0].keys, std::vector<float>{1.0f});
}

// Without a name as third argument, the message goes straight from the "[Json]" tag to the field.
TEST(JsonRecordRead, WarningWithoutContext) {
    LogCapture log;
    EngineData e;
    ASSERT_TRUE(FromJsonString(R"({"rpm":"x"})", e));
    EXPECT_TRUE(log.Contains("[Json] field 'rpm' expects a number"));
}

// Each default equals the number in the field's name, so the test can check names, values and
// order with one counter.
struct Wide {
    int f0 = 0;
    int f1 = 1;
    int f2 = 2;
    int f3 = 3;
    int f4 = 4;
    int f5 = 5;
    int f6 = 6;
    int f7 = 7;
    int f8 = 8;
    int f9 = 9;
    int f10 = 10;
    int f11 = 11;
    int f12 = 12;
    int f13 = 13;
    int f14 = 14;
    int f15 = 15;
    int f16 = 16;
    int f17 = 17;
    int f18 = 18;
    int f19 = 19;
    int f20 = 20;
    int f21 = 21;
    int f22 = 22;
    int f23 = 23;
    int f24 = 24;
    int f25 = 25;
    int f26 = 26;
    int f27 = 27;
    int f28 = 28;
    int f29 = 29;
    int f30 = 30;
    int f31 = 31;
    int f32 = 32;
    int f33 = 33;
    int f34 = 34;
    int f35 = 35;
    int f36 = 36;
    int f37 = 37;
    int f38 = 38;
    int f39 = 39;
    int f40 = 40;
    int f41 = 41;
    int f42 = 42;
    int f43 = 43;
    int f44 = 44;
    int f45 = 45;
    int f46 = 46;
    int f47 = 47;
    int f48 = 48;
    int f49 = 49;
    int f50 = 50;
    int f51 = 51;
    int f52 = 52;
    int f53 = 53;
    int f54 = 54;
    int f55 = 55;
    int f56 = 56;
    int f57 = 57;
    int f58 = 58;
    int f59 = 59;
    int f60 = 60;
    int f61 = 61;
    int f62 = 62;
    int f63 = 63;
    int f64 = 64;
    int f65 = 65;
    int f66 = 66;
    int f67 = 67;
    int f68 = 68;
    int f69 = 69;
    HV_FIELDS(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
              f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39,
              f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58,
              f59, f60, f61, f62, f63, f64, f65, f66, f67, f68, f69)
};

// The keys must come out in the order of the macro's list; sorted as text, f10 would come before
// f2.
TEST(JsonRecordMacro, ListsSeventyFieldsInOrder) {
    const Json json = ToJson(Wide{});
    ASSERT_EQ(json.size(), 70u);
    int i = 0;
    for (const auto& [key, value] : json.items()) {
        EXPECT_EQ(key, "f" + std::to_string(i));
        EXPECT_EQ(value, i);
        ++i;
    }
    // Sets only the last and the first field, in reverse order, to show that both ends of the list
    // are reached, that the order of keys in the text doesn't matter and that a field in between
    // keeps its default.
    Wide w;
    ASSERT_TRUE(FromJsonString(R"({"f69":-1,"f0":-2})", w));
    EXPECT_EQ(w.f69, -1);
    EXPECT_EQ(w.f0, -2);
    EXPECT_EQ(w.f35, 35);
}

}  // namespace
}  // namespace engine
