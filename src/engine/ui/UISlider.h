#pragma once
// A horizontal slider: pressing or dragging over its track sets the value from the pointer's x;
// with the key focus (after a press) the left and right arrows step it. `m_Fill` (an image filled
// horizontally) and `m_Handle` (a node moved along the track) show the value.

#include "engine/Behaviour.h"
#include "engine/Delegate.h"

class UIImage;
class UIRect;

class UISlider : public Behaviour
{
    TS_BEHAVIOUR(UISlider)
  public:
    float Value() const { return m_fValue; }
    // Clamped to [min, max] (and rounded with whole numbers); listeners hear of a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a share of the range, 0..1.
    float NormalizedValue() const;
    Delegate<>& OnValueChanged() { return m_onValueChanged; }

    float m_fMinValue = 0.0f;
    float m_fMaxValue = 1.0f;
    float m_fValue = 0.0f;
    bool m_bWholeNumbers = false;
    // One arrow-key press moves this share of the range.
    float m_fKeyStep = 0.05f;
    UIImage* m_Fill = nullptr;
    UIRect* m_Handle = nullptr;

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

  protected:
    void Start() override { Refresh(); }
    void Update() override;

  private:
    float Clamp(float value) const;
    void FromPointer(const PointerEvent& e);
    void Refresh();
    Delegate<> m_onValueChanged;
};
