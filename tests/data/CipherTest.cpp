/*
 * Exercises the path a saved text takes: a key text is fitted to 16 bytes, the text is padded and
 * enciphered in 16-byte blocks, and the result is written as Base64, then the same steps are
 * undone. Failures come back as an empty optional with a message rather than as damaged text. The
 * Base64 reader is also tested alone, since Decrypt depends on it to refuse malformed input. The
 * last test covers where the key text comes from.
 */
#include "data/AESEnctyptionProgram.h"
#include "data/Base64.h"
#include "data/SaveKey.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using AESEnctyption::Program;

namespace
{
const std::string kKey = "zafiq402596#";
}

TEST(Cipher, DecryptReversesEncryptForAnyText)
{
    // Lengths 15, 16 and 17 sit on either side of a block boundary. The text with a nul byte is
    // built with its length, 10, because otherwise the string would end after "nul".
    const std::string texts[] = {
        "",
        "a",
        std::string(15, 'x'),
        std::string(16, 'x'),
        std::string(17, 'x'),
        "{\"iHadThema\": 0}",
        "\xED\x94\x8C\xEB\xA0\x88\xEC\x9D\xB4\xEC\x96\xB4 \xE0\xB8\x9C\xE0\xB8\xB9\xE0\xB9\x89",
        std::string("nul\0inside", 10),
        std::string(100000, 'q'),
    };
    for (const std::string& text : texts)
    {
        auto cipher = Program::Encrypt(text, kKey);
        ASSERT_TRUE(cipher.has_value());
        // PKCS#7 always adds padding: a text of n bytes is floor(n / 16) + 1 blocks.
        const std::size_t blocks = text.size() / 16 + 1;
        // Base64 writes 4 characters for each 3 bytes, rounded up. For 15 bytes that is 1 block,
        // 16 bytes and 24 characters; for 16 bytes it is 2 blocks, 32 bytes and 44 characters.
        EXPECT_EQ(cipher->size(), 4 * ((blocks * 16 + 2) / 3));
        auto plain = Program::Decrypt(*cipher, kKey);
        ASSERT_TRUE(plain.has_value()) << text.size();
        EXPECT_EQ(*plain, text);
    }
}

TEST(Cipher, EmptyTextIsOneBlockAnd24Base64Characters)
{
    auto cipher = Program::Encrypt("", kKey);
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(cipher->size(), 24u);
    EXPECT_EQ(Base64::Decode(*cipher)->size(), 16u);
}

TEST(Cipher, SameTextEnciphersAlikeAndKeysArePaddedOrCutTo16Bytes)
{
    EXPECT_EQ(Program::Encrypt("progress", kKey), Program::Encrypt("progress", kKey));

    auto bytes = Program::KeyBytes("abc");
    // A short key is filled up with zero bytes, so "abc" and "abc" followed by two zero bytes give
    // the same key.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("abc") + std::string(13, '\0'));
    EXPECT_EQ(Program::Encrypt("progress", "abc"), Program::Encrypt("progress", std::string("abc\0\0", 5)));

    const std::string shared = "0123456789abcdef";
    EXPECT_EQ(Program::Encrypt("progress", shared + "tail one"),
              Program::Encrypt("progress", shared + "other"));
    // The two keys differ only in their sixteenth byte, the last one that still counts.
    EXPECT_NE(Program::Encrypt("progress", "0123456789abcdeX"), Program::Encrypt("progress", shared));
}

TEST(Cipher, WrongKeyOrDamagedTextIsReportedNotReturnedAsText)
{
    auto cipher = *Program::Encrypt("{\"iPlayerGold\": 5}", kKey);
    std::string error;
    // The text and both keys are fixed, so the outcome is the same on each run. Wrongly deciphered
    // bytes can end in valid padding by chance, so other values here may give another result.
    EXPECT_FALSE(Program::Decrypt(cipher, "another key", &error).has_value());
    EXPECT_NE(error.find("bad padding"), std::string::npos) << error;

    // Change a byte of the last block: the padding breaks.
    std::string raw = *Base64::Decode(cipher);
    raw.back() ^= 0x5A;
    EXPECT_FALSE(Program::Decrypt(Base64::Encode(raw), kKey, &error).has_value());

    // Not whole blocks, or nothing at all.
    EXPECT_FALSE(Program::Decrypt(Base64::Encode(raw.substr(0, 20)), kKey, &error).has_value());
    EXPECT_NE(error.find("whole number of cipher blocks"), std::string::npos) << error;
    // Zero bytes would divide evenly into blocks, but even an empty text enciphers to one block,
    // so this is refused too.
    EXPECT_FALSE(Program::Decrypt("", kKey, &error).has_value());

    EXPECT_FALSE(Program::Decrypt(cipher + "\n", kKey, &error).has_value());
    // An exact match also shows that each call replaces the message instead of adding to it.
    EXPECT_EQ(error, "not valid Base64");
}

TEST(Base64, ReadsOnlyTheCanonicalSpelling)
{
    EXPECT_EQ(Base64::Encode("hello!"), "aGVsbG8h");
    EXPECT_EQ(Base64::Decode("aGVsbG8h"), "hello!");
    EXPECT_EQ(Base64::Decode("aGVsbG8="), "hello");
    EXPECT_EQ(Base64::Decode("aGVsbA=="), "hell");
    EXPECT_EQ(Base64::Decode(""), "");
    // The digits are 62, 63, 62, 63; their 24 bits regroup into the bytes FB, FF and BF.
    EXPECT_EQ(Base64::Decode("+/+/"), "\xfb\xff\xbf");

    // Each of these the lenient OpenSSL reader would turn into some bytes.
    const char* refused[] = {
        "aGVs=G8h",  // padding in the middle
        "aGVsbA===", // extra padding (and not a multiple of 4)
        "aGVs====",  // a whole group of padding
        " aGVsbG8h", // leading space
        "aGVsbG8h ", // trailing space
        "aGVs\nbG8h",
        "aGVsbG8",  // cut short
        "aGVsbB==", // spare bits set: would read as "hell"
        "aGVsbG9=", // spare bits set: would read as "hello"
        "aGVs-G8h", // URL-safe alphabet is not ours
        "aGVs_G8h",   "=GVsbG8h", "a===",
    };
    for (const char* text : refused)
    {
        EXPECT_FALSE(Base64::Decode(text).has_value()) << '"' << text << '"';
    }
}

TEST(SaveKey, EnvironmentOverridesTheBuildDefault)
{
    const char* old = std::getenv("TUMBLESHOT_SAVE_KEY");
    // Copied before the variable is changed, because setenv and unsetenv may invalidate the
    // pointer from getenv.
    const std::string saved = old ? old : "";

    ::unsetenv("TUMBLESHOT_SAVE_KEY");
    EXPECT_EQ(SaveKey::SaveKeyText(), SaveKey::BuildDefault());
    ::setenv("TUMBLESHOT_SAVE_KEY", "", 1);
    // A variable that is set but empty counts as not set.
    EXPECT_EQ(SaveKey::SaveKeyText(), SaveKey::BuildDefault());
    ::setenv("TUMBLESHOT_SAVE_KEY", "from the shell", 1);
    EXPECT_EQ(SaveKey::SaveKeyText(), "from the shell");

    // The environment belongs to the whole process, so it is put back for later tests, with unset
    // kept apart from empty.
    if (old)
    {
        ::setenv("TUMBLESHOT_SAVE_KEY", saved.c_str(), 1);
    }
    else
    {
        ::unsetenv("TUMBLESHOT_SAVE_KEY");
    }
}
