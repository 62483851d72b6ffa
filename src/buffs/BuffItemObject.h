#pragma once
// Base of the buff items: a plain object around the scene node the item drives.
// Grows with the buff item framework: start, update and end of an item join it there.

#include "engine/Node.h"
#include "engine/Object.h"
#include "world/BuffItemInterface.h"

class BuffItemObject : public BuffItemInterface
{
  public:
    BuffItemType buffType() const override { return m_BuffItemType; }
    Node* RelativeObject() const { return m_RelativeObject.Get(); }
    // Remembers how it was started; what the item does comes with each item.
    bool OnInitBuffItem(bool isSpendItemBuff, bool bAniAtive) override
    {
        m_bSpendItem = isSpendItemBuff;
        m_bAniAtive = bAniAtive;
        ++m_iInitCount;
        return true;
    }
    bool SpentFromStock() const { return m_bSpendItem; }
    int InitCount() const { return m_iInitCount; }

  protected:
    BuffItemObject(BuffItemType type, Node* relativeObject)
        : m_BuffItemType(type), m_RelativeObject(relativeObject)
    {
    }

    BuffItemType m_BuffItemType;
    Handle<Node> m_RelativeObject; // a scene node: may go before the item does
    bool m_bSpendItem = false;
    bool m_bAniAtive = false;
    int m_iInitCount = 0;
};
