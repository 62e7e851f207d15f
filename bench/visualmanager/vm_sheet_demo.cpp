// The theme sheet on a real display: one window paints the sheet through the
// active visual manager and switches the look on every key press (default,
// Office XP, Office 2003, VS2005, VS2008, VS2010, the Windows visual-styles look, Scenic 1 and 2, Office 2010
// Blue, Black and Silver, back); a second window is a frame whose ribbon replaces its
// caption, so the manager gives it rounded top corners and paints its
// non-client area. The ribbon's caption strip drags the frame and its
// minimise, maximise and close buttons work.
//   vm_sheet_demo [--display :N] [--look default|xp|office2003|vs2005|vs2008|vs2010|look0|scenic1|scenic2|
//                                        office2010blue|office2010black|office2010silver]
// Prints "ready look=NAME" after each repaint; ends when both windows are closed.
#include "VizoThemeSheet.h"

#include "VizoBaseRibbonElement.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoFrameCaptionServices.h"
#include "VizoVisualManager.h"
#include "VizoVisualManagerXP.h"
#include "VizoThemes.h"
#include "VizoVisualManager2003.h"
#include "VizoVisualManagerVS2005.h"
#include "VizoVisualManagerVS2008.h"
#include "VizoVisualManagerVS2010.h"
#include "VizoVisualManager2010.h"
#include "VizoVisualManagerScenic.h"
#include "VizoWinXPVisualManager.h"
#include "VizoWindowRegistry.h"

#include "VizoGlobalData.h"
#include "VizoRegisteredMessages.h"

#include "AfxWin.h"
#include "DemoStartUp.h"
#include "DC.h"
#include "WindowSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// Set in main before the window exists, because SheetProc's WM_PAINT uses it unchecked; the sheet
// itself is a local of main that outlives the message loop.
vizo_sheet::CThemeSheet* g_sheet = nullptr;
HWND g_sheetWnd = nullptr;
HWND g_frameWnd = nullptr;
// Wraps g_frameWnd for the visual manager's calls. Its handle is null until main attaches it and
// again after WM_DESTROY, so FrameProc tests GetSafeHwnd() before involving the manager.
CWnd g_frame;
BOOL g_bFrameActive = FALSE; // the frame's caption state, as WM_NCACTIVATE last set it
// Windows still open: main sets it to 2 once both exist, each WM_DESTROY takes one off, and the
// one that reaches 0 ends the message loop.
int g_open = 0;

// The ribbon's caption strip at the top of the frame's client area, and the
// caption buttons on it (hot under the mouse, pressed while held).
constexpr int kCaptionHeight = 26;
// The index is the button's place from left to right, shared with CaptionButtonRect, g_hotButton
// and g_pressedButton, so the order here decides what each button does.
constexpr UINT kCaptionCommands[] = {SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};
// -1 means no button is hot. The mouse handlers also store -2 for a moment, a value no button has,
// to make the next SetHotButton call repaint.
int g_hotButton = -1;
int g_pressedButton = -1;

// Buttons are 28 wide in steps of 30, counted back from the right edge. In a client area 400 wide
// they span 310 to 338, 340 to 368 and 370 to 398, leaving two pixels between neighbours.
CRect CaptionButtonRect(HWND hwnd, int i)
{
    CRect rc;
    ::GetClientRect(hwnd, &rc);
    return CRect(rc.right - 3 * 30 + i * 30, 2, rc.right - 3 * 30 + i * 30 + 28, kCaptionHeight - 2);
}

// Gives -1 for the gaps between the buttons as well as for the rest of the window, so a gap acts
// like the empty caption strip.
int CaptionButtonAt(HWND hwnd, CPoint pt)
{
    for (int i = 0; i < 3; i++)
        if (CaptionButtonRect(hwnd, i).PtInRect(pt))
            return i;
    return -1;
}

// Does nothing when the button is already hot, which keeps plain mouse moves from repainting. A
// caller whose pressed state changed while the hot button stayed the same must first set
// g_hotButton to -2.
void SetHotButton(HWND hwnd, int i)
{
    if (i == g_hotButton)
        return;
    g_hotButton = i;
    CRect rc;
    ::GetClientRect(hwnd, &rc);
    // Only the strip depends on the hot button, so the rest of the client area stays valid.
    const CRect rectStrip(0, 0, rc.right, kCaptionHeight);
    ::InvalidateRect(hwnd, &rectStrip, FALSE);
}

