// CVizoButton: the toolkit's owner-drawn button. One class stands for the
// push button, check box, radio button, three-state box and command link;
// the platform "Button" keeps the focus, capture and click notification,
// while this class keeps the kind, check and mouse state and paints through
// the active visual manager (or in the classic 3-D look).
#pragma once

#include "Afx.h"
#include "Button.h"
#include "Rect.h"
#include "String.h"
#include "VizoToolBarImages.h"

#include <array>

class CDC;
class CToolTipCtrl;

class CVizoButton : public CButton {
    DECLARE_DYNCREATE(CVizoButton)
public:
    explicit CVizoButton(BOOL bEnableAccessibility = TRUE);
    ~CVizoButton() override;

    // ---- images ----
    void SetImageByID(UINT uiNormal, UINT uiHot = 0, UINT uiDisabled = 0, UINT uiPushed = 0, BOOL bChecked = FALSE);
    // An SVG, PNG or bitmap resource of the id, as a bitmap the caller owns.
    HBITMAP LoadImageResource(UINT uiID, BOOL& bScale);
    void SetImage(HBITMAP hbmpNormal, BOOL bAutoDestroy = TRUE, HBITMAP hbmpHot = nullptr, BOOL bKeepColorKey = FALSE,
                  BOOL bChecked = FALSE, HBITMAP hbmpDisabled = nullptr, HBITMAP hbmpPushed = nullptr);
    void SetIconImage(HICON hIconNormal, BOOL bAutoDestroy = TRUE, HICON hIconHot = nullptr, BOOL bChecked = FALSE,
                      HICON hIconDisabled = nullptr, BOOL bAlpha = FALSE, HICON hIconPushed = nullptr);
    void SetStdImage(int nImageID, int nStateNormal, int nDisabledImageID = -1, int nStateDisabled = -1,
                     int nStateHot = -1, int nStatePushed = -1);
    void ScaleImages();
    void ClearImageSet(BOOL bChecked);
    // Normal, hot, disabled and pushed images of the plain or checked set.
    std::array<CVizoToolBarImages*, 4> ImageSet(BOOL bChecked);
    CSize GetImageSize() const { return m_sizeImage; }

    // ---- other setters and queries ----
    void SetTooltip(LPCTSTR lpszToolTipText, LPCTSTR lpszDescription = nullptr);
    const CString& GetTooltip() const { return m_strToolTip; }
    void SetDrawText(BOOL bSet = TRUE, BOOL bRedraw = TRUE);
    void SetFaceColor(COLORREF crFace, BOOL bRedraw = TRUE, BOOL bOverlayStyle = TRUE);
    void SetAutoRepeatMode(int nTimeDelay = 100) { m_nAutoRepeatTimeDelay = nTimeDelay; }
    void SetMouseCursor(HCURSOR hcursor) { m_hCursor = hcursor; }
    void SetMouseCursorHand();
    BOOL IsPressed() const { return m_bPushed && m_bHighlighted; }
    BOOL IsHighlighted() const { return m_bHighlighted; }
    BOOL IsChecked() const { return m_bChecked; }
    BOOL IsCheckBox() const { return m_bCheckButton; }
    BOOL IsRadioButton() const { return m_bRadioButton; }
    BOOL IsCommandLink() const { return m_bCommandLink; }
    BOOL IsAutoCheck() const { return m_bAutoCheck; }
    CToolTipCtrl* GetToolTipCtrl() const { return m_pToolTip; }
    const CString& GetNote() const { return m_strNote; }
    static CWnd* GetWindowFromPoint(POINT pt);

