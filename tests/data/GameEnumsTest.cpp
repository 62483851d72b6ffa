// Value names are template names and catalogue keys; tags are what contact handlers compare.

#include "data/GameEnums.h"

#include "data/StaticData.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace
{
// Walks the values from 0 to last, so the enumeration must have no gaps and last must be its
// highest named value. Each value needs a name that is not empty, not used by another value, and
// parsed back to the same value.
template <class E, class Parse> void ExpectRoundTrip(E last, Parse parse)
{
    std::set<std::string_view> seen;
    for (int32_t i = 0; i <= static_cast<int32_t>(last); ++i)
    {
        const auto value = static_cast<E>(i);
        const std::string_view name = ToName(value);
        EXPECT_FALSE(name.empty()) << "value " << i;
        EXPECT_TRUE(seen.insert(name).second) << "duplicate name " << name;
        EXPECT_EQ(parse(name), value) << name;
    }
    // One step past either end must give an empty name. If a named value is added after last, this
    // line fails until the caller passes the new last value.
    EXPECT_EQ(ToName(static_cast<E>(static_cast<int32_t>(last) + 1)), "");
    EXPECT_EQ(ToName(static_cast<E>(-1)), "");
}
} // namespace

TEST(GameEnumsTest, EveryNamedValueParsesBackToItself)
{
    // The last value is written out by hand for each enumeration. For the pets and buffs it is
    // NotHasPet and EndBuffItem, so these markers have names that parse as well.
    ExpectRoundTrip(BallType::FireBall, ParseBallType);
    ExpectRoundTrip(LauncherType::KingLauncher, ParseLauncherType);
    ExpectRoundTrip(PetType::NotHasPet, ParsePetType);
    ExpectRoundTrip(BuffItemType::EndBuffItem, ParseBuffItemType);
}

TEST(GameEnumsTest, ParsingIsExactAndKeepsTheHistoricSpellings)
{
    // The misspelt names are the real keys in the catalogues and template folders.
    EXPECT_EQ(ParseLauncherType("PlungerLanucher"), LauncherType::PlungerLanucher);
    EXPECT_EQ(ParseLauncherType("Wind_UpLauncher"), LauncherType::Wind_UpLauncher);
    EXPECT_EQ(ParseBuffItemType("HomingMissile"), BuffItemType::HomingMissile);

    // Near misses: case, padding, the corrected spelling, the wrong casing of the tag, a number.
    const std::string_view rejected[] = {
        "", "normalball", "NormalBall ", " NormalLauncher", "PlungerLauncher", "Homingmissile", "pet1", "3",
    };
    // Each text goes through all four parsers, so a near miss of one enumeration must not be
    // accepted by another either.
    for (std::string_view text : rejected)
    {
        EXPECT_FALSE(ParseBallType(text)) << '"' << text << '"';
        EXPECT_FALSE(ParseLauncherType(text)) << '"' << text << '"';
        EXPECT_FALSE(ParsePetType(text)) << '"' << text << '"';
        EXPECT_FALSE(ParseBuffItemType(text)) << '"' << text << '"';
    }
    // A name of one enumeration is not a name of another.
    EXPECT_FALSE(ParseBallType("NormalLauncher"));
    EXPECT_FALSE(ParsePetType("Protractor"));
}

TEST(GameEnumsTest, EachObjectKindHasItsOwnTagAndTheEndMarkerNone)
{
    std::set<std::string_view> tags;
    // The end marker is left out of the loop because it has no tag; it is checked separately
    // below.
    for (int32_t i = 0; i < static_cast<int32_t>(ObjectType::ObjectTypeEnd); ++i)
    {
        const std::string_view tag = TagOf(static_cast<ObjectType>(i));
        EXPECT_FALSE(tag.empty()) << "kind " << i;
        // Tags must differ because contact handlers tell the kinds apart by tag; two kinds sharing
        // one would be handled alike.
        EXPECT_TRUE(tags.insert(tag).second) << "duplicate tag " << tag;
    }
    // Tags that differ from the value name are the ones a handler would get wrong.
    EXPECT_EQ(TagOf(ObjectType::ObstructionObject), StaticData::ObstructionObjectTag);
    EXPECT_EQ(TagOf(ObjectType::GoalInObject), StaticData::BrokeObjectTag);
    EXPECT_EQ(TagOf(ObjectType::Homingmissile), "HomingMissile");
    EXPECT_EQ(TagOf(ObjectType::ObjectTypeEnd), "");
    // ObjectTypeEnd is 9, so 10 is the first value beyond the enumeration, and it gets an empty
    // tag rather than a neighbour's.
    EXPECT_EQ(TagOf(static_cast<ObjectType>(10)), "");
    EXPECT_EQ(TagOf(static_cast<ObjectType>(-1)), "");
}

TEST(GameEnumsTest, IsKnownAcceptsTheEndMarkersAndRejectsWhatLiesBeyond)
{
    // The rows hold results, not arguments, because the arguments have different enumeration types
    // and could not share one column. The pairs sit on the upper limit: 9 is accepted and 10
    // refused for ObjectType, 4 and 5 for BuffItemType, 3 and 4 for PetType. An end marker is
    // known here even where it has no tag, so passing IsKnown does not mean that TagOf returns
    // something.
    const struct
    {
        bool actual;
        bool expected;
        const char* what;
    } cases[] = {
        {IsKnown(static_cast<ObjectType>(9)), true, "ObjectTypeEnd"},
        {IsKnown(static_cast<ObjectType>(10)), false, "ObjectType 10"},
        {IsKnown(static_cast<ObjectType>(-1)), false, "ObjectType -1"},
        {IsKnown(static_cast<BallType>(10)), true, "FireBall"},
        {IsKnown(static_cast<BallType>(11)), false, "BallType 11"},
        {IsKnown(static_cast<LauncherType>(11)), false, "LauncherType 11"},
        {IsKnown(static_cast<BuffItemType>(4)), true, "EndBuffItem"},
        {IsKnown(static_cast<BuffItemType>(5)), false, "BuffItemType 5"},
        {IsKnown(static_cast<PetType>(3)), true, "NotHasPet"},
        {IsKnown(static_cast<PetType>(4)), false, "PetType 4"},
        {IsKnown(static_cast<CannonAbilityType>(5)), false, "CannonAbilityType 5"},
        {IsKnown(static_cast<StoneStateType>(4)), true, "ShatteredStone"},
        {IsKnown(static_cast<StoneStateType>(5)), false, "StoneStateType 5"},
        {IsKnown(static_cast<ShopType>(INT32_MIN)), false, "ShopType min"},
    };
    for (const auto& c : cases)
    {
        // The label is the only clue to which row failed, since the values compared are plain
        // booleans.
        EXPECT_EQ(c.actual, c.expected) << c.what;
    }
}
