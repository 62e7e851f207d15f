// A small program on the window system, the drawing layer and the X11 back
// end: a framed top-level window with child windows (one nested), an owned
// popup and a timer that changes what the popup shows. The nested child is a
// label drawn with DrawText; the right panel draws a rectangle, an ellipse and
// a wide line below it. Tests run it under Xvfb and look at a screenshot; by
// hand: `x11_window_demo [--display :N] [--stay]`.
//
// It prints one line when the timer has repainted the popup:
//   ready client=L,T,R,B popup=L,T,R,B
// (screen rectangles), then one line per event a test looks for:
//   clicked            a panel took a left click and repainted itself
//   char N             the frame received the character N
//   moved L,T          a move of the frame ended at L,T
// and ends when the top-level window is closed.
#include "DeviceContext.h"
#include "WinGdi.h"
#include "WinUser.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

constexpr UINT_PTR kTimerId = 1;
constexpr int kTicksBeforeReady = 3;

const COLORREF kLeftPanel = RGB(30, 60, 200);
const COLORREF kRightPanel = RGB(40, 170, 60);
const COLORREF kInner = RGB(240, 200, 20);
const COLORREF kPopupBefore = RGB(230, 120, 20);
const COLORREF kPopupAfter = RGB(20, 200, 220);
const COLORREF kClicked = RGB(150, 40, 160);

// The label and the shapes, in the panels' client coordinates; the screenshot
// test knows the same values.
constexpr int kShapesId = 1, kLabelId = 2;
const COLORREF kLabelText = RGB(128, 0, 64);
const RECT kShapeRect = {20, 110, 80, 160};    // black pen, white brush
const RECT kShapeEllipse = {100, 110, 160, 170}; // blue pen, red brush
const POINT kShapeLine[2] = {{20, 190}, {150, 190}}; // magenta, 3 pixels wide

HWND g_hFrame = nullptr;
HWND g_hPopup = nullptr;
int g_nTicks = 0;
bool g_bStay = false;

void DrawLabel(HDC hdc, const RECT& rc)
{
    LOGFONTW lf{};
    lf.lfHeight = -16;
    lf.lfWeight = FW_BOLD;
    wcscpy(lf.lfFaceName, L"Segoe UI");
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ oldFont = SelectObject(hdc, font);
    SetTextColor(hdc, kLabelText);
    SetBkMode(hdc, TRANSPARENT);
    RECT text = rc;
    DrawTextW(hdc, L"Hello from GDI", -1, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    SelectObject(hdc, oldFont);
    DeleteObject(font);
}

void DrawShapes(HDC hdc)
{
    HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    HPEN magenta = CreatePen(PS_SOLID, 3, RGB(255, 0, 255));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldPen = SelectObject(hdc, black);
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    Rectangle(hdc, kShapeRect.left, kShapeRect.top, kShapeRect.right, kShapeRect.bottom);
    SelectObject(hdc, blue);
    SelectObject(hdc, red);
    Ellipse(hdc, kShapeEllipse.left, kShapeEllipse.top, kShapeEllipse.right, kShapeEllipse.bottom);
    SelectObject(hdc, magenta);
    MoveToEx(hdc, kShapeLine[0].x, kShapeLine[0].y, nullptr);
    LineTo(hdc, kShapeLine[1].x, kShapeLine[1].y);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(black);
    DeleteObject(blue);
    DeleteObject(magenta);
    DeleteObject(red);
}

void FillClient(HWND hWnd, COLORREF color)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);
    RECT rc;
    GetClientRect(hWnd, &rc);
    PlatformFillDC(hdc, rc, color);
    if (GetDlgCtrlID(hWnd) == kLabelId)
        DrawLabel(hdc, rc);
    else if (GetDlgCtrlID(hWnd) == kShapesId)
        DrawShapes(hdc);
    EndPaint(hWnd, &ps);
}

LRESULT PanelProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        FillClient(hWnd, static_cast<COLORREF>(GetWindowLongPtrW(hWnd, GWLP_USERDATA)));
        return 0;
    }
    if (msg == WM_LBUTTONDOWN) {
        SetWindowLongPtrW(hWnd, GWLP_USERDATA, static_cast<LONG_PTR>(kClicked));
        InvalidateRect(hWnd, nullptr, TRUE);
        UpdateWindow(hWnd);
        std::printf("clicked\n");
        std::fflush(stdout);
        return 0;
    }
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