struct DemoLook {
    const char* name;
    const wchar_t* title;
    // A function rather than a stored pointer: the table's lambdas capture nothing and so convert
    // to it, and the class is looked up when the look is applied.
    CRuntimeClass* (*theme)();
    int scenicStyle = 0; // the Scenic look's style (1 images, 2 flat)
    // Values from 0 up are handed to CVizoVisualManager2010::SetStyle; -1 marks a look that is not
    // Office 2010.
    int style2010 = -1;  // the Office 2010 look's style
};

// Key presses walk the table in this order and wrap from the last entry to the first. The last two
// numbers are scenicStyle and style2010, so the Office 2010 rows need a 0 placeholder before their
// own style, and those styles do not follow the row order: Black is 2 and Silver is 1.
const DemoLook kLooks[] = {
    {"default", L"Theme sheet - default (any key switches)", [] { return RUNTIME_CLASS(CVizoVisualManager); }},
    {"xp", L"Theme sheet - Office XP (any key switches)", [] { return RUNTIME_CLASS(CVizoVisualManagerXP); }},
    {"office2003", L"Theme sheet - Office 2003 (any key switches)", [] { return RUNTIME_CLASS(CVizoVisualManager2003); }},
    {"vs2005", L"Theme sheet - VS2005 (any key switches)", [] { return RUNTIME_CLASS(CVizoVisualManagerVS2005); }},
    {"vs2008", L"Theme sheet - VS2008 (any key switches)", [] { return RUNTIME_CLASS(CVizoVisualManagerVS2008); }},
    {"vs2010", L"Theme sheet - VS2010 (any key switches)", [] { return RUNTIME_CLASS(CVizoVisualManagerVS2010); }},
    {"look0", L"Theme sheet - Windows visual styles (any key switches)",
     [] { return RUNTIME_CLASS(CVizoWinXPVisualManager); }},
    {"scenic1", L"Theme sheet - Scenic 1 (any key switches)", [] { return RUNTIME_CLASS(CVizoVisualManagerScenic); }, 1},
    {"scenic2", L"Theme sheet - Scenic 2 (any key switches)", [] { return RUNTIME_CLASS(CVizoVisualManagerScenic); }, 2},
    {"office2010blue", L"Theme sheet - Office 2010 Blue (any key switches)",
     [] { return RUNTIME_CLASS(CVizoVisualManager2010); }, 0, 0},
    {"office2010black", L"Theme sheet - Office 2010 Black (any key switches)",
     [] { return RUNTIME_CLASS(CVizoVisualManager2010); }, 0, 2},
    {"office2010silver", L"Theme sheet - Office 2010 Silver (any key switches)",
     [] { return RUNTIME_CLASS(CVizoVisualManager2010); }, 0, 1},
};
int g_look = 0;

const char* LookName() { return kLooks[g_look].name; }

void UpdateTitle() { ::SetWindowTextW(g_sheetWnd, kLooks[g_look].title); }

// Switches the manager to the look in g_look. The Office 2010 style is static and goes in before
// the switch, while the Scenic style belongs to the manager object and can only be set once that
// object is active.
void ApplyLook()
{
    if (kLooks[g_look].style2010 >= 0) {
        // Stored first: a new manager loads it; an active one reloads.
        CVizoVisualManager2010::SetStyle(kLooks[g_look].style2010);
    }
    CVizoVisualManager::SetActiveClass(kLooks[g_look].theme());
    // The downcast gives null for every other manager, so scenicStyle is ignored there.
    if (auto* p = DYNAMIC_DOWNCAST(CVizoVisualManagerScenic, CVizoVisualManager::GetActive()))
        p->SetStyle(kLooks[g_look].scenicStyle);
}

