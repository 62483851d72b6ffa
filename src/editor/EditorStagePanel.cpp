/*
 * Turns the stage controls' events into edits of one StageLayout and writes that layout out as a
 * text file. The theme drives the other lists: a change of theme refills the stage and template
 * lists. The open and place handlers use the selected row as an index into m_Stages or
 * m_Templates, so those vectors must be refilled together with their dropdowns. Awake hooks up the
 * events, and Start fills the lists and begins an empty stage if none is loaded by then. Theme()
 * is what the list shows, while Save goes by the numbers kept in the layout, so browsing another
 * theme does not change where an open stage is saved.
 */
#include "editor/EditorStagePanel.h"

#include "editor/ToolObjectManager.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

TS_REGISTER(EditorStagePanel, Behaviour,
            [](TypeBuilder<EditorStagePanel>& t)
            {
                t.Field("m_ThemeDropdown", &EditorStagePanel::m_ThemeDropdown)
                    .Field("m_StageDropdown", &EditorStagePanel::m_StageDropdown)
                    .Field("m_OpenButton", &EditorStagePanel::m_OpenButton)
                    .Field("m_NewButton", &EditorStagePanel::m_NewButton)
                    .Field("m_SaveButton", &EditorStagePanel::m_SaveButton)
                    .Field("m_KindDropdown", &EditorStagePanel::m_KindDropdown)
                    .Field("m_TemplateDropdown", &EditorStagePanel::m_TemplateDropdown)
                    .Field("m_PlaceButton", &EditorStagePanel::m_PlaceButton)
                    .Field("m_RemoveButton", &EditorStagePanel::m_RemoveButton)
                    .Field("m_BallSlider", &EditorStagePanel::m_BallSlider)
                    .Field("m_BallText", &EditorStagePanel::m_BallText)
                    .Field("m_StatusText", &EditorStagePanel::m_StatusText);
            })

namespace
{
// Set by the first panel to wake and cleared only by that same panel, so a second one neither
// takes its place nor clears it when destroyed.
EditorStagePanel* g_current = nullptr;

// The kinds an author places, in the kind list's order.
constexpr ObjectType kKinds[] = {ObjectType::Floor, ObjectType::ObstructionObject, ObjectType::GoalInObject,
                                 ObjectType::Cannon, ObjectType::PuzzleObject};

// Theme 1, stage 4 gives "Data/Stage1/StageData1-4".
std::string StageResource(int theme, int stage)
{
    const std::string t = std::to_string(theme);
    return "Data/Stage" + t + "/StageData" + t + "-" + std::to_string(stage);
}

// Uses the same numbers as the shipped name, but all themes share one folder: theme 1, stage 4 is
// StageData1-4.json.
std::filesystem::path SavedPath(int theme, int stage)
{
    return EditorStagePanel::SaveFolder() /
           ("StageData" + std::to_string(theme) + "-" + std::to_string(stage) + ".json");
}

// Counts up from stage 0 until a text is not found, so the numbers must run without a gap: with 0,
// 1 and 3 present the count is 2. The count is also the first number past the shipped stages,
// which Start and OnNewButton give to a new stage.
int ShippedCount(int theme)
{
    int n = 0;
    while (Resources::LoadText(StageResource(theme, n)))
    {
        ++n;
    }
    return n;
}

// A button left unset is skipped, so the panel works without it; the lists and the slider are
// checked in Awake instead.
template <class T, class M> void Hook(UIButton* button, T* target, M method)
{
    if (button != nullptr)
    {
        button->OnClick().Add(target, method);
    }
}
} // namespace

std::filesystem::path EditorStagePanel::SaveFolder()
{
    return Storage::DataDir() / "editor";
}

EditorStagePanel* EditorStagePanel::Current()
{
    return g_current;
}

void EditorStagePanel::Awake()
{
    if (g_current == nullptr)
    {
        g_current = this;
    }
    // The handlers go through these parts with few null checks of their own, so no event is hooked
    // up unless all five are set.
    if (m_ThemeDropdown == nullptr || m_StageDropdown == nullptr || m_KindDropdown == nullptr ||
        m_TemplateDropdown == nullptr || m_BallSlider == nullptr)
    {
        Debug::LogError("EditorStagePanel: a list or the ball slider is not set");
        return;
    }
    m_ThemeDropdown->OnValueChanged().Add(this, &EditorStagePanel::OnThemeChanged);
    m_KindDropdown->OnValueChanged().Add(this, &EditorStagePanel::OnKindChanged);
    m_BallSlider->OnValueChanged().Add(this, &EditorStagePanel::OnBallCountChanged);
    Hook(m_OpenButton, this, &EditorStagePanel::OnOpenButton);
    Hook(m_NewButton, this, &EditorStagePanel::OnNewButton);
    Hook(m_SaveButton, this, &EditorStagePanel::OnSaveButton);
    Hook(m_PlaceButton, this, &EditorStagePanel::OnPlaceButton);
    Hook(m_RemoveButton, this, &EditorStagePanel::OnRemoveButton);
}

