// One tab page of the ribbon: its panels side by side under the tab row,
// its tab, two scroll buttons, its image lists and the elements that sit on
// no panel. The bar keeps one category active and hands it a rectangle; the
// category fits its panels into it (narrowing, collapsing, scrolling).
#pragma once

#include "VizoBaseAccessibleObject.h"
#include "VizoBaseRibbonElement.h"
#include "VizoRibbonCategoryScroll.h"
#include "VizoRibbonTab.h"
#include "VizoToolBarImages.h"

#include "Afx.h"
#include "Array.h"
#include "Rect.h"
#include "String.h"

#include <vector>

// Holds the state and the interface for measuring, fitting, placing, scrolling and drawing ribbon
// panels, and for describing them to accessibility clients. SetRect stores the area, then
// RecalcLayout measures the panels, chooses a width step for each, places them and sets the scroll
// buttons. Placement records in m_bMoreAfterEnd whether content runs past the end, and
// UpdateScrollButtons reads it, so that call has to come after placement. Drawing and mouse
// handling work from the rectangles this leaves on the panels and buttons, where an empty
// rectangle means not shown. Cached sizes use -1 for not measured.
class CDC;
class CVizoBaseRibbonElement;
class CVizoRibbonBar;
class CVizoRibbonCustomizationData;
class CVizoRibbonMainPanel;
class CVizoRibbonPanel;
class CVizoRibbonPanelMenuBar;
class CVizoRibbonCmdUI;
class CFrameWnd;

// Its rectangles are in client coordinates of the window that hosts it: the popup menu bar while
// m_pParentMenuBar is set, otherwise the ribbon bar. Layout code addresses a panel by its position
// in m_arPanels, counted from 0, while accessibility clients use its position among the shown
// panels, counted from 1.
class CVizoRibbonCategory : public CVizoBaseAccessibleObject {
    DECLARE_DYNCREATE(CVizoRibbonCategory)
public:
    // DECLARE_DYNCREATE makes objects without arguments and so needs this constructor; Init then
    // supplies the bar, the name and the images.
    CVizoRibbonCategory();
    CVizoRibbonCategory(CVizoRibbonBar* pParentRibbonBar, LPCTSTR lpszName, UINT uiSmallImagesResID,
                        UINT uiLargeImagesResID, CSize sizeSmallImage = CSize(16, 16),
                        CSize sizeLargeImage = CSize(32, 32));
    // A category made by the user's customisation.
    explicit CVizoRibbonCategory(CVizoRibbonBar* pParentRibbonBar);
    ~CVizoRibbonCategory() override;

    // ---- accessibility ----
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    CWnd* GetAccHostWnd() override;
    // Writes the panel's data into m_AccData over what was there, so the result has to be read
    // before another child is asked for.
    BOOL SetAccDataForChild(long lChildId) override;
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;

