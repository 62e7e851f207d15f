// The bar of ribbon popups: forms, size, layout, painting, clicks, hot
// tracking with delayed sub-menus, auto-repeat, mouse, wheel, keys.
#include "VizoRibbonPanelMenuBar.h"

#include "VizoBaseRibbonElement.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMemDC.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonElementLinks.h"
#include "VizoRibbonCategory.h"
#if __has_include("VizoRibbonCmdUI.h")
#include "VizoRibbonCmdUI.h"
// Chooses between a real record and a null pointer in UpdateCommandUI, and is undefined again at
// the end of the file.
#define VIZO_PANEL_MENU_HAS_CMDUI 1
#endif
#include "VizoRibbonPaletteButton.h"
#include "VizoRibbonPaletteIcon.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoToolbarButton.h"
#include "VizoVisualManager.h"

#include "DC.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoRibbonPanelMenuBar, CVizoPopupMenuBar)

namespace {

// A popup opened under the cursor keeps its highlight until the mouse
// moves this far.
constexpr int kPanelMenuBarOpeningSlack = 10;
// In milliseconds. It is the starting value that OnLButtonDownRibbonBar hands to IsAutoRepeatMode
// before it sets the timer.
constexpr int kPanelMenuBarAutoRepeatDelay = 100;
// In milliseconds. Each change of the element under the mouse starts the wait anew, so a quick
// sweep over the bar reports no focus on the way.
constexpr int kPanelMenuBarAccFocusDelay = 500;

BOOL PanelMenuBarAlive(HWND hWnd)
{
    // Takes a handle saved beforehand, because closing a popup or running a command can destroy
    // the bar, and then its own members can no longer be asked.
    return hWnd != nullptr && ::IsWindow(hWnd);
}


// What the bar asks of the category copy, the ribbon and a gallery button,
// in one place. The category and the gallery answer neutrally until their
// classes offer these operations.
CVizoRibbonCategory* PanelMenuBarCopyCategory(CVizoRibbonCategory* pCategory)
{
    // Creating the object through its runtime class keeps a derived category's type. The result is
    // null if the class cannot be created dynamically; otherwise the caller owns the copy.
    auto* pCopy = DYNAMIC_DOWNCAST(CVizoRibbonCategory, pCategory->GetRuntimeClass()->CreateObject());
    if (pCopy != nullptr)
        pCopy->CopyFrom(*pCategory);
    return pCopy;
}
void PanelMenuBarCategoryLayout(CVizoRibbonCategory* pCategory, CDC* pDC, const CRect& rect)
{
    // The rectangle has to be set first, as RecalcLayout receives only the DC.
    pCategory->SetRect(rect);
    pCategory->RecalcLayout(pDC);
}
void PanelMenuBarCategoryDraw(CVizoRibbonCategory* pCategory, CDC* pDC) { pCategory->OnDraw(pDC); }
CVizoBaseRibbonElement* PanelMenuBarCategoryHit(CVizoRibbonCategory* pCategory, CPoint pt) { return pCategory->HitTest(pt); }
void PanelMenuBarCategoryMove(CVizoRibbonCategory* pCategory, CPoint pt) { pCategory->OnMouseMove(pt); }
CVizoBaseRibbonElement* PanelMenuBarCategoryDown(CVizoRibbonCategory* pCategory, CPoint pt) { return pCategory->OnLButtonDown(pt); }
void PanelMenuBarCategoryUp(CVizoRibbonCategory* pCategory, CPoint pt) { pCategory->OnLButtonUp(pt); }
BOOL PanelMenuBarCategoryKey(CVizoRibbonCategory* pCategory, UINT nChar) { return pCategory->OnKey(nChar); }
CVizoBaseRibbonElement* PanelMenuBarCategoryFocused(CVizoRibbonCategory* pCategory) { return pCategory->GetFocused(); }
void PanelMenuBarCategoryElements(CVizoRibbonCategory* pCategory, CVizoRibbonElementArray& ar, BOOL bVisibleOnly)
{
    // The accessibility methods need the visible elements, because child numbers count those. The
    // notice on destruction goes to the full list, hidden elements included.
    if (bVisibleOnly)
        pCategory->GetVisibleElements(ar);
    else
        pCategory->GetElements(ar);
}
void PanelMenuBarCategoryUpdate(CVizoRibbonCategory* pCategory, CVizoRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisable)
{
    pCategory->OnUpdateCmdUI(pCmdUI, pTarget, bDisable);
}
// The minimised ribbon's category loses its pressed and hot looks.
void PanelMenuBarCategoryRelease(CVizoRibbonBar* pBar)
{
    // This works on the ribbon's own active category, not on the popup's copy. A null panel with
    // the point (-1,-1) takes the highlight away.
    if (CVizoRibbonCategory* pActive = pBar->GetActiveCategory()) {
        pActive->m_bMouseIsPressed = FALSE;
        pActive->HighlightPanel(nullptr, CPoint(-1, -1));
    }
}
// --- k40b: the gallery form's hooks ---
// The gallery's sub-items, captions and item icons.
void PanelMenuBarGallerySubItems(CVizoRibbonPaletteButton* pGallery, CVizoRibbonElementArray& arSubItems)
{
    // A null gallery leaves the array as it was.
    if (pGallery != nullptr)
        pGallery->GetMenuElements(arSubItems);
}
// The least width of the gallery form's content.
int PanelMenuBarGalleryWidth(CVizoRibbonPanel* pPanel)
{
    return pPanel != nullptr ? std::max(0, static_cast<int>(pPanel->GetGallerySize().cx)) : 0;
}
// A sub-item (not an item icon) of the gallery may be handled by it.
BOOL PanelMenuBarGalleryClick(CVizoRibbonPaletteButton* pGallery, CVizoBaseRibbonElement* pElem,
                              CVizoRibbonPanelMenuBar* pBar)
{
    auto* pButton = DYNAMIC_DOWNCAST(CVizoRibbonButton, pElem);
    // FALSE lets OnClickElement go on with the ordinary command. That is the answer without a
    // gallery, for elements that are not buttons, for item icons and for the gallery button
    // itself.
    if (pGallery == nullptr || pButton == nullptr || pElem->IsKindOf(RUNTIME_CLASS(CVizoRibbonPaletteIcon)) ||
        pElem == pGallery)
        return FALSE;
    return pGallery->OnClickPaletteSubItem(pButton, pBar);
}
// --- end k40b ---
// A button whose sub-menu is about to close draws as not dropped down; the
// button keeps no such mark yet, so only its redraw happens.
void PanelMenuBarSuppressDropLook(CVizoRibbonButton* pButton, BOOL /*bSuppress*/)
{
    if (pButton != nullptr)
        pButton->Redraw();
}
CVizoRibbonPanelMenuBar* PanelMenuBarRibbonPopup(const CVizoRibbonBar* pBar)
{
    return pBar != nullptr ? pBar->GetAutoHidePopupBar() : nullptr;
}
CVizoBaseRibbonElement* PanelMenuBarRibbonFocused(CVizoRibbonBar* pBar) { return pBar != nullptr ? pBar->GetFocused() : nullptr; }
CVizoBaseRibbonElement* PanelMenuBarRibbonPressed(CVizoRibbonBar* pBar) { return pBar != nullptr ? pBar->GetPressed() : nullptr; }

} // namespace

// ---------------------------------------------------------------- forms

void CVizoRibbonPanelMenuBar::ResetMembers()
{
    // The constructors call this before they create anything. It only sets pointers to null and
    // frees nothing, so a later call would lose the panel or category the bar owns.
    m_pPanel = nullptr;
    m_pCategory = nullptr;
    m_bTracked = FALSE;
    m_pOriginalPanel = nullptr;
    m_pRibbonBar = nullptr;
    m_bElementListForm = FALSE;
    m_bMenuMode = FALSE;
    m_bMenuLook = FALSE;
    m_nPreferredWidth = m_nPreferredHeight = 0;
    m_pPendingClose = m_pPendingOpen = nullptr;
    m_pAutoRepeatElem = nullptr;
    m_nCategoryWidth = m_nCategoryHeight = 0;
    m_bIsQuickAccessMenu = FALSE;
    m_bContextMenuAllowed = TRUE;
    m_bMiniToolbar = FALSE;
    m_bOpenedInKeyTipMode = m_bKeyTipsPending = m_bAutoRepeatArmed = FALSE;
    m_rectAutoRepeat.SetRectEmpty();
    // (-1,-1) means that no opening position is being held; creating the window records a real
    // one.
    m_ptOpening = CPoint(-1, -1);
}

CVizoRibbonPanelMenuBar::CVizoRibbonPanelMenuBar()
{
    ResetMembers();
    // The casts give the two nulls a type, so that the constructor taking a name and an icon is
    // chosen.
    m_pPanel = new CVizoRibbonPanel(static_cast<LPCTSTR>(nullptr), static_cast<HICON>(nullptr), TRUE);
    m_pPanel->SetMenuMode(FALSE);
    m_pPanel->SetParentMenuBar(this);
}

CVizoRibbonPanelMenuBar::CVizoRibbonPanelMenuBar(CVizoRibbonBar* pRibbonBar)
{
    ResetMembers();
    // This form has neither panel nor category and works on the live ribbon. Registering with it
    // is what makes IsRibbonPopupForm true, until OnDestroyRibbonBar takes the entry back.
    m_pRibbonBar = pRibbonBar;
    if (pRibbonBar != nullptr)
        pRibbonBar->SetAutoHidePopupBar(this);
}

