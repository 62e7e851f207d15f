// The explorer navigation bar on a real display, driven by
// explorer-bar-demo.sh: back, forward, the history drop-down, up and a
// breadcrumb address. The window keeps the visits; the bar keeps none.
// It prints where each button lies (screen coordinates) and every visit.
#include "LumbrResources_toolkit.h"
#include "VizoBreadcrumb.h"
#include "VizoExplorerToolBar.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"
#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Drives back, forward, up and history buttons from a visit list kept by the window, much as a web
// browser does. Button commands reach CDemoWnd::OnCommand, which moves the current index or asks
// for a new entry, and Visit then selects the item, prints the position and updates the button
// states. The history menu is built from the same list and posts the chosen entry back as a
// command. The list, its index and the breadcrumb selection have to move together, which is why
// changes go through Visit.
constexpr UINT kBack = 300, kForward = 301, kHistory = 302, kHistoryMenu = 303, kUp = 304, kRefresh = 305,
               kAddress = 306, kFirstEntry = 1000;

// The bar points to the window while the window holds the bar by value, so the window is declared
// first and ShowHistoryMenu is defined after both classes.
class CDemoWnd;

// The owner's history menu: the visits in place of the placeholder.
class CDemoBar : public CVizoExplorerToolBar {
public:
    // Not owned. While it is null, ShowHistoryMenu declines to show a menu.
    CDemoWnd* m_pOwner = nullptr;
    BOOL ShowHistoryMenu(CWnd* pWnd, int x, int y) override;
};

class CDemoWnd : public CWnd {
public:
    CDemoBar m_bar;
    CVizoBreadcrumb m_crumb;
    // Oldest first. The handles belong to m_crumb, and an item may appear more than once.
    std::vector<HBREADCRUMBITEM> m_visits;
    // Index into m_visits, or -1 before the first visit.
    int m_nCurrent = -1;

    // bRecord TRUE adds a new entry. With FALSE the caller must already have moved m_nCurrent to
    // the entry being shown.
    void Visit(HBREADCRUMBITEM hItem, BOOL bRecord)
    {
        if (bRecord) {
            // A new visit discards the entries ahead of the current one. After Lumbr, Mail, Inbox,
            // Tagged and two steps back, m_nCurrent is 1; going up cuts the list to two and
            // appends Lumbr, giving three entries with index 2. At -1 the resize is to 0, so an
            // empty list works too.
            m_visits.resize(static_cast<size_t>(m_nCurrent + 1));
            m_visits.push_back(hItem);
            m_nCurrent = static_cast<int>(m_visits.size()) - 1;
        }
        m_crumb.SelectItem(hItem);
        std::printf("visit %d/%zu %ls\n", m_nCurrent, m_visits.size(),
                    static_cast<LPCWSTR>(m_crumb.GetSelectedPath(L'\\')));
        std::fflush(stdout);
        // At index 2 of 4 entries both directions are enabled; at index 3 forward goes off because
        // 3 + 1 is not below 4. Up goes off at the root, which has no parent.
        Enable(kBack, m_nCurrent > 0);
        Enable(kForward, m_nCurrent + 1 < static_cast<int>(m_visits.size()));
        Enable(kHistory, m_visits.size() > 1);
        Enable(kUp, m_crumb.GetParentItem(hItem) != nullptr);
        m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    void Enable(UINT uiID, BOOL bEnable)
    {
        const int i = m_bar.CommandToIndex(uiID);
        // A button that is not on the bar has a negative index and is skipped.
        if (i < 0)
            return;
        const UINT uiStyle = m_bar.GetButtonStyle(i);
        // Only the disabled bit changes; the button's other style bits are kept.
        m_bar.SetButtonStyle(i, bEnable ? (uiStyle & ~TBBS_VIZO_DISABLED) : (uiStyle | TBBS_VIZO_DISABLED));
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const UINT uiID = LOWORD(wParam);
        // The bounds are tested again here, so a command that arrives when no such entry exists
        // cannot index outside m_visits.
        if (uiID == kBack && m_nCurrent > 0) {
            --m_nCurrent;
            Visit(m_visits[static_cast<size_t>(m_nCurrent)], FALSE);
        } else if (uiID == kForward && m_nCurrent + 1 < static_cast<int>(m_visits.size())) {
            ++m_nCurrent;
            Visit(m_visits[static_cast<size_t>(m_nCurrent)], FALSE);
        } else if (uiID == kUp) {
            // Going up counts as a new visit and so drops the forward entries. At the root nothing
            // happens.
            if (HBREADCRUMBITEM hParent = m_crumb.GetParentItem(m_crumb.GetSelectedItem()))
                Visit(hParent, TRUE);
        } else if (uiID >= kFirstEntry && uiID < kFirstEntry + m_visits.size()) {
            // Menu ids map directly to indices: with four visits 1000 to 1003 are accepted, and
            // 1002 selects index 2. The list itself is left unchanged.
            m_nCurrent = static_cast<int>(uiID - kFirstEntry);
            Visit(m_visits[static_cast<size_t>(m_nCurrent)], FALSE);
        } else if (uiID == kAddress && HIWORD(wParam) == BCCN_SELCHANGED) {
            // Marked as handled without recording a visit; a selection change in the address
            // leaves m_visits as it is.
            return TRUE;
        } else {
            return CWnd::OnCommand(wParam, lParam);
        }
        return TRUE;
    }
    void PostNcDestroy() override { ::PostQuitMessage(0); }
};

// FALSE means no menu was shown. TRUE is returned even when the user dismisses the menu without
// choosing.
BOOL CDemoBar::ShowHistoryMenu(CWnd* pWnd, int x, int y)
{
    if (m_pOwner == nullptr || GetHistoryMenuID() == 0)
        return FALSE;
    HMENU hMenu = ::CreatePopupMenu();
    // Runs from newest to oldest. Testing before the decrement keeps the unsigned index from
    // wrapping, and an empty list skips the loop.
    for (size_t i = m_pOwner->m_visits.size(); i-- > 0;) {
        CString strText = m_pOwner->m_crumb.GetItemText(m_pOwner->m_visits[i]);
        ::AppendMenuW(hMenu, MF_STRING | (static_cast<int>(i) == m_pOwner->m_nCurrent ? MF_CHECKED : 0u),
                      kFirstEntry + i, strText);
    }
    std::printf("history menu at %d %d\n", x, y);
    std::fflush(stdout);
    // TPM_RETURNCMD hands back the chosen id instead of sending WM_COMMAND, with 0 for a dismissed
    // menu.
    const UINT uiCmd = static_cast<UINT>(
        ::TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_NONOTIFY, x, y, 0, pWnd->GetSafeHwnd(), nullptr));
    ::DestroyMenu(hMenu);
    // Posted, not sent, so that OnCommand runs from the message loop after this call has returned
    // to the bar.
    if (uiCmd != 0)
        m_pOwner->PostMessage(WM_COMMAND, uiCmd, 0);
    return TRUE;
}

