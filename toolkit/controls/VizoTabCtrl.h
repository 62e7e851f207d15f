// The toolkit's tab control: the platform's tab common control drawn
// entirely through the active visual manager while its visual-manager style
// is on (tab area, body frame, tabs or buttons, icons, labels in both
// orientations, hot tracking, focus), with its scroll arrows taken over by
// a themed spin button. With the style off the platform draws it.
#pragma once

#include "Afx.h"
#include "Rect.h"
#include "TabCtrl.h"
#include "VizoTabSpinButtonCtrl.h"

#include <vector>

class CVizoTabCtrl : public CTabCtrl {
    DECLARE_DYNAMIC(CVizoTabCtrl)
public:
    // Posted to itself after the arrows scrolled the row.
    static constexpr UINT kRepaintTabsMsg = 1125;

    CVizoTabCtrl();
    ~CVizoTabCtrl() override;

    int GetRowCount() const { return GetSafeHwnd() ? CTabCtrl::GetRowCount() : 0; }
    int GetItemCount() const { return GetSafeHwnd() ? CTabCtrl::GetItemCount() : 0; }

    // ---- own virtual operations ----
    // Answers FALSE; nothing in this system calls it.
    virtual BOOL DefaultFalseQuery() { return FALSE; }
    virtual void DrawTabs(CDC* pDC, CRect rect, BOOL bClip);
    virtual void DrawTabContent(CDC* pDC, int iTab, CRect rectTab, const CString& strLabel, int nImage, BOOL bOwnerDraw,
                                BOOL bActive, BOOL bHot, BOOL bPressed, BOOL bHighlighted, BOOL bSeparator);

    // The body and the tab strip for the tabs' rectangles: the strip ends
    // at the tabs' edge next to the body.
    static void CalcBands(const CRect& rect, const std::vector<CRect>& arTabs, BOOL bBottom, BOOL bVertical,
                          BOOL bMultiLine, CRect& rectBody, CRect& rectStrip);

    int GetHotTab() const { return m_nHotTab; }

    BOOL m_bVisualManagerStyle;
    BOOL m_bFocusRect = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    void OnMouseMove(CPoint point);
    void SetHotTab(int nTab);
    CRect GetTabRect(int iTab) const;

    CVizoTabSpinButtonCtrl m_wndSpin;
    CRect m_rectArrows;
    CRect m_rectTabs;
    int m_nHotTab = -1;
    BOOL m_bTracked = FALSE;
};
