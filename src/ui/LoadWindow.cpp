/*
 * Compares the cloud copy with this device's progress and passes a confirmed load on to the option
 * window. OnEnable writes a waiting text and calls PeekCloud, whose callback replaces it with the
 * comparison. The buttons get their hiding handler in OnInitUI, but the confirm button gets
 * OnConfirm only when the delayed OnButtonInit runs. The load itself is OptionWindow's work,
 * reached by name through the UI registry.
 */
#include "ui/LoadWindow.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/UITexts.h"
#include "services/GPGSManager.h"
#include "ui/UIFindManager.h"
#include "world/StageContext.h"

#include <ctime>

TS_REGISTER(LoadWindow, UIManager,
            [](TypeBuilder<LoadWindow>& t)
            {
                t.Field("m_LoadWindow", &LoadWindow::m_LoadWindow)
                    .Field("m_CompareText", &LoadWindow::m_CompareText)
                    .Operation("OnButtonInit", &LoadWindow::OnButtonInit);
            })

void LoadWindow::OnInitUI()
{
    NameAfterNode(UIType::InGameWindowUIType);
    for (UIButton* button : m_LoadWindow)
    {
        if (button == nullptr)
        {
            continue;
        }
        if (StageContext::UIRegistry() != nullptr)
        {
            StageContext::UIRegistry()->OnAddClickSound(button);
        }
        button->OnClick().Add(this, &LoadWindow::OnHide);
    }
    // The operation is called by its registered name, so a rename must change both strings.
    Invoke("OnButtonInit", 1.0f);
}

void LoadWindow::OnButtonInit()
{
    // Binds once at most, since a second hook would start two loads from one click. Without a
    // confirm button m_bBound stays false.
    if (m_bBound || m_LoadWindow.empty() || m_LoadWindow[0] == nullptr)
    {
        return;
    }
    m_bBound = true;
    m_LoadWindow[0]->OnClick().Add(this, &LoadWindow::OnConfirm);
}

void LoadWindow::OnConfirm()
{
    if (StageContext::UIRegistry() != nullptr)
    {
        if (UIManager* option =
                StageContext::UIRegistry()->OnFindUIObject(UIType::MenuUIType, "OptionWindow"))
        {
            // OptionWindow registers OnGotoCloudLoad under this name; nothing but the string ties
            // the two together.
            option->CallOperation("OnGotoCloudLoad");
        }
    }
}

namespace
{
std::string StarsAndGold(int stars, int gold)
{
    // In English, 12 and 300 give "12 stars, 300 gold".
    return std::to_string(stars) + " " + UITexts::Get("stars") + ", " + std::to_string(gold) + " " +
           UITexts::Get("gold");
}

std::string LocalTime(int64_t ms)
{
    // Milliseconds become whole seconds: 90500 gives 90, and the half second is dropped.
    const std::time_t at = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&at, &local);
    char text[32];
    // A four-digit year makes 16 characters, which fit in the 32 with the closing null.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

std::string ThisDevice()
{
    // The progress source is a callable that may be unset; an empty line then stands in the
    // comparison.
    if (StageContext::Games() == nullptr || !StageContext::Games()->Progress().starsAndGold)
    {
        return {};
    }
    const auto [stars, gold] = StageContext::Games()->Progress().starsAndGold();
    return UITexts::Get("This device") + ": " + StarsAndGold(stars, gold);
}
} // namespace

void LoadWindow::OnEnable()
{
    const int peek = ++m_iPeek;
    if (m_CompareText == nullptr || StageContext::Games() == nullptr)
    {
        return;
    }
    // Set before the request, so an answer given at once isn't overwritten by the waiting text.
    m_CompareText->SetText(UITexts::Get("Checking the cloud copy...") + "\n" + ThisDevice());
    StageContext::Games()->PeekCloud(
        [this, peek](const GPGSManager::CloudCopy& copy)
        {
            // After a second opening m_iPeek is 2, so the answer that captured 1 stops here.
            if (peek != m_iPeek || m_CompareText == nullptr)
            {
                return;
            }
            std::string cloud;
            if (!copy.reached)
            {
                // An unreached server has two causes, and the sign-in state decides which one the
                // player reads.
                cloud =
                    UITexts::Get(StageContext::Games()->CheckLogin() ? "The games server does not answer"
                                                                     : "Not signed in to the games server");
            }
            else if (!copy.exists)
            {
                cloud = UITexts::Get("There is no cloud save yet.");
            }
            else
            {
                // A copy that exists but can't be read still shows its time, with "?" in place of
                // stars and gold.
                cloud = UITexts::Get("Cloud") + " (" + LocalTime(copy.metadata.time) +
                        "): " + (copy.readable ? StarsAndGold(copy.stars, copy.gold) : std::string("?"));
            }
            m_CompareText->SetText(cloud + "\n" + ThisDevice() + "\n" +
                                   UITexts::Get("It replaces the progress on this device."));
        });
}
