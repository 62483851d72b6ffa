/*
 * Turns resource names into files under one content root, and reads text, sprite sizes and folder
 * listings from there. Lookups by name go through FindFile, which refuses what SafeName rejects
 * and then tries the extensions in the caller's order; ListFolder makes the same check itself. The
 * root is worked out on first use and kept, as are the answers of HasSprite, and SetRoot replaces
 * the one and clears the other together.
 */
#include "engine/Resources.h"

#include "engine/Storage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <unordered_map>

namespace fs = std::filesystem;

namespace
{
fs::path g_root;

// An installed game keeps its content beside it: <prefix>/bin/tumbleshot and
// <prefix>/share/tumbleshot/content. Empty when the executable is not laid out like that.
fs::path InstalledContent()
{
    std::error_code error;
    // The error_code form reports a missing /proc as an error instead of throwing, so Root can
    // move on to its next choice.
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error)
    {
        return {};
    }
    // The first parent_path drops the file name and the second drops bin: /opt/game/bin/tumbleshot
    // leads to /opt/game/share/tumbleshot/content.
    fs::path content = exe.parent_path().parent_path() / "share" / "tumbleshot" / "content";
    return fs::is_directory(content, error) ? content : fs::path();
}

} // namespace

namespace Resources
{
bool SafeName(std::string_view name)
{
    // A backslash separates folders on Windows, and a NUL would end the path early in system
    // calls, so the name opened would differ from the name checked.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
    {
        return false;
    }
    size_t start = 0;
    // Only a whole part equal to ".." is refused: "a/../b" fails while "a..b" passes. After a
    // trailing slash, start equals the size, which substr still accepts and returns as an empty
    // part.
    while (start <= name.size())
    {
        size_t slash = name.find('/', start);
        std::string_view part =
            name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..")
        {
            return false;
        }
        if (slash == std::string_view::npos)
        {
            break;
        }
        start = slash + 1;
    }
    return true;
}

// An empty g_root means not resolved yet, so SetRoot with an empty path makes the next call search
// again. The reference is to g_root itself and shows later changes.
const fs::path& Root()
{
    if (g_root.empty())
    {
        const char* env = std::getenv("TUMBLESHOT_CONTENT_DIR");
        if (env != nullptr && env[0] != '\0')
        {
            g_root = env;
        }
        else if (fs::path installed = InstalledContent(); !installed.empty())
        {
            g_root = installed;
        }
        else
        {
            g_root = TUMBLESHOT_CONTENT_DIR; // the build tree plays from the sources
        }
    }
    return g_root;
}

namespace
{
// Together with equal_to<>, is_transparent lets find take a string_view, so a repeated HasSprite
// builds no string.
struct NameHash
{
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
std::unordered_map<std::string, bool, NameHash, std::equal_to<>>& KnownSprites()
{
    static std::unordered_map<std::string, bool, NameHash, std::equal_to<>> known;
    return known;
}
} // namespace

void SetRoot(const fs::path& root)
{
    g_root = root;
    // The remembered answers belong to the old folder and would be wrong for the new one.
    KnownSprites().clear();
}

bool HasSprite(std::string_view name)
{
    auto& known = KnownSprites();
    if (auto it = known.find(name); it != known.end())
    {
        return it->second;
    }
    const bool found = FindSprite(name).has_value();
    // Misses are kept too, so a sprite file added later stays unseen until SetRoot is called.
    known.emplace(name, found);
    return found;
}

std::optional<fs::path> FindFile(std::string_view name, const std::vector<std::string>& extensions)
{
    if (!SafeName(name))
    {
        return std::nullopt;
    }
    std::error_code ec;
    for (const std::string& ext : extensions)
    {
        // The extension is appended, not replaced, so a name with a dot keeps it: "Ball.v2"
        // becomes "Ball.v2.svg".
        fs::path p = Root() / (std::string(name) + ext);
        if (fs::is_regular_file(p, ec))
        {
            return p;
        }
    }
    return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view name)
{
    auto path = FindFile(name, {".json", ".txt", ".csv", ""});
    if (!path)
    {
        return std::nullopt;
    }
    return Storage::ReadFile(*path);
}

std::optional<fs::path> FindSprite(std::string_view name)
{
    return FindFile(name, {".svg", ".png"});
}
std::optional<std::pair<float, float>> SpritePixelSize(std::string_view name)
{
    const auto path = FindSprite(name);
    const auto text = path ? Storage::ReadFile(*path) : std::nullopt;
    if (!text)
    {
        return std::nullopt;
    }
    if (path->extension() == ".png")
    {
        // The IHDR chunk right after the signature: width and height, big-endian, at bytes 16 and 20.
        if (text->size() < 24 || text->compare(12, 4, "IHDR") != 0)
        {
            return std::nullopt;
        }
        auto be = [&](size_t at)
        {
            uint32_t v = 0;
            for (size_t i = 0; i < 4; ++i)
            {
                // Without the unsigned cast, a byte of 0x80 or more could be sign-extended and set
                // the higher bits. Bytes 0, 0, 1, 44 give 1 * 256 + 44 = 300.
                v = (v << 8) | static_cast<unsigned char>((*text)[at + i]);
            }
            return static_cast<float>(v);
        };
        return std::make_pair(be(16), be(20));
    }
    const size_t open = text->find("<svg");
    const size_t close = open == std::string::npos ? open : text->find('>', open);
    if (close == std::string::npos)
    {
        return std::nullopt;
    }
    // Only the root tag is searched, so the width of a shape further down is not taken for the
    // sprite's.
    const std::string tag = text->substr(open, close - open);
    auto attribute = [&](const char* key)
    {
        // The leading space keeps "width" from matching inside "stroke-width". An attribute that
        // is not found gives 0, which the check below turns into no size.
        const std::string wanted = std::string(" ") + key + "=\"";
        const size_t at = tag.find(wanted);
        return at == std::string::npos ? 0.0f : std::strtof(tag.c_str() + at + wanted.size(), nullptr);
    };
    const float w = attribute("width");
    const float h = attribute("height");
    // Written as a negated test so that a NaN, which strtof can parse, is refused as well.
    if (!(w > 0.0f) || !(h > 0.0f))
    {
        return std::nullopt;
    }
    return std::make_pair(w, h);
}
std::optional<fs::path> FindSound(std::string_view name)
{
    return FindFile(name, {".ogg", ".wav"});
}

std::vector<std::string> ListFolder(std::string_view folder, const std::vector<std::string>& extensions)
{
    std::vector<std::pair<std::string, std::string>> found; // file name, resource name
    if (!SafeName(folder))
    {
        return {};
    }
    std::error_code ec;
    fs::path dir = Root() / std::string(folder);
    if (!fs::is_directory(dir, ec))
    {
        return {};
    }
    for (const auto& entry : fs::directory_iterator(dir, ec))
    {
        if (!entry.is_regular_file(ec))
        {
            continue;
        }
        // The extension includes its dot, so callers must pass ".json" and not "json"; the match
        // is case-sensitive.
        const std::string ext = entry.path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end())
        {
            continue;
        }
        const std::string file = entry.path().filename().string();
        found.emplace_back(file, std::string(folder) + "/" + entry.path().stem().string());
    }
    // Directory order is unspecified, hence the sort. The full file name is the first key:
    // "a-b.svg" comes before "a.svg", because '-' sorts before '.', although the stems alone would
    // order the other way.
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    names.reserve(found.size());
    for (auto& [file, name] : found)
    {
        names.push_back(std::move(name));
    }
    return names;
}
} // namespace Resources
