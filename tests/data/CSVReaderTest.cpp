/*
 * Checks the reader from its smallest step to its largest: a single field turned into a typed
 * value, a line split into fields, a text split into lines, then whole tables parsed from a string
 * or read from a folder. The later tests feed parsed rows to the ball, launcher and pet records,
 * which accept a row or refuse it with a log line. Those tests share the Debug capture, so it has
 * to be cleared before the action whose lines are counted or matched.
 */
#include "data/CSVReader.h"

#include "data/BallStruct.h"
#include "data/LauncherStruct.h"
#include "data/PetStruct.h"
#include "data/TempFolder.h"
#include "engine/Debug.h"

#include <fstream>
#include <gtest/gtest.h>

using Value = CSVReader::Value;

TEST(CSVReader, HeaderOnlyOrNothingGivesNoRows)
{
    // The last text has the header followed by two blank lines, which must not turn into rows with
    // no fields.
    for (const char* text : {"", "Name,Price,Mass", "Name,Price,Mass\n", "Name,Price,Mass\r\n\r\n\n"})
    {
        EXPECT_TRUE(CSVReader::Parse(text).empty()) << text;
    }
}

TEST(CSVReader, QuotedCommaDoesNotSplitAndFieldsAreTyped)
{
    auto rows = CSVReader::Parse("Name,Price,Mass\n\"Fire, hot\",100,2.5\n");
    ASSERT_EQ(rows.size(), 1u);
    // The quotes around the field are gone from the value, while the comma between them is kept.
    EXPECT_EQ(rows[0].at("Name"), Value(std::string("Fire, hot")));
    EXPECT_EQ(rows[0].at("Price"), Value(std::int32_t{100}));
    EXPECT_EQ(rows[0].at("Mass"), Value(2.5f));
}

TEST(CSVReader, FieldValuesTakeTheFirstKindThatFits)
{
    // The order tried is 32-bit integer, then float, then text. 2147483648 is one past the largest
    // integer and so becomes a float, and 1e999 overflows float and stays text. A leading space,
    // nan and inf also leave a field as text. The smallest integer is written as a subtraction
    // because 2147483648 does not fit in an int before the minus sign is applied.
    const std::pair<const char*, Value> cases[] = {
        {"007", std::int32_t{7}},
        {"-3", std::int32_t{-3}},
        {"+12", std::int32_t{12}},
        {"2147483647", std::int32_t{2147483647}},
        {"-2147483648", std::int32_t{-2147483647 - 1}},
        {"2147483648", 2147483648.0f}, // past 32 bits: still a number
        {"3.0", 3.0f},
        {".5", 0.5f},
        {"1e3", 1000.0f},
        {"1e999", std::string("1e999")}, // no float holds it
        {"abc", std::string("abc")},
        {"a\\b", std::string("ab")},
        {"\"\"quoted\"\"", std::string("quoted")},
        {"\"in\"side\"", std::string("in\"side")},
        {"\"\\\"5\\\"\"", std::string("\"5")}, // outer quotes go before the backslashes
        {"", std::string()},
        {"-", std::string("-")},
        {"1.2.3", std::string("1.2.3")},
        {" 5", std::string(" 5")},
        {"nan", std::string("nan")},
        {"inf", std::string("inf")},
    };
    for (const auto& [field, expected] : cases)
    {
        // Value is a variant, so equality compares the kind held as well as the number: an integer
        // 3 would not equal the expected 3.0f.
        EXPECT_EQ(CSVReader::ToValue(field), expected) << field;
    }
}

