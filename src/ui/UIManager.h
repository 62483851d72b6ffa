#pragma once
// Base of every UI part. Before its first frame it names itself (OnInitUI), registers under its
// group and name, and places itself for the screen's shape (OnAdjustResolution).

#include "data/GameEnums.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <string>
#include <vector>

class UIManager : public Behaviour
{
    TS_BEHAVIOUR(UIManager)
public:
    void Show(bool shown);
    bool IsShown() const;

    UIType m_UIType = UIType::MenuUIType;
    std::string m_strUIName;
    std::vector<Vector3> m_vResolutionPos;

protected:
    void Start() override;
    virtual void OnInitUI() {}
    virtual void OnAdjustResolution() {}
};
