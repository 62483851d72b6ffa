#pragma once
// Theme 0's world with helpers to put contact obstacles and balls on the stage and to hand pieces
// back to the pool, so a copy can be taken again at another place or turn.

#include "../world/WorldFixture.h"
#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "launch/BallManager.h"

#include <string_view>

class ContactFixture : public WorldFixture
{
  protected:
    // As the loader does it: placed and turned first, then initialised.
    template <class T> T* Place(std::string_view name, Vector3 at, float rotation = 0.0f)
    {
        GameObjectParent* obj = world->pool->GetObject(name);
        if (obj == nullptr)
        {
            return nullptr;
        }
        Node* node = obj->GetNode();
        node->SetParent(world->stageRoot, true);
        node->SetPosition(at);
        node->SetEulerAngles({0.0f, 0.0f, rotation});
        node->SetActive(true);
        obj->OnInitObject();
        return dynamic_cast<T*>(obj);
    }

    void Return(GameObjectParent* obj) { world->pool->PoolObject(obj); }

    // A ball in play, hanging still where it is put unless `gravity` is set.
    BallManager* Ball(Vector3 at, float mass = 5.0f, float gravity = 0.0f)
    {
        auto* ball = Place<BallManager>("NormalBall", at);
        ball->GetNode()->SetActive(true);
        Rigidbody2D* body = ball->PhysicsBody();
        body->SetMass(mass);
        body->SetGravityScale(gravity);
        body->WakeUp();
        body->SetVelocity({0.0f, 0.0f});
        return ball;
    }

    void Steps(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            world->scene->StepFrame();
        }
    }
};
