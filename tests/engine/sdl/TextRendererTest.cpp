// Text labels drawn headless (dummy video driver, software renderer) with the Debian fonts.

#include "engine/sdl/TextRenderer.h"

#include "engine/Debug.h"
#include "engine/sdl/SdlApp.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
// Renders labels into an offscreen 640 x 240 window and checks them from two sides: what
// TextRenderer reports (sizes, split lines, font runs, cache state) and which pixels really light
// up. The fixture opens the window before each test, and every test then builds its own
// TextRenderer on that window's renderer. As those are locals of the test body, they are gone
// before the window they draw with. Ink is found by copying a texture to the top-left corner over
// black and reading the screen back.
class TextRendererTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        AppOptions options;
        options.width = 640;
        options.height = 240;
        options.offscreen = true;
        options.audio = false;
        // A fatal failure here makes gtest skip the test body, so no test asks a window that
        // failed to open for its renderer.
        ASSERT_TRUE(m_app.Open(options));
    }

    // Draws the texture at the top-left corner over black and counts the pixels that pass `test`.
    int CountDrawn(SDL_Texture* texture, int w, int h, const std::function<bool(Uint8, Uint8, Uint8)>& test)
    {
        SDL_Renderer* r = m_app.Renderer();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        // With w and h as Render gave them the copy is one to one; another size would scale the
        // glyphs and change the count.
        SDL_Rect dst{0, 0, w, h};
        SDL_RenderCopy(r, texture, nullptr, &dst);
        std::vector<Uint32> pixels(static_cast<size_t>(640 * 240));
        // A null rectangle reads the whole target, so the buffer and the row length of 640 * 4
        // bytes have to match the window size set in SetUp.
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 640 * 4);
        return static_cast<int>(std::count_if(
            pixels.begin(), pixels.end(),
            [&](Uint32 p) {
                // The pixel is packed as alpha, red, green, blue from the top byte down, and each
                // cast keeps the lowest byte: 0xFFC80A05 gives red 200, green 10, blue 5.
                return test(static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p));
            }));
    }

    SdlApp m_app;
};

TEST_F(TextRendererTest, EnglishTextDrawsInItsColourAndIsCached)
{
    TextRenderer text(m_app.Renderer(), Language::English);
    TextStyle style;
    style.pixelSize = 32;
    style.color = {1, 0, 0, 1};
    int w = 0;
    int h = 0;
    SDL_Texture* tex = text.Render("Hello, world", style, &w, &h);
    ASSERT_NE(tex, nullptr);
    EXPECT_GT(w, 100);
    EXPECT_LT(w, 400);
    EXPECT_GE(h, 32);
    EXPECT_LT(h, 64);
    EXPECT_GT(CountDrawn(tex, w, h, [](Uint8 r, Uint8 g, Uint8 b) { return r > 200 && g < 40 && b < 40; }),
              100);
    // Smoothed glyph edges over black only darken the red, so any green or blue would mean a wrong
    // colour.
    EXPECT_EQ(CountDrawn(tex, w, h, [](Uint8, Uint8 g, Uint8 b) { return g > 40 || b > 40; }), 0);

    // The same text and style is the same texture; a new colour or weight is another one.
    EXPECT_EQ(text.Render("Hello, world", style, &w, &h), tex);
    EXPECT_EQ(text.CachedCount(), 1u);
    TextStyle green = style;
    green.color = {0, 1, 0, 1};
    SDL_Texture* greenTex = text.Render("Hello, world", green, &w, &h);
    ASSERT_NE(greenTex, nullptr);
    EXPECT_NE(greenTex, tex);
    EXPECT_GT(CountDrawn(greenTex, w, h, [](Uint8 r, Uint8 g, Uint8) { return g > 200 && r < 40; }), 100);
    TextStyle bold = style;
    bold.bold = true;
    int boldW = 0;
    ASSERT_NE(text.Render("Hello, world", bold, &boldW, nullptr), nullptr);
    // w was last written by the green label, which has the same text and weight as the red one, so
    // this compares bold with regular.
    EXPECT_GT(boldW, w); // DejaVu Sans Bold is wider
    // Red, green and bold make three entries; the repeated red call added none.
    EXPECT_EQ(text.CachedCount(), 3u);
    text.Clear();
    EXPECT_EQ(text.CachedCount(), 0u);
}

