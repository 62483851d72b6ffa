#include "ui/RankManager.h"

#include "engine/Node.h"
#include "engine/ui/UIButton.h"
#include "services/GPGSManager.h"
#include "ui/UIFindManager.h"

TS_REGISTER(RankManager, Behaviour,
            [](TypeBuilder<RankManager>& t)
            {
                t.Field("MyButton", &RankManager::MyButton)
                    .Operation("OnShowScoreBoard", &RankManager::OnShowScoreBoard);
            })

void RankManager::Start()
{
    if (MyButton == nullptr)
    {
        MyButton = GetNode()->GetComponent<UIButton>();
    }
    if (MyButton == nullptr)
    {
        return;
    }
    MyButton->OnClick().Add(this, &RankManager::OnShowScoreBoard);
    if (UIFindManager::instance != nullptr)
    {
        UIFindManager::instance->OnAddClickSound(MyButton);
    }
}

void RankManager::OnShowScoreBoard()
{
    if (GPGSManager::instance != nullptr)
    {
        GPGSManager::instance->LeaderBoard().OnReaderBtnClick(GPGSLeaderBoard::ReaderBoardInputKey::ShowKey,
                                                              0);
    }
}
