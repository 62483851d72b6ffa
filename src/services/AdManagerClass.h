#pragma once
// The advertising facade. Grows with the rewarded videos: for now it counts what it was asked to
// show, so the every-tenth-stage rule can be seen working.

#include "data/NestedEnums.h"
#include "engine/Behaviour.h"
#include "engine/StaticInstance.h"

class AdManagerClass : public Behaviour
{
    TS_BEHAVIOUR(AdManagerClass)
  public:
    static inline AdManagerClass* instacne = nullptr;

    void OnAdShow(Advertising::AdType type);
    int ShowCount() const { return m_iShowCount; }

  private:
    int m_iShowCount = 0;
    StaticInstance<AdManagerClass> m_StaticInstance{instacne, this};
};
