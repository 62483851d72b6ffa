#pragma once
// The multiple missiles. Not built yet: it accepts being put into effect and does nothing in the stage;
// its end hands it back like every item.

#include "buffs/BuffItemObject.h"

class MultiplemissilesItem : public BuffItemObject
{
  public:
    explicit MultiplemissilesItem(Node* relativeObject)
        : BuffItemObject(BuffItemType::Multiplemissiles, relativeObject)
    {
    }

    bool OnInitBuffItem(bool isSpendItemBuff, bool /*bAniAtive*/) override
    {
        m_SpendItemBuff = isSpendItemBuff;
        return true;
    }
    void OnEndItem() override { EndSpendOrReload(); }
    void OnForceQuit() override { HandBack(); }
};
