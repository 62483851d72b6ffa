#pragma once
// Writes a stage record as a stage text: the keys in the order the game's stage texts have them,
// two-space indents and numbers in their shortest form, so a stage read and written again is the
// same text byte for byte and a changed one diffs by the values that changed.

#include <string>

class MapData;

namespace StageTextWriter
{
std::string Write(const MapData& map);
} // namespace StageTextWriter
