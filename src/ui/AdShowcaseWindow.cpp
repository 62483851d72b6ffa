/*
 * Plays a house advert in a window of its own and reports how it ended. Present stores the
 * callback, picks the item and starts PlayRoutine, which animates the picture and counts down
 * frame by frame. Both ways out, running to the end or OnSkip, go through End, which hides the
 * window and runs the callback. A stored callback marks a showing in progress.
 */
#include "ui/AdShowcaseWindow.h"

#include "data/EnumNames.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/UITexts.h"
#include "ui/UIFindManager.h"
#include "world/StageContext.h"

#include <cmath>

TS_REGISTER(AdShowcaseWindow, UIManager,
            [](TypeBuilder<AdShowcaseWindow>& t)
            {
                t.Field("m_ProductImg", &AdShowcaseWindow::m_ProductImg)
                    .Field("m_Rays", &AdShowcaseWindow::m_Rays)
                    .Field("m_Caption", &AdShowcaseWindow::m_Caption)
                    .Field("m_Countdown", &AdShowcaseWindow::m_Countdown)
                    .Field("m_SkipButton", &AdShowcaseWindow::m_SkipButton)
                    .Operation("OnSkip", &AdShowcaseWindow::OnSkip);
            })

void AdShowcaseWindow::OnInitUI()
{
    NameAfterNode(UIType::WindowUIType);
    if (m_SkipButton != nullptr)
    {
        if (StageContext::UIRegistry() != nullptr)
        {
            StageContext::UIRegistry()->OnAddClickSound(m_SkipButton);
        }
        m_SkipButton->OnClick().Add(this, &AdShowcaseWindow::OnSkip);
    }
    LocalAds::AdPresenter::SetCurrent(this);
}

void AdShowcaseWindow::OnDestroy()
{
    LocalAds::AdPresenter::ClearCurrent(this);
}

bool AdShowcaseWindow::Present(Advertising::AdType, std::function<void(LocalAds::ShowResult)> done)
{
    if (m_Done)
    {
        return false; // one at a time
    }
    m_Done = std::move(done);
    // The showcase goes round the launchers and balls a player can buy, one each time.
    const int buyable = static_cast<int>(LauncherType::KingLauncher);
    // Even picks are launchers and odd ones balls, from enum value 1 up: 0 is launcher 1, 1 is
    // ball 1, 2 is launcher 2. The last pick, 2 * buyable - 1, is the ball with value buyable,
    // then the round starts again.
    const int pick = m_iItem++ % (2 * buyable);
    const std::string item = pick % 2 == 0 ? std::string(ToName(static_cast<LauncherType>(1 + pick / 2)))
                                           : std::string(ToName(static_cast<BallType>(1 + pick / 2)));
    if (m_ProductImg != nullptr)
    {
        m_ProductImg->SetSprite("Product/" + item);
    }
    if (m_Caption != nullptr)
    {
        m_Caption->SetText(UITexts::Get("Now in the shop!"));
    }
    m_fElapsed = 0.0f;
    if (m_SkipButton != nullptr)
    {
        // An earlier showing may have left the button active; PlayRoutine brings it back when
        // skipping is allowed.
        m_SkipButton->GetNode()->SetActive(false);
    }
    Show(true);
    StartRoutine("PlayRoutine", PlayRoutine());
    return true;
}

Routine AdShowcaseWindow::PlayRoutine()
{
    for (;;)
    {
        // Unscaled time keeps the advert running while the game's time scale is 0.
        const float dt = Time::UnscaledDeltaTime();
        m_fElapsed += dt;
        if (m_Rays != nullptr)
        {
            Vector3 r = m_Rays->LocalEulerAngles();
            r.z -= 40.0f * dt;
            m_Rays->SetLocalEulerAngles(r);
        }
        if (m_ProductImg != nullptr)
        {
            // Swings the scale between 0.95 and 1.05, about once every 1.6 seconds.
            const float s = 1.0f + 0.05f * std::sin(m_fElapsed * 4.0f);
            m_ProductImg->GetNode()->SetLocalScale({s, s, 1.0f});
        }
        if (m_Countdown != nullptr)
        {
            // Rounded up, so 2.3 seconds left shows as 3.
            m_Countdown->SetText(std::to_string(static_cast<int>(std::ceil(kLengthSeconds - m_fElapsed))));
        }
        if (m_SkipButton != nullptr && m_fElapsed >= kSkipAfterSeconds)
        {
            m_SkipButton->GetNode()->SetActive(true);
        }
        if (m_fElapsed >= kLengthSeconds)
        {
            End(LocalAds::ShowResult::Finished);
            co_return;
        }
        co_await NextFrame{};
    }
}

bool AdShowcaseWindow::SkipShown() const
{
    return m_SkipButton != nullptr && m_SkipButton->GetNode()->ActiveInHierarchy();
}

void AdShowcaseWindow::OnSkip()
{
    // Checked here as well as by hiding the button, so a call that comes too early or after the
    // end does nothing.
    if (m_Done && m_fElapsed >= kSkipAfterSeconds)
    {
        End(LocalAds::ShowResult::Skipped);
    }
}

void AdShowcaseWindow::End(LocalAds::ShowResult result)
{
    // The callback is taken out and the member cleared before it runs, so it may call Present
    // again at once and a second End cannot report twice. The window is hidden first, or the
    // hiding would close an advert started from the callback.
    std::function<void(LocalAds::ShowResult)> done = std::move(m_Done);
    m_Done = nullptr;
    StopRoutine("PlayRoutine");
    Show(false);
    if (done)
    {
        done(result);
    }
}
