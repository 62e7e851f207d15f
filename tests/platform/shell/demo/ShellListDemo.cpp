// A folder of the shell namespace in a report list on a real display: the
// desktop's icons and type names, links with their arrow, folders first in
// the user's order, and the list read again when the folder changes.
//   shell_list_demo [--display :N] --folder PATH
#include "AfxWin.h"
#include "ShellNamespace.h"
#include "Utf16.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "../../../support/X11Demo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Taken from the WM_APP range, which the system leaves to applications.
constexpr UINT kShellNotify = WM_APP + 2;
HWND g_list = nullptr;
IShellFolder* g_folder = nullptr;
// Absolute list of the shown folder. Fill puts it before each child, and the change registration
// names the folder by it, so it lives until the message loop ends.
PIDLIST_ABSOLUTE g_folderList = nullptr;

// Rebuilds the list from nothing: clears the rows, collects the children, sorts them, then inserts
// them. It needs g_list and g_folder to be set.
void Fill()
{
    ::SendMessageW(g_list, LVM_DELETEALLITEMS, 0, 0);
    IEnumIDList* e = nullptr;
    if (FAILED(g_folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &e)))
        return;
    // The vector owns the items from here until the insert loop frees them one by one.
    std::vector<PITEMID_CHILD> ids;
    PITEMID_CHILD id = nullptr;
    ULONG got = 0;
    while (e->Next(1, &id, &got) == S_OK)
        ids.push_back(id);
    e->Release();
    std::sort(ids.begin(), ids.end(), [](PITEMID_CHILD a, PITEMID_CHILD b) {
        // CompareIDs packs the order into the low 16 bits of its result, and the cast to short
        // brings back the sign: 0xFFFF becomes -1, so a sorts before b.
        return static_cast<short>(g_folder->CompareIDs(0, a, b) & 0xFFFF) < 0;
    });
    int row = 0;
    for (PITEMID_CHILD child : ids) {
        // SHGFI_PIDL takes an absolute list, and a child's own item is only relative to its
        // folder. ILCombine makes a new list, freed below along with the child.
        PIDLIST_ABSOLUTE abs = ILCombine(g_folderList, child);
        SHFILEINFOW info{};
        ::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(abs), 0, &info, sizeof info,
                         SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_LINKOVERLAY | SHGFI_DISPLAYNAME | SHGFI_TYPENAME);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = row;
        item.pszText = info.szDisplayName;
        // An index into the system image list, which main attaches to the control.
        item.iImage = info.iIcon;
        // The type text goes to the index the control reports back, as column 1 of that same row.
        const int index = static_cast<int>(::SendMessageW(g_list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        LVITEMW type{};
        type.iSubItem = 1;
        type.pszText = info.szTypeName;
        ::SendMessageW(g_list, LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&type));
        ++row;
        ILFree(abs);
        ILFree(child);
    }
    std::printf("listed %d\n", row);
    // Output to a pipe is buffered, so without the flush a waiting reader would see the line late.
    std::fflush(stdout);
}

LRESULT CALLBACK FrameProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case kShellNotify: {
        PIDLIST_ABSOLUTE* pidls = nullptr;
        LONG event = 0;
        // With new delivery the two parameters are a handle and a process id, not the lists
        // themselves. The lists can be read only between lock and unlock.
        if (HANDLE lock = SHChangeNotification_Lock(reinterpret_cast<HANDLE>(wParam), static_cast<DWORD>(lParam), &pidls, &event)) {
            wchar_t path[MAX_PATH] = {};
            // Only the first list is printed. The buffer starts zeroed, so an item without a file
            // path prints as empty.
            SHGetPathFromIDListW(pidls[0], path);
            std::printf("event %ld %ls\n", static_cast<long>(event), path);
            SHChangeNotification_Unlock(lock);
            // Any event rereads the whole folder, so no row has to be matched to the change.
            Fill();
        }
        return 0;
    }
    case WM_SIZE:
        // The frame can be sized before main has created the list.
        if (g_list)
            ::MoveWindow(g_list, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(h, msg, wParam, lParam);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    std::string folder = "/";
    // An option given last without its value is ignored, and the folder then stays "/".
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--folder") == 0 && i + 1 < argc)
            folder = argv[++i];
    }
    if (!OpenDemoDisplayNamed(display))
        return 1;
    // The control classes have to exist before SysListView32 is created by name below.
    PlatformRegisterStandardControls();
    IShellFolder* desktop = nullptr;
    SHGetDesktopFolder(&desktop);
    std::wstring wide = PlatformUtf8ToWide(folder);
    // Parsing gives the absolute list and binding gives the folder object; Fill needs both.
    if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, wide.data(), nullptr, &g_folderList, nullptr)) ||
        FAILED(desktop->BindToObject(g_folderList, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&g_folder)))) {
        std::fprintf(stderr, "no such folder\n");
        return 1;
    }
    desktop->Release();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = FrameProc;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"ShellListDemoFrame";
    ::RegisterClassExW(&wc);
    HWND frame = ::CreateWindowExW(0, L"ShellListDemoFrame", (L"Shell list: " + wide).c_str(), WS_OVERLAPPEDWINDOW, 20, 20, 560, 420,
                                   nullptr, nullptr, nullptr, nullptr);
    // The system image list belongs to the shell. LVS_SHAREIMAGELISTS keeps the control from
    // destroying it along with itself.
    g_list = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"SysListView32", L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHAREIMAGELISTS, 0, 0,
                               560, 420, frame, nullptr, nullptr, nullptr);
    SHFILEINFOW info{};
    // The return value is the image list's handle; the path serves only to ask for it, and info is
    // not read.
    const auto small = reinterpret_cast<HIMAGELIST>(::SHGetFileInfoW(L"C:\\Windows", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    ::SendMessageW(g_list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(small));
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.cx = 260;
    col.pszText = const_cast<LPWSTR>(L"Name");
    ::SendMessageW(g_list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&col));
    col.cx = 220;
    col.pszText = const_cast<LPWSTR>(L"Type");
    ::SendMessageW(g_list, LVM_INSERTCOLUMNW, 1, reinterpret_cast<LPARAM>(&col));
    // Comes after the columns and the image list, because its rows use both.
    Fill();
    // FALSE limits the watch to this folder, without its subfolders.
    const SHChangeNotifyEntry entry{g_folderList, FALSE};
    // SHCNRF_NewDelivery is what makes the lock call in FrameProc the right way to read the
    // message.
    const ULONG id = SHChangeNotifyRegister(frame, SHCNRF_InterruptLevel | SHCNRF_ShellLevel | SHCNRF_NewDelivery, SHCNE_ALLEVENTS,
                                            kShellNotify, 1, &entry);
    // Printed after the first "listed" line and after registering, so a script that waits for it
    // can then change the folder and expect an event.
    std::printf("ready (notify %lu)\n", static_cast<unsigned long>(id));
    std::fflush(stdout);
    ::ShowWindow(frame, SW_SHOW);
    ::UpdateWindow(frame);
    MSG m;
    // Stops on 0 for WM_QUIT and also on -1 for an error, which a plain truth test would take for
    // a message.
    while (::GetMessageW(&m, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&m);
        ::DispatchMessageW(&m);
    }
    // Notifications end before the folder and list that Fill uses are let go.
    SHChangeNotifyDeregister(id);
    g_folder->Release();
    ILFree(g_folderList);
    return 0;
}
