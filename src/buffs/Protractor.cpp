/*
 * Shows the protractor and keeps its text current. Putting it into effect hooks OnEndItem to the
 * loader's BuffEnd and OnRenewText to the input's TextBuffUpdate, then places the text and fills
 * it once directly, so it has values before the first update arrives. Both ways out go through
 * Stop, which hides node and text and takes the two hooks off.
 */
#include "buffs/Protractor.h"

#include "buffs/BuffItemHost.h"
#include "world/CannonInterface.h"
#include "world/ObjectLoadManager.h"
#include "world/lPlayerInputManager.h"

bool Protractor::OnInitBuffItem(bool isSpendItemBuff, bool bAniAtive)
{
    if (!FirstBallIdle())
    {
        return false;
    }
    m_SpendItemBuff = isSpendItemBuff;
    BuffItemHost* host = BuffItemHost::Current();
    ObjectLoadManager* loader = host != nullptr ? host->Loader() : nullptr;
    if (loader != nullptr)
    {
        // Remove before Add keeps one hook when the item is put into effect again; the same holds
        // for TextBuffUpdate below.
        loader->BuffEnd().Remove(this, &Protractor::OnEndItem);
        loader->BuffEnd().Add(this, &Protractor::OnEndItem);
    }
    if (RelativeObject() != nullptr)
    {
        RelativeObject()->SetActive(true);
    }
    lPlayerInputManager* input = host != nullptr ? host->Input() : nullptr;
    if (input != nullptr)
    {
        input->TextBuffUpdate().Remove(this, &Protractor::OnRenewText);
        input->TextBuffUpdate().Add(this, &Protractor::OnRenewText);
    }
    HookGameQuit(true);
    if (host != nullptr)
    {
        // Without a cannon the text goes to the origin. A ThemaIndex other than 0 lowers it by
        // kLowerThemeDrop: y = -3 becomes -3.25.
        Vector3 at{};
        if (CannonInterface* cannon = FirstCannon())
        {
            at = cannon->AnglePos();
        }
        if (host->ThemaIndex() != 0)
        {
            at.y -= kLowerThemeDrop;
        }
        host->ShowProtractorText(true, at);
    }
    if (bAniAtive)
    {
        // Power starts at 0. The angle is the input's current one, or 45 when there is no input.
        OnRenewText(0.0f, input != nullptr ? input->fAngle() : 45.0f);
        Announce();
    }
    else
    {
        OnRenewText(0.0f, 45.0f);
    }
    return true;
}

void Protractor::OnRenewText(float fForce, float fAngle)
{
    if (BuffItemHost* host = BuffItemHost::Current())
    {
        host->RenewProtractorText(fForce, fAngle);
    }
}

void Protractor::Stop()
{
    if (RelativeObject() != nullptr)
    {
        RelativeObject()->SetActive(false);
    }
    BuffItemHost* host = BuffItemHost::Current();
    // Text, input and loader are all reached through the host, so without one only the node is
    // hidden.
    if (host == nullptr)
    {
        return;
    }
    host->ShowProtractorText(false, {});
    if (lPlayerInputManager* input = host->Input())
    {
        input->TextBuffUpdate().Remove(this, &Protractor::OnRenewText);
    }
    if (ObjectLoadManager* loader = host->Loader())
    {
        loader->BuffEnd().Remove(this, &Protractor::OnEndItem);
    }
}

void Protractor::OnEndItem()
{
    Stop();
    EndSpendOrReload();
}

void Protractor::OnForceQuit()
{
    Stop();
    HandBack();
}
