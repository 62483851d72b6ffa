/*
 * Runs spiders, their webs and the balls caught in them. Setup empties the web's list, and a
 * second later OnFindPuzzleBall gathers the puzzle balls inside the web picture and parents them
 * to the web. A ball or missile entering the web frees the held balls first; a spider's web then
 * makes its owner hide the web pieces and climb. m_fLength links the two motions of a
 * ClimbupSpider, carrying the bob's offset into the climb's limit. A spider on a moving floor is
 * set up by its carrier, which searches at once instead of waiting.
 */
#include "obstacles/Spider.h"

#include "data/StaticData.h"
#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/PhysicsWorld.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "launch/BallDestoryEffect.h"
#include "launch/BallManager.h"
#include "obstacles/ObstacleContact.h"
#include "services/SoundManager.h"
#include "world/ObjectLoadManager.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"
#include "world/lGameProcessData.h"

TS_REGISTER(Spider, BallDestroyer,
            [](TypeBuilder<Spider>& t)
            {
                t.Field("m_PuzzleWebObject", &Spider::m_PuzzleWebObject)
                    .Field("m_SpiderWeb", &Spider::m_SpiderWeb)
                    .Field("m_fSpeed", &Spider::m_fSpeed)
                    .Operation("OnFindPuzzleBall", &Spider::OnFindPuzzleBall);
            })

TS_REGISTER(ClimbupSpider, Spider, [](TypeBuilder<ClimbupSpider>&) {})

TS_REGISTER(SpiderWeb, Behaviour,
            [](TypeBuilder<SpiderWeb>& t)
            {
                t.Field("m_HasWeb", &SpiderWeb::m_HasWeb)
                    .Field("m_storewebSprite", &SpiderWeb::m_storewebSprite)
                    .Field("m_WebType", &SpiderWeb::m_WebType);
            })

TS_REGISTER(MovingObjectHasSpider, MovingfloorObject,
            [](TypeBuilder<MovingObjectHasSpider>& t)
            { t.Field("m_HasSpider", &MovingObjectHasSpider::m_HasSpider); })

namespace
{
// The bob runs under its own name, apart from m_RoutineName, so it can be stopped while the climb
// is started.
constexpr const char* kBobRoutine = "GoupandDown";
constexpr float kBobReach = 0.3f;
constexpr float kTornMass = 20.0f;
constexpr float kTornGravity = 5.0f;

ObjectLoadManager* Loader()
{
    // Null when there is no process data, so callers check the result before using BuffEnd.
    lGameProcessData* process = StageContext::ProcessData();
    return process != nullptr ? process->objectLoadManager() : nullptr;
}
} // namespace

// ---------------------------------------------------------------- Spider

void Spider::OnInitObject()
{
    OnInitVariable();
    BallDestroyer::OnInitObject();
    // By name, so a climbing spider runs its own kind; the puzzle balls must be in place by then.
    Invoke("OnFindPuzzleBall", 1.0f);
}

void Spider::OnInitVariable()
{
    // A climb left from an earlier use must end before the position is read; it would go on
    // lifting the node and finally switch it off.
    StopRoutine(m_RoutineName);
    // The climb is measured from here, so the spider has to stand in its place before this runs.
    m_vOrinPos = GetNode()->Position();
    m_fLength = 0.0f;
    if (m_BallDestoryEffect != nullptr)
    {
        m_BallDestoryEffect->GetNode()->SetActive(false);
    }
    for (Node* piece : m_PuzzleWebObject)
    {
        if (piece != nullptr)
        {
            // OnCollsionBall hides these pieces when the web tears, so a reused spider needs them
            // shown again.
            piece->SetActive(true);
        }
    }
    if (m_SpiderWeb != nullptr)
    {
        m_SpiderWeb->OnInit();
    }
}

void Spider::OnFindPuzzleBall()
{
    if (m_SpiderWeb != nullptr)
    {
        m_SpiderWeb->OnFindPuzzleBall();
    }
}

void Spider::OnCollsionBall()
{
    for (Node* piece : m_PuzzleWebObject)
    {
        if (piece != nullptr)
        {
            piece->SetActive(false);
        }
    }
    // A second tear during a climb replaces the running routine, so two climbs never move the node
    // together.
    StopRoutine(m_RoutineName);
    StartRoutine(m_RoutineName, ClimbUp());
}

void Spider::OnCollisionEnter2D(const Collision2D& collision)
{
    ObstacleContact::OnDispatch(this, collision.node, {StaticData::BallTag, StaticData::Multiplemissile});
}

void Spider::OnTriggerEnter2D(Collider2D& other)
{
    ObstacleContact::OnDispatch(this, other.GetNode(), {StaticData::BallTag, StaticData::Multiplemissile});
}

