/*
 * Plays a grid of shots in a child process and marks where each one ended. OnRunButton writes the
 * layout to a temporary file and starts this same program on it, with the child's standard output
 * on a pipe. Update drains the pipe without blocking, and ReadChild turns each whole line into a
 * cell and a mark. LateUpdate then places and colours the marks every frame. Stop ends a run and
 * gives back its process, pipe and file; it comes before each new run, before ShowCells and when
 * the panel is hidden.
 */
#include "editor/EditorShotMapPanel.h"

#include "editor/EditorStagePanel.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

TS_REGISTER(EditorShotMapPanel, Behaviour,
            [](TypeBuilder<EditorShotMapPanel>& t)
            {
                t.Field("m_RunButton", &EditorShotMapPanel::m_RunButton)
                    .Field("m_StatusText", &EditorShotMapPanel::m_StatusText)
                    .Field("m_MarkerLayer", &EditorShotMapPanel::m_MarkerLayer)
                    .Operation("OnRunButton", &EditorShotMapPanel::OnRunButton);
            })

namespace
{
constexpr float kMarkerSize = 26.0f;

// `most`: the barrels a shot that breaks nothing leaves, the most any shot of the map left.
Color ColourOf(const ShotMap::Cell& c, int most)
{
    // Three stars or more are green, a lesser clear yellow. Without a clear, a shot is orange if
    // it left fewer than `most`, else red.
    if (c.cleared)
    {
        return c.stars >= 3 ? Color{0.2f, 0.85f, 0.3f, 0.95f} : Color{1.0f, 0.85f, 0.2f, 0.95f};
    }
    if (c.targetsLeft < most)
    {
        return Color{1.0f, 0.55f, 0.1f, 0.9f}; // broke some, not all
    }
    return Color{0.9f, 0.2f, 0.2f, 0.75f};
}
} // namespace

void EditorShotMapPanel::Awake()
{
    if (m_RunButton != nullptr)
    {
        m_RunButton->OnClick().Add(this, &EditorShotMapPanel::OnRunButton);
    }
}

void EditorShotMapPanel::OnDisable()
{
    Stop();
    ClearMarkers();
}

