// The themed tree and list with check boxes and a sorted column, and a
// header with sort marks on two text lines, rendered headless in the
// default, XP and Office 2016 themes against reference PNGs in golden/.
// LUMBR_REBASELINE=1 (rebaseline-treelist.sh) rewrites them on purpose;
// look at every changed image before committing it.
#include "ButtonTestFixture.h"
#include "../../support/PngFiles.h"
#include "VizoHeaderCtrl.h"
#include "VizoListCtrl.h"
#include "VizoTreeCtrl.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"

#include <filesystem>
#include <string>

namespace treelist_looks_reference_test {

// Draws one tree, one list and one header on a single 900 by 260 popup for each theme, then copies
// that part of the captured screen into a buffer for MatchOrRebaseline. The theme is chosen before
// the controls are created, and the states set on them are fixed, so the picture depends on the
// drawing alone. A theme's name goes into both the test name and the name of its reference, so
// renaming a theme means renaming its PNG. A null class selects the default look.
struct Theme {
    const char* name;
    CRuntimeClass* pClass;
};

class CByValueList : public CVizoListCtrl {
public:
    // The column is ignored: the order comes from the two values alone, while the column passed to
    // Sort still gets the mark. The result is -1, 0 or 1, since a > b turns into 0 or 1.
    int OnCompareItems(LPARAM a, LPARAM b, int) override { return a < b ? -1 : a > b; }
};

class TreeListLooksReferenceTest : public ButtonTest, public ::testing::WithParamInterface<Theme> {};

TEST_P(TreeListLooksReferenceTest, TreeListAndHeaderMatchTheirReference)
{
    // The style is set before the class becomes active, so the manager has it from its first
    // drawing on. The other themes have no such style to choose.
    if (GetParam().pClass == RUNTIME_CLASS(CVizoVisualManager2016))
        CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
    CVizoVisualManager::SetActiveClass(GetParam().pClass);
    // The picture is taken from the screen, so the fixture's own window must not stand in it.
    m_parent.ShowWindow(SW_HIDE);

    constexpr int kCx = 900, kCy = 260;
    CWnd canvas;
    // The popup sits at the screen's origin, so its pixels have the same coordinates in the
    // capture and the copy below needs no offset. A class brush made from a system colour is the
    // colour's index plus one.
    ASSERT_TRUE(canvas.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), L"canvas",
                                WS_POPUP | WS_VISIBLE, 0, 0, kCx, kCy, nullptr, nullptr));

    // Tree: checked, unchecked and an expanded folder.
    CVizoTreeCtrl tree;
    tree.m_bVisualManagerStyle = TRUE;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_CHECKBOXES | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                            CRect(8, 8, 228, 248), &canvas, 1));
    HTREEITEM inbox = tree.InsertItem(L"Inbox");
    for (const wchar_t* s : {L"alpha@example.org", L"bravo@example.net", L"charlie@example.com"})
        tree.InsertItem(s, inbox);
    HTREEITEM archive = tree.InsertItem(L"Archive");
    tree.InsertItem(L"delta@example.org", archive);
    tree.Expand(inbox, TVE_EXPAND);
    tree.SetCheck(inbox, TRUE);
    // The first child is alpha and its next sibling bravo, so bravo gets the check and alpha,
    // selected below, stays unchecked. Selection and check are thus seen on different rows.
    tree.SetCheck(tree.GetNextItem(tree.GetChildItem(inbox), TVGN_NEXT), TRUE);
    tree.SelectItem(tree.GetChildItem(inbox));

    // List: check boxes, full-row selection, sorted by the second column.
    CByValueList list;
    list.m_bVisualManagerStyle = TRUE;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(236, 8, 586, 248), &canvas, 2));
    // The check boxes come with this extended style, so it is set before SetCheck marks any row.
    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    list.InsertColumn(0, L"Address", LVCFMT_LEFT, 150);
    list.InsertColumn(1, L"Group", LVCFMT_LEFT, 90);
    list.InsertColumn(2, L"MX", LVCFMT_RIGHT, 80);
    const wchar_t* rows[][3] = {{L"echo@example.org", L"Mail", L"2"}, {L"foxtrot@example.net", L"Web", L"1"},
                                {L"golf@example.com", L"Corporate", L"3"}, {L"hotel@example.org", L"Mail", L"1"}};
    for (int r = 0; r < 4; ++r) {
        // The rows get the data 3, 2, 1, 0, so an ascending sort by value reverses the order of
        // insertion, and a sort that did nothing would show in the picture.
        list.InsertItem(LVIF_TEXT | LVIF_PARAM, r, rows[r][0], 0, 0, 0, 3 - r);
        list.SetItemText(r, 1, rows[r][1]);
        list.SetItemText(r, 2, rows[r][2]);
    }
    list.SetCheck(0, TRUE);
    list.SetCheck(2, TRUE);
    list.EnableMarkSortedColumn(TRUE, FALSE);
    list.Sort(1, TRUE);
    // Set after the sort, so it means the second row as shown. The checks were set before the sort
    // and travel with their rows.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);

    // Header: two text lines, marks on two columns. It lays itself out
    // along the top of its parent, so it gets one of its own.
    CWnd holder;
    ASSERT_TRUE(holder.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), L"",
                                WS_CHILD | WS_VISIBLE, 594, 8, 298, 80, canvas.GetSafeHwnd(), nullptr));
    CVizoHeaderCtrl header;
    ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS, CRect(0, 0, 298, 24), &holder, 3));
    const wchar_t* heads[] = {L"Received date and time", L"Provider group", L"Size"};
    for (int i = 0; i < 3; ++i) {
        HDITEMW item{};
        item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
        // 110 + 110 + 78 makes 298, the full width of the holder.
        item.cxy = i == 2 ? 78 : 110;
        item.fmt = HDF_STRING;
        item.pszText = const_cast<wchar_t*>(heads[i]);
        header.InsertItem(i, &item);
    }
    header.EnableMultipleSort();
    header.SetTextLines(2);
    header.SetSortColumn(0, TRUE);
    // The third argument adds this mark to the one on column 0. Without EnableMultipleSort before
    // it, the first mark would be dropped.
    header.SetSortColumn(2, FALSE, TRUE);

    // RDW_UPDATENOW paints the canvas and its children before the call returns, so the capture
    // below finds them finished.
    canvas.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();

    CBackBuffer shot;
    ASSERT_TRUE(PlatformCaptureScreen(shot));
    // Starts as opaque black, so a screen smaller than the canvas leaves defined pixels. The top
    // byte is forced to 0xFF in the copy as well, which keeps the comparison independent of what
    // the capture puts there.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(kCx) * kCy, 0xFF000000u);
    for (int y = 0; y < kCy && y < shot.Height(); ++y)
        for (int x = 0; x < kCx && x < shot.Width(); ++x)
            pixels[static_cast<size_t>(y) * kCx + x] = shot.Row(y)[x] | 0xFF000000u;
    // The pixels are already copied, so the windows can go, children before their parents.
    header.DestroyWindow();
    holder.DestroyWindow();
    list.DestroyWindow();
    tree.DestroyWindow();
    canvas.DestroyWindow();

    const std::string name = std::string("treelist_") + GetParam().name;
    MatchOrRebaseline(LUMBR_TEST_DIR, name, kCx, kCy, pixels, 12,
                      " (rebaseline-treelist.sh rewrites the references on purpose)");
}

// The last argument names each test after its theme instead of its number, so a failure tells
// which look changed.
INSTANTIATE_TEST_SUITE_P(Themes, TreeListLooksReferenceTest,
                         ::testing::Values(Theme{"default", nullptr}, Theme{"officexp", RUNTIME_CLASS(CVizoVisualManagerXP)},
                                           Theme{"office2016", RUNTIME_CLASS(CVizoVisualManager2016)}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace treelist_looks_reference_test
