/*
 * Handles the window shown when a stage is lost, which restarts the stage or returns to the menu.
 * OnInitUI wires the buttons and the jingle's audio source; from then on each opening runs the
 * fail delegate, stops the map's music and plays the jingle. Both buttons hide the window before
 * they hand over to the game process.
 */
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
#include "world/StageContext.h"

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
        if (StageContext::UIRegistry() != nullptr)
        {
            StageContext::UIRegistry()->OnAddClickSound(button);
        }
        // The first button restarts; any other one in the list goes to the menu.
        button->OnClick().Add(this, i == 0 ? &FailWindowUI::OnGameReStart : &FailWindowUI::GotoMenu);
    }
    m_AudioSource = GetNode()->GetComponent<AudioSource>();
    if (m_AudioSource != nullptr && StageContext::Sound() != nullptr)
    {
        StageContext::Sound()->OnAddSoundList(m_AudioSource);
    }
    // Set last, so that OnEnable takes the window as ready only once its buttons and audio source
    // are in place.
    bInit = true;
}

void FailWindowUI::OnEnable()
{
    if (StageContext::UIActive() != nullptr)
    {
        StageContext::UIActive()->OnInitUIObjectList(GetNode());
    }
    // An enable before OnInitUI has run is part of start-up and not a lost stage, so it must
    // neither run the delegate nor stop the music.
    if (!bInit)
    {
        return;
    }
    m_FailDelegate.Invoke();
    // The stage music gives way to the fail jingle.
    if (StageContext::Registry() != nullptr)
    {
        if (ObjectInterface* map = StageContext::Registry()->OnFindMapObject())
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
    GameProcess* process = StageContext::Process();
    if (process != nullptr && process->objectLoadManager() != nullptr)
    {
        // The stage being played is asked from the process before the load, which then gets the
        // same theme and stage numbers again.
        const StageStuct stage = process->StageInStage();
        process->objectLoadManager()->OnLoadStageObject(stage.iThema, stage.iStageInStage);
    }
}

void FailWindowUI::GotoMenu()
{
    Show(false);
    if (StageContext::Process() != nullptr)
    {
        StageContext::Process()->OnMenuReturn(false, false);
    }
}
