/*
 * Fills the rank table from an asynchronous answer of the games server. OnOpen shows the window,
 * blanks it with a status line and calls FetchBoard; the callback later writes the rows and the
 * player's own line. Opening and closing both advance m_iRequest, and the callback compares it
 * with the number it captured, so a late answer can't write over a newer state. The window also
 * opens through the server object's ShowLeaderBoardDelegate.
 */
#include "ui/LeaderBoardWindow.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/UITexts.h"
#include "services/GPGSManager.h"
#include "ui/UIFindManager.h"
#include "world/StageContext.h"

TS_REGISTER(LeaderBoardWindow, UIManager,
            [](TypeBuilder<LeaderBoardWindow>& t)
            {
                t.Field("m_RankTexts", &LeaderBoardWindow::m_RankTexts)
                    .Field("m_NameTexts", &LeaderBoardWindow::m_NameTexts)
                    .Field("m_ScoreTexts", &LeaderBoardWindow::m_ScoreTexts)
                    .Field("m_MyRankText", &LeaderBoardWindow::m_MyRankText)
                    .Field("m_StatusText", &LeaderBoardWindow::m_StatusText)
                    .Field("m_CloseButton", &LeaderBoardWindow::m_CloseButton)
                    .Operation("OnOpen", &LeaderBoardWindow::OnOpen)
                    .Operation("OnClose", &LeaderBoardWindow::OnClose);
            })

namespace
{
void Set(UIText* text, const std::string& words)
{
    // A null label is skipped, which lets OnOpen pass null for a row that has no name or score
    // label.
    if (text != nullptr)
    {
        text->SetText(words);
    }
}
} // namespace

void LeaderBoardWindow::OnInitUI()
{
    NameAfterNode(UIType::WindowUIType);
    if (m_CloseButton != nullptr)
    {
        if (StageContext::UIRegistry() != nullptr)
        {
            StageContext::UIRegistry()->OnAddClickSound(m_CloseButton);
        }
        m_CloseButton->OnClick().Add(this, &LeaderBoardWindow::OnClose);
    }
    if (StageContext::Games() != nullptr)
    {
        // Removed before it is added, so that running this again still leaves one hook and one
        // OnOpen per call of the delegate.
        StageContext::Games()->ShowLeaderBoardDelegate().Remove(this, &LeaderBoardWindow::OnOpen);
        StageContext::Games()->ShowLeaderBoardDelegate().Add(this, &LeaderBoardWindow::OnOpen);
    }
}

void LeaderBoardWindow::Clear(const std::string& status)
{
    // Blanks all three columns, so rows that the next answer doesn't fill keep nothing from the
    // last one.
    for (auto* list : {&m_RankTexts, &m_NameTexts, &m_ScoreTexts})
    {
        for (UIText* text : *list)
        {
            Set(text, "");
        }
    }
    Set(m_MyRankText, "");
    Set(m_StatusText, status);
}

void LeaderBoardWindow::OnOpen()
{
    Show(true);
    const int request = ++m_iRequest;
    if (StageContext::Games() == nullptr || !StageContext::Games()->CheckLogin())
    {
        Clear(UITexts::Get("Not signed in to the games server"));
        return;
    }
    // Written before the request, so that an answer given inside FetchBoard isn't covered by the
    // loading text.
    Clear(UITexts::Get("Loading..."));
    StageContext::Games()->FetchBoard(
        static_cast<int>(m_RankTexts.size()),
        [this, request](const GPGSManager::Board& board)
        {
            // Opening makes the number 1 and closing makes it 2, so an answer that captured 1 is
            // dropped here.
            if (request != m_iRequest)
            {
                return;
            }
            if (!board.reached)
            {
                Clear(UITexts::Get("The games server does not answer"));
                return;
            }
            Clear(board.top.empty() ? UITexts::Get("No scores yet") : std::string());
            // Stops at the shorter of answer and table: three entries in ten rows fill rows 0 to 2
            // and leave the rest blank.
            for (size_t i = 0; i < board.top.size() && i < m_RankTexts.size(); ++i)
            {
                const GPGSManager::BoardEntry& e = board.top[i];
                // Marks the player's own row among the top scores, for example "> 4" for rank 4.
                const std::string mark = e.me ? "> " : "";
                Set(m_RankTexts[i], mark + std::to_string(e.rank));
                Set(i < m_NameTexts.size() ? m_NameTexts[i] : nullptr,
                    e.name.empty() ? UITexts::Get("Player") : e.name);
                Set(i < m_ScoreTexts.size() ? m_ScoreTexts[i] : nullptr, std::to_string(e.score));
            }
            // A rank of 0 or less counts as unranked and shows a dash. Rank 12 of 340 with score
            // 900 reads "Your rank: 12 / 340   Score: 900" in English.
            Set(m_MyRankText, board.mine.rank > 0
                                  ? UITexts::Get("Your rank") + ": " + std::to_string(board.mine.rank) +
                                        " / " + std::to_string(board.total) + "   " + UITexts::Get("Score") +
                                        ": " + std::to_string(board.mine.score)
                                  : UITexts::Get("Your rank") + ": -");
        });
}

void LeaderBoardWindow::OnClose()
{
    // Makes the answer to a request still under way stale, so it doesn't fill a closed window.
    ++m_iRequest;
    Show(false);
}
