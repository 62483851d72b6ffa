/*
 * Plays a one-shot effect and, when its animation ends, ends the flight of the ball it was given.
 * OnAniInit shows the sprite and fires the trigger; OnDestoryEffectEnd invokes the ball's
 * EndBallFlying and then hides the effect through OnDestoryOtherBallEffectEnd.
 */
#include "launch/BallDestoryEffect.h"

#include "engine/Animator.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "launch/BallManager.h"
#include "launch/lBallStateManager.h"

TS_REGISTER(BallDestoryEffect, Behaviour,
            [](TypeBuilder<BallDestoryEffect>& t)
            {
                t.Field("m_EffectAni", &BallDestoryEffect::m_EffectAni)
                    .Field("m_EffectSprite", &BallDestoryEffect::m_EffectSprite)
                    .Operation("OnDestoryEffectEnd", &BallDestoryEffect::OnDestoryEffectEnd)
                    .Operation("OnDestoryOtherBallEffectEnd",
                               &BallDestoryEffect::OnDestoryOtherBallEffectEnd);
            })

void BallDestoryEffect::OnAniInit()
{
    if (m_EffectSprite != nullptr)
    {
        m_EffectSprite->SetColor({1, 1, 1, 1});
    }
    if (m_EffectAni != nullptr)
    {
        m_EffectAni->SetTrigger("Effect");
    }
}

void BallDestoryEffect::OnDestoryEffectEnd()
{
    BallManager* ball = m_BallManager.Get();
    if (ball == nullptr)
    {
        OnDestoryOtherBallEffectEnd();
        return;
    }
    // Let go before the delegate runs, so a second end event finds no ball and only hides the
    // effect.
    m_BallManager.Reset();
    if (ball->BallStateManager() != nullptr)
    {
        ball->BallStateManager()->EndBallFlying().Invoke();
    }
    OnDestoryOtherBallEffectEnd();
}

void BallDestoryEffect::OnDestoryOtherBallEffectEnd()
{
    if (m_EffectSprite != nullptr)
    {
        // Alpha 0 stays on the sprite, so a node shown again is invisible until OnAniInit restores
        // it.
        m_EffectSprite->SetColor({1, 1, 1, 0});
    }
    GetNode()->SetActive(false);
}
