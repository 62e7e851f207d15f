// The popup frame of ribbon drop-downs: one constructor per content form,
// its bar made in place of the menu bar, border, command states and wheel.
#include "VizoRibbonPanelMenu.h"

#include "VizoBaseRibbonElement.h"
#include "VizoGlobalUtils.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#if __has_include("VizoRibbonCmdUI.h")
#include "VizoRibbonCmdUI.h"
// Set when the record class is available, so that UpdateMenuCommandUI can make one on the stack;
// otherwise it passes null. The name is undefined again at the end because the bar's source
// defines it too.
#define VIZO_PANEL_MENU_HAS_CMDUI 1
#endif
#include "VizoRibbonPaletteButton.h"
#include "VizoRibbonPanel.h"
#include "VizoToolbarButton.h"
#include "VizoVisualManager.h"

#include "DC.h"

IMPLEMENT_DYNCREATE(CVizoRibbonPanelMenu, CVizoPopupMenu)

CVizoRibbonPanelMenu::CVizoRibbonPanelMenu() = default;

CVizoRibbonPanelMenu::CVizoRibbonPanelMenu(CVizoRibbonBar* pRibbonBar) : m_wndRibbonBar(pRibbonBar)
{
    // The auto-hide ribbon is placed where the ribbon stands, work area or not.
    SetKeepInsideWorkArea(FALSE);
}

// The bar fills its panel with copies of the elements, so the array itself is needed only during
// this call.
CVizoRibbonPanelMenu::CVizoRibbonPanelMenu(CVizoRibbonBar* pRibbonBar,
                                           const CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*>& arElements,
                                           BOOL bIsFloatyMode)
    : m_wndRibbonBar(pRibbonBar, arElements, bIsFloatyMode)
{
}

CVizoRibbonPanelMenu::CVizoRibbonPanelMenu(CVizoRibbonCategory* pCategory, CSize size) : m_wndRibbonBar(pCategory, size)
{
    SetKeepInsideWorkArea(FALSE);
}

CVizoRibbonPanelMenu::CVizoRibbonPanelMenu(CVizoRibbonPaletteButton* pPaletteButton) : m_wndRibbonBar(pPaletteButton)
{
    // A gallery scrolls its rows; resizing its popup comes with the gallery kinds.
    m_bScrollable = TRUE;
}

// The bar shows a copy of pPanel but keeps the pointer to the original for its height, background
// and ribbon.
CVizoRibbonPanelMenu::CVizoRibbonPanelMenu(CVizoRibbonPanel* pPanel) : m_wndRibbonBar(pPanel)
{
}

CVizoRibbonPanelMenu::~CVizoRibbonPanelMenu() = default;

BOOL CVizoRibbonPanelMenu::CreateMenuBar()
{
    return m_wndRibbonBar.CreateBar(this, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), 1);
}

BOOL CVizoRibbonPanelMenu::IsClosedWithChild() const
{
    // The flag is set from a click two popups further down, in the bar's OnClickElement. The main
    // panel closes with its child in any case.
    return m_bCloseWithSubMenu || m_wndRibbonBar.IsMainPanelShown();
}

BOOL CVizoRibbonPanelMenu::PassesClickOnClose() const
{
    // Only a click that closes the mini toolbar goes on to the view.
    return m_wndRibbonBar.IsMiniToolbar() && !m_wndRibbonBar.IsQuickAccessMenu();
}

BOOL CVizoRibbonPanelMenu::GetMenuOptionA() const
{
    // The question climbs through the parent popups of this class, so the topmost one in the
    // unbroken chain answers for all below it.
    if (auto* pParent = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, GetParentPopupMenu()))
        return pParent->GetMenuOptionA();
    return m_bExtraOption;
}

BOOL CVizoRibbonPanelMenu::GetMenuOptionB() const
{
    // Climbs in the same way. The top popup answers FALSE here, so the result can differ only
    // through an override.
    if (auto* pParent = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, GetParentPopupMenu()))
        return pParent->GetMenuOptionB();
    return FALSE;
}

BOOL CVizoRibbonPanelMenu::IsRibbonPopup() const
{
    return m_wndRibbonBar.IsRibbonPopupForm();
}

BOOL CVizoRibbonPanelMenu::IsScrollUpAvailable()
{
    // The offset is the one the wheel handler of the bar moves, and 0 is the top.
    return m_wndRibbonBar.m_iOffset > 0;
}

BOOL CVizoRibbonPanelMenu::IsScrollDnAvailable()
{
    CVizoRibbonPanel* pPanel = m_wndRibbonBar.GetPanel();
    // Without a panel there is nothing to ask, and scrolling down is reported as possible.
    return pPanel == nullptr || pPanel->IsMoreBelow();
}

