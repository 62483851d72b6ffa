#include "launch/PuzzleBallObject.h"

#include "game/GameProcess.h"
#include "game/SuccessManager.h"

TS_REGISTER(PuzzleBallObject, DynamicObject, [](TypeBuilder<PuzzleBallObject>&) {})

void PuzzleBallObject::OnCheckIsPuzzleBallStopping()
{
    m_bPuzzleBallHasForce = false;
    if (GameProcess::m_lGameProcess != nullptr && GameProcess::m_lGameProcess->successManager() != nullptr)
    {
        GameProcess::m_lGameProcess->successManager()->OnCheckisPuzzleStopping();
    }
}
