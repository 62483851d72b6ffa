// Line breaking without fonts: every character is 10 pixels wide.

#include "engine/TextLayout.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
int TenPerCharacter(std::string_view s)
{
    int n = 0;
    for (size_t i = 0; i < s.size();)
    {
        TextLayout::NextCodepoint(s, i);
        ++n;
    }
    return n * 10;
}

TEST(TextLayout, BreaksAtNewlinesAndSpacesAndCutsWordsThatCannotFit)
{
    struct Case
    {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 50, {}},
        {"one two three", 0, {"one two three"}},
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 69, {"one", "two", "three"}},
        {"hi   there", 50, {"hi", "there"}}, // the spaces at the wrap go
        {"a\n\nb", 0, {"a", "", "b"}},       // a blank line stays
        {"a\nb c", 30, {"a", "b c"}},
        {"line\r\nnext\n", 0, {"line", "next", ""}},
        {"abcdefgh", 30, {"abc", "def", "gh"}},
        {"ab abcdefgh", 40, {"ab", "abcd", "efgh"}},
        {"x", 1, {"x"}}, // a character wider than the line still shows
        // A letter keeps its combining accent even when the pair does not fit.
        {"e\u0301e\u0301e\u0301", 10, {"e\u0301", "e\u0301", "e\u0301"}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TextLayout::BreakLines(c.text, c.width, TenPerCharacter), c.lines)
            << "\"" << c.text << "\" in " << c.width;
    }
}

TEST(TextLayout, DecodesUtf8AndSurvivesBrokenBytes)
{
    const std::string s =
        "a\xE2\x88\x9E\xED\x95\x9C\xC3"; // a, infinity, a Hangul syllable, a cut-off sequence
    size_t i = 0;
    EXPECT_EQ(TextLayout::NextCodepoint(s, i), U'a');
    EXPECT_EQ(TextLayout::NextCodepoint(s, i), U'\u221E');
    const char32_t han = TextLayout::NextCodepoint(s, i);
    EXPECT_EQ(han, U'\uD55C');
    EXPECT_TRUE(TextLayout::IsHangul(han));
    EXPECT_EQ(TextLayout::NextCodepoint(s, i), U'\uFFFD');
    EXPECT_EQ(i, s.size());
}

TEST(TextLayout, ThaiBreaksFallBetweenWords)
{
    // "I like to eat rice at mother's house every day", written the Thai way without spaces.
    const std::vector<std::string> words = {"ฉัน", "ชอบ", "กิน", "ข้าว", "ที่", "บ้าน", "ของ", "แม่", "ทุก", "วัน"};
    std::string sentence;
    std::vector<size_t> boundaries;
    for (const std::string& w : words)
    {
        if (!sentence.empty())
        {
            boundaries.push_back(sentence.size());
        }
        sentence += w;
    }
    const std::vector<size_t> breaks = TextLayout::ThaiWordBreaks(sentence);
    ASSERT_FALSE(breaks.empty());
    for (size_t b : breaks)
    {
        EXPECT_NE(std::find(boundaries.begin(), boundaries.end(), b), boundaries.end())
            << "break inside a word at " << b;
    }

    // Wrapped narrow, every line ends where a word ends, and nothing is lost.
    const std::vector<std::string> lines = TextLayout::BreakLines(sentence, 80, TenPerCharacter);
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const std::string& line : lines)
    {
        EXPECT_LE(TenPerCharacter(line), 80) << line;
        joined += line;
        if (joined.size() < sentence.size())
        {
            EXPECT_NE(std::find(breaks.begin(), breaks.end(), joined.size()), breaks.end()) << line;
        }
    }
    EXPECT_EQ(joined, sentence);

    // Latin text and spaces get no Thai breaks; a space between Thai words is a break of its own.
    EXPECT_TRUE(TextLayout::ThaiWordBreaks("hello world").empty());
    EXPECT_EQ(TextLayout::BreakOpportunities("ฉัน ชอบ"), (std::vector<size_t>{std::string("ฉัน ").size()}));
}
} // namespace
