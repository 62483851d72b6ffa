/*
 * Checks the progress record in memory, with no file behind it: what a new record holds, how a
 * stage clear changes stars, openings and gold, and how the record becomes JSON text and comes
 * back. The tests build a record, change it through its own methods and often compare it with a
 * copy taken earlier, so a change to any compared field shows up and not just the one being
 * tested. The later tests cover the text form: key order, the round trip, defaults for missing
 * keys, and refusals whose reason names the key at fault.
 */
#include "data/PlayerSaveData.h"

#include "engine/Debug.h"

#include <gtest/gtest.h>
#include <string>

using JsonDataType::PlayerSaveData;

namespace
{
// Starts with theme 0 open, 250 gold and ads not removed. The 12 is not the stage count as it
// stands: the first test passes it and still expects 54 stages in each theme.
PlayerSaveData NewRecord(int themes)
{
    return PlayerSaveData(0, themes, 12, 250, false);
}

// Looks up with at(), so a wrong index throws instead of reading past a list. The result refers
// into the record passed in, which must outlive it.
const JsonDataType::JsonStageData& Stage(const PlayerSaveData& data, int thema, int stage)
{
    return data.ThemaList().at(thema).StageDataList().at(stage);
}
} // namespace

TEST(PlayerSaveData, NewRecordHas54StagesPerThemeWithOnlyTheFirstOpen)
{
    PlayerSaveData data = NewRecord(2);
    EXPECT_EQ(data.HadThema(), 0);
    EXPECT_EQ(data.PlayerGold(), 250);
    ASSERT_EQ(data.ThemaList().size(), 2u);
    for (const auto& thema : data.ThemaList())
    {
        ASSERT_EQ(thema.StageDataList().size(), 54u);
        for (std::size_t i = 0; i < 54; ++i)
        {
            // Entry 0 is open in theme 1 as well, although HadThema is 0. Whether a stage is open
            // and whether its theme is open are kept apart.
            EXPECT_EQ(thema.StageDataList()[i].OpenStage(), i == 0) << i;
            EXPECT_FALSE(thema.StageDataList()[i].bStageClear());
            EXPECT_EQ(thema.StageDataList()[i].ClearScore(), 0);
        }
    }
    EXPECT_EQ(data.BallInventoryList(), std::vector<BallType>{BallType::NormalBall});
    EXPECT_EQ(data.LauncherList(), std::vector<LauncherType>{LauncherType::NormalLauncher});
    EXPECT_TRUE(data.BuffList().empty());
}

TEST(PlayerSaveData, ClearKeepsTheBestScoreAndAlwaysTakesTheGold)
{
    PlayerSaveData data = NewRecord(2);
    // The arguments are theme, stage, gold and stars. Clearing stage 3 opens stage 4 and leaves 5
    // closed.
    data.OnSetStageClearDataSave(0, 3, 100, 2);
    EXPECT_TRUE(Stage(data, 0, 3).bStageClear());
    EXPECT_EQ(Stage(data, 0, 3).ClearScore(), 2);
    EXPECT_TRUE(Stage(data, 0, 4).OpenStage());
    EXPECT_FALSE(Stage(data, 0, 5).OpenStage());

    const PlayerSaveData before = data;
    data.OnSetStageClearDataSave(0, 3, 130, 1);
    // The gold passed in replaces the old amount and is not added to it: 250 became 100 and is now
    // 130, where adding would have given 480.
    EXPECT_EQ(data.PlayerGold(), 130);
    // With the gold put back, comparing whole records shows that the one-star clear left the two
    // stars and everything else alone.
    data.SetPlayerGold(before.PlayerGold());
    EXPECT_EQ(data, before) << "a worse clear changes only the gold";

    data.OnSetStageClearDataSave(0, 3, 160, 3);
    EXPECT_EQ(Stage(data, 0, 3).ClearScore(), 3);
    EXPECT_EQ(data.PlayerGold(), 160);
}

