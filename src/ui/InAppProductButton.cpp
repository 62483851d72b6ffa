/*
 * Ties a button to one store product: a click on the button of the same node passes m_ProductId to
 * the shop window, which starts the purchase.
 */
#include "ui/InAppProductButton.h"

#include "engine/Node.h"
#include "engine/ui/UIButton.h"
#include "ui/InAppWindowUI.h"

TS_REGISTER(InAppProductButton, Behaviour,
            [](TypeBuilder<InAppProductButton>& t)
            {
                t.Field("m_ProductId", &InAppProductButton::m_ProductId)
                    .Field("m_Window", &InAppProductButton::m_Window)
                    .Operation("OnBuy", &InAppProductButton::OnBuy);
            })

void InAppProductButton::Start()
{
    // Without a UIButton on this node nothing is bound, and OnBuy can then only run as a named
    // operation.
    if (auto* button = GetNode()->GetComponent<UIButton>())
    {
        button->OnClick().Add(this, &InAppProductButton::OnBuy);
    }
}

void InAppProductButton::OnBuy()
{
    if (m_Window != nullptr)
    {
        m_Window->BuyProductID(m_ProductId);
    }
}
