// A toolkit property sheet on a real display, for a look by eye:
// `sheet_demo [--display :N] [--look L] [--effect E] [--controls]` shows a
// resizable sheet of three pages in look L (default 4, the list) under the
// Office 2016 theme, changing pages with effect E (default 2, a slide) over
// 300 ms. With --controls the first page holds a check list, a menu button
// and a font combo, the second a tree (single-expand) and a list with a
// header, and the
// colour dialog stands beside the sheet. It prints "ready <pid>", then
//   item <index> <left> <top> <right> <bottom>   a list item (screen)
//   ctl <name> <left> <top> <right> <bottom>     a control (screen)
//   page <index>                                 after each page change
// Closing the sheet ends it.
#include "LumbrResources_lists_sheettest.h"
#include "LumbrResources_toolkit.h"
#include "SheetTestIds.h"
#include "VizoCheckListBox.h"
#include "VizoColorDialog.h"
#include "VizoColorPage1.h"
#include "VizoFontComboBox.h"
#include "VizoListBox.h"
#include "VizoListCtrl.h"
#include "VizoMenuButton.h"
#include "VizoTreeCtrl.h"
#include "VizoListRegistration.h"
#include "VizoPropertyPage.h"
#include "VizoPropertySheet.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager2016.h"
#include "Menu.h"
#include "WinApp.h"
#include "toolkit_resource.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// The second page's rows; the list sorts them by the clicked column.
const wchar_t* const kNames[] = {L"zoe@example.org", L"adam.longer.name@mail.example.com", L"mia@example.net",
                                 L"bob@example.com", L"lea@example.org", L"carl@example.net"};
// Paired with kNames by index. Both arrays have six entries, the 6 that Cell divides by.
const wchar_t* const kProviders[] = {L"Post", L"Mailer", L"Net", L"Post", L"Mailer", L"Net"};

// Works out the text from the row number alone: row 0 gives 7 in the last column and row 5 gives
// 2. Rows from 6 on wrap round to the start of the arrays.
CString Cell(LPARAM row, int column)
{
    const auto i = static_cast<size_t>(row) % 6;
    return column == 0 ? CString(kNames[i]) : column == 1 ? CString(kProviders[i]) : CString(std::to_wstring(7 - i).c_str());
}

class CDemoList : public CVizoListCtrl {
public:
    // a and b are the item data given at insertion, that is the original row numbers, so the
    // result does not depend on where the rows now stand. The numbers in the last column have one
    // digit, so comparing them as text still puts them in numeric order.
    int OnCompareItems(LPARAM a, LPARAM b, int iColumn) override { return Cell(a, iColumn).Compare(Cell(b, iColumn)); }
};

// A window rectangle is already in screen coordinates and needs no conversion. A control whose
// window was never created prints nothing, which lets ReportControls name the controls of both
// pages on any page.
void Report(const char* name, CWnd& wnd)
{
    if (wnd.GetSafeHwnd() == nullptr)
        return;
    CRect r;
    wnd.GetWindowRect(r);
    std::printf("ctl %s %ld %ld %ld %ld\n", name, static_cast<long>(r.left), static_cast<long>(r.top),
                static_cast<long>(r.right), static_cast<long>(r.bottom));
}