LRESULT PopupProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        FillClient(hWnd, g_nTicks >= kTicksBeforeReady ? kPopupAfter : kPopupBefore);
        return 0;
    }
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

void PrintReady()
{
    RECT client, popup;
    GetClientRect(g_hFrame, &client);
    MapWindowPoints(g_hFrame, nullptr, reinterpret_cast<LPPOINT>(&client), 2);
    GetWindowRect(g_hPopup, &popup);
    std::printf("ready client=%ld,%ld,%ld,%ld popup=%ld,%ld,%ld,%ld\n", static_cast<long>(client.left), static_cast<long>(client.top),
                static_cast<long>(client.right), static_cast<long>(client.bottom), static_cast<long>(popup.left),
                static_cast<long>(popup.top), static_cast<long>(popup.right), static_cast<long>(popup.bottom));
    std::fflush(stdout);
}

LRESULT FrameProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_TIMER:
        if (wParam == kTimerId && ++g_nTicks == kTicksBeforeReady) {
            InvalidateRect(g_hPopup, nullptr, TRUE);
            UpdateWindow(g_hPopup);
            if (!g_bStay)
                KillTimer(hWnd, kTimerId);
            PrintReady();
        }
        return 0;
    case WM_CHAR:
        std::printf("char %u\n", static_cast<unsigned>(wParam));
        std::fflush(stdout);
        return 0;
    case WM_EXITSIZEMOVE: {
        RECT rc;
        GetWindowRect(hWnd, &rc);
        std::printf("moved %ld,%ld\n", static_cast<long>(rc.left), static_cast<long>(rc.top));
        std::fflush(stdout);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hWnd, msg, wParam, lParam);
    }
}

HWND CreatePanel(HWND hParent, int x, int y, int cx, int cy, COLORREF color, int id = 0)
{
    HWND h = CreateWindowExW(0, L"LumbrDemoPanel", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, x, y, cx, cy, hParent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    SetWindowLongPtrW(h, GWLP_USERDATA, static_cast<LONG_PTR>(color));
    InvalidateRect(h, nullptr, TRUE);
    return h;
}

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
        else if (std::strcmp(argv[i], "--stay") == 0)
            g_bStay = true;
    }
    std::unique_ptr<CWindowBackend> backend = CreateX11Backend(display);
    if (!backend) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 2;
    }
    if (!PlatformSetWindowBackend(std::move(backend))) {
        std::fprintf(stderr, "the window system refused the back end\n");
        return 3;
    }

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = L"LumbrDemoFrame";
    RegisterClassExW(&wc);
    wc.lpfnWndProc = PanelProc;
    wc.lpszClassName = L"LumbrDemoPanel";
    RegisterClassExW(&wc);
    wc.lpfnWndProc = PopupProc;
    wc.lpszClassName = L"LumbrDemoPopup";
    RegisterClassExW(&wc);

    g_hFrame = CreateWindowExW(0, L"LumbrDemoFrame", L"Lumbr X11 demo", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 100, 80, 480, 320, nullptr,
                               nullptr, nullptr, nullptr);
    if (!g_hFrame)
        return 4;
    RECT rc;
    GetClientRect(g_hFrame, &rc);
    const int half = (rc.right - 30) / 2;
    CreatePanel(g_hFrame, 10, 10, half, rc.bottom - 20, kLeftPanel);
    HWND hRight = CreatePanel(g_hFrame, 20 + half, 10, half, rc.bottom - 20, kRightPanel, kShapesId);
    CreatePanel(hRight, 20, 20, half - 40, 60, kInner, kLabelId);

    g_hPopup = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"LumbrDemoPopup", L"", WS_POPUP | WS_BORDER, 640, 140, 160, 100,
                               g_hFrame, nullptr, nullptr, nullptr);
    ShowWindow(g_hFrame, SW_SHOW);
    UpdateWindow(g_hFrame);
    ShowWindow(g_hPopup, SW_SHOWNOACTIVATE);
    SetTimer(g_hFrame, kTimerId, 100, nullptr);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
