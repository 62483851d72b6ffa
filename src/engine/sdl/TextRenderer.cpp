/*
 * Turns UTF-8 text and a style into an SDL texture and keeps it for reuse. Render looks the
 * request up under a string key; on a miss Lines breaks the text, SplitRuns gives each stretch a
 * font, RenderLines composes the pieces into one surface, and a texture is made from that.
 * Measuring and drawing share SplitRuns and Font, so lines are broken by the widths of the fonts
 * that draw them. Opened fonts are kept until the destructor, textures until they are evicted or
 * cleared.
 */
#include "engine/sdl/TextRenderer.h"

#include "engine/Debug.h"
#include "engine/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <array>
#include <cmath>

namespace fs = std::filesystem;

namespace
{
// TTF_Init and TTF_Quit bracket every renderer alive, however many there are.
int g_ttfUsers = 0;

struct FontFiles
{
    const char* folder; // under the font root, where the Debian package puts it
    const char* regular;
    const char* bold;
    const char* script; // for HarfBuzz, so marks are placed the way the script wants
};

const FontFiles& FilesOf(FontFace face)
{
    // Indexed by the enum's value without a check, so the rows must keep the order of FontFace:
    // Latin 0, Korean 1, Thai 2.
    static const std::array<FontFiles, 3> files{{
        {"truetype/dejavu", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", nullptr},
        {"truetype/nanum", "NanumGothic.ttf", "NanumGothicBold.ttf", "Hang"},
        {"truetype/tlwg", "Loma.ttf", "Loma-Bold.ttf", "Thai"},
    }};
    return files[static_cast<size_t>(face)];
}

const char* FaceName(FontFace face)
{
    switch (face)
    {
    case FontFace::Korean:
        return "Nanum Gothic";
    case FontFace::Thai:
        return "Loma";
    default:
        return "DejaVu Sans";
    }
}

std::optional<fs::path> FindFontFile(const fs::path& root, const char* folder, const char* file)
{
    std::error_code ec;
    const fs::path direct = root / folder / file;
    if (fs::is_regular_file(direct, ec))
    {
        return direct;
    }
    // Other layouts of the same packages (or a hand-made font folder): look anywhere under the root.
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec))
    {
        if (it->path().filename() == file && it->is_regular_file(ec))
        {
            return it->path();
        }
    }
    return std::nullopt;
}

// Characters that take the font of the text around them: ASCII spaces, digits and punctuation, and marks.
bool IsNeutral(char32_t c)
{
    if (c < 0x80)
    {
        return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    }
    // U+200B to U+200D are the zero-width space, non-joiner and joiner: nothing visible, so they
    // should not cut a run in two.
    return TextLayout::IsCombiningMark(c) || (c >= 0x200B && c <= 0x200D);
}