void EditorStagePanel::Start()
{
    if (m_ThemeDropdown == nullptr)
    {
        return;
    }
    std::vector<std::string> themes;
    // A theme exists if its stage 0 does. Themes must be numbered from 0 without a gap, because a
    // row's position in the list is used as the theme number.
    for (int t = 0; Resources::LoadText(StageResource(t, 0)); ++t)
    {
        themes.push_back("Theme " + std::to_string(t));
    }
    m_ThemeDropdown->ClearOptions();
    m_ThemeDropdown->AddOptions(themes);
    FillStages();
    FillTemplates();
    // A layout with entries, or with a camera width other than 0, is taken as already opened
    // before Start and is kept.
    if (m_Layout.m_Entries.empty() && m_Layout.m_Header.fCameraSizeX == 0.0f)
    {
        m_Layout.New(*GetScene(), Theme(), ShippedCount(Theme()));
    }
    ShowBallCount();
}

void EditorStagePanel::OnDestroy()
{
    if (g_current == this)
    {
        g_current = nullptr;
    }
}

int EditorStagePanel::Theme() const
{
    return m_ThemeDropdown != nullptr ? m_ThemeDropdown->Value() : 0;
}

// Builds m_Stages and the dropdown's rows side by side, so row i is m_Stages[i]. Shipped stages
// come first, then saved ones; a stage that has both is listed twice, as "0-2" and "0-2 (saved)".
void EditorStagePanel::FillStages()
{
    const int theme = Theme();
    m_Stages.clear();
    std::vector<std::string> names;
    const int shipped = ShippedCount(theme);
    for (int s = 0; s < shipped; ++s)
    {
        m_Stages.push_back({s, false});
        names.push_back(std::to_string(theme) + "-" + std::to_string(s));
    }
    // Saved numbers may have gaps, so each one from 0 to 998 is tried instead of stopping at the
    // first that is missing.
    for (int s = 0; s < 999; ++s)
    {
        // With an error code, a path that cannot be looked at counts as absent instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::exists(SavedPath(theme, s), ec))
        {
            m_Stages.push_back({s, true});
            names.push_back(std::to_string(theme) + "-" + std::to_string(s) + " (saved)");
        }
    }
    m_StageDropdown->ClearOptions();
    m_StageDropdown->AddOptions(names);
}

void EditorStagePanel::FillTemplates()
{
    // The clamp keeps the index inside the five kinds: -1 gives Floor and 7 gives PuzzleObject. A
    // kind added to kKinds needs the 4 raised here and in OnPlaceButton.
    const ObjectType kind = kKinds[std::clamp(m_KindDropdown->Value(), 0, 4)];
    m_Templates.clear();
    std::vector<std::string> names;
    for (const std::string& item : Resources::ListFolder(StageLayout::FolderOf(kind, Theme()), {".json"}))
    {
        // Keeps what follows the last slash. Without a slash rfind gives npos, and npos + 1 is 0,
        // so the whole text stays.
        const std::string name = item.substr(item.rfind('/') + 1);
        m_Templates.push_back(name);
        names.push_back(name);
    }
    m_TemplateDropdown->ClearOptions();
    m_TemplateDropdown->AddOptions(names);
}

void EditorStagePanel::OnThemeChanged()
{
    FillStages();
    FillTemplates();
}

void EditorStagePanel::OnKindChanged()
{
    FillTemplates();
}

void EditorStagePanel::ShowBallCount()
{
    if (m_BallSlider != nullptr)
    {
        // Set silently, because the slider's event leads to OnBallCountChanged, which calls this
        // method again.
        m_BallSlider->SetValueWithoutNotify(static_cast<float>(m_Layout.m_Header.iBallCount));
    }
    if (m_BallText != nullptr)
    {
        m_BallText->SetText("Balls: " + std::to_string(m_Layout.m_Header.iBallCount));
    }
}

void EditorStagePanel::OnBallCountChanged()
{
    // The slider works in floats: 2.6 becomes 3 balls, and ShowBallCount then moves the slider
    // onto the whole number.
    m_Layout.m_Header.iBallCount = static_cast<int>(std::lround(m_BallSlider->Value()));
    ShowBallCount();
}

void EditorStagePanel::SetStatus(const std::string& text)
{
    if (m_StatusText != nullptr)
    {
        m_StatusText->SetText(text);
    }
}

