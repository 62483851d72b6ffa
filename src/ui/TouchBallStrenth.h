#pragma once
// The circle under the finger during the power drag: it grows with the drag strength.

#include "ui/BallUIManager.h"

class TouchBallStrenth : public BallUIManager
{
    TS_BEHAVIOUR(TouchBallStrenth)
public:
    Node* CirclePower() const { return m_CirclePower; }
    Node* m_CirclePower = nullptr;

protected:
    void OnInitUI() override;
};
