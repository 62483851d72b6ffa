#pragma once
// Which widget the keys go to: the last drop-down, slider or toggle the pointer pressed. Only one
// at a time, so an arrow key never moves two sliders at once.

class Behaviour;

namespace UIKeyFocus
{
void Set(const Behaviour* widget);
Behaviour* Get();
bool Has(const Behaviour* widget);
void Clear();
} // namespace UIKeyFocus
