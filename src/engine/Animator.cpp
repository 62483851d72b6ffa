#include "engine/Animator.h"

#include "engine/Node.h"
#include "engine/Scene.h"

TS_REGISTER(Animator, Behaviour, [](TypeBuilder<Animator>&) {})

void Animator::Advance(float) {}

void Animator::OnEnable() { GetScene()->RegisterAnimator(this); }
void Animator::OnDisable() { GetScene()->UnregisterAnimator(this); }
