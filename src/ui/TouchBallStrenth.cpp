#include "ui/TouchBallStrenth.h"

#include "engine/Node.h"

TS_REGISTER(TouchBallStrenth, BallUIManager, [](TypeBuilder<TouchBallStrenth>& t) {
    t.Field("m_CirclePower", &TouchBallStrenth::m_CirclePower);
})

void TouchBallStrenth::OnInitUI()
{
    m_strUIName = GetNode()->Name();
    m_UIType = UIType::BallUIType;
}
