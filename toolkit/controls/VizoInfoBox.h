// CVizoInfoBoxCtrl: a static that draws an information box: an optional
// coloured bar, an icon, a bold header, word-wrapped text and an underlined
// link, with margins, rounded corners, a border and a drop shadow. A click
// on the link, or Enter or Space while the box has the focus, tells the
// owner with the registered message "DOVO_INFOBOX_LINK_CLICKED".
#pragma once

#include "VizoColorSets.h"
#include "VizoStatic.h"

#include "Font.h"

class CToolTipCtrl;

// The look and the layout results of one info box.
class CVizoInfoBoxRenderer : public CVizoInfoBoxColors {
public:
    CVizoInfoBoxRenderer();
    ~CVizoInfoBoxRenderer();

    // Lays out and (unless bCalcOnly) paints the box in rect; answers the
    // box rectangle, shadow included.
    CRect DrawInfoBox(CDC* pDC, CRect rect, const CString& strText, const CString& strHeader, HICON hIcon,
                      BOOL bCalcOnly, BOOL bPrinting);
    // A new font drops the fonts and the line height made from the old one.
    void SetBoxFont(HFONT hFont);

    // (background, text, frame and link colours are the base record's:
    // 0xFF000000 the theme's colour, -1 none)
    COLORREF m_clrHeader = 0xFF000000u;
    CRect m_rectMargins{-1, -1, -1, -1};
    int m_nHorzAlign = -1; // 0 left, 2 right, 6 centre
    int m_nVertAlign = -1; // 0 top, 6 centre, other non-zero bottom
    COLORREF m_clrBar = static_cast<COLORREF>(-1);
    int m_nBarWidth = 5;
    BOOL m_bBarOnLeft = TRUE;
    BOOL m_bShadow = FALSE;
    CVizoToolBarImages m_Images;
    int m_nImageIndex = -1;
    BOOL m_bMoreGlyph = FALSE;
    int m_nHeaderFontMode = 1;
    BOOL m_bStretchWidth = FALSE;
    BOOL m_bStretchHeight = FALSE;
    BOOL m_bRoundedCorners = FALSE;
    HFONT m_hFontBox = nullptr;
    CFont m_fontBold;
    CFont m_fontUnderline;
    int m_nLineHeight = 0;
    CRect m_rectMore;
    int m_nTextLeft = 0;
    CRect m_rectLink;
    CString m_strLink;
    BOOL m_bLinkFocused = FALSE;
    BOOL m_bTextCut = FALSE;

protected:
    void PrepareFonts(CDC* pDC);
};

class CVizoInfoBoxCtrl : public CVizoStatic, public CVizoInfoBoxRenderer {
    DECLARE_DYNAMIC(CVizoInfoBoxCtrl)
public:
    CVizoInfoBoxCtrl();
    ~CVizoInfoBoxCtrl() override;

    CRect DoLayout(CDC* pDC, BOOL bCalcOnly);
    void UpdateTooltipRect();
    void SetHeader(LPCTSTR lpszHeader) { m_strHeader = lpszHeader ? lpszHeader : L""; }
    void SetLink(LPCTSTR lpszLink) { m_strLink = lpszLink ? lpszLink : L""; }
    void SetIcon(HICON hIcon) { m_hIcon = hIcon; }
    CToolTipCtrl* GetToolTipCtrl() const { return m_pToolTip; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void SizeToContent(int nMode = 0) override;
    void OnDraw(CDC* pDC) override;
    BOOL IsOwnDraw() override { return TRUE; }

    CString m_strHeader;
    HICON m_hIcon = nullptr;
    CToolTipCtrl* m_pToolTip = nullptr;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void NotifyLinkClicked();
    void CreateTooltip();

    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