TEST(CSVReader, LineBreaksOfEveryKindSplitAlikeAndBlankLinesAreSkipped)
{
    // Each text must give the same two rows. In the third, LF CR LF after "1,x" reads as one LF CR
    // break and then a blank line. The last starts with a UTF-8 byte order mark, which must not
    // become part of the first column name, and has a row with an empty first field, which is
    // skipped. Its literal is split in two because the A would otherwise be read as another hex
    // digit of \xBF.
    const char* texts[] = {
        "A,B\r\n1,x\r\n2,y\r\n",
        "A,B\n1,x\n\n2,y",
        "A,B\r\n1,x\n\r\n2,y\n",
        "A,B\r1,x\r\r2,y\r",
        "A,B\n\r1,x\n\r2,y",
        "\xEF\xBB\xBF"
        "A,B\n1,x\n,ignored\n2,y\n",
    };
    for (const char* text : texts)
    {
        auto rows = CSVReader::Parse(text);
        ASSERT_EQ(rows.size(), 2u) << text;
        EXPECT_EQ(rows[0].at("A"), Value(std::int32_t{1}));
        EXPECT_EQ(rows[0].at("B"), Value(std::string("x")));
        EXPECT_EQ(rows[1].at("A"), Value(std::int32_t{2}));
        EXPECT_EQ(rows[1].at("B"), Value(std::string("y")));
    }
    // LF CR is one break; CR LF CR LF is two.
    EXPECT_EQ(CSVReader::SplitLines("a\n\rb").size(), 2u);
    // SplitLines keeps the empty line in the middle, giving "a", "" and "b". Dropping blank lines
    // is left to Parse.
    EXPECT_EQ(CSVReader::SplitLines("a\r\n\r\nb").size(), 3u);
}

TEST(CSVReader, ShortRowsLackColumnsLongRowsDropFieldsLaterDuplicateWins)
{
    // The first row fills only A and B. In the second, the fourth field falls under the repeated A
    // and replaces 1 with 4, while 5 and 6 have no header and are dropped, which leaves the three
    // keys A, B and C.
    auto rows = CSVReader::Parse("A,B,C,A\n1,2\n1,2,3,4,5,6\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].size(), 2u);
    EXPECT_FALSE(rows[0].contains("C"));
    EXPECT_EQ(rows[1].size(), 3u);
    EXPECT_EQ(rows[1].at("A"), Value(std::int32_t{4}));

    // Header fields are taken as written.
    auto quoted = CSVReader::Parse("\"Name\", Price\nx,1\n");
    ASSERT_EQ(quoted.size(), 1u);
    EXPECT_TRUE(quoted[0].contains("\"Name\""));
    EXPECT_TRUE(quoted[0].contains(" Price"));
}

TEST(CSVReader, CommaSplitsOnlyWithAnEvenNumberOfQuotesAfterIt)
{
    // The commas have 2, 1 and 0 quotes after them, so the first and last split and the middle one
    // does not.
    EXPECT_EQ(CSVReader::SplitFields("a,\"b,c\",d").size(), 3u);
    // An unmatched quote keeps the commas before it from splitting, not those after it.
    auto open = CSVReader::SplitFields("a,\"b,c,d");
    // Here the first comma has one quote after it and the other two have none, giving the fields
    // a,"b then c then d.
    ASSERT_EQ(open.size(), 3u);
    EXPECT_EQ(open[0], "a,\"b");
    EXPECT_EQ(CSVReader::SplitFields(",,").size(), 3u);
    // An empty line is one empty field, not zero fields.
    EXPECT_EQ(CSVReader::SplitFields("").size(), 1u);
}

TEST(CSVReader, ReadsAResourceByNameAndLogsAMissingOne)
{
    Debug::SetEcho(false);
    TempFolder root;
    std::filesystem::create_directories(root.Path() / "Data" / "Item");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Read opens it. The folders must exist first, because ofstream does not create them.
    std::ofstream(root.Path() / "Data" / "Item" / "BallItem.csv") << "ItemType,Price,Mass\nFireBall,10,1.5\n";
    auto rows = CSVReader::Read("Data/Item/BallItem", root.Path());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("ItemType"), Value(std::string("FireBall")));

    // Cleared so that the count of exactly one captured line covers the missing table alone.
    Debug::ClearCapture();
    EXPECT_TRUE(CSVReader::Read("Data/Item/Nothing", root.Path()).empty());
    ASSERT_EQ(Debug::Captured().size(), 1u);
    EXPECT_TRUE(Debug::HasLineContaining("catalogue Data/Item/Nothing not found at"));
}

