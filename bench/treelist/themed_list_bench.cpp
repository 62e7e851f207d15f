// The themed list (CVizoListCtrl), report view, 100,000 rows x 4 columns in
// 1920 x 1080, headless: a repaint, a Page Down over rows never drawn, a
// Page Up back over rows drawn, and a column click that sorts the rows by
// their texts with wcscoll_l (en_US.UTF-8). Beside each: the same page drawn
// with plain Cairo and Pango; the same texts sorted with std::stable_sort
// and wcscoll_l. Medians and 95th percentiles. A benchmark, not a test.
//   treelist_themed_bench [rounds]
//   treelist_themed_bench --smoke     1,000 rows, two rounds
// Exits non-zero only when a round went wrong, never for a missed target.
#include "TreeListBench.h"

#include "BenchFrameLoop.h"

#include "VizoListCtrl.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "SystemInfo.h"
#include "WindowSystem.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <locale.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace treelist_bench;

[[noreturn]] void Fail(const char* why)
{
    std::fprintf(stderr, "treelist_themed_bench: %s\n", why);
    std::exit(1);
}

// The owner's texts; the list's item data is the row number. The owner
// keeps each column's texts together (as a sortable table does), or its
// rows as records: the sort's callback then reaches across all columns.
class CBenchList : public CVizoListCtrl {
public:
    const std::vector<std::wstring>* texts = nullptr; // row * kColumns + column
    std::vector<std::vector<std::wstring>> columns;  // [column][row]
    bool byRecord = false;
    locale_t loc = nullptr;
    const std::wstring& Text(LPARAM row, int column) const
    {
        return byRecord ? (*texts)[static_cast<size_t>(row) * kColumns + static_cast<size_t>(column)]
                        : columns[static_cast<size_t>(column)][static_cast<size_t>(row)];
    }
    int OnCompareItems(LPARAM a, LPARAM b, int iColumn) override
    {
        return wcscoll_l(Text(a, iColumn).c_str(), Text(b, iColumn).c_str(), loc);
    }
};

} // namespace

