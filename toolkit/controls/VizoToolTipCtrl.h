// The toolkit's tooltip: a platform tooltip the toolkit sizes, places and
// paints itself (the platform paints the balloon form), with an image, a
// bold label over a description column, a separator and a footer line.
// Its look comes from a CVizoToolTipParams record the tooltip manager hands
// out per kind.
#pragma once

#include "Afx.h"
#include "String.h"
#include "ToolTipCtrl.h"
#include "VizoToolTipParams.h"

class CDC;
class CVizoToolBar;
class CVizoToolBarImages;
class CVizoToolbarButton;
class CVizoBaseRibbonElement;

class CVizoToolTipCtrl : public CToolTipCtrl {
    DECLARE_DYNCREATE(CVizoToolTipCtrl)
public:
    explicit CVizoToolTipCtrl(const CVizoToolTipParams* pParams = nullptr);

    virtual void SetDescription(const CString& strDescription);
    virtual CSize GetIconSize();
    virtual void OnFillBackground(CDC* pDC, CRect rect, COLORREF& clrText, COLORREF& clrLine);
    virtual CString GetLabel();
    virtual void OnDrawBorder(CDC* pDC, CRect rect, COLORREF clrLine);
    virtual BOOL OnDrawIcon(CDC* pDC, CRect rectImage);
    virtual CSize OnDrawLabel(CDC* pDC, CRect rect, BOOL bCalcOnly);
    virtual CSize OnDrawDescription(CDC* pDC, CRect rect, BOOL bCalcOnly);
    virtual void OnDrawSeparator(CDC* pDC, int x1, int x2, int y);
    virtual CSize OnDrawFooter(CDC* pDC, CRect rect, BOOL bCalcOnly);

    const CString& GetDescription() const { return m_strDescription; }
    void SetParams(const CVizoToolTipParams* pParams);
    const CVizoToolTipParams& GetParams() const { return m_Params; }
    void ApplyDelayTimes();

    void SetRibbonElement(CVizoBaseRibbonElement* pElement, LPCTSTR lpszFooter = nullptr);
    void SetFixedPosition(int x, int y) { m_ptFixed = CPoint(x, y); }
    void SetFixedWidth(int nWidth, int nWidthLargeImage)
    {
        m_nFixedWidthRegular = nWidth;
        m_nFixedWidthWithImage = nWidthLargeImage;
    }
    int GetFixedWidth() const;
    void UpdateHoveredButton();
    CVizoToolbarButton* GetHoveredButton() const { return m_pHotButton; }
    const CString& GetFooter() const { return m_strFooter; }
    CSize GetCornerSize() const { return m_sizeCornerRadius; }

    // The layout of the last show, for tests and derived classes.
    int GetHorzMargin() const { return m_nHorzMargin; }
    int GetVertMargin() const { return m_nVertMargin; }

    // Each "&&" shows one '&' and every tab four spaces.
    static CString PrepareText(const CString& str);
    // Fills with the record's own fill (solid or gradient); FALSE when it
    // has none, for the visual manager to fill.
    static BOOL FillFromParams(CDC* pDC, const CRect& rect, const CVizoToolTipParams& params);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnShow(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPop(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    void Paint(CDC& dc);
    BOOL HasDescription() const { return m_Params.m_bDrawDescription && !m_strDescription.IsEmpty(); }

    CVizoToolBar* m_pToolBar = nullptr;
    CVizoToolBarImages* m_pToolBarImages = nullptr;
    CVizoToolbarButton* m_pHotButton = nullptr;
    CVizoBaseRibbonElement* m_pRibbonElement = nullptr;
    CString m_strFooter;
    BOOL m_bDrawLargeImage = FALSE;
    CString m_strDescription;
    CSize m_sizeImage;
    CSize m_sizeCornerRadius;
    int m_nHorzMargin = 0;
    int m_nVertMargin = 0;
    CPoint m_ptFixed{-1, -1};
    int m_nFixedWidthRegular = 0;
    int m_nFixedWidthWithImage = 0;
    BOOL m_bResetDelayTime = FALSE;
    BOOL m_bParentDrawsImage = FALSE;
    CVizoToolTipParams m_Params;
};
