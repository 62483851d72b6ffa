#pragma once
// Line breaking for text labels. SDL_ttf's own wrapping only knows spaces and so cuts Thai words
// (written without spaces) anywhere; here lines break at spaces, at Thai word boundaries found by
// libthai, and always at '\n'. A word wider than the line is cut between characters, never
// between a letter and its marks.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace TextLayout
{
// Decodes the code point at byte `i` and moves `i` past it; a broken sequence reads as U+FFFD, one byte.
char32_t NextCodepoint(std::string_view utf8, size_t& i);

bool IsThai(char32_t c);
bool IsHangul(char32_t c);
// Marks that belong to the letter before them (Thai vowel and tone marks, Latin combining accents).
bool IsCombiningMark(char32_t c);

// Byte offsets inside `paragraph` where libthai puts a word boundary; empty without Thai letters
// (or without libthai's dictionary).
std::vector<size_t> ThaiWordBreaks(std::string_view paragraph);

// Byte offsets where a new line may start: after spaces, and at Thai word boundaries. Sorted.
std::vector<size_t> BreakOpportunities(std::string_view paragraph);

// The lines of `text`: split at '\n', then, when wrapWidth > 0, filled greedily so that no line is
// wider than wrapWidth as `measure` reports (a single character wider than that still gets a line).
// Spaces where a line was wrapped are dropped.
std::vector<std::string> BreakLines(std::string_view text, int wrapWidth,
                                    const std::function<int(std::string_view)>& measure);
} // namespace TextLayout
