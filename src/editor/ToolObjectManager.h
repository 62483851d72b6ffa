#pragma once
// Pointer handling of a copy in the editor: dragging moves it to the pointer (keeping its z); the
// secondary button held over an obstacle turns its x axis towards the pointer. A copy whose
// colliders sit on child nodes gets one of these on each of them, all moving the copy's root.

#include "engine/Behaviour.h"
#include "engine/Math.h"

class Node;

class ToolObjectManager : public Behaviour
{
    TS_BEHAVIOUR(ToolObjectManager)
  public:
    // Puts a manager on the copy's root and on every node of it that holds a collider.
    static void AttachTo(Node& copy);
    // The copy the pointer pressed last (for the stage panel's remove button), or null.
    static Node* LastTouched();

    Vector3 m_Rot;
    // The node moved and turned: the copy's root (its own node when none is set).
    Node* m_Target = nullptr;

    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseOver() override;
    void OnMouseUp() override {}

  private:
    Node* Target() const;
};
