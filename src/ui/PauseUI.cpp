#include "ui/PauseUI.h"

#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/UIButton.h"
#include "game/PlayerManager.h"
#include "launch/lPlayerInputManager.h"
#include "ui/UIFindManager.h"

TS_REGISTER(PauseUI, ButtonManager,
            [](TypeBuilder<PauseUI>& t) { t.Operation("OnTimePause", &PauseUI::OnTimePause); })

namespace
{
lPlayerInputManager* LaunchInput()
{
    return PlayerManager::instacne != nullptr ? PlayerManager::instacne->lPlayerInputManager() : nullptr;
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

void PauseUI::OnTimePause()
{
    Time::SetTimeScale(0.0f);
    if (UIFindManager::instance != nullptr)
    {
        if (UIManager* window =
                UIFindManager::instance->OnFindUIObject(UIType::InGameWindowUIType, PauseWindowName))
        {
            window->Show(true);
        }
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
    if (Input::GetKeyDown(KeyCode::Escape) && Time::TimeScale() > 0.0f)
    {
        OnTimePause();
    }
}
