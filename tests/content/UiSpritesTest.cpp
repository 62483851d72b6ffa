// The user-interface sprites: each one is a well-formed SVG whose root declares its size, uses
// only what the engine's SVG rasteriser draws, and decodes with SDL_image at that size to a
// picture with something visible in it.

#include "engine/Resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The size in pixels is checked twice: against the attributes in the SVG text, and against the
// decoded picture.
struct SpriteCase
{
    const char* name;
    int width;
    int height;
};

// Names carry no extension; Resources::FindSprite turns them into paths. The two-digit ball
// counts, 10 to 15, are 200 wide instead of 120.
constexpr SpriteCase kSprites[] = {
    {"Sprites/UI/AngleArrow", 420, 90},
    {"Sprites/UI/PowerBar", 360, 60},
    {"Sprites/UI/PowerBarFull", 360, 60},
    {"Sprites/UI/PowerBarBack", 360, 60},
    {"Sprites/UI/TouchCircle", 300, 300},
    {"Sprites/UI/TouchCenter", 60, 60},
    {"Sprites/UI/BallIcon", 110, 110},
    {"Sprites/UI/PauseButton", 160, 160},
    {"Sprites/UI/GoldIcon", 100, 100},
    {"Sprites/UI/GoldPanel", 420, 110},
    {"Sprites/UI/WindowPanel", 1400, 900},
    {"Sprites/UI/ButtonGreen", 480, 160},
    {"Sprites/UI/ButtonOrange", 480, 160},
    {"Sprites/UI/ButtonGrey", 480, 160},
    {"Sprites/UI/StarFull", 200, 200},
    {"Sprites/UI/StarEmpty", 200, 200},
    {"Sprites/UI/Lock", 140, 160},
    {"Sprites/UI/CloseButton", 140, 140},
    {"Sprites/UI/StageButton", 240, 240},
    {"Sprites/UI/ThemeCardJungle", 700, 900},
    {"Sprites/UI/ThemeCardPark", 700, 900},
    {"Sprites/UI/ItemButton", 180, 180},
    {"Sprites/UI/BuffTrajectory", 160, 160},
    {"Sprites/UI/BuffProtractor", 160, 160},
    {"Sprites/UI/BuffMultipleMissiles", 160, 160},
    {"Sprites/UI/BuffHomingMissile", 160, 160},
    {"Sprites/UI/LoadingBackground", 2560, 1440},
    {"BallCount/0", 120, 140},
    {"BallCount/1", 120, 140},
    {"BallCount/2", 120, 140},
    {"BallCount/3", 120, 140},
    {"BallCount/4", 120, 140},
    {"BallCount/5", 120, 140},
    {"BallCount/6", 120, 140},
    {"BallCount/7", 120, 140},
    {"BallCount/8", 120, 140},
    {"BallCount/9", 120, 140},
    {"BallCount/10", 200, 140},
    {"BallCount/11", 200, 140},
    {"BallCount/12", 200, 140},
    {"BallCount/13", 200, 140},
    {"BallCount/14", 200, 140},
    {"BallCount/15", 200, 140},
};

