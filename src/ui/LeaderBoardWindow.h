#pragma once
// The leaderboard window: the top scores of the games server's board and the player's own rank,
// asked for each time it opens. Without a sign-in it says so; the Close button hides it.

#include "ui/UIManager.h"

#include <string>
#include <vector>

class UIButton;
class UIText;

class LeaderBoardWindow : public UIManager
{
    TS_BEHAVIOUR(LeaderBoardWindow)
  public:
    // Shows the window and asks the server for the board.
    void OnOpen();
    void OnClose();

    // One per row, best first.
    std::vector<UIText*> m_RankTexts;
    std::vector<UIText*> m_NameTexts;
    std::vector<UIText*> m_ScoreTexts;
    UIText* m_MyRankText = nullptr;
    UIText* m_StatusText = nullptr;
    UIButton* m_CloseButton = nullptr;
    // Bumped at each opening, so an answer for an earlier opening is dropped.
    int m_iRequest = 0;

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override {}

  private:
    void Clear(const std::string& status);
};
