#pragma once
// The score leaderboard: reports the player's total score and opens the leaderboard window.

#include "data/NestedEnums.h"

#include <string>

class GPGSManager;

namespace GPGSIds
{
// The leaderboard's identifier on the games server: the setting "LeaderboardId", this by default.
inline constexpr const char* kDefaultLeaderboardId = "CgkIts9x2aIWEAIQAQ";
std::string leaderboard_torvascore();
} // namespace GPGSIds

class GPGSLeaderBoard
{
  public:
    using ReaderBoardInputKey = GPGSLeaderBoardEnums::ReaderBoardInputKey;

    explicit GPGSLeaderBoard(GPGSManager& manager) : m_Manager(manager) {}

    // ShowKey opens the leaderboard window, SendKey reports iScore, PlusKey does nothing.
    void OnReaderBtnClick(ReaderBoardInputKey key, int iScore);

  private:
    GPGSManager& m_Manager;
};
