// The tree view, list view and header on a real display: a tree of folders
// with check boxes at the left, a report of 200 addresses with check boxes,
// full-row selection, label tips and sorting by column click at the right,
// and a header with a filter row below. By hand:
// `tree_list_demo [--display :N]`; it prints "ready" once shown, the
// screen rectangles a script needs ("rect NAME l t r b") and one line per
// notification it hears:
//   sort COLUMN up|down, check ROW 0|1, expand TEXT, width COLUMN CX
#include "ControlDefs.h"
#include "TreeListDefs.h"
#include "WinGdi.h"
#include "WinUser.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "../../../support/X11Demo.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Fills a tree, a report list and a header with sample data, prints where some of their parts lie
// on the screen, then prints the notifications the frame receives. The controls report to
// FrameProc through WM_NOTIFY, and it tells them apart by the handles kept here, which main sets
// as it creates each control. A column click updates the sort column and direction first, since
// ByColumn reads both from these globals while the list sorts. The column starts at -1, which
// matches no real column, so the first click sorts upwards.
HWND g_tree, g_list, g_header;
int g_sortColumn = -1;
bool g_up = true;

std::wstring Text(HWND list, int row, int col)
{
    // The zeroed buffer yields an empty string if nothing is written; longer text is cut to 255
    // characters.
    wchar_t buf[256] = {};
    LVITEMW item{};
    item.iSubItem = col;
    item.pszText = buf;
    item.cchTextMax = 256;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buf;
}

// LVM_SORTITEMSEX passes the items' current indexes, not their lParam, so both values can be used
// as rows. The comparison goes by character code, which puts group "10" before "2".
int CALLBACK ByColumn(LPARAM a, LPARAM b, LPARAM)
{
    const int c = Text(g_list, static_cast<int>(a), g_sortColumn).compare(Text(g_list, static_cast<int>(b), g_sortColumn));
    return g_up ? c : -c;
}

void Report(const char* what, RECT rc, HWND h)
{
    // A RECT is laid out as two POINTs, so both corners are converted in one call; rc is a copy,
    // and the caller's rectangle stays in the coordinates of h.
    MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    std::printf("rect %s %ld %ld %ld %ld\n", what, static_cast<long>(rc.left), static_cast<long>(rc.top),
                static_cast<long>(rc.right), static_cast<long>(rc.bottom));
}

LRESULT CALLBACK FrameProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NOTIFY) {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr->hwndFrom == g_list && hdr->code == LVN_COLUMNCLICK) {
            const int col = reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem;
            // This must come before g_sortColumn is overwritten: the same column again flips the
            // direction, another one starts upwards.
            g_up = col == g_sortColumn ? !g_up : true;
            g_sortColumn = col;
            SendMessageW(g_list, LVM_SORTITEMSEX, 0, reinterpret_cast<LPARAM>(&ByColumn));
            HWND header = reinterpret_cast<HWND>(SendMessageW(g_list, LVM_GETHEADER, 0, 0));
            for (int c = 0; c < 4; ++c) {
                HDITEMW hi{};
                hi.mask = HDI_FORMAT;
                SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&hi));
                // The format is read first because setting it replaces all its flags. Clearing
                // both arrows in every column and then marking the clicked one leaves a single
                // arrow and keeps the alignment.
                hi.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
                if (c == col)
                    hi.fmt |= g_up ? HDF_SORTUP : HDF_SORTDOWN;
                SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&hi));
            }
            std::printf("sort %d %s first %ls\n", col, g_up ? "up" : "down", Text(g_list, 0, col).c_str());
        } else if (hdr->hwndFrom == g_list && hdr->code == LVN_ITEMCHANGED) {
            const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
            // The check box is the state image: index 1 is unchecked, 2 is checked. Ticking a row
            // changes 0x1000 to 0x2000, so the exclusive or is nonzero and 1 is printed; selection
            // and focus changes leave these bits alone and print nothing.
            if ((nm->uOldState ^ nm->uNewState) & LVIS_STATEIMAGEMASK)
                std::printf("check %d %d\n", nm->iItem, (nm->uNewState & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2));
        } else if (hdr->hwndFrom == g_tree && hdr->code == TVN_ITEMEXPANDEDW) {
            const auto* nm = reinterpret_cast<const NMTREEVIEWW*>(lParam);
            wchar_t buf[64] = {};
            TVITEMW item{};
            item.mask = TVIF_TEXT;
            // The notification supplies the item's handle; its text is fetched from the tree
            // separately.
            item.hItem = nm->itemNew.hItem;
            item.pszText = buf;
            item.cchTextMax = 64;
            SendMessageW(g_tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
            std::printf("expand %ls\n", buf);
        } else if (hdr->code == HDN_ITEMCHANGEDW) {
            // The sender is not compared here, so the line gives a column number without saying
            // which header it belongs to.
            const auto* nm = reinterpret_cast<const NMHEADERW*>(lParam);
            // pitem may be null, and cxy holds a width only when HDI_WIDTH is set; a change of
            // format alone, such as a sort arrow, prints nothing.
            if (nm->pitem && (nm->pitem->mask & HDI_WIDTH))
                std::printf("width %d %d\n", nm->iItem, nm->pitem->cxy);
        }
        std::fflush(stdout);
        return 0;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(h, msg, wParam, lParam);
}

} // namespace

