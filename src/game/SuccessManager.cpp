#include "game/SuccessManager.h"

#include "engine/Debug.h"

#include <string>

TS_REGISTER(SuccessManager, Behaviour, [](TypeBuilder<SuccessManager>&) {})

void SuccessManager::SetBallEndFuction(const OnVoidDelegate& value)
{
    if (m_BallEndFuction.HasTargets())
    {
        Debug::Log(std::to_string(m_BallEndFuction.Count()));
    }
    m_BallEndFuction = value;
}
