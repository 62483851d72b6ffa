#pragma once
// The loose pieces of a breakable: where they sit while it is whole, and throwing them when it
// breaks. Shared by the stones and the cracker.

#include "engine/Math.h"

#include <span>
#include <vector>

class Rigidbody2D;

namespace BrokenPieces
{
// Remembers each piece's position (world or local) and its local turn.
void OnSave(const std::vector<Rigidbody2D*>& pieces, std::vector<Vector3>& positions,
            std::vector<Vector3>& turns, bool world);
// Puts the pieces back as saved, hidden and at rest.
void OnRestore(const std::vector<Rigidbody2D*>& pieces, const std::vector<Vector3>& positions,
               const std::vector<Vector3>& turns, bool world);
// Shows every piece and pushes piece i along entry i of the table with a plain force.
void OnThrow(const std::vector<Rigidbody2D*>& pieces, std::span<const float> angles, float force);
} // namespace BrokenPieces
