// The toolkit's tab control (the platform's tab common control with the TCS_
// styles), as far as the visual managers read it: its style bits, its row
// count and its item count (both from the control, 0 without a window).
#pragma once

#include "Afx.h"
#include "TabCtrl.h"

class CVizoTabCtrl : public CTabCtrl {
    DECLARE_DYNAMIC(CVizoTabCtrl)
public:
    int GetRowCount() const { return GetSafeHwnd() ? CTabCtrl::GetRowCount() : 0; }
    int GetItemCount() const { return GetSafeHwnd() ? CTabCtrl::GetItemCount() : 0; }
    // TRUE when the control draws a tab's border itself; the managers then
    // leave it to the default look.
    virtual BOOL DefaultFalseQuery() { return FALSE; }
};
