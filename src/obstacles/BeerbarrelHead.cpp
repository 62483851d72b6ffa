/*
 * Breaks the barrel when a ball enters the lid's trigger, after filtering out re-entries using the
 * collider and time noted on exit.
 */
#include "obstacles/BeerbarrelHead.h"

#include "data/StaticData.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "obstacles/Beerbarrel.h"

TS_REGISTER(BeerbarrelHead, Behaviour,
            [](TypeBuilder<BeerbarrelHead>& t) { t.Field("m_Beerbarrel", &BeerbarrelHead::m_Beerbarrel); })

void BeerbarrelHead::OnTriggerEnter2D(Collider2D& other)
{
    if (m_Beerbarrel == nullptr || !other.GetNode()->CompareTag(StaticData::BallTag))
    {
        return;
    }
    // Re-entry one step after leaving is ignored, two steps after is a new entry; the half step
    // absorbs rounding.
    if (m_LeftBall.Get() == &other && Time::FixedTime() - m_dLeftAt <= 1.5 * Time::kFixedDeltaTime)
    {
        return;
    }
    m_Beerbarrel->BrokeBeerbarrel();
}

void BeerbarrelHead::OnTriggerExit2D(Collider2D& other)
{
    if (other.GetNode()->CompareTag(StaticData::BallTag))
    {
        m_LeftBall = &other;
        m_dLeftAt = Time::FixedTime();
    }
}