    // The default-button look: FALSE for any other button; with bCheckFocus
    // the look moves to a focused push button.
    virtual BOOL IsDefaultButtonActive(BOOL bCheckFocus) const;
    BOOL IsDefaultButton(BOOL bCheckFocus) const { return IsDefaultButtonActive(bCheckFocus); }
    virtual BOOL IsReservedQuery() const { return FALSE; }
    virtual void ClearImages();
    virtual CSize SizeToContent(BOOL bCalcOnly = FALSE);
    virtual void DrawParentBackground(CDC* pDC, CRect rect);
    virtual void DoDrawItem(CDC* pDCPaint, CRect rectClient, UINT itemState);
    virtual void OnFillBackground(CDC* pDC, const CRect& rectClient);
    virtual void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState);
    virtual void OnDrawFocusRect(CDC* pDC, const CRect& rectClient);
    virtual void OnDraw(CDC* pDC, const CRect& rect, UINT uiState);
    virtual void OnDrawText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags, UINT uiState);
    virtual void OnDrawImage(CDC* pDC, CRect rectImage, UINT uiState);
    virtual void OnDrawGlyph(CDC* pDC, const CRect& rect, int nGlyphIndex, COLORREF clrGlyph);
    virtual CFont* SelectFont(CDC* pDC);
    virtual void OnFontChanged() {}
    virtual int GetImageHorzMargin() const;
    virtual int GetImageVertMargin() const;
    virtual BOOL IsVertImageOffsetClamped() const { return TRUE; }
    virtual BOOL IsHorzImageOffsetClamped() const { return FALSE; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;

    // Class-wide: push-button frames through the visual manager's themed push
    // button (decided once per process, see DecodeButtonStyle).
    static BOOL m_bWinXPTheme;
    static BOOL m_bWinXPThemeWasChecked;
    // A toolkit popup menu that the button does not belong to is open.
    BOOL IsBlockedByPopupMenu() const;

    // ---- fields, in the documented order ----
    int m_nFlatStyle = 0;     // 0 3-D, 1 flat, 2 semi-flat, 3 no border
    int m_nAlignStyle = 2;    // 0 left, 1 right, 2 centre
    BOOL m_bRightImage = FALSE;
    BOOL m_bTopImage = FALSE;
    BOOL m_bTransparent = FALSE;
    BOOL m_bDrawFocus = TRUE;
    BOOL m_bHighlightChecked = TRUE;
    BOOL m_bGrayDisabled = TRUE;
    BOOL m_bResponseOnButtonDown = FALSE;
    BOOL m_bDontUseWinXPTheme = FALSE;
    BOOL m_bVisualManagerStyle = FALSE;
    BOOL m_bOnGlass = FALSE;
    BOOL m_bBackstageMode = FALSE;
    BOOL m_bReserved1 = FALSE;
    BOOL m_bReserved2 = FALSE;
    BOOL m_bWasDblClk = TRUE; // double-click-as-click
    BOOL m_bDblClkPending = FALSE;
    BOOL m_bPushed = FALSE;
    BOOL m_bClickiedInside = FALSE;
    BOOL m_bHighlighted = FALSE;
    BOOL m_bCaptured = FALSE;
    BOOL m_bHover = FALSE;
    BOOL m_bChecked = FALSE;
    BOOL m_bIndeterminate = FALSE;
    BOOL m_bCheckButton = FALSE;
    BOOL m_b3State = FALSE;
    BOOL m_bRadioButton = FALSE;
    BOOL m_bCommandLink = FALSE;
    BOOL m_bIsShield = FALSE;
    BOOL m_bCustomCommandLinkImage = FALSE;
    BOOL m_bAutoCheck = FALSE;
    BOOL m_bDefaultButton = FALSE;
    BOOL m_bIsLeftText = FALSE;
    BOOL m_bDrawText = TRUE;
    CString m_strNote;
    BOOL m_bImagesDPIScaled = FALSE;
    CSize m_sizeImage;
    // Normal, hot, disabled, pushed; then the same for the checked set.
    CVizoToolBarImages m_Image, m_ImageHot, m_ImageDisabled, m_ImagePushed;
    CVizoToolBarImages m_ImageChecked, m_ImageCheckedHot, m_ImageCheckedDisabled, m_ImageCheckedPushed;
    int m_nReserved = 0;
    BOOL m_bAutoToolTip = FALSE;
    BOOL m_bAutoToolTipPending = FALSE;
    BOOL m_bShowKeyboardCues = FALSE;
    int m_nStdImageId = -1;
    int m_nStdImageDisabledId = -1;
    int m_nStdImageState = -1;
    int m_nStdImageDisabledState = -1;
    int m_nStdImageHotState = -1;
    int m_nStdImagePushedState = -1;
    CToolTipCtrl* m_pToolTip = nullptr;
    CString m_strToolTip;
    CString m_strDescription;
    HCURSOR m_hCursor = nullptr;
    CSize m_sizePushOffset{2, 2};
    COLORREF m_clrRegular = static_cast<COLORREF>(-1);
    COLORREF m_clrHover = static_cast<COLORREF>(-1);
    COLORREF m_clrFace = static_cast<COLORREF>(-1);
    BOOL m_bFaceOverlay = TRUE;
    COLORREF m_clrThemeText = static_cast<COLORREF>(-1);
    HFONT m_hFont = nullptr;
    int m_nAutoRepeatTimeDelay = 0;
    int m_nGlyphIndex = 0;
    COLORREF m_clrGlyph = 0xFF000000u;

protected:
    BOOL m_bDecodedAtCreate = FALSE;

    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Kind flags from a button style (the low four bits and the text bits).
    void DecodeButtonStyle(DWORD dwStyle);
    void LoadCommandLinkImage();
    BOOL SelectNextRadio(BOOL bForward);
    void UncheckRadioGroup();
    void RedrawDefaultButton();
    void RepaintNow();
    // BN_CLICKED to the parent, as the system button sends it.
    void NotifyClicked();
    // The toolkit tooltip shows the description under the text.
    void ApplyTooltipDescription();
    // The content's text as the layout uses it.
    CString GetDisplayText() const;
    CSize GetGlyphSize() const;
    // A click or Space on an auto button: toggle, cycle or check.
    void ToggleCheckByUser();
    void DrawSelf(CDC* pDC);

    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnCancelMode();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetImage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetImage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetNote(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetNote(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetNoteLength(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetShield(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeUnderline(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlBackStageMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
