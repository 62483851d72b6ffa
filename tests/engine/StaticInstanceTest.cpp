/*
 * Checks that a guard member claims a static pointer for the first object built and clears it when
 * that object dies, while an object built in between neither takes the field nor empties it.
 */
#include "engine/StaticInstance.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
struct Manager
{
    static inline Manager* instance = nullptr;
    // Runs during Manager's construction, so the field is set before make_unique returns.
    StaticInstance<Manager> m_StaticInstance{instance, this};
};

TEST(StaticInstance, FirstTakesTheFieldAndOnlyItGivesItBack)
{
    ASSERT_EQ(Manager::instance, nullptr);
    auto first = std::make_unique<Manager>();
    EXPECT_EQ(Manager::instance, first.get());
    {
        Manager second;
        EXPECT_EQ(Manager::instance, first.get()) << "a second instance must not take the field";
        EXPECT_FALSE(second.m_StaticInstance.Holds());
    }
    EXPECT_EQ(Manager::instance, first.get()) << "the second going must leave the field alone";
    first.reset();
    EXPECT_EQ(Manager::instance, nullptr);
    Manager next;
    EXPECT_EQ(Manager::instance, &next) << "the next scene starts clean";
}
} // namespace
