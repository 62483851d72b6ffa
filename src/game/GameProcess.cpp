#include "game/GameProcess.h"

#include "game/SuccessManager.h"
#include "world/ObjectLoadManager.h"

TS_REGISTER(GameProcess, Behaviour,
            [](TypeBuilder<GameProcess>& t)
            {
                t.Field("m_ObjectLoadManager", &GameProcess::m_ObjectLoadManager)
                    .Field("m_SuccessManager", &GameProcess::m_SuccessManager);
            })

GameProcess::GameProcess()
{
    if (m_lGameProcess == nullptr)
    {
        m_lGameProcess = this;
    }
}

GameProcess::~GameProcess()
{
    if (m_lGameProcess == this)
    {
        m_lGameProcess = nullptr;
    }
}