CVizoRibbonPanelMenuBar::CVizoRibbonPanelMenuBar(CVizoRibbonBar* pRibbonBar,
                                                 const CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements,
                                                 BOOL bIsFloatyMode)
{
    ResetMembers();
    m_pPanel = new CVizoRibbonPanel(static_cast<LPCTSTR>(nullptr), static_cast<HICON>(nullptr), TRUE);
    SetElements(pRibbonBar, arElements, bIsFloatyMode);
}

CVizoRibbonPanelMenuBar::CVizoRibbonPanelMenuBar(CVizoRibbonCategory* pCategory, CSize size)
{
    ResetMembers();
    // A null category leaves an empty bar, for which CalcSize answers 0 by 0.
    if (pCategory == nullptr)
        return;
    m_pCategory = PanelMenuBarCopyCategory(pCategory);
    if (m_pCategory != nullptr)
        m_pCategory->SetParentMenuBar(this);
    // The panels of the copy need the bar as well, not just the category. The loop condition also
    // covers a copy that could not be made.
    for (int i = 0; m_pCategory != nullptr && i < m_pCategory->GetPanelCount(); ++i)
        m_pCategory->GetPanel(i)->SetParentMenuBar(this);
    m_nCategoryWidth = size.cx;
    m_nCategoryHeight = size.cy;
    // The ribbon is found through the original category, since the copy was only just created.
    m_pRibbonBar = VIZORibbonBarOfCategory(pCategory);
}

CVizoRibbonPanelMenuBar::CVizoRibbonPanelMenuBar(CVizoRibbonPaletteButton* pPaletteButton)
{
    ResetMembers();
    // SetElements finds this panel already in place and keeps it, so the tie to the gallery button
    // survives while the sub-items are added.
    m_pPanel = new CVizoRibbonPanel(pPaletteButton);
    if (pPaletteButton != nullptr) {
        CVizoRibbonElementArray arSubItems;
        PanelMenuBarGallerySubItems(pPaletteButton, arSubItems);
        SetElements(DYNAMIC_DOWNCAST(CVizoRibbonBar, pPaletteButton->GetParentWnd()), arSubItems, FALSE);
    }
}

CVizoRibbonPanelMenuBar::CVizoRibbonPanelMenuBar(CVizoRibbonPanel* pPanel)
{
    ResetMembers();
    if (pPanel == nullptr)
        return;
    // The copy has the runtime class of the original, so derived panels keep their behaviour. If
    // it cannot be created, the bar stays without a panel and its size is 0 by 0.
    m_pPanel = DYNAMIC_DOWNCAST(CVizoRibbonPanel, pPanel->GetRuntimeClass()->CreateObject());
    if (m_pPanel == nullptr)
        return;
    m_pPanel->CopyFrom(*pPanel);
    // Only referred to, never deleted here. The copy takes its height and its background category
    // from this panel.
    m_pOriginalPanel = pPanel;
    m_pPanel->SetParentMenuBar(this);
    m_pRibbonBar = VIZORibbonBarOfCategory(pPanel->GetParentCategory());
}

CVizoRibbonPanelMenuBar::~CVizoRibbonPanelMenuBar()
{
    // The ribbon is looked up once before anything is deleted, as it is needed again at the end.
    CVizoRibbonBar* pBar = GetRibbonBar();
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
        CObject* pKeyTipParent = pBar->GetKeyboardNavLevelParent();
        // Key tips that belong to the panel or category must go before their parent object is
        // deleted below.
        if (pKeyTipParent != nullptr && (pKeyTipParent == m_pPanel || pKeyTipParent == m_pCategory))
            pBar->HideKeyTips();
    }
    delete m_pPanel;
    m_pPanel = nullptr;
    // Remembered now because the pointer is null by the time the ribbon is refreshed.
    const BOOL bCategoryForm = m_pCategory != nullptr;
    delete m_pCategory;
    m_pCategory = nullptr;
    if (bCategoryForm && pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
        PanelMenuBarCategoryRelease(pBar);
        // The strip of the ribbon above the popup loses the pressed look.
        CRect rect;
        pBar->GetClientRect(rect);
        rect.InflateRect(1, 1);
        pBar->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE);
    }
}

void CVizoRibbonPanelMenuBar::SetElements(CVizoRibbonBar* pRibbonBar,
                                          const CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements,
                                          BOOL bIsFloatyMode)
{
    m_pRibbonBar = pRibbonBar;
    // CalcPanelSize reads this mark: it measures the widths of such a panel itself and fits the
    // popup to the elements.
    m_bElementListForm = TRUE;
    if (m_pPanel == nullptr)
        m_pPanel = new CVizoRibbonPanel(static_cast<LPCTSTR>(nullptr), static_cast<HICON>(nullptr), TRUE);
    m_pPanel->SetParentMenuBar(this);
    m_pPanel->SetFloatyMode(bIsFloatyMode);
    // Only the floaty margin follows the screen resolution; the other is 2 pixels at any scaling.
    // At 150 percent the 4 becomes 6.
    const int nMargin = bIsFloatyMode ? CVizoGlobalUtils::ScaleByDPI(4) : 2;
    m_pPanel->SetMargins(nMargin, nMargin);
    // Emptying the panel first makes a second call replace the content instead of adding to it.
    m_pPanel->RemoveAll();
    for (int i = 0; i < arElements.GetSize(); ++i) {
        CVizoBaseRibbonElement* pSrc = arElements[i];
        // Null entries, and elements whose class cannot be created, are left out. A copy can
        // therefore have a lower index than its source: with a null at 1, source 2 becomes element
        // 1.
        if (pSrc == nullptr)
            continue;
        auto* pCopy = DYNAMIC_DOWNCAST(CVizoBaseRibbonElement, pSrc->GetRuntimeClass()->CreateObject());
        if (pCopy == nullptr)
            continue;
        pCopy->CopyFrom(*pSrc);
        // These settings follow CopyFrom so that the values copied from the source cannot
        // overwrite them. The link to the original is what FindElementByOriginal searches by.
        pCopy->SetOriginal(pSrc);
        pCopy->SetCompactMode(TRUE);
        pCopy->SetSearchResultMenuLook(pSrc->m_bSearchResultMenuLook);
        pCopy->SetParentMenu(this);
        m_pPanel->Add(pCopy);
    }
}

void CVizoRibbonPanelMenuBar::SetPreferredSize(CSize size)
{
    int cx = size.cx;
    // A gallery needs at least its own width, less the scroll bar, because CalcPanelSize adds that
    // room again when the popup has to be cut. With a gallery of 217, a bar of 17 and a request of
    // 100, the result is 200.
    if (m_pPanel != nullptr && m_pPanel->GetGalleryButton() != nullptr)
        cx = std::max<int>(cx, PanelMenuBarGalleryWidth(m_pPanel) - ::GetSystemMetrics(SM_CXVSCROLL));
    m_nPreferredWidth = cx;
    m_nPreferredHeight = size.cy;
}

CVizoRibbonBar* CVizoRibbonPanelMenuBar::GetRibbonBar() const
{
    // The ribbon set on the bar comes first. The panel form can still reach one through the
    // category of its original panel. Null is a possible answer, and the callers test for it.
    if (m_pRibbonBar != nullptr)
        return m_pRibbonBar;
    return m_pOriginalPanel != nullptr ? VIZORibbonBarOfCategory(m_pOriginalPanel->GetParentCategory()) : nullptr;
}

BOOL CVizoRibbonPanelMenuBar::IsRibbonPopupForm() const
{
    // Knowing a ribbon is not enough, since other forms do too. The ribbon must also name this
    // very bar as its popup, so the answer changes once the entry is cleared.
    return m_pRibbonBar != nullptr && PanelMenuBarRibbonPopup(m_pRibbonBar) == this;
}

BOOL CVizoRibbonPanelMenuBar::IsRegularPanelMenu() const
{
    return m_pPanel != nullptr && m_pCategory == nullptr && !IsRibbonPopupForm();
}

BOOL CVizoRibbonPanelMenuBar::IsMainPanelShown() const
{
    return m_pPanel != nullptr && m_pPanel->IsMainPanel();
}

CVizoRibbonButton* CVizoRibbonPanelMenuBar::GetDroppedDownElement() const
{
    CVizoBaseRibbonElement* p = nullptr;
    // The bar's forms are tried in a fixed order: category, panel, ribbon. An element that is open
    // but is not a CVizoRibbonButton gives null.
    if (m_pCategory != nullptr)
        p = VIZORibbonCategoryDroppedDown(m_pCategory);
    else if (m_pPanel != nullptr)
        p = m_pPanel->GetDroppedDown();
    else if (m_pRibbonBar != nullptr)
        p = VIZORibbonBarDroppedDown(m_pRibbonBar);
    return DYNAMIC_DOWNCAST(CVizoRibbonButton, p);
}

CVizoBaseRibbonElement* CVizoRibbonPanelMenuBar::GetFocusedElement() const
{
    if (m_pCategory != nullptr)
        return PanelMenuBarCategoryFocused(m_pCategory);
    if (m_pPanel != nullptr)
        return m_pPanel->GetFocused();
    return PanelMenuBarRibbonFocused(m_pRibbonBar);
}

