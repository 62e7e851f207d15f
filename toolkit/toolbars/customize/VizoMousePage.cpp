/*
 * Shows the registered views beside the list of commands and edits the binding of the selected
 * view. OnInitDialog fills both lists and selects the first view. OnViewSelected then records the
 * view's id in m_iCurrViewId and sets the radio buttons, command list and description from its
 * binding. The click and selection handlers, reached through OnCommand, write to the manager under
 * that id, so a view has to be selected before a command can be bound.
 */
#include "VizoMousePage.h"

#include "VizoGlobalData.h"
#include "VizoMouseManager.h"
#include "VizoToolbarCustomize.h"

#include "Collections.h"
#include "DataExchange.h"
#include "FrameWnd.h"
#include "Resources.h"
#include "WinApp.h"
#include "WinControls.h"
#include "toolkit_resource.h"

IMPLEMENT_DYNCREATE(CVizoMousePage, CVizoPropertyPage)

namespace {

CVizoMouseManager* MouseManager()
{
    // Gives null when no manager exists or when the global points to another implementation of the
    // interface, so callers test the result.
    return dynamic_cast<CVizoMouseManager*>(g_pMouseManager);
}

} // namespace

CVizoMousePage::CVizoMousePage() : CVizoPropertyPage(IDD_VIZO_MOUSE_PAGE)
{
}

CVizoMousePage::~CVizoMousePage() = default;

void CVizoMousePage::DoDataExchange(CDataExchange* pDX)
{
    CVizoPropertyPage::DoDataExchange(pDX);
    // The description control is bound twice: as a window, so that it can be enabled and disabled,
    // and as text, so that UpdateData(FALSE) shows m_strCommandDescription.
    DDX_Control(pDX, IDC_VIZO_MOUSE_VIEWS, m_wndListOfViews);
    DDX_Control(pDX, IDC_VIZO_MOUSE_COMMANDS, m_wndListOfCommands);
    DDX_Control(pDX, IDC_VIZO_CUSTOMIZE_DESCRIPTION, m_wndCommandDescription);
    DDX_Text(pDX, IDC_VIZO_CUSTOMIZE_DESCRIPTION, m_strCommandDescription);
}

void CVizoMousePage::ListAllCommands(CListBox& wndListOfCommands)
{
    // The cast fails when the parent is not the customise sheet, and the list is then left as it
    // is.
    if (auto* pSheet = dynamic_cast<CVizoToolbarCustomize*>(CWnd::FromHandlePermanent(::GetParent(GetSafeHwnd()))))
        pSheet->ListAllCommands(wndListOfCommands);
}

BOOL CVizoMousePage::OnInitDialog()
{
    // The base call runs the data exchange that attaches the list members to their controls, so it
    // must precede any use of them.
    CVizoPropertyPage::OnInitDialog();
    CVizoMouseManager* pManager = MouseManager();
    CStringList names;
    if (pManager != nullptr)
        pManager->ListViewNames(names);

    const int cxIcon = ::GetSystemMetrics(SM_CXSMICON);
    const int cyIcon = ::GetSystemMetrics(SM_CYSMICON);
    m_ViewsImages.Create(cxIcon, cyIcon, ILC_COLOR32 | ILC_MASK, static_cast<int>(names.GetCount()), 1);
    CRect rectClient;
    m_wndListOfViews.GetClientRect(rectClient);
    m_wndListOfViews.InsertColumn(0, L"", LVCFMT_LEFT, rectClient.Width() - 1);

    int nMaxWidth = 0;
    // Names exist only if the manager supplied them, so pManager is not null inside this loop.
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;) {
        const CString strName = names.GetNext(pos);
        const int iViewId = pManager->FindViewId(strName);
        int iImage = -1;
        if (const UINT uiIcon = pManager->FindViewIcon(iViewId); uiIcon != 0) {
            HICON hIcon = static_cast<HICON>(::LoadImageW(AfxFindResourceHandle(MAKEINTRESOURCEW(uiIcon), RT_GROUP_ICON),
                                                         MAKEINTRESOURCEW(uiIcon), IMAGE_ICON, cxIcon, cyIcon, 0));
            if (hIcon != nullptr) {
                // The image list keeps its own copy of the picture, so the loaded icon is
                // destroyed right after. A view without an icon keeps image index -1.
                iImage = m_ViewsImages.Add(hIcon);
                ::DestroyIcon(hIcon);
            }
        }
        // Sorted by a case-sensitive comparison, whatever order the manager keeps.
        int iIndex = 0;
        const int nCount = m_wndListOfViews.GetItemCount();
        // Finds the insertion point by stepping past names that sort before or equal to the new
        // one. With "Chart" and "View" listed, "Text" passes "Chart", stops at "View" and is
        // inserted at index 1.
        while (iIndex < nCount && m_wndListOfViews.GetItemText(iIndex, 0).Compare(strName) <= 0)
            ++iIndex;
        // The view id travels as item data, so OnViewSelected can read it from the row whatever
        // the sort order.
        const int iItem = m_wndListOfViews.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, iIndex, strName, 0, 0,
                                                      iImage, static_cast<LPARAM>(iViewId));
        (void)iItem;
        nMaxWidth = std::max(nMaxWidth, static_cast<int>(m_wndListOfViews.GetStringWidth(strName)));
    }
    int cxImage = 0;
    // Attached only with an icon: an empty list would still indent the names.
    if (m_ViewsImages.GetImageCount() > 0) {
        m_wndListOfViews.SetImageList(&m_ViewsImages, LVSIL_SMALL);
        IMAGEINFO info{};
        m_ViewsImages.GetImageInfo(0, &info);
        cxImage = info.rcImage.right - info.rcImage.left;
    }
    // The column fits the widest name plus the icon and a margin of 10: a 16-pixel icon and an
    // 80-pixel name give 106, and without icons the same name gives 90.
    m_wndListOfViews.SetColumnWidth(0, cxImage + nMaxWidth + 10);

    // The commands must be listed before the first view is selected, because SelectCommand
    // searches this list for the view's bound command.
    ListAllCommands(m_wndListOfCommands);
    if (m_wndListOfViews.GetItemCount() > 0) {
        m_wndListOfViews.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_wndListOfViews.EnsureVisible(0, FALSE);
        OnViewSelected();
    }
    return TRUE;
}