// One class serves all three pages. The template id decides which controls OnInitDialog creates;
// the members meant for another page stay without a window, and the handle tests in ReportControls
// and Arrange rely on that.
class CDemoPage : public CVizoPropertyPage {
public:
    CDemoPage(UINT nID, bool bControls) : CVizoPropertyPage(nID), m_nID(nID), m_bControls(bControls) {}
    // Prints the index after the base class has activated the page. With --controls, main's round
    // through the pages comes through here too, so page lines appear after ready and before the
    // first ctl line.
    BOOL OnSetActive() override
    {
        const BOOL b = CVizoPropertyPage::OnSetActive();
        if (CVizoPropertySheet* pSheet = GetToolkitSheet()) {
            std::printf("page %d\n", pSheet->GetPageIndex(this));
            std::fflush(stdout);
        }
        return b;
    }
    BOOL OnInitDialog() override
    {
        const BOOL b = CVizoPropertyPage::OnInitDialog();
        if (m_bControls && (m_nID == IDD_SHEETTEST_PAGE_A || m_nID == IDD_SHEETTEST_PAGE_B)) {
            for (UINT nChild : {IDC_SHEETTEST_LABEL, IDC_SHEETTEST_EDIT})
                if (CWnd* p = GetDlgItem(nChild))
                    p->ShowWindow(SW_HIDE);
            if (m_nID == IDD_SHEETTEST_PAGE_A)
                MakeFirstPage();
            else
                MakeSecondPage();
            // The size messages so far found no controls to move.
            Arrange();
        }
        return b;
    }
    void ReportControls()
    {
        Report("checklist", m_check);
        if (m_check.GetSafeHwnd() != nullptr)
            for (int i : {1, 6}) {
                CRect r;
                m_check.GetItemRect(i, r);
                m_check.ClientToScreen(r);
                std::printf("ctl check%d %ld %ld %ld %ld\n", i, static_cast<long>(r.left), static_cast<long>(r.top),
                            static_cast<long>(r.right), static_cast<long>(r.bottom));
            }
        Report("menubutton", m_menuButton);
        Report("fontcombo", m_fonts);
        Report("tree", m_tree);
        if (m_tree.GetSafeHwnd() != nullptr) {
            int i = 0;
            for (HTREEITEM h = m_tree.GetRootItem(); h != nullptr; h = m_tree.GetNextSiblingItem(h), ++i) {
                CRect r;
                // TRUE asks for the rectangle of the text alone, not of the whole row, so its
                // centre is a point on the label.
                m_tree.GetItemRect(h, r, TRUE);
                m_tree.ClientToScreen(r);
                std::printf("ctl root%d %ld %ld %ld %ld\n", i, static_cast<long>(r.left), static_cast<long>(r.top),
                            static_cast<long>(r.right), static_cast<long>(r.bottom));
            }
        }
        Report("list", m_list);
        if (m_list.GetSafeHwnd() != nullptr) {
            CRect r;
            m_list.GetHeaderCtrl().GetItemRect(1, r);
            // Converted by the header, not the list: the rectangle is relative to the header's own
            // window.
            m_list.GetHeaderCtrl().ClientToScreen(r);
            std::printf("ctl column1 %ld %ld %ld %ld\n", static_cast<long>(r.left), static_cast<long>(r.top),
                        static_cast<long>(r.right), static_cast<long>(r.bottom));
            m_list.GetItemRect(1, r, LVIR_LABEL);
            m_list.ClientToScreen(r);
            std::printf("ctl label1 %ld %ld %ld %ld\n", static_cast<long>(r.left), static_cast<long>(r.top),
                        static_cast<long>(r.right), static_cast<long>(r.bottom));
        }
    }

protected:
    // The base class handles the message first. WM_SIZE can arrive before OnInitDialog has made
    // the controls; Arrange then finds no handles and moves nothing.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT r = CVizoPropertyPage::WindowProc(message, wParam, lParam);
        if (message == WM_SIZE)
            Arrange();
        return r;
    }

