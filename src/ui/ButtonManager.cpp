#include "ui/ButtonManager.h"

#include "engine/Node.h"
#include "engine/ui/UIButton.h"
#include "ui/UIFindManager.h"
#include "world/StageContext.h"

TS_REGISTER(ButtonManager, UIManager, [](TypeBuilder<ButtonManager>&) {})

void ButtonManager::Start()
{
    // The sound goes in first so that it plays before whatever OnInitUI binds.
    m_Button = GetNode()->GetComponent<UIButton>();
    if (StageContext::UIRegistry() != nullptr)
    {
        StageContext::UIRegistry()->OnAddClickSound(m_Button);
    }
    UIManager::Start();
}