TEST(PlayerSaveData, ClearingTheLastEntryOpensTheNextThemeOrNothing)
{
    PlayerSaveData data = NewRecord(2);
    // Entries run from 0 to 53, so 53 has no next stage in its own theme and the opening passes to
    // entry 0 of the next one.
    data.OnSetStageClearDataSave(0, 53, 0, 1);
    EXPECT_TRUE(Stage(data, 1, 0).OpenStage());

    const PlayerSaveData before = data;
    data.OnSetStageClearDataSave(1, 53, 0, 1);
    EXPECT_TRUE(Stage(data, 1, 53).bStageClear());
    // The expected record is the earlier copy plus one cleared entry. Both clears pass 0 gold, so
    // the gold cannot cause a difference.
    PlayerSaveData expected = before;
    expected.ThemaList()[1].StageDataList()[53].OnSetStageData(true, 1);
    EXPECT_EQ(data, expected) << "the last theme's last stage opens nothing further";
}

TEST(PlayerSaveData, ClearOfAStageThatIsNotInTheRecordOnlyTakesTheGold)
{
    PlayerSaveData data = NewRecord(1);
    const PlayerSaveData before = data;
    Debug::SetEcho(false);
    // With one theme of 54 stages, these are the first theme past the end, a negative theme, the
    // first stage past the end and a negative stage.
    for (auto [thema, stage] : {std::pair{1, 0}, {-1, 0}, {0, 54}, {0, -1}})
    {
        data.OnSetStageClearDataSave(thema, stage, 77, 3);
        EXPECT_EQ(data.PlayerGold(), 77);
        // The gold is reset in each round, so every bad address is compared with the same
        // untouched record.
        data.SetPlayerGold(before.PlayerGold());
        EXPECT_EQ(data, before) << thema << "/" << stage;
    }
}

TEST(PlayerSaveData, ThemeStarSumStopsAtTheEndOfTheList)
{
    PlayerSaveData data = NewRecord(2);
    data.OnSetStageClearDataSave(0, 0, 0, 3);
    data.OnSetStageClearDataSave(0, 1, 0, 2);
    data.OnSetStageClearDataSave(0, 53, 0, 1);
    // The second argument is how many stages to add up from the start: one gives 3, two give 3 + 2
    // = 5. Asking for 60 stops after the 54 there are and gives 3 + 2 + 1 = 6.
    EXPECT_EQ(data.OnGetThemaSumStar(0, 1), 3);
    EXPECT_EQ(data.OnGetThemaSumStar(0, 2), 5);
    EXPECT_EQ(data.OnGetThemaSumStar(0, 60), 6);
    EXPECT_EQ(data.OnGetThemaSumStar(1, 54), 0);
    // A theme that is not in the record counts as 0 stars.
    EXPECT_EQ(data.OnGetThemaSumStar(5, 54), 0);
}

TEST(PlayerSaveData, JsonKeysFollowDeclarationOrderInBothForms)
{
    PlayerSaveData data = NewRecord(1);
    const std::string compact = data.ToJsonText(false);
    const char* keys[] = {"\"iHadThema\"",
                          "\"JsonThemaDataList\"",
                          "\"JsonStageDataList\"",
                          "\"bClear\"",
                          "\"iClearScore\"",
                          "\"bOpenStage\"",
                          "\"iPlayerGold\"",
                          "\"m_bAdRemove\"",
                          "\"m_BallInventoryList\"",
                          "\"m_LauncherList\"",
                          "\"m_BuffList\"",
                          "\"m_JsonPlayerSelectItem\"",
                          "\"m_SelectLauncherType\"",
                          "\"m_SelectBallType\""};
    std::size_t at = 0;
    for (const char* key : keys)
    {
        // Each search starts where the last key was found, so a key that only appears earlier in
        // the text counts as missing.
        std::size_t found = compact.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " missing or out of order";
        at = found;
    }
    EXPECT_EQ(compact.find('\n'), std::string::npos);
    // The text must end right after the selected items. A record with no granted purchases
    // therefore writes no key for them.
    const std::string tail = "\"iPlayerGold\":250,\"m_bAdRemove\":false,\"m_BallInventoryList\":[0],"
                             "\"m_LauncherList\":[0],\"m_BuffList\":[],\"m_JsonPlayerSelectItem\":"
                             "{\"m_SelectLauncherType\":0,\"m_SelectBallType\":0}}";
    ASSERT_GE(compact.size(), tail.size());
    EXPECT_EQ(compact.substr(compact.size() - tail.size()), tail);
    // Searching backwards from position 0 can only match at the very start, so the result is 0 or
    // npos.
    EXPECT_EQ(
        compact.rfind("{\"iHadThema\":0,\"JsonThemaDataList\":[{\"JsonStageDataList\":[{\"bClear\":false,"
                      "\"iClearScore\":0,\"bOpenStage\":true},",
                      0),
        0u);

    const std::string indented = data.ToJsonText(true);
    // The indented form uses four spaces a level, and an empty list stays on one line.
    EXPECT_NE(indented.find("\n    \"iHadThema\": 0,\n"), std::string::npos);
    EXPECT_NE(indented.find("\"m_BuffList\": [],"), std::string::npos);
}