TEST_F(TextRendererTest, LongLinesWrapWithinTheWidthAndLinesAlign)
{
    TextRenderer text(m_app.Renderer(), Language::English);
    TextStyle style;
    style.pixelSize = 24;
    const char* line = "Break every barrel with the balls you have left to clear the stage";
    int oneW = 0;
    int oneH = 0;
    ASSERT_NE(text.Render(line, style, &oneW, &oneH), nullptr);
    // The line has to be wider than the wrap width used next, or the wrapping checks would prove
    // nothing.
    ASSERT_GT(oneW, 300);

    style.wrapWidth = 300;
    int w = 0;
    int h = 0;
    ASSERT_NE(text.Render(line, style, &w, &h), nullptr);
    EXPECT_LE(w, 300);
    EXPECT_GT(w, 150); // wrapped at words, not at every word
    EXPECT_GE(h, 2 * oneH);
    const std::vector<std::string> lines = text.Lines(line, style);
    ASSERT_GE(lines.size(), 2u);
    for (const std::string& l : lines)
    {
        int lw = 0;
        // Each line is measured alone with wrapping off (the 0), so its natural width has to fit
        // the limit.
        ASSERT_NE(text.Render(l, TextStyle{24, false, {}, 0, TextStyle::Align::Left}, &lw, nullptr), nullptr);
        EXPECT_LE(lw, 300) << l;
    }
    // Lines stack with no extra gap: three lines of 28 pixels would have to give exactly 84.
    EXPECT_EQ(h, static_cast<int>(lines.size()) * oneH);

    // A short line under a long one sits left, centred or right.
    const auto inkStart = [&](TextStyle::Align align)
    {
        TextStyle s{24, false, {1, 1, 1, 1}, 0, align};
        int tw = 0;
        int th = 0;
        SDL_Texture* tex = text.Render("a much longer first line\ni", s, &tw, &th);
        SDL_Renderer* r = m_app.Renderer();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_Rect dst{0, 0, tw, th};
        SDL_RenderCopy(r, tex, nullptr, &dst);
        for (int x = 0; x < tw; ++x)
        {
            // Only the lower half is searched, where the lone "i" sits. Columns go left to right,
            // so the first lit one is the letter's left edge, returned as a share of the texture's
            // width.
            for (int y = th / 2; y < th; ++y)
            {
                // PixelAt counts y from the bottom while the texture was placed from the top,
                // hence the flip: row 40 from the top is y 199.
                if (m_app.PixelAt(x, 240 - 1 - y).r > 0.5f)
                {
                    return static_cast<float>(x) / static_cast<float>(tw);
                }
            }
        }
        return -1.0f;
    };
    EXPECT_LT(inkStart(TextStyle::Align::Left), 0.1f);
    EXPECT_NEAR(inkStart(TextStyle::Align::Center), 0.5f, 0.1f);
    EXPECT_GT(inkStart(TextStyle::Align::Right), 0.9f);
}

TEST_F(TextRendererTest, ThaiWrapsOnlyBetweenWords)
{
    TextRenderer text(m_app.Renderer(), Language::Thai);
    const std::vector<std::string> words = {"ฉัน", "ชอบ", "กิน", "ข้าว", "ที่", "บ้าน", "ของ", "แม่", "ทุก", "วัน"};
    std::string sentence;
    std::vector<size_t> wordEnds;
    for (const std::string& w : words)
    {
        sentence += w;
        // Ends are byte offsets, not letter counts. Thai letters take three bytes in UTF-8, so the
        // first two words end at 9 and 18.
        wordEnds.push_back(sentence.size());
    }
    TextStyle style;
    style.pixelSize = 32;
    style.wrapWidth = 150;
    const std::vector<std::string> lines = text.Lines(sentence, style);
    ASSERT_GE(lines.size(), 3u);
    size_t at = 0;
    for (const std::string& l : lines)
    {
        // The running total is the offset where this line was cut, and it must be one of the word
        // ends. This works because the sentence has no spaces that a break could drop.
        at += l.size();
        EXPECT_NE(std::find(wordEnds.begin(), wordEnds.end(), at), wordEnds.end())
            << "cut inside a word: " << l;
    }
    EXPECT_EQ(at, sentence.size());
    int w = 0;
    int h = 0;
    ASSERT_NE(text.Render(sentence, style, &w, &h), nullptr);
    EXPECT_LE(w, 150);
    EXPECT_EQ(text.SplitRuns(sentence, 32, false).front().face, FontFace::Thai);
}

