// One page of a toolbox: a control bar showing its tools as a grid of icons
// or as rows with labels; selection, hot tool, a row or pixel offset for
// scrolling, and the filter of the searching toolbox.
#pragma once

#include "VizoControlBar.h"
#include "VizoToolBarImages.h"
#include "VizoToolBoxButton.h"

class CToolTipCtrl;

#include <memory>
#include <vector>

class CVizoToolBox;
class CVizoToolBoxEx;

class CVizoToolBoxPage : public CVizoControlBar {
    DECLARE_DYNCREATE(CVizoToolBoxPage)
public:
    CVizoToolBoxPage();
    ~CVizoToolBoxPage() override;

    BOOL Create(LPCTSTR lpszName, CWnd* pParent, UINT nID);
    // Adds a tool; answers its index.
    int AddButton(UINT uiID, int iImage, LPCTSTR lpszLabel, BOOL bEnabled = TRUE);
    void SetMode(int nMode) { m_nMode = nMode; }
    int GetMode() const { return m_nMode; }
    void SetButtonSize(CSize size) { m_sizeButton = size; }
    BOOL LoadButtonImages(UINT uiResID);
    CVizoToolBarImages& GetImages() { return m_images; }

    virtual int HitTestButton(int x, int y) const;
    virtual BOOL ClickButton(int nIndex);
    BOOL SelectButton(int nIndex, BOOL bRedraw = TRUE);
    void SetHotButton(int nIndex);
    void RecalcButtonRects();
    int GetPageHeight() const;
    BOOL IsButtonShown(const CVizoToolBoxButton* pButton) const;
    BOOL IsButtonFullyVisible(const CVizoToolBoxButton* pButton) const;
    // 1 no tools or all enabled, 0 none enabled, 2 some.
    int GetEnabledState() const;
    BOOL SelectFirstButton();
    BOOL SelectLastButton();
    BOOL SelectNextButton();
    BOOL SelectPreviousButton();
    BOOL ApplyFilter(const CString& strFilter, BOOL bSelectFirst);
    BOOL MatchesFilter(CVizoToolBoxButton* pButton, const CString& strFilter) const;
    void SetFocusedState(BOOL bFocused);
    void SetPixelOffset(int nPixels);
    CVizoToolBoxButton* GetButton(int nIndex) const;
    CVizoToolBoxButton* FindButtonById(UINT uiID) const;
    int GetButtonCount() const { return static_cast<int>(m_arrButtons.size()); }
    int GetSelected() const { return m_nSelected; }
    int GetHot() const { return m_nHot; }
    int GetFirstRow() const { return m_nFirstRow; }
    int GetRowsBelow() const { return m_nRowsBelow; }
    void SetFirstRow(int nRow);

    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }

    // ---- accessibility: the page is a list, its tools the items ----
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accSelect(long flagsSelect, VARIANT varChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    BOOL SetAccDataForChild(long lChildId) override;

    void AdjustBarLayout() override;
    void DrawBar(CDC* pDC) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A page is made on the heap by its toolbox and goes with its window.
    void PostNcDestroy() override { delete this; }
    BOOL DefaultTrueOptionC() override { return FALSE; }
    BOOL ShowBarContextMenu(int, int) override { return FALSE; }

    CVizoToolBox* m_pToolBox = nullptr;
    CVizoToolBoxEx* m_pToolBoxEx = nullptr;
    int m_nGroupIndex = -1;
    BOOL m_bShowDisabled = FALSE;
    CString m_strEmptyText;
    // A row of tools: the wheel and pan step.
    int RowHeight() const;

protected:
    void UpdateToolTools();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int Pad() const;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg LRESULT OnGesture(WPARAM wParam, LPARAM lParam);
    // In a toolbox: a row per row height of the distance while rows remain.
    BOOL OnGesturePan(const POINT& ptFrom, const POINT& ptTo, SIZE& sizeOverPan) override;
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()

protected:
    std::vector<std::unique_ptr<CVizoToolBoxButton>> m_arrButtons;
    CSize m_sizeButton{0, 0};
    int m_nSelected = -1;
    int m_nHot = -1;
    int m_nFirstRow = 0;
    int m_nRowsBelow = 0;
    int m_nPixelOffset = 0;
    CVizoToolBarImages m_images;
    UINT m_nImagesResId = 0;
    int m_nMode = 0;
    CToolTipCtrl* m_pToolTip = nullptr;
    int m_nTools = 0; // tooltip tools made so far (ids 1..)
};
