// Stage objects: kind from tag, registration, sound registration, and the contact router.

#include "data/StaticData.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "launch/BallManager.h"
#include "services/SoundManager.h"
#include "world/ObjectCollsionManager.h"
#include "world/ObjectfindManager.h"
#include "world/StaticObject.h"

#include <gtest/gtest.h>

namespace
{
// Checks how stage objects take their kind from a tag, land in the registry's lists, get contacts
// routed and tie their audio to the sound switches. The fixture puts the registry, the contact
// router and the sound manager on one node, and Make builds tagged objects in the same scene. An
// object has to go through OnInitObject before the registry or the router can find it, so the
// tests call that first. The recorder overrides three contact handlers and notes which one ran and
// with what pointer, so a routing result can be read back from its calls and last members.
class ContactRecorder : public StaticObject
{
    TS_BEHAVIOUR(ContactRecorder)
  public:
    std::vector<std::string> calls;
    const void* last = nullptr;
    void OnBallCollsion(BallManager* b) override { Hit("ball", b); }
    void OnObjectCollsion(DynamicObject* o) override { Hit("object", o); }
    void OnHomingmissleCollsion(DynamicObject* o) override { Hit("homing", o); }

  private:
    // Stores the pointer as a plain address for identity checks; it is compared but not
    // dereferenced, so the type of the other object is lost here.
    void Hit(const char* what, const void* who)
    {
        calls.push_back(what);
        last = who;
    }
};
TS_REGISTER(ContactRecorder, StaticObject, [](TypeBuilder<ContactRecorder>&) {})

class TestMover : public DynamicObject
{
    TS_BEHAVIOUR(TestMover)
};
TS_REGISTER(TestMover, DynamicObject, [](TypeBuilder<TestMover>&) {})

class ObjectModelTest : public ::testing::Test
{
  protected:
    // The capture is cleared last, so lines logged while the managers are added don't count in
    // tests that expect an empty log. Settings are wiped so that saved values from an earlier test
    // can't change the result.
    void SetUp() override
    {
        Debug::SetEcho(false);
        Settings::DeleteAll();
        Node* managers = scene.CreateNode("Managers");
        registry = managers->AddComponent<ObjectfindManager>();
        router = managers->AddComponent<ObjectCollsionManager>();
        sound = managers->AddComponent<SoundManager>();
        Debug::ClearCapture();
    }

    // Sets the tag before the component is added, and the preset kind after it, so the preset
    // replaces whatever kind the component started with. The object isn't registered yet; the
    // caller runs OnInitObject when it wants that.
    template <class T> T* Make(const std::string& tag, ObjectType preset = ObjectType::ObstructionObject)
    {
        Node* n = scene.CreateNode(tag + " thing");
        n->SetTag(tag);
        T* t = n->AddComponent<T>();
        t->m_ObjectType = preset;
        return t;
    }

    Scene scene;
    ObjectfindManager* registry = nullptr;
    ObjectCollsionManager* router = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(ObjectModelTest, TheTagDecidesTheKindAndTheRegistryList)
{
    struct Case
    {
        std::string_view tag;
        ObjectType preset;
        ObjectType expected;
    };
    // In the first seven rows the preset differs from the expected kind, so a pass shows that the
    // tag changed it. The floor tag, for example, must turn an ObstructionObject preset into
    // Floor.
    const Case cases[] = {
        {StaticData::BallTag, ObjectType::ObstructionObject, ObjectType::Ball},
        {StaticData::CannonTag, ObjectType::ObstructionObject, ObjectType::Cannon},
        {StaticData::FloorTag, ObjectType::ObstructionObject, ObjectType::Floor},
        {StaticData::PuzzleObject, ObjectType::ObstructionObject, ObjectType::PuzzleObject},
        {StaticData::BrokeObjectTag, ObjectType::ObstructionObject, ObjectType::GoalInObject},
        {StaticData::ObstructionObjectTag, ObjectType::Floor, ObjectType::ObstructionObject},
        {StaticData::Multiplemissile, ObjectType::ObstructionObject, ObjectType::Multiplemissile},
        // Tags that name no kind keep the one the object has.
        {StaticData::Homingmissile, ObjectType::Homingmissile, ObjectType::Homingmissile},
        {StaticData::Homingmissile, ObjectType::ObstructionObject, ObjectType::ObstructionObject},
        {StaticData::MapTag, ObjectType::Map, ObjectType::Map},
        {StaticData::MapTag, ObjectType::ObstructionObject, ObjectType::ObstructionObject},
        {"Untagged", ObjectType::PuzzleObject, ObjectType::PuzzleObject},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.tag) + " / " + std::to_string(static_cast<int>(c.preset)));
        auto* obj = Make<ContactRecorder>(std::string(c.tag), c.preset);
        obj->OnInitObject();
        EXPECT_EQ(obj->objectType(), c.expected);
        ObjectList& list = *registry->OnFindGameObjects(c.expected);
        // Counts this object rather than checking the list size, because the list is shared
        // between rows: three of them end up as ObstructionObject, so that list holds three
        // objects by the end. A count of 1 also rules out a double registration.
        EXPECT_EQ(std::count(list.begin(), list.end(), Handle<GameObjectParent>(obj)), 1);
    }
    EXPECT_FALSE(registry->ContainKey(ObjectType::ObjectTypeEnd));
}

