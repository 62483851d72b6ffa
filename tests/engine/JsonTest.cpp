/*
 * Checks that the JSON parser refuses input that is nested too deep or malformed, and that its
 * error text says what went wrong.
 */
#include "engine/Json.h"

#include <gtest/gtest.h>
#include <string>

TEST(Json, RefusesDeepNestingAndNamesTheProblem)
{
    std::string error;
    std::string deep(100, '[');
    deep += std::string(100, ']');
    EXPECT_FALSE(Json::Parse(deep, error).has_value());
    EXPECT_NE(error.find("nesting deeper than 64"), std::string::npos);

    // 60 levels stay under the limit of 64.
    std::string ok(60, '[');
    ok += std::string(60, ']');
    EXPECT_TRUE(Json::Parse(ok, error).has_value());

    EXPECT_FALSE(Json::Parse("{\"a\": }", error).has_value());
    EXPECT_NE(error.find("at byte"), std::string::npos);
}