// The demo frame counts as a toolkit frame whose ribbon draws the caption.
class CDemoFrameServices : public CVizoFrameCaptionServices {
public:
    // Compares window handles, not CWnd pointers, so any wrapper around the demo frame is
    // recognised.
    BOOL IsToolkitFrame(CWnd* pWnd) override { return pWnd && pWnd->GetSafeHwnd() == g_frameWnd; }
    BOOL IsRibbonCaption(CWnd* pWnd) override { return IsToolkitFrame(pWnd); }
};

// Paints the sheet and steps through the looks. The key handler changes g_look first, since
// ApplyLook, the title and the printed name all read it.
LRESULT CALLBACK SheetProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_ERASEBKGND:
        // Claims the erase as done, so no background is drawn before the sheet and switching does
        // not flicker.
        return 1;
    case WM_PAINT: {
        {
            // The inner block ends the paint before the ready line goes out, so a program waiting
            // for that line does not read it in the middle of a paint.
            CPaintDC dc(CWnd::FromHandle(hwnd));
            g_sheet->Paint(&dc);
        }
        std::printf("ready look=%s\n", LookName());
        // Output to a pipe is buffered in full; without the flush a waiting reader would not see
        // the line in time.
        std::fflush(stdout);
        return 0;
    }
    case WM_KEYDOWN:
        // With twelve looks, index 11 steps to 12 % 12 = 0, back to the default look.
        g_look = (g_look + 1) % static_cast<int>(std::size(kLooks));
        ApplyLook();
        UpdateTitle();
        ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return 0;
    case WM_DESTROY:
        if (--g_open == 0)
            ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

