// Every breakable template of both themes comes out of the pool with its parts and real sprites.

#include "../world/PlaceOnStage.h"
#include "../world/WorldFixture.h"
#include "engine/Resources.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "obstacles/BreakableStone.h"
#include "obstacles/BrokenCraker.h"

#include <string>

namespace
{
// Checks that each breakable template listed below can be placed with its tag, kind, renderer and
// hidden pieces in order, and that the sprites it names can be found. The test loads the theme,
// places the object, then uses its concrete class to reach the piece list. This helper walks the
// object's node tree depth first, skips nodes without a renderer and puts node and sprite names
// into the failure message. The debug capture has to be cleared before the theme loads, because
// the log is searched at the end.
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

class BreakableContentTest : public WorldFixture
{
};

TEST_F(BreakableContentTest, EveryBreakableTemplateLoadsWithItsPieces)
{
    struct Case
    {
        int theme;
        const char* name;
        size_t pieces;
    };
    const Case cases[] = {{0, "BrokenStone", 5},     {0, "BrokenStoneBig", 5},   {0, "BrokenLollipop", 5},
                          {0, "BrokenPotHasBat", 5}, {0, "Stage3BrokenRock", 5}, {0, "BrokenCraker", 4},
                          {1, "BrokenStone", 5},     {1, "BrokenStoneBig", 5},   {1, "BrokenLollipop", 5},
                          {1, "BrokenCraker", 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.theme) + " " + c.name);
        // Clearing first limits the captured lines to this case's loading and placing, so a
        // complaint found below belongs to the template named in the trace.
        Debug::ClearCapture();
        world->LoadTheme(c.theme);
        GameObjectParent* obj = PlaceOnStage<GameObjectParent>(*world, c.name, {0, 0, 0});
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->GetNode()->Tag(), "Obstruction Object");
        EXPECT_EQ(obj->objectType(), ObjectType::ObstructionObject);
        ASSERT_NE(obj->ObjectRenderer(), nullptr);
        ExpectSpritesExist(obj->GetNode());
        // Stays null when the object is neither a stone nor a cracker, and the assertion after the
        // two casts then stops the test before the list is used.
        const std::vector<Rigidbody2D*>* pieces = nullptr;
        if (auto* stone = dynamic_cast<BreakableStone*>(obj))
        {
            pieces = &stone->m_BrokenBodies;
            EXPECT_NE(stone->m_HitRender, nullptr);
            EXPECT_NE(stone->ObjectSound(), nullptr);
            // The counts match the steps a stone goes through: a big one shows sprites 0 to 3, a
            // normal one 0 and 1.
            EXPECT_GE(stone->m_StoneSprite.size(),
                      stone->m_StoneSizeType == StoneSizeType::BigSize ? 4u : 2u);
            for (const std::string& s : stone->m_StoneSprite)
            {
                EXPECT_TRUE(Resources::FindSprite(s).has_value()) << s;
            }
            for (const std::string& s : stone->m_HitSprite)
            {
                EXPECT_TRUE(Resources::FindSprite(s).has_value()) << s;
            }
        }
        else if (auto* craker = dynamic_cast<BrokenCraker*>(obj))
        {
            pieces = &craker->m_BrokenBodies;
            EXPECT_NE(craker->m_BoxCollider, nullptr);
        }
        ASSERT_NE(pieces, nullptr);
        EXPECT_EQ(pieces->size(), c.pieces);
        for (Rigidbody2D* piece : *pieces)
        {
            ASSERT_NE(piece, nullptr);
            EXPECT_FALSE(piece->GetNode()->ActiveSelf());
        }
        // A captured line that contains the word template fails the case and is printed whole.
        for (const std::string& line : Debug::Captured())
        {
            EXPECT_EQ(line.find("template"), std::string::npos) << line;
        }
    }
}
} // namespace
