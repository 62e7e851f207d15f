/*
 * Registers the window classes of the standard and common controls in one pass and reports whether
 * all of them succeeded. The two public init calls both end in that same pass.
 */
#include "ControlDefs.h"
#include "ButtonControl.h"
#include "ComboBoxControl.h"
#include "ComboBoxExControl.h"
#include "EditControl.h"
#include "IPAddressControl.h"
#include "ListBoxControl.h"
#include "MdiClient.h"
#include "ScrollBarControl.h"
#include "StaticControl.h"
#include "TabControl.h"
#include "ToolTipControl.h"
#include "UpDownControl.h"
#include "TrackbarControl.h"
#include "ProgressControl.h"
#include "ReBarControl.h"
#include "TreeListDefs.h"

bool PlatformRegisterStandardControls()
{
    bool ok = true;
    // The call stands left of &&, so a failed class does not stop the later ones from being
    // registered; ok only remembers the failure.
    ok = CButtonControl::Register() && ok;
    ok = CEditControl::Register() && ok;
    ok = CStaticControl::Register() && ok;
    ok = CListBoxControl::Register() && ok;
    ok = CScrollBarControl::Register() && ok;
    ok = CComboBoxControl::Register() && ok;
    ok = CComboBoxExControl::Register() && ok;
    ok = CMdiClient::Register() && ok;
    ok = CTabControl::Register() && ok;
    ok = CIPAddressControl::Register() && ok;
    ok = CToolTipControl::Register() && ok;
    ok = CUpDownControl::Register() && ok;
    ok = CTrackbarControl::Register() && ok;
    ok = CProgressControl::Register() && ok;
    ok = PlatformRegisterReBarControl() && ok;
    ok = PlatformRegisterTreeListControls() && ok;
    return ok;
}

BOOL InitCommonControls()
{
    return PlatformRegisterStandardControls() ? TRUE : FALSE;
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce)
{
    // Only the structure's size is checked. The class flags are not read, so a valid request
    // registers the whole set.
    if (picce == nullptr || picce->dwSize != sizeof(INITCOMMONCONTROLSEX))
        return FALSE;
    return InitCommonControls();
}
