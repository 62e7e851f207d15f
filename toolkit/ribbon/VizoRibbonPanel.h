// A panel of a ribbon category: a titled block of elements laid out in
// columns of up to three rows (or rows of button groups), shrinking step by
// step and finally collapsing to its default button, which opens the whole
// panel in a popup. The same class is the content of popup menus (menu
// mode), and the base of the application-menu and backstage panels.
#pragma once

#include "VizoBaseAccessibleObject.h"
#include "VizoRibbonDefaultPanelButton.h"
#include "VizoRibbonLaunchButton.h"

#include "RibbonPanelLayout.h"

#include "Rect.h"
#include "String.h"

#include <vector>

class CDC;
class CVizoBaseRibbonElement;
class CVizoRibbonBar;
class CVizoRibbonButton;
class CVizoRibbonCategory;
class CVizoRibbonCmdUI;
class CVizoRibbonCustomPanel;
class CVizoRibbonPanelMenu;
class CVizoRibbonPanelMenuBar;
class CVizoRibbonPaletteButton;
class CVizoToolBarImages;
class CWnd;
class CFrameWnd;

using CVizoRibbonElementArray = CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>;

class CVizoRibbonPanel : public CVizoBaseAccessibleObject {
    DECLARE_DYNCREATE(CVizoRibbonPanel)
public:
    CVizoRibbonPanel();
    // A line feed in the name separates the key tip after it.
    CVizoRibbonPanel(LPCTSTR lpszName, HICON hIcon = nullptr, BOOL bAutoDestroyIcon = TRUE);
    CVizoRibbonPanel(LPCTSTR lpszName, CVizoToolBarImages* pImageList, int nImageIndex);
    // The popup content of a gallery button.
    explicit CVizoRibbonPanel(CVizoRibbonPaletteButton* pGalleryButton);
    ~CVizoRibbonPanel() override;

    // ---- accessibility (the children are the visible elements) ----
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    CWnd* GetAccHostWnd() override;
    BOOL SetAccDataForChild(long lChildId) override;
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;