private:
    void MakeFirstPage()
    {
        m_check.m_bVisualManagerStyle = TRUE;
        m_check.SetCheckStyle(BS_AUTO3STATE);
        // The 10 by 10 rectangle is a start value that Arrange replaces. The list box keeps the
        // strings itself (LBS_HASSTRINGS) although its items are owner-drawn.
        m_check.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                           LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                       CRect(0, 0, 10, 10), this, 1001);
        // The caption takes index 0 and shifts the strings by one: Address is 1, Sort by size 5
        // and Sort by name 6, the numbers used below and in ReportControls.
        m_check.AddCaption(L"Columns");
        for (LPCTSTR s : {L"Address", L"Provider group", L"MX host", L"Tags", L"Sort by size", L"Sort by name"})
            m_check.AddString(s);
        m_check.SetItemRadio(5);
        m_check.SetItemRadio(6);
        m_check.SetCheck(5, 1);
        m_check.SetCheck(1, 1);
        m_menu.CreatePopupMenu();
        m_menu.AppendMenu(MF_STRING, 2001, L"By address");
        m_menu.AppendMenu(MF_STRING, 2002, L"By provider");
        m_menu.AppendMenu(MF_STRING, 2003, L"By group");
        m_menuButton.Create(L"Sort", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(0, 0, 10, 10), this, 1002);
        // The button is given only the handle, so m_menu has to be a member that lives as long as
        // the button; a local CMenu would destroy the menu on return.
        m_menuButton.m_hMenu = m_menu.GetSafeHmenu();
        // For a drop-down combo the height includes the open list, hence 200 here and 220 in
        // Arrange.
        m_fonts.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                       CRect(0, 0, 10, 200), this, 1003);
        m_fonts.SetCurSel(0);
    }
    void MakeSecondPage()
    {
        m_tree.m_bVisualManagerStyle = TRUE;
        m_tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                          TVS_CHECKBOXES | TVS_SHOWSELALWAYS | TVS_SINGLEEXPAND,
                      CRect(0, 0, 10, 10), this, 1004);
        for (const wchar_t* f : {L"Inbox", L"Providers", L"Imported lists"}) {
            HTREEITEM h = m_tree.InsertItem(f);
            for (int k = 1; k <= 3; ++k)
                m_tree.InsertItem((std::wstring(f) + L" " + std::to_wstring(k)).c_str(), h);
            if (std::wstring(f) == L"Providers")
                m_tree.Expand(h, TVE_EXPAND);
        }
        m_list.m_bVisualManagerStyle = TRUE;
        m_list.EnableInPlaceToolTips();
        m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(0, 0, 10, 10),
                      this, 1005);
        m_list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
        m_list.InsertColumn(0, L"Address", LVCFMT_LEFT, 150);
        m_list.InsertColumn(1, L"Provider", LVCFMT_LEFT, 90);
        m_list.InsertColumn(2, L"Group", LVCFMT_RIGHT, 60);
        for (int i = 0; i < 6; ++i) {
            // The item data is the row number i, which CDemoList::OnCompareItems hands to Cell;
            // without it all rows would compare as equal.
            m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, i, Cell(i, 0), 0, 0, 0, i);
            m_list.SetItemText(i, 1, Cell(i, 1));
            m_list.SetItemText(i, 2, Cell(i, 2));
        }
        m_list.EnableMarkSortedColumn(TRUE, FALSE);
        // Needs LVS_EX_CHECKBOXES, set above, since the check is kept as the item's state image.
        m_list.SetCheck(1);
    }
    // Fills the page: a left and a right part, whatever its size.
    void Arrange()
    {
        CRect rc;
        GetClientRect(rc);
        rc.DeflateRect(8, 8);
        // Leaves the children where they are on a very small page. At the smallest width of 40 the
        // left part is 40 * 2 / 5 - 6 = 10 wide, so no width turns negative.
        if (rc.Width() < 40 || rc.Height() < 40)
            return;
        // Two fifths go to the left part, with a gap of 6 before the right one: a client width of
        // 516 leaves 500 after the margins, split is 208 and the left control is 194 wide.
        const int split = rc.left + rc.Width() * 2 / 5;
        // One handle stands for all three controls, as MakeFirstPage creates them together.
        if (m_check.GetSafeHwnd() != nullptr) {
            m_check.MoveWindow(rc.left, rc.top, split - rc.left - 6, rc.Height());
            m_menuButton.MoveWindow(split, rc.top, std::min(140, rc.right - split), 26);
            m_fonts.MoveWindow(split, rc.top + 34, std::min(200, rc.right - split), 220);
        }
        if (m_tree.GetSafeHwnd() != nullptr) {
            m_tree.MoveWindow(rc.left, rc.top, split - rc.left - 6, rc.Height());
            m_list.MoveWindow(split, rc.top, rc.right - split, rc.Height());
        }
    }

    UINT m_nID;
    bool m_bControls;
    CVizoCheckListBox m_check;
    CMenu m_menu;
    CVizoMenuButton m_menuButton;
    CVizoFontComboBox m_fonts;
    CVizoTreeCtrl m_tree;
    CDemoList m_list;
};

