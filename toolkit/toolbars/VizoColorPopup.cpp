/*
 * Hosts a colour bar in a popup menu window and lets grids use the same popup for their colour
 * cells. Most methods pass their work on to the embedded m_wndColorBar: creating it, placing the
 * popup, moving along the colours and making a dockable copy. For a grid, a small link window
 * stands between grid and popup, and a static list pairs the two. Whichever side closes first
 * takes its pair off that list before destroying the other, so neither is torn down twice.
 */
#include "VizoColorPopup.h"

#include "VizoColorMenuButton.h"
#include "VizoGridColorPopup.h"
#include "VizoGridCtrl.h"
#include "VizoToolBar.h"
#include "VizoToolbarMenuButton.h"

IMPLEMENT_DYNAMIC(CColorPopup, CVizoPopupMenu)

CColorPopup::CColorPopup(const std::vector<COLORREF>& colors, COLORREF color, LPCTSTR lpszAutoColor,
                         LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors, const CList<COLORREF, COLORREF>& lstDocColors,
                         int nColumns, int nHorzDockRows, int nVertDockColumns, COLORREF colorAutomatic,
                         UINT uiCommandID, BOOL bStdColorDlg)
    : m_wndColorBar(colors, color, lpszAutoColor, lpszOtherColor, lpszDocColors, lstDocColors, nColumns,
                    nHorzDockRows, nVertDockColumns, colorAutomatic, uiCommandID)
{
    m_wndColorBar.m_bStdColorDlg = bStdColorDlg;
}

CColorPopup::~CColorPopup() = default;

BOOL CColorPopup::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked, BOOL bOwnMessage)
{
    // The colours are the whole content: a menu handle adds nothing.
    if (hMenu != nullptr)
        ::DestroyMenu(hMenu);
    // By now hMenu has been destroyed, so the handle is used up even when customising makes this
    // return FALSE. The caller must not use it again.
    if (!m_bEnabledInCustomize && CVizoToolBar::IsCustomizeMode())
        return FALSE;
    return CVizoPopupMenu::Create(pWndParent, x, y, nullptr, bLocked, bOwnMessage);
}

// The bar starts visible when no animation is going to reveal it: animation is off, disabled or
// already done, or the toolbars are being customised. A right-to-left parent always gets a visible
// bar, and the popup takes over its mirrored layout. Otherwise the bar is created without
// WS_VISIBLE.
BOOL CColorPopup::CreateMenuBar()
{
    DWORD dwStyle = 0x40402808 | CBRS_TOOLTIPS | CBRS_FLYBY;
    CWnd* pParent = GetParent();
    if (pParent != nullptr && (pParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0) {
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        dwStyle |= WS_VISIBLE;
    } else if (GetAnimationType() == PopupAnimationNone || CVizoToolBar::IsCustomizeMode() || IsAnimationDisabled() ||
               IsAnimationDone()) {
        dwStyle |= WS_VISIBLE;
    }
    if (!m_wndColorBar.CreateColorBar(this, dwStyle, 1, nullptr, 0, 0, 0))
        return FALSE;
    m_wndColorBar.SetOwner(pParent);
    m_wndColorBar.SetBarStyle(m_wndColorBar.GetBarStyle() | CBRS_TOOLTIPS);
    return TRUE;
}

CWnd* CColorPopup::GetParentArea(CRect& rectParentBtn)
{
    // A parent button takes precedence over a parent control. If the one that is set gives no
    // area, the base class places the popup; the control is not tried after a button has failed.
    if (m_wndColorBar.m_pWndParentBtn != nullptr) {
        if (m_wndColorBar.m_pWndParentBtn->GetColorPopupArea(rectParentBtn))
            return m_wndColorBar.m_pWndParentBtn->GetColorOwnerWnd();
    } else if (m_wndColorBar.m_pParentControl != nullptr) {
        if (m_wndColorBar.m_pParentControl->GetColorPopupArea(rectParentBtn))
            return m_wndColorBar.m_pParentControl->GetColorOwnerWnd();
    }
    return CVizoPopupMenu::GetParentArea(rectParentBtn);
}

// Only a popup opened by a CVizoColorMenuButton can be torn off; for any other parent button, or
// none, the result is null. The button makes the copy of the bar, which is deleted here if its
// window can't be created and otherwise handed to the caller.
CVizoToolBar* CColorPopup::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName)
{
    auto* pButton = m_pParentButton != nullptr ? DYNAMIC_DOWNCAST(CVizoColorMenuButton, m_pParentButton) : nullptr;
    if (pButton == nullptr)
        return nullptr;
    CVizoColorBar* pBar = pButton->CreateColorBarCopy(m_wndColorBar);
    if (pBar == nullptr)
        return nullptr;
    if (!pBar->CreateColorBar(pWndMain, 0x50402808, uiID, nullptr, 0, 0, 0)) {
        delete pBar;
        return nullptr;
    }
    pBar->SetWindowText(lpszName != nullptr ? lpszName : L"");
    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    pBar->EnableDocking(0xF000);
    return pBar;
}

