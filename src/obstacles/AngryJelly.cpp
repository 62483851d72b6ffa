/*
 * Hands a ball or missile entering the trigger to the shared dispatch, with the destroying left to
 * BallDestroyer.
 */
#include "obstacles/AngryJelly.h"

#include "data/StaticData.h"
#include "engine/Collider2D.h"
#include "obstacles/ObstacleContact.h"

TS_REGISTER(AngryJelly, BallDestroyer, [](TypeBuilder<AngryJelly>&) {})

void AngryJelly::OnTriggerEnter2D(Collider2D& other)
{
    ObstacleContact::OnDispatch(this, other.GetNode(), {StaticData::BallTag, StaticData::Multiplemissile});
}
