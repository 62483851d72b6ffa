// The source folders are layered one way: a folder includes only folders below it. The engine sits
// under the whole game; in the game, data, then the stage world, then launch, buffs and obstacles,
// then the game flow, then the UI, then the wiring (app) that knows them all. Calls go down through the small
// interfaces (`l...`, `I...`); news goes up through the delegate lists, so no include needs to point up.
//
// A folder pair that must still include upward is listed below (none is now). An include that
// points up between any other two folders fails this test (it would start a new cycle), and so
// does a listed pair that no longer has one (take it off the list), so the list only shrinks.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Lower rank, lower layer. A folder may include only folders of a lower rank, so two folders of
// the same rank never include each other.
const std::map<std::string, int> kRank = {
    {"engine", 0}, {"data", 1},   {"services", 2}, {"camera", 3},    {"pets", 3},
    {"world", 4},  {"launch", 5}, {"buffs", 6},    {"obstacles", 7}, {"game", 8},
    {"ui", 9},     {"app", 10},   {"editor", 11},
};

// Folder pairs that still have upward includes ("from -> to"), and what they are for.
const std::set<std::string> kKnownUpward = {};

struct Include
{
    std::string file;   // "world/ObjectLoadManager.cpp"
    std::string header; // "game/GameProcess.h"
};

std::vector<Include> GameIncludes()
{
    const fs::path root = TUMBLESHOT_SOURCE_DIR;
    const std::regex line(R"re(^\s*#\s*include\s*"(([a-z]+)/[^"]+)")re");
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(root))
    {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
        {
            continue;
        }
        const std::string file = fs::relative(entry.path(), root).generic_string();
        std::ifstream in(entry.path());
        std::string text;
        std::smatch m;
        while (std::getline(in, text))
        {
            if (std::regex_search(text, m, line) && kRank.count(m[2].str()) != 0)
            {
                out.push_back({file, m[1].str()});
            }
        }
    }
    return out;
}

std::string FolderOf(const std::string& path)
{
    return path.substr(0, path.find('/'));
}

TEST(Layering, EveryFolderIsRanked)
{
    for (const auto& entry : fs::directory_iterator(TUMBLESHOT_SOURCE_DIR))
    {
        if (entry.is_directory())
        {
            EXPECT_EQ(kRank.count(entry.path().filename().string()), 1u)
                << "new folder src/" << entry.path().filename().string() << ": give it a layer here";
        }
    }
}

TEST(Layering, IncludesPointDownExceptTheKnownOnes)
{
    const std::vector<Include> includes = GameIncludes();
    ASSERT_FALSE(includes.empty());
    std::set<std::string> seenUpward;
    for (const Include& inc : includes)
    {
        const std::string from = FolderOf(inc.file);
        const std::string to = FolderOf(inc.header);
        if (kRank.count(from) == 0 || from == to || kRank.at(to) < kRank.at(from))
        {
            continue;
        }
        const std::string pair = from + " -> " + to;
        seenUpward.insert(pair);
        EXPECT_EQ(kKnownUpward.count(pair), 1u)
            << inc.file << " includes " << inc.header << ": " << from << " may not include " << to
            << " (call down through an interface, send news up through a delegate list)";
    }
    for (const std::string& known : kKnownUpward)
    {
        EXPECT_EQ(seenUpward.count(known), 1u)
            << known << " has no upward include left: take it off kKnownUpward";
    }
}

// Without the known exceptions the folder graph has no cycle; this names the cycle if one appears
// through a folder with no rank order (for example two folders given the same rank).
TEST(Layering, NoIncludeCycleBetweenFoldersBesideTheKnownOnes)
{
    std::map<std::string, std::set<std::string>> edges;
    for (const Include& inc : GameIncludes())
    {
        const std::string from = FolderOf(inc.file);
        const std::string to = FolderOf(inc.header);
        if (kRank.count(from) != 0 && from != to && kKnownUpward.count(from + " -> " + to) == 0)
        {
            edges[from].insert(to);
        }
    }
    std::map<std::string, int> state; // 1 on the path, 2 done
    std::vector<std::string> path;
    std::string cycle;
    std::function<bool(const std::string&)> visit = [&](const std::string& at)
    {
        state[at] = 1;
        path.push_back(at);
        for (const std::string& next : edges[at])
        {
            if (state[next] == 1)
            {
                auto start = std::find(path.begin(), path.end(), next);
                for (auto it = start; it != path.end(); ++it)
                {
                    cycle += *it + " -> ";
                }
                cycle += next;
                return true;
            }
            if (state[next] == 0 && visit(next))
            {
                return true;
            }
        }
        path.pop_back();
        state[at] = 2;
        return false;
    };
    for (const auto& [folder, rank] : kRank)
    {
        if (state[folder] == 0 && visit(folder))
        {
            break;
        }
    }
    EXPECT_TRUE(cycle.empty()) << "include cycle between folders: " << cycle;
}
} // namespace