CVizoBaseRibbonElement* CVizoRibbonPanelMenuBar::HitTestElement(CPoint point) const
{
    if (m_pCategory != nullptr)
        return PanelMenuBarCategoryHit(m_pCategory, point);
    if (m_pPanel != nullptr)
        return m_pPanel->HitTest(point);
    // The auto-hide ribbon: its panels' elements too.
    return m_pRibbonBar != nullptr ? m_pRibbonBar->HitTest(point, TRUE) : nullptr;
}

CVizoBaseRibbonElement* CVizoRibbonPanelMenuBar::FindElementByOriginal(CVizoBaseRibbonElement* pOriginal) const
{
    if (m_pPanel == nullptr)
        return nullptr;
    // Each element is asked to search itself, so a match need not be a direct member of the panel.
    // The first one in panel order wins.
    for (int i = 0; i < m_pPanel->GetCount(); ++i)
        if (CVizoBaseRibbonElement* p = m_pPanel->GetElement(i)->FindByOriginal(pOriginal))
            return p;
    return nullptr;
}

void CVizoRibbonPanelMenuBar::NotifyHighlightElement(BOOL bHighlighted)
{
    if (auto* pMenu = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, GetParent()))
        pMenu->OnHighlightElement(bHighlighted);
}

void CVizoRibbonPanelMenuBar::StopPendingSubMenuOpen()
{
    // The timer is stopped and the pointer cleared together; with no pending button the open timer
    // would have nothing to show.
    if (m_pPendingOpen != nullptr) {
        if (GetSafeHwnd() != nullptr)
            KillTimer(VIZO_RIBBON_TIMER_SUBMENU_OPEN);
        m_pPendingOpen = nullptr;
    }
}

void CVizoRibbonPanelMenuBar::HideToolTip()
{
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->SendMessage(TTM_POP);
}

int CVizoRibbonPanelMenuBar::GetMenuShowDelay()
{
    // Read on first use and then kept. A value of 0 or less does not count as read, so the next
    // call asks again.
    if (m_nShowDelay <= 0)
        m_nShowDelay = ReadShowDelay();
    return m_nShowDelay;
}

// ---------------------------------------------------------------- size and layout

CFont* CVizoRibbonPanelMenuBar::SelectContentFont(CDC& dc)
{
    // Measuring, layout and painting all select the font here, so text is drawn with the font it
    // was measured with. The ribbon's font is preferred and the global regular font replaces it.
    // The caller has to select the returned old font back before the DC goes.
    CVizoRibbonBar* pBar = GetRibbonBar();
    CFont* pFont = nullptr;
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        pFont = CFont::FromHandle(pBar->GetFont());
    if (pFont == nullptr)
        pFont = const_cast<CFont*>(&VIZOGetGlobalData().m_fontRegular);
    return dc.SelectObject(pFont);
}

CSize CVizoRibbonPanelMenuBar::CalcSize(BOOL /*bVertical*/)
{
    if (IsRibbonPopupForm() && m_pRibbonBar != nullptr) {
        // The ribbon must forget its old layout first, or the size could be that of an earlier
        // state.
        m_pRibbonBar->ForceRecalcLayout();
        CSize size = m_pRibbonBar->CalcFixedLayout(FALSE, TRUE);
        if (size != CSize(0, 0) && m_pRibbonBar->GetSafeHwnd() != nullptr) {
            CRect rect;
            m_pRibbonBar->GetWindowRect(rect);
            // The height is the computed one, but the width follows the ribbon's window. An empty
            // size is passed on unchanged.
            size.cx = rect.Width();
        }
        return size;
    }
    if (m_pCategory != nullptr)
        return CSize(m_nCategoryWidth, m_nCategoryHeight);
    if (m_pPanel == nullptr)
        return CSize(0, 0);

    CVizoRibbonBar* pBar = GetRibbonBar();
    CWnd* pDCWnd = pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? static_cast<CWnd*>(pBar) : nullptr;
    // Measured on the ribbon's DC. Without a ribbon window the null pointer gives a DC of the
    // screen.
    CClientDC dc(pDCWnd);
    CFont* pOldFont = SelectContentFont(dc);
    const CSize size = CalcPanelSize(&dc);
    dc.SelectObject(pOldFont);
    return size;
}

