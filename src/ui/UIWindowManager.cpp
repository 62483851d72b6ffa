#include "ui/UIWindowManager.h"

#include "ui/UIFindManager.h"

TS_REGISTER(UIWindowManager, UIManager, [](TypeBuilder<UIWindowManager>&) {})

void UIWindowManager::OnEnable()
{
    if (UIFindManager::instance != nullptr)
    {
        UIFindManager::instance->OnActiveWindow(GetNode());
    }
}
