/*
 * Edits the process-wide display settings of the tool bars, menu bar and visual manager through
 * check boxes. The constructor copies the current settings into members, and the data exchange in
 * the base OnInitDialog carries them to the controls. OnInitDialog then hides what does not apply,
 * judged by the sheet's flags, the basic commands and the presence of a menu bar. After that each
 * click reads the boxes back and passes its setting on at once, so there is no separate apply
 * step.
 */
#include "VizoOptionsPage.h"

#include "VizoCmdUsageCount.h"
#include "VizoGlobalData.h"
#include "VizoMenuBar.h"
#include "VizoMessageBox.h"
#include "VizoToolBar.h"
#include "VizoToolbarCustomize.h"
#include "VizoVisualManager.h"
#include "VizoWinApp.h"
#include "toolkit_resource.h"

#include "AfxWin.h"
#include "DataExchange.h"

IMPLEMENT_DYNAMIC(CVizoOptionsPage, CVizoPropertyPage)

CVizoOptionsPage::CVizoOptionsPage(BOOL bIsMenuBarExist)
    : CVizoPropertyPage(IDD_VIZO_CUSTOMIZE_OPTIONS), m_bIsMenuBarExist(bIsMenuBarExist)
{
    EnableVisualManagerStyle(VIZOGetGlobalData().m_bUseVisualManagerInBuiltInDialogs);
    // These are read before the dialog window exists; the first data exchange takes the boxes'
    // initial state from them.
    m_bShowTooltips = CVizoToolBar::IsShowTooltips();
    m_bShowShortcutKeys = CVizoToolBar::IsShowShortcutKeys();
    m_bLargeIcons = CVizoToolBar::IsLargeIcons();
    m_bRecentlyUsedMenus = CVizoMenuBar::IsRecentlyUsedMenus();
    m_bShowAllMenusDelay = CVizoMenuBar::IsShowAllMenusAfterDelay();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // Without an active visual manager the box starts unchecked.
    m_bLook2000 = pVM != nullptr && pVM->IsLook2000();
}
CVizoOptionsPage::~CVizoOptionsPage() = default;

UINT CVizoOptionsPage::GetSheetFlags() const
{
    auto* pSheet = dynamic_cast<CVizoToolbarCustomize*>(GetParent());
    // A parent that is not the customise sheet counts as having no flags. OnInitDialog then hides
    // the Look2000 box, which needs its flag, and leaves the large icons box, which is hidden only
    // by a flag.
    return pSheet != nullptr ? pSheet->GetFlags() : 0;
}

void CVizoOptionsPage::Show(CWnd& wnd, BOOL bShow)
{
    // Hiding alone is not enough: a hidden control that is still enabled can be triggered by its
    // keyboard mnemonic.
    wnd.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    wnd.EnableWindow(bShow);
}

void CVizoOptionsPage::DoDataExchange(CDataExchange* pDX)
{
    CVizoPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIZO_CUST_VISUALIZATIONS, m_wndVisualizations);
    DDX_Control(pDX, IDC_VIZO_CUST_LOOK2000, m_wndLook2000);
    DDX_Control(pDX, IDC_VIZO_CUST_LARGE_ICONS, m_wndLargeIcons);
    DDX_Control(pDX, IDC_VIZO_CUST_RECENT_FIRST, m_wndRUMenus);
    DDX_Control(pDX, IDC_VIZO_CUST_RESET_USAGE, m_wndResetUsageBtn);
    DDX_Control(pDX, IDC_VIZO_CUST_PERSONAL_LINE, m_wndRuMenusLine);
    DDX_Control(pDX, IDC_VIZO_CUST_PERSONAL_TITLE, m_wndRuMenusTitle);
    DDX_Control(pDX, IDC_VIZO_CUST_FULL_MENUS, m_wndShowAllMenusDelay);
    DDX_Control(pDX, IDC_VIZO_CUST_SHORTCUTS, m_wndShowShortcutKeys);
    // Several boxes are bound both as a control above, for showing and enabling, and as a value
    // here.
    DDX_Check(pDX, IDC_VIZO_CUST_TOOLTIPS, m_bShowTooltips);
    DDX_Check(pDX, IDC_VIZO_CUST_SHORTCUTS, m_bShowShortcutKeys);
    DDX_Check(pDX, IDC_VIZO_CUST_RECENT_FIRST, m_bRecentlyUsedMenus);
    DDX_Check(pDX, IDC_VIZO_CUST_FULL_MENUS, m_bShowAllMenusDelay);
    DDX_Check(pDX, IDC_VIZO_CUST_LARGE_ICONS, m_bLargeIcons);
    DDX_Check(pDX, IDC_VIZO_CUST_LOOK2000, m_bLook2000);
}

