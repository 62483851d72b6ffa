// The buff items tell the item pool how each kind is made.

#include "buffs/HomingMissile.h"
#include "buffs/MultiplemissilesItem.h"
#include "buffs/OrbitTrajectory.h"
#include "buffs/Protractor.h"
#include "world/ItemObjectPool.h"

#include <memory>

namespace
{
template <class T> void Register(BuffItemType kind)
{
    // The lambda captures nothing: T is fixed at compile time, so each kind gets its own maker,
    // and the caller owns the item it returns.
    ItemObjectPool::SetItemMaker(
        kind, [](Node* node) -> std::unique_ptr<BuffItemInterface> { return std::make_unique<T>(node); });
}

// Registration is a side effect of this constant's initializer, so no function has to be called
// for it.
const bool kRegistered = []
{
    Register<OrbitTrajectory>(BuffItemType::Orbit_trajectory);
    Register<Protractor>(BuffItemType::Protractor);
    Register<MultiplemissilesItem>(BuffItemType::Multiplemissiles);
    Register<HomingMissile>(BuffItemType::HomingMissile);
    return true;
}();
} // namespace
