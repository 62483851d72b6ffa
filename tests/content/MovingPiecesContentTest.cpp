// Every moving and rotating piece of both themes comes out of the pool whole: its behaviour, its
// body kind, its sprites, and for the door a controller whose clip sizes agree with its own list.

#include "../world/WorldFixture.h"
#include "engine/Animator.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "obstacles/MovingfloorObject.h"
#include "obstacles/PhysicsWindmillObject.h"
#include "obstacles/RotationObject.h"
#include "obstacles/RotationWall.h"
#include "obstacles/WindmillObject.h"

#include <functional>

namespace
{
class MovingPiecesContentTest : public WorldFixture
{
};

TEST_F(MovingPiecesContentTest, EveryPieceOfBothThemesComesOutOfThePoolWhole)
{
    // The name is the pool's key, isIt checks the concrete class behind the base pointer, and body
    // is the expected kind: Kinematic for the four movers, Static for the door.
    struct Piece
    {
        const char* name;
        std::function<bool(GameObjectParent*)> isIt;
        BodyType body;
    };
    const Piece pieces[] = {
        {"MovingFloor", [](GameObjectParent* o) { return dynamic_cast<MovingfloorObject*>(o) != nullptr; },
         BodyType::Kinematic},
        {"WindmillObject", [](GameObjectParent* o) { return dynamic_cast<WindmillObject*>(o) != nullptr; },
         BodyType::Kinematic},
        {"PhysicsWindmillObject",
         [](GameObjectParent* o) { return dynamic_cast<PhysicsWindmillObject*>(o) != nullptr; },
         BodyType::Kinematic},
        {"RotationObject", [](GameObjectParent* o) { return dynamic_cast<RotationObject*>(o) != nullptr; },
         BodyType::Kinematic},
        {"RotationWall", [](GameObjectParent* o) { return dynamic_cast<RotationWall*>(o) != nullptr; },
         BodyType::Static},
    };
    for (int theme : {0, 1})
    {
        world->LoadTheme(theme);
        // Cleared after the theme loads and before any piece is fetched, so the check at the end
        // of the loop sees only what fetching, activating and returning the pieces logged.
        Debug::ClearCapture(); // the pool's own lines about rebuilding
        for (const Piece& p : pieces)
        {
            SCOPED_TRACE(std::to_string(theme) + " " + p.name);
            GameObjectParent* obj = world->pool->GetObject(p.name);
            // A fatal check, since the lines below dereference the object; it ends the whole test,
            // not just this piece.
            ASSERT_NE(obj, nullptr);
            EXPECT_TRUE(p.isIt(obj));
            Node* node = obj->GetNode();
            node->SetActive(true);
            ASSERT_NE(node->GetComponent<Rigidbody2D>(), nullptr);
            EXPECT_EQ(node->GetComponent<Rigidbody2D>()->GetBodyType(), p.body);
            const std::string& sprite = node->GetComponent<SpriteRenderer>()->Sprite();
            // The sprite path must name the theme being tested, for example "Stage1/" for theme 1,
            // which catches a piece still wearing the other theme's art.
            EXPECT_NE(sprite.find("Stage" + std::to_string(theme) + "/"), std::string::npos) << sprite;
            EXPECT_TRUE(Resources::FindSprite(sprite).has_value()) << sprite;

            // Only the door has clips to compare; for the other pieces the cast gives null and the
            // block is skipped.
            if (auto* door = dynamic_cast<RotationWall*>(obj))
            {
                const Animator* animator = node->GetComponent<Animator>();
                ASSERT_NE(animator->Controller(), nullptr);
                const AnimatorController::State* closing = nullptr;
                for (const auto& state : animator->Controller()->states)
                {
                    // Sprite keys are checked in every state, not just Closing, since a missing
                    // picture would show only while that state plays.
                    for (const auto& key : state.clip->sprite)
                    {
                        EXPECT_TRUE(Resources::FindSprite(key.value).has_value()) << key.value;
                    }
                    // Remembers the state by address, so the pointer is good only while the
                    // controller's list stays as it is. It stays null if no state has that name.
                    closing = state.name == "Closing" ? &state : closing;
                }
                ASSERT_NE(closing, nullptr);
                // Each OnColliderSize of the swing lands on the track's key of the same size.
                ASSERT_EQ(closing->clip->colliderSize.size(), door->m_ColliderSize.size());
                // Both lengths are checked fatally before the loop, because one index walks the
                // door's list, the size track and the events together.
                ASSERT_EQ(closing->clip->events.size(), door->m_ColliderSize.size());
                for (size_t i = 0; i < door->m_ColliderSize.size(); ++i)
                {
                    EXPECT_EQ(closing->clip->colliderSize[i].value, door->m_ColliderSize[i]);
                    // The event must fire at the same moment as the key of equal index; otherwise
                    // the size set by the door and the size on the track would disagree for part
                    // of the swing.
                    EXPECT_FLOAT_EQ(closing->clip->events[i].time, closing->clip->colliderSize[i].time);
                    EXPECT_EQ(closing->clip->events[i].operation, "OnColliderSize");
                }
            }
            // Handed back before the next piece is fetched, and so before the next theme is
            // loaded.
            world->pool->PoolObject(obj);
        }
        // The message is built only when the check fails, so front() is never called on an empty
        // list.
        EXPECT_TRUE(Debug::Captured().empty()) << Debug::Captured().front();
    }
}
} // namespace
