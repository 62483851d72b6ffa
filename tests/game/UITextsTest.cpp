// The menus' words in the four languages.

#include "game/UITexts.h"

#include "data/CSVReader.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>
#include <set>

namespace
{
// The pairs checked here go through both lookups: the catalogue's short name and a word read from
// it.
TEST(UITextsTest, EachLanguageReadsItsOwnCatalogueAndAnyOtherReadsEnglish)
{
    Resources::SetRoot({});
    // Reloading follows the change of root, so the lookups below answer from catalogues found
    // under this root.
    UITexts::Reload();
    struct Case
    {
        Language language;
        const char* catalogue;
        const char* next;
    };
    // The last row has the same catalogue and word as the first, which pins English as the
    // fallback for a language without its own texts.
    const Case cases[] = {{Language::English, "Eng", "Next"},
                          {Language::Korean, "Kor", "다음"},
                          {Language::Thai, "Tha", "ถัดไป"},
                          {Language::Vietnamese, "Ven", "Tiếp"},
                          {Language::Other, "Eng", "Next"}};
    for (const Case& c : cases)
    {
        EXPECT_STREQ(UITexts::CatalogueLanguage(c.language), c.catalogue);
        EXPECT_EQ(UITexts::Get("Next", c.language), c.next);
    }
    // A key no catalogue has reads as itself; the tutorial keys read as sentences in English.
    EXPECT_EQ(UITexts::Get("No such words", Language::Korean), "No such words");
    EXPECT_NE(UITexts::Get("TutorialInput", Language::English), "TutorialInput");
}

TEST(UITextsTest, EveryCatalogueHasEveryKeyWithWords)
{
    Resources::SetRoot({});
    std::set<std::string> english;
    for (const auto& row : CSVReader::Parse(*Resources::LoadText("Data/Text/UIEngText")))
    {
        english.insert(*CSVReader::GetText(row, "Key"));
    }
    // This floor keeps the comparison below from passing on nothing: if no rows were parsed
    // anywhere, four empty sets would be equal.
    ASSERT_GT(english.size(), 30u);
    for (const char* lang : {"Kor", "Tha", "Ven"})
    {
        const std::string name = std::string("Data/Text/UI") + lang + "Text";
        auto text = Resources::LoadText(name);
        ASSERT_TRUE(text.has_value()) << name;
        std::set<std::string> keys;
        for (const auto& row : CSVReader::Parse(*text))
        {
            auto key = CSVReader::GetText(row, "Key");
            auto words = CSVReader::GetText(row, "Text");
            // The fatal check comes before key is dereferenced, and it also rejects a row whose
            // words are present but empty.
            ASSERT_TRUE(key && words && !words->empty()) << name;
            keys.insert(*key);
        }
        // Comparing whole sets catches a key missing from a translation as well as one that
        // English lacks. A repeated key collapses into one entry and does not show here.
        EXPECT_EQ(keys, english) << name;
    }
}
} // namespace