LRESULT CColorPopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Left and Right move along the colour grid: no cell opens a sub-menu,
    // so the menu's meaning of them (open, close, next menu) does not apply.
    if (message == WM_KEYDOWN && (wParam == VK_LEFT || wParam == VK_RIGHT) &&
        m_wndColorBar.GetSafeHwnd() != nullptr) {
        UINT nChar = static_cast<UINT>(wParam);
        // In a mirrored popup the keys are swapped, so VK_LEFT reaches the bar as VK_RIGHT and the
        // selection moves the way the arrow points on screen.
        if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0)
            nChar = nChar == VK_LEFT ? VK_RIGHT : VK_LEFT;
        m_wndColorBar.ProcessKey(nChar);
        return 0;
    }
    if (message == WM_DESTROY)
        OnGridPopupDestroyed();
    // The button that opened the popup forgets it before it goes.
    if (message == WM_DESTROY && m_pParentButton != nullptr) {
        CVizoToolbarMenuButton* pButton = m_pParentButton;
        // The button may already hold a different popup, so its pointer is cleared only while it
        // still names this one. Its rectangle is then redrawn, provided the parent window still
        // exists.
        if (pButton->m_pPopupMenu == this) {
            pButton->m_pPopupMenu = nullptr;
            if (CWnd* pParent = pButton->GetParentWnd(); pParent != nullptr && ::IsWindow(pParent->GetSafeHwnd()))
                pParent->InvalidateRect(pButton->m_rect, TRUE);
        }
    }
    return CVizoPopupMenu::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- the grid's popup