    // ---- the category's own virtual operations ----
    virtual BOOL IsHiddenByMask() const;
    virtual void RecalcLayout(CDC* pDC);
    virtual void OnDraw(CDC* pDC);
    virtual void OnCancelMode();
    virtual CVizoBaseRibbonElement* OnLButtonDown(CPoint point);
    virtual CVizoBaseRibbonElement* OnLButtonUp(CPoint point);
    // Returns a scroll button while one is highlighted and null otherwise, even when the point is
    // on a panel.
    virtual CVizoBaseRibbonElement* OnMouseMove(CPoint point);
    virtual void OnUpdateCmdUI(CVizoRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    virtual BOOL NotifyControlCommand(BOOL bAccelerator, int nNotifyCode, WPARAM wParam, LPARAM lParam);
    virtual BOOL DrawImage(CDC* pDC, CRect rect, CVizoBaseRibbonElement* pElement, BOOL bIsLargeImage,
                           int nImageIndex, BOOL bCenter);
    virtual void CopyFrom(CVizoRibbonCategory& src);
    virtual void ReservedHook(int, int) {}
    virtual void OnRTLChanged(BOOL bIsRTL);
    // Returns TRUE when the offset really changed. EnsureVisible ends its scrolling loops on
    // FALSE, so an override has to keep that meaning.
    virtual BOOL OnScrollHorz(BOOL bScrollLeft, int nScrollOffset = 0);
    virtual BOOL OnScrollVert(BOOL bScrollUp, int nScrollOffset = 0);
    virtual void OnShow(BOOL bShow);
    // Needs panels that already have their widths. The scroll methods pass a null pDC when the bar
    // has no window.
    virtual void ReposPanels(CDC* pDC);
    virtual void ReposPanelsVertical(CDC* pDC);
    virtual void OnChangeFont();
    virtual BOOL OnKey(UINT nChar);
    virtual CVizoRibbonMainPanel* GetMainPanel() const;
    virtual void UpdateTooltips();
    virtual BOOL IsGrayDisabledImages() const;

    // ---- naming ----
    void SetName(LPCTSTR lpszName);
    // The pointer refers to the buffer of m_strName and is good until the name changes.
    LPCTSTR GetName() const { return m_strName; }
    void SetKeys(LPCTSTR lpszKeys);
    CString GetDisplayName(BOOL bUpper = FALSE) const;
    int GetOrdinal() const { return m_nOrdinal; }
    void SetOrdinal(int nOrdinal) { m_nOrdinal = nOrdinal; }

    // ---- panels ----
    CVizoRibbonPanel* AddPanel(LPCTSTR lpszPanelName, HICON hIcon = nullptr, CRuntimeClass* pRTI = nullptr,
                               BOOL bAutoDestroyIcon = TRUE, int nInsertAt = -1);
    CVizoRibbonPanel* AddPanel(LPCTSTR lpszPanelName, CVizoToolBarImages& images, int nImageIndex,
                               CRuntimeClass* pRTI = nullptr, int nInsertAt = -1);
    void InsertPanel(CVizoRibbonPanel* pPanel, int nInsertAt);
    void InsertCustomPanel(CVizoRibbonPanel* pPanel, int nInsertAt);
    BOOL RemovePanel(int nIndex, BOOL bDelete = TRUE);
    int GetPanelCount() const { return static_cast<int>(m_arPanels.size()); }
    // Throws the platform's invalid-argument error for a bad index.
    CVizoRibbonPanel* GetPanel(int nIndex) const;
    int GetPanelIndex(const CVizoRibbonPanel* pPanel) const;
    BOOL HasPanel(const CVizoRibbonPanel* pPanel) const { return GetPanelIndex(pPanel) >= 0; }
    CVizoRibbonPanel* GetPanelFromPoint(CPoint pt) const;
    CVizoRibbonPanel* FindPanelWithElem(const CVizoBaseRibbonElement* pElement) const;
    CVizoRibbonPanel* FindPanelByOriginal(const CVizoRibbonPanel* pOriginal) const;
    int GetShownPanels(CArray<CVizoRibbonPanel*, CVizoRibbonPanel*>& arPanels) const;
    void SetCollapseOrder(const CArray<int, int>& arCollapseOrder);
    const std::vector<int>& GetCollapseOrder() const { return m_arCollapseOrder; }
    void AddHidden(CVizoBaseRibbonElement* pElement);

    // ---- element queries ----
    CVizoBaseRibbonElement* FindByID(UINT uiCmdID, BOOL bVisibleOnly = TRUE, BOOL bExcludeCustom = FALSE) const;
    void GetElements(CVizoRibbonElementArray& arElements);
    void GetElementsByID(UINT uiCmdID, CVizoRibbonElementArray& arElements);
    void GetElementsByName(LPCTSTR lpszName, CVizoRibbonElementArray& arElements);
    BOOL QueryElements(const CStringArray& arWords, CVizoRibbonElementArray& arElements,
                       int nMaxResults, BOOL bDescription, BOOL bAll);
    void GetItemIDsList(CList<UINT, UINT>& lstItems, BOOL bHiddenOnly = FALSE) const;
    void GetVisibleElements(CVizoRibbonElementArray& arElements);
    CVizoBaseRibbonElement* GetFocused();
    CVizoBaseRibbonElement* GetDroppedDown();
    CVizoBaseRibbonElement* GetFirstVisibleElement();
    CVizoBaseRibbonElement* GetLastVisibleElement();

    // ---- state and mode ----
    void SetActive(BOOL bIsActive = TRUE);
    BOOL IsActive() const { return m_bIsActive; }
    BOOL IsVisible() const { return m_bIsVisible; }
    void SetVisible(BOOL bVisible) { m_bIsVisible = bVisible; }
    BOOL IsCustom() const { return m_bIsCustom; }
    BOOL IsVertical() const { return m_bIsVertical; }
    void SetVertical(BOOL bVertical);
    // Sets the bar's minimised bit: 0 to show, 1 to hide the panels.
    void ShowElements(BOOL bShow = TRUE);
    void ShowAsPopup(CRect rect);
    void EnsureVisible(CVizoBaseRibbonElement* pElement);
    int GetMaxHeight(CDC* pDC);
    int GetMinWidth(CDC* pDC);
    CObject* GetParentPopupObject() const;
    CSize GetImageSize(BOOL bIsLargeImage) const;
    CRect GetVisibleRect() const;
    CVizoBaseRibbonElement* HitTest(CPoint point, BOOL bCheckPanelCaption = FALSE) const;
    CVizoBaseRibbonElement* HitTestScrollButtons(CPoint point) const;
    CVizoRibbonPanel* HighlightPanel(CVizoRibbonPanel* pHLPanel, CPoint point);
    void SetPadding(CSize sizePadding);
    void OnChangeVisualManager();
    CVizoRibbonCategory* CreateCustomCopy(CVizoRibbonBar* pRibbonBar);
    void ApplyCustomizationData(CVizoRibbonCustomizationData* pData);
    void ResetCustomizationState(BOOL bKeep);
    // More than a test: the width steps and collapse flags tried for nWidth stay on the panels
    // afterwards.
    BOOL FitsInWidth(int nWidth);
    void CleanUpSizes();
    void RecalcPanelWidths(CDC* pDC);
    void ResetPanelsLayout();
    void UpdateScrollButtons();
    // The gap after each panel.
    int GetPanelSpacing() const;

    CRect GetRect() const { return m_rect; }
    // Stores the rectangle and no more; the panels move at the next RecalcLayout.
    void SetRect(const CRect& rect) { m_rect = rect; }
    CVizoRibbonTab& GetTab() { return m_Tab; }
    CVizoRibbonBar* GetParentRibbonBar() const { return m_pRibbonBar; }
    CVizoRibbonPanelMenuBar* GetParentMenuBar() const { return m_pParentMenuBar; }
    void SetParentMenuBar(CVizoRibbonPanelMenuBar* pMenuBar) { m_pParentMenuBar = pMenuBar; }
    UINT GetContextID() const { return m_uiContextID; }
    void SetContextID(UINT uiContextID) { m_uiContextID = uiContextID; }
    // The context colour lives with the tab.
    int GetTabColor() const { return m_nContextColor; }
    void SetTabColor(int nColor) { m_nContextColor = nColor; }
    DWORD GetVisibilityMask() const { return m_dwVisibilityMask; }
    void SetVisibilityMask(DWORD dwMask) { m_dwVisibilityMask = dwMask; }
    BOOL IsScrollEnabled() const { return m_bScrollEnabled; }
    // Changes the flag alone; the buttons follow when UpdateScrollButtons next runs.
    void EnableScroll(BOOL bEnable) { m_bScrollEnabled = bEnable; }
    int GetScrollOffset() const { return m_nScrollOffset; }
    CVizoToolBarImages& GetSmallImages() { return m_SmallImages; }
    CVizoToolBarImages& GetLargeImages() { return m_LargeImages; }
    CVizoRibbonCategoryScroll& GetLeftScroll() { return m_ScrollLeft; }
    CVizoRibbonCategoryScroll& GetRightScroll() { return m_ScrollRight; }
    // Monotonic milliseconds when the category became active; -1 inactive.
    LONGLONG GetActivationTime() const { return m_lActivationTime; }

    // ---- fields, in declaration order ----
    CString m_strName;
    int m_nOrdinal = -1;
    DWORD m_dwVisibilityMask = 0xFFFFFFFF;
    // When set, ReposPanels keeps the order of m_arPanels and does not ask the customisation data
    // for another one.
    BOOL m_bKeepOwnPanelOrder = FALSE;
    BOOL m_bIsActive = FALSE;
    BOOL m_bIsVisible = TRUE;
    BOOL m_bIsCustom = FALSE;
    BOOL m_bIsVertical = FALSE;
    // The layout core receives the panels in this order, so a panel's position here is also its
    // index in the core's results.
    std::vector<CVizoRibbonPanel*> m_arPanels;
    CVizoRibbonBar* m_pRibbonBar = nullptr;
    // While this is set, each RecalcLayout measures the panels afresh, and the bar's hide flags do
    // not hide them.
    CVizoRibbonPanelMenuBar* m_pParentMenuBar = nullptr;
    BOOL m_bMouseIsPressed = FALSE;
    CRect m_rect;
    CVizoRibbonTab m_Tab;
    // The tab the theme draws the category's gap under: its own, or the
    // popup's tab while a popup draws it.
    CVizoRibbonTab* m_pTab = &m_Tab;
    // 0 none, 1 to 7 the context colours.
    int m_nContextColor = 0;
    // The start button: left in a horizontal category, top in a vertical one. m_ScrollRight is the
    // end button in the same way.
    CVizoRibbonCategoryScroll m_ScrollLeft;
    CVizoRibbonCategoryScroll m_ScrollRight;
    // Distance scrolled from the start. ResetPanelsLayout sets it to 0, so a change of the
    // category's width or top also scrolls back to the start.
    int m_nScrollOffset = 0;
    UINT m_uiContextID = 0;
    // The width of the last fit. RecalcLayout skips the fit while this and m_nLastCategoryOffsetY
    // match m_rect; -1 forces a new one.
    int m_nLastCategoryWidth = -1;
    int m_nLastCategoryOffsetY = 0;
    int m_nMinWidth = -1;
    BOOL m_bMoreAfterEnd = FALSE;
    // The length of a vertical category's content, which OnScrollVert hands to the layout core
    // together with the visible height.
    int m_nFullHeight = -1;
    std::vector<int> m_arCollapseOrder;
    LONGLONG m_lActivationTime = -1;
    int m_nCustomState[2] = {0, 0};
    BOOL m_bOnDialogBar = FALSE;
    // With an empty m_rect, RecalcLayout then empties and hides the panels; otherwise it returns
    // and leaves them where they were.
    BOOL m_bHidePanelsOnEmptyRect = FALSE;
    BOOL m_bScrollEnabled = TRUE;
    CVizoToolBarImages m_SmallImages;
    CVizoToolBarImages m_LargeImages;
    // The gray lists are filled from the normal ones the first time a disabled image has to be
    // drawn gray.
    CVizoToolBarImages m_GraySmallImages;
    CVizoToolBarImages m_GrayLargeImages;
    CVizoToolBarImages m_AdjustedSmallImages;
    CVizoToolBarImages m_AdjustedLargeImages;
    std::vector<CVizoBaseRibbonElement*> m_arElements; // hidden elements, owned

    // --- r2bar: a category made by run-time class takes the bar's arguments ---
    void Init(CVizoRibbonBar* pParentRibbonBar, LPCTSTR lpszName, UINT uiSmallImagesResID, UINT uiLargeImagesResID,
              CSize sizeSmallImage, CSize sizeLargeImage)
    {
        CommonInit(pParentRibbonBar, lpszName, uiSmallImagesResID, uiLargeImagesResID, sizeSmallImage, sizeLargeImage);
    }
    // --- end r2bar ---

private:
    void CommonInit(CVizoRibbonBar* pParentRibbonBar = nullptr, LPCTSTR lpszName = nullptr, UINT uiSmallImagesResID = 0,
                    UINT uiLargeImagesResID = 0, CSize sizeSmallImage = CSize(0, 0), CSize sizeLargeImage = CSize(0, 0));
};
