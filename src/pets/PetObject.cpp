/*
 * Plays a pet's reactions by setting animator parameters on its own node and on its child effect
 * nodes. OnInitPet joins the host's delegates, the success and fail handlers choose m_EffectIdx,
 * and OnStartEffect and OnEndEffect then work on the effect at that index. OnReturnIdle clears the
 * flags, leaves the delegates and hides the node, so OnInitPet has to run again before the
 * delegates reach this pet.
 */
#include "pets/PetObject.h"

#include "engine/Animator.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "pets/PetHost.h"

TS_REGISTER(PetObject, Behaviour,
            [](TypeBuilder<PetObject>& t)
            {
                t.Field("m_PetType", &PetObject::m_PetType)
                    .Operation("OnStartEffect", &PetObject::OnStartEffect)
                    .Operation("OnEndEffect", &PetObject::OnEndEffect);
            })

void PetObject::Awake()
{
    m_PetAnimator = GetNode()->GetComponent<Animator>();
    m_spriteRenderer = GetNode()->GetComponent<SpriteRenderer>();
    for (size_t i = 0; i < GetNode()->ChildCount(); ++i)
    {
        Node* child = GetNode()->Child(i);
        // A child without an animator adds a null, which keeps an effect's index equal to its
        // child's index. ShowEffect counts children and OnStartEffect counts animators, so the two
        // must match.
        m_EffectAnimator.push_back(child->GetComponent<Animator>());
        child->SetActive(false);
    }
}

void PetObject::OnDestroy()
{
    Unsubscribe();
}

void PetObject::OnInitPet()
{
    // The flag keeps a second call, for a pet already standing, from joining the lists twice and
    // reacting twice. A delegate the host does not have is passed over.
    if (PetHost* host = PetHost::Current(); host != nullptr && !m_bSubscribed)
    {
        if (OnVoidDelegate* fail = host->FailDelegate())
        {
            fail->Add(this, &PetObject::OnFailedToGameClear);
        }
        if (OnVoidDelegate* success = host->SuccessDelegate())
        {
            success->Add(this, &PetObject::OnSuccessToGameClear);
        }
        if (OnVoidDelegate* end = host->BuffEnd())
        {
            end->Add(this, &PetObject::OnReturnIdle);
        }
        m_bSubscribed = true;
    }
    GetNode()->SetActive(true);
    GetNode()->SetLocalScale({1.5f, 1.5f, 1.0f});
}

void PetObject::ShowEffect(int idx)
{
    if (idx >= 0 && idx < static_cast<int>(GetNode()->ChildCount()))
    {
        GetNode()->Child(static_cast<size_t>(idx))->SetActive(true);
    }
}

void PetObject::OnSuccessToGameClear()
{
    if (m_PetAnimator != nullptr)
    {
        m_PetAnimator->SetBool("Success", true);
    }
    // The index is set for all pet types, while the switch below shows a child just for Pet1 and
    // Pet2.
    m_EffectIdx = 0;
    switch (m_PetType)
    {
    case PetType::Pet2:
        ShowEffect(0);
        break;
    case PetType::Pet1:
        // Pet1 drops from the 1.5 scale set by OnInitPet to 1 while it reacts; the next OnInitPet
        // enlarges it again.
        GetNode()->SetLocalScale({1.0f, 1.0f, 1.0f});
        ShowEffect(0);
        break;
    default:
        break;
    }
}

void PetObject::OnFailedToGameClear()
{
    if (m_PetAnimator != nullptr)
    {
        m_PetAnimator->SetBool("Fail", true);
    }
    m_EffectIdx = 1;
    switch (m_PetType)
    {
    case PetType::Pet2:
        // Pet2 uses effect 0 for both outcomes, so the 1 set above is replaced. Its child is not
        // made active here, unlike in the success case.
        m_EffectIdx = 0;
        if (m_spriteRenderer != nullptr)
        {
            m_spriteRenderer->SetColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
        }
        break;
    case PetType::Pet1:
        GetNode()->SetLocalScale({1.0f, 1.0f, 1.0f});
        ShowEffect(1);
        break;
    default:
        break;
    }
}

void PetObject::OnStartEffect()
{
    // A pet with one child and m_EffectIdx 1 ends here, as the index is past the list.
    if (m_EffectIdx < 0 || m_EffectIdx >= static_cast<int>(m_EffectAnimator.size()))
    {
        return;
    }
    Animator* effect = m_EffectAnimator[static_cast<size_t>(m_EffectIdx)];
    if (effect == nullptr)
    {
        return;
    }
    // Pet2's effect is fired by a trigger and needs no ending. Pet1's is a flag that stays true
    // until OnEndEffect or OnReturnIdle clears it.
    if (m_PetType == PetType::Pet2)
    {
        effect->SetTrigger("Effect");
    }
    else if (m_PetType == PetType::Pet1)
    {
        effect->SetBool("Effect", true);
    }
}

void PetObject::OnEndEffect()
{
    if (m_EffectIdx >= 0 && m_EffectIdx < static_cast<int>(m_EffectAnimator.size()) &&
        m_EffectAnimator[static_cast<size_t>(m_EffectIdx)] != nullptr && m_PetType == PetType::Pet1)
    {
        m_EffectAnimator[static_cast<size_t>(m_EffectIdx)]->SetBool("Effect", false);
    }
}

void PetObject::OnReturnIdle()
{
    if (m_PetAnimator != nullptr)
    {
        m_PetAnimator->SetBool("Fail", false);
        m_PetAnimator->SetBool("Success", false);
    }
    for (size_t i = 0; i < GetNode()->ChildCount(); ++i)
    {
        Node* child = GetNode()->Child(i);
        // Each child is active while its animator is reset and inactive afterwards, whichever
        // effect was showing.
        child->SetActive(true);
        if (i < m_EffectAnimator.size() && m_EffectAnimator[i] != nullptr && m_PetType == PetType::Pet1)
        {
            m_EffectAnimator[i]->SetBool("Effect", false);
        }
        child->SetActive(false);
    }
    Unsubscribe();
    GetNode()->SetActive(false);
}

void PetObject::Unsubscribe()
{
    if (!m_bSubscribed)
    {
        return;
    }
    // Cleared before the host is looked up, so the pet counts as unsubscribed even when no host is
    // left to remove it from.
    m_bSubscribed = false;
    if (PetHost* host = PetHost::Current())
    {
        if (OnVoidDelegate* fail = host->FailDelegate())
        {
            fail->Remove(this, &PetObject::OnFailedToGameClear);
        }
        if (OnVoidDelegate* success = host->SuccessDelegate())
        {
            success->Remove(this, &PetObject::OnSuccessToGameClear);
        }
        if (OnVoidDelegate* end = host->BuffEnd())
        {
            end->Remove(this, &PetObject::OnReturnIdle);
        }
    }
}
