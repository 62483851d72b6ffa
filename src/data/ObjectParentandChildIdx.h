#pragma once
// A parent/child pair of entry indices. Not a stored record: stage texts never carry it.

struct ObjectParentandChildIdx
{
    int iParentIdx = 0;
    int iChildIdx = 0;
};
