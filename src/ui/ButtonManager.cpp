#include "ui/ButtonManager.h"

#include "engine/Node.h"
#include "engine/ui/UIButton.h"
#include "ui/UIFindManager.h"

TS_REGISTER(ButtonManager, UIManager, [](TypeBuilder<ButtonManager>&) {})

void ButtonManager::Start()
{
    // The sound goes in first so that it plays before whatever OnInitUI binds.
    m_Button = GetNode()->GetComponent<UIButton>();
    if (UIFindManager::instance != nullptr)
    {
        UIFindManager::instance->OnAddClickSound(m_Button);
    }
    UIManager::Start();
}
