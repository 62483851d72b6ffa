#pragma once
// The editor's stage panel: open a shipped or saved stage text, start a new one, place entries of
// each kind from the theme's templates, set the ball count, and save the layout as a stage text
// (into the editor's own folder: the game's content is never written).

#include "editor/StageLayout.h"
#include "engine/Behaviour.h"

#include <filesystem>
#include <string>
#include <vector>

class UIButton;
class UIDropdown;
class UISlider;
class UIText;

class EditorStagePanel : public Behaviour
{
    TS_BEHAVIOUR(EditorStagePanel)
  public:
    // Where saved stage texts go: "editor" in the data folder.
    static std::filesystem::path SaveFolder();
    // The editor's panel of the scene, while one exists.
    static EditorStagePanel* Current();

    void OnThemeChanged();
    void OnKindChanged();
    void OnOpenButton();
    void OnNewButton();
    void OnSaveButton();
    void OnPlaceButton();
    void OnRemoveButton();
    void OnBallCountChanged();

    // Opens a stage: the saved copy when there is one and `saved`, else the shipped text.
    bool OpenStage(int theme, int stage, bool saved, std::string& error);
    // Writes the layout; the path written, or "" with `error` set.
    std::string Save(std::string& error);

    StageLayout& Layout() { return m_Layout; }
    const StageLayout& Layout() const { return m_Layout; }
    void SetStatus(const std::string& text);

    // Parts of this panel's own tree.
    UIDropdown* m_ThemeDropdown = nullptr;
    UIDropdown* m_StageDropdown = nullptr;
    UIButton* m_OpenButton = nullptr;
    UIButton* m_NewButton = nullptr;
    UIButton* m_SaveButton = nullptr;
    UIDropdown* m_KindDropdown = nullptr;
    UIDropdown* m_TemplateDropdown = nullptr;
    UIButton* m_PlaceButton = nullptr;
    UIButton* m_RemoveButton = nullptr;
    UISlider* m_BallSlider = nullptr;
    UIText* m_BallText = nullptr;
    UIText* m_StatusText = nullptr;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    struct StageChoice
    {
        int stage = 0;
        bool saved = false;
    };
    void FillStages();
    void FillTemplates();
    void ShowBallCount();
    int Theme() const;
    StageLayout m_Layout;
    std::vector<StageChoice> m_Stages;
    std::vector<std::string> m_Templates;
};
