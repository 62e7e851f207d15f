// The Outlook bars and the caption bars on a real display, for a look by
// eye: a window with a caption bar and a message bar at the top, a classic
// Outlook bar and a navigation-look one (which collapses) at the left. It
// prints "ready" with the screen points the script clicks ("at <name> x y",
// again after each change), and a state line whenever a page, a button count, the collapse state or
// a click on the bars changes something.
#include "LumbrResources_toolkit.h"
#include "VizoCaptionBar.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoOutlookBar.h"
#include "VizoOutlookBarPane.h"
#include "VizoPopupMenu.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManager2007.h"
#include "VizoVisualManagerXP.h"

#include "Resources.h"
#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Shows two strips across the top and two page bars beneath them in one plain window, and turns
// what happens there into lines on stdout that a script can follow. main creates the window, calls
// Build once to fill it, prints the click points and "ready", then pumps messages. From then on
// WindowProc drives everything: link clicks and commands are printed as they arrive, while other
// changes are found by a timer that compares a state line with the previous one. A difference
// leads to a new Layout and a fresh set of points.
class CDemoWnd : public CWnd {
public:
    CVizoCaptionBar m_caption;
    CVizoCaptionBar m_message;
    CVizoOutlookBar m_classic;
    CVizoOutlookBar m_navigation;
    // Owns the pages of both bars, which are handed raw pointers. Growing the vector moves only
    // the unique_ptrs, so those pointers stay valid.
    std::vector<std::unique_ptr<CVizoOutlookBarPane>> m_pages;
    CImageList m_images;
    // The last state line printed. It starts empty, so the first timer tick differs from it and
    // prints.
    std::string m_strLast;

