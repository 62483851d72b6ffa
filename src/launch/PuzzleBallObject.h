#pragma once
// A puzzle ball the player's balls knock about; the stage is judged only once they all rest.
// Grows with the puzzle ball: the watch routine and the contact rule join it there.

#include "world/DynamicObject.h"

class PuzzleBallObject : public DynamicObject
{
    TS_BEHAVIOUR(PuzzleBallObject)
public:
    void OnCheckIsPuzzleBallStopping();
    bool bPuzzleBallHasForce() const { return m_bPuzzleBallHasForce; }

    bool m_bPuzzleBallHasForce = true;
};
