#include "ControlDefs.h"
#include "ButtonControl.h"
#include "EditControl.h"
#include "StaticControl.h"

bool PlatformRegisterStandardControls()
{
    bool ok = true;
    ok = CButtonControl::Register() && ok;
    ok = CEditControl::Register() && ok;
    ok = CStaticControl::Register() && ok;
    return ok;
}