TEST_F(TextRendererTest, EachScriptGetsAFontThatHasItsLetters)
{
    TextRenderer english(m_app.Renderer(), Language::English);
    TextStyle style;
    int w = 0;
    int h = 0;
    // A Korean name in an English game still draws in the Korean font.
    EXPECT_NE(english.Render("골드 100개", style, &w, &h), nullptr);
    EXPECT_GT(w, 0);
    const auto runs = english.SplitRuns("Gold: 골드 ∞ ทอง", 32, false);
    // The space after the infinity sign must not join the Thai run, whose text is checked exactly
    // below.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "Gold: ");
    EXPECT_EQ(runs[0].face, FontFace::Latin);
    EXPECT_EQ(runs[1].face, FontFace::Korean);
    EXPECT_EQ(runs[2].face, FontFace::Latin);
    EXPECT_EQ(runs[3].text, "ทอง");
    EXPECT_EQ(runs[3].face, FontFace::Thai);
    ASSERT_TRUE(english.FontFile(FontFace::Korean, false));
    EXPECT_EQ(english.FontFile(FontFace::Korean, false)->filename(), "NanumGothic.ttf");
    EXPECT_EQ(english.FontFile(FontFace::Korean, true)->filename(), "NanumGothicBold.ttf");
    EXPECT_EQ(english.FontFile(FontFace::Thai, true)->filename(), "Loma-Bold.ttf");
    EXPECT_EQ(english.FontFile(FontFace::Latin, false)->filename(), "DejaVuSans.ttf");

    // The infinity sign draws with a font that really has it, whatever the language.
    for (Language language : {Language::English, Language::Korean, Language::Thai, Language::Vietnamese})
    {
        TextRenderer text(m_app.Renderer(), language);
        ASSERT_NE(text.Render("∞", style, &w, &h), nullptr);
        const auto inf = text.SplitRuns("∞", 32, false);
        ASSERT_EQ(inf.size(), 1u);
        // Opens the chosen file directly, because a font lacking the sign could still draw a
        // placeholder box and give a texture.
        TTF_Font* font = TTF_OpenFont(text.FontFile(inf[0].face, false)->c_str(), 32);
        ASSERT_NE(font, nullptr);
        EXPECT_NE(TTF_GlyphIsProvided32(font, U'∞'), 0) << static_cast<int>(language);
        TTF_CloseFont(font);
    }
    // Vietnamese letters come out of DejaVu.
    TextRenderer vietnamese(m_app.Renderer(), Language::Vietnamese);
    // A single run means no accented letter was sent to a different face.
    EXPECT_EQ(vietnamese.SplitRuns("Tiếng Việt", 32, false).size(), 1u);
    EXPECT_NE(vietnamese.Render("Tiếng Việt", style, &w, &h), nullptr);
}

TEST_F(TextRendererTest, NothingToDrawGivesNoTexture)
{
    TextRenderer text(m_app.Renderer(), Language::English);
    TextStyle style;
    // Starting from 7 shows that Render itself writes the zeros, even when it returns no texture.
    int w = 7;
    int h = 7;
    EXPECT_EQ(text.Render("", style, &w, &h), nullptr);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(text.Render("\n\n", style, &w, &h), nullptr);
    EXPECT_EQ(text.CachedCount(), 0u);

    // Without the fonts: one log line, no text, no crash.
    const auto empty =
        std::filesystem::temp_directory_path() / ("tumbleshot-nofonts-" + std::to_string(::getpid()));
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    std::filesystem::create_directories(empty);
    // Earlier log lines must go first, as the count below expects exactly one.
    Debug::ClearCapture();
    {
        TextRenderer bare(m_app.Renderer(), Language::English, empty);
        EXPECT_EQ(bare.Render("Hello", style, &w, &h), nullptr);
        // A different text, so the single log line can't be explained by the same label being
        // asked for twice.
        EXPECT_EQ(bare.Render("Hello again", style, &w, &h), nullptr);
        EXPECT_EQ(w, 0);
    }
    const auto& lines = Debug::Captured();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("DejaVu Sans") != std::string::npos; }),
              1);
    std::filesystem::remove_all(empty);
}

TEST_F(TextRendererTest, CacheKeepsTheRecentlyUsedTexts)
{
    TextRenderer text(m_app.Renderer(), Language::English);
    TextStyle style;
    style.pixelSize = 12;
    ASSERT_NE(text.Render("keep", style, nullptr, nullptr), nullptr);
    for (size_t i = 0; i < TextRenderer::kCacheLimit + 40; ++i)
    {
        ASSERT_NE(text.Render(std::to_string(i), style, nullptr, nullptr), nullptr);
        if (i % 50 == 0)
        {
            // At most 50 new texts come between two uses, so "keep" stays in as long as the limit
            // is above 50.
            text.Render("keep", style, nullptr, nullptr); // used now and then: never the oldest
        }
    }
    EXPECT_EQ(text.CachedCount(), TextRenderer::kCacheLimit);
    EXPECT_TRUE(text.IsCached("keep", style));
    // With "keep", 41 more texts than the limit were drawn, so the oldest unused ones, "0" first,
    // had to go.
    EXPECT_FALSE(text.IsCached("0", style));
    EXPECT_TRUE(text.IsCached(std::to_string(TextRenderer::kCacheLimit + 39), style));
}

// Two renderers share SDL_ttf: closing one leaves the other working.
TEST_F(TextRendererTest, RenderersShareTheFontLibrary)
{
    // Held by pointer so that it can be destroyed while the second renderer is still alive.
    auto first = std::make_unique<TextRenderer>(m_app.Renderer(), Language::English);
    TextRenderer second(m_app.Renderer(), Language::English);
    first.reset();
    EXPECT_NE(TTF_WasInit(), 0);
    EXPECT_NE(second.Render("still here", TextStyle{}, nullptr, nullptr), nullptr);
}
} // namespace
