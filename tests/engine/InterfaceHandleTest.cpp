// A handle held through an interface: read from a template reference, made from the part or from
// the interface alone, and empty once the part goes.

#include "engine/InterfaceHandle.h"

#include "engine/Debug.h"
#include "engine/Scene.h"
#include "engine/Template.h"

#include <gtest/gtest.h>

namespace
{
class IPinged
{
  public:
    virtual ~IPinged() = default;
    virtual int Ping() = 0;
};

class Bystander : public Behaviour
{
    TS_BEHAVIOUR(Bystander)
};

class Pinged : public Behaviour, public IPinged
{
    TS_BEHAVIOUR(Pinged)
  public:
    int Ping() override { return ++pings; }
    int pings = 0;
};

class Pinger : public Behaviour
{
    TS_BEHAVIOUR(Pinger)
  public:
    InterfaceHandle<IPinged> m_Target;
};

TS_REGISTER(Bystander, Behaviour, [](TypeBuilder<Bystander>&) {})
TS_REGISTER(Pinged, Behaviour, [](TypeBuilder<Pinged>&) {})
TS_REGISTER(Pinger, Behaviour, [](TypeBuilder<Pinger>& t) { t.Field("m_Target", &Pinger::m_Target); })

// Implements the interface but is no engine object: nothing can tell when it goes.
struct Loose : IPinged
{
    int Ping() override { return 0; }
};

TEST(InterfaceHandle, AReferenceFindsThePartWithTheInterfaceAndEmptiesWhenItGoes)
{
    Debug::SetEcho(false);
    Scene scene;
    std::string error;
    // The interface's part is not the node's first component.
    auto t = NodeTemplate::FromText(
        R"({"components": [{"type": "Pinger", "m_Target": {"ref": "Other"}}],
            "children": [{"name": "Other", "components": [{"type": "Bystander"}, {"type": "Pinged"}]}]})",
        "Test/Pinger", error);
    ASSERT_NE(t, nullptr) << error;
    Node* root = scene.Instantiate(*t);
    auto* pinger = root->GetComponent<Pinger>();
    Node* other = root->Find("Other");
    auto* pinged = other->GetComponent<Pinged>();
    ASSERT_NE(pinger, nullptr);
    ASSERT_EQ(pinger->m_Target.Get(), static_cast<IPinged*>(pinged));
    EXPECT_EQ(pinger->m_Target->Ping(), 1);

    // Made from the interface alone, it follows the same part.
    InterfaceHandle<IPinged> viaInterface(static_cast<IPinged*>(pinged));
    EXPECT_EQ(viaInterface.Get(), static_cast<IPinged*>(pinged));

    scene.Destroy(other);
    scene.StepFrame();
    EXPECT_EQ(pinger->m_Target.Get(), nullptr);
    EXPECT_FALSE(viaInterface);
}

TEST(InterfaceHandle, NullAnEmptyReferenceAndALooseInterfaceHoldNothing)
{
    Debug::SetEcho(false);
    Scene scene;
    std::string error;
    auto t = NodeTemplate::FromText(R"({"components": [{"type": "Pinger", "m_Target": null}]})",
                                    "Test/Pinger", error);
    ASSERT_NE(t, nullptr) << error;
    EXPECT_EQ(scene.Instantiate(*t)->GetComponent<Pinger>()->m_Target.Get(), nullptr);

    EXPECT_EQ(InterfaceHandle<IPinged>(nullptr).Get(), nullptr);
    Loose loose;
    EXPECT_EQ(InterfaceHandle<IPinged>(static_cast<IPinged*>(&loose)).Get(), nullptr);
}
} // namespace