// Each resource has its own "none" value and is reset once released, so this can be called at any
// time, also twice or after a start that failed halfway. Waiting for the child reaps it, and means
// the layout file is not removed while it still runs.
void EditorShotMapPanel::Stop()
{
    if (m_pid > 0)
    {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    if (m_fd >= 0)
    {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_strLayoutFile.empty())
    {
        std::error_code ec;
        std::filesystem::remove(m_strLayoutFile, ec);
        m_strLayoutFile.clear();
    }
}

void EditorShotMapPanel::OnRunButton()
{
    Stop();
    ClearMarkers();
    m_Cells.clear();
    // A half line left from the run before would otherwise be joined to the first line of this
    // one.
    m_pending.clear();
    EditorStagePanel* stage = EditorStagePanel::Current();
    if (stage == nullptr)
    {
        return;
    }
    const StageLayout& layout = stage->Layout();
    // The child reads the layout from a file of its own, made exclusively in the temporary folder.
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "tumbleshot-shotmap-XXXXXX").string();
    // mkstemp fills in the X's in place, so `pattern` holds the real file name afterwards.
    const int file = ::mkstemp(pattern.data());
    const std::string text = layout.ToText();
    if (file < 0 || ::write(file, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    {
        if (file >= 0)
        {
            ::close(file);
        }
        m_StatusText->SetText("Cannot write the layout for the shot map");
        return;
    }
    ::close(file);
    // From here on Stop removes the file, also when the pipe or the spawn below fails.
    m_strLayoutFile = pattern;

    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
    {
        m_StatusText->SetText("Cannot start the shot map");
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end; the read end is of no use to it and is
    // closed there.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string stageArg = std::to_string(layout.m_iTheme) + "-" + std::to_string(layout.m_iStage);
    char exe[] = "/proc/self/exe";
    std::string a0 = "tumbleshot", a1 = "--shot-map", a3 = "--stage";
    // The arguments point into the local strings, which have to outlive the spawn call; the null
    // ends the list. Theme 2, stage 5 gives: --shot-map, the file, --stage, 2-5.
    std::vector<char*> argv = {
        a0.data(), a1.data(), m_strLayoutFile.data(), a3.data(), const_cast<char*>(stageArg.c_str()),
        nullptr};
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, exe, &actions, nullptr, argv.data(), environ);
    // The parent's own write end is closed next. While it stayed open, the pipe would not report
    // its end and ReadChild could not tell that the child is done.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0)
    {
        ::close(pipeFds[0]);
        m_StatusText->SetText("Cannot start the shot map");
        return;
    }
    m_pid = pid;
    // Made non-blocking, so a read with nothing waiting returns at once instead of holding up the
    // frame.
    m_fd = pipeFds[0];
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    m_iExpected = m_Grid.Shots().size();
    Summarise();
}

void EditorShotMapPanel::ReadChild()
{
    char buf[4096];
    for (;;)
    {
        const ssize_t n = ::read(m_fd, buf, sizeof buf);
        if (n > 0)
        {
            m_pending.append(buf, static_cast<size_t>(n));
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
        {
            // The child is done (or gone): whatever it said is all there is.
            ::waitpid(m_pid, nullptr, 0);
            // Already reaped, so the number is dropped before Stop, which would otherwise signal a
            // process that is no longer ours. Stop leaves m_pending alone, and the last lines are
            // still parsed below.
            m_pid = -1;
            Stop();
        }
        break;
    }
    // Only whole lines are taken; the rest waits for the next read. With "A\nB\nC" pending, A and
    // B are parsed, `at` ends at 4, and "C" stays.
    size_t at = 0;
    for (size_t nl; (nl = m_pending.find('\n', at)) != std::string::npos; at = nl + 1)
    {
        ShotMap::Cell cell;
        if (ShotMap::FromLine(m_pending.substr(at, nl - at), cell))
        {
            m_Cells.push_back(cell);
            AddMarker(cell);
        }
    }
    m_pending.erase(0, at);
    Summarise();
}

void EditorShotMapPanel::Update()
{
    if (m_fd >= 0)
    {
        ReadChild();
    }
}

void EditorShotMapPanel::ShowCells(const std::vector<ShotMap::Cell>& cells)
{
    // A run still going would mix its own cells into the ones given.
    Stop();
    ClearMarkers();
    m_Cells = cells;
    m_iExpected = cells.size();
    for (const ShotMap::Cell& c : m_Cells)
    {
        AddMarker(c);
    }
    Summarise();
}

void EditorShotMapPanel::AddMarker(const ShotMap::Cell& cell)
{
    // A shot that did not end has no end point to mark. It still counts in the summary.
    if (m_MarkerLayer == nullptr || !cell.ended)
    {
        return;
    }
    Node* marker = GetScene()->CreateNode("Shot", m_MarkerLayer.Get());
    auto* rect = marker->AddComponent<UIRect>();
    // Anchored to the bottom-left corner, so the canvas units LateUpdate computes serve directly
    // as the local position.
    rect->m_vAnchorMin = {0.0f, 0.0f};
    rect->m_vAnchorMax = {0.0f, 0.0f};
    rect->m_vSize = {kMarkerSize, kMarkerSize};
    auto* image = marker->AddComponent<UIImage>();
    // Keeps the marks from catching the pointer over what lies beneath.
    image->m_bRaycastTarget = false;
    m_Markers.emplace_back(marker);
}

void EditorShotMapPanel::ClearMarkers()
{
    for (const Handle<Node>& h : m_Markers)
    {
        if (Node* n = h.Get())
        {
            GetScene()->Destroy(n);
        }
    }
    m_Markers.clear();
}

void EditorShotMapPanel::LateUpdate()
{
    // The marks follow the world under the zoom: canvas units from the canvas's bottom-left.
    const Camera* cam = Camera::Main();
    const Canvas* canvas = m_MarkerLayer != nullptr ? m_MarkerLayer->GetComponentInParent<Canvas>() : nullptr;
    if (cam == nullptr || canvas == nullptr)
    {
        return;
    }
    // Taken afresh each frame, since a later cell can raise it: two shots that left 3 are red
    // while 3 is the most, and turn orange once another leaves 5.
    int most = 0;
    for (const ShotMap::Cell& c : m_Cells)
    {
        most = std::max(most, c.targetsLeft);
    }
    size_t marker = 0;
    for (const ShotMap::Cell& c : m_Cells)
    {
        // Marks pair with cells by order, so this skips the same cells AddMarker does. If the
        // second of three shots did not end, marks 0 and 1 belong to the first and third.
        if (!c.ended || marker >= m_Markers.size())
        {
            continue;
        }
        // The index moves on even when the mark is gone, which keeps the later pairs in step.
        if (Node* n = m_Markers[marker++].Get())
        {
            const Vector2 at = canvas->ScreenToCanvas(cam->WorldToScreenPoint(c.end));
            n->SetLocalPosition({at.x, at.y, 0.0f});
            n->GetComponent<UIImage>()->SetColor(ColourOf(c, most));
        }
    }
}

void EditorShotMapPanel::Summarise()
{
    if (m_StatusText == nullptr)
    {
        return;
    }
    int clear = 0;
    int three = 0;
    std::string which;
    for (const ShotMap::Cell& c : m_Cells)
    {
        clear += c.cleared ? 1 : 0;
        three += c.cleared && c.stars >= 3 ? 1 : 0;
        // The length is tested before adding, so the list stops growing soon after 180 characters,
        // while the counts go on. Angle 45 at power 0.8 adds "45 deg 0.80".
        if (c.cleared && which.size() < 180)
        {
            char shot[32];
            std::snprintf(shot, sizeof shot, "%s%g deg %.2f", which.empty() ? "" : ", ", c.angle, c.power);
            which += shot;
        }
    }
    char line[160];
    std::snprintf(line, sizeof line, "%s%zu of %zu shots played\n%d clear (%d with three stars)\n",
                  Running() ? "Playing... " : "", m_Cells.size(), m_iExpected, clear, three);
    m_StatusText->SetText(std::string(line) + (which.empty() ? "" : "Clearing: " + which));
}
