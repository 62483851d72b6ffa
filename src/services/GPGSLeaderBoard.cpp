#include "services/GPGSLeaderBoard.h"

#include "engine/Settings.h"
#include "services/GPGSManager.h"

std::string GPGSIds::leaderboard_torvascore()
{
    return Settings::GetString("LeaderboardId", kDefaultLeaderboardId);
}

void GPGSLeaderBoard::OnReaderBtnClick(ReaderBoardInputKey key, int iScore)
{
    switch (key)
    {
    case ReaderBoardInputKey::ShowKey:
        m_Manager.ShowLeaderBoard();
        break;
    case ReaderBoardInputKey::SendKey:
        m_Manager.ReportScore(iScore); // builds no text here: this comes in the frame of a clear
        break;
    case ReaderBoardInputKey::PlusKey:
        break;
    }
}