    // Needs the window to exist already, since every control is created as its child.
    void Build()
    {
        m_caption.Create(WS_CHILD | WS_VISIBLE, this, 0xE807);
        m_caption.SetIcon(::LoadIconW(nullptr, IDI_APPLICATION));
        // The literals are split where the next letter is a hex digit: "\x0008finished" would take
        // the f into the escape and yield another character. "\x0007Show" needs no split, as S is
        // no hex digit.
        m_caption.SetText(L"Sorting \x0008" L"finished\x0008: 1,204 addresses in 28 groups. \x0007Show the report\x0007 or "
                          L"\x0007" L"export them\x0007");
        m_caption.SetButton(L"Export", 0x7100, CVizoCaptionBar::ALIGN_RIGHT, FALSE);
        m_message.Create(WS_CHILD | WS_VISIBLE, this, 0xE808, -1, TRUE);
        m_message.SetText(L"The list was opened read-only. \x0007" L"Edit anyway\x0007");
        m_message.SetButton(L"Options", 0x7101, CVizoCaptionBar::ALIGN_LEFT, FALSE);

        // The list is a member because a local one would destroy its images when Build returns,
        // while both bars hold its handle.
        m_images.Create(16, 16, ILC_COLOR32, 1, 1);
        m_images.Add(::LoadIconW(nullptr, IDI_APPLICATION));
        m_classic.Create(L"Shortcuts", this, CRect(0, 0, 180, 400), 0x1A, WS_CHILD | WS_VISIBLE);
        m_navigation.m_bNavigationLook = TRUE;
        m_navigation.Create(L"Folders", this, CRect(0, 0, 200, 400), 0x1B, WS_CHILD | WS_VISIBLE);
        m_navigation.GetOutlookWnd().m_bEnableCollapse = TRUE;
        for (CVizoOutlookBar* pBar : {&m_classic, &m_navigation}) {
            pBar->GetOutlookWnd().SetImageListHandle(m_images.GetSafeHandle());
            int i = 0;
            for (LPCTSTR name : {L"Mail", L"Calendar", L"Contacts", L"Tasks", L"Notes"}) {
                auto pPage = std::make_unique<CVizoOutlookBarPane>();
                // The ID counts on across the bars, because m_pages grows only after each Create:
                // 0x300 to 0x304 for the classic bar, 0x305 to 0x309 for the navigation one.
                pPage->Create(&pBar->GetOutlookWnd(), WS_CHILD | WS_VISIBLE, 0x300 + static_cast<UINT>(m_pages.size()), 0);
                for (LPCTSTR item : {L"Inbox", L"Drafts", L"Sent Items", L"Archive", L"Junk", L"Outbox"})
                    pPage->AddButton(::LoadIconW(nullptr, IDI_APPLICATION), item, 0x7000);
                pPage->SetOwner(this);
                pBar->AddTab(pPage.get(), name, TRUE, FALSE);
                // i restarts for each bar and keeps step with AddTab. Image 0 is the icon added
                // above.
                pBar->GetOutlookWnd().SetTabIcon(i++, 0);
                m_pages.push_back(std::move(pPage));
            }
            pBar->GetOutlookWnd().SetActiveTab(0);
        }
        m_navigation.GetOutlookWnd().m_nVisiblePageButtons = 2;
        Layout();
        SetTimer(1, 200, nullptr);
    }
    // Stacks from the top down, each strip at the height it asks for. With strips of, say, 30 and
    // 26 pixels the bars start at y = 56; once the message bar is hidden they start at 30 and gain
    // its height.
    void Layout()
    {
        CRect r;
        GetClientRect(r);
        const int cy1 = m_caption.CalcFixedLayout(TRUE, TRUE).cy;
        m_caption.SetWindowPos(nullptr, 0, 0, r.Width(), cy1, SWP_NOZORDER);
        int y = cy1;
        if (m_message.IsWindowVisible()) {
            const int cy2 = m_message.CalcFixedLayout(TRUE, TRUE).cy;
            m_message.SetWindowPos(nullptr, 0, y, r.Width(), cy2, SWP_NOZORDER);
            y += cy2;
        }
        m_classic.SetWindowPos(nullptr, 0, y, 180, r.bottom - y, SWP_NOZORDER);
        // The navigation bar keeps its current width, since collapsing changes it and a fixed
        // value here would undo that. The rectangle is in screen coordinates, but only its width
        // is used.
        CRect rectNav;
        m_navigation.GetWindowRect(rectNav);
        m_navigation.SetWindowPos(nullptr, 184, y, rectNav.Width(), r.bottom - y, SWP_NOZORDER);
    }
    // pt must be in the client coordinates of wnd, so callers pass the window the rectangle
    // belongs to. Output is not flushed here; PrintPoints does that at its end.
    void Point(const char* name, CWnd& wnd, CPoint pt)
    {
        wnd.ClientToScreen(&pt);
        std::printf("at %s %ld %ld\n", name, static_cast<long>(pt.x), static_cast<long>(pt.y));
    }
    void PrintPoints()
    {
        CRect rect;
        m_classic.GetOutlookWnd().GetTabRect(2, rect);
        Point("classic-contacts", m_classic.GetOutlookWnd(), rect.CenterPoint());
        // Paints at once instead of waiting for a queued WM_PAINT, so the link rectangles read
        // next belong to a caption that has been drawn.
        m_caption.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        if (m_caption.m_arLinkRects.size() >= 2)
            Point("link1", m_caption, m_caption.m_arLinkRects[1].CenterPoint());
        Point("export", m_caption, m_caption.m_rectButton.CenterPoint());
        Point("close", m_message, m_message.m_rectClose.CenterPoint());
        const CVizoOutlookWnd& nav = m_navigation.GetOutlookWnd();
        Point("splitter", m_navigation.GetOutlookWnd(), nav.GetLayout().m_rectSplitter.CenterPoint());
        std::printf("button-height %d\n", nav.GetLayout().m_nButtonHeight);
        Point("collapse", m_navigation.GetOutlookWnd(), nav.GetLayout().m_rectCollapse.CenterPoint());
        CVizoOutlookBarToolBar& bar = m_navigation.GetOutlookWnd().GetToolBar();
        // One icon is enough: the loop stops at the first mapped button that exists and is not
        // hidden, and prints nothing if there is none.
        for (const auto& [iButton, iPage] : bar.m_mapButtonToPage)
            if (CVizoToolbarButton* pButton = bar.GetButton(iButton); pButton != nullptr && !pButton->IsHidden()) {
                Point("toolbar-icon", bar, pButton->GetRect().CenterPoint());
                break;
            }
        if (CCustomizeButton* pCustomize = bar.GetCustomizeButton())
            Point("customize", bar, pCustomize->GetRect().CenterPoint());
        if (nav.m_bCollapsed)
            Point("strip", m_navigation.GetOutlookWnd(), nav.m_rectStripButton.CenterPoint());
        std::fflush(stdout);
    }
    // Flushes after each line, because stdout into a pipe is block buffered and a waiting script
    // would otherwise see nothing.
    void Report(const std::string& what)
    {
        std::printf("%s\n", what.c_str());
        std::fflush(stdout);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message number comes from a call, so it is tested ahead of the switch.
        if (message == CVizoCaptionBar::GetHyperlinkMessage()) {
            Report("link " + std::to_string(wParam));
            return 0;
        }
        switch (message) {
        case WM_COMMAND:
            // The low word holds the command ID, printed in decimal: 0x7000 appears as "command
            // 28672".
            Report("command " + std::to_string(LOWORD(wParam)));
            return 0;
        case WM_SIZE:
            // WM_SIZE already arrives while CreateEx runs, before Build has created any child to
            // place.
            if (m_classic.GetSafeHwnd() != nullptr)
                Layout();
            break;
        case WM_TIMER: {
            const CVizoOutlookWnd& nav = m_navigation.GetOutlookWnd();
            char line[200];
            // Any field that differs makes the whole line differ. Hiding the message bar turns
            // "message 1" into "message 0", and the Layout below then closes the gap.
            std::snprintf(line, sizeof line, "state classic %d navigation %d buttons %d collapsed %d popup %d message %d",
                          m_classic.GetOutlookWnd().GetActiveTab(), nav.GetActiveTab(), nav.GetVisiblePageButtonCount(),
                          nav.m_bCollapsed ? 1 : 0, nav.GetPopupWnd() != nullptr ? 1 : 0, m_message.IsWindowVisible() ? 1 : 0);
            if (m_strLast != line) {
                m_strLast = line;
                Report(line);
                // The collapse changed the bar's width: the rest follows,
                // and the points to click move with it.
                Layout();
                PrintPoints();
            }
            return 0;
        }
        case WM_DESTROY:
            ::PostQuitMessage(0);
            break;
        default:
            break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    bool bBlue = false;
    for (int i = 1; i < argc; ++i) {
        // An option that lacks its value, as a final "--display", is ignored.
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--blue") == 0)
            bBlue = true;
    }
    if (!PlatformSetWindowBackend(CreateX11Backend(display))) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    CWinApp app(L"Outlook demo");
    if (bBlue)
        CVizoVisualManager2007::SetStyle(CVizoVisualManager2007::VS2007_LunaBlue);
    CVizoVisualManager::SetActiveClass(bBlue ? RUNTIME_CLASS(CVizoVisualManager2007) : RUNTIME_CLASS(CVizoVisualManagerXP));

    // Lives on the stack, as a plain CWnd does not delete itself with its window. Being declared
    // after app, it is destroyed first.
    CDemoWnd wnd;
    // A system colour serves as a class brush only with 1 added, which keeps colour 0 apart from a
    // null brush. WS_CLIPCHILDREN keeps the background from being erased over the bars.
    if (!wnd.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1)), L"Outlook demo",
                      WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, CRect(40, 40, 940, 640), nullptr, 0)) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    app.m_pMainWnd = &wnd;
    wnd.Build();
    // Handles the messages Build left queued before positions are read. "ready" follows the
    // points, so a script that waits for it has them all.
    PlatformPumpMessages();
    wnd.PrintPoints();
    std::printf("ready\n");
    std::fflush(stdout);
    MSG m;
    // Ends on WM_QUIT, which gives 0, and also on an error, which gives -1.
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        // No toolkit frame here to hand an open menu its keys: do as one.
        if (m.message == WM_KEYDOWN)
            if (CVizoPopupMenu* pPopup = CVizoPopupMenu::GetSafeActivePopupMenu()) {
                // The continue keeps the key from the focused window as well, and from
                // TranslateMessage, so no WM_CHAR follows.
                pPopup->SendMessage(WM_KEYDOWN, m.wParam);
                continue;
            }
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    return 0;
}
