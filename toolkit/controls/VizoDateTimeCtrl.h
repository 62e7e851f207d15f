// Date-time picker and month calendar windows, as far as the visual
// manager reads them (their window state only).
#pragma once

#include "Afx.h"
#include "Wnd.h"

class CVizoDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CVizoDateTimeCtrl)
};

class CVizoCalendar : public CWnd {
    DECLARE_DYNAMIC(CVizoCalendar)
};
