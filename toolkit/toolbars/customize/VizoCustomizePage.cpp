/*
 * Fills a command list from the chosen category and keeps a description and a selected button in
 * step with it. OnInitDialog has the sheet fill the categories, then OnCategoryChanged rebuilds
 * the commands and OnCommandChanged passes the chosen one to SelectCommand, which updates the
 * description. List rows carry raw pointers to categories and buttons as item data, so those
 * objects must outlive the rows.
 */
#include "VizoCustomizePage.h"

#include "VizoCommandManager.h"
#include "VizoGlobalData.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarCustomize.h"
#include "toolkit_resource.h"

#include "AfxWin.h"

#include <algorithm>
#include <cwchar>
#include <utility>
#include <vector>
#include "DataExchange.h"

IMPLEMENT_DYNCREATE(CVizoCustomizePage, CVizoPropertyPage)

CVizoCustomizePage::CVizoCustomizePage() : CVizoPropertyPage(IDD_VIZO_CUSTOMIZE_COMMANDS)
{
    EnableVisualManagerStyle(VIZOGetGlobalData().m_bUseVisualManagerInBuiltInDialogs);
}
CVizoCustomizePage::~CVizoCustomizePage() = default;

CVizoToolbarCustomize* CVizoCustomizePage::GetSheet() const
{
    return dynamic_cast<CVizoToolbarCustomize*>(GetParent());
}

void CVizoCustomizePage::DoDataExchange(CDataExchange* pDX)
{
    CVizoPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIZO_CUST_CATEGORIES, m_wndCategoriesList);
    DDX_Control(pDX, IDC_VIZO_CUST_COMMANDS, m_wndCommandsList);
    DDX_Text(pDX, IDC_VIZO_CUST_DESCRIPTION, m_strButtonDescription);
}

BOOL CVizoCustomizePage::OnInitDialog()
{
    CVizoPropertyPage::OnInitDialog();
    if (CVizoToolbarCustomize* pSheet = GetSheet())
        pSheet->ListCategoriesInList(m_wndCategoriesList, TRUE);
    m_wndCategoriesList.SetCurSel(0);
    // SetCurSel sends no LBN_SELCHANGE, so the handler is called directly.
    OnCategoryChanged();
    return TRUE;
}

BOOL CVizoCustomizePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == LBN_SELCHANGE) {
        if (LOWORD(wParam) == IDC_VIZO_CUST_CATEGORIES) {
            OnCategoryChanged();
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_VIZO_CUST_COMMANDS) {
            OnCommandChanged();
            return TRUE;
        }
    }
    return CVizoPropertyPage::OnCommand(wParam, lParam);
}

void CVizoCustomizePage::OnCategoryChanged()
{
    // 1.
    UpdateData();
    const int iCategory = m_wndCategoriesList.GetCurSel();
    // Leaves before the wait cursor and SetRedraw(FALSE), which are undone only at the end.
    if (iCategory < 0)
        return;
    CVizoToolbarCustomize* pSheet = GetSheet();

    // 2-4.
    BeginWaitCursor();
    m_wndCommandsList.SetRedraw(FALSE);
    m_wndCommandsList.ResetContent();
    CString strCategory;
    m_wndCategoriesList.GetText(iCategory, strCategory);
    const BOOL bAll = strCategory == m_strAllCommands;
    // The old rows are gone, so the old selection and description go too; an empty category leaves
    // them cleared.
    SelectCommand(nullptr);

    // 5.
    auto* pCategory = reinterpret_cast<CVizoCommandCatalogue::Category*>(m_wndCategoriesList.GetItemData(iCategory));
    if (pCategory != nullptr) {
        std::vector<std::pair<CString, CVizoToolbarButton*>> rows;
        rows.reserve(pCategory->m_buttons.size());
        for (CVizoToolbarButton* pButton : pCategory->m_buttons) {
            const UINT uiCmd = pButton->m_nID;
            // Marks buttons whose command has no image; the id -1 is left out.
            pButton->m_bUserButton = uiCmd != static_cast<UINT>(-1) &&
                                     CVizoCommandManager::Instance().LookupImage(uiCmd, FALSE) < 0;
            CString strText = pButton->m_strText;
            // The custom text replaces a name that would be ambiguous: in the all-commands list
            // whenever there is one, elsewhere only when the category has the same text at least
            // twice.
            if (!pButton->m_strTextCustom.IsEmpty() &&
                (bAll || (pSheet != nullptr && pSheet->CountSameText(strCategory, pButton->m_strText) > 1)))
                strText = pButton->m_strTextCustom;
            rows.emplace_back(strText, pButton);
        }
        // Inserting each before the first greater text is a stable sort:
        // sorted once, the rows go in at the end.
        if (bAll)
            std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
                // Compares character codes, so capitals sort first: "Zoom" (90) before "about"
                // (97).
                return std::wcscmp(a.first, b.first) < 0;
            });
        for (const auto& [strText, pButton] : rows) {
            const int iItem = m_wndCommandsList.AddString(strText);
            // A negative index means the row was not added, so no pointer is attached.
            if (iItem >= 0)
                m_wndCommandsList.SetItemDataPtr(iItem, pButton);
        }
    }

    // 6.
    if (m_wndCommandsList.GetCount() > 0) {
        m_wndCommandsList.SetCurSel(0);
        OnCommandChanged();
    }
    // Turning redraw on again repaints nothing by itself, hence the Invalidate.
    m_wndCommandsList.SetRedraw(TRUE);
    m_wndCommandsList.Invalidate();
    EndWaitCursor();
}

void CVizoCustomizePage::OnCommandChanged()
{
    const int iSel = m_wndCommandsList.GetCurSel();
    SelectCommand(iSel < 0 ? nullptr : reinterpret_cast<CVizoToolbarButton*>(m_wndCommandsList.GetItemDataPtr(iSel)));
}

void CVizoCustomizePage::SelectCommand(CVizoToolbarButton* pButton)
{
    m_strButtonDescription.Empty();
    if (pButton != nullptr) {
        // A button without a command has no message string to look up, so its own text serves.
        if (pButton->m_nID == 0) {
            m_strButtonDescription = pButton->m_strText;
        } else {
            CWnd* pParentFrame = GetParentFrame();
            if (pParentFrame == nullptr)
                pParentFrame = AfxGetMainWnd();
            // Without a frame window the description stays empty.
            if (auto* pFrame = dynamic_cast<CFrameWnd*>(pParentFrame); pFrame != nullptr && pFrame->GetSafeHwnd())
                pFrame->GetMessageString(pButton->m_nID, m_strButtonDescription);
        }
    }
    m_pSelButton = pButton;
    // UpdateData needs a window; before that only the members change.
    if (GetSafeHwnd() != nullptr)
        UpdateData(FALSE);
}
