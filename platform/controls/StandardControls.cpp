#include "ControlDefs.h"
#include "ButtonControl.h"
#include "EditControl.h"

bool PlatformRegisterStandardControls()
{
    bool ok = true;
    ok = CButtonControl::Register() && ok;
    ok = CEditControl::Register() && ok;
    return ok;
}
