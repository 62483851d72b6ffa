/*
 * Offers a review until the store page has once been opened. OnInitUI loads the remembered choice
 * and hooks the two buttons; OnAtiveReviewWindow then shows the window only while that choice is
 * unset. Reviewing stores the choice if the address opened, while the later button just hides the
 * window, so the offer can return.
 */
#include "ui/ReviewWindow.h"

#include "engine/Settings.h"
#include "engine/WebAddress.h"
#include "engine/ui/UIButton.h"
#include "ui/UIFindManager.h"
#include "world/StageContext.h"

TS_REGISTER(ReviewWindow, UIManager,
            [](TypeBuilder<ReviewWindow>& t)
            {
                t.Field("m_ReviewButton", &ReviewWindow::m_ReviewButton)
                    .Field("m_GooglePlayAddress", &ReviewWindow::m_GooglePlayAddress)
                    .Operation("OnAtiveReviewWindow", &ReviewWindow::OnAtiveReviewWindow)
                    .Operation("OnClickReview", &ReviewWindow::OnClickReview);
            })

void ReviewWindow::OnInitUI()
{
    NameAfterNode(UIType::WindowUIType);
    // Without the key the flag keeps its default of false, so a new player is still asked.
    if (Settings::HasKey(kClickReview))
    {
        m_bClickReview = Settings::GetInt(kClickReview) == 1;
    }
    for (UIButton* button : m_ReviewButton)
    {
        if (button != nullptr && StageContext::UIRegistry() != nullptr)
        {
            StageContext::UIRegistry()->OnAddClickSound(button);
        }
    }
    if (m_ReviewButton.size() > 0 && m_ReviewButton[0] != nullptr)
    {
        m_ReviewButton[0]->OnClick().Add(this, &ReviewWindow::OnLater);
    }
    if (m_ReviewButton.size() > 1 && m_ReviewButton[1] != nullptr)
    {
        m_ReviewButton[1]->OnClick().Add(this, &ReviewWindow::OnClickReview);
    }
}

std::string ReviewWindow::Address() const
{
    // The authored address is the fallback for when the setting is absent.
    return Settings::GetString(kAddressKey, m_GooglePlayAddress);
}

void ReviewWindow::OnAtiveReviewWindow()
{
    if (!m_bClickReview)
    {
        Show(true);
    }
}

void ReviewWindow::OnClickReview()
{
    // Only a page that opened counts as reviewed: a refused address asks again another time.
    if (WebAddress::Open(Address()))
    {
        m_bClickReview = true;
        Settings::SetInt(kClickReview, 1);
    }
    // Closes whether or not the page opened.
    Show(false);
}
