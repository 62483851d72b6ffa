#pragma once
// Which widget the keys go to: the last drop-down, slider or toggle the pointer pressed. Only one
// at a time, so an arrow key never moves two sliders at once. While a button has the keyboard
// focus (Tab) the widget leaves the keys to it; while the widget reads them, it claims them, so an
// arrow does not also walk the buttons.

class Behaviour;

namespace UIKeyFocus
{
void Set(const Behaviour* widget);
Behaviour* Get();
bool Has(const Behaviour* widget);
// Has(widget), no button holds the focus, and the claim on the keys made for this frame.
bool Reads(const Behaviour* widget);
void Clear();
} // namespace UIKeyFocus