// Reads the text, lets the layout accept or refuse it, and only then brings the lists into line.
// On failure the layout and the lists stay as they were, and `error` comes back with the source in
// front, the same text the status shows.
bool EditorStagePanel::OpenStage(int theme, int stage, bool saved, std::string& error)
{
    std::optional<std::string> text;
    std::string source;
    if (saved)
    {
        source = SavedPath(theme, stage).string();
        text = Storage::ReadFile(source, MapData::kMaxTextBytes, error);
    }
    else
    {
        source = StageResource(theme, stage);
        text = Resources::LoadText(source);
        if (!text)
        {
            error = "no stage " + source;
        }
    }
    if (!text || !m_Layout.Open(*GetScene(), *text, theme, stage, error))
    {
        error = source + ": " + error;
        SetStatus(error);
        return false;
    }
    // Not the silent setter used below: OnThemeChanged has to refill m_Stages with the new theme's
    // stages before the loop searches them.
    if (m_ThemeDropdown != nullptr && m_ThemeDropdown->Value() != theme)
    {
        m_ThemeDropdown->SetValue(theme);
    }
    for (size_t i = 0; i < m_Stages.size(); ++i)
    {
        // One number can be in the list twice, so the saved flag must match too. If no row
        // matches, the selection is left alone.
        if (m_Stages[i].stage == stage && m_Stages[i].saved == saved)
        {
            m_StageDropdown->SetValueWithoutNotify(static_cast<int>(i));
        }
    }
    ShowBallCount();
    SetStatus("Opened " + source);
    return true;
}

void EditorStagePanel::OnOpenButton()
{
    // A value of -1 turns into a huge size_t, so the one test below catches a negative row as well
    // as an empty list.
    const auto i = static_cast<size_t>(m_StageDropdown->Value());
    if (i >= m_Stages.size())
    {
        return;
    }
    std::string error;
    OpenStage(Theme(), m_Stages[i].stage, m_Stages[i].saved, error);
}

void EditorStagePanel::OnNewButton()
{
    // With shipped stages 0 to 4 the new one is number 5. Nothing is written until Save.
    const int stage = ShippedCount(Theme());
    m_Layout.New(*GetScene(), Theme(), stage);
    ShowBallCount();
    SetStatus("New stage " + std::to_string(Theme()) + "-" + std::to_string(stage));
}

// The path comes from the layout's own theme and stage, not from the lists. A shipped stage 0-2
// that was opened and changed is therefore saved as 0-2 in the editor's folder, where FillStages
// finds it as a saved copy.
std::string EditorStagePanel::Save(std::string& error)
{
    const std::filesystem::path path = SavedPath(m_Layout.m_iTheme, m_Layout.m_iStage);
    std::error_code ec;
    // A folder that is already there is not an error, so this can run at each save.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec)
    {
        error = "cannot make " + path.parent_path().string() + ": " + ec.message();
        return "";
    }
    if (!Storage::WriteFileAtomic(path, m_Layout.ToText()))
    {
        error = "cannot write " + path.string();
        return "";
    }
    return path.string();
}

void EditorStagePanel::OnSaveButton()
{
    std::string error;
    const std::string path = Save(error);
    SetStatus(path.empty() ? "Not saved: " + error : "Saved " + path);
    // A first save adds a "(saved)" row, so the list has to be built again.
    if (!path.empty())
    {
        FillStages();
    }
}

void EditorStagePanel::OnPlaceButton()
{
    const auto i = static_cast<size_t>(m_TemplateDropdown->Value());
    if (i >= m_Templates.size())
    {
        return;
    }
    // In the middle of the view, on the hundredths a stage text holds.
    Vector2 at;
    if (const Camera* cam = Camera::Main())
    {
        const Vector3 p = cam->GetNode()->Position();
        // For example, -3.14159 becomes -3.14.
        at = {std::round(p.x * 100.0f) / 100.0f, std::round(p.y * 100.0f) / 100.0f};
    }
    const ObjectType kind = kKinds[std::clamp(m_KindDropdown->Value(), 0, 4)];
    m_Layout.Place(*GetScene(), kind, m_Templates[i], at);
    SetStatus("Placed " + m_Templates[i] + "; drag it into place");
}

void EditorStagePanel::OnRemoveButton()
{
    // A press on a part of a copy counts as well, since EntryOf also accepts the copy's children.
    const StageLayout::Entry* e = m_Layout.EntryOf(ToolObjectManager::LastTouched());
    if (e == nullptr)
    {
        SetStatus("Press a piece of the stage first, then Remove");
        return;
    }
    // EntryOf points into m_Entries, so subtracting the vector's start gives the index. The name
    // is copied before Remove, which erases the entry that `e` points at.
    const auto index = static_cast<size_t>(e - m_Layout.m_Entries.data());
    const std::string name = e->record.ObjectName();
    m_Layout.Remove(*GetScene(), index);
    SetStatus("Removed " + name);
}
