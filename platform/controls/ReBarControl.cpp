#include "ReBarControl.h"

bool PlatformRegisterReBarControl()
{
    return true;
}
