#pragma once
// Elements drawn at the launcher (the aiming arrow, the power bar, the read-out). They sit in the
// world: the launch input places them at world positions.

#include "ui/UIManager.h"

class SpriteRenderer;

class BallUIManager : public UIManager
{
    TS_BEHAVIOUR(BallUIManager)
public:
    void SetWorldPosition(Vector2 p);
    Vector2 WorldPosition() const;

    SpriteRenderer* m_UIImg = nullptr;

protected:
    BallUIManager() = default;
};
