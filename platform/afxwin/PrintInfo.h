// CPrintInfo: one print or preview job as the view's printing hooks see it:
// the print dialog and its page range, the page being printed, where to
// draw on it, and whether the job goes on.
#pragma once

#include "Rect.h"

#include "Afx.h"

class CPrintDialog;

// Preview texts, used when the resources carry none.
#define AFX_IDS_ONEPAGE 0xF041
#define AFX_IDS_TWOPAGE 0xF042
#define AFX_IDS_PRINTPAGENUM 0xF043
#define AFX_IDS_PREVIEWPAGEDESC 0xF044

struct CPrintInfo {
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    CPrintDialog* m_pPD;        // owned; a view may replace it (delete the old one)
    BOOL m_bDocObject = FALSE;
    BOOL m_bDirect = FALSE;     // no print dialog: the default printer settings
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE; // OnPrepareDC clears it to end a job of unknown length
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 0; // 0: the application's m_nNumPreviewPages
    CString m_strPageDesc;      // "Page %u\nPages %u-%u\n": one and two pages
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw;           // the page's printable area, logical units, set per page
    int m_nJobNumber = 0;
    UINT m_nOffsetPage = 0;

    void SetMinPage(UINT nMinPage);
    void SetMaxPage(UINT nMaxPage);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    UINT GetFromPage() const;
    UINT GetToPage() const;
    UINT GetOffsetPage() const { return m_nOffsetPage; }
};
