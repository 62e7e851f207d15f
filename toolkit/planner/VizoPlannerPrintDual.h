// A day and its week side by side on one page: a day printer in the left
// half, a week printer in the right, each with its own page header, and one
// page footer across both.
#pragma once

#include "VizoPlannerPrint.h"

class CVizoPlannerPrintDual : public CVizoPlannerPrint {
    DECLARE_DYNCREATE(CVizoPlannerPrintDual)
public:
    CVizoPlannerPrintDual();
    ~CVizoPlannerPrintDual() override;

    void SetShowEndTime(BOOL bShow) override;
    BOOL IsShowEndTime() const override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo, CVizoPlannerManagerCtrl* pControl) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void SetDrawPageHeader(BOOL bDraw) override;
    // No header of its own: each half has its part's.
    void AdjustPageHeader(CDC* pDC) override;

    CVizoPlannerPrint* m_pPrintDay = nullptr;  // owned
    CVizoPlannerPrint* m_pPrintWeek = nullptr; // owned
};
