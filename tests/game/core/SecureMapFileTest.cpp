/*
 * Sends map text through VelkorSecurity::Wrap, which gives a JSON object with a signature and a
 * Base64 payload, and back through TryDecryptAndVerify, which must restore the text or return
 * false. Most failing inputs are a good wrapper with one part changed, so that a case gets past
 * the earlier steps and stops at the one it aims at. A LogCapture is opened just before such a
 * call, because OnlyError expects a single error line in it. Base64 is also tested by itself, as
 * the scramble tests decode and rebuild payloads with it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/JsonRecord.h"
#include "game/core/Base64.h"
#include "game/core/SecureMapFile.h"
#include "game/core/VelkorSecurity.h"

using engine::LogCapture;
using engine::LogLevel;
using game::SecureMapFile;
using game::VelkorSecurity;

namespace {

// This line and the decode one end in a colon because a reason follows them, so tests compare them
// as the start of the logged line. The other two are whole messages. The accents have to match
// byte for byte.
constexpr const char* kReadFailed = "[VelkorSecurity] Falló la deserialización del SecureMapFile: ";
constexpr const char* kMissing = "[VelkorSecurity] El archivo seguro no tiene firma o payload.";
constexpr const char* kDecodeFailed = "[VelkorSecurity] Falló el descifrado (Base64 o XOR): ";
constexpr const char* kIntegrity =
    "[VelkorSecurity] FALLO EN LA VERIFICACIÓN DE INTEGRIDAD. El mapa fue alterado.";

// The accented letter and the dash take more than one byte in UTF-8, so the round trip also covers
// bytes above 0x7F.
const std::string kMapJson =
    R"({"mapUniqueId":"7f3a","name":"Río Negro","description":"Ruta 40 – km 0","format":2})";

// A wrapper that cannot be read marks the test as failed, but the record is still returned and the
// test goes on.
SecureMapFile Parse(const std::string& wrapper) {
    SecureMapFile file;
    EXPECT_TRUE(engine::FromJsonString(wrapper, file));
    return file;
}

// The one error line the check logged, or a note of how many there were.
std::string OnlyError(const LogCapture& capture) {
    std::string found;
    int count = 0;
    for (const auto& line : capture.Lines()) {
        if (line.level != LogLevel::Error) continue;
        found = line.text;
        ++count;
    }
    // With no error line or several, the result is a text such as "2 error lines", which matches
    // none of the expected messages. Comparing the text therefore checks the count as well.
    return count == 1 ? found : std::to_string(count) + " error lines";
}

}  // namespace

TEST(SecureMapFileTest, WrappedFileReadsBackWithItsText) {
    const std::string wrapper = VelkorSecurity::Wrap(kMapJson);
    const SecureMapFile file = Parse(wrapper);
    EXPECT_EQ(file.signature.size(), 64u);
    EXPECT_EQ(file.signature.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(wrapper.find("Negro"), std::string::npos) << "the payload is scrambled";

    LogCapture capture;
    // The old content must be replaced by the decrypted text, not added to.
    std::string plain = "stale";
    EXPECT_TRUE(VelkorSecurity::TryDecryptAndVerify(wrapper, plain));
    EXPECT_EQ(plain, kMapJson);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
}

TEST(SecureMapFileTest, ScrambleRepeatsEveryThirtyFourBytes) {
    // With the same letter everywhere, the scrambled bytes differ only by the key byte used at
    // each place, so the period of the output is the period of the key. Three rounds of 34 give
    // 102 bytes.
    const std::string plain(34 * 3, 'a');
    std::string scrambled, error;
    ASSERT_TRUE(game::Base64::Decode(Parse(VelkorSecurity::Wrap(plain)).payload, scrambled, error)) << error;
    ASSERT_EQ(scrambled.size(), plain.size());
    for (size_t i = 0; i + 34 < scrambled.size(); ++i) EXPECT_EQ(scrambled[i], scrambled[i + 34]) << i;
    // A shorter period would also repeat every 34 bytes if it divided 34, such as 2 or 17, so the
    // loop above cannot rule it out. A period is refused once one pair differs. For period 33 the
    // one pair left is byte 0 and byte 33, so these two have to differ.
    for (size_t period = 1; period < 34; ++period) {
        bool repeats = true;
        for (size_t i = 0; i + period < 34; ++i) repeats = repeats && scrambled[i] == scrambled[i + period];
        EXPECT_FALSE(repeats) << "the key repeats every " << period << " bytes";
    }
}

TEST(SecureMapFileTest, EachFailureLogsItsStepAndReturnsFalse) {
    const SecureMapFile good = Parse(VelkorSecurity::Wrap(kMapJson));
    std::string upper = good.signature;
    // Digits stay as they are and a to f become capitals, so the signature has the same value in
    // another spelling. The cast to unsigned char is needed because toupper is undefined for
    // negative values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Both halves are well formed, but they belong to different texts. Reading and decoding
    // succeed and the signature comparison is what fails.
    SecureMapFile otherText = Parse(VelkorSecurity::Wrap(R"({"mapUniqueId":"7f3b","name":"Río Negro"})"));
    otherText.signature = good.signature;

    struct Case {
        const char* what;
        std::string text;
        std::string expectedLine;
    };
    // The cases follow the order of the checks: reading the JSON, finding both members, decoding,
    // then comparing the signature. A member of the wrong type, such as the number 12, counts as
    // missing and not as a read failure. Cutting one character off the payload leaves a length
    // that is no multiple of four, which Base64 with padding does not allow.
    const Case cases[] = {
        {"empty text", "", kReadFailed},
        {"truncated wrapper", VelkorSecurity::Wrap(kMapJson).substr(0, 40), kReadFailed},
        {"not an object", R"(["signature","payload"])",
         std::string(kReadFailed) + "the text is not a JSON object"},
        {"invalid UTF-8 in the wrapper", "{\"signature\":\"\xC3\x28\",\"payload\":\"QQ==\"}", kReadFailed},
        {"null", "null", kMissing},
        {"empty payload", engine::ToJsonString(SecureMapFile{good.signature, ""}), kMissing},
        {"no signature", engine::ToJsonString(SecureMapFile{"", good.payload}), kMissing},
        {"signature of another type", R"({"signature":12,"payload":"QQ=="})", kMissing},
        {"plain map JSON", kMapJson, kMissing},
        {"payload not Base64", engine::ToJsonString(SecureMapFile{good.signature, "%%%%not*base64"}),
         kDecodeFailed},
        {"payload cut mid-group", engine::ToJsonString(SecureMapFile{good.signature, good.payload.substr(1)}),
         kDecodeFailed},
        {"upper-case signature", engine::ToJsonString(SecureMapFile{upper, good.payload}), kIntegrity},
        {"one character changed", engine::ToJsonString(otherText), kIntegrity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture capture;
        std::string plain;
        EXPECT_FALSE(VelkorSecurity::TryDecryptAndVerify(c.text, plain));
        const std::string line = OnlyError(capture);
        // rfind with position 0 matches at the start of the line and nowhere else, so the reason
        // after the colon may vary.
        EXPECT_EQ(line.rfind(c.expectedLine, 0), 0u) << line;
    }
}

TEST(SecureMapFileTest, DecoderMessageFollowsTheDecryptLine) {
    const SecureMapFile good = Parse(VelkorSecurity::Wrap(kMapJson));
    LogCapture capture;
    std::string plain;
    // The padding sign stands in the middle and the length is five, so the decoder has to refuse
    // the payload before any signature is compared.
    EXPECT_FALSE(VelkorSecurity::TryDecryptAndVerify(
        engine::ToJsonString(SecureMapFile{good.signature, "QQ=QQ"}), plain));
    const std::string line = OnlyError(capture);
    // A line longer than the fixed prefix means that the decoder's own message was added.
    EXPECT_GT(line.size(), std::string(kDecodeFailed).size()) << "the decoder's reason is missing: " << line;
}

TEST(SecureMapFileTest, ScrambledBytesThatAreNotUtf8FailTheSignatureWithCleanText) {
    // A payload whose unscrambled bytes are not UTF-8: the text is made well-formed (U+FFFD) and
    // the signature, taken over other bytes, does not match.
    std::string scrambled, error;
    const SecureMapFile reference = Parse(VelkorSecurity::Wrap(std::string(8, 'a')));
    ASSERT_TRUE(game::Base64::Decode(reference.payload, scrambled, error));
    std::string broken = scrambled;
    // A scrambled byte is 'a' XOR the key byte. XOR with 'a' leaves the key byte, and XOR with
    // 0xFF gives what 0xFF would look like scrambled. The payload therefore unscrambles to eight
    // 0xFF bytes, a value that never occurs in UTF-8. The cast keeps the low eight bits of the
    // promoted result.
    for (size_t i = 0; i < broken.size(); ++i) broken[i] = static_cast<char>(broken[i] ^ 'a' ^ '\xFF');
    SecureMapFile file{reference.signature, game::Base64::Encode(broken)};

    LogCapture capture;
    std::string plain;
    EXPECT_FALSE(VelkorSecurity::TryDecryptAndVerify(engine::ToJsonString(file), plain));
    EXPECT_EQ(OnlyError(capture), kIntegrity);
    std::string replaced;
    // One replacement character takes the place of one bad byte, so eight bytes turn into 24.
    for (int i = 0; i < 8; ++i) replaced += "\xEF\xBF\xBD";
    // The output is filled even though the check returned false. Callers have to go by the return
    // value, not by whether the text is empty.
    EXPECT_EQ(plain, replaced);
}

TEST(SecureMapFileTest, HugeAndDeeplyNestedInputIsRefusedWithoutCrashing) {
    {
        LogCapture capture;
        std::string plain;
        // One byte over the limit is enough to be refused, and the message must name the limit.
        const std::string huge(VelkorSecurity::kMaxFileBytes + 1, ' ');
        EXPECT_FALSE(VelkorSecurity::TryDecryptAndVerify(huge, plain));
        EXPECT_NE(OnlyError(capture).find("64 MiB"), std::string::npos);
    }
    {
        // Nesting far below the wrapper's members costs nothing: the members still count.
        const SecureMapFile good = Parse(VelkorSecurity::Wrap(kMapJson));
        const int depth = 200000;
        // The nested value stands before the two members, so the reader must get past it to find
        // them. A reader that called itself for each bracket could run out of stack at this depth.
        std::string nested = R"({"extra":)" + std::string(depth, '[') + std::string(depth, ']') +
                             R"(,"signature":")" + good.signature + R"(","payload":")" + good.payload + "\"}";
        std::string plain;
        EXPECT_TRUE(VelkorSecurity::TryDecryptAndVerify(nested, plain));
        EXPECT_EQ(plain, kMapJson);
    }
    {
        LogCapture capture;
        std::string plain;
        // A second brace where a member name has to stand is not JSON, so this ends as an ordinary
        // read failure however many braces follow.
        EXPECT_FALSE(VelkorSecurity::TryDecryptAndVerify(std::string(100000, '{'), plain));
        EXPECT_EQ(OnlyError(capture).rfind(kReadFailed, 0), 0u);
    }
}

// Files that report a small size (or none) and read without end are cut at the cap, not read whole.
TEST(SecureMapFileTest, AFileThatReadsLargerThanItsReportedSizeIsRefusedAtTheCap) {
    for (const char* path : {"/dev/zero", "/proc/self/pagemap"}) {
        // Skipping a path that cannot be opened also lets the test run on systems without these
        // files.
        if (!std::ifstream(path)) continue;  // pagemap may be closed to this user
        SCOPED_TRACE(path);
        LogCapture capture;
        std::string plain;
        EXPECT_FALSE(VelkorSecurity::TryDecryptAndVerifyFile(path, plain));
        // None of the bytes read up to the cap may reach the caller.
        EXPECT_TRUE(plain.empty());
        // pagemap may also stop with a read error on an unmapped range; either way it is refused.
        if (std::string(path) == "/dev/zero") {
            EXPECT_NE(OnlyError(capture).find("reads longer than the 64 MiB"), std::string::npos)
                << OnlyError(capture);
        }
    }
    // A wrapped file of its own size still reads.
    const std::string file = std::string(std::getenv("HV_TEST_TMP") ? std::getenv("HV_TEST_TMP") : "/tmp") +
                             "/secure-map-file-test.map";
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before it is read back.
    std::ofstream(file, std::ios::binary) << VelkorSecurity::Wrap(kMapJson);
    std::string plain;
    EXPECT_TRUE(VelkorSecurity::TryDecryptAndVerifyFile(file, plain));
    EXPECT_EQ(plain, kMapJson);
    std::remove(file.c_str());
}

TEST(SecureMapFileTest, Base64FollowsTheStandardAlphabetWithPadding) {
    EXPECT_EQ(game::Base64::Encode(""), "");
    EXPECT_EQ(game::Base64::Encode("f"), "Zg==");
    EXPECT_EQ(game::Base64::Encode("fo"), "Zm8=");
    EXPECT_EQ(game::Base64::Encode("foo"), "Zm9v");
    // The bits 111110 111111 1111 give the values 62, 63 and, filled up with two zero bits, 60,
    // which are '+', '/' and '8'. The first two are the characters in which the URL form of Base64
    // differs.
    EXPECT_EQ(game::Base64::Encode("\xFB\xFF"), "+/8=");
    std::string bytes, error;
    EXPECT_TRUE(game::Base64::Decode("Zm9vYg==", bytes, error));
    EXPECT_EQ(bytes, "foob");
    // The buffer still holds "foob" here, so the result of two bytes also shows that Decode
    // replaces what was there.
    EXPECT_TRUE(game::Base64::Decode("+/8=", bytes, error));
    EXPECT_EQ(bytes, "\xFB\xFF");
    // In order: an unfinished group, padding inside a group, padding after a full group,
    // characters of the URL alphabet, and data after the padding that ends the text.
    for (const char* bad : {"Zm9", "Zm=v", "Zm9v=", "Zm9v-_==", "Zg==Zg=="}) {
        EXPECT_FALSE(game::Base64::Decode(bad, bytes, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}
