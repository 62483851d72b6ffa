/*
 * Reports its node to the registry whenever it is enabled, and the registry switches off the
 * different window it had recorded before.
 */
#include "ui/UIWindowManager.h"

#include "ui/UIFindManager.h"
#include "world/StageContext.h"

TS_REGISTER(UIWindowManager, UIManager, [](TypeBuilder<UIWindowManager>&) {})

void UIWindowManager::OnEnable()
{
    if (StageContext::UIRegistry() != nullptr)
    {
        StageContext::UIRegistry()->OnActiveWindow(GetNode());
    }
}
