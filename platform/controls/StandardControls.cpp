#include "ControlDefs.h"
#include "EditControl.h"

bool PlatformRegisterStandardControls()
{
    bool ok = true;
    ok = CEditControl::Register() && ok;
    return ok;
}
