/*
 * Writes, reads and checks the comment lines at the head of a replay text. Write puts out the
 * lines that Read parses back, and Read stops where the touches begin. Mismatch then compares the
 * build and hashes the listed stages again. It converts the stage labels with std::stoi, which
 * throws on a label without digits, so they need the form that Read enforces.
 */
#include "game/Replay.h"

#include "BuildId.h"
#include "engine/Resources.h"

#include <cstdio>
#include <sstream>

namespace
{
constexpr const char* kMagic = "# tumbleshot replay";

// Takes digits only, without sign or space. The limit of 19 digits rules out overflow:
// 9999999999999999999 still fits in 64 unsigned bits. On failure the output is left untouched.
bool ReadNumber(const std::string& word, uint64_t& out)
{
    if (word.empty() || word.size() > 19)
    {
        return false;
    }
    uint64_t v = 0;
    for (char c : word)
    {
        if (c < '0' || c > '9')
        {
            return false;
        }
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    out = v;
    return true;
}

// "2-15" gives 2 and 15, while "-1" fails on the empty part before the dash. Both outputs are
// written only on success.
bool ReadStage(const std::string& word, int& theme, int& stage)
{
    const size_t dash = word.find('-');
    uint64_t t = 0;
    uint64_t s = 0;
    if (dash == std::string::npos || !ReadNumber(word.substr(0, dash), t) ||
        !ReadNumber(word.substr(dash + 1), s) || t > 99 || s > 999)
    {
        return false;
    }
    theme = static_cast<int>(t);
    stage = static_cast<int>(s);
    return true;
}
} // namespace

namespace Replay
{
std::string BuildId()
{
    return TUMBLESHOT_BUILD_ID;
}

std::string StageHashOf(int theme, int stage)
{
    const std::string name = "Data/Stage" + std::to_string(theme) + "/StageData" + std::to_string(theme) +
                             "-" + std::to_string(stage);
    auto text = Resources::LoadText(name);
    if (!text)
    {
        return "";
    }
    uint64_t h = 14695981039346656037ull;
    // The unsigned char keeps bytes above 127 from being sign-extended before the XOR. The
    // multiplication is meant to wrap at 64 bits.
    for (unsigned char c : *text)
    {
        h = (h ^ c) * 1099511628211ull;
    }
    // Sixteen digits and the terminator. The zero padding keeps the length fixed, which Read's
    // size check relies on.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

std::string Write(const Header& header)
{
    std::ostringstream out;
    out << kMagic << "; play it back with --replay FILE\n";
    out << "# start "
        << (header.theme < 0 ? std::string("map")
                             : std::to_string(header.theme) + "-" + std::to_string(header.stage))
        << "\n";
    out << "# seed " << header.seed << "\n";
    out << "# build " << header.build << "\n";
    for (const StageHash& s : header.stages)
    {
        out << "# stage " << s.stage << " " << s.hash << "\n";
    }
    return out.str();
}

std::optional<Header> Read(std::string_view text, std::string& error)
{
    Header header;
    std::istringstream in{std::string(text)};
    std::string line;
    bool magic = false;
    bool start = false;
    bool build = false;
    int lineNo = 0;
    while (std::getline(in, line))
    {
        ++lineNo;
        // Without this, a blank line in a file with CRLF endings would not count as empty and
        // would end the header early.
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        if (line.rfind(kMagic, 0) == 0)
        {
            magic = true;
            continue;
        }
        if (line.rfind("# ", 0) != 0)
        {
            if (line.empty())
            {
                continue;
            }
            break; // the touches begin
        }
        std::istringstream words(line.substr(2));
        std::string key;
        std::string a;
        std::string b;
        // Missing words leave a or b empty, and the checks below refuse that. An unknown key
        // matches no branch and is ignored.
        words >> key >> a >> b;
        auto bad = [&](const char* what)
        {
            error = "line " + std::to_string(lineNo) + ": " + what;
            return std::nullopt;
        };
        if (key == "start")
        {
            if (a != "map" && !ReadStage(a, header.theme, header.stage))
            {
                return bad("start takes THEME-STAGE or map");
            }
            start = true;
        }
        else if (key == "seed")
        {
            // Nineteen digits can exceed INT64_MAX, so the range needs its own test.
            if (!ReadNumber(a, header.seed) || header.seed > INT64_MAX)
            {
                return bad("seed takes a whole number");
            }
        }
        else if (key == "build")
        {
            if (a.empty())
            {
                return bad("build takes the build's identity");
            }
            header.build = a;
            build = true;
        }
        else if (key == "stage")
        {
            int t = 0;
            int s = 0;
            if (!ReadStage(a, t, s) || b.size() != 16)
            {
                return bad("stage takes THEME-STAGE and a 16-digit content hash");
            }
            header.stages.push_back({a, b});
        }
    }
    // The seed and stage lines may be absent; the seed then stays at 1.
    if (!magic || !start || !build)
    {
        error =
            std::string("not a replay (it needs the lines \"") + kMagic + "\", \"# start\" and \"# build\")";
        return std::nullopt;
    }
    return header;
}

std::string Mismatch(const Header& header)
{
    if (header.build != BuildId())
    {
        return "it was recorded by build " + header.build + " and this is build " + BuildId();
    }
    for (const StageHash& s : header.stages)
    {
        const size_t dash = s.stage.find('-');
        const std::string now =
            StageHashOf(std::stoi(s.stage.substr(0, dash)), std::stoi(s.stage.substr(dash + 1)));
        // A stage whose text is gone hashes to an empty string, which never equals the 16 digits
        // Read accepted.
        if (now != s.hash)
        {
            return "it was recorded on another text of stage " + s.stage + " (content " + s.hash + ", now " +
                   (now.empty() ? std::string("missing") : now) + ")";
        }
    }
    return "";
}
} // namespace Replay