// A gallery's popup taller than the work area below where it opens is cut
// there, and its scroll bar stands inside it: the room for the bar, so that
// the items keep their columns.
int CVizoRibbonPanelMenuBar::GalleryScrollBarRoom(int cyContent)
{
    CVizoPopupMenu* pPopup = GetParentPopup();
    if (pPopup == nullptr)
        return 0;
    const CPoint pt = pPopup->GetLocation();
    // The size of the primary screen serves only if the monitor's work area cannot be read.
    RECT work{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (HMONITOR hMonitor = ::MonitorFromPoint(POINT{pt.x, pt.y}, MONITOR_DEFAULTTONEAREST);
        hMonitor != nullptr && ::GetMonitorInfoW(hMonitor, &mi))
        work = mi.rcWork;
    // The popup has a border above and below. Content of 600 with a border of 1 needs 602: opened
    // at y 500 over a work area ending at 1040 it has 540, so the scroll bar's width is returned;
    // opened at 400 it has 640, and the result is 0.
    const int cyFrame = 2 * pPopup->GetBorderSize();
    return cyContent + cyFrame > work.bottom - pt.y ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
}

CSize CVizoRibbonPanelMenuBar::CalcPanelSize(CDC* pDC)
{
    m_pPanel->SetQuickAccessMenu(m_bIsQuickAccessMenu);
    if (m_bMenuMode) {
        m_pPanel->SetMenuMode(TRUE);
        m_pPanel->SetMenuImageColumn(m_bMenuLook);
        // The menu is laid out first, because the sizes below are chosen from what the panel
        // reports afterwards.
        m_pPanel->Reposition(pDC, CRect(0, 0, m_nPreferredWidth, m_nPreferredHeight));
        const CSize sizeLaid = m_pPanel->GetRect().Size();
        const BOOL bGallery = m_pPanel->GetGalleryButton() != nullptr;
        // With no preferred size the laid out size is used as it is, apart from a gallery's room
        // for a scroll bar.
        if (m_nPreferredWidth <= 0 && m_nPreferredHeight <= 0)
            return bGallery ? CSize(sizeLaid.cx + GalleryScrollBarRoom(sizeLaid.cy), sizeLaid.cy) : sizeLaid;
        CSize size(std::max<int>(sizeLaid.cx, m_nPreferredWidth), sizeLaid.cy);
        // Laid out at 180 by 400 with 200 by 300 preferred, a gallery becomes 200 by 400 plus any
        // scroll bar room, so its height never falls below its content. A plain menu becomes 200
        // by 300.
        if (bGallery) {
            size.cy = std::max<int>(m_nPreferredHeight, sizeLaid.cy);
            size.cx += GalleryScrollBarRoom(size.cy);
        } else if (m_nPreferredHeight > 0) {
            size.cy = m_nPreferredHeight;
            // The rows no longer fit into the requested height, so the popup has to scroll.
            if (m_nPreferredHeight < sizeLaid.cy)
                if (CVizoPopupMenu* pPopup = GetParentPopup())
                    pPopup->m_bScrollable = TRUE;
        }
        return size;
    }

    if (m_pPanel->HasOwnMenuSize() && !IsBackstageView()) {
        // The application menu lays its commands, right pane and bottom
        // strip out itself: the popup takes the size of that content.
        m_pPanel->Reposition(pDC, CRect(0, 0, 32767, 32767));
        return m_pPanel->GetRect().Size();
    }
    // An element list has no category to prepare its widths, so they are measured at the first
    // request. 32767 stands for a height without a real limit.
    if (m_bElementListForm && m_pPanel->GetWidths().empty())
        m_pPanel->RecalcWidths(pDC, 32767);
    const std::vector<int>& widths = m_pPanel->GetWidths();
    // With no measured widths there is nothing to lay out, and a small fixed size is returned
    // instead of an empty one.
    if (widths.empty())
        return CSize(10, 10);

    const int nXMargin = m_pPanel->GetXMargin();
    const int nYMargin = m_pPanel->GetYMargin();
    auto columnHeight = [&]() {
        // A collapsed panel's copy takes the height its category gives its
        // panels: its widths were measured for it, and a copy has no
        // category to measure its large elements against.
        if (m_pOriginalPanel != nullptr && m_pOriginalPanel->GetParentCategory() != nullptr &&
            !m_pOriginalPanel->GetRect().IsRectEmpty())
            return static_cast<int>(m_pOriginalPanel->GetRect().Height());
        // Used when there is no original panel, or when it has no category or no place in the
        // ribbon yet. Caption and content are added, and the margins above and below are taken
        // off.
        const int h = m_pPanel->GetCaptionSize(pDC).cy + m_pPanel->GetHeight(pDC);
        return h - 2 * nYMargin;
    };
    int cx = 0;
    int cy = 0;
    // Columns get a fixed height and open width, and the quick access menu a fixed width and open
    // height. A floaty panel prefers its second width if it has at least three: with 300, 200 and
    // 120 and a margin of 4 it gets 200 + 16 = 216, while with only 300 and 200 it gets 316.
    if (m_pPanel->IsAlignByColumn() && !m_pPanel->IsFloatyMode() && !m_pPanel->HasOwnMenuSize()) {
        cx = 32767;
        cy = columnHeight();
    } else if (m_bIsQuickAccessMenu) {
        cx = widths[0] + 2 * nXMargin;
        cy = 32767;
    } else if (!m_pPanel->IsFloatyMode()) {
        cx = widths[0] + 4 * nXMargin;
        cy = columnHeight();
    } else {
        cx = (widths.size() >= 3 ? widths[1] : widths[0]) + 4 * nXMargin;
        cy = 32767;
    }
    // The rectangle is only an offer. The panel settles its own size within it, and that is read
    // back next.
    m_pPanel->Reposition(pDC, CRect(0, 0, cx, cy));
    const CSize sizeLaid = m_pPanel->GetRect().Size();

    // The popup is fitted to the elements that got a place. Two of them covering (4,4)-(110,26)
    // together are 106 by 22, and a margin of 4 makes that 114 by 30. If no element has a
    // rectangle, the laid out size is returned.
    if (m_bElementListForm && m_pPanel->GetCount() > 0 && !m_bIsQuickAccessMenu) {
        CRect rectBound;
        BOOL bAny = FALSE;
        for (int i = 0; i < m_pPanel->GetCount(); ++i) {
            const CRect r = m_pPanel->GetElement(i)->GetRect();
            if (r.IsRectEmpty())
                continue;
            if (!bAny) {
                rectBound = r;
                bAny = TRUE;
            } else {
                rectBound.UnionRect(rectBound, r);
            }
        }
        if (bAny)
            return CSize(rectBound.Width() + 2 * nXMargin, rectBound.Height() + 2 * nYMargin);
    }
    return sizeLaid;
}

void CVizoRibbonPanelMenuBar::LayoutButtons()
{
    AdjustLocations();
}

void CVizoRibbonPanelMenuBar::RecalcLayout()
{
    AdjustLocations();
}

void CVizoRibbonPanelMenuBar::AdjustLocations()
{
    // Without a window there is no client area to fill, and while the layout is locked the call is
    // dropped rather than remembered.
    if (GetSafeHwnd() == nullptr || m_bLayoutLocked)
        return;
    // The auto-hide ribbon arranges its own content, so nothing below applies to it.
    if (IsRibbonPopupForm() && m_pRibbonBar != nullptr) {
        m_pRibbonBar->RecalcBarLayout();
        return;
    }
    CRect rectClient;
    GetClientRect(rectClient);
    CVizoRibbonBar* pBar = GetRibbonBar();
    CClientDC dc(this);
    CFont* pOldFont = SelectContentFont(dc);
    if (m_pCategory != nullptr) {
        PanelMenuBarCategoryLayout(m_pCategory, &dc, rectClient);
    } else if (m_pPanel != nullptr) {
        CVizoPopupMenu* pPopup = GetParentPopup();
        // The panel sees the resizing state during this one layout only; it is cleared again after
        // the repositioning.
        m_pPanel->SetResizingPopup(pPopup != nullptr && pPopup->IsResizing());
        // The offset has to be set before Reposition, which starts from it. The backstage view is
        // left out because its position comes from the scroll bar handler.
        if (!IsBackstageView())
            m_pPanel->SetFirstVisibleIndex(m_iOffset);
        m_pPanel->Reposition(&dc, rectClient);
        // Follows the layout, since it shows or hides each element by the rectangle it has just
        // been given.
        m_pPanel->OnAfterChangeRect(&dc);
        // Key tips already showing for this panel are placed again, because the elements may have
        // moved.
        if (pBar != nullptr && pBar->GetKeyboardNavLevelParent() == m_pPanel)
            pBar->ShowKeyTips(m_pPanel, FALSE);
        m_pPanel->SetResizingPopup(FALSE);
    }
    // The DC is released at the end of this method and must not leave with a foreign font
    // selected.
    dc.SelectObject(pOldFont);
}

// ---------------------------------------------------------------- painting

void CVizoRibbonPanelMenuBar::DrawBar(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CFont* pOldFont = SelectContentFont(*pDC);
    pDC->SetBkMode(TRANSPARENT);
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CRect rectInflated = rectClient;
    // Three pixels at each edge of a category background fall outside the client area and are
    // clipped.
    rectInflated.InflateRect(3, 3);
    if (m_pCategory != nullptr) {
        pVM->OnDrawRibbonCategory(pDC, m_pCategory, rectInflated);
        PanelMenuBarCategoryDraw(m_pCategory, pDC);
    } else if (IsRibbonPopupForm() && m_pRibbonBar != nullptr) {
        // The ribbon paints its own content, but into this bar's DC instead of onto its own
        // window.
        m_pRibbonBar->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), PRF_CLIENT);
    } else if (m_pPanel != nullptr) {
        // A copied panel may have no category itself. The original's is then used, for the
        // background only.
        CVizoRibbonCategory* pCategory = m_pPanel->GetParentCategory();
        if (pCategory == nullptr && m_pOriginalPanel != nullptr)
            pCategory = m_pOriginalPanel->GetParentCategory();
        if (pCategory != nullptr && !m_bElementListForm && !m_bIsQuickAccessMenu && !m_bMenuMode) {
            // A collapsed panel's copy stands on its category's background;
            // the gap under the tab belongs to the ribbon, not to the popup.
            CVizoRibbonTab* pSavedTab = pCategory->m_pTab;
            pCategory->m_pTab = nullptr;
            pVM->OnDrawRibbonCategory(pDC, pCategory, rectInflated);
            // The category may be the ribbon's own object, so its tab must be put back right after
            // the drawing call.
            pCategory->m_pTab = pSavedTab;
        } else if (m_pPanel->GetParentCategory() != nullptr && !m_bElementListForm)
            pVM->OnDrawRibbonPopupCategory(pDC, this, rectInflated);
        else if (m_bIsQuickAccessMenu)
            pVM->OnFillRibbonQATMenuBackground(pDC, this, rectClient);
        else
            pVM->OnFillBarBackground(pDC, this, rectClient, rectClient, FALSE);
        m_pPanel->DoPaint(pDC);
    }
    pDC->SelectObject(pOldFont);
}

void CVizoRibbonPanelMenuBar::OnPaintRibbonBar()
{
    VIZOPaintBuffered(this, [this](CDC* pDC) { DrawBar(pDC); });
}

void CVizoRibbonPanelMenuBar::OnDrawMenuBorder(CDC* pDC)
{
    if (m_pPanel != nullptr)
        m_pPanel->OnDrawMenuBorder(pDC, this);
}

// ---------------------------------------------------------------- command states

void CVizoRibbonPanelMenuBar::UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
#ifdef VIZO_PANEL_MENU_HAS_CMDUI
    CVizoRibbonCmdUI record;
    CVizoRibbonCmdUI* pState = &record;
#else
    CVizoRibbonCmdUI* pState = nullptr;
#endif
    if (m_pCategory != nullptr)
        PanelMenuBarCategoryUpdate(m_pCategory, pState, pTarget, bDisableIfNoHndler);
    else if (m_pPanel != nullptr)
        m_pPanel->OnUpdateCmdUI(pState, pTarget, bDisableIfNoHndler);

    // OnCreateRibbonBar only requests the key tips. They wait for an update that also disables
    // commands without a handler, so the elements have their states by then. The request is
    // cleared first and thus served once.
    if (m_bKeyTipsPending && bDisableIfNoHndler) {
        m_bKeyTipsPending = FALSE;
        if (CVizoRibbonBar* pBar = GetRibbonBar()) {
            // A panel that already has a sub-menu open shows no tips of its own.
            if (m_pPanel != nullptr && m_pPanel->GetDroppedDown() == nullptr)
                pBar->ShowKeyTips(m_pPanel, FALSE);
            else if (m_pCategory != nullptr)
                pBar->ShowKeyTips(reinterpret_cast<CObject*>(m_pCategory), FALSE);
        }
        CVizoPopupMenu::UpdateAllShadows();
    }
}

// ---------------------------------------------------------------- clicks and hot tracking

