/*
 * Runs the pause window's buttons: continue, restart, menu, sound, music and the offered solution.
 * PauseUI sets the time scale to 0 before it shows this window, so each way out has to set a
 * running scale again, and OnDisable does so for any hiding. Restart and menu first run the quit
 * delegate, then act on the stage, and finish through the continue path, which closes the window.
 * The sound and music switches change the sound manager and copy the resulting state to the icons
 * here and in the option menu.
 */
#include "ui/PauseWindowUI.h"

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "game/GameProcess.h"
#include "game/SolutionShow.h"
#include "game/SuccessManager.h"
#include "services/SoundManager.h"
#include "ui/UIAtiveManager.h"
#include "ui/UIFindManager.h"
#include "world/ObjectLoadManager.h"
#include "world/StageContext.h"

// The operations are reached by their strings: PauseUI closes the window on Escape by calling
// "OnContinueButtonClick", so a name changed here must change at its callers too, and the compiler
// won't catch a mismatch.
TS_REGISTER(PauseWindowUI, UIManager,
            [](TypeBuilder<PauseWindowUI>& t)
            {
                t.Field("m_PauseWindowButton", &PauseWindowUI::m_PauseWindowButton)
                    .Field("m_SoundButtonImg", &PauseWindowUI::m_SoundButtonImg)
                    .Field("m_SoundIcon", &PauseWindowUI::m_SoundIcon)
                    .Field("m_BgmIcon", &PauseWindowUI::m_BgmIcon)
                    .Field("m_SolutionButton", &PauseWindowUI::m_SolutionButton)
                    .Operation("OnShowSolution", &PauseWindowUI::OnShowSolution)
                    .Operation("OnChangeAudioSprite", &PauseWindowUI::OnChangeAudioSprite)
                    .Operation("OnGameReStart", &PauseWindowUI::OnGameReStart)
                    .Operation("GotoMenu", &PauseWindowUI::GotoMenu)
                    .Operation("OnContinueButtonClick", &PauseWindowUI::OnContinueButtonClick);
            })

void PauseWindowUI::OnInitUI()
{
    // The name is the fixed kName because PopUpWindow finds this window in the registry by that
    // constant, whatever the node is called.
    m_strUIName = std::string(kName);
    m_UIType = UIType::InGameWindowUIType;
    for (UIButton* button : m_PauseWindowButton)
    {
        if (StageContext::UIRegistry() != nullptr)
        {
            StageContext::UIRegistry()->OnAddClickSound(button);
        }
    }
    using Handler = void (PauseWindowUI::*)();
    const Handler handlers[] = {&PauseWindowUI::OnContinueButtonClick, &PauseWindowUI::OnGameReStart,
                                &PauseWindowUI::GotoMenu, &PauseWindowUI::OnSoundButtonClick,
                                &PauseWindowUI::OnBGMButtonClick};
    // Buttons and handlers pair up by position, so the order of the scene's list decides what each
    // button does. A shorter list or an empty slot leaves that action without a button, and
    // entries past the fifth get no handler.
    for (size_t i = 0; i < m_PauseWindowButton.size() && i < 5; ++i)
    {
        if (m_PauseWindowButton[i] != nullptr)
        {
            m_PauseWindowButton[i]->OnClick().Add(this, handlers[i]);
        }
    }
    if (m_SolutionButton != nullptr)
    {
        if (StageContext::UIRegistry() != nullptr)
        {
            StageContext::UIRegistry()->OnAddClickSound(m_SolutionButton);
        }
        m_SolutionButton->OnClick().Add(this, &PauseWindowUI::OnShowSolution);
    }
}

// Whether the solution is offered can change between two pauses, so the button is shown or hidden
// again on each opening.
void PauseWindowUI::OnEnable()
{
    if (m_SolutionButton != nullptr)
    {
        m_SolutionButton->GetNode()->SetActive(StageContext::Solution() != nullptr &&
                                               StageContext::Solution()->Offered());
    }
    if (StageContext::UIActive() != nullptr)
    {
        StageContext::UIActive()->OnInitUIObjectList(GetNode());
    }
}

