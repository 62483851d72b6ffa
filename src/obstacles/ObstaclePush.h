#pragma once
// How our pushers hand a body its kick: one continuous force for the next physics step. Scaled by
// mass, so a heavy ball and a light one leave a spring at the same speed.

#include "engine/Math.h"

class DynamicObject;
class Rigidbody2D;

namespace ObstaclePush
{
// direction × (mass ÷ defaultMass) × strength; nothing for a missing or inactive body.
void OnMassScaledPush(Rigidbody2D* body, Vector2 direction, float strength, float defaultMass);

// The moving thing's body, or null when it has none or is not in play.
Rigidbody2D* BodyOf(DynamicObject* object);
} // namespace ObstaclePush