BOOL CVizoOptionsPage::OnInitDialog()
{
    // 1-2.
    CVizoPropertyPage::OnInitDialog();
    // Shortcut keys depend on tooltips, and full menus after a delay depend on recently used
    // menus. OnCommand applies the same two rules whenever a governing box is clicked.
    m_wndShowShortcutKeys.EnableWindow(m_bShowTooltips);
    m_wndShowAllMenusDelay.EnableWindow(m_bRecentlyUsedMenus);

    // 3. Personalised menus need basic commands and a menu bar.
    if (CVizoToolBar::GetBasicCommands().IsEmpty() || !m_bIsMenuBarExist) {
        Show(m_wndRUMenus, FALSE);
        Show(m_wndResetUsageBtn, FALSE);
        Show(m_wndRuMenusTitle, FALSE);
        Show(m_wndRuMenusLine, FALSE);
        // This has to follow the EnableWindow call above, which could otherwise enable the hidden
        // box again.
        Show(m_wndShowAllMenusDelay, FALSE);
    }
    const UINT uiFlags = GetSheetFlags();
    // 4.
    if ((uiFlags & CVizoToolbarCustomize::kLook2000) == 0)
        Show(m_wndLook2000, FALSE);
    // 5.
    if (uiFlags & CVizoToolbarCustomize::kNoLargeIcons) {
        Show(m_wndLargeIcons, FALSE);
        // Only the page's copy is cleared, and the UpdateData call below carries it to the hidden
        // box.
        m_bLargeIcons = 0;
    }
    // 6.
    Show(m_wndVisualizations, FALSE);
    UpdateData(FALSE);
    return TRUE;
}

BOOL CVizoOptionsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return CVizoPropertyPage::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_VIZO_CUST_TOOLTIPS:
        // The members still hold the values from before the click; UpdateData() fetches the new
        // state for the setter.
        UpdateData();
        CVizoToolBar::SetShowTooltips(m_bShowTooltips);
        m_wndShowShortcutKeys.EnableWindow(m_bShowTooltips);
        return TRUE;
    case IDC_VIZO_CUST_SHORTCUTS:
        UpdateData();
        CVizoToolBar::SetShowShortcutKeys(m_bShowShortcutKeys);
        return TRUE;
    case IDC_VIZO_CUST_LARGE_ICONS:
        UpdateData();
        // The page never changes the setting when its box is hidden.
        if ((GetSheetFlags() & CVizoToolbarCustomize::kNoLargeIcons) == 0)
            CVizoToolBar::SetLargeIcons(m_bLargeIcons);
        return TRUE;
    case IDC_VIZO_CUST_LOOK2000:
        UpdateData();
        // The look belongs to the active visual manager, so without one nothing is stored. The
        // main window is invalidated afterwards to be redrawn in the new look.
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
            pVM->SetLook2000(m_bLook2000);
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->Invalidate();
        return TRUE;
    case IDC_VIZO_CUST_RECENT_FIRST:
        UpdateData();
        m_wndShowAllMenusDelay.EnableWindow(m_bRecentlyUsedMenus);
        CVizoMenuBar::SetRecentlyUsedMenus(m_bRecentlyUsedMenus);
        return TRUE;
    case IDC_VIZO_CUST_FULL_MENUS:
        UpdateData();
        CVizoMenuBar::SetShowAllMenusAfterDelay(m_bShowAllMenusDelay);
        return TRUE;
    case IDC_VIZO_CUST_RESET_USAGE: {
        CString strText;
        {
            // The inner block ends the life of locaRes once the string is loaded, before the
            // message box opens.
            CVizoLocalResource locaRes;
            strText.LoadString(IDS_VIZO_RESET_USAGE_PROMPT);
        }
        // Any answer other than Yes leaves the usage counts untouched.
        if (VIZOShowAppMessageBox(strText, MB_YESNO, nullptr, nullptr, nullptr) == IDYES)
            CCmdUsageCount::Instance().Clear();
        return TRUE;
    }
    case IDC_VIZO_CUST_VISUALIZATIONS:
        return TRUE;
    default:
        return CVizoPropertyPage::OnCommand(wParam, lParam);
    }
}
