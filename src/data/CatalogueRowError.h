#pragma once
// The one log line for a catalogue row the game cannot use.

#include "engine/Debug.h"

#include <string>
#include <string_view>

namespace CatalogueRowError
{
inline void Log(std::string_view where, int rowNumber, const std::string& problem)
{
    Debug::LogError("catalogue " + std::string(where) + " row " + std::to_string(rowNumber) + ": " + problem +
                    "; row skipped");
}
} // namespace CatalogueRowError