TEST(PlayerSaveData, JsonRoundTripKeepsEveryField)
{
    // The fields are moved away from their defaults here and below, because a field lost on the
    // way would otherwise come back with its default and go unnoticed.
    PlayerSaveData data(1, 3, 0, 4321, true);
    data.OnSetStageClearDataSave(2, 10, 4321, 2);
    data.BallInventoryList().push_back(BallType::FireBall);
    data.LauncherList().push_back(LauncherType::Wind_UpLauncher);
    data.BuffList() = {BuffItemType::HomingMissile, BuffItemType::Orbit_trajectory};
    data.PlayerSelectItem().SetSelectBallType(BallType::FireBall);
    data.PlayerSelectItem().SetSelectLauncherType(LauncherType::Wind_UpLauncher);
    // Theme 1 now has 55 entries. Reading must keep the extra one, since 54 is a minimum and not a
    // fixed length.
    data.ThemaList()[1].StageDataList().emplace_back(true);
    data.GrantedPurchaseList() = {"local-3-1766563200000-0a1b2c3d"};
    // The later key goes last, so everything before it reads as an older record does.
    const std::string compact = data.ToJsonText(false);
    EXPECT_TRUE(compact.ends_with("},\"m_GrantedPurchaseList\":[\"local-3-1766563200000-0a1b2c3d\"]}"));

    for (bool indented : {true, false})
    {
        std::string error;
        auto back = PlayerSaveData::FromJsonText(data.ToJsonText(indented), error);
        ASSERT_TRUE(back.has_value()) << error;
        EXPECT_EQ(*back, data);
    }
}

TEST(PlayerSaveData, MissingKeysTakeTheDefaultsOfANewRecord)
{
    std::string error;
    // The selection is present but empty, so defaults must also apply inside a nested object.
    auto data = PlayerSaveData::FromJsonText(R"({"iPlayerGold": 42, "m_JsonPlayerSelectItem": {}})", error);
    ASSERT_TRUE(data.has_value()) << error;
    EXPECT_EQ(data->PlayerGold(), 42);
    EXPECT_EQ(data->HadThema(), 0);
    EXPECT_FALSE(data->AdRemove());
    // Reading does not invent themes. Adding those the game expects is the separate step tried
    // below.
    EXPECT_TRUE(data->ThemaList().empty());
    EXPECT_EQ(data->BallInventoryList(), std::vector<BallType>{BallType::NormalBall});
    EXPECT_EQ(data->LauncherList(), std::vector<LauncherType>{LauncherType::NormalLauncher});
    EXPECT_EQ(data->PlayerSelectItem().SelectBallType(), BallType::NormalBall);

    // Filling takes the list from no themes to two, and an added theme has its first stage open as
    // in a new record.
    PlayerSaveData filled = *data;
    filled.OnFillThemaList(2);
    ASSERT_EQ(filled.ThemaList().size(), 2u);
    EXPECT_TRUE(filled.ThemaList()[1].StageDataList()[0].OpenStage());
}

