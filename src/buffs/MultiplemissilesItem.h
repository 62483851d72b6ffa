#pragma once
// The multiple missiles: put into effect between launches, it applies to the ball in the launcher.
// During that ball's flight the player's next press splits it into two copies; the copies go when
// the ball's flight ends, and the item is handed back.

#include "buffs/BuffItemObject.h"
#include "launch/BallManager.h"

class TripletObject;

class MultiplemissilesItem : public BuffItemObject
{
  public:
    explicit MultiplemissilesItem(Node* relativeObject);

    bool OnInitBuffItem(bool isSpendItemBuff, bool bAniAtive) override;
    void OnStartItem() override;
    void OnEndItem() override;
    void OnForceQuit() override;

    TripletObject* Triplet() const { return m_TripletObject; }
    BallManager* CurrentBall() const { return CurrentballManager.Get(); }

  private:
    // Off the ball's lists, the stage process's quit list and the loader's BuffEnd.
    void Unhook();

    TripletObject* m_TripletObject = nullptr; // on m_RelativeObject, which the pool outlives
    Handle<BallManager> CurrentballManager;   // the ball may go back to its pool first
};