    // ---- own virtual operations, in slot order ----
    virtual void CopyFrom(CVizoRibbonPanel& src);
    virtual BOOL IsMainPanel() const { return FALSE; }
    virtual CVizoBaseRibbonElement* HitTest(CPoint point, BOOL bCheckPanelCaption = FALSE);
    virtual int HitTestIndex(CPoint point) const;
    virtual int GetElementIndex(CVizoBaseRibbonElement* pElem) const;
    virtual BOOL GetRecentFilesRect(CRect& /*rect*/) const { return FALSE; }
    virtual void RecalcWidths(CDC* pDC, int nHeight);
    virtual void Add(CVizoBaseRibbonElement* pElem);
    virtual void AddSeparator(BOOL bDrawLine = TRUE);
    virtual BOOL Insert(CVizoBaseRibbonElement* pElem, int nIndex);
    virtual BOOL InsertSeparator(int nIndex, BOOL bDrawLine = TRUE);
    virtual void RemoveAll();
    virtual void OnSelectElement(BOOL /*bByMouseClick*/) {}
    virtual BOOL OnKey(UINT nChar);
    virtual BOOL IsBackstageView() const { return FALSE; }
    virtual int GetHeight(CDC* pDC) const;
    virtual BOOL HasOwnMenuSize() const { return FALSE; }
    virtual void DoPaint(CDC* pDC);
    virtual void Reposition(CDC* pDC, const CRect& rect);
    virtual void RepositionMenu(CDC* pDC, const CRect& rect);
    // The gallery popup form's layout (the panel's gallery form).
    virtual void RepositionGallery(CDC* pDC, const CRect& rect);
    virtual void OnUpdateCmdUI(CVizoRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    virtual BOOL NotifyControlCommand(BOOL bAccelerator, int nNotifyCode, WPARAM wParam, LPARAM lParam);
    virtual void OnAfterChangeRect(CDC* pDC);
    virtual void OnShow(BOOL bShow);
    virtual void RedrawElement(CVizoBaseRibbonElement* pElem);
    virtual void OnDrawMenuBorder(CDC* /*pDC*/, CVizoRibbonPanelMenuBar* /*pMenuBar*/) {}
    virtual void OnRTLChanged(BOOL bIsRTL);
    virtual void OnChangeFont();
    virtual void UpdateTooltips();
    virtual CSize GetCaptionSize(CDC* pDC) const;
    virtual BOOL CheckNoCollapse();
    virtual void Highlight(BOOL bHighlight, CPoint point);
    virtual CVizoBaseRibbonElement* MouseButtonDown(CPoint point);
    virtual void MouseButtonUp(CPoint point);
    virtual BOOL IsHidden() const;

    // ---- identity and options ----
    CString GetName() const { return m_strName; }
    // The customisation record's name for the panel, else its own.
    CString GetDisplayName() const;
    void SetKeys(LPCTSTR lpszKeys);
    void SetPadding(CSize sizePadding);
    CSize GetPadding() const { return m_sizePadding; }
    void SetParentMenuBar(CVizoRibbonPanelMenuBar* pMenuBar);
    CVizoRibbonPanelMenuBar* GetParentMenuBar() const { return m_pParentMenuBar; }
    void SetParentCategory(CVizoRibbonCategory* pCategory) { m_pParentCategory = pCategory; }
    CVizoRibbonCategory* GetParentCategory() const { return m_pParentCategory; }
    // The ribbon of the parent category, else of the popup bar; null without.
    CVizoRibbonBar* GetParentRibbonBar() const;
    void SetJustifyColumns(BOOL bSet = TRUE) { m_geo.justifyColumns = bSet; }
    BOOL IsJustifyColumns() const { return m_geo.justifyColumns; }
    void SetCenterColumnVert(BOOL bSet = TRUE) { m_geo.centerColumnVert = bSet; }
    BOOL IsCenterColumnVert() const { return m_geo.centerColumnVert; }
    void SetApplicationModes(DWORD dwModes) { m_dwModesMask = dwModes; }
    DWORD GetApplicationModes() const { return m_dwModesMask; }
    void SetAlwaysAlignByColumn(BOOL bSet = TRUE);
    BOOL IsAlwaysAlignByColumn() const { return m_bAlwaysAlignByColumn; }
    void SetNeverCollapse(BOOL bSet = TRUE);
    BOOL IsNeverCollapse() const { return m_geo.neverCollapse; }
    void SetAlwaysCollapsed(BOOL bSet = TRUE);
    BOOL IsAlwaysCollapsed() const { return m_bAlwaysCollapsed; }
    BOOL IsAlignByColumn() const { return m_geo.alignByColumn; }
    void SetAllowShrink(BOOL bSet) { m_geo.allowShrink = bSet; }
    void SetMaxRows(int nRows) { m_geo.maxRows = nRows > 0 ? nRows : 1; }
    int GetMaxRows() const { return m_geo.maxRows; }
    void SetMenuMode(BOOL bSet = TRUE) { m_bMenuMode = bSet; }
    BOOL IsMenuMode() const { return m_bMenuMode; }
    void SetMenuImageColumn(BOOL bSet = TRUE) { m_bMenuImageColumn = bSet; }
    void SetFloatyMode(BOOL bSet = TRUE) { m_geo.floatyMode = bSet; }
    BOOL IsFloatyMode() const { return m_geo.floatyMode; }
    void SetQuickAccessMenu(BOOL bSet = TRUE) { m_geo.quickAccessMenu = bSet; }
    BOOL IsQuickAccessMenu() const { return m_geo.quickAccessMenu; }
    void SetSpaceActivates(BOOL bSet) { m_bSpaceActivates = bSet; }
    void SetMargins(int nX, int nY) { m_geo.xMargin = nX; m_geo.yMargin = nY; }
    int GetXMargin() const { return m_geo.xMargin; }
    int GetYMargin() const { return m_geo.yMargin; }
    void SetScrollBar(CWnd* pScrollBar) { m_pScrollBar = pScrollBar; }
    void SetHorzScrollBar(CWnd* pScrollBar) { m_pHorzScrollBar = pScrollBar; }
    void SetFirstVisibleIndex(int nIndex) { m_geo.firstVisibleIndex = nIndex; }
    int GetFirstVisibleIndex() const { return m_geo.firstVisibleIndex; }
    void SetHorzScrollPos(int nPos) { m_nHorzScrollPos = nPos; }
    void SetResizingPopup(BOOL bSet) { m_bResizingPopup = bSet; }
    BOOL IsMoreBelow() const { return m_geo.moreBelow; }
    void SetSearchNavigation(BOOL bSet) { m_bSearchNavigation = bSet; }
    CVizoRibbonPaletteButton* GetGalleryButton() const { return m_pGalleryButton; }

    // ---- the element list (the panel owns what it is given) ----
    BOOL Remove(int nIndex, BOOL bDelete = TRUE);
    int GetCount() const { return static_cast<int>(m_arElements.size()); }
    CVizoBaseRibbonElement* GetElement(int nIndex) const;
    BOOL HasElement(const CVizoBaseRibbonElement* pElem) const;
    CVizoBaseRibbonElement* FindByID(UINT uiCmdID, BOOL bNonCustomOnly = FALSE) const;
    void GetElements(CVizoRibbonElementArray& arElements);
    void GetElementsByID(UINT uiCmdID, CVizoRibbonElementArray& arElements);
    void GetElementsByName(LPCTSTR lpszName, CVizoRibbonElementArray& arElements, DWORD dwFlags = 0);
    void GetItemIDsList(CList<UINT, UINT>& lstItems) const;
    void GetVisibleElements(CVizoRibbonElementArray& arElements);
    BOOL QueryElements(const CStringArray& arWords, CVizoRibbonElementArray& arElements, int nMaxResults,
                       BOOL bDescription, BOOL bAll);

    // ---- forwarders to every element ----
    void OnChangeVisualManager();
    void DestroyCtrls();
    void SetRibbonPopupMode(BOOL bSet);
    void ResetTextSize();
    void SetCustom(BOOL bSet = TRUE);
    BOOL IsCustom() const { return m_bIsCustom; }

    // ---- states ----
    CVizoBaseRibbonElement* GetHighlighted() const { return m_pHighlighted; }
    CVizoBaseRibbonElement* GetPressed() const;
    CVizoBaseRibbonElement* GetFocused() const;
    CVizoBaseRibbonElement* GetDroppedDown() const;
    void SetFocused(CVizoBaseRibbonElement* pElem);
    void ClearHighlight();
    BOOL IsCollapsed() const;
    BOOL IsHighlighted() const { return m_bIsHighlighted; }
    BOOL IsScenicLook() const;
    BOOL IsMousePressed() const { return m_bMousePressed; }
    int GetMinWidth(CDC* pDC);

    // ---- layout ----
    CRect GetRect() const { return m_geo.rect; }
    void SetRect(const CRect& rect) { m_geo.rect = rect; }
    CRect GetCaptionRect() const { return m_geo.captionRect; }
    const std::vector<int>& GetWidths() const { return m_geo.widths; }
    int GetWidthIndex() const { return m_geo.widthIndex; }
    void SetWidthIndex(int nIndex) { m_geo.widthIndex = nIndex; }
    int GetFullWidth() const { return m_geo.fullWidth; }
    int GetRowCount() const { return m_geo.rowCount; }
    BOOL IsLayoutFits() const { return m_geo.layoutFits; }
    void SetForceCollapse(BOOL bSet = TRUE) { m_geo.forceCollapse = bSet; }
    void ShrinkToMinimum();
    void ShowCollapsed(CDC* pDC);
    CVizoBaseRibbonElement* GetFirstTabStop() const;
    CVizoBaseRibbonElement* GetLastTabStop() const;
    void HideOverlappedCtrls(const CRect& rect);
    // The element that opened the popup showing this panel; null outside one.
    CObject* GetParentPopupObject() const;
    // Opens the panel in a popup under the button (null: the default button).
    CVizoRibbonPanelMenu* ShowPopup(CVizoRibbonButton* pButton = nullptr);

    // --- k40b: the gallery popup form ---
    // Paints the gallery form (menu rows, separators, clipped icons).
    void DrawGallery(CDC* pDC);
    // Where the items scroll: the panel between the menu rows.
    CRect GetGalleryRect() const;
    // The least useful size of a gallery popup's content; (-1, -1) for a
    // panel that is not a gallery's.
    CSize GetGallerySize();
    // Moves captions and icons (not the menu rows) by an offset.
    void ScrollGallery(int nOffset, BOOL bRelative);
    // Scrolls an item icon fully into the gallery rectangle.
    void ScrollToGalleryIcon(CVizoBaseRibbonElement* pElem, BOOL bUpdateScrollBar);
    // The item icon a page (the gallery area's height) above or below an
    // icon of a gallery popup, in the nearest column; the first or last
    // icon past the ends.
    CVizoBaseRibbonElement* GetGalleryPageTarget(CVizoBaseRibbonElement* pFrom, BOOL bDown);
    CRect GetGalleryTopRect() const { return m_rectGalleryTop; }
    CRect GetGalleryBottomRect() const { return m_rectGalleryBottom; }
    // --- end k40b ---

    // --- r5cat: what the category needs of its panels ---
    // A popup copy re-measures on every layout: widths and steps forgotten.
    void CleanUpSizes()
    {
        m_geo.widths.clear();
        m_geo.probeWidths.clear();
        m_geo.widthIndex = 0;
        m_geo.forceCollapse = FALSE;
        m_geo.layoutFits = FALSE;
    }
    // A panel made by run-time class is named afterwards.
    void SetName(LPCTSTR lpszName) { m_strName = lpszName != nullptr ? lpszName : L""; }
    // --- end r5cat ---

    // ---- customisation ----
    CVizoRibbonPanel* CreateCustomCopy(CVizoRibbonCategory* pCategory);
    // A custom panel's elements made again from its customisation record
    // (records whose command no element of the bar carries are skipped).
    void LoadCustomElements(CVizoRibbonBar* pBar, const CVizoRibbonCustomPanel& record);
    void CommitPendingElements(BOOL bKeep);
    CVizoRibbonPanel* GetOriginalPanel() const { return m_pOriginalPanel; }
    int m_nCustomKey = -1;
    BOOL m_bIsPendingNew = FALSE;
    BOOL m_bIsPendingChanged = FALSE;

    // ---- the embedded buttons ----
    CVizoRibbonDefaultPanelButton& GetDefaultButton() { return m_btnDefault; }
    const CVizoRibbonDefaultPanelButton& GetDefaultButton() const { return m_btnDefault; }
    CVizoRibbonLaunchButton& GetLaunchButton() { return m_btnLaunch; }
    const CVizoRibbonLaunchButton& GetLaunchButton() const { return m_btnLaunch; }

    // The collapsed-panel buttons' command ids count down from -10 and
    // never take -102 to -109; the ribbon's XML builder resets the counter.
    static void ResetDefaultButtonIDs();
    static int GetNextDefaultButtonID() { return s_nNextDefaultButtonID; }

    // The screen work area's width that bounds row probing (tests set it).
    static int s_nWorkAreaWidthForTests;

protected:
    // What the panel asks of its category; neutral without one.
    CVizoRibbonBar* GetCategoryRibbonBar() const;
    BOOL IsCategoryHidden() const;
    CSize GetCategoryImageSize(BOOL bLarge) const;
    int GetCategoryMaxHeight(CDC* pDC) const;
    void EnsureVisibleInCategory(CVizoBaseRibbonElement* pElem);
    CVizoRibbonPanel* GetSiblingPanel(int nOffset) const;
    IDispatch* GetCategoryDispatch() const;

    void CommonInit(LPCTSTR lpszName, HICON hIcon, BOOL bAutoDestroyIcon, CVizoToolBarImages* pImageList, int nImageIndex);
    // The layout core's view of the elements and the panel.
    friend class CVizoRibbonPanelLayoutHost;
    void RunLayout(CDC* pDC, const CRect& rect);
    void ExpandUserTools();
    void ActivateHighlighted(BOOL& bResult);
    void ScrollGalleryRowForKey(BOOL bDown);
    BOOL SelectTarget(CVizoBaseRibbonElement* pTarget);

    CVizoRibbonPanel* m_pOriginalPanel = nullptr;
    BOOL m_bIsCustom = FALSE;
    CString m_strName;
    CVizoRibbonCategory* m_pParentCategory = nullptr;
    DWORD m_dwModesMask = 0xFFFFFFFFu;
    CVizoRibbonPanelMenuBar* m_pParentMenuBar = nullptr;
    VizoRibbonPanelGeometry m_geo;
    CVizoRibbonDefaultPanelButton m_btnDefault;
    CVizoRibbonLaunchButton m_btnLaunch;
    BOOL m_bAlwaysCollapsed = FALSE;
    BOOL m_bIsHighlighted = FALSE;
    CVizoBaseRibbonElement* m_pHighlighted = nullptr;
    BOOL m_bAlwaysAlignByColumn = FALSE;
    BOOL m_bMenuMode = FALSE;
    BOOL m_bMenuImageColumn = FALSE;
    CVizoRibbonPaletteButton* m_pGalleryButton = nullptr;
    CRect m_rectGalleryTop;
    CRect m_rectGalleryBottom;
    CWnd* m_pScrollBar = nullptr;
    CWnd* m_pHorzScrollBar = nullptr;
    int m_nHorzScrollPos = 0;
    BOOL m_bResizingPopup = FALSE;
    BOOL m_bSearchNavigation = FALSE;
    BOOL m_bMousePressed = FALSE;
    CSize m_sizePadding = CSize(0, 0);
    BOOL m_bSpaceActivates = TRUE;
    std::vector<CVizoBaseRibbonElement*> m_arElements;

    static int s_nNextDefaultButtonID;
};