TEST(PlayerSaveData, RecordsOfTheWrongShapeAreRefusedWithTheKeyNamed)
{
    // A valid record with one key replaced, and the part of the reason that must name it.
    PlayerSaveData good = NewRecord(1);
    // The pointer is a JSON pointer to the value to replace. The reason need only be a part of the
    // error text.
    struct Case
    {
        const char* pointer;
        nlohmann::json value;
        const char* reason;
    };
    const Case cases[] = {
        {"/iHadThema", "0", "iHadThema: expected an integer"},
        {"/iPlayerGold", 1.5, "iPlayerGold: expected an integer"},
        {"/iPlayerGold", 4294967296LL, "iPlayerGold: expected a 32-bit integer"},
        {"/m_bAdRemove", 1, "m_bAdRemove: expected true or false"},
        {"/m_BallInventoryList", nlohmann::json::object(), "m_BallInventoryList: expected an array"},
        {"/m_BallInventoryList/0", 11, "m_BallInventoryList[0]: unknown value 11"},
        {"/m_LauncherList/0", -1, "m_LauncherList[0]: unknown value -1"},
        {"/m_BuffList", {0, 4}, "m_BuffList[1]: unknown value 4"},
        {"/m_JsonPlayerSelectItem/m_SelectBallType", 99,
         "m_JsonPlayerSelectItem.m_SelectBallType: unknown value"},
        {"/m_JsonPlayerSelectItem", nullptr, "m_JsonPlayerSelectItem: expected an object"},
        {"/m_GrantedPurchaseList", "local-1", "m_GrantedPurchaseList: expected an array"},
        {"/m_GrantedPurchaseList", {"local-1", 2}, "m_GrantedPurchaseList[1]: expected a string"},
        {"/JsonThemaDataList", "x", "JsonThemaDataList: expected an array"},
        {"/JsonThemaDataList/0", 3, "JsonThemaDataList[0]: expected an object"},
        {"/JsonThemaDataList/0/JsonStageDataList/7/bClear", "yes",
         "JsonThemaDataList[0].JsonStageDataList[7].bClear: expected true or false"},
        {"/JsonThemaDataList/0/JsonStageDataList", nlohmann::json::array(),
         "JsonThemaDataList[0].JsonStageDataList: 0 stages, expected at least 54"},
        // Values the game never writes: a debt, no open theme, stars a stage cannot have.
        {"/iPlayerGold", -2147483648LL, "iPlayerGold: -2147483648, expected 0 or more"},
        {"/iHadThema", -5, "iHadThema: -5, expected 0 to 1"},
        {"/iHadThema", 2, "iHadThema: 2, expected 0 to 1"},
        {"/JsonThemaDataList/0/JsonStageDataList/3/iClearScore", 7,
         "JsonThemaDataList[0].JsonStageDataList[3].iClearScore: 7, expected 0 to 3 stars"},
        {"/JsonThemaDataList/0/JsonStageDataList/3/iClearScore", -1, "iClearScore: -1"},
    };
    for (const Case& c : cases)
    {
        // Each case starts from a fresh copy of the good record, so the replaced value is its only
        // fault.
        nlohmann::json doc = nlohmann::json::parse(good.ToJsonText(false));
        // Assigning through the pointer also adds a key that is absent, which the granted purchase
        // cases rely on.
        doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
        std::string error;
        EXPECT_FALSE(PlayerSaveData::FromJsonText(doc.dump(), error).has_value()) << c.pointer;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.pointer << ": " << error;
    }

    std::string error;
    // An array at the top, an object cut short and an empty text are refused too. No wording is
    // fixed for these.
    EXPECT_FALSE(PlayerSaveData::FromJsonText("[1, 2]", error).has_value());
    EXPECT_FALSE(PlayerSaveData::FromJsonText("{\"iHadThema\": 0", error).has_value());
    EXPECT_FALSE(PlayerSaveData::FromJsonText("", error).has_value());
}
