#pragma once
// Where broken pieces fly: piece i leaves along the up vector turned counter-clockwise by entry i of
// its table (degrees). Stones, crackers and the barrel use the five-piece table; the lollipop and the
// pot the six-piece one.

#include "data/MacroFunction.h"

#include <array>
#include <cstddef>

namespace BrokenPieceTable
{
inline constexpr std::array<float, 5> FivePieceAngles{45.0f, 20.0f, 0.0f, 340.0f, 315.0f};
inline constexpr std::array<float, 6> SixPieceAngles{60.0f, 30.0f, 0.0f, 330.0f, 300.0f, 270.0f};

inline Vector2 Direction(float angle)
{
    return MacroFunction::OnCalculationVecRot(angle, {0.0f, 1.0f, 0.0f});
}

// Past the end of the table a piece goes straight up, so an oversized template still breaks.
template <size_t N> Vector2 Direction(const std::array<float, N>& table, size_t piece)
{
    return Direction(piece < N ? table[piece] : 0.0f);
}
} // namespace BrokenPieceTable
