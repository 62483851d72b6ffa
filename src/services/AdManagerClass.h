#pragma once
// The advertising facade. Grows with the rewarded videos: for now it has no video provider, so it
// counts what it was asked to show (the every-tenth-stage rule can be seen working) and refuses,
// and callers go on as they do when a video cannot start.

#include "data/NestedEnums.h"
#include "engine/Behaviour.h"
#include "engine/StaticInstance.h"

#include <functional>

class AdManagerClass : public Behaviour
{
    TS_BEHAVIOUR(AdManagerClass)
  public:
    static inline AdManagerClass* instacne = nullptr;

    // True when a video starts; its result then goes to the success callback (true: watched to the end).
    bool OnAdShow(Advertising::AdType type);
    void SetSuccessAd(std::function<void(bool)> callback) { m_SuccessAd = std::move(callback); }
    int ShowCount() const { return m_iShowCount; }

  private:
    int m_iShowCount = 0;
    std::function<void(bool)> m_SuccessAd;
    StaticInstance<AdManagerClass> m_StaticInstance{instacne, this};
};
