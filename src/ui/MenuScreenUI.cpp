#include "ui/MenuScreenUI.h"

#include "engine/Node.h"

TS_REGISTER(MenuScreenUI, UIManager, [](TypeBuilder<MenuScreenUI>&) {})

void MenuScreenUI::Start()
{
    UIManager::Start();
    if (!IsShown())
    {
        // Registration hid it before the parts below could start: show it for this one frame.
        m_bHideAfterStart = true;
        Show(true);
    }
}

void MenuScreenUI::LateUpdate()
{
    if (m_bHideAfterStart)
    {
        m_bHideAfterStart = false;
        Show(false);
    }
}
