#include "engine/Debug.h"

int main()
{
    Debug::Log("Tumbleshot");
    return 0;
}
