#include "ui/FailWindowUI.h"

#include "engine/AudioSource.h"
#include "engine/Node.h"
#include "engine/ui/UIButton.h"
#include "game/GameProcess.h"
#include "services/SoundManager.h"
#include "ui/UIAtiveManager.h"
#include "ui/UIFindManager.h"
#include "world/ObjectInterface.h"
#include "world/ObjectLoadManager.h"
#include "world/ObjectfindManager.h"

TS_REGISTER(FailWindowUI, UIManager,
            [](TypeBuilder<FailWindowUI>& t)
            {
                t.Field("m_FailWindowButton", &FailWindowUI::m_FailWindowButton)
                    .Operation("OnGameReStart", &FailWindowUI::OnGameReStart)
                    .Operation("GotoMenu", &FailWindowUI::GotoMenu);
            })

void FailWindowUI::OnInitUI()
{
    NameAfterNode(UIType::InGameWindowUIType);
    for (size_t i = 0; i < m_FailWindowButton.size(); ++i)
    {
        UIButton* button = m_FailWindowButton[i];
        if (button == nullptr)
        {
            continue;
        }
        if (UIFindManager::instance != nullptr)
        {
            UIFindManager::instance->OnAddClickSound(button);
        }
        button->OnClick().Add(this, i == 0 ? &FailWindowUI::OnGameReStart : &FailWindowUI::GotoMenu);
    }
    m_AudioSource = GetNode()->GetComponent<AudioSource>();
    if (m_AudioSource != nullptr && SoundManager::Instance != nullptr)
    {
        SoundManager::Instance->OnAddSoundList(m_AudioSource);
    }
    bInit = true;
}

void FailWindowUI::OnEnable()
{
    if (UIAtiveManager::Instance != nullptr)
    {
        UIAtiveManager::Instance->OnInitUIObjectList(GetNode());
    }
    if (!bInit)
    {
        return;
    }
    m_FailDelegate.Invoke();
    // The stage music gives way to the fail jingle.
    if (ObjectfindManager::instance != nullptr)
    {
        if (ObjectInterface* map = ObjectfindManager::instance->OnFindMapObject())
        {
            if (AudioSource* music = map->ObjectSound())
            {
                music->Stop();
            }
        }
    }
    if (m_AudioSource != nullptr)
    {
        m_AudioSource->Play();
    }
}

void FailWindowUI::OnGameReStart()
{
    Show(false);
    GameProcess* process = GameProcess::m_lGameProcess;
    if (process != nullptr && process->objectLoadManager() != nullptr)
    {
        const StageStuct stage = process->StageInStage();
        process->objectLoadManager()->OnLoadStageObject(stage.iThema, stage.iStageInStage);
    }
}

void FailWindowUI::GotoMenu()
{
    Show(false);
    if (GameProcess::m_lGameProcess != nullptr)
    {
        GameProcess::m_lGameProcess->OnMenuReturn(false, false);
    }
}
