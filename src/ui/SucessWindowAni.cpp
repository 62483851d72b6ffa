/*
 * Plays the success window's entrance as a chain in which each step starts the next, through tween
 * completions, timed Invoke calls and routines. OnInitSucessWindowValue notes the starting
 * positions, OnSuccessWindowAniStart takes the number of stars and starts the chain, and
 * OnSuccessWindowInit stops it at whatever point it has reached and restores the pieces. The
 * slides are relative and the growth starts from scale 0, so the reset has to come between two
 * plays. m_StarIdx holds the star count and m_StarSizeUpIdx the next star to grow.
 */
#include "ui/SucessWindowAni.h"

#include "engine/Easing.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

#include <cmath>

// The three operations are the steps that Invoke starts by name, so renaming one means changing
// its string in both places.
TS_REGISTER(SucessWindowAni, Behaviour,
            [](TypeBuilder<SucessWindowAni>& t)
            {
                t.Field("SuccessWindow", &SucessWindowAni::SuccessWindow)
                    .Field("m_RibbonBelt", &SucessWindowAni::m_RibbonBelt)
                    .Field("RibbonObject", &SucessWindowAni::RibbonObject)
                    .Field("RibbonLastObject", &SucessWindowAni::RibbonLastObject)
                    .Field("m_ReboonSprite", &SucessWindowAni::m_ReboonSprite)
                    .Field("m_ClearBar", &SucessWindowAni::m_ClearBar)
                    .Field("m_StarCollectionObect", &SucessWindowAni::m_StarCollectionObect)
                    .Field("m_StarObject", &SucessWindowAni::m_StarObject)
                    .Field("m_StarSparkle", &SucessWindowAni::m_StarSparkle)
                    .Field("m_ScoreObject", &SucessWindowAni::m_ScoreObject)
                    .Field("m_SorceImg", &SucessWindowAni::m_SorceImg)
                    .Field("m_ButtonObject", &SucessWindowAni::m_ButtonObject)
                    .Field("m_Light", &SucessWindowAni::m_Light)
                    .Field("m_fStartDelay", &SucessWindowAni::m_fStartDelay)
                    .Field("m_fShineScale", &SucessWindowAni::m_fShineScale)
                    .Operation("OnAniStart", &SucessWindowAni::OnAniStart)
                    .Operation("SizeUpAni", &SucessWindowAni::SizeUpAni)
                    .Operation("GotoButtonAlpha", &SucessWindowAni::GotoButtonAlpha);
            })

namespace
{
// Lets unassigned parts be passed freely; they are skipped.
void Shown(Node* node, bool shown)
{
    if (node != nullptr)
    {
        node->SetActive(shown);
    }
}

// The target is measured from where the node stands at the call, so a second play without a reset
// would carry it further away. With no node, the follow-up does not run either.
void MoveBy(Node* node, float dx, float seconds, Ease ease, std::function<void()> then = {})
{
    if (node == nullptr)
    {
        return;
    }
    const Vector3 p = node->LocalPosition();
    auto tween = Tween::MoveLocalTo(node, {p.x + dx, p.y, p.z}, seconds, ease);
    if (then)
    {
        tween.OnComplete(std::move(then));
    }
}
} // namespace

void SucessWindowAni::OnInitSucessWindowValue()
{
    if (m_RibbonBelt != nullptr)
    {
        m_RibbonmImg = m_RibbonBelt->GetComponent<UIImage>();
        if (auto* rect = m_RibbonBelt->GetComponent<UIRect>())
        {
            m_vBeltSize = rect->SizeDelta();
        }
    }
    // These are the places before the slide, not the ones the pieces end on. They have to be read
    // before the first entrance moves anything.
    m_vWindowPos = SuccessWindow != nullptr ? SuccessWindow->LocalPosition() : Vector3{};
    m_vBeltPos = m_RibbonBelt != nullptr ? m_RibbonBelt->LocalPosition() : Vector3{};
    m_vRibbonPos = RibbonObject != nullptr ? RibbonObject->LocalPosition() : Vector3{};
    m_vRibbonLastPos = RibbonLastObject != nullptr ? RibbonLastObject->LocalPosition() : Vector3{};
    for (Node* button : m_ButtonObject)
    {
        Shown(button, false);
    }
    m_bInit = true;
}