namespace {

// What the grid item holds while a colour bar popup is open: a window of
// its own (the item gives it the focus) that passes the focus on to the
// bar and goes with the popup.
class CGridColorBarPopupLink : public CVizoGridColorPopup {
public:
    CGridColorBarPopupLink(CColorPopup* pPopup, CVizoGridCtrl* pGrid) : m_pPopup(pPopup), m_hGrid(pGrid->GetSafeHwnd())
    {
    }
    COLORREF GetColor() const override
    {
        return IsPopupLive() ? m_pPopup->GetColorBar().GetSelectedColor() : m_colorLast;
    }
    void Abandon() override
    {
        // The popup closes without a word to the grid; this object goes
        // with its window, so that comes last.
        CColorPopup* pPopup = m_pPopup;
        // Clearing m_pPopup first makes IsPopupLive false, so a focus message arriving during the
        // close is no longer passed to the bar.
        m_pPopup = nullptr;
        // The entry has to go before WM_CLOSE is sent. Otherwise the popup's WM_DESTROY would find
        // this link through OnGridPopupDestroyed and delete it while Abandon is still running.
        ForgetLink(pPopup);
        if (pPopup != nullptr && ::IsWindow(pPopup->GetSafeHwnd())) {
            pPopup->GetColorBar().SetOwnerGrid(nullptr);
            pPopup->SendMessage(WM_CLOSE);
        }
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    // Takes the pair off the list without touching the link object; a popup that isn't listed
    // changes nothing.
    static void ForgetLink(CColorPopup* pPopup);
    // The popup went: the link goes too.
    void OnPopupGone()
    {
        m_pPopup = nullptr;
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    // Checks the window as well as the pointer, because the popup object can exist before its
    // window is created.
    BOOL IsPopupLive() const { return m_pPopup != nullptr && ::IsWindow(m_pPopup->GetSafeHwnd()); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETFOCUS && IsPopupLive()) {
            m_pPopup->GetColorBar().SetFocus();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // The link is owned by its window: it must be created with new, and DestroyWindow deletes it,
    // so no member may be used after that call.
    void PostNcDestroy() override { delete this; }

    CColorPopup* m_pPopup;
    HWND m_hGrid;
    COLORREF m_colorLast = static_cast<COLORREF>(-1);
};

// Popups opened for grids, with their links.
std::vector<std::pair<CColorPopup*, CGridColorBarPopupLink*>>& GridColorBarLinks()
{
    static std::vector<std::pair<CColorPopup*, CGridColorBarPopupLink*>> s_links;
    return s_links;
}

void CGridColorBarPopupLink::ForgetLink(CColorPopup* pPopup)
{
    auto& links = GridColorBarLinks();
    for (auto it = links.begin(); it != links.end(); ++it)
        if (it->first == pPopup) {
            links.erase(it);
            return;
        }
}

} // namespace

void CColorPopup::OnGridPopupDestroyed()
{
    auto& links = GridColorBarLinks();
    for (auto it = links.begin(); it != links.end(); ++it) {
        if (it->first == this) {
            CGridColorBarPopupLink* pLink = it->second;
            // The entry is erased before OnPopupGone, which deletes the link by destroying its
            // window. The erase also invalidates the iterator, hence the return straight after.
            links.erase(it);
            pLink->OnPopupGone();
            return;
        }
    }
}

// Builds the popup and its link and returns the link, or null if the grid has no window or either
// window can't be created. The grid deals only with the link; the popup stays behind it.
CVizoGridColorPopup* VIZOCreateGridColorBarPopup(const VIZO_GRID_COLOR_POPUP_PARAMS& params)
{
    if (params.pGrid == nullptr || params.pGrid->GetSafeHwnd() == nullptr)
        return nullptr;
    // Works on a copy, because an empty colour list is filled with the default colours and params
    // is const.
    std::vector<COLORREF> colors = params.arColors;
    if (colors.empty())
        CVizoColorBar::InitColors(nullptr, colors);
    CList<COLORREF, COLORREF> none;
    // Empty texts are passed as null pointers, and the text for other colours also needs
    // bOtherEnabled. With strOtherText set but bOtherEnabled FALSE, the bar still gets null.
    auto* pPopup = new CColorPopup(colors, params.clrCurrent,
                                   params.strAutoText.IsEmpty() ? nullptr : params.strAutoText.GetString(),
                                   params.strOtherText.IsEmpty() || !params.bOtherEnabled
                                       ? nullptr
                                       : params.strOtherText.GetString(),
                                   nullptr, none, params.nColumns, 0, 0, params.clrAutomatic, 0);
    pPopup->GetColorBar().SetOwnerGrid(params.pGrid);
    // Lets CColorPopup::Create go ahead while toolbars are being customised, where it would
    // otherwise refuse.
    pPopup->m_bEnabledInCustomize = TRUE;
    auto* pLink = new CGridColorBarPopupLink(pPopup, params.pGrid);
    if (!pLink->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 0, 0,
                         params.pGrid->GetSafeHwnd(), nullptr)) {
        delete pLink;
        delete pPopup;
        return nullptr;
    }
    // Listed before the popup's window is created, so that its WM_DESTROY can find the link from
    // the start.
    GridColorBarLinks().emplace_back(pPopup, pLink);
    if (!pPopup->Create(params.pGrid, params.ptScreen.x, params.ptScreen.y, nullptr)) {
        // The popup object is its window's; without a window it is still ours.
        GridColorBarLinks().pop_back();
        // This also deletes the link through PostNcDestroy, so there is no delete for it here,
        // unlike for the popup on the next line.
        pLink->DestroyWindow();
        delete pPopup;
        return nullptr;
    }
    return pLink;
}

// Nothing here installs the factory by itself, so a program has to call this before its grids open
// colour popups.
void VIZORegisterColorBarForGrids()
{
    VizoSetGridColorPopupFactory(&VIZOCreateGridColorBarPopup);
}
