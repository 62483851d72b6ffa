/*
 * Shows a bought launcher and closes itself on a touch. OnAniInit picks the animation set and
 * picture for the launcher type, shows the window, then starts a routine that turns the light and
 * counts up fTimer each frame. That routine also watches for the touch and ends through
 * OnDisabledWindow, which can be called directly as an operation too.
 */
#include "ui/PurchaseProductWindow.h"

#include "data/EnumNames.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "services/SoundManager.h"
#include "world/StageContext.h"

TS_REGISTER(PurchaseProductWindow, UIManager,
            [](TypeBuilder<PurchaseProductWindow>& t)
            {
                t.Field("m_ProductAni", &PurchaseProductWindow::m_ProductAni)
                    .Field("m_ProductAniSets", &PurchaseProductWindow::m_ProductAniSets)
                    .Field("m_RotEffect", &PurchaseProductWindow::m_RotEffect)
                    .Field("m_ProductImg", &PurchaseProductWindow::m_ProductImg)
                    .Field("m_ProductName", &PurchaseProductWindow::m_ProductName)
                    .Operation("OnDisabledWindow", &PurchaseProductWindow::OnDisabledWindow);
            })

void PurchaseProductWindow::OnInitUI()
{
    NameAfterNode(UIType::WindowUIType);
    m_UIObjectSource = GetNode()->GetComponent<AudioSource>();
    if (m_UIObjectSource != nullptr && StageContext::Sound() != nullptr)
    {
        StageContext::Sound()->OnAddSoundList(m_UIObjectSource);
    }
}

void PurchaseProductWindow::OnAniInit(int Idx)
{
    // The sets start at launcher type 1, so type 3 takes entry 2; type 0 or one past the list
    // keeps the controller already set.
    const int set = Idx - 1;
    if (m_ProductAni != nullptr && set >= 0 && set < static_cast<int>(m_ProductAniSets.size()))
    {
        m_ProductAni->SetEnabled(true);
        m_ProductAni->SetControllerName(m_ProductAniSets[static_cast<size_t>(set)]);
    }
    const std::string_view name = ToName(static_cast<LauncherType>(Idx));
    if (m_ProductImg != nullptr && !name.empty())
    {
        m_ProductImg->SetSprite("Product/" + std::string(name));
    }
    m_iShownLauncher = Idx;
    // Must restart with each showing, because the routine measures its half second of deafness to
    // touches from here.
    fTimer = 0.0f;
    Show(true);
    if (m_ProductAni != nullptr)
    {
        m_ProductAni->Play("Unveil");
    }
    if (m_UIObjectSource != nullptr)
    {
        m_UIObjectSource->Play();
    }
    StartRoutine("RotRoutine", RotRoutine());
}

Routine PurchaseProductWindow::RotRoutine()
{
    for (;;)
    {
        const float dt = Time::DeltaTime();
        if (m_RotEffect != nullptr)
        {
            Vector3 r = m_RotEffect->LocalEulerAngles();
            // Scaled by the frame time to 90 degrees a second: a frame of 0.02 s turns it 1.8
            // degrees.
            r.z += 90.0f * dt;
            m_RotEffect->SetLocalEulerAngles(r);
        }
        fTimer += dt;
        // The tap that bought the launcher must not close its own unveiling.
        if (fTimer > 0.5f)
        {
            // The mouse press and a touch that began this frame count alike; a finger merely held
            // down does not.
            bool touched = Input::GetMouseButtonDown(0);
            for (const Touch& touch : Input::Touches())
            {
                touched = touched || touch.phase == TouchPhase::Began;
            }
            if (touched)
            {
                OnDisabledWindow();
                co_return;
            }
        }
        co_await NextFrame{};
    }
}

void PurchaseProductWindow::OnDisabledWindow()
{
    Show(false);
    fTimer = 0.0f;
    StopRoutine("RotRoutine");
}