Routine Spider::ClimbUp()
{
    // Adding rather than assigning keeps the climb at 2 units from where the spider is now. A
    // bobbing spider hit 0.2 above its origin gets a limit of 2.2 and still rises 2 units, about
    // one second at speed 2.
    m_fLength += m_fClimbupLength;
    while (true)
    {
        Node* node = GetNode();
        Vector3 p = node->Position();
        p.y += m_fSpeed * Time::DeltaTime();
        node->SetPosition(p);
        // Tested after the move, so the last frame may pass the limit by up to one step.
        if (p.y - m_vOrinPos.y >= m_fLength)
        {
            m_fLength = 0.0f;
            node->SetActive(false);
            co_return;
        }
        co_await NextFrame{};
    }
}

// ---------------------------------------------------------------- ClimbupSpider

void ClimbupSpider::OnInitObject()
{
    m_iMulti = 1;
    // The bob has to stop before the start height is taken and before the base setup zeroes
    // m_fLength, or the offset and the height would no longer agree.
    StopRoutine(kBobRoutine);
    m_fInitPosy = GetNode()->Position().y;
    Spider::OnInitObject();
}

void ClimbupSpider::OnFindPuzzleBall()
{
    Spider::OnFindPuzzleBall();
    // The bob starts only after the search, so the balls are tested against the web at its resting
    // height.
    OnStartGoupandDown();
}

void ClimbupSpider::OnStartGoupandDown()
{
    StopRoutine(kBobRoutine);
    const int a = Random::Range(3, 10);
    // A draw of 5 gives 0.5 units per second, so a sweep from 0.3 below the start height to 0.3
    // above it takes 1.2 seconds.
    fSpeed = static_cast<float>(a) * 0.1f;
    Debug::Log(std::to_string(a));
    if (GetNode()->ActiveInHierarchy())
    {
        StartRoutine(kBobRoutine, GoupandDown());
    }
}

void ClimbupSpider::OnCollsionBall()
{
    // Without this the bob and the climb would both move the node, and the bob would keep changing
    // the climb's limit through m_fLength.
    StopRoutine(kBobRoutine);
    Spider::OnCollsionBall();
}

Routine ClimbupSpider::GoupandDown()
{
    while (true)
    {
        Node* node = GetNode();
        const float step = fSpeed * static_cast<float>(m_iMulti) * Time::DeltaTime();
        Vector3 p = node->Position();
        p.y += step;
        node->SetPosition(p);
        // Keeps the net distance from the origin, negative below it, for ClimbUp to build on.
        m_fLength += step;
        if (p.y >= m_fInitPosy + kBobReach)
        {
            // The direction is set, not flipped. After a long frame the spider may still be
            // outside the band on the next one, and a flip would then send it further out.
            m_iMulti = -1;
        }
        else if (p.y <= m_fInitPosy - kBobReach)
        {
            m_iMulti = 1;
        }
        co_await NextFrame{};
    }
}

// ---------------------------------------------------------------- SpiderWeb

void SpiderWeb::Start()
{
    // The web's tearing sound belongs to no stage object of its own: it joins the sound switch here.
    if (StageContext::Sound() != nullptr)
    {
        StageContext::Sound()->OnAddSoundList(GetNode()->GetComponent<AudioSource>());
    }
}

void SpiderWeb::OnInit()
{
    // Balls of an earlier setup are forgotten; the later search fills the list again.
    m_PuzzleCatBall.clear();
    ObjectLoadManager* loader = Loader();
    // Once per stage: a web initialised twice must not reset its balls twice.
    if (loader != nullptr && !loader->BuffEnd().Contains(this, &SpiderWeb::OnPuzzleReset))
    {
        loader->BuffEnd().Add(this, &SpiderWeb::OnPuzzleReset);
    }
}

void SpiderWeb::OnFindPuzzleBall()
{
    ObjectfindManager* registry = StageContext::Registry();
    ObjectList* list = registry != nullptr ? registry->OnFindGameObjects(ObjectType::PuzzleObject) : nullptr;
    if (list == nullptr)
    {
        return;
    }
    for (const auto& h : *list)
    {
        auto* puzzle = dynamic_cast<DynamicObject*>(h.Get());
        if (puzzle == nullptr || !OnHasPuzzleBall(puzzle->GetNode()->Position()))
        {
            continue;
        }
        const Handle<DynamicObject> held(puzzle);
        if (std::find(m_PuzzleCatBall.begin(), m_PuzzleCatBall.end(), held) == m_PuzzleCatBall.end())
        {
            // A repeated search, such as one through FindPuzzleBall, adds no ball twice.
            m_PuzzleCatBall.push_back(held);
        }
        // Being a child of the web is what marks a ball as still hanging. This also runs for a
        // ball already listed, so a new search puts it back under the web.
        puzzle->GetNode()->SetParent(GetNode(), true);
    }
}