// Restores the play speed for hidings that don't pass through the continue button; without it the
// game would stay frozen at scale 0.
void PauseWindowUI::OnDisable()
{
    Time::SetTimeScale(Time::PlaySpeed());
}

void PauseWindowUI::OnContinueButtonClick()
{
    Show(false);
    Time::SetTimeScale(Time::PlaySpeed());
}

namespace
{
// The option menu shows the same switches.
UIManager* Option(const std::string& name)
{
    return StageContext::UIRegistry() != nullptr
               ? StageContext::UIRegistry()->OnFindUIObject(UIType::MenuUIType, name)
               : nullptr;
}

// Called on restart and on return to the menu, but not on continue or when the solution is shown.
void CountTowardsTheAdvertisement()
{
    if (StageContext::Process() != nullptr && StageContext::Process()->successManager() != nullptr)
    {
        StageContext::Process()->successManager()->OnAdReelOpen();
    }
}
} // namespace

void PauseWindowUI::OnGameReStart()
{
    // The listeners run before the stage is loaded again, so a banner still on screen is hidden
    // and its end callbacks dropped before the new attempt begins.
    if (m_GameQuit.HasTargets())
    {
        m_GameQuit.Invoke();
    }
    GameProcess* process = StageContext::Process();
    if (process != nullptr && process->objectLoadManager() != nullptr)
    {
        const StageStuct stage = process->StageInStage();
        process->objectLoadManager()->OnLoadStageObject(stage.iThema, stage.iStageInStage);
    }
    CountTowardsTheAdvertisement();
    OnContinueButtonClick();
}

void PauseWindowUI::OnShowSolution()
{
    Show(false);
    // Set after hiding, because OnDisable puts PlaySpeed back and would overwrite it. The solution
    // thus starts at scale 1 whatever play speed the player uses.
    Time::SetTimeScale(1.0f);
    if (StageContext::Solution() != nullptr)
    {
        StageContext::Solution()->Begin();
    }
}

void PauseWindowUI::GotoMenu()
{
    if (m_GameQuit.HasTargets())
    {
        m_GameQuit.Invoke();
    }
    if (StageContext::Process() != nullptr)
    {
        StageContext::Process()->OnMenuReturn(false, false);
    }
    CountTowardsTheAdvertisement();
    OnContinueButtonClick();
}

// Picture 0 is sound and picture 1 is music, the reverse of the option menu's button order. Music
// switched off, for example, gives picture 1 the sprite m_BgmIcon[1]. A list with fewer than two
// icons changes nothing.
void PauseWindowUI::OnChangeButtonIcon(bool bAudioisBGM, bool bAudioOn)
{
    const std::vector<std::string>& icons = bAudioisBGM ? m_BgmIcon : m_SoundIcon;
    const size_t idx = bAudioisBGM ? 1 : 0;
    if (idx < m_SoundButtonImg.size() && m_SoundButtonImg[idx] != nullptr && icons.size() > 1)
    {
        m_SoundButtonImg[idx]->SetSprite(icons[bAudioOn ? 0 : 1]);
    }
}

// Repaints both switches from the sound manager's current state without toggling either.
void PauseWindowUI::OnChangeAudioSprite()
{
    ++m_iChangeAudioSpriteCount;
    if (StageContext::Sound() != nullptr)
    {
        OnChangeButtonIcon(false, StageContext::Sound()->SoundOn());
        OnChangeButtonIcon(true, StageContext::Sound()->BGMOn());
    }
}

void PauseWindowUI::OnSoundButtonClick()
{
    if (StageContext::Sound() == nullptr)
    {
        return;
    }
    // The click toggles the setting and returns the new state, so both windows are painted from
    // one value and can't disagree.
    const bool on = StageContext::Sound()->OnSoundButtonClick();
    OnChangeButtonIcon(false, on);
    if (UIManager* option = Option(m_OptionName))
    {
        option->OnChangeButtonIcon(false, on);
    }
}

void PauseWindowUI::OnBGMButtonClick()
{
    if (StageContext::Sound() == nullptr)
    {
        return;
    }
    const bool on = StageContext::Sound()->OnBGMButtonClick();
    OnChangeButtonIcon(true, on);
    if (UIManager* option = Option(m_OptionName))
    {
        option->OnChangeButtonIcon(true, on);
    }
}