class CDemoSheet : public CVizoPropertySheet {
public:
    using CVizoPropertySheet::CVizoPropertySheet;

protected:
    // Runs as the last step of the window's destruction; the quit message posted here ends the
    // loop in main.
    void PostNcDestroy() override
    {
        CVizoPropertySheet::PostNcDestroy();
        ::PostQuitMessage(0);
    }
};

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    int nLook = 4;
    int nEffect = 2;
    bool bControls = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--look") == 0 && i + 1 < argc)
            nLook = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--effect") == 0 && i + 1 < argc)
            nEffect = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--controls") == 0)
            bControls = true;
    }
    if (!PlatformSetWindowBackend(CreateX11Backend(display))) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    LumbrResources_lists_sheettest();
    VIZOToolkitStartUp();
    VIZORegisterListServices();
    CWinApp app(L"Sheet demo");
    ::SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(TRUE)), 0);
    CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2016));

    // Declared before the sheet, so it is destroyed after it: the sheet is handed plain pointers
    // to these pages, which the vector owns. The pages are on the heap, so the pointers hold while
    // the vector grows.
    std::vector<std::unique_ptr<CDemoPage>> pages;
    CDemoSheet sheet(L"Sheet demo");
    sheet.SetLook(nLook);
    sheet.EnableVisualManagerStyle(TRUE);
    sheet.EnableLayout(TRUE);
    sheet.EnablePageTransitionEffect(nEffect, 300);
    sheet.AddGroup(L"Basics");
    for (UINT nID : {IDD_SHEETTEST_PAGE_A, IDD_SHEETTEST_PAGE_B, IDD_SHEETTEST_PAGE_C}) {
        pages.push_back(std::make_unique<CDemoPage>(nID, bControls));
        sheet.AddPage(pages.back().get());
    }
    if (!sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE)) {
        std::fprintf(stderr, "no sheet\n");
        return 1;
    }
    // With controls the sheet gets a fixed size of 660 by 420 near the left edge, which leaves
    // room for the colour dialog; otherwise it is only moved and keeps its own size.
    if (bControls)
        sheet.SetWindowPos(nullptr, 20, 40, 660, 420, SWP_NOZORDER);
    else
        sheet.SetWindowPos(nullptr, 80, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    sheet.UpdateNavigationBadge(pages[1].get(), 2);
    app.m_pMainWnd = &sheet;
    sheet.UpdateWindow();

    // Beside the sheet: the colour dialog, modeless, owned by the sheet.
    std::unique_ptr<CVizoColorDialog> pColours;
    // pColours is declared after the sheet that owns its window, so it is destroyed first. If
    // Create fails, the object remains without a window, which the handle test further down allows
    // for.
    if (bControls) {
        pColours = std::make_unique<CVizoColorDialog>(RGB(40, 120, 200), 0, &sheet);
        if (pColours->Create(IDD_VIZO_COLOR_DIALOG, &sheet)) {
            CRect rs;
            sheet.GetWindowRect(rs);
            // Placed 12 to the right of the sheet: a sheet from 20 with width 660 ends at 680, so
            // the dialog starts at 692. SWP_NOACTIVATE and SW_SHOWNA leave the activation with the
            // sheet.
            pColours->SetWindowPos(nullptr, rs.right + 12, rs.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            pColours->ShowWindow(SW_SHOWNA);
            pColours->UpdateWindow();
        }
    }
    // The rectangles follow this line, so a script has to read on after ready.
    std::printf("ready %d\n", static_cast<int>(::getpid()));
    if (bControls) {
        // Every page's window exists once it has been shown: show each once.
        const int nActive = sheet.GetActiveIndex();
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            sheet.SetActivePage(i);
        sheet.SetActivePage(nActive);
        for (auto& p : pages)
            p->ReportControls();
        if (pColours != nullptr && pColours->GetSafeHwnd() != nullptr) {
            Report("colordlg", *pColours);
            if (CVizoColorPage1* pStandard = pColours->GetStandardPage())
                Report("hexagon", pStandard->m_hexpicker);
        }
    }
    // The navigation control depends on the look; a missing one gives null and its lines are left
    // out.
    if (CVizoListBox* pList = sheet.GetNavigationList()) {
        for (int i = 0; i < pList->GetCount(); ++i) {
            CRect r;
            pList->GetItemRect(i, r);
            pList->ClientToScreen(r);
            std::printf("item %d %ld %ld %ld %ld\n", i, static_cast<long>(r.left), static_cast<long>(r.top),
                        static_cast<long>(r.right), static_cast<long>(r.bottom));
        }
    }
    if (auto* pTree = dynamic_cast<CTreeCtrl*>(sheet.GetNavigationTree())) {
        // Numbered as in the list look, where the group's caption is item 0.
        int i = 1;
        for (HTREEITEM h = pTree->GetRootItem(); h != nullptr; h = pTree->GetNextSiblingItem(h), ++i) {
            CRect r;
            pTree->GetItemRect(h, r, TRUE);
            pTree->ClientToScreen(r);
            std::printf("item %d %ld %ld %ld %ld\n", i, static_cast<long>(r.left), static_cast<long>(r.top),
                        static_cast<long>(r.right), static_cast<long>(r.bottom));
        }
    }
    std::fflush(stdout);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    // app was declared before the sheet and outlives it, so it must not keep the pointer.
    app.m_pMainWnd = nullptr;
    return 0;
}
