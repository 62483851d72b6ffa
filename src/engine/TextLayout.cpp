/*
 * Splits text into lines that fit a given width, as measured by the caller's function. BreakLines
 * cuts the text at newlines and hands each paragraph to WrapParagraph, which fills lines greedily
 * from the break points that BreakOpportunities gathers after spaces and, through libthai, between
 * Thai words. Positions are byte offsets into the UTF-8 text, and NextCodepoint moves them from
 * one character to the next.
 */
#include "engine/TextLayout.h"

#include "engine/Debug.h"

#include <algorithm>
#include <memory>
#include <thai/thbrk.h>

namespace
{
struct BreakerDeleter
{
    void operator()(ThBrk* brk) const { th_brk_delete(brk); }
};

// One dictionary for the process: loading it takes a while and it never changes.
ThBrk* Breaker()
{
    static std::unique_ptr<ThBrk, BreakerDeleter> breaker;
    static bool tried = false;
    if (!tried)
    {
        // Set before the attempt, so a missing dictionary is looked for and logged just once.
        tried = true;
        breaker.reset(th_brk_new(nullptr));
        if (!breaker)
        {
            Debug::LogWarning("libthai has no word dictionary: Thai lines break at spaces only");
        }
    }
    return breaker.get();
}

bool IsSpace(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

std::string_view TrimRight(std::string_view s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    {
        s.remove_suffix(1);
    }
    return s;
}

// The byte length of the characters at `start` (each with its marks) that fit in `width`; at least one.
size_t FittingPrefix(std::string_view s, size_t start, size_t end, int width,
                     const std::function<int(std::string_view)>& measure)
{
    // The width is tested only once this is above 0, so a character wider than the line still gets
    // through and the caller moves on. At 10 units a character and a width of 25, "abcd" gives 2.
    size_t fit = 0;
    size_t i = start;
    while (i < end)
    {
        size_t next = i;
        TextLayout::NextCodepoint(s, next);
        while (next < end)
        {
            size_t after = next;
            if (!TextLayout::IsCombiningMark(TextLayout::NextCodepoint(s, after)))
            {
                break;
            }
            next = after;
        }
        if (fit > 0 && measure(s.substr(start, next - start)) > width)
        {
            break;
        }
        fit = next - start;
        i = next;
    }
    return fit;
}

// Takes the furthest break point whose text fits, not counting trailing spaces. At one unit a
// character and a width of 5, "ab cd ef" has ends 3, 6 and 8: up to 6 it measures 5 and fits, up
// to 8 it does not, so the lines are "ab cd" and "ef".
void WrapParagraph(std::string_view para, int wrapWidth, const std::function<int(std::string_view)>& measure,
                   std::vector<std::string>& lines)
{
    std::vector<size_t> ends = TextLayout::BreakOpportunities(para);
    // The paragraph's end closes the sorted list, so upper_bound below finds an entry for each
    // start inside the paragraph.
    ends.push_back(para.size());
    size_t start = 0;
    while (start < para.size())
    {
        size_t best = start;
        for (size_t e : ends)
        {
            if (e <= start)
            {
                continue;
            }
            if (measure(TrimRight(para.substr(start, e - start))) > wrapWidth)
            {
                break;
            }
            best = e;
        }
        if (best == start)
        {
            // The next word alone is too wide: cut it where the line is full.
            const size_t wordEnd = *std::upper_bound(ends.begin(), ends.end(), start);
            best = start + FittingPrefix(para, start, wordEnd, wrapWidth, measure);
        }
        lines.emplace_back(TrimRight(para.substr(start, best - start)));
        start = best;
        // Spaces after a cut word start no new line of their own.
        while (start < para.size() && (para[start] == ' ' || para[start] == '\t'))
        {
            ++start;
        }
    }
}
} // namespace

namespace TextLayout
{
// Decodes the character at `i`, which must lie inside `s`, and moves `i` past it: the bytes E0 B8
// 81 give U+0E01 and move it by 3. A bad lead byte, a cut-off sequence or a wrong continuation
// byte gives U+FFFD and moves it by one, so loops over damaged text still end.
char32_t NextCodepoint(std::string_view s, size_t& i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    int extra = 0;
    char32_t c = 0;
    if (b0 < 0x80)
    {
        ++i;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0)
    {
        extra = 1;
        c = b0 & 0x1F;
    }
    else if ((b0 & 0xF0) == 0xE0)
    {
        extra = 2;
        c = b0 & 0x0F;
    }
    else if ((b0 & 0xF8) == 0xF0)
    {
        extra = 3;
        c = b0 & 0x07;
    }
    else
    {
        ++i;
        return U'\uFFFD';
    }
    if (i + static_cast<size_t>(extra) >= s.size())
    {
        ++i;
        return U'\uFFFD';
    }
    for (int k = 1; k <= extra; ++k)
    {
        const unsigned char b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80)
        {
            ++i;
            return U'\uFFFD';
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return c;
}

bool IsThai(char32_t c)
{
    return c >= 0x0E01 && c <= 0x0E5B;
}

bool IsHangul(char32_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF);
}

// Thai vowels and tone signs that sit above or below a letter, and the general combining accents;
// FittingPrefix keeps them with the character before. Thai vowels with a width of their own, such
// as U+0E32, are not among them.
bool IsCombiningMark(char32_t c)
{
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) ||
           (c >= 0x0300 && c <= 0x036F);
}

std::vector<size_t> ThaiWordBreaks(std::string_view para)
{
    // libthai reads TIS-620, one byte a character: Thai letters map into 0xA1..0xFB, ASCII stays,
    // anything else stands in as a Latin letter so that character positions still line up.
    std::string tis;
    std::vector<size_t> offsets; // byte offset of each character
    bool hasThai = false;
    for (size_t i = 0; i < para.size();)
    {
        offsets.push_back(i);
        const char32_t c = NextCodepoint(para, i);
        if (IsThai(c))
        {
            hasThai = true;
            tis += static_cast<char>(c - 0x0E00 + 0xA0);
        }
        else
        {
            tis += c < 0x80 ? static_cast<char>(c) : 'x';
        }
    }
    // Leaves before Breaker is called, so text without Thai does not load the dictionary.
    if (!hasThai)
    {
        return {};
    }
    ThBrk* brk = Breaker();
    if (brk == nullptr)
    {
        return {};
    }
    std::vector<int> pos(tis.size() + 1);
    const int n =
        th_brk_find_breaks(brk, reinterpret_cast<const thchar_t*>(tis.c_str()), pos.data(), pos.size());
    std::vector<size_t> breaks;
    for (int k = 0; k < n; ++k)
    {
        const auto p = static_cast<size_t>(pos[static_cast<size_t>(k)]);
        // libthai answers in characters, and offsets turns that into bytes: a Thai letter takes
        // three, so character 2 of an all-Thai text starts at byte 6. The start and end of the
        // paragraph are not break points.
        if (p > 0 && p < offsets.size())
        {
            breaks.push_back(offsets[p]);
        }
    }
    return breaks;
}

std::vector<size_t> BreakOpportunities(std::string_view para)
{
    std::vector<size_t> ops = ThaiWordBreaks(para);
    bool afterSpace = false;
    for (size_t i = 0; i < para.size();)
    {
        const size_t at = i;
        const bool space = IsSpace(NextCodepoint(para, i));
        // The break goes at the first character after a run of spaces: "ab  cd" gives 4.
        if (!space && afterSpace && at > 0)
        {
            ops.push_back(at);
        }
        afterSpace = space;
    }
    std::sort(ops.begin(), ops.end());
    ops.erase(std::unique(ops.begin(), ops.end()), ops.end());
    // libthai also breaks right after a space; the line then starts at the next word instead.
    std::erase_if(ops, [&](size_t p) { return p < para.size() && (para[p] == ' ' || para[p] == '\t'); });
    return ops;
}

std::vector<std::string> BreakLines(std::string_view text, int wrapWidth,
                                    const std::function<int(std::string_view)>& measure)
{
    std::vector<std::string> lines;
    if (text.empty())
    {
        return lines;
    }
    size_t start = 0;
    while (true)
    {
        // A newline at the end of the text yields one more, empty line: "a\n" gives "a" and "".
        const size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!para.empty() && para.back() == '\r')
        {
            para.remove_suffix(1);
        }
        // A width of zero or less turns wrapping off.
        if (wrapWidth <= 0 || para.empty())
        {
            lines.emplace_back(para); // an empty paragraph is a blank line
        }
        else
        {
            WrapParagraph(para, wrapWidth, measure, lines);
        }
        if (nl == std::string_view::npos)
        {
            break;
        }
        start = nl + 1;
    }
    return lines;
}
} // namespace TextLayout
