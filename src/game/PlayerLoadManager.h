#pragma once
// The progress manager. Its hand-shake with the stage loader starts each stage's launch cycle once
// both the objects are placed and the stage is ready. Grows with the progress file: the record,
// saving and the cloud copy join it there.

#include "engine/Behaviour.h"
#include "game/lPlayerLoadManager.h"

class PlayerLoadManager : public Behaviour, public lPlayerLoadManager
{
    TS_BEHAVIOUR(PlayerLoadManager)
public:
    void OnLoadComplete() override;
    void OnObjectInitComplete() override;
    OnVoidDelegate& OnStartGame() override { return m_StartGame; }
    void SetPlayerManagerInterface(lPlayerManager* manager) override { m_lPlayerManager = manager; }
    bool AdRemove() const override { return m_bAdRemove; }
    void OnFileSave() override;
    int SaveCount() const { return m_iSaveCount; }
    void StartGame();

    lPlayerManager* m_lPlayerManager = nullptr;
    bool m_bLoadComplete = false;
    bool m_bObjectInitComplete = false;
    OnVoidDelegate m_StartGame;
    bool m_bAdRemove = false;
    int m_iLoadCompleteCount = 0;
    int m_iObjectInitCompleteCount = 0;
    int m_iStartCount = 0;
    int m_iSaveCount = 0;
};
