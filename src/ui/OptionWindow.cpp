/*
 * Runs the sliding option page: sound switches, cloud save and cloud load. The toggle slides the
 * page out and back, with m_bOptionAtive telling which side it is on. Both cloud actions take the
 * same path: choose the result texts, StartConnecting, make the request, and finish in
 * OnConnectResult, which is called directly when the request can't be made. While waiting, a
 * routine changes the progress text; after the result the notice stays for a second. A switch
 * changed here is shown on the pause window too.
 */
#include "ui/OptionWindow.h"

#include "engine/Tween.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/PlayerManager.h"
#include "game/UITexts.h"
#include "services/GPGSManager.h"
#include "services/SoundManager.h"
#include "ui/UIFindManager.h"
#include "world/StageContext.h"
#include "world/lPlayerLoadManager.h"

TS_REGISTER(OptionWindow, UIManager,
            [](TypeBuilder<OptionWindow>& t)
            {
                t.Field("m_OptionButton", &OptionWindow::m_OptionButton)
                    .Field("m_SoundIcon", &OptionWindow::m_SoundIcon)
                    .Field("m_BgmIcon", &OptionWindow::m_BgmIcon)
                    .Field("m_LoadWindow", &OptionWindow::m_LoadWindow)
                    .Field("m_OptionToggle", &OptionWindow::m_OptionToggle)
                    .Field("m_SaveObject", &OptionWindow::m_SaveObject)
                    .Field("m_SaveLoadingText", &OptionWindow::m_SaveLoadingText)
                    .Field("fMoveLength", &OptionWindow::fMoveLength)
                    .Operation("OnChangeAudioSprite", &OptionWindow::OnChangeAudioSprite)
                    .Operation("OnOptionButtonClick", &OptionWindow::OnOptionButtonClick)
                    .Operation("OnOptionBack", &OptionWindow::OnOptionBack)
                    .Operation("OnGotoCloudLoad", &OptionWindow::OnGotoCloudLoad)
                    .Operation("OnSaveDisappear", &OptionWindow::OnSaveDisappear);
            })

namespace
{
// The pause window shows the same switches.
UIManager* Pause(const std::string& name)
{
    return StageContext::UIRegistry() != nullptr
               ? StageContext::UIRegistry()->OnFindUIObject(UIType::InGameWindowUIType, name)
               : nullptr;
}
} // namespace

void OptionWindow::OnInitUI()
{
    NameAfterNode(UIType::MenuUIType);
    m_OptionImg.clear();
    for (UIButton* button : m_OptionButton)
    {
        // Null keeps the place of a missing button, so image i belongs to button i;
        // OnChangeButtonIcon relies on that for 0 and 1.
        m_OptionImg.push_back(button != nullptr ? button->GetNode()->GetComponent<UIImage>() : nullptr);
        if (button != nullptr && StageContext::UIRegistry() != nullptr)
        {
            StageContext::UIRegistry()->OnAddClickSound(button);
        }
    }
    using Handler = void (OptionWindow::*)();
    // The order is the contract with m_OptionButton: 0 music, 1 sound, 2 cloud save, 3 cloud load.
    // Buttons past the fourth get the click sound but no handler.
    const Handler handlers[] = {&OptionWindow::OnBGMButtonClick, &OptionWindow::OnSoundButtonClick,
                                &OptionWindow::OnGotoCloudSave, &OptionWindow::OnShowLoadWindow};
    for (size_t i = 0; i < m_OptionButton.size() && i < 4; ++i)
    {
        if (m_OptionButton[i] != nullptr)
        {
            m_OptionButton[i]->OnClick().Add(this, handlers[i]);
        }
    }
    // The toggle is an OptionButton part, which plays the click itself.
    if (m_OptionToggle != nullptr)
    {
        m_OptionToggle->OnClick().Add(this, &OptionWindow::OnOptionButtonClick);
    }
    if (m_SaveObject != nullptr)
    {
        m_SaveObject->SetActive(false);
    }
}

