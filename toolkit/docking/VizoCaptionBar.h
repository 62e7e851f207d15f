// Caption bars, caption buttons and dialog bars, as far
// as the visual manager reads them.
#pragma once

#include "VizoAutoHideButton.h"
#include "VizoBaseControlBar.h"
#include "VizoControlBar.h"
#include "VizoCaptionButton.h"
#include "VizoDialogBar.h"
#include "VizoDockingBarScrollButton.h"
#include "VizoOutlookBarPane.h"
#include "VizoToolBarImages.h"

#include "Rect.h"

#include <vector>

// A thin bar of one line at the top of a frame or dialog: an image, a text
// whose words may be bold (U+0008 ... U+0008) or links (U+0007 ... U+0007),
// and a button; in message-bar mode a framed message with a close button.
// A link click sends "DOVO_ON_CLICK_CAPTIONBAR_HYPERLINK" (wParam the link's
// index, lParam the bar) to the owner, else the parent.
class CToolTipCtrl;

class CVizoCaptionBar : public CVizoControlBar {
    DECLARE_DYNCREATE(CVizoCaptionBar)
public:
    enum { ALIGN_LEFT = 1, ALIGN_RIGHT = 2, ALIGN_CENTER = 3 };
    CVizoCaptionBar();
    ~CVizoCaptionBar() override;

    BOOL Create(DWORD dwStyle, CWnd* pParentWnd, UINT uID, int nHeight = -1, BOOL bIsMessageBarMode = FALSE);
    void SetText(const CString& strText, int nAlign = ALIGN_LEFT);
    CString GetText() const { return m_strText; }
    void SetButton(LPCTSTR lpszLabel, UINT uiCmdUI, int nAlign = ALIGN_LEFT, BOOL bHasDropDownArrow = TRUE);
    void SetButtonToolTip(LPCTSTR lpszToolTip, LPCTSTR lpszDescription = nullptr);
    void EnableButton(BOOL bEnable = TRUE);
    void RemoveButton();
    // The icon is copied.
    void SetIcon(HICON hIcon, int nAlign = ALIGN_LEFT);
    // The bitmap is copied; the icon, when there is one, is drawn instead.
    // A bitmap that cannot be read removes the bitmap image.
    void SetBitmap(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bStretch = FALSE, int nAlign = ALIGN_LEFT);
    void SetBitmap(UINT uiBmpResID, COLORREF clrTransparent, BOOL bStretch = FALSE, int nAlign = ALIGN_LEFT);
    BOOL HasBitmap() const { return m_Bitmap.GetCount() > 0; }
    void SetImageToolTip(LPCTSTR lpszToolTip, LPCTSTR lpszDescription = nullptr);
    void SetBorderSize(int nSize) { m_nBorderSize = nSize; }
    void SetMargin(int nMargin) { m_nMargin = nMargin; }
    void SetFlatBorder(BOOL bFlat = TRUE) { m_bFlatBorder = bFlat; }
    BOOL IsMessageBarMode() const { return m_bIsMessageBarMode; }
    static UINT GetHyperlinkMessage();

    // ---- overrides ----
    BOOL CanBeDetached() const override { return FALSE; }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void RecalcBarLayout() override { RecalcLayout(); }
    void DrawBar(CDC* pDC) override;

    // ---- own hooks, in slot order ----
    virtual void OnDrawBackground(CDC* pDC, CRect rect);
    virtual void OnDrawBorder(CDC* pDC, CRect rect);
    virtual void OnDrawText(CDC* pDC, CRect rect, const CString& strText);
    virtual void OnDrawImage(CDC* pDC, CRect rect);
    virtual void OnDrawButton(CDC* pDC, CRect rect, const CString& strButton, BOOL bEnabled);
    virtual CSize GetTextSize(CDC* pDC, const CString& strText);
    // Asked before the close button hides the bar.
    virtual BOOL CanCloseBar() { return TRUE; }

    void RecalcLayout();
    // A tool's text (1 close, 2 text, 3 image, 4 button) and where it
    // answers; an empty rectangle: the tool is off.
    CString GetToolText(int nTool) const;
    CRect GetToolRect(int nTool) const;
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    BOOL PreTranslateMessage(MSG* pMsg) override;
    int HitTestLink(CPoint pt) const;

    // ---- accessibility: the button, the close button and each link ----
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    BOOL SetAccDataForChild(long lChildId) override;
    // Child n - 1: kind (0 button, 1 close, 2 link) and link index.
    std::vector<std::pair<int, int>> m_mapChildIds;

    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrLink = static_cast<COLORREF>(-1);
    COLORREF m_clrBorder = static_cast<COLORREF>(-1);
    // Read by the looks: m_bMessageBarMode, m_clrBackground of the bar.
    BOOL m_bFlatBorder = FALSE;
    COLORREF m_clrBarBackground = static_cast<COLORREF>(-1);
    COLORREF m_clrBarText = static_cast<COLORREF>(-1);
    BOOL m_bIsMessageBarMode = FALSE;
    // The message bar's close button.
    CRect m_rectClose;

    HICON m_hIcon = nullptr; // owned
    CVizoToolBarImages m_Bitmap;
    BOOL m_bStretchImage = FALSE;
    int m_nImageAlign = ALIGN_LEFT;
    CRect m_rectImage;
    CString m_strImageToolTip;
    CString m_strImageDescription;
    BOOL m_bCaptionFont = FALSE;
    HFONT m_hFont = nullptr;
    CString m_strText;
    std::vector<CString> m_arTextParts;
    std::vector<int> m_arPartKinds;
    std::vector<CRect> m_arLinkRects;
    int m_nTextAlign = ALIGN_LEFT;
    CRect m_rectText;
    CRect m_rectDrawText;
    BOOL m_bTextIsTruncated = FALSE;
    int m_nHotLink = -1;
    int m_nPressedLink = -1;
    CString m_strBtnText;
    CString m_strBtnToolTip;
    CString m_strBtnDescription;
    UINT m_uiBtnID = 0;
    int m_nBtnAlign = ALIGN_LEFT;
    CRect m_rectButton;
    BOOL m_bBtnPressed = FALSE;
    BOOL m_bBtnHighlighted = FALSE;
    BOOL m_bTracked = FALSE;
    BOOL m_bBtnEnabled = TRUE;
    BOOL m_bBtnHasDropDown = TRUE;
    int m_nBorderSize = 4;
    int m_nMargin = 4;
    int m_nHorzElementOffset = 4;
    int m_nBarHeight = -1;
    int m_nCurrentHeight = 0;
    BOOL m_bCloseBtnPressed = FALSE;
    BOOL m_bCloseBtnHighlighted = FALSE;
    CToolTipCtrl* m_pToolTip = nullptr; // through the tooltip manager

protected:
    void CreateToolTips();
    void UpdateToolRects();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CFont* GetBarFont() const;
    void OnLButtonDownBar(CPoint pt);
    void OnLButtonUpBar(CPoint pt);
    void OnMouseMoveBar(CPoint pt, BOOL bLeftDown);
    void OnMouseLeaveBar();
    CWnd* GetNotifyWnd() const;
};
