// The week of the current date on one page, as the week view shows it: two
// columns of three day cells, Saturday and Sunday sharing one split cell.
#pragma once

#include "VizoPlannerPrint.h"

class CVizoPlannerPrintWeek : public CVizoPlannerPrint {
    DECLARE_DYNCREATE(CVizoPlannerPrintWeek)
public:
    CVizoPlannerPrintWeek() = default;

    // Stored and answered; no drawing reads it.
    void SetShowEndTime(BOOL bShow) override { m_bShowEndTime = bShow; }
    BOOL IsShowEndTime() const override { return m_bShowEndTime; }
    void SetDate(const COleDateTime& date) override;
    void GetCaptionFormatStrings(CStringArray& formats) override;
    CString GetPageHeaderText() const override;
    void AdjustRects() override;
    void AdjustAppointments() override;
    void OnPaint(CDC* pDC) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    // The week start of a date (1 = Sunday .. 7), a Sunday start taken as
    // Monday so that the weekend stays in one week.
    static COleDateTime GetCompressedWeekStart(const COleDateTime& date, int nFirstDayOfWeek);

    BOOL m_bShowEndTime = TRUE;
};
