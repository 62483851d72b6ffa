#include "ui/PauseUI.h"

#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/UIButton.h"
#include "game/PlayerManager.h"
#include "game/SolutionShow.h"
#include "ui/UIFindManager.h"
#include "world/StageContext.h"
#include "world/lPlayerInputManager.h"

TS_REGISTER(PauseUI, ButtonManager,
            [](TypeBuilder<PauseUI>& t) { t.Operation("OnTimePause", &PauseUI::OnTimePause); })

namespace
{
lPlayerInputManager* LaunchInput()
{
    return StageContext::Player() != nullptr ? StageContext::Player()->lPlayerInputManager() : nullptr;
}
} // namespace

void PauseUI::OnInitUI()
{
    NameAfterNode(UIType::InGameWindowUIType);
    if (m_Button != nullptr)
    {
        m_Button->OnClick().Add(this, &PauseUI::OnTimePause);
    }
}

bool PauseUI::ResultWindowShown() const
{
    if (StageContext::UIRegistry() == nullptr)
    {
        return false;
    }
    for (const char* name : {"SuccessWindow", "FailWindow", "ContinueWindow"})
    {
        UIManager* window = StageContext::UIRegistry()->OnFindUIObject(UIType::InGameWindowUIType, name);
        if (window != nullptr && window->IsShown())
        {
            return true;
        }
    }
    return false;
}

UIManager* PauseUI::PauseWindow() const
{
    return StageContext::UIRegistry() != nullptr
               ? StageContext::UIRegistry()->OnFindUIObject(UIType::InGameWindowUIType, PauseWindowName)
               : nullptr;
}

void PauseUI::OnTimePause()
{
    // A judged stage is not paused: the pause window would push the result window away, and its
    // continue would leave the stage with neither.
    if (ResultWindowShown())
    {
        return;
    }
    // Pausing a shown solution ends it: the stage is the player's again.
    if (StageContext::Solution() != nullptr && StageContext::Solution()->Running())
    {
        StageContext::Solution()->End();
        return;
    }
    Time::SetTimeScale(0.0f);
    if (UIManager* window = PauseWindow())
    {
        window->Show(true);
    }
}

void PauseUI::OnPointerEnter(const PointerEvent&)
{
    if (lPlayerInputManager* input = LaunchInput())
    {
        input->OnStopPlayerInputKey();
    }
}

void PauseUI::OnPointerUp(const PointerEvent&)
{
    if (lPlayerInputManager* input = LaunchInput())
    {
        input->OnReStartInputKey();
    }
    Debug::Log(GetNode()->Name() + "No longer being clicked");
}

void PauseUI::OnPointerExit(const PointerEvent&)
{
    if (lPlayerInputManager* input = LaunchInput())
    {
        input->OnReStartInputKey();
    }
}

void PauseUI::Update()
{
    if (!Input::AnyNav())
    {
        return; // the usual frame
    }
    const bool back = Input::GetNav(NavAction::Back);
    if (!back && !Input::GetNav(NavAction::Pause))
    {
        return;
    }
    // Escape (or the pad's back button) closes the pause window as its continue button does;
    // otherwise it first drops a shot being aimed, and only with none it pauses. Start pauses.
    UIManager* window = PauseWindow();
    if (window != nullptr && window->IsShown())
    {
        window->CallOperation("OnContinueButtonClick");
        return;
    }
    lPlayerInputManager* input = LaunchInput();
    if (back && input != nullptr && input->OnCancelShot())
    {
        return;
    }
    if (Time::TimeScale() > 0.0f)
    {
        OnTimePause();
    }
}
