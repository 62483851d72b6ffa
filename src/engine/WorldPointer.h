#pragma once
// The pointer over world colliders (the stage editor drags objects this way): down when pressed
// over a collider, over every frame it hovers one, drag while the press that began on it lasts,
// up when that press ends. UI under the pointer takes precedence.

#include "engine/Input.h"

class Scene;

namespace WorldPointer
{
namespace detail
{
// A press began on a collider and has not ended, or hover is tracked: without that or a touch
// there is nothing to route (the usual frame in play, which leaves at once).
inline bool listening = false;
void Route(Scene& scene);
} // namespace detail

inline void Process(Scene& scene)
{
    if (Input::TouchCount() > 0 || detail::listening)
    {
        detail::Route(scene);
    }
}
void Reset();
// Over events while no press is down (the editor wants them; the game does not).
void TrackHover(bool on);
} // namespace WorldPointer