int main(int argc, char** argv)
{
    const bench::Args args = bench::ParseArgs(argc, argv);
    const bool smoke = args.smoke;
    const int rounds = args.Count(0, 51, 2);
    const int warm = smoke ? 0 : 3;
    const int rowsWanted = smoke ? 1000 : 100000;
    LumbrResources_toolkit();
    if (!PlatformRegisterStandardControls())
        Fail("cannot register the controls");
    // Clicks on the header must never pair up into double clicks.
    PlatformSetManualClock(true);
    PlatformAdvanceClock(10000);
    VIZOToolkitStartUp();

    CWnd parent;
    if (!parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), L"bench",
                         WS_POPUP | WS_VISIBLE, 0, 0, kW, kH, nullptr, nullptr))
        Fail("cannot make the window");
    CBenchList list;
    if (!list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(0, 0, kW, kH), &parent, 7))
        Fail("cannot make the list");
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    for (int c = 0; c < kColumns; ++c)
        list.InsertColumn(c, (L"Column " + std::to_wstring(c)).c_str(), LVCFMT_LEFT, kColumnWidth);
    std::vector<std::wstring> texts;
    texts.reserve(static_cast<size_t>(rowsWanted) * kColumns);
    for (int r = 0; r < rowsWanted; ++r)
        for (int c = 0; c < kColumns; ++c)
            texts.push_back(Cell(r, c));
    list.texts = &texts;
    list.columns.resize(kColumns);
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < rowsWanted; ++r)
            list.columns[static_cast<size_t>(c)].push_back(texts[static_cast<size_t>(r) * kColumns + static_cast<size_t>(c)]);
    const auto f0 = Clock::now();
    for (int r = 0; r < rowsWanted; ++r) {
        const size_t base = static_cast<size_t>(r) * kColumns;
        if (list.InsertItem(LVIF_TEXT | LVIF_PARAM, r, texts[base].c_str(), 0, 0, 0, r) != r)
            Fail("an insert went elsewhere");
        for (int c = 1; c < kColumns; ++c)
            list.SetItemText(r, c, texts[base + static_cast<size_t>(c)].c_str());
    }
    list.UpdateWindow();
    PlatformPumpMessages();
    const auto f1 = Clock::now();
    std::printf("themed list: rows %d, columns %d, %d x %d, rounds %d\n", rowsWanted, kColumns, kW, kH, rounds);
    std::printf("%-36s median %8.3f ms | target < 1000 ms\n", "fill (once)", Ms(f0, f1));

    CRect r0, r1;
    list.GetItemRect(0, r0, LVIR_BOUNDS);
    list.GetItemRect(1, r1, LVIR_BOUNDS);
    const int rowHeight = r1.top - r0.top;
    const int perPage = list.GetCountPerPage();
    PlainPango pango;

    int pangoTop = rowsWanted / 2;
    const auto plainPage = Rounds(warm, rounds, [&](int) {
        pangoTop += perPage;
        pango.Draw(pangoTop % std::max(1, rowsWanted - perPage), perPage + 1, rowHeight, r0.top);
    });
    const auto repaint = Rounds(warm, rounds, [&](int) {
        list.Invalidate();
        list.UpdateWindow();
    });
    Print("repaint", repaint, plainPage, "<= 5 ms");

    list.SetFocus();
    list.SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    list.UpdateWindow();
    const auto pageDown = Rounds(warm, rounds, [&](int) {
        list.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
        list.UpdateWindow();
    });
    if (list.GetTopIndex() == 0)
        Fail("Page Down did not scroll");
    Print("Page Down, rows never drawn", pageDown, plainPage, "<= 4 ms");
    // Back over the last few pages: the text layer keeps some thousand runs.
    const auto pageUp = Rounds(0, std::min(rounds, 10), [&](int) {
        list.SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
        list.UpdateWindow();
    });
    Print("Page Up, rows drawn before", pageUp, plainPage, "<= 4 ms");

    // Column clicks on the first column: ascending, then descending, each
    // from the order the click before left; the reference does the same
    // with the texts in a vector.
    PlatformSetUserLocaleName("en_US.UTF-8");
    locale_t loc = PlatformUserCollationLocale();
    if (!loc) {
        std::printf("sort: en_US.UTF-8 is not installed (localedef -i en_US -f UTF-8 en_US.UTF-8)\n");
        return 0;
    }
    list.loc = loc;
    list.EnsureVisible(0, FALSE);
    CRect head;
    list.GetHeaderCtrl().GetItemRect(0, head);
    POINT pt{head.CenterPoint().x, head.CenterPoint().y};
    ::ClientToScreen(list.GetHeaderCtrl().GetSafeHwnd(), &pt);
    const int sortRounds = smoke ? 2 : std::max(11, rounds / 4);
    const auto clicks = Rounds(0, sortRounds, [&](int) {
        PlatformAdvanceClock(1000);
        PlatformTestClick(pt.x, pt.y);
        PlatformPumpMessages();
    });
    // After an even number of clicks the rows stand descending.
    for (int i = 1; i < list.GetItemCount(); ++i) {
        const int a = static_cast<int>(list.GetItemData(i - 1)), b = static_cast<int>(list.GetItemData(i));
        const int c = wcscoll_l(texts[static_cast<size_t>(a) * kColumns].c_str(), texts[static_cast<size_t>(b) * kColumns].c_str(), loc);
        if ((sortRounds % 2 == 0 && c < 0) || (sortRounds % 2 == 1 && c > 0))
            Fail("the column click left the rows out of order");
    }
    std::vector<std::wstring> column;
    column.reserve(static_cast<size_t>(rowsWanted));
    for (int r = 0; r < rowsWanted; ++r)
        column.push_back(texts[static_cast<size_t>(r) * kColumns]);
    const auto reference = Rounds(0, sortRounds, [&](int i) {
        std::stable_sort(column.begin(), column.end(), [&](const std::wstring& a, const std::wstring& b) {
            const int c = wcscoll_l(a.c_str(), b.c_str(), loc);
            return i % 2 == 0 ? c < 0 : c > 0;
        });
    });
    // The first click meets the rows in their filled order; each later one
    // meets them sorted the other way.
    Print("first column click (en_US.UTF-8)", {clicks.front()}, {reference.front()}, "<= 1.5x plain");
    Print("later column clicks", std::vector<double>(clicks.begin() + 1, clicks.end()),
          std::vector<double>(reference.begin() + 1, reference.end()), "<= 1.5x plain");
    // The same first click with the owner's rows as records, from the
    // filled order again.
    list.SortItems([](LPARAM a, LPARAM b, LPARAM) { return a < b ? -1 : a > b; }, 0);
    list.byRecord = true;
    PlatformAdvanceClock(1000);
    const auto r0c = Clock::now();
    PlatformTestClick(pt.x, pt.y);
    PlatformPumpMessages();
    const auto r1c = Clock::now();
    Print("  the same, owner keeps row records", {Ms(r0c, r1c)}, {reference.front()}, "<= 1.5x plain");
    PlatformSetUserLocaleName(nullptr);

    list.DestroyWindow();
    parent.DestroyWindow();
    PlatformPumpMessages();
    CVizoVisualManager::DestroyActive(FALSE);
    return 0;
}
