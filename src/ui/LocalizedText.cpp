/*
 * Replaces the label's text with its UITexts entry in Awake, using the authored words as key.
 */
#include "ui/LocalizedText.h"

#include "engine/Node.h"
#include "engine/ui/UIText.h"
#include "game/UITexts.h"

TS_REGISTER(LocalizedText, Behaviour, [](TypeBuilder<LocalizedText>&) {})

void LocalizedText::Awake()
{
    if (auto* text = GetNode()->GetComponent<UIText>())
    {
        text->SetText(UITexts::Get(text->Text()));
    }
}
