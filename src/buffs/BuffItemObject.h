#pragma once
// Base of the buff items: a plain object around the scene node the item drives.
// Grows with the buff item framework: start, update and end of an item join it there.

#include "buffs/BuffItemInterface.h"
#include "engine/Node.h"
#include "engine/Object.h"

class BuffItemObject : public BuffItemInterface
{
  public:
    BuffItemType buffType() const override { return m_BuffItemType; }
    Node* RelativeObject() const { return m_RelativeObject.Get(); }

  protected:
    BuffItemObject(BuffItemType type, Node* relativeObject)
        : m_BuffItemType(type), m_RelativeObject(relativeObject)
    {
    }

    BuffItemType m_BuffItemType;
    Handle<Node> m_RelativeObject; // a scene node: may go before the item does
};