void CVizoRibbonPanelMenuBar::OnClickElement(CVizoBaseRibbonElement* pElem, CPoint point)
{
    if (pElem == nullptr)
        return;
    // The handle is kept because the command below may destroy this bar.
    const HWND hSelf = GetSafeHwnd();
    pElem->m_bIsHighlighted = FALSE;
    pElem->m_bIsPressed = FALSE;
    // Painted at once, because the command may open a dialog and the element would otherwise keep
    // its pressed look meanwhile.
    if (hSelf != nullptr)
        RedrawWindow(pElem->GetRect(), nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);

    // The gallery gets the first chance at its sub-items. If it takes the click, neither the
    // command nor the closing below happens here.
    if (m_pPanel != nullptr && PanelMenuBarGalleryClick(m_pPanel->GetGalleryButton(), pElem, this))
        return;

    const BOOL bSent = pElem->NotifyCommand(TRUE);
    // If the command closed the popup, the bar's members must not be used any more.
    if (hSelf != nullptr && !::IsWindow(hSelf))
        return;

    auto* pButton = DYNAMIC_DOWNCAST(CVizoRibbonButton, pElem);
    // Such a button leaves the popup open after its command, unless it is shown as a search
    // result.
    if (pButton != nullptr && pButton->m_bKeepMenuOpen && !pElem->m_bSearchResultMenuLook)
        return;
    if (pElem->m_bSearchResultMenuLook) {
        // A search result closes the auto-hide popup if there is one and otherwise returns the
        // focus to the frame. This popup is not destroyed here.
        CVizoRibbonBar* pBar = GetRibbonBar();
        if (pBar != nullptr && PanelMenuBarRibbonPopup(pBar) != nullptr)
            pBar->ShowAutoHidePopup(FALSE);
        else if (pBar != nullptr && pBar->GetTopLevelFrame() != nullptr)
            pBar->GetTopLevelFrame()->SetFocus();
        return;
    }
    // The mini toolbar stays open after a command.
    if (m_bMiniToolbar)
        return;

    CVizoPopupMenu* pPopup = GetParentPopup();
    if (bSent && pPopup != nullptr) {
        // Marks the popup two levels up so that it closes along with its child. If A opened B and
        // B opened C, a sent command in C marks A, and A's IsClosedWithChild then answers TRUE.
        auto* pParentMenu = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, pPopup->GetParentPopupMenu());
        if (pParentMenu != nullptr && DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, pParentMenu->GetParentPopupMenu()) != nullptr)
            static_cast<CVizoRibbonPanelMenu*>(pParentMenu->GetParentPopupMenu())->SetCloseWithSubMenu(TRUE);
    }
    if (IsBackstageView()) {
        // Posted, so that the view closes only after this click has been handled. If no command
        // was sent, it stays open.
        if (bSent)
            PostMessage(WM_CLOSE);
        return;
    }
    // The bar is a child of this window and goes with it, so this has to remain the last step.
    if (CWnd* pFrame = GetParent(); pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        pFrame->DestroyWindow();
}

void CVizoRibbonPanelMenuBar::OnChangeHighlighted(CVizoBaseRibbonElement* pHot)
{
    // Sub-menus that follow the mouse exist only in menu mode; the other panels open them by
    // click.
    if (m_pPanel == nullptr || !m_pPanel->IsMenuMode())
        return;
    auto* pOld = DYNAMIC_DOWNCAST(CVizoRibbonButton, m_pPanel->GetDroppedDown());
    // Leaving the rows for empty space keeps the open sub-menu, so the mouse can cross a gap on
    // its way to it.
    if (pOld != nullptr && pHot == nullptr)
        return;

    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    if (GetSafeHwnd() != nullptr)
        ScreenToClient(&ptCursor);
    // In a button split into two parts, m_rectMenu is the part that opens the menu. An empty
    // rectangle means there is no separate part.
    auto onMenuPart = [&](CVizoRibbonButton* p) {
        const CRect r = p->m_rectMenu;
        return !r.IsRectEmpty() && r.PtInRect(ptCursor);
    };
    BOOL bChanged = pHot != pOld;
    // The hot button can be the same and still count as changed: the mouse has moved from the menu
    // part of a split button to its command part.
    if (!bChanged && pOld != nullptr && !pOld->m_rectMenu.IsRectEmpty() && !onMenuPart(pOld))
        bChanged = TRUE;

    auto* pNewButton = DYNAMIC_DOWNCAST(CVizoRibbonButton, pHot);
    const int nDelay = GetMenuShowDelay();
    if (bChanged && pOld != nullptr) {
        const MSG* pMsg = CWnd::GetCurrentMessage();
        const BOOL bByKey = pMsg != nullptr && pMsg->message == WM_KEYDOWN;
        // Keys and customizing close the old sub-menu at once, while the mouse only schedules it,
        // so that a short detour over a neighbour does not lose it.
        if (CVizoToolbarState::IsCustomizing() || bByKey) {
            pOld->ClosePopupMenu();
            if (CVizoPopupMenu* pPopup = GetParentPopup())
                CVizoPopupMenu::ActivatePopupMenu(pPopup->GetTopFrame(), pPopup);
        } else {
            m_pPendingClose = pOld;
            PanelMenuBarSuppressDropLook(pOld, TRUE);
            // One millisecond less than the opening delay, so the old sub-menu is due to close
            // before the new one opens: 400 gives 399. The lower limit of 1 keeps the period above
            // zero.
            SetTimer(VIZO_RIBBON_TIMER_SUBMENU_CLOSE, static_cast<UINT>(std::max(1, nDelay - 1)), nullptr);
            pOld->Redraw();
        }
    }
    if (bChanged && pNewButton != nullptr && pNewButton->HasMenu()) {
        // Only one opening can be pending, so the newest button replaces the earlier one.
        StopPendingSubMenuOpen();
        m_pPendingOpen = pNewButton;
        // The mouse has returned to the button whose sub-menu was about to close, so that menu is
        // kept instead of being closed and opened again. For a split button this holds only over
        // its menu part.
        if (pNewButton == m_pPendingClose) {
            if (pNewButton->m_rectMenu.IsRectEmpty() || onMenuPart(pNewButton)) {
                RestoreDelayedSubMenu();
                m_pPendingOpen = nullptr;
            }
        } else if (GetSafeHwnd() != nullptr) {
            SetTimer(VIZO_RIBBON_TIMER_SUBMENU_OPEN, static_cast<UINT>(nDelay), nullptr);
        }
    }
    CVizoPopupMenu* pPopup = GetParentPopup();
    auto* pOpener = pPopup != nullptr ? DYNAMIC_DOWNCAST(CVizoBaseRibbonElement, pPopup->GetParentRibbonElement()) : nullptr;
    if (bChanged) {
        // Movement in this popup proves that the mouse has reached the sub-menu. If it crossed a
        // neighbouring row on the way, the parent bar has scheduled this popup for closing, and
        // that is now called off.
        if (CVizoPopupMenu* pParentPopup = pPopup != nullptr ? pPopup->GetParentPopupMenu() : nullptr) {
            auto* pParentBar = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenuBar, pParentPopup->GetMenuBar());
            if (pParentBar != nullptr && pOpener != nullptr && pParentBar->m_pPendingClose == pOpener)
                pParentBar->RestoreDelayedSubMenu();
        }
        // The opener is given null if the hot element is not a button.
        if (pOpener != nullptr)
            pOpener->OnMenuItemHighlighted(this, pNewButton);
    } else if (pNewButton != nullptr && pNewButton == m_pPendingClose) {
        // The mouse is still on the button with the open sub-menu, so a closing scheduled earlier
        // is cancelled.
        PanelMenuBarSuppressDropLook(pNewButton, FALSE);
        m_pPendingClose = nullptr;
        KillTimer(VIZO_RIBBON_TIMER_SUBMENU_CLOSE);
    }
    // A null element gets this far only when no sub-menu is open. Nothing has changed then, and
    // the block above has not told the opener yet.
    if (pHot == nullptr && pOpener != nullptr)
        pOpener->OnMenuItemHighlighted(this, nullptr);
}

void CVizoRibbonPanelMenuBar::CloseDelayedSubMenu()
{
    if (GetSafeHwnd() != nullptr)
        KillTimer(VIZO_RIBBON_TIMER_SUBMENU_CLOSE);
    if (CVizoRibbonButton* p = m_pPendingClose) {
        // Cleared before the call, so code that runs while the sub-menu closes does not find the
        // button still pending.
        m_pPendingClose = nullptr;
        PanelMenuBarSuppressDropLook(p, FALSE);
        p->ClosePopupMenu();
    }
}

void CVizoRibbonPanelMenuBar::RestoreDelayedSubMenu()
{
    CVizoRibbonButton* p = m_pPendingClose;
    if (p == nullptr)
        return;
    PanelMenuBarSuppressDropLook(p, FALSE);
    CVizoBaseRibbonElement* pWasHot = m_pPanel != nullptr ? m_pPanel->GetHighlighted() : nullptr;
    // The highlight returns to the button that owns the sub-menu, found by its top left corner
    // because the mouse itself may be elsewhere.
    if (m_pPanel != nullptr)
        m_pPanel->Highlight(TRUE, p->GetRect().TopLeft());
    // Both the old and the new hot element are repainted, but only if the highlight really moved.
    if (pWasHot != p && GetSafeHwnd() != nullptr) {
        InvalidateRect(p->GetRect());
        if (pWasHot != nullptr)
            InvalidateRect(pWasHot->GetRect());
        UpdateWindow();
    }
    m_pPendingClose = nullptr;
    if (GetSafeHwnd() != nullptr)
        KillTimer(VIZO_RIBBON_TIMER_SUBMENU_CLOSE);
}