void OptionWindow::OnAdjustResolution()
{
    // The slide is in canvas units, which the canvas scales with the screen: 310 of them are 232.5
    // pixels on a 1920 x 1080 screen and 310 on a 2960 x 1440 one.
    OnAdjustPositionbyResolutionRatio();
    // Taken after the adjustment, so it is the resting place for this screen; OnOptionBack returns
    // to it when the page is hidden.
    m_vInPos = GetNode()->LocalPosition();
}

void OptionWindow::Slide(float dx)
{
    // The target is relative to where the page is now, so the caller gives only a signed distance.
    const Vector3 p = GetNode()->LocalPosition();
    Tween::MoveLocalTo(GetNode(), {p.x + dx, p.y, p.z}, 0.2f, Ease::EaseInQuad)
        .OnComplete(this, [this] { OnEndMovePage(); });
}

void OptionWindow::OnOptionButtonClick()
{
    // Clicks are dropped while this is false; it is cleared below before a slide starts, so a
    // second click can't add another slide to the first.
    if (!m_bEnableOptionWidowMove)
    {
        return;
    }
    m_bEnableOptionWidowMove = false;
    // Read before the flip, because the direction depends on the old side. With a length of 310,
    // opening moves the page by -310 and closing by +310.
    const bool wasOut = m_bOptionAtive;
    m_bOptionAtive = !m_bOptionAtive;
    Slide(wasOut ? fMoveLength : -fMoveLength);
}

void OptionWindow::OnOptionBack()
{
    if (!m_bOptionAtive)
    {
        return;
    }
    m_bOptionAtive = false;
    if (!GetNode()->ActiveInHierarchy())
    {
        // Already out of sight (the theme map went): tweens wait while hidden, so go back at once
        // rather than slide in front of the player on the way back to the map.
        Tween::StopAll(GetNode());
        GetNode()->SetLocalPosition(m_vInPos);
        // Called by hand so that this way back ends with the same step as a finished slide.
        OnEndMovePage();
        return;
    }
    Slide(fMoveLength);
}

void OptionWindow::OnChangeButtonIcon(bool bAudioisBGM, bool bAudioOn)
{
    const std::vector<std::string>& icons = bAudioisBGM ? m_BgmIcon : m_SoundIcon;
    const size_t idx = bAudioisBGM ? 0 : 1;
    // Needs two sprites, the first for on and the second for off; with fewer the image is left
    // alone.
    if (idx < m_OptionImg.size() && m_OptionImg[idx] != nullptr && icons.size() > 1)
    {
        m_OptionImg[idx]->SetSprite(icons[bAudioOn ? 0 : 1]);
    }
}

void OptionWindow::OnChangeAudioSprite()
{
    ++m_iChangeAudioSpriteCount;
    if (StageContext::Sound() != nullptr)
    {
        OnChangeButtonIcon(false, StageContext::Sound()->SoundOn());
        OnChangeButtonIcon(true, StageContext::Sound()->BGMOn());
    }
}

void OptionWindow::OnSoundButtonClick()
{
    if (StageContext::Sound() == nullptr)
    {
        return;
    }
    // The sound manager does the switching and returns the new state, which both windows then
    // show, so neither keeps a state of its own here.
    const bool on = StageContext::Sound()->OnSoundButtonClick();
    OnChangeButtonIcon(false, on);
    if (UIManager* pause = Pause(m_PauseWindowName))
    {
        pause->OnChangeButtonIcon(false, on);
    }
}

void OptionWindow::OnBGMButtonClick()
{
    if (StageContext::Sound() == nullptr)
    {
        return;
    }
    const bool on = StageContext::Sound()->OnBGMButtonClick();
    OnChangeButtonIcon(true, on);
    if (UIManager* pause = Pause(m_PauseWindowName))
    {
        pause->OnChangeButtonIcon(true, on);
    }
}

