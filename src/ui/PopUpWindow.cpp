/*
 * Shows an item's banner, plays its animation and then runs the end callbacks. OnPlayAni starts it
 * and OnEndAni finishes it normally; a quit or restart from the pause window goes to OnGameDisable
 * instead, which drops the callbacks.
 */
#include "ui/PopUpWindow.h"

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/ui/UIImage.h"
#include "game/PlayerManager.h"
#include "ui/PauseWindowUI.h"
#include "ui/UIFindManager.h"
#include "world/StageContext.h"
#include "world/lPlayerInputManager.h"

TS_REGISTER(PopUpWindow, UIManager,
            [](TypeBuilder<PopUpWindow>& t)
            {
                t.Field("m_PopupSprite", &PopUpWindow::m_PopupSprite)
                    .Operation("OnEndAni", &PopUpWindow::OnEndAni)
                    .Operation("OnGameDisable", &PopUpWindow::OnGameDisable);
            })

void PopUpWindow::OnInitUI()
{
    NameAfterNode(UIType::InGameWindowUIType);
    m_PopupAni = GetNode()->GetComponent<Animator>();
    m_PopUpWindowImg = GetNode()->GetComponent<UIImage>();
    HookPauseQuit();
}

void PopUpWindow::HookPauseQuit()
{
    // The pause window may start after the banner; the first showing catches up then.
    if (StageContext::UIRegistry() == nullptr)
    {
        return;
    }
    if (auto* pause = dynamic_cast<PauseWindowUI*>(
            StageContext::UIRegistry()->OnFindUIObject(UIType::InGameWindowUIType, PauseWindowUI::kName)))
    {
        // This runs at start and again on every showing, so the check keeps the handler from being
        // added more than once.
        if (!pause->GameQuit().Contains(this, &PopUpWindow::OnGameDisable))
        {
            pause->GameQuit().Add(this, &PopUpWindow::OnGameDisable);
        }
    }
}

void PopUpWindow::OnPlayAni(int Idx)
{
    HookPauseQuit();
    Show(true);
    if (Idx >= 0 && static_cast<size_t>(Idx) < m_PopupSprite.size())
    {
        if (m_PopUpWindowImg != nullptr)
        {
            m_PopUpWindowImg->SetSprite(m_PopupSprite[static_cast<size_t>(Idx)]);
        }
    }
    else
    {
        // A bad index is only logged: the banner still plays, with the picture it had before.
        Debug::LogError("PopUpWindow: no banner picture for item " + std::to_string(Idx));
    }
    if (m_PopupAni != nullptr)
    {
        m_PopupAni->SetTrigger("Active");
    }
    if (StageContext::Player() != nullptr && StageContext::Player()->lPlayerInputManager() != nullptr)
    {
        StageContext::Player()->lPlayerInputManager()->OnReStartInputKey();
    }
}

void PopUpWindow::OnEndAni()
{
    // An end call for a banner already hidden is ignored, so the callbacks don't run for it.
    if (!IsShown())
    {
        return;
    }
    Show(false);
    m_EndAni.Invoke();
}

void PopUpWindow::OnGameDisable()
{
    // Cleared without being invoked, so an effect waiting for the banner's end doesn't start in a
    // stage the player has left.
    m_EndAni.Clear();
    Show(false);
}
