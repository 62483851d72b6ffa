/*
 * Drives the local store's pending purchase callbacks from each frame update.
 */
#include "services/StorePump.h"

#include "services/LocalPurchasing.h"

TS_REGISTER(StorePump, Behaviour, [](TypeBuilder<StorePump>&) {})

void StorePump::Update()
{
    Purchasing::LocalStore::Instance().Pump();
}
