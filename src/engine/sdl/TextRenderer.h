#pragma once
// Text labels drawn with SDL_ttf into cached textures. SDL_ttf has no font fallback, so each run
// of a line goes to a font that has its letters: Nanum Gothic for Hangul, Loma for Thai, DejaVu
// Sans for the rest (and for signs like "∞" the language's font lacks). The device language picks
// the font of everything that is not Hangul or Thai. Lines are broken by TextLayout.

#include "engine/Language.h"
#include "engine/Math.h"

#include <filesystem>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

struct TextStyle
{
    enum class Align
    {
        Left,
        Center,
        Right
    };
    int pixelSize = 32;
    bool bold = false;
    Color color;
    int wrapWidth = 0; // pixels; 0: lines break at '\n' only
    Align align = Align::Left;
};

enum class FontFace
{
    Latin, // DejaVu Sans: English, Vietnamese, everything else
    Korean,
    Thai
};

class TextRenderer
{
  public:
    static constexpr size_t kCacheLimit = 256;

    // `fontRoot` is where the Debian font packages put their files.
    explicit TextRenderer(SDL_Renderer* renderer, Language language = DeviceLanguage(),
                          std::filesystem::path fontRoot = "/usr/share/fonts");
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The text drawn in the style, owned by this renderer: valid until Clear(), destruction, or
    // kCacheLimit other texts rendered after it, so draw it this frame rather than keep it.
    // Null (and 0 x 0) for an empty text or when a font it needs is missing.
    SDL_Texture* Render(std::string_view utf8, const TextStyle& style, int* width, int* height);
    void Clear();
    size_t CachedCount() const { return m_lru.size(); }
    bool IsCached(std::string_view utf8, const TextStyle& style) const;

    struct Run
    {
        std::string text;
        FontFace face;
    };
    // One line cut into runs that each draw with one font.
    std::vector<Run> SplitRuns(std::string_view line, int pixelSize, bool bold);
    std::vector<std::string> Lines(std::string_view utf8, const TextStyle& style);
    // The font file of a face (the regular one when the package has no bold); none when missing.
    std::optional<std::filesystem::path> FontFile(FontFace face, bool bold) const;

  private:
    TTF_Font* Font(FontFace face, bool bold, int pixelSize);
    int MeasureLine(std::string_view line, int pixelSize, bool bold);
    // Null when a font the text needs is missing or nothing would show.
    SDL_Surface* RenderLines(const std::vector<std::string>& lines, const TextStyle& style);

    struct Entry
    {
        std::string key;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    SDL_Renderer* m_renderer;
    std::filesystem::path m_fontRoot;
    FontFace m_baseFace;
    std::map<std::tuple<FontFace, bool, int>, TTF_Font*> m_fonts; // null: could not be opened
    std::map<FontFace, bool> m_reportedMissing;                   // one log line per missing font
    std::list<Entry> m_lru;                                       // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> m_cache;
};
