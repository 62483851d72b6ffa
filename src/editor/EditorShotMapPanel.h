#pragma once
// The shot map panel: plays a grid of single shots over the stage panel's layout in a process of its
// own (`tumbleshot --shot-map`, so the editor's scene is left alone and stays responsive), and marks
// over the stage where each shot ended: green for a three-star clear, yellow for a clear with fewer
// stars, orange for a shot that broke some barrels but not all, red for one that broke none. The list says
// how many of the grid clear and which.

#include "editor/ShotMap.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"

#include <string>
#include <sys/types.h>
#include <vector>

class Node;
class UIButton;
class UIText;

class EditorShotMapPanel : public Behaviour
{
    TS_BEHAVIOUR(EditorShotMapPanel)
  public:
    void OnRunButton();
    // Takes a finished map (the child's lines, or cells played here) and marks it.
    void ShowCells(const std::vector<ShotMap::Cell>& cells);
    const std::vector<ShotMap::Cell>& Cells() const { return m_Cells; }
    bool Running() const { return m_pid > 0; }

    // Parts of this panel's own tree, and the marks' layer elsewhere on the canvas (a handle).
    UIButton* m_RunButton = nullptr;
    UIText* m_StatusText = nullptr;
    Handle<Node> m_MarkerLayer;
    ShotMap::Grid m_Grid;

  protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    void Stop();
    void ReadChild();
    void AddMarker(const ShotMap::Cell& cell);
    void ClearMarkers();
    void Summarise();
    std::vector<ShotMap::Cell> m_Cells;
    std::vector<Handle<Node>> m_Markers;
    size_t m_iExpected = 0;
    pid_t m_pid = -1;
    int m_fd = -1;
    std::string m_pending;
    std::string m_strLayoutFile;
};
