#pragma once
// A breakable target. The stage is cleared once every registered target reports itself broken.

#include "data/NestedEnums.h"
#include "world/StaticObject.h"

class BrokenObject : public StaticObject
{
    TS_BEHAVIOUR(BrokenObject)
  public:
    using BrokenObjectType = BrokenObjectEnums::BrokenObjectType;

    BrokenObjectType OnGetType() const { return m_BrokenType; }

    BrokenObjectType m_BrokenType = BrokenObjectType::CombinedObejct;

  protected:
    BrokenObject() = default;
};
