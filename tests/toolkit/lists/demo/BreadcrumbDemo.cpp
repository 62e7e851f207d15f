// The breadcrumb on a real display, driven by breadcrumb-demo.sh: a path of
// folders with a dynamic one, the in-place editor, menus. It prints where
// each element lies (screen coordinates) and every selection change.
#include "LumbrResources_toolkit.h"
#include "VizoBreadcrumb.h"
#include "VizoBreadcrumbImpl.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager2016.h"
#include "WinApp.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "../../../support/X11Demo.h"

#include <cstdio>
#include <cstring>

namespace {

// Builds a small folder tree in a breadcrumb and reports what a script needs to click on it. The
// derived control prints the new path on each selection change and supplies the three year folders
// when an item asks for its children. After main has created the control, filled the tree and
// selected a nested item, Report forces the layout and prints click points. From then on output
// comes from the callbacks, run by the message loop.
class CDemoBreadcrumb : public CVizoBreadcrumb {
public:
    void OnSelectionChanged(HBREADCRUMBITEM /*hItem*/) override
    {
        // The cast is needed because a CString object cannot be passed through printf's variable
        // arguments as %ls.
        std::printf("selected %ls\n", static_cast<LPCWSTR>(GetSelectedPath(L'\\')));
        std::fflush(stdout);
    }
    // "Archive" fills itself when first asked.
    void OnGetChildren(HBREADCRUMBITEM hItem) override
    {
        // hItem is not checked, so a second dynamic item would get the same three years.
        for (LPCWSTR s : {L"2024", L"2025", L"2026"})
            InsertItem(hItem, s);
    }
};

class CDemoWnd : public CWnd {
public:
    CDemoBreadcrumb m_crumb;

protected:
    void PostNcDestroy() override { ::PostQuitMessage(0); }
};

void Report(CDemoBreadcrumb& crumb)
{
    CVizoBreadcrumbImpl* pImpl = crumb.GetImpl();
    // The element rectangles are read straight from the layout, so it must be brought up to date
    // first.
    pImpl->EnsureLayout();
    CRect rectWindow;
    crumb.GetWindowRect(&rectWindow);
    std::printf("bar %d %d %d %d\n", rectWindow.left, rectWindow.top, rectWindow.Width(), rectWindow.Height());
    const CVizoBreadcrumbLayout& l = pImpl->GetLayout();
    for (const CVizoBreadcrumbLayout::ELEMENT& e : l.m_elements) {
        // ClientToScreen changes a rectangle in place, so copies are converted and the control's
        // own layout stays in client coordinates.
        CRect t = e.rectText, a = e.rectArrow;
        crumb.ClientToScreen(&t);
        crumb.ClientToScreen(&a);
        // Two points per element: the centre of its text, then the centre of its drop-down arrow.
        std::printf("element %ls %d %d %d %d\n", static_cast<LPCWSTR>(crumb.GetItemText(e.hItem)), t.CenterPoint().x,
                    t.CenterPoint().y, a.CenterPoint().x, a.CenterPoint().y);
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (!OpenDemoDisplay(argc, argv))
        return 1;
    PlatformRegisterStandardControls();
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    CWinApp app(L"Breadcrumb demo");
    CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2016));

    CDemoWnd wnd;
    if (!wnd.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                      L"Breadcrumb demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 80, 80, 620, 260, nullptr,
                      nullptr)) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    CDemoBreadcrumb& crumb = wnd.m_crumb;
    crumb.m_bVisualManagerStyle = TRUE;
    crumb.Create(CRect(10, 10, 590, 36), &wnd, 100,
                 WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | BCCS_SHOWROOT | BCCS_EDITABLE | BCCS_WANTRETURN);
    // The root comes with the control, so it is renamed rather than inserted, and this can only
    // happen after Create.
    const HBREADCRUMBITEM hRoot = crumb.GetRootItem();
    crumb.SetItemText(hRoot, L"Lumbr");
    const HBREADCRUMBITEM hMail = crumb.InsertItem(hRoot, L"Mail");
    crumb.InsertItem(hRoot, L"Exports");
    // The final TRUE marks the item as dynamic. No children are added here; OnGetChildren inserts
    // them on demand.
    crumb.InsertItem(hRoot, L"Archive", -1, 0, TRUE);
    const HBREADCRUMBITEM hInbox = crumb.InsertItem(hMail, L"Inbox");
    crumb.InsertItem(hMail, L"Sent");
    crumb.InsertItem(hMail, L"Bounced");
    const HBREADCRUMBITEM hUnsorted = crumb.InsertItem(hInbox, L"Unsorted");
    crumb.InsertItem(hInbox, L"Tagged");
    // Selecting the deepest folder makes the path Lumbr, Mail, Inbox, Unsorted, which gives Report
    // several elements to print.
    crumb.SelectItem(hUnsorted);

    // Paints at once, so the window is drawn before the script is told it is ready.
    wnd.UpdateWindow();
    std::printf("ready\n");
    // Also flushes the "ready" line printed just before it.
    Report(crumb);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        // A message consumed during pre-translation must not be dispatched a second time.
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    return 0;
}
