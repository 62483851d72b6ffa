// The menu background's strips: they scroll left at their speed, jump behind their partner when
// they reach the band's end, and the background stops and restarts them.

#include "world/MapPatten.h"

#include "engine/Collider2D.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "world/MapManager.h"

#include <gtest/gtest.h>

namespace
{
MapPatten* Strip(Scene& scene, const char* name, float x)
{
    Node* n = scene.CreateNode(name);
    n->SetPosition({x, 0, 0});
    n->SetActive(false);
    n->AddComponent<SpriteRenderer>()->SetSprite("Map/0"); // 2560 px wide: 25.6 units
    auto* body = n->AddComponent<Rigidbody2D>();
    body->m_eBodyType = BodyType::Kinematic;
    auto* box = n->AddComponent<BoxCollider2D>();
    box->m_vSize = {25.6f, 1.0f};
    box->m_bIsTrigger = true;
    return n->AddComponent<MapPatten>();
}

TEST(MapPattenTest, StripsScrollAndLeapfrogAtTheBandsEnd)
{
    Debug::SetEcho(false);
    Resources::SetRoot({});
    Scene scene;
    MapPatten* a = Strip(scene, "A", 0.0f);
    MapPatten* b = Strip(scene, "B", 25.6f);
    a->m_OtherMapPatten = b->GetNode();
    b->m_OtherMapPatten = a->GetNode();
    a->GetNode()->SetActive(true);
    b->GetNode()->SetActive(true);

    // The band's end: a body tagged "Map", well left of the first strip.
    Node* end = scene.CreateNode("End");
    end->SetTag("Map");
    end->SetPosition({-20.0f, 0, 0});
    auto* endBody = end->AddComponent<Rigidbody2D>();
    endBody->SetGravityScale(0.0f);
    end->AddComponent<BoxCollider2D>()->m_vSize = {0.5f, 0.5f};

    scene.StepFrames(60);
    EXPECT_NEAR(a->SpriteWidth(), 25.6f, 1e-4f);
    EXPECT_NEAR(a->GetNode()->Position().x, -2.56f, 0.1f);
    EXPECT_NEAR(b->GetNode()->Position().x - a->GetNode()->Position().x, 25.6f, 1e-3f);

    // A's left edge reaches the end about three seconds in: it then jumps behind B.
    bool jumped = false;
    for (int frame = 0; frame < 60 * 10 && !jumped; ++frame)
    {
        scene.StepFrame();
        jumped = a->GetNode()->Position().x > b->GetNode()->Position().x;
    }
    ASSERT_TRUE(jumped);
    EXPECT_NEAR(a->GetNode()->Position().x - b->GetNode()->Position().x, 25.6f, 0.1f);

    // The background stops the strips for a stage and starts them again for the menu.
    Node* mapNode = scene.CreateNode("Map");
    mapNode->AddComponent<SpriteRenderer>();
    auto* map = mapNode->AddComponent<MapManager>();
    map->m_Patten = {a, b};
    map->m_BackGroundSprite = "Map/Menu";
    scene.StepFrame();
    map->OnInitMap("Map/0");
    EXPECT_FALSE(a->IsRoutineRunning(MapPatten::kPatternMoving));
    const float stoppedAt = a->GetNode()->Position().x;
    scene.StepFrames(10);
    EXPECT_FLOAT_EQ(a->GetNode()->Position().x, stoppedAt);
    map->OnInitMap();
    EXPECT_TRUE(a->IsRoutineRunning(MapPatten::kPatternMoving));
    EXPECT_TRUE(b->IsRoutineRunning(MapPatten::kPatternMoving));
    EXPECT_EQ(map->ObjectRenderer()->Sprite(), "Map/Menu");
}
} // namespace