void Report(CDemoBar& bar)
{
    for (UINT uiID : {kBack, kForward, kHistory, kUp}) {
        const int i = bar.CommandToIndex(uiID);
        if (i < 0)
            continue;
        // The button's rectangle is in bar coordinates; the converted centre is a point a script
        // can click.
        CRect rect = bar.GetButton(i)->GetRect();
        bar.ClientToScreen(&rect);
        std::printf("button %u %d %d\n", uiID, rect.CenterPoint().x, rect.CenterPoint().y);
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    const char* look = "default";
    BOOL bToolbarLook = FALSE;
    // The loop covers the last argument as well, because --toolbar-look takes no value; the other
    // two options check for theirs.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--look") == 0 && i + 1 < argc)
            look = argv[++i];
        else if (std::strcmp(argv[i], "--toolbar-look") == 0)
            bToolbarLook = TRUE;
    }
    if (!PlatformSetWindowBackend(CreateX11Backend(display))) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    CWinApp app(L"Explorer bar demo");
    if (std::strcmp(look, "office2016") == 0) {
        CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2016));
    } else if (std::strcmp(look, "officexp") == 0) {
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    }

    CDemoWnd wnd;
    if (!wnd.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                      L"Explorer bar demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 80, 80, 620, 200, nullptr,
                      nullptr)) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    CDemoBar& bar = wnd.m_bar;
    bar.m_pOwner = &wnd;
    bar.CreateEx(&wnd, VIZO_TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP);
    // With frame routing off, the bar's commands go to its owner, set on the next line, and so
    // reach CDemoWnd::OnCommand.
    bar.SetRouteCommandsViaFrame(FALSE);
    bar.SetOwner(&wnd);
    CVizoBreadcrumb& crumb = wnd.m_crumb;
    crumb.m_bVisualManagerStyle = TRUE;
    // The size is a placeholder, since the bar positions the control once SetAddressBar has handed
    // it over. Its parent is the bar, not the window.
    crumb.Create(CRect(0, 0, 10, 10), &bar, kAddress, WS_CHILD | WS_BORDER | BCCS_SHOWROOT);
    const HBREADCRUMBITEM hRoot = crumb.GetRootItem();
    crumb.SetItemText(hRoot, L"Lumbr");
    const HBREADCRUMBITEM hMail = crumb.InsertItem(hRoot, L"Mail");
    const HBREADCRUMBITEM hInbox = crumb.InsertItem(hMail, L"Inbox");
    const HBREADCRUMBITEM hTagged = crumb.InsertItem(hInbox, L"Tagged");
    // A non-zero history menu id is required, as ShowHistoryMenu gives up when it is 0.
    bar.SetNavigationButtons(kBack, kForward, kHistory, kHistoryMenu, 15, kUp, bToolbarLook, 0, kRefresh);
    bar.SetAddressBar(kAddress, &crumb, TRUE, 100);
    bar.SetWindowPos(nullptr, 6, 6, 600, 44, SWP_NOZORDER);
    // Layout comes after the buttons, the address and the bar's size are set, and before Report
    // reads the button positions.
    bar.CalcFixedLayout(FALSE, TRUE);
    bar.AdjustBarLayout();
    // Must follow SetNavigationButtons, or Enable would find no buttons. The last of the four
    // prints "visit 3/4" and leaves back, history and up enabled and forward disabled.
    for (HBREADCRUMBITEM h : {hRoot, hMail, hInbox, hTagged})
        wnd.Visit(h, TRUE);

    wnd.UpdateWindow();
    std::printf("ready\n");
    Report(bar);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    return 0;
}