SDL_Color ToSdl(Color c)
{
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

std::string CacheKey(std::string_view text, const TextStyle& s)
{
    // A field added to TextStyle that changes the picture has to join the key, or two looks would
    // share a texture. The text comes last, after the bar, so nothing in it can pass for style.
    // Regular 32 px opaque white "Hi", left and unwrapped, gives 32r0/0/255,255,255,255|Hi.
    const SDL_Color c = ToSdl(s.color);
    std::string key = std::to_string(s.pixelSize) + (s.bold ? "b" : "r") + std::to_string(s.wrapWidth) + "/" +
                      std::to_string(static_cast<int>(s.align)) + "/" + std::to_string(c.r) + "," +
                      std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) + "|";
    key.append(text);
    return key;
}
} // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, Language language, fs::path fontRoot)
    : m_renderer(renderer), m_fontRoot(std::move(fontRoot))
{
    m_baseFace = language == Language::Korean ? FontFace::Korean
                 : language == Language::Thai ? FontFace::Thai
                                              : FontFace::Latin;
    // The count rises even when TTF_Init fails, to match the decrement in the destructor. Font
    // then sees TTF_WasInit at zero and gives null, so nothing is drawn.
    if (g_ttfUsers++ == 0 && TTF_Init() != 0)
    {
        Debug::LogError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
}

TextRenderer::~TextRenderer()
{
    // Fonts have to be closed before TTF_Quit shuts their library down. The SDL_Renderer must
    // still exist at this point, since destroying it frees its textures as well.
    Clear();
    for (auto& [key, font] : m_fonts)
    {
        if (font != nullptr)
        {
            TTF_CloseFont(font);
        }
    }
    m_fonts.clear();
    if (--g_ttfUsers == 0)
    {
        TTF_Quit();
    }
}

void TextRenderer::Clear()
{
    for (Entry& e : m_lru)
    {
        if (e.texture != nullptr)
        {
            SDL_DestroyTexture(e.texture);
        }
    }
    m_lru.clear();
    m_cache.clear();
}

bool TextRenderer::IsCached(std::string_view utf8, const TextStyle& style) const
{
    return m_cache.contains(CacheKey(utf8, style));
}

std::optional<fs::path> TextRenderer::FontFile(FontFace face, bool bold) const
{
    const FontFiles& files = FilesOf(face);
    if (bold)
    {
        if (auto path = FindFontFile(m_fontRoot, files.folder, files.bold))
        {
            return path;
        }
    }
    return FindFontFile(m_fontRoot, files.folder, files.regular);
}

// Opens each face, weight and size once and stores the outcome, null included. A stored null
// spares later calls the search of the disk, but a font installed afterwards goes unnoticed by
// this renderer.
TTF_Font* TextRenderer::Font(FontFace face, bool bold, int pixelSize)
{
    const auto key = std::make_tuple(face, bold, pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end())
    {
        return it->second;
    }
    TTF_Font* font = nullptr;
    if (TTF_WasInit() != 0)
    {
        if (auto path = FontFile(face, bold))
        {
            font = TTF_OpenFont(path->c_str(), pixelSize);
            if (font == nullptr && !m_reportedMissing[face])
            {
                m_reportedMissing[face] = true;
                Debug::LogError("font " + path->string() + " cannot be opened: " + TTF_GetError());
            }
        }
        else if (!m_reportedMissing[face])
        {
            m_reportedMissing[face] = true;
            Debug::LogError(std::string("font ") + FaceName(face) + " (" + FilesOf(face).regular +
                            ") not found under " + m_fontRoot.string() + ": its text is not drawn");
        }
    }
    if (font != nullptr && FilesOf(face).script != nullptr)
    {
        TTF_SetFontScriptName(font, FilesOf(face).script);
    }
    m_fonts[key] = font;
    return font;
}

// Gives each character a face and cuts where the face changes; neutral ones leave `current` as it
// is. With a Latin base, "Hi 안녕!" becomes "Hi " in Latin and "안녕!" in Korean: the space and the
// exclamation mark stay with the letters before them.
std::vector<TextRenderer::Run> TextRenderer::SplitRuns(std::string_view line, int pixelSize, bool bold)
{
    std::vector<Run> runs;
    std::optional<FontFace> current;
    size_t runStart = 0;
    auto provides = [&](FontFace f, char32_t c)
    {
        TTF_Font* font = Font(f, bold, pixelSize);
        return font != nullptr && TTF_GlyphIsProvided32(font, c) != 0;
    };
    for (size_t i = 0; i < line.size();)
    {
        const size_t at = i;
        const char32_t c = TextLayout::NextCodepoint(line, i);
        std::optional<FontFace> face;
        if (TextLayout::IsHangul(c))
        {
            face = FontFace::Korean;
        }
        else if (TextLayout::IsThai(c))
        {
            face = FontFace::Thai;
        }
        else if (!IsNeutral(c))
        {
            // The base face is tried first so that ordinary text stays in one font. If no font has
            // the character the base face is kept, and its font decides what a missing glyph looks
            // like.
            face = m_baseFace;
            for (FontFace f : {m_baseFace, FontFace::Latin, FontFace::Korean, FontFace::Thai})
            {
                if (provides(f, c))
                {
                    face = f;
                    break;
                }
            }
        }
        if (!face || face == current)
        {
            continue;
        }
        if (current)
        {
            runs.push_back({std::string(line.substr(runStart, at - runStart)), *current});
            runStart = at;
        }
        current = face; // leading neutral characters join the first run
    }
    // A line of neutral characters only, such as "12:30", never sets `current` and goes to the
    // base face; an empty line gives no runs.
    if (runStart < line.size())
    {
        runs.push_back({std::string(line.substr(runStart)), current.value_or(m_baseFace)});
    }
    return runs;
}

// Adds the runs' widths, since RenderLines puts them side by side. A missing font counts as zero
// here; RenderLines is where such a text is given up.
int TextRenderer::MeasureLine(std::string_view line, int pixelSize, bool bold)
{
    int total = 0;
    for (const Run& run : SplitRuns(line, pixelSize, bold))
    {
        int w = 0;
        int h = 0;
        if (TTF_Font* font = Font(run.face, bold, pixelSize);
            font != nullptr && TTF_SizeUTF8(font, run.text.c_str(), &w, &h) == 0)
        {
            total += w;
        }
    }
    return total;
}

std::vector<std::string> TextRenderer::Lines(std::string_view utf8, const TextStyle& style)
{
    return TextLayout::BreakLines(utf8, style.wrapWidth,
                                  [&](std::string_view line)
                                  { return MeasureLine(line, style.pixelSize, style.bold); });
}

// Needs two passes, because the surface's size is known only after the last line: the first
// renders the pieces and takes the line metrics, the second copies them into place. `laid` owns
// the pieces, so each way out calls freeAll; the returned surface belongs to the caller.
SDL_Surface* TextRenderer::RenderLines(const std::vector<std::string>& lines, const TextStyle& style)
{
    struct Piece
    {
        SDL_Surface* surface;
        int ascent;
    };
    struct Line
    {
        std::vector<Piece> pieces;
        int width = 0;
        int ascent = 0;
        int height = 0;
    };
    std::vector<Line> laid;
    auto freeAll = [&]
    {
        for (Line& l : laid)
        {
            for (Piece& p : l.pieces)
            {
                SDL_FreeSurface(p.surface);
            }
        }
    };
    const SDL_Color color = ToSdl(style.color);
    int width = 0;
    int height = 0;
    for (const std::string& text : lines)
    {
        Line& line = laid.emplace_back();
        std::vector<Run> runs = SplitRuns(text, style.pixelSize, style.bold);
        if (runs.empty())
        {
            runs.push_back({"", m_baseFace}); // a blank line is as tall as the base font's
        }
        for (const Run& run : runs)
        {
            TTF_Font* font = Font(run.face, style.bold, style.pixelSize);
            if (font == nullptr)
            {
                freeAll();
                return nullptr;
            }
            line.ascent = std::max(line.ascent, TTF_FontAscent(font));
            line.height = std::max(line.height, TTF_FontLineSkip(font));
            if (run.text.empty())
            {
                continue;
            }
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.text.c_str(), color);
            if (s != nullptr)
            {
                line.pieces.push_back({s, TTF_FontAscent(font)});
                line.width += s->w;
                line.height = std::max(line.height, s->h);
            }
        }
        width = std::max(width, line.width);
        height += line.height;
    }
    if (width <= 0 || height <= 0)
    {
        freeAll();
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out != nullptr)
    {
        // Fully transparent but in the text's own colour, so linear filtering at the edges mixes
        // the letters with the same colour and not with black.
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, color.r, color.g, color.b, 0));
        int y = 0;
        for (Line& line : laid)
        {
            // Aligned within the widest line, not within wrapWidth: in a surface 200 wide, a line
            // of 120 starts at 40 when centred and at 80 when right-aligned.
            int x = style.align == TextStyle::Align::Center  ? (width - line.width) / 2
                    : style.align == TextStyle::Align::Right ? width - line.width
                                                             : 0;
            for (Piece& p : line.pieces)
            {
                // Copy, not blend: the pieces do not overlap and their alpha is the text's coverage.
                SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
                // Puts the pieces on one baseline: with a line ascent of 30, a piece whose font
                // has 24 starts 6 pixels lower. SDL_BlitSurface writes the clipped rectangle back
                // into dst, so x advances by the surface's own width.
                SDL_Rect dst{x, y + line.ascent - p.ascent, p.surface->w, p.surface->h};
                SDL_BlitSurface(p.surface, nullptr, out, &dst);
                x += p.surface->w;
            }
            y += line.height;
        }
    }
    freeAll();
    return out;
}

