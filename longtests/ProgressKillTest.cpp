// A long test, not part of `make test` (`make test-kill`): the executable clears a stage and leaves
// the success window with `next`, and is killed at random moments, KILLS times (default 1000) on one
// data folder. After every kill the progress file (and its backup) must decipher and parse, hold the
// whole first-start gift, and keep every clear that was in it before; a run that finished before its
// kill must have its clear recorded with its stars.

#include "data/AESEnctyptionProgram.h"
#include "data/PlayerSaveData.h"
#include "engine/Debug.h"
#include "engine/Storage.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using JsonDataType::PlayerSaveData;

namespace
{
constexpr int kStages = 25;
const std::string kKey = "zafiq402596#";

std::optional<PlayerSaveData> Decode(const fs::path& path, std::string& why)
{
    auto text = Storage::ReadFile(path);
    if (!text)
    {
        why = "cannot be read";
        return std::nullopt;
    }
    auto plain = AESEnctyption::Program::Decrypt(*text, kKey, &why);
    if (!plain)
    {
        return std::nullopt;
    }
    return PlayerSaveData::FromJsonText(*plain, why);
}

std::set<std::pair<int, int>> Clears(const PlayerSaveData& record)
{
    std::set<std::pair<int, int>> out;
    for (size_t t = 0; t < record.ThemaList().size(); ++t)
    {
        const auto& stages = record.ThemaList()[t].StageDataList();
        for (size_t s = 0; s < stages.size(); ++s)
        {
            if (stages[s].bStageClear())
            {
                out.emplace(static_cast<int>(t), static_cast<int>(s));
            }
        }
    }
    return out;
}

// Starts the game on a stage with a script; returns its process id.
pid_t Start(const fs::path& data, int stage, const fs::path& script)
{
    pid_t child = ::fork();
    if (child == 0)
    {
        const std::string stageText = "0-" + std::to_string(stage);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execl(TUMBLESHOT_EXE, TUMBLESHOT_EXE, "--headless", "--data-dir", data.c_str(), "--stage",
                stageText.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

// Runs to the end; the exit status, and how long it took.
std::pair<int, double> RunWhole(const fs::path& data, int stage, const fs::path& script)
{
    const auto begin = std::chrono::steady_clock::now();
    const pid_t child = Start(data, stage, script);
    int status = 0;
    ::waitpid(child, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, seconds};
}
} // namespace

int main(int argc, char** argv)
{
    const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
    Debug::SetEcho(false);
    char pattern[] = "/tmp/tumbleshot-kill-XXXXXX";
    const fs::path top = ::mkdtemp(pattern);
    const fs::path data = top / "data";
    const fs::path scratch = top / "scratch";
    fs::create_directory(data);
    fs::create_directory(scratch);

    // Each stage's kept three-star script, then `next` to leave the success window.
    std::vector<fs::path> scripts;
    std::vector<double> seconds;
    for (int s = 0; s < kStages; ++s)
    {
        const fs::path kept = fs::path(TUMBLESHOT_CONTENT_DIR) / "Data" / "Stage0Scripts" /
                              ("StageData0-" + std::to_string(s) + ".txt");
        auto text = Storage::ReadFile(kept);
        if (!text)
        {
            std::fprintf(stderr, "kill test: no script %s\n", kept.c_str());
            return 2;
        }
        scripts.push_back(top / ("script-" + std::to_string(s) + ".txt"));
        std::ofstream(scripts.back()) << *text << "\nnext\n";
        // How long a whole run takes, on a folder of its own, so the kills spread over all of it.
        auto [status, took] = RunWhole(scratch, s, scripts.back());
        if (status != 0)
        {
            std::fprintf(stderr, "kill test: stage 0-%d does not run to its end (status %d)\n", s, status);
            return 2;
        }
        seconds.push_back(took);
    }

    std::mt19937 random(12345);
    std::set<std::pair<int, int>> seen;
    int killedMidway = 0;
    int finished = 0;
    int checked = 0;
    int failures = 0;
    auto fail = [&](int round, const std::string& what)
    {
        ++failures;
        std::fprintf(stderr, "kill test: round %d: %s\n", round, what.c_str());
    };
    for (int round = 0; round < kills; ++round)
    {
        const int stage = round % kStages;
        std::uniform_real_distribution<double> at(0.0, seconds[static_cast<size_t>(stage)] * 1.1);
        const pid_t child = Start(data, stage, scripts[static_cast<size_t>(stage)]);
        ::usleep(static_cast<useconds_t>(at(random) * 1e6));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const bool ranToEnd = WIFEXITED(status);
        if (ranToEnd && WEXITSTATUS(status) != 0)
        {
            fail(round,
                 "a run that was not killed failed with status " + std::to_string(WEXITSTATUS(status)));
        }
        (ranToEnd ? finished : killedMidway) += 1;

        const fs::path file = data / "PlayerData.json";
        if (!fs::exists(file))
        {
            if (!seen.empty() || ranToEnd)
            {
                fail(round, "the progress file is gone");
            }
            continue;
        }
        std::string why;
        auto record = Decode(file, why);
        if (!record)
        {
            fail(round, "the progress file does not read: " + why);
            continue;
        }
        if (fs::exists(data / "PlayerData.json.bak") && !Decode(data / "PlayerData.json.bak", why))
        {
            fail(round, "the backup does not read: " + why);
        }
        if (record->BuffList().size() != 13)
        {
            fail(round, "the first start's gift is cut short: " + std::to_string(record->BuffList().size()) +
                            " items");
        }
        const auto clears = Clears(*record);
        for (const auto& c : seen)
        {
            if (clears.count(c) == 0)
            {
                fail(round, "the clear of 0-" + std::to_string(c.second) + " was lost");
            }
        }
        if (ranToEnd &&
            (clears.count({0, stage}) == 0 ||
             record->ThemaList()[0].StageDataList()[static_cast<size_t>(stage)].ClearScore() != 3))
        {
            fail(round,
                 "a finished run's clear of 0-" + std::to_string(stage) + " is not recorded with 3 stars");
        }
        seen.insert(clears.begin(), clears.end());
        ++checked;
    }
    std::printf(
        "kill test: %d rounds on one folder: %d killed mid-run, %d ran to their end; %d progress files "
        "checked, %zu clears kept, %d failures\n",
        kills, killedMidway, finished, checked, seen.size(), failures);
    fs::remove_all(top);
    return failures == 0 ? 0 : 1;
}