Vector2 SpiderWeb::CatchHalfSize() const
{
    const std::string& sprite = m_storewebSprite != nullptr ? m_storewebSprite->Sprite() : m_strSizedSprite;
    // With no picture the name equals the stored one, so the last measured size is returned, zero
    // if there was none.
    if (sprite.empty() || sprite == m_strSizedSprite)
    {
        return m_vHalfSize;
    }
    m_strSizedSprite = sprite;
    // The name is stored and the size zeroed before the read, so a sprite that cannot be read is
    // tried and logged once, not for each ball.
    m_vHalfSize = {};
    if (const auto size = Resources::SpritePixelSize(sprite))
    {
        // A picture of 120 by 80 pixels gives half sizes 1.2 and 0.8, so the catching area is 2.4
        // by 1.6 units.
        m_vHalfSize = {size->first * 0.01f, size->second * 0.01f};
    }
    else
    {
        // No picture to measure: the web holds nothing rather than a guessed area.
        Debug::LogWarning("web " + GetNode()->Name() + ": the size of sprite " + sprite + " cannot be read");
    }
    return m_vHalfSize;
}

bool SpiderWeb::OnHasPuzzleBall(Vector3 vPos) const
{
    const Node* picture = m_storewebSprite != nullptr ? m_storewebSprite->GetNode() : GetNode();
    const Vector3 c = picture->Position();
    const Vector2 half = CatchHalfSize();
    const float hw = half.x;
    const float hh = half.y;
    // The left and lower edges count as inside, the right and upper ones do not. With a half size
    // of zero no point can pass.
    return c.x - hw <= vPos.x && vPos.x < c.x + hw && c.y - hh <= vPos.y && vPos.y < c.y + hh;
}

void SpiderWeb::OnTriggerEnter2D(Collider2D& other)
{
    Node* node = other.GetNode();
    if (node == nullptr ||
        !(node->CompareTag(StaticData::BallTag) || node->CompareTag(StaticData::Multiplemissile)))
    {
        return;
    }
    // The balls must come off first. The web is part of its owner's tree, so a ball still under it
    // would rise with the spider and be switched off with it.
    OnCollsionBall();
    if (m_WebType == WebType::SpierWeb)
    {
        if (auto* spider = dynamic_cast<Spider*>(m_HasWeb))
        {
            spider->OnCollsionBall();
        }
    }
}

void SpiderWeb::OnCollsionBall()
{
    if (auto* sound = GetNode()->GetComponent<AudioSource>())
    {
        sound->Play();
    }
    // The list is kept after the tear, because OnPuzzleReset needs it to make the same balls
    // static again.
    for (const auto& h : m_PuzzleCatBall)
    {
        DynamicObject* puzzle = h.Get();
        if (puzzle == nullptr)
        {
            continue;
        }
        if (Rigidbody2D* body = puzzle->GetNode()->GetComponent<Rigidbody2D>())
        {
            // A static body does not fall, so the type changes before the heavier mass and gravity
            // can count.
            body->SetBodyType(BodyType::Dynamic);
            body->SetMass(kTornMass);
            body->SetGravityScale(kTornGravity);
            body->WakeUp();
        }
        // Only the balls still hanging in the web come off it; one dropped earlier stays where it is.
        if (puzzle->GetNode()->Parent() == GetNode())
        {
            puzzle->GetNode()->SetParent(nullptr, true);
        }
    }
}

void SpiderWeb::OnPuzzleReset()
{
    if (ObjectLoadManager* loader = Loader())
    {
        // Leaving the event here lets the next OnInit subscribe again for its own round.
        loader->BuffEnd().Remove(this, &SpiderWeb::OnPuzzleReset);
    }
    for (const auto& h : m_PuzzleCatBall)
    {
        if (DynamicObject* puzzle = h.Get())
        {
            if (Rigidbody2D* body = puzzle->GetNode()->GetComponent<Rigidbody2D>())
            {
                body->SetBodyType(BodyType::Static);
            }
        }
    }
}

// ---------------------------------------------------------------- MovingObjectHasSpider

void MovingObjectHasSpider::OnInitObject()
{
    MovingfloorObject::OnInitObject();
    // The rider is no stage entry, so nothing else sets it up: the carrier does, so its web holds
    // its balls and its climb is measured from where it sits now.
    if (m_HasSpider != nullptr)
    {
        m_HasSpider->GetNode()->SetActive(true);
        m_HasSpider->OnInitVariable();
        // Drops a search still waiting from the spider's own setup, since the next call does it
        // now.
        m_HasSpider->CancelInvoke();
        m_HasSpider->OnFindPuzzleBall();
    }
}

void MovingObjectHasSpider::FindPuzzleBall()
{
    if (m_HasSpider != nullptr)
    {
        m_HasSpider->OnFindPuzzleBall();
    }
}
