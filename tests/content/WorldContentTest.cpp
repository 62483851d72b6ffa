// The world's templates: one ball per ball skin and one launcher per launcher skin, named by the
// skin, with the parts the loader and the launch need; every stage piece of both themes loads and
// draws a sprite that exists.

#include "data/CSVReader.h"
#include "data/GameEnums.h"
#include "engine/Collider2D.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "launch/BallManager.h"
#include "launch/ConnonManager.h"
#include "world/GameObjectParent.h"

#include <gtest/gtest.h>
#include <map>

namespace
{
void ExpectSpritesExist(const Node* node)
{
    if (auto* r = node->GetComponent<SpriteRenderer>())
    {
        EXPECT_TRUE(Resources::FindSprite(r->Sprite()).has_value()) << node->Name() << ": " << r->Sprite();
    }
    for (size_t i = 0; i < node->ChildCount(); ++i)
    {
        ExpectSpritesExist(node->Child(i));
    }
}

class WorldContentTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Debug::SetEcho(false);
        Resources::SetRoot({});
        Debug::ClearCapture();
    }
    Scene scene;
};

TEST_F(WorldContentTest, EveryBallSkinHasItsBall)
{
    std::map<std::string, float> kMass;
    for (const auto& row : CSVReader::Read("Data/Item/BallItem"))
    {
        kMass[*CSVReader::GetText(row, "ItemType")] = *CSVReader::GetFloat(row, "Mass");
    }
    for (int i = 0; i <= static_cast<int>(BallType::FireBall); ++i)
    {
        const std::string name(ToName(static_cast<BallType>(i)));
        SCOPED_TRACE(name);
        const NodeTemplate* t = Templates::Load("Player/Ball/" + name);
        ASSERT_NE(t, nullptr);
        Node* ball = scene.Instantiate(*t);
        EXPECT_EQ(ball->Tag(), "Ball");
        EXPECT_NE(ball->GetComponent<BallManager>(), nullptr);
        auto* body = ball->GetComponent<Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        // The shop's weight, on the plain ball's 5.
        EXPECT_FLOAT_EQ(body->Mass(), 5.0f * kMass.at(name)) << "mass from Data/Item/BallItem";
        EXPECT_TRUE(body->m_bContinuous);
        auto* collider = ball->GetComponent<CircleCollider2D>();
        ASSERT_NE(collider, nullptr);
        // The drawing is the body: its 64-pixel sprite (0.64 across, 100 pixels a unit) is the collider
        // and the white ring around it.
        const auto size = Resources::SpritePixelSize(ball->GetComponent<SpriteRenderer>()->Sprite());
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(*size, std::make_pair(64.0f, 64.0f));
        EXPECT_FLOAT_EQ(collider->Radius(), 0.3f);
        ExpectSpritesExist(ball);
    }
}

TEST_F(WorldContentTest, EveryLauncherSkinHasItsLauncherWithAMuzzle)
{
    std::map<std::string, float> power;
    for (const auto& row : CSVReader::Read("Data/Item/LaunchItem"))
    {
        power[*CSVReader::GetText(row, "ItemType")] = *CSVReader::GetFloat(row, "Power");
    }
    for (int i = 0; i <= static_cast<int>(LauncherType::KingLauncher); ++i)
    {
        const std::string name(ToName(static_cast<LauncherType>(i)));
        SCOPED_TRACE(name);
        const NodeTemplate* t = Templates::Load("Player/Cannon/" + name);
        ASSERT_NE(t, nullptr);
        Node* launcher = scene.Instantiate(*t);
        EXPECT_EQ(launcher->Tag(), "Cannon");
        auto* cannon = launcher->GetComponent<ConnonManager>();
        ASSERT_NE(cannon, nullptr);
        ASSERT_NE(cannon->ShotTransform(), nullptr);
        EXPECT_TRUE(cannon->ShotTransform()->IsChildOf(cannon->RotAxis()));
        EXPECT_NE(cannon->TailTransform(), nullptr);
        EXPECT_NE(cannon->m_PetTransform, nullptr);
        // The shop's power 1000 is the plain launcher's push of 4000.
        EXPECT_FLOAT_EQ(cannon->fForce(), 4.0f * power.at(name)) << "force from Data/Item/LaunchItem";
        ExpectSpritesExist(launcher);

        // Each skin's art sits where the launch is: the barrel's top middle is the muzzle the ball
        // leaves from, its pivot lies inside the barrel, and the base is the size the stages were
        // laid out with.
        const auto base = Resources::SpritePixelSize(launcher->GetComponent<SpriteRenderer>()->Sprite());
        ASSERT_TRUE(base.has_value());
        EXPECT_EQ(*base, std::make_pair(160.0f, 110.0f));
        Node* barrel = cannon->RotAxis()->FindDeep("Sprite");
        ASSERT_NE(barrel, nullptr);
        const auto tube = Resources::SpritePixelSize(barrel->GetComponent<SpriteRenderer>()->Sprite());
        ASSERT_TRUE(tube.has_value());
        const Vector3 muzzle = cannon->ShotTransform()->LocalPosition();
        EXPECT_NEAR(barrel->LocalPosition().x, 0.0f, 1e-4f);
        EXPECT_NEAR(muzzle.x, 0.0f, 1e-4f);
        EXPECT_NEAR(barrel->LocalPosition().y + tube->second / 200.0f, muzzle.y, 1e-4f);
        EXPECT_LT(barrel->LocalPosition().y - tube->second / 200.0f, 0.0f);
    }
}

TEST_F(WorldContentTest, EveryStagePieceLoadsWithAStageObjectAndItsTag)
{
    for (int theme : {0, 1})
    {
        for (const char* folder : {"Floor", "Object", "BrokeObject"})
        {
            const std::string path = std::to_string(theme) + "Stage/" + folder;
            SCOPED_TRACE(path);
            const auto templates = Templates::LoadAll(path);
            EXPECT_FALSE(templates.empty());
            for (const NodeTemplate* t : templates)
            {
                Node* piece = scene.Instantiate(*t);
                EXPECT_NE(piece->GetComponent<GameObjectParent>(), nullptr) << t->Name();
                // Floors and moving pieces are "Floor"; obstacles in the object folder are obstructions.
                const std::string tag = piece->Tag();
                if (std::string(folder) == "Object")
                {
                    EXPECT_TRUE(tag == "Floor" || tag == "Obstruction Object") << t->Name() << ": " << tag;
                }
                else
                {
                    EXPECT_EQ(tag, std::string(folder) == "BrokeObject" ? "BrokeObject" : "Floor")
                        << t->Name();
                }
                ExpectSpritesExist(piece);
            }
        }
    }
    EXPECT_TRUE(Resources::FindSprite("Map/0").has_value());
    EXPECT_TRUE(Resources::FindSprite("Map/1").has_value());
    EXPECT_TRUE(Debug::Captured().empty()) << Debug::Captured().front();
}
} // namespace
