/*
 * Remembers one widget through a handle and decides whether it may read the keys.
 */
#include "engine/ui/UIKeyFocus.h"

#include "engine/Behaviour.h"
#include "engine/ui/UIFocus.h"

namespace
{
Handle<Behaviour> g_focus;
}

namespace UIKeyFocus
{
void Set(const Behaviour* widget)
{
    g_focus = Handle<Behaviour>(widget);
}
Behaviour* Get()
{
    Behaviour* b = g_focus.Get();
    return b != nullptr && b->IsActiveAndEnabled() ? b : nullptr;
}
bool Has(const Behaviour* widget)
{
    return widget != nullptr && Get() == widget;
}
bool Reads(const Behaviour* widget)
{
    if (!Has(widget) || UIFocus::Active())
    {
        return false;
    }
    // Claimed only once the checks have passed, since a claim holds UIFocus off for this frame and
    // the next.
    UIFocus::ClaimKeys();
    return true;
}

void Clear()
{
    g_focus.Reset();
}
} // namespace UIKeyFocus