// A price below zero would pay the player for buying, and a skin without weight or push cannot fly.
TEST(CatalogueStructs, NegativePricesAndNoWeightOrPowerAreRefusedWithFileAndRow)
{
    Debug::SetEcho(false);
    Debug::ClearCapture();
    auto balls =
        CSVReader::Parse("ItemType,Price,Mass\nMineBall,-300,1.2\nChickBall,500,0\nTurtleBall,0,1.5\n");
    // The table name and the row number, counted from 1 without the header, come back in the log
    // line for a refused row.
    EXPECT_FALSE(BallStruct::FromRow(balls[0], "Data/Item/BallItem", 1).has_value());
    EXPECT_FALSE(BallStruct::FromRow(balls[1], "Data/Item/BallItem", 2).has_value());
    EXPECT_TRUE(BallStruct::FromRow(balls[2], "Data/Item/BallItem", 3).has_value()) << "a free skin is fine";
    EXPECT_TRUE(Debug::HasLine("catalogue Data/Item/BallItem row 1: Price is negative; row skipped"));
    EXPECT_TRUE(Debug::HasLine("catalogue Data/Item/BallItem row 2: Mass is not above 0; row skipped"));
    auto launchers = CSVReader::Parse("ItemType,Price,Power\nKingLauncher,-1,1500\n");
    EXPECT_FALSE(LauncherStruct::FromRow(launchers[0], "Data/Item/LaunchItem", 1).has_value());
    EXPECT_TRUE(Debug::HasLine("catalogue Data/Item/LaunchItem row 1: Price is negative; row skipped"));
}

TEST(CatalogueStructs, RowsBecomeValueRecordsAndBadRowsAreNamedAndSkipped)
{
    Debug::SetEcho(false);
    auto balls = CSVReader::Parse("ItemType,Price,Mass\nFireBall,3000,2\nNoSuchBall,1,1\nMineBall,cheap,1\n");
    ASSERT_EQ(balls.size(), 3u);
    auto fire = BallStruct::FromRow(balls[0], "Data/Item/BallItem", 1);
    ASSERT_TRUE(fire.has_value());
    EXPECT_EQ(fire->IsBallType(), BallType::FireBall);
    EXPECT_EQ(fire->BallPrice(), 3000);
    // The field "2" was typed as an integer, so FromRow has to accept either number kind for a
    // mass.
    EXPECT_FLOAT_EQ(fire->BallMass(), 2.0f) << "a whole number is still a mass";

    Debug::ClearCapture();
    EXPECT_FALSE(BallStruct::FromRow(balls[1], "Data/Item/BallItem", 2).has_value());
    // "cheap" fits no number kind and reaches FromRow as text, which is why the price is refused.
    EXPECT_FALSE(BallStruct::FromRow(balls[2], "Data/Item/BallItem", 3).has_value());
    EXPECT_TRUE(Debug::HasLine(
        "catalogue Data/Item/BallItem row 2: ItemType \"NoSuchBall\" is no ball; row skipped"));
    EXPECT_TRUE(
        Debug::HasLine("catalogue Data/Item/BallItem row 3: Price is not a whole number; row skipped"));

    auto launchers = CSVReader::Parse("ItemType,Price,Power\nWind_UpLauncher,800,1150.5\nKingLauncher,1\n");
    auto windUp = LauncherStruct::FromRow(launchers[0], "Data/Item/LaunchItem", 1);
    ASSERT_TRUE(windUp.has_value());
    EXPECT_EQ(windUp->lanunchertype(), LauncherType::Wind_UpLauncher);
    EXPECT_FLOAT_EQ(windUp->Force(), 1150.5f);
    // This row stops after Price, so it has no Power key at all; a missing column refuses the row
    // just as a bad value does.
    EXPECT_FALSE(LauncherStruct::FromRow(launchers[1], "Data/Item/LaunchItem", 2).has_value());

    auto pets = CSVReader::Parse("ItemType,KoreaName,EngName\nPet1,Sprout,Sprout\nNotHasPet,x,x\n");
    auto sprout = PetStruct::FromRow(pets[0], "Data/Item/Pet/PeEngtItem", 1);
    ASSERT_TRUE(sprout.has_value());
    EXPECT_EQ(sprout->petType(), PetType::Pet1);
    EXPECT_EQ(sprout->koreaName(), "Sprout");
    // NotHasPet is a name that ParsePetType accepts, yet it stands for no pet that a catalogue row
    // could describe, so the row is refused.
    EXPECT_FALSE(PetStruct::FromRow(pets[1], "Data/Item/Pet/PeEngtItem", 2).has_value());
}
