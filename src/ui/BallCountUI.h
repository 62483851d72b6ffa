#pragma once
// The number of balls waiting behind the one in the launcher, shown as a picture.

#include "ui/UIManager.h"

#include <string>

class UIImage;

class BallCountUI : public UIManager
{
    TS_BEHAVIOUR(BallCountUI)
public:
    void OnRenewBallCount(int iCount);
    const std::string& ShownSprite() const { return m_strShown; }

    UIImage* m_BallNumberImg = nullptr;
    std::string SpritePath = "BallCount/";

protected:
    void OnInitUI() override;

private:
    std::string m_strShown;
};
