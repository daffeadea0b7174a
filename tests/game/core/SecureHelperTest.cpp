/*
 * Checks a text hash against known SHA-256 digests and a keyed scramble that undoes itself when it
 * runs twice with the same key. The scramble tests feed the output of EncryptDecrypt back in and
 * measure length in UTF-16 units with the helper below, because the scramble keeps that length and
 * not necessarily the number of UTF-8 bytes. Two keys that differ above bit 15 must give the same
 * result.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/GameOptions.h"
#include "game/core/SecureHelper.h"

namespace game::test {
namespace {

// UTF-16 code units of a UTF-8 text.
size_t Utf16Length(const std::string& text) {
    size_t units = 0;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the sequence length: 0xC3 gives 2, 0xE2 gives 3 and 0xF0 gives 4. A
        // four-byte sequence lies above U+FFFF and takes a surrogate pair, so it counts as two
        // units. The text must start on a lead byte, as continuation bytes are not checked.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

TEST(SecureHelper, HashIsTheLowercaseSha256OfTheUtf8Bytes) {
    struct Case {
        std::string data;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // The message is cut to 60 characters so that a failure of the million-letter case stays
    // readable.
    for (const Case& c : cases) EXPECT_EQ(SecureHelper::Hash(c.data), c.digest) << c.data.substr(0, 60);
    // Non-ASCII text is hashed as its UTF-8 bytes.
    EXPECT_EQ(SecureHelper::Hash("\xC3\xA9"), SecureHelper::Hash(std::string("\xC3\xA9", 2)));
    EXPECT_EQ(SecureHelper::Hash("é").size(), 64u);
}

TEST(SecureHelper, ScramblingTwiceGivesTheTextBackWithTheSameLength) {
    const std::string texts[] = {
        "",
        R"({"displayName":"Ana","money":-250,"time":6.85})",
        "Pérez Ñandú — 卡车司机 🚚🚛 end",
        std::string("nul\0inside", 10),
    };
    // 0x7FFF0000 has nothing in its low half, and 0xD800 is where the surrogate range starts.
    const int keys[] = {
        GameOptions::kDefaultProfileScrambleKey, 0x13, 0x7FFF0000, 0x0000D800, -1, 0x12340400};
    for (int key : keys) {
        for (const std::string& text : texts) {
            const std::string scrambled = SecureHelper::EncryptDecrypt(text, key);
            EXPECT_EQ(SecureHelper::EncryptDecrypt(scrambled, key), text) << "key " << key;
            EXPECT_EQ(Utf16Length(scrambled), Utf16Length(text)) << "key " << key;
            // A key whose low sixteen bits are zero may leave the text as it was, as may an empty
            // text, so neither has to differ.
            if ((key & 0xFFFF) != 0 && !text.empty()) {
                EXPECT_NE(scrambled, text) << "key " << key;
            }
        }
    }
}

TEST(SecureHelper, OnlyTheLowSixteenBitsOfTheKeyCount) {
    const std::string text = "{\"money\":100}";
    EXPECT_EQ(SecureHelper::EncryptDecrypt(text, 0x000091E5), SecureHelper::EncryptDecrypt(text, 0x6C3A91E5));
    EXPECT_NE(SecureHelper::EncryptDecrypt(text, 0x000091E5), SecureHelper::EncryptDecrypt(text, 0x000091E4));
}

}  // namespace
}  // namespace game::test