void CVizoRibbonPanelMenuBar::OnTimerRibbonBar(UINT_PTR nIDEvent)
{
    // The mouse may have moved since the timer was set, so each case decides by its present
    // position.
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    const HWND hSelf = GetSafeHwnd();
    switch (nIDEvent) {
    case VIZO_RIBBON_TIMER_SUBMENU_OPEN: {
        KillTimer(nIDEvent);
        HideToolTip();
        // The mouse is back on the button of the sub-menu that is still open, so nothing new
        // opens.
        if (m_pPendingClose != nullptr && m_pPendingClose->GetRect().PtInRect(ptCursor))
            return;
        // The old sub-menu has to close before the new one is shown, so that two are not open side
        // by side.
        CloseDelayedSubMenu();
        CVizoRibbonButton* pOpen = m_pPendingOpen;
        m_pPendingOpen = nullptr;
        // The button must still be highlighted, or the mouse has moved on since the timer was set.
        // The window is checked because closing the old sub-menu may have ended it.
        if (pOpen != nullptr && pOpen->IsHighlighted() && PanelMenuBarAlive(hSelf))
            pOpen->OnShowPopupMenu();
        return;
    }
    case VIZO_RIBBON_TIMER_SUBMENU_CLOSE:
        KillTimer(nIDEvent);
        // A mouse that has come back to the button saves its sub-menu; the timer has been stopped
        // in either case.
        if (m_pPendingClose != nullptr && !m_pPendingClose->GetRect().PtInRect(ptCursor)) {
            CVizoRibbonButton* p = m_pPendingClose;
            m_pPendingClose = nullptr;
            PanelMenuBarSuppressDropLook(p, FALSE);
            p->ClosePopupMenu();
            // Closing the sub-menu can take this bar down too, so the window is checked before its
            // popup is made active.
            if (PanelMenuBarAlive(hSelf))
                if (CVizoPopupMenu* pPopup = GetParentPopup())
                    CVizoPopupMenu::ActivatePopupMenu(pPopup->GetTopFrame(), pPopup);
        }
        return;
    case VIZO_RIBBON_TIMER_AUTOREPEAT:
        if (m_pAutoRepeatElem == nullptr)
            return;
        // The rectangle was saved at the press, while the element may have moved since. Inside the
        // saved one but off the element, this tick does nothing and the timer runs on. Outside it
        // the repeat ends for good. An OnAutoRepeat that answers FALSE stops the timer as well.
        if (m_rectAutoRepeat.PtInRect(ptCursor)) {
            if (m_pAutoRepeatElem->GetRect().PtInRect(ptCursor) && !m_pAutoRepeatElem->OnAutoRepeat() && PanelMenuBarAlive(hSelf))
                KillTimer(nIDEvent);
        } else {
            m_pAutoRepeatElem = nullptr;
            m_bAutoRepeatArmed = FALSE;
            KillTimer(nIDEvent);
            m_rectAutoRepeat.SetRectEmpty();
        }
        return;
    case VIZO_RIBBON_TIMER_ACC_FOCUS: {
        KillTimer(nIDEvent);
        CRect rectClient;
        GetClientRect(rectClient);
        if (!rectClient.PtInRect(ptCursor))
            return;
        CVizoBaseRibbonElement* pHot = HitTestElement(ptCursor);
        if (pHot == nullptr || m_pPanel == nullptr)
            return;
        CVizoRibbonElementArray arVisible;
        m_pPanel->GetVisibleElements(arVisible);
        for (int i = 0; i < arVisible.GetSize(); ++i)
            if (arVisible[i] == pHot) {
                // The data is filled in before the event is raised, as a listener may ask for it
                // at once. Child numbers start at 1, since 0 means the bar itself: the first
                // visible element is reported as 1.
                pHot->FillAccData(this, m_AccData);
                ::NotifyWinEvent(EVENT_OBJECT_FOCUS, hSelf, OBJID_CLIENT, i + 1);
                break;
            }
        return;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------- mouse

void CVizoRibbonPanelMenuBar::OnMouseMoveRibbonBar(UINT nFlags, CPoint point)
{
    if (VIZOGetGlobalData().m_bEnableAccessibility && m_pPanel != nullptr) {
        const int nIndex = m_pPanel->HitTestIndex(point);
        // Setting the timer under the same ID restarts it, so the focus is reported only after the
        // mouse has rested on one index.
        if (nIndex != m_nLastAccIndex) {
            m_nLastAccIndex = nIndex;
            SetTimer(VIZO_RIBBON_TIMER_ACC_FOCUS, kPanelMenuBarAccFocusDelay, nullptr);
        }
    }
    // While a sub-menu is open, a category or a panel outside menu mode freezes its highlight. In
    // menu mode tracking continues, because moving is what switches sub-menus.
    if ((m_pPanel != nullptr && !m_pPanel->IsMenuMode() && m_pPanel->GetDroppedDown() != nullptr) ||
        (m_pCategory != nullptr && VIZORibbonCategoryDroppedDown(m_pCategory) != nullptr))
        return;
    // The opening position is in screen coordinates, so the point is converted first. After
    // opening at (400,300), a move to (405,309) is ignored and one to (410,300) ends the waiting,
    // since both distances must be below 10. A leave with (-1,-1) always passes.
    if (m_ptOpening != CPoint(-1, -1) && point != CPoint(-1, -1)) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        if (std::abs(ptScreen.x - m_ptOpening.x) < kPanelMenuBarOpeningSlack &&
            std::abs(ptScreen.y - m_ptOpening.y) < kPanelMenuBarOpeningSlack)
            return;
        m_ptOpening = CPoint(-1, -1);
    }
    if (point == CPoint(-1, -1)) {
        m_bTracked = FALSE;
    } else if (!m_bTracked) {
        m_bTracked = TRUE;
        // Windows sends one leave message per request, so tracking is asked for again at each new
        // entry.
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        ::TrackMouseEvent(&tme);
        // Entering with the button up means it was released outside, where this bar did not get
        // the message. The pressed look left behind is removed here.
        if (m_pCategory == nullptr && (nFlags & MK_LBUTTON) == 0) {
            CVizoBaseRibbonElement* pPressed = m_pPanel != nullptr ? m_pPanel->GetPressed()
                                              : PanelMenuBarRibbonPressed(m_pRibbonBar);
            if (pPressed != nullptr) {
                pPressed->m_bIsPressed = FALSE;
                pPressed->Redraw();
            }
        }
    }
    if (m_pCategory != nullptr) {
        PanelMenuBarCategoryMove(m_pCategory, point);
    } else if (m_pPanel != nullptr) {
        const BOOL bHadHot = m_pPanel->GetHighlighted() != nullptr;
        m_pPanel->Highlight(point != CPoint(-1, -1), point);
        // When nothing was highlighted before, the whole bar is repainted.
        if (!bHadHot && GetSafeHwnd() != nullptr)
            RedrawWindow();
    } else if (IsRibbonPopupForm()) {
        // The auto-hide ribbon is laid out in this bar's client area.
        m_pRibbonBar->OnMouseMoveInPopup(point);
    }
}

void CVizoRibbonPanelMenuBar::OnLButtonDownRibbonBar(UINT /*nFlags*/, CPoint point)
{
    const HWND hSelf = GetSafeHwnd();
    // An open sub-menu closes before the press is handled. This may destroy the bar, hence the
    // check that follows.
    if (CVizoRibbonButton* pDropped = GetDroppedDownElement())
        pDropped->ClosePopupMenu();
    if (!PanelMenuBarAlive(hSelf))
        return;
    // A click ends the waiting after opening, so the move below highlights the element under the
    // mouse. MK_LBUTTON tells that move not to clear a pressed element.
    m_ptOpening = CPoint(-1, -1);
    OnMouseMoveRibbonBar(MK_LBUTTON, point);
    // A repeat left over from an earlier press must not continue with the new one.
    m_pAutoRepeatElem = nullptr;
    m_bAutoRepeatArmed = FALSE;
    KillTimer(VIZO_RIBBON_TIMER_AUTOREPEAT);

    CVizoBaseRibbonElement* pPressed = nullptr;
    if (m_pCategory != nullptr)
        pPressed = PanelMenuBarCategoryDown(m_pCategory, point);
    else if (m_pPanel != nullptr)
        pPressed = m_pPanel->MouseButtonDown(point);
    else if (IsRibbonPopupForm())
        pPressed = m_pRibbonBar->OnLButtonDownInPopup(point);

    // The press itself may have closed the popup, and a press on empty space has nothing to
    // repeat.
    if (!PanelMenuBarAlive(hSelf) || pPressed == nullptr)
        return;
    int nDelay = kPanelMenuBarAutoRepeatDelay;
    if (pPressed->IsAutoRepeatMode(nDelay)) {
        m_pAutoRepeatElem = pPressed;
        m_bAutoRepeatArmed = TRUE;
        // The place at the time of the press is kept, because a repeated action such as scrolling
        // can move the element from under the mouse.
        m_rectAutoRepeat = pPressed->GetRect();
        SetTimer(VIZO_RIBBON_TIMER_AUTOREPEAT, static_cast<UINT>(nDelay), nullptr);
    }
}

void CVizoRibbonPanelMenuBar::OnLButtonUpRibbonBar(UINT /*nFlags*/, CPoint point)
{
    const HWND hSelf = GetSafeHwnd();
    // The repeat ends before the release is passed on, so no further tick can act on an element
    // that the release may remove.
    if (m_bAutoRepeatArmed) {
        KillTimer(VIZO_RIBBON_TIMER_AUTOREPEAT);
        m_bAutoRepeatArmed = FALSE;
        m_pAutoRepeatElem = nullptr;
    }
    if (m_pCategory != nullptr)
        PanelMenuBarCategoryUp(m_pCategory, point);
    else if (m_pPanel != nullptr)
        m_pPanel->MouseButtonUp(point);
    else if (IsRibbonPopupForm())
        m_pRibbonBar->OnLButtonUpInPopup(point);
    // The release runs the element's action, which may have closed the popup.
    if (!PanelMenuBarAlive(hSelf))
        return;
    // The action may have taken time, so the current mouse position is read instead of using the
    // old point to refresh the highlight.
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    OnMouseMoveRibbonBar(0, pt);
}

void CVizoRibbonPanelMenuBar::OnLButtonDblClkRibbonBar(UINT /*nFlags*/, CPoint point)
{
    // Only the plain panel form closes its open sub-menu here; the category and ribbon forms go
    // straight to the element.
    if (IsRegularPanelMenu())
        if (CVizoRibbonButton* pDropped = GetDroppedDownElement())
            pDropped->ClosePopupMenu();
    if (CVizoBaseRibbonElement* p = HitTestElement(point))
        p->OnLButtonDblClk(point);
}

void CVizoRibbonPanelMenuBar::OnMouseLeaveRibbonBar()
{
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    CRect rectClient;
    GetClientRect(rectClient);
    // The message also comes when the mouse moves onto a child window such as the scroll bar. The
    // highlight is removed only if the mouse has really left the client area.
    if (!rectClient.PtInRect(pt)) {
        OnMouseMoveRibbonBar(0, CPoint(-1, -1));
        // The move handler returns early while a panel outside menu mode has a sub-menu open, so
        // the highlight is taken off here directly.
        if (m_pPanel != nullptr)
            m_pPanel->Highlight(FALSE, CPoint(-1, -1));
        // In the backstage view the child windows are left out of the repaint.
        if (GetSafeHwnd() != nullptr)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | (IsBackstageView() ? 0 : RDW_ALLCHILDREN));
    }
    // Cleared even if the mouse is still inside, so that the next move asks for a leave message
    // again.
    m_bTracked = FALSE;
}

BOOL CVizoRibbonPanelMenuBar::OnMouseWheelRibbonBar(short zDelta)
{
    CVizoPopupMenu* pPopup = GetParentPopup();
    const int nSteps = CVizoGlobalUtils::NormalizeWheelDelta(zDelta, TRUE);
    const int nOldOffset = m_iOffset;
    for (int i = 0; i < std::abs(nSteps); ++i) {
        // The step count gives only the number of rounds; the direction comes from the sign of the
        // raw delta.
        const BOOL bUp = zDelta > 0;
        const BOOL bCanUp = pPopup != nullptr && pPopup->IsScrollUpAvailable();
        const BOOL bCanDown = pPopup != nullptr && pPopup->IsScrollDnAvailable();
        // If the popup can scroll neither way, each step goes to the bar's own scroll bar as one
        // line, provided that bar has a window.
        if (!bCanUp && !bCanDown) {
            if (m_wndScrollBarVert.GetSafeHwnd() != nullptr)
                SendMessage(WM_VSCROLL, bUp ? SB_LINEUP : SB_LINEDOWN, reinterpret_cast<LPARAM>(m_wndScrollBarVert.GetSafeHwnd()));
            continue;
        }
        if (bUp && bCanUp)
            --m_iOffset;
        else if (!bUp && bCanDown)
            ++m_iOffset;
        else
            continue;
        // The layout has to follow every step, because the next round asks anew whether there is
        // more to scroll.
        AdjustLocations();
        if (pPopup != nullptr)
            pPopup->RecalcLayout();
    }
    // Painted once after all steps, and not at all when the offset is where it started.
    if (m_iOffset != nOldOffset)
        RedrawWindow();
    return TRUE;
}

void CVizoRibbonPanelMenuBar::OnVScrollRibbonBar(UINT nSBCode, UINT /*nPos*/)
{
    if (m_wndScrollBarVert.GetSafeHwnd() == nullptr || m_pPanel == nullptr)
        return;
    SCROLLINFO si{sizeof(si), SIF_ALL};
    m_wndScrollBarVert.GetScrollInfo(&si);
    // The page covers the whole range or all but one unit of it, so there is nowhere to scroll.
    if (si.nMax - static_cast<int>(si.nPage) <= 1)
        return;
    int nStep = IsBackstageView() ? VIZOGetGlobalData().m_nTextHeightHorz : 16;
    // --- k40b: a gallery scrolls by its cell height and moves its icons only ---
    CVizoRibbonPaletteButton* pGallery = m_pPanel->GetGalleryButton();
    // Scrolling moves by whole rows of cells. The lower limit of 1 keeps a line step from standing
    // still when the cell height is 0.
    if (pGallery != nullptr)
        nStep = std::max(1, pGallery->GetCellHeight());
    // --- end k40b ---
    int nPos = si.nPos;
    switch (nSBCode) {
    case SB_LINEUP: nPos -= nStep; break;
    case SB_LINEDOWN: nPos += nStep; break;
    case SB_PAGEUP: nPos -= static_cast<int>(si.nPage); break;
    case SB_PAGEDOWN: nPos += static_cast<int>(si.nPage); break;
    case SB_THUMBPOSITION: nPos = si.nPos; break;
    // While the thumb is being dragged, nPos still holds the old position and only nTrackPos
    // follows the mouse.
    case SB_THUMBTRACK: nPos = si.nTrackPos; break;
    case SB_TOP: nPos = 0; break;
    case SB_BOTTOM: nPos = si.nMax; break;
    default: return;
    }
    // The last position is the one that still fills a page. With a maximum of 500 and a page of
    // 200 that is 300, so SB_BOTTOM ends at 300 and not at 500.
    nPos = std::clamp(nPos, 0, std::max(0, si.nMax - static_cast<int>(si.nPage)));
    if (nPos == si.nPos)
        return;
    if (pGallery != nullptr) {
        // A gallery takes the new position directly, while other panels take it as their first
        // visible index and need a full layout.
        m_pPanel->ScrollGallery(nPos, FALSE);
    } else {
        m_pPanel->SetFirstVisibleIndex(nPos);
        AdjustLocations();
    }
    // A scroll bar control does not move its thumb by itself, so the new position has to be set.
    m_wndScrollBarVert.SetScrollPos(nPos);
    HideToolTip();
    RedrawWindow();
}

void CVizoRibbonPanelMenuBar::OnContextMenuRibbonBar(CPoint point)
{
    CVizoRibbonBar* pBar = GetRibbonBar();
    // The menu is shown by the ribbon, so without one there is nothing to call, and the backstage
    // view offers none.
    if (pBar == nullptr || IsBackstageView())
        return;
    CVizoPopupMenu* pPopup = GetParentPopup();
    auto* pOpener = pPopup != nullptr ? DYNAMIC_DOWNCAST(CVizoBaseRibbonElement, pPopup->GetParentRibbonElement()) : nullptr;
    // A popup opened from a floaty or caption element has no context menu.
    if (pOpener != nullptr && (pOpener->IsFloatyMode() || pOpener->IsCaptionElement()))
        return;
    if (m_bAutoRepeatArmed) {
        KillTimer(VIZO_RIBBON_TIMER_AUTOREPEAT);
        m_bAutoRepeatArmed = FALSE;
    }
    // A mini toolbar refuses the menu unless it is also the quick access menu. A negative key
    // state means that the left button is held down, and a press is then still in progress.
    if (!m_bContextMenuAllowed || (m_bMiniToolbar && !m_bIsQuickAccessMenu) || ::GetKeyState(VK_LBUTTON) < 0)
        return;
    if (CVizoRibbonButton* pDropped = GetDroppedDownElement())
        pDropped->ClosePopupMenu();
    StopPendingSubMenuOpen();
    // This point means the request came from the keyboard. The menu then opens at the top left
    // corner of the focused element, and without a focused element it does not open.
    if (point == CPoint(-1, -1)) {
        CVizoBaseRibbonElement* pFocused = GetFocusedElement();
        if (pFocused == nullptr)
            return;
        CPoint pt = pFocused->GetRect().TopLeft();
        ClientToScreen(&pt);
        pBar->OnShowContextMenu(this, pt.x, pt.y, pFocused);
        return;
    }
    // The message carries screen coordinates: the hit test needs them converted, while the menu
    // takes them as they are.
    CPoint ptClient = point;
    ScreenToClient(&ptClient);
    pBar->OnShowContextMenu(this, point.x, point.y, HitTestElement(ptClient));
}

// ---------------------------------------------------------------- keys

BOOL CVizoRibbonPanelMenuBar::ProcessMenuKey(UINT nChar)
{
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    if ((nChar == VK_F10 && bShift) || nChar == VK_APPS) {
        // The two -1 values survive the signed conversion in WindowProc and arrive as the point
        // that marks a keyboard request.
        SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetSafeHwnd()), MAKELPARAM(-1, -1));
        return TRUE;
    }
    // While key tips are showing, a character may choose one of them and is then not treated as a
    // menu key. A key the tips do not take goes on below.
    if (CVizoRibbonBar* pBar = GetRibbonBar(); pBar != nullptr && pBar->IsKeyTipMode() && pBar->ProcessKeyTipChar(nChar))
        return TRUE;
    // Sub-menus opened by a key appear without animation. The setting is shared by the popups, so
    // it must be restored below, and no path between here and there may return early.
    const int nSavedAnimation = CVizoPopupMenu::GetAnimationType(TRUE);
    CVizoPopupMenu::SetAnimationType(CVizoPopupMenu::PopupAnimationNone);
    BOOL bResult = FALSE;
    if (m_pPanel != nullptr) {
        bResult = m_pPanel->OnKey(nChar);
    } else if (m_pCategory != nullptr) {
        CVizoBaseRibbonElement* pDropped = VIZORibbonCategoryDroppedDown(m_pCategory);
        // With a sub-menu open in the category, the right arrow is reported as not handled and Tab
        // moves on only if the open element agrees to close. Without an open sub-menu the category
        // gets the key itself.
        if (pDropped != nullptr && nChar == VK_RIGHT) {
            bResult = FALSE;
        } else if (pDropped != nullptr && nChar == VK_TAB) {
            if (pDropped->ClosesPopupOnTab()) {
                pDropped->ClosePopupMenu();
                bResult = PanelMenuBarCategoryKey(m_pCategory, nChar);
            }
        } else {
            bResult = PanelMenuBarCategoryKey(m_pCategory, nChar);
        }
    }
    CVizoPopupMenu::SetAnimationType(nSavedAnimation);
    return bResult;
}