TEST_F(ObjectModelTest, TheRouterCallsTheHandlerForTheKindThatHit)
{
    auto* obstacle = Make<ContactRecorder>(std::string(StaticData::ObstructionObjectTag));
    obstacle->OnInitObject();
    auto* ball = Make<BallManager>(std::string(StaticData::BallTag));
    ball->OnInitObject();
    auto* puzzle = Make<TestMover>(std::string(StaticData::PuzzleObject));
    puzzle->OnInitObject();
    auto* missiles = Make<TestMover>(std::string(StaticData::Multiplemissile));
    missiles->OnInitObject();
    // This tag names no kind, so the preset has to say Homingmissile; with Make's default the
    // object would register as an ObstructionObject.
    auto* homing = Make<TestMover>(std::string(StaticData::Homingmissile), ObjectType::Homingmissile);
    homing->OnInitObject();
    auto* floor = Make<ContactRecorder>(std::string(StaticData::FloorTag));
    floor->OnInitObject();

    struct Case
    {
        GameObjectParent* other;
        const char* expected; // nullptr: no handler
    };
    for (const Case& c : {Case{ball, "ball"}, Case{puzzle, "object"}, Case{missiles, "object"},
                          Case{homing, "homing"}, Case{floor, nullptr}})
    {
        SCOPED_TRACE(c.other->GetNode()->Tag());
        obstacle->calls.clear();
        // Cleared for each row, so a pointer left by the previous contact can't satisfy the check
        // below.
        obstacle->last = nullptr;
        router->OnFindCollsionObjects(obstacle, c.other->GetNode());
        if (c.expected == nullptr)
        {
            EXPECT_TRUE(obstacle->calls.empty());
            continue;
        }
        ASSERT_EQ(obstacle->calls, std::vector<std::string>{c.expected});
        // A base class part can sit at a different address from the whole object, so the pointer
        // is cast to DynamicObject, the type the object and homing handlers receive, before the
        // addresses are compared.
        EXPECT_EQ(obstacle->last, static_cast<const void*>(dynamic_cast<DynamicObject*>(c.other)));
    }
    // The floor contact has no handler and is silent too. That separates a registered object of an
    // unhandled kind from an unregistered node, which gets a log line.
    EXPECT_TRUE(Debug::Captured().empty());

    // A node nobody registered: only the log line.
    Node* stranger = scene.CreateNode("stranger");
    // The ball tag makes the router look for a ball, and the message checked below is the one for
    // a ball that can't be found.
    stranger->SetTag(std::string(StaticData::BallTag));
    obstacle->calls.clear();
    router->OnFindCollsionObjects(obstacle, stranger);
    EXPECT_TRUE(obstacle->calls.empty());
    EXPECT_TRUE(Debug::HasLine("볼을 찾을수가 없음"));
}

TEST_F(ObjectModelTest, MusicSourcesFollowTheMusicSwitchOnly)
{
    auto* effect = Make<ContactRecorder>("Floor");
    effect->GetNode()->AddComponent<AudioSource>();
    auto* music = Make<ContactRecorder>("Floor");
    music->GetNode()->AddComponent<AudioSource>();
    // The flags are set before OnSoundRegistration runs: false here puts the source under the
    // music switch, while the effect object keeps the default.
    music->m_bAudioisSound = false;
    auto* silent = Make<ContactRecorder>("Floor");
    silent->GetNode()->AddComponent<AudioSource>();
    silent->m_bGetSound = false;
    for (auto* o : {effect, music, silent})
    {
        o->OnSoundRegistration();
    }
    EXPECT_NE(effect->ObjectSound(), nullptr);
    // With m_bGetSound false the object gets no sound source from registration, even though its
    // node carries an AudioSource.
    EXPECT_EQ(silent->ObjectSound(), nullptr);
    EXPECT_FLOAT_EQ(music->ObjectSound()->Volume(), SoundManager::kMusicVolume);

    sound->OnSoundButtonClick(); // effects off
    EXPECT_FLOAT_EQ(effect->ObjectSound()->Volume(), 0.0f);
    // The first click must leave music at its own volume; the second one then silences it.
    EXPECT_FLOAT_EQ(music->ObjectSound()->Volume(), SoundManager::kMusicVolume);
    sound->OnBGMButtonClick(); // music off
    EXPECT_FLOAT_EQ(music->ObjectSound()->Volume(), 0.0f);
    // ObjectSound is null for this object, so the source is fetched from the node. Its volume is
    // still 1 after both switches went off.
    EXPECT_FLOAT_EQ(silent->GetNode()->GetComponent<AudioSource>()->Volume(), 1.0f); // never registered
}
} // namespace
