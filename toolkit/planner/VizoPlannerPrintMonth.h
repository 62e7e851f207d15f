// Whole weeks on one page, normally the month view's: weekday names above,
// an optional week bar at the left, one cell per day with its caption and
// the day's appointments a row each; days of other months in darker grey.
#pragma once

#include "VizoPlannerPrint.h"

class CVizoPlannerPrintMonth : public CVizoPlannerPrint {
    DECLARE_DYNCREATE(CVizoPlannerPrintMonth)
public:
    CVizoPlannerPrintMonth() = default;

    void SetCompressWeekend(BOOL bCompress) override { m_bCompressWeekend = bCompress; }
    BOOL IsCompressWeekend() const override { return m_bCompressWeekend; }
    // Stored and answered; no drawing reads it.
    void SetShowEndTime(BOOL bShow) override { m_bShowEndTime = bShow; }
    BOOL IsShowEndTime() const override { return m_bShowEndTime; }
    void SetDate(const COleDateTime& date) override;
    void GetCaptionFormatStrings(CStringArray& formats) override;
    CString GetPageHeaderText() const override;
    using CVizoPlannerPrint::AdjustLayout;
    void AdjustLayout(CDC* pDC, const CRect& rectClient) override;
    void AdjustRects() override;
    void AdjustAppointments() override;
    void OnPaint(CDC* pDC) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    virtual void OnDrawDayOfWeekCaptions(CDC* pDC, const CRect& rect);
    virtual void OnDrawWeekBar(CDC* pDC, const CRect& rect);

    // The week start (1 = Sunday .. 7); with the weekend compressed a
    // Sunday start becomes Monday.
    COleDateTime GetWeekStartDate(const COleDateTime& date, int nFirstDayOfWeek) const;
    int GetWeekCount() const { return std::max(1, GetViewDuration() / 7); }

    int m_nHeaderHeight = 0;
    int m_nWeekBarWidth = 0;
    BOOL m_bShowEndTime = TRUE;
    BOOL m_bCompressWeekend = TRUE;
};
