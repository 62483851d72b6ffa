// Templates: parsing with checks, copying with references remapped onto the copy.

#include "engine/Template.h"

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

namespace
{
// Aimer and Partner point at each other, so this name must be known before either class is
// complete.
class Partner;

class Aimer : public Behaviour
{
    TS_BEHAVIOUR(Aimer)
  public:
    float m_fPower = 0.0f;
    Node* m_Muzzle = nullptr;
    Partner* m_Partner = nullptr;
    int awakeCount = 0;
    // Recorded inside Awake, because looking at m_Muzzle after Instantiate returns could not tell
    // whether it was set before or after Awake ran.
    bool muzzleSetAtAwake = false;
    void Awake() override
    {
        ++awakeCount;
        muzzleSetAtAwake = m_Muzzle != nullptr;
    }
};

class Partner : public Behaviour
{
    TS_BEHAVIOUR(Partner)
  public:
    Aimer* m_Owner = nullptr;
};

// The names given here are the keys a template's JSON may use, and a key outside the list, such as
// m_fPowr, is refused. The two Awake records stay unregistered: only the running code sets them.
TS_REGISTER(Aimer, Behaviour,
            [](TypeBuilder<Aimer>& t)
            {
                t.Field("m_fPower", &Aimer::m_fPower)
                    .Field("m_Muzzle", &Aimer::m_Muzzle)
                    .Field("m_Partner", &Aimer::m_Partner);
            })
TS_REGISTER(Partner, Behaviour, [](TypeBuilder<Partner>& t) { t.Field("m_Owner", &Partner::m_Owner); })

// Holds a reference to a part that may go before it does.
class Watcher : public Behaviour
{
    TS_BEHAVIOUR(Watcher)
  public:
    // A plain Partner* would be left pointing at a destroyed part; the handle reads as null
    // instead.
    Handle<Partner> m_Watched;
};
TS_REGISTER(Watcher, Behaviour, [](TypeBuilder<Watcher>& t) { t.Field("m_Watched", &Watcher::m_Watched); })

class TemplateTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Debug::SetEcho(false);
        Debug::ClearCapture();
        Resources::SetRoot(TUMBLESHOT_TEST_DATA_DIR "/templates");
        // Cleared here and again in TearDown, so a template loaded under one resource root is not
        // handed to a test that uses another.
        Templates::ClearCache();
    }
    void TearDown() override
    {
        Templates::ClearCache();
        Resources::SetRoot({});
    }
    // Each test gets a new fixture and so an empty scene. As a member it is destroyed after
    // TearDown, so its copies are still there when the template cache is cleared.
    Scene scene;
};

TEST_F(TemplateTest, TwoCopiesAreIndependentTreesWithTheirOwnReferences)
{
    const NodeTemplate* t = Templates::Load("Test/Launcher");
    ASSERT_NE(t, nullptr);
    Node* a = scene.Instantiate(*t);
    Node* b = scene.Instantiate(*t);
    EXPECT_EQ(a->Name(), "Launcher"); // the copy takes the template's name
    EXPECT_EQ(a->Tag(), "Cannon");
    EXPECT_FLOAT_EQ(a->Position().y, 2.0f);

    auto* aimA = a->GetComponent<Aimer>();
    auto* aimB = b->GetComponent<Aimer>();
    ASSERT_NE(aimA, nullptr);
    EXPECT_FLOAT_EQ(aimA->m_fPower, 2.5f);
    // Each copy is compared with a lookup from its own root, so a reference still aimed at the
    // template or at the other copy would fail here.
    EXPECT_EQ(aimA->m_Muzzle, a->Find("Barrel/Muzzle"));
    EXPECT_EQ(aimB->m_Muzzle, b->Find("Barrel/Muzzle"));
    EXPECT_NE(aimA->m_Muzzle, aimB->m_Muzzle);
    EXPECT_EQ(aimA->m_Partner, a->Find("Barrel")->GetComponent<Partner>());
    EXPECT_EQ(aimA->m_Partner->m_Owner, aimA); // "" is the copy's root
    EXPECT_EQ(aimA->awakeCount, 1);
    EXPECT_TRUE(aimA->muzzleSetAtAwake); // references are in place before creation runs

    // The muzzle was authored inactive; the barrel's world rotation composes.
    EXPECT_FALSE(a->Find("Barrel/Muzzle")->ActiveSelf());
    // 0.70710678 is the sine and cosine of 45 degrees, so the muzzle's half unit adds about 0.354
    // to x and the sum is about 1.354.
    EXPECT_NEAR(a->Find("Barrel/Muzzle")->Position().x, 1.0f + 0.5f * 0.70710678f, 1e-5f);

    aimA->m_fPower = 9.0f;
    EXPECT_FLOAT_EQ(aimB->m_fPower, 2.5f);
}

