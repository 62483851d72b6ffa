#pragma once
// The protractor: while the player aims and sets power, a read-out next to the launcher shows the
// power in percent and the angle in degrees. It stays in effect until the stage ends.

#include "buffs/BuffItemObject.h"

class Protractor : public BuffItemObject
{
  public:
    explicit Protractor(Node* relativeObject) : BuffItemObject(BuffItemType::Protractor, relativeObject) {}

    bool OnInitBuffItem(bool isSpendItemBuff, bool bAniAtive) override;
    void OnEndItem() override;
    void OnForceQuit() override;

    // Target of the launch input's TextBuffUpdate: every drag update.
    void OnRenewText(float fForce, float fAngle);

    // Below the launcher's angle point on the themes after the first, whose launchers sit lower.
    static constexpr float kLowerThemeDrop = 0.25f;

  private:
    void Stop();
};
