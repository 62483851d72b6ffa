#pragma once
// Base of the buff items: a plain object around the scene node the item drives. It holds what every
// item shares: the refusal between launches, and how an item ends (handed back to the inventory when
// it was spent, or the launcher re-applies its abilities when it came from a reload).

#include "engine/Node.h"
#include "engine/Object.h"
#include "world/BuffItemInterface.h"

class CannonInterface;
class lBallManager;

class BuffItemObject : public BuffItemInterface
{
  public:
    BuffItemType buffType() const override { return m_BuffItemType; }
    bool OnInitBuffItem(bool isSpendItemBuff, bool bAniAtive) override = 0;
    void OnStartItem() override {}
    void OnUpdateItem() override {}
    void OnEndItem() override = 0;
    // The item's end when the stage is quit or unloaded: always handed back.
    virtual void OnForceQuit() = 0;

    Node* RelativeObject() const { return m_RelativeObject.Get(); }
    bool SpendItemBuff() const { return m_SpendItemBuff; }

    // The registry's first ball (the one in the launcher or flying), or null.
    static lBallManager* FirstBall();
    static CannonInterface* FirstCannon();
    // Items are put into effect only between launches: a ball waits in the launcher.
    static bool FirstBallIdle();

  protected:
    BuffItemObject(BuffItemType type, Node* relativeObject)
        : m_BuffItemType(type), m_RelativeObject(relativeObject)
    {
    }

    // Hands the item back to the inventory, or asks the launcher to re-apply its abilities.
    void EndSpendOrReload();
    void HandBack();
    void Announce();
    void HookGameQuit(bool add);

    BuffItemType m_BuffItemType;
    Handle<Node> m_RelativeObject; // a scene node: may go before the item does
    bool m_SpendItemBuff = false;

  private:
    void OnGameQuit() { OnForceQuit(); }
};