void SucessWindowAni::OnSuccessWindowAniStart(int StarIdx)
{
    m_StarIdx = StarIdx;
    m_StarSizeUpIdx = 0;
    // Nothing of the window shows until the entrance starts, so the last break is seen whole.
    for (Node* piece : {SuccessWindow, m_RibbonBelt, RibbonLastObject})
    {
        Shown(piece, false);
    }
    // StarIdx is a count, not an index: 2 shows stars 0 and 1 and hides star 2.
    for (size_t i = 0; i < m_StarObject.size(); ++i)
    {
        Shown(m_StarObject[i], static_cast<int>(i) < StarIdx);
    }
    Invoke("OnAniStart", m_fStartDelay);
}

void SucessWindowAni::OnAniStart()
{
    for (Node* piece : {SuccessWindow, m_RibbonBelt, RibbonLastObject})
    {
        Shown(piece, true);
    }
    // With m_fRaito at 1, the panel travels 1094 units towards negative x in 0.375 seconds. The
    // belt needs 0.3 seconds, the same delay as SizeUpAni, so the banner starts to grow as the
    // belt arrives and the panel is still settling.
    MoveBy(SuccessWindow, -m_fLength * m_fRaito, kStep, Ease::EaseOutBack);
    MoveBy(m_RibbonBelt, -m_fRibbonBeltLength * m_fRaito, 0.3f, Ease::Linear, [this] { OnMovingReboon(); });
    Invoke("SizeUpAni", 0.3f);
}

void SucessWindowAni::OnMovingReboon()
{
    if (m_RibbonmImg != nullptr && m_ReboonSprite.size() > 1)
    {
        m_RibbonmImg->SetSprite(m_ReboonSprite[1]);
    }
    // The end piece stands on its own node beside the strip, so it stays where the strip unrolled it.
    Shown(RibbonObject, true);
    if (RibbonLastObject != nullptr)
    {
        const Vector3 p = RibbonLastObject->LocalPosition();
        Tween::MoveLocalTo(RibbonLastObject, {p.x - m_fRibbonEndLength * m_fRaito, p.y, p.z}, kStep,
                           Ease::EaseOutBack);
    }
}

void SucessWindowAni::SizeUpAni()
{
    if (m_ClearBar != nullptr)
    {
        Tween::ScaleTo(m_ClearBar, {1.0f, 1.0f, 1.0f}, kStep, Ease::EaseOutBack);
    }
    // The banner only grows, while this node's completion starts the stars. The rest of the
    // entrance, buttons included, depends on it being set.
    if (m_StarCollectionObect != nullptr)
    {
        Tween::ScaleTo(m_StarCollectionObect, {1.0f, 1.0f, 1.0f}, kStep, Ease::EaseOutBack)
            .OnComplete(this, [this] { OnStarSizeup(); });
    }
}

// Runs once for each star and once more to finish. With two stars, the third call finds 2 >= 2,
// resets the index and starts the shines.
void SucessWindowAni::OnStarSizeup()
{
    if (m_StarSizeUpIdx >= m_StarIdx || m_StarSizeUpIdx >= static_cast<int>(m_StarObject.size()))
    {
        m_StarSizeUpIdx = 0;
        // Splits the shine's path into a length and a unit direction: (367, -365) gives a speed of
        // about 517.6 and a direction of about (0.709, -0.705). Both have to be set before the
        // routine below, whose sweeps read them every frame.
        const Vector3 d{367.0f, -365.0f, 0.0f};
        fSpeed = std::sqrt(d.x * d.x + d.y * d.y);
        vDir = {d.x / fSpeed, d.y / fSpeed, 0.0f};
        StartRoutine("GotoStarShine", GotoStarShine());
        return;
    }
    // Advanced before the tween starts, so its completion goes on with the next star.
    const int i = m_StarSizeUpIdx++;
    if (Node* star = m_StarObject[static_cast<size_t>(i)])
    {
        Tween::ScaleTo(star, {1.0f, 1.0f, 1.0f}, kStep, Ease::EaseOutBack)
            .OnComplete(this, [this] { OnStarSizeup(); });
    }
    // The index in the name keeps the stars' routines apart, since one star's sparkle is still
    // running when the next star starts.
    StartRoutine("Startwikle" + std::to_string(i), Startwikle(i));
}

