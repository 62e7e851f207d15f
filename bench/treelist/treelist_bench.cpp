// The platform's list view and tree view at size, headless:
// 1. a report of 100,000 rows x 4 columns in 1920 x 1080: the fill
//    (LVM_INSERTITEM and three LVM_SETITEMTEXT per row), a full repaint and
//    a Page Down (key and repaint);
// 2. a tree of 1,000 folders x 100 items: expanding one folder (with its
//    repaint) and a Page Down.
// Beside each: the plainest way to do the same work (the rows pushed into
// a vector of strings; the visible cells drawn with DrawTextW on a DC of
// the same size; the same page drawn with plain Cairo and Pango; paging
// back over rows drawn before). Medians and 95th percentiles. A benchmark, not a test.
//   treelist_bench [rounds]
//   treelist_bench --smoke     1,000 rows, 20 folders, two rounds
// Exits non-zero only when a round went wrong, never for a missed target.
#include "TreeListBench.h"

#include "ControlDefs.h"
#include "TreeListDefs.h"
#include "WinGdi.h"
#include "WindowSystem.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace treelist_bench;

[[noreturn]] void Fail(const char* why)
{
    std::fprintf(stderr, "treelist_bench: %s\n", why);
    std::exit(1);
}

void DrawPlain(HDC hdc, int firstRow, int rows, int rowHeight, int headerHeight)
{
    RECT all{0, 0, kW, kH};
    FillRect(hdc, &all, reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1)));
    SetBkMode(hdc, TRANSPARENT);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const std::wstring s = Cell(firstRow + r, c);
            RECT rc{c * kColumnWidth + 2, headerHeight + r * rowHeight, (c + 1) * kColumnWidth - 2, headerHeight + (r + 1) * rowHeight};
            DrawTextW(hdc, s.c_str(), static_cast<int>(s.size()), &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
}

} // namespace

