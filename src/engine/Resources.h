#pragma once
// Resources live under content/ and are named by path without extension
// ("Data/Stage0/StageData0-3", "Player/Ball"). Folders list their items sorted by file name.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Resources
{
// The content folder: the one set here, else $TUMBLESHOT_CONTENT_DIR, else ../share/tumbleshot/content
// beside the executable when installed, else the build's source tree.
const std::filesystem::path& Root();
void SetRoot(const std::filesystem::path& root);

// Names come from content and stage texts: a name that is empty, absolute, or climbs out with ".."
// would leave the content folder, and is refused.
bool SafeName(std::string_view name);

// The text of a resource: the first of name.json, name.txt, name.csv, name (exactly) that exists.
std::optional<std::string> LoadText(std::string_view name);
// The file behind a resource with one of the given extensions (".svg", ".png" ...), in that order.
std::optional<std::filesystem::path> FindFile(std::string_view name,
                                              const std::vector<std::string>& extensions);
std::optional<std::filesystem::path> FindSprite(std::string_view name);
// The size in pixels a sprite is drawn at: an SVG's root width and height, or a PNG's. Empty when the
// sprite is missing or its size cannot be read.
std::optional<std::pair<float, float>> SpritePixelSize(std::string_view name);
// Whether the sprite exists; answers from memory after the first ask (asked during play).
bool HasSprite(std::string_view name);
std::optional<std::filesystem::path> FindSound(std::string_view name);

// Names ("Folder/Item") of the items directly in a folder with one of the extensions, sorted by file
// name; empty when the folder does not exist.
std::vector<std::string> ListFolder(std::string_view folder, const std::vector<std::string>& extensions);
} // namespace Resources
