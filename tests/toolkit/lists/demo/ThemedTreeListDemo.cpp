// The themed tree and list on a real display in the Office 2016 look: a
// tree of folders with check boxes, and a report of addresses whose
// header sorts by click (Shift adds a column with multiple sort on), with
// the sorted column tinted and clipped labels shown whole in the in-place
// tooltip. By hand: `themed_tree_list_demo [--display :N]`; it prints
// "ready" and the screen rectangles a script needs ("rect NAME l t r b").
#include "VizoListCtrl.h"
#include "VizoTreeCtrl.h"

#include "VizoGlobalData.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManager2016.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Fills a tree and a report list with made-up data and prints where two header columns and the
// first label lie. Cell works out every text from a row number, so no table of rows is stored:
// main calls it to fill the 120 rows and passes the row number as item data, and OnCompareItems
// calls it again with that data when the list sorts. The order therefore follows the same texts
// that are shown, wherever the rows stand at the time. The rectangles are printed before ready,
// then the message loop runs until the frame is closed.
class CAddressList : public CVizoListCtrl {
public:
    int OnCompareItems(LPARAM a, LPARAM b, int iColumn) override
    {
        const CString x = Cell(static_cast<int>(a), iColumn), y = Cell(static_cast<int>(b), iColumn);
        return x.Compare(y);
    }
    // Row 1 gives user37 and the second provider, row 3 gives user14 (111 % 97) and the first. 97
    // is prime, so the numbers repeat only 97 rows apart. Every sixth row, from row 0 on, has the
    // long name, the kind of label the in-place tooltip is for.
    static CString Cell(int row, int column)
    {
        static const wchar_t* providers[] = {L"mail.example.org", L"mx.sample.net", L"inbound.demo.com"};
        switch (column) {
        case 0:
            return CString((row % 6 == 0 ? L"someone.with.a.rather.long.name" : L"user") + std::to_wstring(row * 37 % 97)) + L"@" +
                   providers[row % 3];
        case 1:
            return providers[row % 3];
        default:
            // Groups run from 1 to 28: row 27 gives 28 and row 28 gives 1 again.
            return CString(std::to_wstring(row % 28 + 1).c_str());
        }
    }
};

void Report(const char* name, CRect rc, CWnd* from)
{
    from->ClientToScreen(rc);
    std::printf("rect %s %d %d %d %d\n", name, static_cast<int>(rc.left), static_cast<int>(rc.top), static_cast<int>(rc.right),
                static_cast<int>(rc.bottom));
}

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    // Stops one short of the end, so argv[++i] has a value to read.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--display") == 0)
            display = argv[++i];
    if (!PlatformSetWindowBackend(CreateX11Backend(display))) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2016));
    // Set before the tree and the list are constructed, as neither is given a style flag of its
    // own here.
    VIZOGetGlobalData().m_bDefaultVisualManagerStyle = TRUE;

    CWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                   L"Themed tree and list", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 900, 520, nullptr, nullptr);
    CVizoTreeCtrl tree;
    tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_CHECKBOXES |
                    TVS_SHOWSELALWAYS,
                CRect(8, 8, 228, 472), &frame, 1);
    for (const wchar_t* f : {L"Inbox", L"Providers", L"Imported lists", L"Archive"}) {
        HTREEITEM h = tree.InsertItem(f);
        for (int k = 1; k <= 3; ++k)
            tree.InsertItem((std::wstring(f) + L" " + std::to_wstring(k)).c_str(), h);
        // Expanded after its children are in, since an item without children cannot be opened.
        if (std::wstring(f) == L"Providers")
            tree.Expand(h, TVE_EXPAND);
    }
    tree.SelectItem(tree.GetRootItem());

    CAddressList list;
    list.EnableInPlaceToolTips();
    list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(236, 8, 876, 472), &frame, 2);
    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    list.InsertColumn(0, L"Address", LVCFMT_LEFT, 250);
    list.InsertColumn(1, L"Provider", LVCFMT_LEFT, 160);
    list.InsertColumn(2, L"Group", LVCFMT_RIGHT, 80);
    for (int i = 0; i < 120; ++i) {
        list.InsertItem(LVIF_TEXT | LVIF_PARAM, i, CAddressList::Cell(i, 0), 0, 0, 0, i);
        list.SetItemText(i, 1, CAddressList::Cell(i, 1));
        list.SetItemText(i, 2, CAddressList::Cell(i, 2));
    }
    list.EnableMultipleSort(TRUE);
    list.EnableMarkSortedColumn(TRUE, FALSE);
    list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetCheck(1);
    frame.UpdateWindow();

    CRect rc;
    // The header answers in its own client coordinates, so the header, not the list, is passed to
    // Report for the conversion.
    list.GetHeaderCtrl().GetItemRect(1, rc);
    Report("column1", rc, &list.GetHeaderCtrl());
    list.GetHeaderCtrl().GetItemRect(2, rc);
    Report("column2", rc, &list.GetHeaderCtrl());
    list.GetItemRect(0, rc, LVIR_LABEL);
    Report("label0", rc, &list);
    std::printf("ready\n");
    std::fflush(stdout);
    MSG m;
    // The handle test stops the loop once the frame is gone, whether or not a quit message has
    // been posted.
    while (::GetMessageW(&m, nullptr, 0, 0) > 0 && ::IsWindow(frame.GetSafeHwnd())) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }
    return 0;
}
