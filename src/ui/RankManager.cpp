/*
 * Hooks a button at start so that a press asks the games service to show the leaderboard; without
 * a button nothing is hooked, and without the service a press does nothing.
 */
#include "ui/RankManager.h"

#include "engine/Node.h"
#include "engine/ui/UIButton.h"
#include "services/GPGSManager.h"
#include "ui/UIFindManager.h"
#include "world/StageContext.h"

TS_REGISTER(RankManager, Behaviour,
            [](TypeBuilder<RankManager>& t)
            {
                t.Field("MyButton", &RankManager::MyButton)
                    .Operation("OnShowScoreBoard", &RankManager::OnShowScoreBoard);
            })

void RankManager::Start()
{
    // A button already set through the registered field is kept; the node is searched only when
    // there is none.
    if (MyButton == nullptr)
    {
        MyButton = GetNode()->GetComponent<UIButton>();
    }
    if (MyButton == nullptr)
    {
        return;
    }
    MyButton->OnClick().Add(this, &RankManager::OnShowScoreBoard);
    if (StageContext::UIRegistry() != nullptr)
    {
        StageContext::UIRegistry()->OnAddClickSound(MyButton);
    }
}

void RankManager::OnShowScoreBoard()
{
    if (StageContext::Games() != nullptr)
    {
        StageContext::Games()->LeaderBoard().OnReaderBtnClick(GPGSLeaderBoard::ReaderBoardInputKey::ShowKey,
                                                              0);
    }
}