Routine SucessWindowAni::Startwikle(int i)
{
    Node* sparkle =
        i < static_cast<int>(m_StarSparkle.size()) ? m_StarSparkle[static_cast<size_t>(i)] : nullptr;
    co_await WaitForSeconds(kStep);
    Shown(sparkle, true);
    co_await WaitForSeconds(kStep);
    Shown(sparkle, false);
    // Only the last star opens the reward box: with three stars, that is i = 2. The count
    // therefore has to be at least 1, which StarsFor guarantees, and no larger than m_StarObject,
    // or this point is not reached.
    if (i + 1 == m_StarIdx)
    {
        ScoreBoxSizeUp();
    }
}

void SucessWindowAni::ScoreBoxSizeUp()
{
    // Without a reward box its fade is left out and the buttons come at once, so the player can
    // still leave.
    if (m_ScoreObject == nullptr)
    {
        GotoButtonAlpha();
        return;
    }
    Tween::ScaleTo(m_ScoreObject, {1.0f, 1.0f, 1.0f}, kStep, Ease::EaseOutBack)
        .OnComplete(this, [this] { GotoScoreAlpha(); });
}

void SucessWindowAni::GotoScoreAlpha()
{
    Tween::ValueTo(GetNode(), 0.0f, 1.0f, kStep).OnUpdate(this, [this](float a) { SetAlpha(m_SorceImg, a); });
    // The delay equals the length of the fade, so the buttons start when the reward picture is
    // fully visible.
    Invoke("GotoButtonAlpha", kStep);
}

void SucessWindowAni::GotoButtonAlpha()
{
    for (Node* button : m_ButtonObject)
    {
        Shown(button, true);
    }
    // Set as the fade begins, so ButtonsShown() is already true during its 0.375 seconds.
    m_bButtonsShown = true;
    Tween::ValueTo(GetNode(), 0.0f, 1.0f, kStep)
        .OnUpdate(this, [this](float a) { SetAlpha(ButtonImages(), a); })
        .OnComplete(this, [this] { WindowLightOn(); });
}

void SucessWindowAni::WindowLightOn()
{
    if (m_Light == nullptr)
    {
        return;
    }
    // Goes to whichever end is opposite: alpha 0 rises to 1, and a value above 0 is taken as 1 and
    // falls to 0. Each completion calls this method again, so a full pulse takes 1.4 seconds and
    // repeats until the reset stops the tweens on this node.
    const float from = m_Light->GetColor().a <= 0.0f ? 0.0f : 1.0f;
    Tween::ValueTo(GetNode(), from, 1.0f - from, 0.7f)
        .OnUpdate(this, [this](float a) { SetAlpha({m_Light}, a); })
        .OnComplete(this, [this] { WindowLightOn(); });
}

// Starts the sweeps 0.4 seconds apart and then ends; the sweeps run on by themselves.
Routine SucessWindowAni::GotoStarShine()
{
    for (int i = 0; i < m_StarIdx && i < static_cast<int>(m_StarObject.size()); ++i)
    {
        StartRoutine("StarShineMoving" + std::to_string(i), StarShineMoving(i));
        co_await WaitForSeconds(0.4f);
    }
}

Routine SucessWindowAni::StarShineMoving(int i)
{
    Node* star = m_StarObject[static_cast<size_t>(i)];
    // The shine is the star's first child, so the order of the children matters here.
    Node* shine = star != nullptr && star->ChildCount() > 0 ? star->Child(0) : nullptr;
    if (shine == nullptr)
    {
        co_return;
    }
    while (true)
    {
        const Vector3 p = shine->LocalPosition();
        shine->SetLocalPosition(p + vDir * (fSpeed * m_fShineScale * Time::DeltaTime()));
        // At a scale of 0.3, the shine starts at x = -97.2, gains about 110 units a second and
        // jumps back past 155.3, so a sweep takes about 2.3 seconds. Frame time keeps this the
        // same at each frame rate.
        if (shine->LocalPosition().x > fSpeed * m_fShineScale)
        {
            shine->SetLocalPosition(ShineStart());
        }
        co_await NextFrame{};
    }
}

