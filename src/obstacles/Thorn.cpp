/*
 * Sends solid hits and trigger entries alike to ObstacleContact::OnDispatch with the ball and
 * missile tags, so the bush's collider may be of either kind.
 */
#include "obstacles/Thorn.h"

#include "data/StaticData.h"
#include "engine/Collider2D.h"
#include "engine/PhysicsWorld.h"
#include "obstacles/ObstacleContact.h"

TS_REGISTER(Thorn, BallDestroyer, [](TypeBuilder<Thorn>&) {})

void Thorn::OnCollisionEnter2D(const Collision2D& collision)
{
    ObstacleContact::OnDispatch(this, collision.node, {StaticData::BallTag, StaticData::Multiplemissile});
}

void Thorn::OnTriggerEnter2D(Collider2D& other)
{
    ObstacleContact::OnDispatch(this, other.GetNode(), {StaticData::BallTag, StaticData::Multiplemissile});
}
