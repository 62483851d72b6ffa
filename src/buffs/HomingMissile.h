#pragma once
// The homing missile item: put into effect between launches, it takes the turn of the ball waiting
// in the launcher. The ball hides and the launch input stops; when the announcement ends the
// missile flies to the first whole barrel and breaks it, and the hidden ball ends as if it had flown.

#include "buffs/BuffItemObject.h"
#include "buffs/HomingMissileItem.h"
#include "launch/BallManager.h"

#include <string>

class HomingMissile : public BuffItemObject
{
  public:
    explicit HomingMissile(Node* relativeObject);

    bool OnInitBuffItem(bool isSpendItemBuff, bool bAniAtive) override;
    void OnStartItem() override;
    void OnEndItem() override;
    void OnForceQuit() override;

    HomingMissileItem* Missile() const { return m_HomingMissileItem; }
    // From the ball hiding until the missile's end: no other item starts meanwhile.
    static bool InFlight() { return s_Flying.Get() != nullptr; }

    std::string Popup = "PopupWindow";

  private:
    void Unhook();
    void SetInFlight(bool flying);

    HomingMissileItem* m_HomingMissileItem = nullptr; // on m_RelativeObject, which the pool outlives
    bool m_bEnableDeleteBall = false;
    Handle<BallManager> CurrentballManager;
    // A handle, so a scene torn down mid-flight leaves nothing behind for the next one.
    static inline Handle<HomingMissileItem> s_Flying;
};