// Writes white along with the alpha, so a tint set on one of these images is lost.
void SucessWindowAni::SetAlpha(const std::vector<UIImage*>& images, float alpha)
{
    for (UIImage* image : images)
    {
        if (image != nullptr)
        {
            image->SetColor({1.0f, 1.0f, 1.0f, alpha});
        }
    }
}

std::vector<UIImage*> SucessWindowAni::ButtonImages() const
{
    std::vector<UIImage*> out;
    for (Node* button : m_ButtonObject)
    {
        if (button != nullptr)
        {
            if (auto* image = button->GetComponent<UIImage>())
            {
                out.push_back(image);
            }
        }
    }
    return out;
}

void SucessWindowAni::OnSuccessWindowInit()
{
    // Without the noted positions, the restore below would put the pieces at zero.
    if (!m_bInit)
    {
        OnInitSucessWindowValue();
    }
    for (Node* button : m_ButtonObject)
    {
        Shown(button, false);
    }
    m_bButtonsShown = false;
    if (m_RibbonmImg != nullptr && !m_ReboonSprite.empty())
    {
        m_RibbonmImg->SetSprite(m_ReboonSprite[0]);
    }
    Shown(RibbonObject, false);
    for (Node* star : m_StarObject)
    {
        Shown(star, false);
    }
    auto stop = [](Node* node)
    {
        if (node != nullptr)
        {
            Tween::StopAll(node);
        }
    };
    // Movement is stopped before positions and scales are restored, as a tween still running would
    // overwrite them.
    for (Node* node : {SuccessWindow, m_RibbonBelt, RibbonObject, RibbonLastObject, m_ClearBar,
                       m_StarCollectionObect, m_ScoreObject})
    {
        stop(node);
    }
    for (Node* star : m_StarObject)
    {
        stop(star);
    }
    // The fades and the light's pulse are tweens on this node rather than on the images, so they
    // have to be stopped here.
    stop(GetNode());
    // Drops steps still waiting on a delay, which would otherwise go off in a closed window.
    CancelInvoke();
    StopAllRoutines();
    if (SuccessWindow != nullptr)
    {
        SuccessWindow->SetLocalPosition(m_vWindowPos);
    }
    if (m_RibbonBelt != nullptr)
    {
        m_RibbonBelt->SetLocalPosition(m_vBeltPos);
    }
    if (RibbonObject != nullptr)
    {
        RibbonObject->SetLocalPosition(m_vRibbonPos);
    }
    if (RibbonLastObject != nullptr)
    {
        RibbonLastObject->SetLocalPosition(m_vRibbonLastPos);
    }
    for (Node* node : {m_ClearBar, m_StarCollectionObect, m_ScoreObject})
    {
        if (node != nullptr)
        {
            // Flat in x and y, so the next entrance can grow the piece to full size; z keeps its
            // final value of 1.
            node->SetLocalScale({0.0f, 0.0f, 1.0f});
        }
    }
    for (Node* star : m_StarObject)
    {
        if (star != nullptr)
        {
            star->SetLocalScale({0.0f, 0.0f, 1.0f});
            if (star->ChildCount() > 0)
            {
                star->Child(0)->SetLocalPosition(ShineStart());
            }
        }
    }
    for (Node* sparkle : m_StarSparkle)
    {
        // Stopping the routines may cut one off between switching its sparkle on and off, so they
        // are all hidden here.
        Shown(sparkle, false);
    }
    SetAlpha(m_SorceImg, 0.0f);
    SetAlpha(ButtonImages(), 0.0f);
    if (m_Light != nullptr)
    {
        // Alpha 0 also makes the next pulse begin by rising.
        SetAlpha({m_Light}, 0.0f);
    }
    GetNode()->SetActive(false);
}