void OptionWindow::OnShowLoadWindow()
{
    // The confirmation lives with the windows over the game, outside the menu's tree.
    if (m_LoadWindow == nullptr && StageContext::UIRegistry() != nullptr)
    {
        if (UIManager* load =
                StageContext::UIRegistry()->OnFindUIObject(UIType::InGameWindowUIType, "LoadWindow"))
        {
            // Kept after the first lookup, so later clicks don't search the registry.
            m_LoadWindow = load->GetNode();
        }
    }
    if (m_LoadWindow != nullptr)
    {
        m_LoadWindow->SetActive(true);
    }
}

void OptionWindow::StartConnecting()
{
    if (m_SaveObject != nullptr)
    {
        m_SaveObject->SetActive(true);
    }
    // A hide still pending from the last result would take away the new notice in under a second.
    CancelInvoke("OnSaveDisappear");
    if (StageContext::Games() != nullptr)
    {
        // Removing first leaves one hook even if an earlier connection hasn't ended.
        StageContext::Games()->ConnectResult().Remove(this, &OptionWindow::OnConnectResult);
        StageContext::Games()->ConnectResult().Add(this, &OptionWindow::OnConnectResult);
    }
    StartRoutine("ConnectLoading", ConnectLoading());
}

void OptionWindow::OnGotoCloudSave()
{
    // Chosen before connecting, since OnConnectResult serves both saving and loading and knows
    // only success or failure.
    m_ConnectSuccessResult = m_SaveSuccess;
    m_ConnectFailResult = m_SaveFail;
    StartConnecting();
    lPlayerLoadManager* progress =
        StageContext::Player() != nullptr ? StageContext::Player()->lPlayerLoadManager() : nullptr;
    if (StageContext::Games() == nullptr || progress == nullptr)
    {
        // No request will be made, so the failure is reported here; otherwise the progress text
        // would run on without end.
        OnConnectResult(false);
        return;
    }
    // Comes after StartConnecting, so the hook is in place even if the result arrives inside this
    // call.
    StageContext::Games()->SaveToCloud(progress->OnGetPlayerJsondata());
}

// Also called by name from LoadWindow once the player confirms, so the registered operation name
// must stay.
void OptionWindow::OnGotoCloudLoad()
{
    m_ConnectSuccessResult = m_LoadSuccess;
    m_ConnectFailResult = m_LoadFail;
    StartConnecting();
    if (StageContext::Games() == nullptr)
    {
        OnConnectResult(false);
        return;
    }
    StageContext::Games()->LoadFromCloud();
}

Routine OptionWindow::ConnectLoading()
{
    // Has no end of its own; OnConnectResult stops it by its name.
    while (true)
    {
        if (m_SaveLoadingText != nullptr && !m_LoadingText.empty())
        {
            // Brings the kept index into range before use. Three texts run 0, 1, 2, 0, one a
            // second, and a later connection goes on from where the last one stopped.
            m_SaveLoadIdx %= static_cast<int>(m_LoadingText.size());
            m_SaveLoadingText->SetText(UITexts::Get(m_LoadingText[static_cast<size_t>(m_SaveLoadIdx)]));
            m_SaveLoadIdx = (m_SaveLoadIdx + 1) % static_cast<int>(m_LoadingText.size());
        }
        co_await WaitForSeconds(1.0f);
    }
}

void OptionWindow::OnConnectResult(bool bSaveResult)
{
    // Stopped before the result is written, or the next step of the routine would replace it with
    // a progress text.
    StopRoutine("ConnectLoading");
    if (StageContext::Games() != nullptr)
    {
        // One result ends one connection; the hook goes on again at the next StartConnecting.
        StageContext::Games()->ConnectResult().Remove(this, &OptionWindow::OnConnectResult);
    }
    if (m_SaveLoadingText != nullptr)
    {
        m_SaveLoadingText->SetText(UITexts::Get(bSaveResult ? m_ConnectSuccessResult : m_ConnectFailResult));
    }
    // Leaves the result readable for a second; the string must match the registered operation and
    // the CancelInvoke in StartConnecting.
    Invoke("OnSaveDisappear", 1.0f);
}

void OptionWindow::OnSaveDisappear()
{
    if (m_SaveObject != nullptr)
    {
        m_SaveObject->SetActive(false);
    }
}
