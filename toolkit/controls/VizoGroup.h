// CVizoGroup: the toolkit's group box ("Button" of type BS_GROUPBOX). The
// visual manager draws its frame and caption; the caption may carry a check
// box or a radio button that enables the controls inside the group, and
// radio captions of one radio group exclude each other.
#pragma once

#include "Afx.h"
#include "Button.h"
#include "Rect.h"
#include "String.h"

class CDC;

class CVizoGroup : public CButton {
    DECLARE_DYNAMIC(CVizoGroup)
public:
    enum CaptionCheck { CheckNone = 0, CheckBox = 1, CheckRadio = 2 };

    CVizoGroup();
    ~CVizoGroup() override;

    void SetCheck(BOOL bChecked, BOOL bRedraw = TRUE);
    BOOL IsChecked() const { return m_bChecked; }
    void SetCaptionCheck(int nKind, int nRadioGroup = 0, BOOL bEnableContents = FALSE);
    void RedrawCaption();
    const CRect& GetCaptionRect() const { return m_rectCaption; }

    virtual void DoDraw(CDC* pDC, CRect rect);
    virtual void GetCheckBoxSize(CSize& size);
    virtual CSize GetTextSize(CDC* pDC, const CString& strText);
    virtual void DrawCaption(CDC* pDC, CRect rectCaption, int nCheckWidth, int nCheckHeight, int nGap);
    virtual void OnDraw(CDC* pDC);
    virtual void EnableContents(BOOL bEnable);
    virtual void DrawCheck(CDC* pDC, CRect rect, BOOL bHot, BOOL bPressed, BOOL bChecked, BOOL bEnabled);
    virtual void DrawCaptionText(CDC* pDC, CRect rect, const CString& strText, BOOL bFocused);

    // What the visual manager's group-box drawing asks back: the caption's
    // text extent (single ampersands removed), the check size, and the
    // caption drawing into the rectangle it reserved.
    virtual CSize GetCaptionTextSize(CDC* pDC);
    virtual void OnDrawCaption(CDC* pDC, CRect rectCaption, const CString& strText);
    CSize GetImageSize() const { return m_sizeImage; }

    BOOL m_bOnGlass = FALSE;
    BOOL m_bVisualManagerStyle = FALSE;
    HFONT m_hFont = nullptr;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    BOOL m_bOwnerDraw = FALSE; // drawn by the dialog while it erases
    int m_nCheckKind = CheckNone;
    CRect m_rectCaption;
    BOOL m_bHot = FALSE;
    BOOL m_bPressed = FALSE;
    BOOL m_bTracking = FALSE;
    BOOL m_bChecked = FALSE;
    BOOL m_bEnableContents = FALSE;
    int m_nRadioGroup = 0;
    BOOL m_bUnderlineMnemonics = FALSE;
    // The check glyph's size, as the visual manager reserves room for it.
    CSize m_sizeImage;

protected:
    void PreSubclassWindow() override;
    CString GetCaptionText() const;
    void RedrawParentArea();

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnUpdateUIState(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnCancelMode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg LRESULT OnRedrawCaption(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeUnderline(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
