/*
 * Hooks the button at start-up and, on a click, first asks the game process for the return to the
 * menu and then has the pool destroy its objects. Either step is left out when the stage context
 * has no such object.
 */
#include "ui/ThemaReturnButton.h"

#include "engine/Node.h"
#include "engine/ui/UIButton.h"
#include "game/GameProcess.h"
#include "world/ObjectPool.h"
#include "world/StageContext.h"

TS_REGISTER(ThemaReturnButton, ButtonManager,
            [](TypeBuilder<ThemaReturnButton>& t)
            { t.Operation("ThemaButtonReturn", &ThemaReturnButton::ThemaButtonReturn); })

void ThemaReturnButton::OnInitUI()
{
    // The group is the authored one.
    m_strUIName = GetNode()->Name();
    if (m_Button != nullptr)
    {
        m_Button->OnClick().Add(this, &ThemaReturnButton::ThemaButtonReturn);
    }
}

void ThemaReturnButton::ThemaButtonReturn()
{
    if (StageContext::Process() != nullptr)
    {
        StageContext::Process()->OnMenuReturn(true, true);
    }
    if (StageContext::Pool() != nullptr)
    {
        StageContext::Pool()->OnDestroyObjects();
    }
}
