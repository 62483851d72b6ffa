/*
 * A small record, one per tutorial stage in TutorialManager's map; kind and picture come from the
 * constructor, while the seen flag starts false and is set from the stored settings or on closing.
 */
#pragma once
// One tutorial: its kind, its picture and whether this device has seen it.

#include "data/NestedEnums.h"

#include <string>

class TutorialAct
{
  public:
    using TutorialType = TutorialManagerEnums::TutorialType;

    // The map's operator[] needs this to create an entry before assigning to it.
    TutorialAct() = default;
    TutorialAct(TutorialType type, std::string obj) : m_TutorialType(type), m_TutorialImg(std::move(obj)) {}

    TutorialType Type() const { return m_TutorialType; }
    const std::string& TutorialImg() const { return m_TutorialImg; }
    bool OnceSeeTutorial() const { return m_bOnceSeeTutorial; }
    void SetOnceSeeTutorial(bool seen) { m_bOnceSeeTutorial = seen; }

  private:
    TutorialType m_TutorialType = TutorialType::InputTutorial;
    std::string m_TutorialImg;
    bool m_bOnceSeeTutorial = false;
};
