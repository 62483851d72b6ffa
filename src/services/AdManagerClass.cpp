#include "services/AdManagerClass.h"

#include "engine/Debug.h"

TS_REGISTER(AdManagerClass, Behaviour, [](TypeBuilder<AdManagerClass>&) {})

bool AdManagerClass::OnAdShow(Advertising::AdType type)
{
    ++m_iShowCount;
    Debug::LogInfo(std::string("advertisement requested: ") +
                   (type == Advertising::AdType::ReelRewardVideo ? "ReelRewardVideo" : "AdMobRewardVideo") +
                   "; no video provider, refused");
    return false;
}