SDL_Texture* TextRenderer::Render(std::string_view utf8, const TextStyle& style, int* width, int* height)
{
    if (width != nullptr)
    {
        *width = 0;
    }
    if (height != nullptr)
    {
        *height = 0;
    }
    if (utf8.empty() || style.pixelSize <= 0 || m_renderer == nullptr)
    {
        return nullptr;
    }
    std::string key = CacheKey(utf8, style);
    auto it = m_cache.find(key);
    if (it == m_cache.end())
    {
        SDL_Surface* surface = RenderLines(Lines(utf8, style), style);
        // A failure is not cached: the same text is tried again on the next call.
        if (surface == nullptr)
        {
            return nullptr;
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
        // The size is read before the surface is freed. The entry carries its key so that
        // eviction, which starts from the list, can find the map's record.
        Entry entry{key, texture, surface->w, surface->h};
        SDL_FreeSurface(surface);
        if (texture == nullptr)
        {
            Debug::LogError(std::string("cannot make a text texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        m_lru.push_front(std::move(entry));
        it = m_cache.emplace(std::move(key), m_lru.begin()).first;
        // The new entry sits at the front, so it is the last to go. The map's record is erased
        // before pop_back, which destroys the key used to find it.
        while (m_lru.size() > kCacheLimit)
        {
            SDL_DestroyTexture(m_lru.back().texture);
            m_cache.erase(m_lru.back().key);
            m_lru.pop_back();
        }
    }
    else
    {
        // splice relinks the node without copying it, so the iterator stored in the map stays
        // valid.
        m_lru.splice(m_lru.begin(), m_lru, it->second);
    }
    const Entry& e = *it->second;
    if (width != nullptr)
    {
        *width = e.width;
    }
    if (height != nullptr)
    {
        *height = e.height;
    }
    return e.texture;
}