void CVizoRibbonPanelMenu::DrawBorder(CDC* pDC)
{
    CRect rect;
    GetWindowRect(rect);
    // Moves the screen rectangle to the origin: (300,200)-(500,400) becomes (0,0)-(200,200), which
    // suits a DC that covers the whole window.
    rect.OffsetRect(-rect.left, -rect.top);
    OnDrawBorder(pDC, rect);
}

void CVizoRibbonPanelMenu::OnDrawBorder(CDC* pDC, CRect rect)
{
    CVizoPopupMenu::OnDrawBorder(pDC, rect);
    m_wndRibbonBar.OnDrawMenuBorder(pDC);
}

void CVizoRibbonPanelMenu::UpdateMenuCommandUI()
{
    // The owner is asked first, then the top-level frame, then this popup's own parent frame. If
    // the window found is not a CFrameWnd, no states are updated.
    CWnd* pTarget = m_wndRibbonBar.GetOwner();
    if (pTarget == nullptr)
        pTarget = m_wndRibbonBar.GetTopLevelFrame();
    if (pTarget == nullptr)
        pTarget = GetParentFrame();
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pTarget);
    if (pFrame == nullptr)
        return;
#ifdef VIZO_PANEL_MENU_HAS_CMDUI
    CVizoRibbonCmdUI record;
    CVizoRibbonCmdUI* pState = &record;
#else
    CVizoRibbonCmdUI* pState = nullptr;
#endif
    if (m_wndRibbonBar.GetPanel() != nullptr)
        m_wndRibbonBar.GetPanel()->OnUpdateCmdUI(pState, pFrame, TRUE);
}

int CVizoRibbonPanelMenu::GetBorderSize() const
{
    // The order matters: the auto-hide ribbon has no border even when other conditions hold, a
    // menu takes the ordinary popup border, and the remaining forms ask the visual manager.
    if (m_wndRibbonBar.IsRibbonPopupForm())
        return 0;
    if (m_wndRibbonBar.IsMenuMode())
        return CVizoPopupMenu::GetBorderSize();
    return CVizoVisualManager::GetActive()->GetRibbonPopupBorderSize(const_cast<CVizoRibbonPanelMenu*>(this));
}

BOOL CVizoRibbonPanelMenu::DrawMenuItemImage(CDC* pDC, CVizoToolbarMenuButton* pMenuItem, const CRect& rectImage)
{
    CVizoRibbonBar* pBar = m_wndRibbonBar.GetRibbonBar();
    // FALSE reports that nothing was drawn, since there is no ribbon to supply the image.
    if (pBar == nullptr)
        return FALSE;
    return pBar->DrawMenuImage(pDC, pMenuItem, rectImage);
}

LRESULT CVizoRibbonPanelMenu::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        // The bar takes keys first; the popup's own handling gets the rest.
        if (wParam != VK_ESCAPE && m_wndRibbonBar.GetSafeHwnd() != nullptr && m_wndRibbonBar.ProcessMenuKey(static_cast<UINT>(wParam)))
            return 0;
        break;
    case WM_MOUSEWHEEL:
        // The message is sent on to the bar, and Windows passes unhandled wheel messages from a
        // child to its parent. The flag stops a message that comes back from going round again.
        if (m_bInWheel)
            return TRUE;
        m_bInWheel = TRUE;
        m_wndRibbonBar.SendMessage(WM_MOUSEWHEEL, wParam, lParam);
        m_bInWheel = FALSE;
        return TRUE;
    case WM_DESTROY:
        // Only the category form closed by Esc gives the focus back to the main window; other ways
        // of closing leave it alone.
        if (m_wndRibbonBar.GetCategory() != nullptr && IsEscClose())
            if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
                pMain->SetFocus();
        break;
    case WM_LBUTTONDOWN: {
        // The base class handles the click first and its result is returned, while the main panel
        // additionally receives the point. The casts to short keep negative coordinates negative.
        const LRESULT lr = CVizoPopupMenu::WindowProc(message, wParam, lParam);
        if (m_wndRibbonBar.IsMainPanelShown() && m_wndRibbonBar.GetPanel() != nullptr) {
            CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            m_wndRibbonBar.GetPanel()->MouseButtonDown(pt);
        }
        return lr;
    }
    default:
        break;
    }
    return CVizoPopupMenu::WindowProc(message, wParam, lParam);
}

#undef VIZO_PANEL_MENU_HAS_CMDUI
