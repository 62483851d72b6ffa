#pragma once
// The advertisement itself: the game shows off one of its own shop items full screen for a few
// seconds, under an "Advertisement" badge, with a skip button after the first seconds. It runs on
// real time because the game stands still while it shows.

#include "engine/Routine.h"
#include "services/LocalAds.h"
#include "ui/UIManager.h"

#include <functional>

class Node;
class UIButton;
class UIImage;
class UIText;

class AdShowcaseWindow : public UIManager, public LocalAds::AdPresenter
{
    TS_BEHAVIOUR(AdShowcaseWindow)
  public:
    static constexpr const char* kName = "AdShowcase";
    static constexpr float kSkipAfterSeconds = 3.0f;
    static constexpr float kLengthSeconds = 6.0f;

    bool Present(Advertising::AdType kind, std::function<void(LocalAds::ShowResult)> done) override;
    void OnSkip();
    bool SkipShown() const;
    float Elapsed() const { return m_fElapsed; }

    // Parts of this window's own tree.
    UIImage* m_ProductImg = nullptr;
    Node* m_Rays = nullptr;
    UIText* m_Caption = nullptr;
    UIText* m_Countdown = nullptr;
    UIButton* m_SkipButton = nullptr;

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override {}
    void OnDestroy() override;

  private:
    Routine PlayRoutine();
    void End(LocalAds::ShowResult result);

    std::function<void(LocalAds::ShowResult)> m_Done;
    float m_fElapsed = 0.0f;
    int m_iItem = 0;
};