BOOL CVizoRibbonPanelMenuBar::OnKey(UINT nChar, BOOL bKeyDown)
{
    // Only the press is handled, so that one key stroke does not act twice.
    return bKeyDown ? ProcessMenuKey(nChar) : FALSE;
}

BOOL CVizoRibbonPanelMenuBar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB) {
        ProcessMenuKey(VK_TAB);
        // Tab is used up even if nobody handled it, so it does not reach the ordinary dialog
        // navigation.
        return TRUE;
    }
    return CVizoPopupMenuBar::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- accessibility

HRESULT CVizoRibbonPanelMenuBar::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    CVizoRibbonElementArray ar;
    // Only visible elements count, in the same order that the hit test and SetAccDataForChild use
    // for the panel and category forms.
    if (m_pCategory != nullptr)
        PanelMenuBarCategoryElements(m_pCategory, ar, TRUE);
    else if (m_pPanel != nullptr)
        m_pPanel->GetVisibleElements(ar);
    else if (m_pRibbonBar != nullptr)
        m_pRibbonBar->GetVisibleElements(ar);
    *pcountChildren = static_cast<long>(ar.GetSize());
    return S_OK;
}

HRESULT CVizoRibbonPanelMenuBar::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    pvarChild->vt = VT_I4;
    // The bar itself is the answer unless an element is found under the point.
    pvarChild->lVal = CHILDID_SELF;
    CPoint pt(xLeft, yTop);
    ScreenToClient(&pt);
    CVizoRibbonElementArray ar;
    if (m_pCategory != nullptr)
        PanelMenuBarCategoryElements(m_pCategory, ar, TRUE);
    else if (m_pPanel != nullptr)
        m_pPanel->GetVisibleElements(ar);
    for (int i = 0; i < ar.GetSize(); ++i)
        if (ar[i]->GetRect().PtInRect(pt)) {
            // Child numbers are one higher than the index, so a hit on the third visible element
            // returns 3. The first match ends the search.
            pvarChild->lVal = i + 1;
            ar[i]->FillAccData(this, m_AccData);
            break;
        }
    return S_OK;
}

