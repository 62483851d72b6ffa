// Every menu and window shows whole on every screen shape: the canvas fits the reference rectangle
// inside the screen, so buttons never fall off an edge, and button labels fit their buttons in all
// four languages.

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/TextRenderer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "game/GameBoot.h"
#include "game/GameProcess.h"
#include "game/UITexts.h"
#include "ui/OptionWindow.h"
#include "ui/SucessWindowAni.h"
#include "ui/UIFindManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
// Loads the real main scene once for each screen shape, drives it from the menu into a started
// stage and on to its end windows, and measures the buttons on each screen along the way. The
// steps share one Scene and follow the order of play, so the stage windows come after StartStage
// and the success window after the clear call has run its animation. A separate test opens an
// offscreen renderer, gathers button labels straight from the scene JSON and compares their
// rendered size with their rectangles in four languages.
struct Shape
{
    int width;
    int height;
};

class WindowLayoutTest : public ::testing::TestWithParam<Shape>
{
  protected:
    // The screen size is static and outlives a test, so it is put back here, which also happens
    // when an ASSERT ends the body early.
    void TearDown() override { Screen::SetSize(1280, 720); }

    // Every shown button below `root` lies inside the screen.
    void ExpectButtonsInside(Node* root, const std::string& what)
    {
        std::vector<UIButton*> buttons;
        root->GetComponentsInChildren<UIButton>(buttons);
        // Without buttons the loop below would pass having checked nothing. ASSERT leaves only
        // this helper; the calling test goes on to its next screen.
        ASSERT_FALSE(buttons.empty()) << what;
        const Shape s = GetParam();
        for (UIButton* button : buttons)
        {
            Node* node = button->GetNode();
            // The stage buttons of the pages that are not shown wait beside the screen.
            if (node->Parent() != nullptr && node->Parent()->Name().rfind("Page", 0) == 0 &&
                node->Parent()->Name() != "Page0")
            {
                continue;
            }
            const CanvasRect r = node->GetComponent<UIRect>()->ScreenRect();
            // Half a pixel of slack absorbs float rounding in the canvas scale: at width 1280 a
            // right edge of 1280.4 passes and 1280.6 fails.
            EXPECT_GE(r.min.x, -0.5f) << what << "/" << node->Name() << " at " << s.width << "x" << s.height;
            EXPECT_GE(r.min.y, -0.5f) << what << "/" << node->Name() << " at " << s.width << "x" << s.height;
            EXPECT_LE(r.max.x, s.width + 0.5f)
                << what << "/" << node->Name() << " at " << s.width << "x" << s.height;
            EXPECT_LE(r.max.y, s.height + 0.5f)
                << what << "/" << node->Name() << " at " << s.width << "x" << s.height;
        }
    }
};

TEST_P(WindowLayoutTest, EveryMenuAndWindowShowsItsButtonsInsideTheScreen)
{
    const Shape shape = GetParam();
    // The size is set before the scene loads, so nothing in it is ever laid out for another shape.
    Screen::SetSize(shape.width, shape.height);
    Resources::SetRoot({});
    Debug::SetEcho(false);
    Scene scene;
    std::string error;
    ASSERT_NE(GameBoot::LoadMainScene(scene, error), nullptr) << error;
    scene.StepFrame();
    UIFindManager* ui = UIFindManager::instance;

    UIManager* map = ui->OnFindUIObject(UIType::MenuUIType, "ThemaButton");
    auto* option = dynamic_cast<OptionWindow*>(ui->OnFindUIObject(UIType::MenuUIType, "OptionWindow"));
    option->OnOptionButtonClick();
    // Twenty frames between the click and the measurement give the option menu time to settle.
    scene.StepFrames(20);
    ExpectButtonsInside(map->GetNode(), "theme map");
    ExpectButtonsInside(option->GetNode(), "option menu");
    UIManager* settings = ui->OnFindUIObject(UIType::WindowUIType, "SettingsWindow");
    ASSERT_NE(settings, nullptr);
    settings->Show(true);
    scene.StepFrame();
    ExpectButtonsInside(settings->GetNode(), "settings window");
    settings->Show(false);

    // Clicking the theme's own button takes the player's route to the stage screen instead of
    // showing the panel directly.
    ui->OnFindUIObject(UIType::MenuUIType, "Thema0")->GetNode()->GetComponent<UIButton>()->Click();
    scene.StepFrame();
    ExpectButtonsInside(ui->OnFindUIObject(UIType::StageUIType, "StagePanel")->GetNode(), "stage screen");

    ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
    scene.StepFrames(15);
    UIManager* success = ui->OnFindUIObject(UIType::InGameWindowUIType, "SuccessWindow");
    GameProcess::m_lGameProcess->OnGameStageisClear();
    auto* ani = success->GetNode()->GetComponent<SucessWindowAni>();
    // Waits for the animation to bring in the buttons, but for at most 600 frames, so an animation
    // that never gets there cannot hang the test.
    for (int i = 0; i < 600 && !ani->ButtonsShown(); ++i)
    {
        scene.StepFrame();
    }
    // ButtonsShown is not taken as the end of all movement; the extra frames let the buttons come
    // to rest before they are measured.
    scene.StepFrames(30);
    ExpectButtonsInside(success->GetNode(), "success window");
    success->Show(false);
    // These windows are opened directly and one at a time, each hidden again before the next is
    // shown.
    for (const char* name : {"ContinueWindow", "FailWindow", "PauseWindow", "LoadWindow"})
    {
        UIManager* window = ui->OnFindUIObject(UIType::InGameWindowUIType, name);
        ASSERT_NE(window, nullptr) << name;
        window->Show(true);
        scene.StepFrame();
        ExpectButtonsInside(window->GetNode(), name);
        window->Show(false);
    }
    UIManager* review = ui->OnFindUIObject(UIType::WindowUIType, "ReviewWindow");
    review->Show(true);
    scene.StepFrame();
    ExpectButtonsInside(review->GetNode(), "ReviewWindow");
    ExpectButtonsInside(ui->OnFindUIObject(UIType::InGameWindowUIType, "PauseButton")->GetNode(),
                        "pause button");
    // The tutorial is held as a plain node, not a UIManager, so it is switched on with SetActive.
    Node* tutorial = ui->TutorialObject.Get();
    tutorial->SetActive(true);
    scene.StepFrame();
    ExpectButtonsInside(tutorial, "tutorial");
}