// Handles the frame whose caption lies in its client area. Cases that return have dealt with the
// message; those that break go on to DefWindowProcW at the end, which keeps the standard sizing
// borders and system commands.
LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCCALCSIZE: {
        // The ribbon draws the caption: the client area reaches up to the
        // frame's top border, leaving no empty caption band above the ribbon.
        auto* pRect = reinterpret_cast<RECT*>(lParam);
        // Copied first because DefWindowProcW overwrites the same rectangle, turning the window's
        // bounds into the client area's.
        const RECT rectWindow = *pRect;
        const LRESULT r = ::DefWindowProcW(hwnd, msg, wParam, lParam);
        // Uses the left border's width as the top border's height. A window at left 40 whose
        // client area starts at 48 gets its client top 8 below the window top; the maximum keeps
        // the top from rising above the window.
        pRect->top = rectWindow.top + std::max<LONG>(0, pRect->left - rectWindow.left);
        return r;
    }
    case WM_NCHITTEST: {
        // The position is in screen coordinates and can be negative on a monitor left of or above
        // the main one; the casts through short keep the sign.
        CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        ::ScreenToClient(hwnd, &pt);
        CRect rc;
        ::GetClientRect(hwnd, &rc);
        // HTCAPTION lets the system drag the frame by the strip. The buttons must answer HTCLIENT,
        // or their clicks would arrive as non-client messages and miss the handlers below.
        if (rc.PtInRect(pt) && pt.y < kCaptionHeight)
            return CaptionButtonAt(hwnd, pt) >= 0 ? HTCLIENT : HTCAPTION;
        break;
    }
    case WM_MOUSEMOVE: {
        const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        const int i = CaptionButtonAt(hwnd, pt);
        // While a button is held only that button lights up.
        SetHotButton(hwnd, g_pressedButton < 0 || i == g_pressedButton ? i : -1);
        // A leave request is used up once it is reported, so each move asks again.
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, hwnd, 0};
        ::TrackMouseEvent(&tme);
        return 0;
    }
    case WM_MOUSELEAVE:
        // While a button is held, the capture keeps mouse moves coming and WM_MOUSEMOVE decides
        // what is hot.
        if (g_pressedButton < 0)
            SetHotButton(hwnd, -1);
        return 0;
    case WM_LBUTTONDOWN: {
        const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        g_pressedButton = CaptionButtonAt(hwnd, pt);
        // Capturing the mouse brings the release here even when it happens outside the window, so
        // a press cannot stay stuck.
        if (g_pressedButton >= 0) {
            ::SetCapture(hwnd);
            g_hotButton = -2; // repaint as pressed
            SetHotButton(hwnd, g_pressedButton);
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        // The press is copied and cleared before the capture is released: ReleaseCapture sends
        // WM_CAPTURECHANGED at once, and that handler would take a press still set for a cancelled
        // one.
        const int i = g_pressedButton;
        g_pressedButton = -1;
        if (::GetCapture() == hwnd)
            ::ReleaseCapture();
        g_hotButton = -2;
        SetHotButton(hwnd, CaptionButtonAt(hwnd, pt));
        // A click counts only when press and release hit the same button; sliding off before
        // letting go cancels it.
        if (i >= 0 && i == CaptionButtonAt(hwnd, pt)) {
            UINT nCommand = kCaptionCommands[i];
            // The middle button serves both ways: on a maximised frame it restores. The command is
            // posted, so that closing destroys the window after this handler has returned.
            if (nCommand == SC_MAXIMIZE && ::IsZoomed(hwnd))
                nCommand = SC_RESTORE;
            ::PostMessageW(hwnd, WM_SYSCOMMAND, nCommand, 0);
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Reached with a press still set only when something else took the capture; the press is
        // dropped without running its command.
        if (g_pressedButton >= 0) {
            g_pressedButton = -1;
            g_hotButton = -2;
            SetHotButton(hwnd, -1);
        }
        break;
    case WM_SIZE:
        // Sizes that arrive during CreateWindowExW come before the attach and are skipped; main
        // shapes the window once afterwards.
        if (g_frame.GetSafeHwnd()) {
            // The region covers the whole window with its borders, so the window rectangle is
            // measured, not the client area.
            CRect r;
            ::GetWindowRect(hwnd, &r);
            CVizoVisualManager::GetActive()->OnSetWindowRegion(&g_frame, r.Width(), r.Height());
        }
        break;
    case WM_NCPAINT: {
        // The list stays empty because the caption buttons are painted in the client area. If the
        // manager declines, the default frame is drawn.
        CObList buttons;
        if (g_frame.GetSafeHwnd() && CVizoVisualManager::GetActive()->OnDrawFrameNonClientArea(&g_frame, buttons, CRect()))
            return 0;
        break;
    }
    case WM_NCACTIVATE:
        // Stored before the manager is asked, since WM_PAINT picks the strip's colours from it and
        // a later manager is told of it.
        g_bFrameActive = wParam != 0;
        // The redraw takes in the client area as well as the border, because the caption strip
        // lies there. Returning TRUE lets the activation change go ahead.
        if (g_frame.GetSafeHwnd() && CVizoVisualManager::GetActive()->OnNcActivate(&g_frame, static_cast<BOOL>(wParam))) {
            ::RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
            return TRUE;
        }
        break;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        {
            CPaintDC dc(CWnd::FromHandle(hwnd));
            CRect rc;
            ::GetClientRect(hwnd, &rc);
            CVizoGlobalData& gd = VIZOGetGlobalData();
            dc.FillSolidRect(rc, gd.m_clrBtnFace);
            // The ribbon's caption strip with its caption buttons.
            const CRect rectCaption(0, 0, rc.right, kCaptionHeight);
            dc.FillSolidRect(rectCaption, g_bFrameActive ? gd.m_clrActiveCaption : gd.m_clrInactiveCaption);
            // One button object is refilled for each of the three, so every field the drawing
            // depends on must be set again on each pass.
            CVizoRibbonCaptionButton b;
            for (int i = 0; i < 3; i++) {
                b.m_rect = CaptionButtonRect(hwnd, i);
                b.m_nID = kCaptionCommands[i] == SC_MAXIMIZE && ::IsZoomed(hwnd) ? SC_RESTORE : kCaptionCommands[i];
                b.m_bIsHighlighted = i == g_hotButton;
                // A held button looks pressed only while the mouse is over it, which shows whether
                // letting go would run it.
                b.m_bIsPressed = i == g_hotButton && i == g_pressedButton;
                CVizoVisualManager::GetActive()->OnDrawRibbonCaptionButton(&dc, &b);
            }
            dc.SetTextColor(g_bFrameActive ? gd.m_clrCaptionText : gd.m_clrInactiveCaptionText);
            dc.SetBkMode(TRANSPARENT);
            dc.SelectObject(&gd.m_fontRegular);
            // Keeps 100 pixels free on the right: 90 for the buttons and 10 before them.
            CRect rt(8, 0, rc.right - 100, kCaptionHeight);
            dc.DrawText(CString(L"Ribbon-caption frame"), rt, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
        return 0;
    }
    case WM_DESTROY:
        VIZOGetFrameList().Remove(hwnd);
        // The window is already being destroyed, so the wrapper lets go of the handle without
        // acting on it; messages that still arrive find a null handle and skip the manager.
        g_frame.Detach();
        if (--g_open == 0)
            ::PostQuitMessage(0);
        return 0;
    default:
        // A new manager knows nothing of the frame: it would draw every
        // frame active and unshaped until the next activation.
        if (msg == VIZOMSG_DOVO_CHANGEVISUALMANAGER && g_frame.GetSafeHwnd()) {
            CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
            // Repeats to the new manager what WM_NCACTIVATE and WM_SIZE had told the old one.
            pVM->OnNcActivate(&g_frame, g_bFrameActive);
            CRect r;
            ::GetWindowRect(hwnd, &r);
            pVM->OnSetWindowRegion(&g_frame, r.Width(), r.Height());
            return 0;
        }
        break;
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace

int main(int argc, char** argv)
{
    bool xp = false;
    if (!DemoStartUp(argc, argv, &xp))
        return 1;
    // Declared before the scope that registers it and so destroyed after it; both last until main
    // ends, as the manager may ask during any message.
    CDemoFrameServices services;
    CVizoNeighbourScope<CVizoFrameCaptionServices> scope(services);
    VIZORegisterThemes();
    // Stops one short of the end so that argv[i + 1] exists. An unknown name leaves the default
    // look, and the last valid --look wins.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--look") == 0)
            for (int l = 0; l < static_cast<int>(std::size(kLooks)); ++l)
                if (std::strcmp(argv[i + 1], kLooks[l].name) == 0)
                    g_look = l;
    (void)xp;
    // The look is applied before any window exists, so a manager is active when the first messages
    // arrive.
    ApplyLook();
    vizo_sheet::CThemeSheet sheet;
    g_sheet = &sheet;

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = SheetProc;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"VizoThemeSheetDemo";
    ::RegisterClassExW(&wc);
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = L"VizoRibbonFrameDemo";
    ::RegisterClassExW(&wc);

    // Starts as the wanted client size and is grown by the borders and caption; left and top turn
    // negative, which is why the size is taken as differences.
    RECT r{0, 0, vizo_sheet::kSheetWidth, vizo_sheet::kSheetHeight};
    ::AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
    g_sheetWnd = ::CreateWindowExW(0, L"VizoThemeSheetDemo", L"Theme sheet", WS_OVERLAPPEDWINDOW, 20, 20,
                                   r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    // The sheet starts at y 20, so adding 50 to its height leaves 30 pixels between it and the
    // frame.
    g_frameWnd = ::CreateWindowExW(0, L"VizoRibbonFrameDemo", L"Ribbon-caption frame", WS_OVERLAPPEDWINDOW, 40,
                                   r.bottom - r.top + 50, 420, 220, nullptr, nullptr, nullptr, nullptr);
    if (!g_sheetWnd || !g_frameWnd)
        return 1;
    g_open = 2;
    // From here on FrameProc passes sizes, activation and border painting to the manager.
    g_frame.Attach(g_frameWnd);
    VIZOGetFrameList().Add(g_frameWnd); // told of look switches and redrawn by them
    UpdateTitle();
    ::ShowWindow(g_frameWnd, SW_SHOW);
    CRect rw;
    ::GetWindowRect(g_frameWnd, &rw);
    CVizoVisualManager::GetActive()->OnSetWindowRegion(&g_frame, rw.Width(), rw.Height());
    ::UpdateWindow(g_frameWnd);
    ::ShowWindow(g_sheetWnd, SW_SHOW);
    ::UpdateWindow(g_sheetWnd);
    MSG msg;
    // Ends on WM_QUIT, which gives 0, and also on an error, which gives -1.
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    CVizoVisualManager::DestroyActive(FALSE);
    return 0;
}