void CVizoMousePage::EnableCommandControls(BOOL bEnable)
{
    m_wndListOfCommands.EnableWindow(bEnable);
    m_wndCommandDescription.EnableWindow(bEnable);
    // Disabling also clears the selection and the description, so no command of the previous view
    // stays on show. Enabling leaves both as they are.
    if (!bEnable) {
        m_wndListOfCommands.SetCurSel(-1);
        m_strCommandDescription.Empty();
        UpdateData(FALSE);
    }
}

CString CVizoMousePage::PromptFor(UINT uiCmd)
{
    CString strPrompt;
    CFrameWnd* pFrame = GetParentFrame();
    // Command 0, or a page without a live parent frame, gives an empty prompt.
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr && uiCmd != 0) {
        pFrame->GetMessageString(uiCmd, strPrompt);
    }
    return strPrompt;
}

BOOL CVizoMousePage::SelectCommand(UINT uiCmd)
{
    // The description is set before the search, so a bound command that is not in the list still
    // shows its prompt.
    m_strCommandDescription = PromptFor(uiCmd);
    UpdateData(FALSE);
    for (int i = 0; i < m_wndListOfCommands.GetCount(); ++i) {
        if (m_wndListOfCommands.GetItemData(i) == uiCmd) {
            m_wndListOfCommands.SetCurSel(i);
            m_wndListOfCommands.SetTopIndex(i);
            return TRUE;
        }
    }
    return FALSE;
}

void CVizoMousePage::OnViewSelected()
{
    // Moving the selection also reports the row that loses it, and at that moment no row may be
    // selected. Returning here keeps the current view until the new row is reported.
    const int iItem = m_wndListOfViews.GetNextItem(-1, LVNI_SELECTED);
    if (iItem < 0)
        return;
    m_iCurrViewId = static_cast<int>(m_wndListOfViews.GetItemData(iItem));
    CVizoMouseManager* pManager = MouseManager();
    const UINT uiCmd = pManager != nullptr ? pManager->FindViewCommand(m_iCurrViewId) : 0;
    // Both radio buttons are set explicitly, since CheckDlgButton does not clear the other one of
    // a group.
    CheckDlgButton(IDC_VIZO_MOUSE_USE_EVENT, uiCmd != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_VIZO_MOUSE_NO_EVENT, uiCmd != 0 ? BST_UNCHECKED : BST_CHECKED);
    EnableCommandControls(uiCmd != 0);
    if (uiCmd != 0)
        SelectCommand(uiCmd);
}

void CVizoMousePage::OnNoDoubleClick()
{
    // Command 0 erases the binding; erasing one that does not exist changes nothing.
    if (CVizoMouseManager* pManager = MouseManager())
        pManager->SetViewCommand(m_iCurrViewId, 0);
    EnableCommandControls(FALSE);
}

void CVizoMousePage::OnUseDoubleClick()
{
    EnableCommandControls(TRUE);
    if (m_iCurrViewId < 0) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    // Unbound until a command is chosen: a double click beeps meanwhile.
    if (CVizoMouseManager* pManager = MouseManager())
        pManager->SetViewCommand(m_iCurrViewId, 0);
}

void CVizoMousePage::OnCommandSelected()
{
    // The id stays at its initial -1 until a view has been selected, and there is nothing to bind
    // a command to before that.
    if (m_iCurrViewId < 0) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    const int iSel = m_wndListOfCommands.GetCurSel();
    // With no row selected the command is 0, which empties the description and removes the
    // binding.
    const UINT uiCmd = iSel >= 0 ? static_cast<UINT>(m_wndListOfCommands.GetItemData(iSel)) : 0;
    m_strCommandDescription = PromptFor(uiCmd);
    if (CVizoMouseManager* pManager = MouseManager())
        pManager->SetViewCommand(m_iCurrViewId, uiCmd);
    UpdateData(FALSE);
}

BOOL CVizoMousePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nId == IDC_VIZO_MOUSE_NO_EVENT && nCode == BN_CLICKED) {
        OnNoDoubleClick();
        return TRUE;
    }
    if (nId == IDC_VIZO_MOUSE_USE_EVENT && nCode == BN_CLICKED) {
        OnUseDoubleClick();
        return TRUE;
    }
    if (nId == IDC_VIZO_MOUSE_COMMANDS && nCode == LBN_SELCHANGE) {
        OnCommandSelected();
        return TRUE;
    }
    return CVizoPropertyPage::OnCommand(wParam, lParam);
}

BOOL CVizoMousePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (wParam == IDC_VIZO_MOUSE_VIEWS && pHdr != nullptr && pHdr->code == LVN_ITEMCHANGED) {
        const auto* pInfo = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // The list also reports changes of text or image; only a state change can move the
        // selection.
        if ((pInfo->uChanged & LVIF_STATE) != 0)
            OnViewSelected();
        *pResult = 0;
        return TRUE;
    }
    return CVizoPropertyPage::OnNotify(wParam, lParam, pResult);
}