// The shapes run from 4:3 (1024x768 and 800x600, ratio 1.33) to 2560x1080 (2.37), so the canvas is
// limited by width in some and by height in others.
INSTANTIATE_TEST_SUITE_P(Shapes, WindowLayoutTest,
                         ::testing::Values(Shape{1920, 1080}, Shape{2960, 1440}, Shape{1280, 800},
                                           Shape{1024, 768}, Shape{2560, 1080}, Shape{800, 600}));

// Labels of buttons, in the scene files, measured in each language at the reference scale.
TEST(ButtonLabelsTest, EveryButtonLabelFitsItsButtonInEveryLanguage)
{
    Resources::SetRoot({});
    // The texts are read again after the root is set, so a catalogue loaded by an earlier test is
    // not reused.
    UITexts::Reload();
    SdlApp app;
    AppOptions options;
    // The small window does not affect the result: labels are rendered on their own, never placed
    // on this screen.
    options.width = 320;
    options.height = 200;
    options.offscreen = true;
    options.audio = false;
    ASSERT_TRUE(app.Open(options));
    struct Label
    {
        std::string where;
        std::string words;
        float width;
        float height;
        int size;
        bool bold;
    };
    std::vector<Label> labels;
    for (const char* file : {"Scenes/UI/InGame", "Scenes/UI/Menu", "Scenes/UI/Shop"})
    {
        auto text = Resources::LoadText(file);
        ASSERT_TRUE(text.has_value()) << file;
        const nlohmann::json scene = nlohmann::json::parse(*text);
        // A std::function, because the lambda has to call itself by name. inButton says whether
        // the direct parent is a button.
        std::function<void(const nlohmann::json&, bool, const std::string&)> walk =
            [&](const nlohmann::json& node, bool inButton, const std::string& path)
        {
            bool button = false;
            float buttonWidth = 0.0f;
            for (const auto& c : node.value("components", nlohmann::json::array()))
            {
                if (c.value("type", "") == "UIRect")
                {
                    buttonWidth = c["size"][0];
                }
                button = button || c.value("type", "") == "UIButton";
                if (inButton && c.value("type", "") == "UIText" && !c.value("text", "").empty())
                {
                    nlohmann::json rect;
                    // The rectangle may stand before or after the text in the component list, so
                    // the whole list is searched.
                    for (const auto& r : node["components"])
                    {
                        if (r.value("type", "") == "UIRect")
                        {
                            rect = r;
                        }
                    }
                    labels.push_back({path, c["text"], rect["size"][0], rect["size"][1],
                                      c.value("fontSize", 48), c.value("bold", false)});
                }
            }
            for (const auto& child : node.value("children", nlohmann::json::array()))
            {
                if (button)
                {
                    // A label's own rectangle stays within its button.
                    for (const auto& r : child.value("components", nlohmann::json::array()))
                    {
                        if (r.value("type", "") == "UIRect")
                        {
                            EXPECT_LE(static_cast<float>(r["size"][0]), buttonWidth)
                                << path << "/" << child["name"];
                        }
                    }
                }
                // Passes on button alone, not inButton as well, so only texts directly below a
                // button are collected, not those deeper down.
                walk(child, button, path + "/" + child.value("name", ""));
            }
        };
        walk(scene, false, file);
    }
    // Guards against a walk that finds little or nothing, for which the size checks below would
    // pass unnoticed.
    ASSERT_GT(labels.size(), 15u);
    for (Language language : {Language::English, Language::Korean, Language::Thai, Language::Vietnamese})
    {
        TextRenderer renderer(app.Renderer(), language);
        for (const Label& l : labels)
        {
            // The words in the scene file serve as the lookup key for the translation.
            const std::string words = UITexts::Get(l.words, language);
            TextStyle style;
            style.pixelSize = l.size;
            style.bold = l.bold;
            int w = 0;
            int h = 0;
            renderer.Render(words, style, &w, &h);
            EXPECT_LE(w, l.width) << l.where << " \"" << words << "\" in "
                                  << UITexts::CatalogueLanguage(language);
            // Height has 4 pixels of slack and width none: a label 60 high may render 64 high, but
            // not 65.
            EXPECT_LE(h, l.height + 4) << l.where << " \"" << words << "\"";
        }
    }
}
} // namespace
