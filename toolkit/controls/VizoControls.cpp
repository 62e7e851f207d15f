/*
 * Defines run-time class records for several toolkit controls, each entered here with CWnd as its
 * base, so that IsKindOf and DYNAMIC_DOWNCAST can test their types.
 */
#include "VizoButton.h"
#include "VizoProgressCtrl.h"

IMPLEMENT_DYNAMIC(CVizoProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CVizoButton, CWnd)

#include "VizoEdit.h"

IMPLEMENT_DYNAMIC(CVizoEdit, CWnd)
#include "VizoDateTimeCtrl.h"

IMPLEMENT_DYNAMIC(CVizoDateTimeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CVizoCalendar, CWnd)
#include "VizoSpinButtonCtrl.h"

IMPLEMENT_DYNAMIC(CVizoSpinButtonCtrl, CWnd)
#include "VizoToolTipCtrl.h"

IMPLEMENT_DYNAMIC(CVizoToolTipCtrl, CWnd)
#include "VizoScrollBar.h"

IMPLEMENT_DYNAMIC(CVizoScrollBar, CWnd)