BOOL CVizoRibbonPanelMenuBar::SetAccDataForChild(long lChildId)
{
    CVizoRibbonElementArray ar;
    if (m_pCategory != nullptr)
        PanelMenuBarCategoryElements(m_pCategory, ar, TRUE);
    else if (m_pPanel != nullptr)
        m_pPanel->GetVisibleElements(ar);
    // With three visible elements the numbers 1 to 3 are valid, while 0, which means the bar, and
    // 4 are refused.
    if (lChildId < 1 || lChildId > ar.GetSize())
        return FALSE;
    return ar[lChildId - 1]->FillAccData(this, m_AccData);
}

// ---------------------------------------------------------------- window

int CVizoRibbonPanelMenuBar::OnCreateRibbonBar(LPCREATESTRUCT /*lpCreateStruct*/)
{
    // The returned delay is dropped; the call reads and stores it before the first sub-menu needs
    // it.
    GetMenuShowDelay();
    const BOOL bGallery = m_pPanel != nullptr && m_pPanel->GetGalleryButton() != nullptr;
    // A gallery and the backstage view scroll vertically, and only the latter also horizontally.
    // The bars are members of this class, so the panel receives pointers that it must not delete.
    // They start empty and get their place from a later layout.
    if (bGallery || IsBackstageView()) {
        m_wndScrollBarVert.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, 1);
        if (m_pPanel != nullptr)
            m_pPanel->SetScrollBar(&m_wndScrollBarVert);
    }
    if (IsBackstageView()) {
        m_wndScrollBarHorz.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 0, 0), this, 2);
        if (m_pPanel != nullptr)
            m_pPanel->SetHorzScrollBar(&m_wndScrollBarHorz);
    }
    if (CVizoRibbonBar* pBar = GetRibbonBar()) {
        // A ribbon in a dialog or property page: commands go to its owner.
        CWnd* pParent = pBar->GetParent();
        if (pParent != nullptr && (pParent->IsKindOf(RUNTIME_CLASS(CDialog)) || pParent->IsKindOf(RUNTIME_CLASS(CPropertyPage)))) {
            // A ribbon without an owner leaves its parent window to receive the commands.
            CWnd* pOwner = pBar->GetOwner() != nullptr ? pBar->GetOwner() : pParent;
            if (CVizoPopupMenu* pPopup = GetParentPopup())
                pPopup->m_pMessageWnd = pOwner;
        }
        // The command states are not known while the window is being created, so the tips are only
        // requested here and UpdateCommandUI shows them.
        if (pBar->IsKeyTipMode()) {
            m_bOpenedInKeyTipMode = TRUE;
            m_bKeyTipsPending = TRUE;
        }
    }
    ::GetCursorPos(&m_ptOpening);
    return 0;
}

void CVizoRibbonPanelMenuBar::OnDestroyRibbonBar()
{
    KillTimer(VIZO_RIBBON_TIMER_ACC_FOCUS);
    CVizoRibbonBar* pBar = GetRibbonBar();
    // Another popup may have registered with the ribbon in the meantime, so the entry is cleared
    // only if it still names this bar.
    if (pBar != nullptr && pBar->GetAutoHidePopupBar() == this)
        pBar->SetAutoHidePopupBar(nullptr);
    CVizoRibbonElementArray ar;
    if (m_pPanel != nullptr)
        m_pPanel->GetElements(ar);
    else if (m_pCategory != nullptr)
        PanelMenuBarCategoryElements(m_pCategory, ar, FALSE);
    // Hidden elements are told as well, since they too were given this bar as their parent menu.
    for (int i = 0; i < ar.GetSize(); ++i)
        ar[i]->OnParentMenuDestroyed(this);
    if (pBar != nullptr)
        pBar->HideToolTip();
}

LRESULT CVizoRibbonPanelMenuBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The casts to short keep the sign, which matters for positions left of or above the origin
    // and for the (-1,-1) of a keyboard request. Only the mouse and context menu cases use the
    // point.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_CREATE: {
        // The base class completes the window first. Its -1 is passed on, because it makes the
        // creation fail.
        const LRESULT lr = CVizoPopupMenuBar::WindowProc(message, wParam, lParam);
        if (lr == -1)
            return -1;
        return OnCreateRibbonBar(reinterpret_cast<LPCREATESTRUCT>(lParam));
    }
    case WM_DESTROY:
        // The ribbon and the elements are told while the window still exists; the base class does
        // its part afterwards.
        OnDestroyRibbonBar();
        break;
    case WM_PAINT:
        OnPaintRibbonBar();
        return 0;
    case WM_ERASEBKGND:
        // The paint handler draws the background into its buffer, so erasing it here first would
        // only flicker.
        return TRUE;
    case WM_SIZE:
        AdjustLocations();
        return 0;
    case WM_TIMER:
        OnTimerRibbonBar(wParam);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMoveRibbonBar(static_cast<UINT>(wParam), point);
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDownRibbonBar(static_cast<UINT>(wParam), point);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUpRibbonBar(static_cast<UINT>(wParam), point);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClkRibbonBar(static_cast<UINT>(wParam), point);
        return 0;
    case WM_MOUSELEAVE:
        OnMouseLeaveRibbonBar();
        return 0;
    case WM_MOUSEWHEEL:
        // The high word is signed: positive when the wheel turns away from the user, negative
        // towards them.
        return OnMouseWheelRibbonBar(static_cast<short>(HIWORD(wParam)));
    case WM_VSCROLL:
        OnVScrollRibbonBar(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CONTEXTMENU:
        OnContextMenuRibbonBar(point);
        return 0;
    case WM_KEYDOWN:
        // A key that nobody took falls through to the base class.
        if (ProcessMenuKey(static_cast<UINT>(wParam)))
            return 0;
        break;
    case WM_MOUSEACTIVATE:
        // A click works without activating the popup, so the window that was active before stays
        // so.
        return MA_NOACTIVATE;
    default:
        break;
    }
    return CVizoPopupMenuBar::WindowProc(message, wParam, lParam);
}

#undef VIZO_PANEL_MENU_HAS_CMDUI
