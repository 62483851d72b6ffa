/*
 * Keeps the resting layout of a breakable's pieces in arrays the caller owns, matched to the
 * pieces by index. OnSave must run before OnRestore, and both need the same world flag, because
 * the stored positions carry no mark of their space. OnThrow starts from wherever the pieces are
 * now and uses no saved data.
 */
#include "obstacles/BrokenPieces.h"

#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "obstacles/BrokenPieceTable.h"

#include <algorithm>

namespace BrokenPieces
{
void OnSave(const std::vector<Rigidbody2D*>& pieces, std::vector<Vector3>& positions,
            std::vector<Vector3>& turns, bool world)
{
    // The arrays grow but never shrink, and a null piece keeps its slot, so index i means the same
    // piece in all three lists.
    positions.resize(std::max(positions.size(), pieces.size()));
    turns.resize(positions.size());
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        if (pieces[i] != nullptr)
        {
            Node* node = pieces[i]->GetNode();
            positions[i] = world ? node->Position() : node->LocalPosition();
            turns[i] = node->LocalEulerAngles();
        }
    }
}

void OnRestore(const std::vector<Rigidbody2D*>& pieces, const std::vector<Vector3>& positions,
               const std::vector<Vector3>& turns, bool world)
{
    // Stops at the shortest list: with six pieces and five saved entries, the sixth piece is left
    // untouched.
    for (size_t i = 0; i < pieces.size() && i < positions.size() && i < turns.size(); ++i)
    {
        if (Rigidbody2D* piece = pieces[i])
        {
            Node* node = piece->GetNode();
            if (world)
            {
                node->SetPosition(positions[i]);
            }
            else
            {
                node->SetLocalPosition(positions[i]);
            }
            node->SetLocalEulerAngles(turns[i]);
            node->SetActive(false);
            piece->Sleep();
        }
    }
}

void OnThrow(const std::vector<Rigidbody2D*>& pieces, std::span<const float> angles, float force)
{
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        if (Rigidbody2D* piece = pieces[i])
        {
            // Past the end of the table a piece goes straight up, as the table itself does.
            const Vector2 dir = BrokenPieceTable::Direction(i < angles.size() ? angles[i] : 0.0f);
            piece->GetNode()->SetActive(true);
            piece->AddForce(dir * force);
        }
    }
}
} // namespace BrokenPieces