int main(int argc, char** argv)
{
    bool smoke = false;
    int rounds = 51;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            smoke = true;
        else
            rounds = std::max(1, std::atoi(argv[i]));
    }
    if (smoke)
        rounds = 2; // the first Page Down only reaches the page's last row
    const int warm = smoke ? 0 : 3;
    const int rowsWanted = smoke ? 1000 : 100000;
    const int folders = smoke ? 20 : 1000;
    if (!PlatformRegisterStandardControls())
        Fail("cannot register the controls");

    HWND top = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, kW, kH, nullptr, nullptr, nullptr, nullptr);
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 0, kW, kH, top,
                                nullptr, nullptr, nullptr);
    if (!top || !list)
        Fail("cannot make the windows");
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER,
                 LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    for (int c = 0; c < 4; ++c) {
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        std::wstring t = L"Column " + std::to_wstring(c);
        col.pszText = t.data();
        col.cx = 300;
        SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
    }
    PlatformPumpMessages();

    // 1. Fill, once (a second fill would time the deletes too), beside the
    // same rows pushed into vectors.
    std::vector<std::wstring> texts;
    texts.reserve(static_cast<size_t>(rowsWanted) * 4);
    for (int r = 0; r < rowsWanted; ++r)
        for (int c = 0; c < 4; ++c)
            texts.push_back(Cell(r, c));
    const auto f0 = Clock::now();
    for (int r = 0; r < rowsWanted; ++r) {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = r;
        item.pszText = texts[static_cast<size_t>(r) * 4].data();
        item.lParam = r;
        if (SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)) != r)
            Fail("an insert went elsewhere");
        for (int c = 1; c < 4; ++c) {
            LVITEMW sub{};
            sub.iSubItem = c;
            sub.pszText = texts[static_cast<size_t>(r) * 4 + static_cast<size_t>(c)].data();
            SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&sub));
        }
    }
    UpdateWindow(list);
    const auto f1 = Clock::now();
    std::vector<std::vector<std::wstring>> plainRows;
    plainRows.reserve(static_cast<size_t>(rowsWanted));
    for (int r = 0; r < rowsWanted; ++r)
        plainRows.push_back({texts[static_cast<size_t>(r) * 4], texts[static_cast<size_t>(r) * 4 + 1],
                             texts[static_cast<size_t>(r) * 4 + 2], texts[static_cast<size_t>(r) * 4 + 3]});
    const auto f2 = Clock::now();
    std::printf("rows %d, columns 4, %d x %d, rounds %d\n", rowsWanted, kW, kH, rounds);
    Print("list fill (once)", {Ms(f0, f1)}, {Ms(f1, f2)}, "< 1000 ms");
    if (SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) != rowsWanted)
        Fail("rows went missing");

    RECT r0{LVIR_BOUNDS}, r1{LVIR_BOUNDS};
    SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r0));
    SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r1));
    const int rowHeight = r1.top - r0.top;
    const int perPage = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    HDC screen = GetDC(top);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, kW, kH);
    HGDIOBJ oldBmp = SelectObject(mem, bmp);
    SelectObject(mem, GetStockObject(DEFAULT_GUI_FONT));

    // 2. Repaint.
    const auto repaint = Rounds(warm, rounds, [&] {
        InvalidateRect(list, nullptr, TRUE);
        UpdateWindow(list);
    });
    const auto plainPaint = Rounds(warm, rounds, [&] { DrawPlain(mem, 0, perPage + 1, rowHeight, r0.top); });
    Print("list repaint", repaint, plainPaint, "<= 5 ms");

    // 3. Page Down from the first row: key, then the repaint it causes.
    SetFocus(list);
    LVITEMW st{};
    st.state = st.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&st));
    UpdateWindow(list);
    int page = 0;
    const auto pageDown = Rounds(warm, rounds, [&] {
        SendMessageW(list, WM_KEYDOWN, VK_NEXT, 0);
        UpdateWindow(list);
        ++page;
    });
    if (SendMessageW(list, LVM_GETTOPINDEX, 0, 0) == 0)
        Fail("Page Down did not scroll");
    const int backRounds = std::min(rounds, 10);
    // Paging back over rows drawn before (as the grid's benchmark pages):
    // the text layer's runs are warm (a few pages: it keeps some thousand),
    // what is left is the control's own work.
    const auto pageUp = Rounds(0, backRounds, [&] {
        SendMessageW(list, WM_KEYDOWN, VK_PRIOR, 0);
        UpdateWindow(list);
    });
    // The plain pages start far from the rows the list showed: the text
    // layer keeps the layouts of texts it drew, and both must meet new ones.
    int plainTop = rowsWanted / 2;
    const auto plainPage = Rounds(warm, rounds, [&] {
        plainTop += perPage;
        DrawPlain(mem, plainTop, perPage + 1, rowHeight, r0.top);
    });
    Print("list Page Down", pageDown, plainPage, "<= 4 ms");
    PlainPango pango;
    int pangoTop = rowsWanted / 4;
    const auto pangoPage = Rounds(warm, rounds, [&] {
        pangoTop += perPage;
        pango.Draw(pangoTop, perPage + 1, rowHeight, r0.top);
    });
    Print("  beside Cairo/Pango, new texts", pageDown, pangoPage, "<= 4 ms");
    int pangoBack = pangoTop;
    const auto pangoSeen = Rounds(0, backRounds, [&] {
        pangoBack -= perPage;
        pango.Draw(pangoBack, perPage + 1, rowHeight, r0.top);
    });
    Print("list Page Up over drawn rows", pageUp, pangoSeen, "<= 4 ms");
    DestroyWindow(list);

    // 4. The tree: 1,000 folders of 100 items; expand one folder at a time.
    HWND tree = CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                                0, 0, kW, kH, top, nullptr, nullptr, nullptr);
    SendMessageW(tree, TVM_SETEXTENDEDSTYLE, TVS_EX_DOUBLEBUFFER, TVS_EX_DOUBLEBUFFER);
    std::vector<HTREEITEM> folderItems;
    const auto t0 = Clock::now();
    for (int f = 0; f < folders; ++f) {
        std::wstring name = L"Folder " + std::to_wstring(f);
        TVINSERTSTRUCTW ins{};
        ins.hParent = TVI_ROOT;
        ins.hInsertAfter = TVI_LAST;
        ins.item.mask = TVIF_TEXT;
        ins.item.pszText = name.data();
        HTREEITEM h = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
        folderItems.push_back(h);
        for (int k = 0; k < 100; ++k) {
            std::wstring child = Cell(f * 100 + k, 0);
            ins.hParent = h;
            ins.item.pszText = child.data();
            SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins));
        }
    }
    UpdateWindow(tree);
    const auto t1 = Clock::now();
    std::printf("tree %d folders x 100, filled in %.1f ms\n", folders, Ms(t0, t1));
    int next = 0;
    const auto expand = Rounds(warm, std::min(rounds, folders - warm), [&] {
        SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(folderItems[static_cast<size_t>(next++)]));
        UpdateWindow(tree);
    });
    if (!SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(folderItems[0]), TVIS_EXPANDED))
        Fail("a folder did not open");
    const int treeRows = static_cast<int>(SendMessageW(tree, TVM_GETVISIBLECOUNT, 0, 0));
    const auto plainExpand = Rounds(warm, rounds, [&] { DrawPlain(mem, 0, treeRows, rowHeight, 0); });
    Print("tree expand", expand, plainExpand, "<= 20 ms");
    SetFocus(tree);
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(folderItems[0]));
    UpdateWindow(tree);
    const auto treePage = Rounds(warm, rounds, [&] {
        SendMessageW(tree, WM_KEYDOWN, VK_NEXT, 0);
        UpdateWindow(tree);
    });
    Print("tree Page Down", treePage, plainPage, "<= 4 ms");
    const auto treeBack = Rounds(0, backRounds, [&] {
        SendMessageW(tree, WM_KEYDOWN, VK_PRIOR, 0);
        UpdateWindow(tree);
    });
    Print("tree Page Up over drawn rows", treeBack, pangoSeen, "<= 4 ms");

    SelectObject(mem, oldBmp);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(top, screen);
    DestroyWindow(top);
    return 0;
}
