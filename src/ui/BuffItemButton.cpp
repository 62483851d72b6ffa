/*
 * Pauses the launch input when the pointer enters the button and restarts it when the pointer is
 * lifted or leaves.
 */
#include "ui/BuffItemButton.h"

#include "world/StageContext.h"
#include "world/lPlayerInputManager.h"
#include "world/lPlayerManager.h"

TS_REGISTER(BuffItemButton, Behaviour, [](TypeBuilder<BuffItemButton>&) {})

namespace
{
lPlayerInputManager* LaunchInput()
{
    return StageContext::Player() != nullptr ? StageContext::Player()->lPlayerInputManager() : nullptr;
}

void Rearm()
{
    if (lPlayerInputManager* input = LaunchInput())
    {
        // A lift and the leave after it both come here; stopping first lets the second call
        // restart the input from a stopped state too.
        input->OnStopPlayerInputKey();
        input->OnReStartInputKey();
    }
}
} // namespace

void BuffItemButton::OnPointerEnter(const PointerEvent&)
{
    if (lPlayerInputManager* input = LaunchInput())
    {
        input->OnStopPlayerInputKey();
    }
}

void BuffItemButton::OnPointerUp(const PointerEvent&)
{
    Rearm();
}

void BuffItemButton::OnPointerExit(const PointerEvent&)
{
    Rearm();
}
