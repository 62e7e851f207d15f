// The themed list box and check list on a real display, in the Office 2016
// look: `listbox_demo [--display :N]` prints "ready", then "list" and
// "check" with each list's screen rectangle and item height, and a line for
// every item chosen, pin clicked or check changed. Closing the window ends
// the program.
#include "LumbrResources_toolkit.h"
#include "VizoCheckListBox.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager2016.h"
#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "../../../support/X11Demo.h"

#include <cstdio>
#include <cstring>

namespace {

// Fills a list box and a check list with one example of each kind of row and prints what the user
// does to them. The first list reports through overridden virtual methods, while the check list
// notifies its parent, so its changes arrive in CDemoWnd::OnCommand. Rows are addressed by index
// throughout, captions and the separator included, so the calls in main that style a row depend on
// the order of insertion.
class CDemoList : public CVizoListBox {
public:
    void OnChooseItem(int nIndex) override { std::printf("chosen %d\n", nIndex), std::fflush(stdout); }
    void OnClickPin(int nIndex) override
    {
        // The click does not count as a change by itself: the pin is flipped here, and the state
        // is then read back for the output.
        SetItemPinned(nIndex, !IsItemPinned(nIndex));
        std::printf("pin %d %d\n", nIndex, IsItemPinned(nIndex));
        std::fflush(stdout);
    }
};

class CDemoWnd : public CWnd {
public:
    CDemoList m_list;
    CVizoCheckListBox m_check;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Recognised by the notification code alone; the control id is not looked at.
        if (HIWORD(wParam) == CVizoCheckListBox::kCheckChanged) {
            std::printf("checks");
            // Prints a value for each row, the caption at index 0 included, so a value's position
            // in the line equals its row index.
            for (int i = 0; i < m_check.GetCount(); ++i)
                std::printf(" %d", m_check.GetCheck(i));
            std::printf("\n");
            std::fflush(stdout);
            return TRUE;
        }
        return CWnd::OnCommand(wParam, lParam);
    }
    void PostNcDestroy() override { ::PostQuitMessage(0); }
};

void Report(const char* pszName, CVizoListBox& list)
{
    CRect rect;
    list.GetWindowRect(&rect);
    // The height is that of row 0, a caption in both lists. The first list has variable row
    // heights, so its other rows may differ. The flush is left to main.
    std::printf("%s %d %d %d %d %d\n", pszName, rect.left, rect.top, rect.Width(), rect.Height(), list.GetItemHeight(0));
}

} // namespace

int main(int argc, char** argv)
{
    if (!OpenDemoDisplay(argc, argv))
        return 1;
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    CWinApp app(L"List box demo");
    CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2016));

    CDemoWnd wnd;
    if (!wnd.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                      L"List box demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 80, 80, 560, 420, nullptr,
                      nullptr)) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    CDemoList& list = wnd.m_list;
    list.m_bVisualManagerStyle = TRUE;
    list.m_bColorBars = TRUE;
    list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                    LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS,
                CRect(10, 10, 260, 370), &wnd, 100);
    // The stock icon is shared and must not be destroyed; CopyImage makes a separate 16 by 16
    // copy, which main has to destroy itself.
    HICON hIcon = static_cast<HICON>(::CopyImage(::LoadIconW(nullptr, IDI_INFORMATION), IMAGE_ICON, 16, 16, 0));
    list.AddCaption(L"Pinned");
    for (LPCTSTR s : {L"Quarterly addresses.csv", L"Bounced senders.txt"}) {
        // The list is created without LBS_SORT, so rows stay in insertion order, and the returned
        // index addresses the new row.
        const int n = list.AddString(s);
        list.SetItemIcon(n, hIcon);
        list.SetItemPinned(n, TRUE, FALSE);
    }
    list.AddSeparator();
    list.AddCaption(L"Recent");
    for (LPCTSTR s : {L"Newsletter list.csv", L"Providers export with a very long file name.txt", L"Old list.csv",
                      L"Disabled entry.csv", L"Trial.csv"}) {
        const int n = list.AddString(s);
        list.SetItemIcon(n, hIcon);
    }
    // Counting from 0: caption, two files, separator at 3, caption at 4, then the recent files
    // from 5. So 8 is "Disabled entry.csv", 5 the newsletter list and 6 the long file name. Adding
    // a row above them shifts all three.
    list.EnableItem(8, FALSE, FALSE);
    list.SetItemBadge(5, 3);
    list.SetItemColorBar(6, RGB(220, 60, 40));
    list.EnablePins(TRUE);
    ::DestroyIcon(hIcon);

    CVizoCheckListBox& check = wnd.m_check;
    check.m_bVisualManagerStyle = TRUE;
    // Set before Create, so the control starts out with three-state boxes.
    check.SetCheckStyle(BS_AUTO3STATE);
    check.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                     LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                 CRect(270, 10, 530, 370), &wnd, 101);
    check.AddCaption(L"Columns");
    for (LPCTSTR s : {L"Address", L"Provider group", L"MX host", L"Tags", L"By size", L"By name", L"Read only"})
        check.AddString(s);
    // The caption is row 0, so 5 and 6 are "By size" and "By name". They become radio items before
    // row 5 is selected below.
    check.SetItemRadio(5);
    check.SetItemRadio(6);
    check.SetCheck(5, 1);
    check.SetCheck(1, 1);
    // Row 7, "Read only", has its box disabled for the user and is then checked from code.
    check.EnableItemCheck(7, FALSE);
    check.SetCheck(7, 1);

    wnd.UpdateWindow();
    std::printf("ready\n");
    Report("list", list);
    Report("check", check);
    // Sends out "ready" and both report lines together, before the loop starts waiting for input.
    std::fflush(stdout);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    return 0;
}
