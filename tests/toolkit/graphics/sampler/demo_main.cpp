// The graphics demo on a real display: the sampler scene and a grid of SVG
// icons painted through the default graphics manager.
//   toolkit_graphics_demo [--display :N] [--kind K] [--icons DIR]
// Prints "ready kind=K" once the window has painted; ends when it is closed.
#include "VizoGraphicsManager.h"
#include "VizoGraphicsSampler.h"
#include "VizoGraphicsStartUp.h"
#include "VizoIconGrid.h"

#include "AfxWin.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kMargin = 10;
// 380 + 20 = 400. The client area becomes 660 x 514: two icon rows of 52 and a last margin of 10
// below the grid top.
constexpr int kGridTop = vizo_sampler::kSamplerHeight + 2 * kMargin;
constexpr int kClientWidth = vizo_sampler::kSamplerWidth + 2 * kMargin;
constexpr int kClientHeight = kGridTop + vizo_sampler::kIconGridHeight + kMargin;

int g_kind = 0;
// The kind the manager reports after painting, kept apart from the requested g_kind. It stays -1
// until a manager has been created.
int g_paintedKind = -1;
std::unique_ptr<vizo_sampler::CIconGrid> g_icons;

LRESULT CALLBACK DemoProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    // Claims the background as erased. The paint clears the whole area itself, so erasing first
    // would only flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(hwnd, &ps);
        CDC dc;
        dc.Attach(hdc);
        std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(g_kind, TRUE));
        if (gm) {
            gm->BindDC(&dc, TRUE);
            // The scene needs an open pass, so nothing is drawn if it cannot start.
            if (gm->BeginDraw()) {
                gm->Clear(CVizoColor(0.97, 0.97, 0.96, 1));
                vizo_sampler::DrawSampler(*gm, kMargin, kMargin);
                if (g_icons)
                    g_icons->Draw(*gm, kMargin, kGridTop);
                gm->EndDraw();
            }
            g_paintedKind = gm->GetType();
        }
        // The device context belongs to BeginPaint and EndPaint. Left attached, the CDC would
        // delete it in its destructor.
        dc.Detach();
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    std::string iconDir = "/usr/share/icons/breeze/apps/48";
    // Stops one short of the end, so an option without a value is ignored.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0)
            display = argv[i + 1];
        else if (std::strcmp(argv[i], "--kind") == 0)
            g_kind = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--icons") == 0)
            iconDir = argv[i + 1];
    }
    auto backend = CreateX11Backend(display);
    // The back end has to be in place before any window is created.
    if (!backend || !PlatformSetWindowBackend(std::move(backend))) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    VIZOGraphicsStartUp();
    g_icons = std::make_unique<vizo_sampler::CIconGrid>(iconDir);

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DemoProc;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"VizoGraphicsDemo";
    if (!::RegisterClassExW(&wc))
        return 1;
    // Grown from client to window size, so that the frame does not eat into the scene.
    RECT r{0, 0, kClientWidth, kClientHeight};
    ::AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND hwnd = ::CreateWindowExW(0, L"VizoGraphicsDemo", L"Graphics manager sampler", WS_OVERLAPPEDWINDOW, 20, 20,
                                  r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    if (!hwnd)
        return 1;
    ::ShowWindow(hwnd, SW_SHOW);
    ::UpdateWindow(hwnd);
    // UpdateWindow has painted synchronously by now, so the kind printed is the one in use. The
    // flush passes the line on at once even when the output is a pipe.
    std::printf("ready kind=%d icons=%d\n", g_paintedKind, g_icons->GetCount());
    std::fflush(stdout);
    MSG msg;
    // GetMessageW gives 0 for the quit message and -1 on failure, and both end the loop.
    while (::IsWindow(hwnd) && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // Frees the bitmaps here instead of during static destruction after main.
    g_icons.reset();
    return 0;
}
