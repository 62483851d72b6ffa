#pragma once
// Marker of the UI parts other Parts reach through an interface of their own.

class InterfaceUI
{
  public:
    virtual ~InterfaceUI() = default;
};