TEST_F(TemplateTest, BadTemplatesAreRefusedWithOneLineNamingTheProblem)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    // The expected texts are fragments searched for in the message, so the words around them may
    // change. The last row is JSON cut off in the middle, which is reported by byte position
    // instead of by field.
    const Case cases[] = {
        {R"({"components": [{"type": "Nope"}]})", "unknown behaviour Nope"},
        {R"({"components": [{"type": "Aimer", "m_fPowr": 1}]})", "Aimer: unknown field m_fPowr"},
        {R"({"components": [{"type": "Aimer", "m_fPower": "x"}]})", "Aimer.m_fPower: expected a number"},
        {R"({"components": [{"type": "Aimer", "m_Muzzle": {"ref": "Gone"}}]})", "no node at path \"Gone\""},
        {R"({"children": [{"name": "A", "colour": 1}]})", "A: unknown key colour"},
        {R"({"position": [1]})", "position must be"},
        {R"({"children": [)", "at byte"},
    };
    for (const Case& c : cases)
    {
        // A new string for each case, so a message left by an earlier one cannot satisfy the
        // search.
        std::string error;
        EXPECT_EQ(NodeTemplate::FromText(c.text, "Test/Bad", error), nullptr) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
    }

    // Load has no error argument: the reason goes to the debug log, which SetUp emptied, so the
    // line found must come from this test.
    EXPECT_EQ(Templates::Load("Test/Missing"), nullptr);
    EXPECT_TRUE(Debug::HasLine("template Test/Missing: not found"));
}

TEST_F(TemplateTest, IncludedTemplatesKeepTheirOwnReferencesAndCyclesAreRefused)
{
    std::string error;
    auto outer = NodeTemplate::FromText(
        R"({"children": [{"name": "Slot", "position": [5, 0], "template": "Test/Launcher"}]})", "Test/Outer",
        error);
    ASSERT_NE(outer, nullptr) << error;
    Node* copy = scene.Instantiate(*outer);
    Node* slot = copy->Find("Slot");
    auto* aimer = slot->GetComponent<Aimer>();
    ASSERT_NE(aimer, nullptr);
    // The path was written relative to Launcher's root. Seen from the outer root the same node is
    // "Slot/Barrel/Muzzle", so resolving it from there would find nothing.
    EXPECT_EQ(aimer->m_Muzzle, slot->Find("Barrel/Muzzle")); // "Barrel/Muzzle" inside the included part
    EXPECT_FLOAT_EQ(slot->Position().x, 5.0f);
    // What the including node leaves out keeps the included root's own: its tag and its y.
    EXPECT_EQ(slot->Tag(), "Cannon");
    EXPECT_FLOAT_EQ(slot->Position().y, 0.0f); // a given position replaces the whole of it
    auto tagged = NodeTemplate::FromText(
        R"({"children": [{"name": "Slot", "tag": "Spare", "template": "Test/Launcher"}]})", "Test/Tagged",
        error);
    ASSERT_NE(tagged, nullptr) << error;
    Node* spare = scene.Instantiate(*tagged)->Find("Slot");
    EXPECT_EQ(spare->Tag(), "Spare");
    // This Slot gives a tag but no position, so Launcher's own (1, 2) stays, where the Slot above
    // replaced it with (5, 0).
    EXPECT_FLOAT_EQ(spare->Position().x, 1.0f);
    EXPECT_FLOAT_EQ(spare->Position().y, 2.0f);

    // A failed include fails the whole template, and the message names the one that could not be
    // included.
    EXPECT_EQ(NodeTemplate::FromText(R"({"template": "Test/Missing"})", "Test/Bad", error), nullptr);
    EXPECT_NE(error.find("cannot include template Test/Missing"), std::string::npos);
}

TEST_F(TemplateTest, HeldSceneRunsNothingUntilActivated)
{
    const NodeTemplate* t = Templates::Load("Test/Launcher");
    ASSERT_NE(t, nullptr);
    Node* held = scene.InstantiateHeld(*t);
    // Several frames pass, to show that Awake is truly held back and not merely put off to the
    // next frame.
    scene.StepFrames(3);
    EXPECT_EQ(held->GetComponent<Aimer>()->awakeCount, 0);
    scene.ActivateHeld(held);
    // Checked before another step: Awake runs within ActivateHeld itself.
    EXPECT_EQ(held->GetComponent<Aimer>()->awakeCount, 1);
    EXPECT_EQ(held->Parent(), nullptr);
    scene.StepFrame();
    EXPECT_EQ(scene.RootCount(), 1u); // the holder is gone
}
} // namespace

namespace
{
TEST_F(TemplateTest, AHandleFieldReadsLikeAReferenceAndEmptiesWhenItsTargetGoes)
{
    std::string error;
    auto t = NodeTemplate::FromText(
        R"({"components": [{"type": "Watcher", "m_Watched": {"ref": "Other"}}],
            "children": [{"name": "Other", "components": [{"type": "Partner"}]}]})",
        "Test/Watcher", error);
    ASSERT_NE(t, nullptr) << error;
    Node* root = scene.Instantiate(*t);
    auto* watcher = root->GetComponent<Watcher>();
    Node* other = root->Find("Other");
    ASSERT_NE(watcher, nullptr);
    EXPECT_EQ(watcher->m_Watched.Get(), other->GetComponent<Partner>());
    // The watcher sits on the root and outlives the child it watches. Its handle is read only
    // after the next frame, so nothing is claimed about its value between Destroy and that frame.
    scene.Destroy(other);
    scene.StepFrame();
    EXPECT_EQ(watcher->m_Watched.Get(), nullptr);
}
} // namespace
