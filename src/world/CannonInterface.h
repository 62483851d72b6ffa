#pragma once
// The launcher as the stage loader, the launch cycle, buff items and the item window see it.

#include "engine/Math.h"
#include "world/ObjectInterface.h"

#include <vector>

class Node;
class BuffItemInterface;

class CannonInterface : public virtual ObjectInterface
{
  public:
    virtual void OnBuffInit() = 0;
    virtual void OnReLoadBuff() = 0;
    virtual const std::vector<BuffItemInterface*>& BuffItemTypeList() const = 0;
    virtual Vector3 AnglePos() const = 0;
    virtual Node* ShotTransform() const = 0;
};
