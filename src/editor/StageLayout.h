#pragma once
// The stage being authored in the editor: the header of its stage text and one entry per object,
// each with the editor's copy of its template. Opening a text places a copy per entry; saving reads
// the copies' places back into the entries (a copy left alone keeps its entry's numbers exactly,
// so a stage opened and saved unchanged is the same text).

#include "data/JsonObjectParent.h"
#include "data/MapData.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Node;
class Scene;

class StageLayout
{
  public:
    struct Entry
    {
        JsonObjectParent record;
        Handle<Node> copy;
        Vector3 placedPosition; // where the copy was put, to tell whether it was moved
        float placedRotation = 0.0f;
    };

    // The template an entry places in theme `theme` ("0Stage/Floor/LongFloor"), "" for a kind the
    // game places nothing for.
    static std::string TemplateName(const JsonObjectParent& record, int theme);
    // The template folder of a kind in a theme ("0Stage/Floor"), "" for none.
    static std::string FolderOf(ObjectType kind, int theme);

    // Replaces the layout with a stage text; false with `error` set (and the layout kept) when the
    // text is refused.
    bool Open(Scene& scene, std::string_view text, int theme, int stage, std::string& error);
    // An empty stage of theme `theme`: the normal view, three balls, nothing placed.
    void New(Scene& scene, int theme, int stage);
    // Adds an entry of `kind` with template `name` at `position`, and its copy.
    Entry* Place(Scene& scene, ObjectType kind, const std::string& name, Vector2 position);
    void Remove(Scene& scene, size_t index);
    void Clear(Scene& scene);

    // The stage record with the copies' current places.
    MapData ToMapData() const;
    std::string ToText() const;

    // The world rectangle the stage shows (the camera's map): normal or tall.
    Vector2 MapMin() const;
    Vector2 MapMax() const;
    bool IsTall() const;

    // The entry whose copy holds `node` (the copy or a part of it), or null.
    const Entry* EntryOf(const Node* node) const;

    int m_iTheme = 0;
    int m_iStage = 0;
    MapData m_Header; // its list stays empty: the entries live in m_Entries
    std::vector<Entry> m_Entries;

  private:
    void MakeCopy(Scene& scene, Entry& entry);
};