// Reads the bytes unchanged. A file that can't be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Empty when the text is well-formed as far as tags go (every element closed in order, attribute
// values quoted, one root); otherwise what is wrong.
std::string TagStructureError(const std::string& text)
{
    // Names of the elements still open, innermost last, so a closing tag must match the back.
    std::vector<std::string> open;
    int roots = 0;
    size_t at = 0;
    // Each pass handles one comment or tag and moves past it, so the search always advances. Text
    // between tags is not examined.
    while ((at = text.find('<', at)) != std::string::npos)
    {
        if (text.compare(at, 4, "<!--") == 0)
        {
            const size_t end = text.find("-->", at);
            if (end == std::string::npos)
                return "unclosed comment";
            at = end + 3;
            continue;
        }
        // The end of the tag: the first '>' outside quotes.
        size_t end = at + 1;
        // Holds the quote character we are inside, or 0 outside quotes. A '>' within "a>b"
        // therefore doesn't end the tag, and an apostrophe inside double quotes is plain text.
        char quote = 0;
        for (; end < text.size(); ++end)
        {
            const char c = text[end];
            if (quote != 0 && c == quote)
                quote = 0;
            else if (quote == 0 && (c == '"' || c == '\''))
                quote = c;
            else if (quote == 0 && c == '>')
                break;
            else if (quote == 0 && c == '<')
                return "'<' inside a tag at " + std::to_string(end);
        }
        // The scan ran off the text without finding a closing '>', which also happens when a quote
        // is never closed.
        if (end >= text.size())
            return "unterminated tag at " + std::to_string(at);
        const std::string tag = text.substr(at + 1, end - at - 1);
        at = end + 1;
        // Declarations such as <?xml ...?> and <!DOCTYPE ...> open no element, so they neither
        // count as a root nor need closing.
        if (tag.starts_with('?') || tag.starts_with('!'))
            continue;
        if (tag.starts_with('/'))
        {
            // For "/svg" nothing is found and substr clamps the huge length, giving "svg". For "/g
            // " the space is at 2, so one character is taken: "g".
            const std::string name = tag.substr(1, tag.find_first_of(" \t\n>", 1) - 1);
            if (open.empty() || open.back() != name)
                return "</" + name + "> closes " + (open.empty() ? "nothing" : "<" + open.back() + ">");
            open.pop_back();
            continue;
        }
        static const std::regex kAttribute(R"(\s+[A-Za-z_:][-\w:.]*\s*=\s*("[^"]*"|'[^']*'))");
        // The name ends at the first space or slash: "path" from a tag with attributes, "g" from
        // "g/".
        const std::string name = tag.substr(0, tag.find_first_of(" \t\n/"));
        std::string rest = tag.substr(name.size());
        if (rest.ends_with('/'))
            rest.pop_back();
        // Once each well-formed attribute is removed, only white space may remain. An unquoted
        // width=10 survives and is reported, as does an attribute with no space before it.
        if (std::regex_replace(rest, kAttribute, "").find_first_not_of(" \t\n") != std::string::npos)
            return "malformed attributes in <" + name + ">";
        // The count goes up only for an element with nothing open around it, because the right
        // side runs only when the stack is empty. A second such element makes it 2.
        if (open.empty() && ++roots > 1)
            return "more than one root element";
        // A self-closing element has no closing tag to wait for, so it never goes on the stack.
        if (!tag.ends_with('/'))
            open.push_back(name);
    }
    return open.empty() ? "" : "<" + open.back() + "> is never closed";
}

// Searches inside an svg tag only, as the pattern can't cross a '>'. The white space required
// before the name keeps "width" from matching "stroke-width". A missing attribute gives an empty
// string.
std::string RootAttribute(const std::string& text, const char* attribute)
{
    const std::regex root(R"re(<svg\b[^>]*\s)re" + std::string(attribute) + R"re(\s*=\s*"([^"]*)")re");
    std::smatch match;
    return std::regex_search(text, match, root) ? match[1].str() : "";
}
} // namespace

TEST(UiSprites, EverySpriteIsWellFormedDeclaresItsSizeAndUsesOnlyDrawableFeatures)
{
    Resources::SetRoot(TUMBLESHOT_CONTENT_DIR);
    // Elements and attributes the rasteriser ignores: art relying on them would silently look wrong.
    static const std::regex kUndrawable(R"(<(text|tspan|filter|mask|clipPath|style|image|use|pattern)\b|)"
                                        R"(\b(filter|mask|clip-path|style|class)\s*=)");
    for (const SpriteCase& sprite : kSprites)
    {
        SCOPED_TRACE(sprite.name);
        const auto path = Resources::FindSprite(sprite.name);
        ASSERT_TRUE(path.has_value());
        ASSERT_EQ(path->extension(), ".svg");
        const std::string text = ReadFile(*path);
        EXPECT_EQ(TagStructureError(text), "");
        // Needed besides the structure check, which finds no fault in text without tags, such as
        // an empty file.
        EXPECT_NE(text.find("<svg"), std::string::npos);
        EXPECT_EQ(RootAttribute(text, "width"), std::to_string(sprite.width));
        EXPECT_EQ(RootAttribute(text, "height"), std::to_string(sprite.height));
        // The view box must cover exactly the declared size, so one drawing unit is one pixel: a
        // 420 by 90 sprite needs "0 0 420 90".
        EXPECT_EQ(RootAttribute(text, "viewBox"),
                  "0 0 " + std::to_string(sprite.width) + " " + std::to_string(sprite.height));
        // The match refers into the text rather than copying it, so the text must outlive it for
        // the failure message.
        std::smatch bad;
        EXPECT_FALSE(std::regex_search(text, bad, kUndrawable)) << "uses " << bad.str();
    }
    Resources::SetRoot({});
}

TEST(UiSprites, EverySpriteDecodesAtItsSizeWithVisiblePixels)
{
    Resources::SetRoot(TUMBLESHOT_CONTENT_DIR);
    for (const SpriteCase& sprite : kSprites)
    {
        SCOPED_TRACE(sprite.name);
        const auto path = Resources::FindSprite(sprite.name);
        ASSERT_TRUE(path.has_value());
        SDL_Surface* loaded = IMG_Load(path->c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // RGBA32 stores red, green, blue and alpha in that byte order on any machine, which lets
        // the loop below read alpha at byte 3. The result is a separate surface, so the loaded one
        // can be freed at once.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->w, sprite.width);
        EXPECT_EQ(surface->h, sprite.height);
        // Count clearly visible pixels: a sprite whose shapes all failed to draw has none.
        long visible = 0;
        for (int y = 0; y < surface->h; ++y)
        {
            // Rows are pitch bytes apart, which may be more than four times the width because of
            // padding.
            const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < surface->w; ++x)
                visible += row[x * 4 + 3] > 128 ? 1 : 0;
        }
        // More than a twentieth of the picture must be over half opaque: for the 60 by 60
        // TouchCenter, more than 180 of 3600 pixels.
        EXPECT_GT(visible, static_cast<long>(surface->w) * surface->h / 20);
        SDL_FreeSurface(surface);
    }
    // The root is shared by the whole program, so it is set back to empty for the tests that
    // follow.
    Resources::SetRoot({});
}