int main(int argc, char** argv)
{
    if (!OpenDemoDisplay(argc, argv))
        return 1;
    // The control classes must be registered before the windows below can be created from them.
    PlatformRegisterStandardControls();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = FrameProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_3DFACE + 1));
    wc.lpszClassName = L"TreeListDemoFrame";
    RegisterClassExW(&wc);
    HWND frame = CreateWindowExW(0, L"TreeListDemoFrame", L"Tree, list and header", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40,
                                 40, 900, 560, nullptr, nullptr, nullptr, nullptr);
    g_tree = CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                             WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_CHECKBOXES |
                                 TVS_SHOWSELALWAYS | TVS_EDITLABELS,
                             8, 8, 220, 420, frame, nullptr, nullptr, nullptr);
    const wchar_t* folders[] = {L"Inbox", L"Providers", L"Imported lists with a rather long name", L"Archive"};
    std::vector<HTREEITEM> made;
    for (const wchar_t* f : folders) {
        // A fresh structure for each folder puts the parent back to the root, as the loop below
        // points it at the folder just made.
        TVINSERTSTRUCTW ins{};
        ins.hParent = TVI_ROOT;
        ins.hInsertAfter = TVI_LAST;
        ins.item.mask = TVIF_TEXT;
        ins.item.pszText = const_cast<wchar_t*>(f);
        HTREEITEM h = reinterpret_cast<HTREEITEM>(SendMessageW(g_tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
        made.push_back(h);
        for (int k = 0; k < 4; ++k) {
            std::wstring child = std::wstring(f) + L" " + std::to_wstring(k + 1);
            ins.hParent = h;
            ins.item.pszText = child.data();
            SendMessageW(g_tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins));
        }
    }
    SendMessageW(g_tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(made[1]));

    g_list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS,
                             236, 8, 640, 420, frame, nullptr, nullptr, nullptr);
    // A zero mask in wParam makes the list take the whole set of extended styles from lParam.
    SendMessageW(g_list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
    const wchar_t* heads[] = {L"Address", L"Provider", L"Group", L"Tag"};
    const int widths[] = {230, 140, 120, 120};
    for (int c = 0; c < 4; ++c) {
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        col.pszText = const_cast<wchar_t*>(heads[c]);
        col.cx = widths[c];
        col.fmt = c == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT;
        SendMessageW(g_list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
    }
    const wchar_t* providers[] = {L"mail.example.org", L"mx.sample.net", L"inbound.demo.com"};
    for (int i = 0; i < 200; ++i) {
        std::wstring addr = (i % 7 == 0 ? L"a.person.with.a.very.long.mailbox.name" : L"user") + std::to_wstring((i * 37) % 200) +
                            L"@" + providers[i % 3];
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = i;
        item.pszText = addr.data();
        item.lParam = i;
        SendMessageW(g_list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        // These are columns 1 to 3, hence the c - 1 below. Row 30 gets mail.example.org, 30 % 28 +
        // 1 = 3 and "vip".
        std::wstring cells[] = {providers[i % 3], std::to_wstring(i % 28 + 1), i % 5 == 0 ? L"vip" : L""};
        for (int c = 1; c < 4; ++c) {
            LVITEMW sub{};
            sub.iSubItem = c;
            sub.pszText = cells[c - 1].data();
            SendMessageW(g_list, LVM_SETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&sub));
        }
    }
    LVITEMW st{};
    // The mask limits the change to selection and focus, so the row's check box image stays as it
    // is.
    st.state = st.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(g_list, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&st));

    g_header = CreateWindowExW(0, WC_HEADERW, L"", WS_CHILD | WS_VISIBLE | HDS_BUTTONS | HDS_FILTERBAR | HDS_CHECKBOXES | HDS_FULLDRAG,
                               8, 440, 868, 48, frame, nullptr, nullptr, nullptr);
    const wchar_t* filters[] = {L"Name", L"Checked", L"Sorted"};
    for (int c = 0; c < 3; ++c) {
        HDITEMW hi{};
        hi.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_FILTER;
        hi.pszText = const_cast<wchar_t*>(filters[c]);
        hi.cxy = 200;
        // Each column shows a different feature: the first a filter text, the second a ticked
        // check box, the third a downward arrow.
        hi.fmt = HDF_STRING | (c == 1 ? HDF_CHECKBOX | HDF_CHECKED : 0) | (c == 2 ? HDF_SORTDOWN : 0);
        std::wstring f = c == 0 ? L"example" : L"";
        // The item points to tf and tf points into f, so both must live until the insert message
        // returns.
        HD_TEXTFILTERW tf{f.data(), 64};
        // HDFT_ISSTRING is zero, so HDFT_HASNOVALUE alone still means a text filter, only an empty
        // one.
        hi.type = c == 0 ? HDFT_ISSTRING : HDFT_HASNOVALUE;
        hi.pvFilter = &tf;
        SendMessageW(g_header, HDM_INSERTITEMW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&hi));
    }
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    HWND listHeader = reinterpret_cast<HWND>(SendMessageW(g_list, LVM_GETHEADER, 0, 0));
    RECT rc;
    SendMessageW(listHeader, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rc));
    // The rectangle is relative to the list's own header window, so that window is passed for the
    // conversion, not the list.
    Report("column1", rc, listHeader);
    SendMessageW(listHeader, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc));
    Report("column0", rc, listHeader);
    // On input the left field names the part wanted, and the answer overwrites it, so it is set
    // anew before each request.
    rc = RECT{LVIR_ICON, 0, 0, 0};
    SendMessageW(g_list, LVM_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&rc));
    Report("icon4", rc, g_list);
    rc = RECT{LVIR_LABEL, 0, 0, 0};
    SendMessageW(g_list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rc));
    Report("label2", rc, g_list);
    // TVM_GETITEMRECT expects the item's handle at the start of the rectangle it will fill.
    // Copying the bytes suits a handle wider than one field; TRUE then asks for the text's
    // rectangle, not the whole row's.
    std::memcpy(&rc, &made[0], sizeof(HTREEITEM));
    SendMessageW(g_tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rc));
    Report("folder0", rc, g_tree);
    std::printf("ready\n");
    // Report does not flush, so this also sends out the rectangle lines before the loop starts
    // waiting.
    std::fflush(stdout);
    MSG m;
    // WM_QUIT makes GetMessageW return 0 and an error gives -1; either ends the loop.
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}
