#pragma once
// The pointer over world colliders (the stage editor drags objects this way): down when pressed
// over a collider, over every frame it hovers one, drag while the press that began on it lasts,
// up when that press ends. UI under the pointer takes precedence.

class Scene;

namespace WorldPointer
{
void Process(Scene& scene);
void Reset();
// Over events while no press is down (the editor wants them; the game does not).
void TrackHover(bool on);
} // namespace WorldPointer
