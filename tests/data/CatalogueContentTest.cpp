// The shipped catalogue texts: every table the shops and the pet window read is there, whole, and in
// the order the game indexes it.
#include "data/BallStruct.h"
#include "data/CSVReader.h"
#include "data/EnumNames.h"
#include "data/LauncherStruct.h"
#include "data/PetStruct.h"
#include "engine/Storage.h"

#include <gtest/gtest.h>

namespace
{
// Names are given without ".csv", the form CSVReader::Read takes. They must match the files letter
// for letter, PeEngtItem included.
const char* const kTables[] = {
    "Data/Item/BallItem",         "Data/Item/LaunchItem",       "Data/Item/Buff/BuffEngItem",
    "Data/Item/Buff/BuffKorItem", "Data/Item/Buff/BuffThaItem", "Data/Item/Buff/BuffVenItem",
    "Data/Item/Pet/PeEngtItem",   "Data/Item/Pet/PetKorItem",   "Data/Item/Pet/PetThaItem",
    "Data/Item/Pet/PetVenItem",
};

std::string Text(const char* table)
{
    // Reads the raw text rather than parsed rows, because parsing hides line endings, backslashes
    // and surplus fields. A table that cannot be read becomes an empty string, which the caller
    // rejects by name.
    return Storage::ReadFile(CSVReader::DefaultContentRoot() / (std::string(table) + ".csv")).value_or("");
}
} // namespace

TEST(CatalogueContent, EveryLineHasExactlyTheHeadersFieldsAndDiffsCleanly)
{
    for (const char* table : kTables)
    {
        const std::string text = Text(table);
        // Must stop the test here, since back() on an empty string is undefined.
        ASSERT_FALSE(text.empty()) << table;
        EXPECT_EQ(text.back(), '\n') << table;
        EXPECT_EQ(text.find('\r'), std::string::npos) << table << ": LF line ends only";
        EXPECT_EQ(text.find('\\'), std::string::npos) << table << ": backslashes are dropped on reading";
        auto lines = CSVReader::SplitLines(text);
        lines.pop_back(); // after the final line break
        // The header line sets the field count that the rows below are held to.
        const std::size_t columns = CSVReader::SplitFields(lines[0]).size();
        for (std::size_t n = 1; n < lines.size(); ++n)
        {
            EXPECT_EQ(CSVReader::SplitFields(lines[n]).size(), columns)
                << table << " line " << n + 1 << ": a comma outside quotes?";
            EXPECT_NE(lines[n].back(), ' ') << table << " line " << n + 1;
        }
    }
}

TEST(CatalogueContent, SkinTablesListEverySkinInEnumerationOrder)
{
    auto balls = CSVReader::Read("Data/Item/BallItem");
    // One row for each BallType value from 0 to FireBall, which is 10.
    ASSERT_EQ(balls.size(), 11u);
    for (std::size_t i = 0; i < balls.size(); ++i)
    {
        auto ball = BallStruct::FromRow(balls[i], "Data/Item/BallItem", static_cast<int>(i + 1));
        ASSERT_TRUE(ball.has_value());
        // The row index is cast straight to the enumeration, so moving a row or inserting one in
        // the middle breaks this even when each row is valid by itself.
        EXPECT_EQ(ball->IsBallType(), static_cast<BallType>(i));
        EXPECT_GT(ball->BallMass(), 0.0f);
        // Comparing the two conditions checks both ways: row 0 must cost nothing, and a later row
        // must not.
        EXPECT_EQ(ball->BallPrice() == 0, i == 0) << "only the starting ball is free";
    }
    auto launchers = CSVReader::Read("Data/Item/LaunchItem");
    ASSERT_EQ(launchers.size(), 11u);
    for (std::size_t i = 0; i < launchers.size(); ++i)
    {
        auto launcher =
            LauncherStruct::FromRow(launchers[i], "Data/Item/LaunchItem", static_cast<int>(i + 1));
        ASSERT_TRUE(launcher.has_value());
        EXPECT_EQ(launcher->lanunchertype(), static_cast<LauncherType>(i));
        EXPECT_GT(launcher->Force(), 0.0f);
        // The same two-way rule as for balls: the first launcher is free and the others are not.
        EXPECT_EQ(launcher->Price() == 0, i == 0);
    }
}

TEST(CatalogueContent, BuffAndPetTablesHaveOneRowPerKindInEveryLanguage)
{
    for (const char* table : {"Data/Item/Buff/BuffEngItem", "Data/Item/Buff/BuffKorItem",
                              "Data/Item/Buff/BuffThaItem", "Data/Item/Buff/BuffVenItem"})
    {
        auto rows = CSVReader::Read(table);
        // Four rows match the BuffItemType values 0 to 3; EndBuffItem, 4, is only the end marker.
        ASSERT_EQ(rows.size(), 4u) << table;
        for (const auto& row : rows)
        {
            // A price that is missing or not an integer falls back to 0 and fails the same check
            // as a price of zero.
            EXPECT_GT(CSVReader::GetInt(row, "Price").value_or(0), 0) << table;
            for (const char* column : {"Name", "Script", "Timer"})
            {
                ASSERT_TRUE(row.contains(column)) << table << " " << column;
                // A cell holding nothing but a number would be typed as a number, so the Timer
                // column has to contain wording as well.
                EXPECT_TRUE(std::holds_alternative<std::string>(row.at(column))) << table << " " << column;
                EXPECT_GT(CSVReader::GetText(row, column)->size(), 2u) << table << " " << column;
            }
        }
    }
    for (const char* table : {"Data/Item/Pet/PeEngtItem", "Data/Item/Pet/PetKorItem",
                              "Data/Item/Pet/PetThaItem", "Data/Item/Pet/PetVenItem"})
    {
        auto rows = CSVReader::Read(table);
        // Three rows for the PetType values 0 to 2; NotHasPet, 3, has no row.
        ASSERT_EQ(rows.size(), 3u) << table;
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            auto pet = PetStruct::FromRow(rows[i], table, static_cast<int>(i + 1));
            ASSERT_TRUE(pet.has_value()) << table;
            EXPECT_EQ(pet->petType(), static_cast<PetType>(i)) << table;
            for (const char* column : {"UnLockCondition", "Scipt"})
            {
                // A missing column counts as empty text and fails the length check. Lengths are in
                // bytes, so Korean or Thai text reaches the limit with fewer characters than
                // English does. The column names are looked up exactly as spelled here.
                EXPECT_GT(CSVReader::GetText(rows[i], column).value_or("").size(), 10u)
                    << table << " " << column;
            }
        }
    }
}
