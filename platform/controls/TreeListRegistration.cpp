/*
 * Registers the three window classes; ok stands right of && so none is skipped.
 */
#include "HeaderControl.h"
#include "ListViewControl.h"
#include "TreeViewControl.h"

bool PlatformRegisterTreeListControls()
{
    bool ok = CHeaderControl::Register();
    ok = CListViewControl::Register() && ok;
    ok = CTreeViewControl::Register() && ok;
    return ok;
}
