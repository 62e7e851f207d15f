/*
 * Paints a fixed test scene and hosts it in a plain Win32 window. The test images (two strips of
 * shapes and a button skin) are computed pixel by pixel, so the scene needs no image files. They
 * are built once, together with two fonts, on the first call to Shared(), and later paints use
 * them again. PaintScene lays down the background and then runs the section painters, each at
 * fixed coordinates. CreateDemoWindow registers the class, makes the window and stores its shadow
 * windows in a map keyed by HWND; DemoProc paints through a memory DC, keeps the shadows in step
 * and removes the map entry on WM_DESTROY.
 */
#include "VizoDrawDemo.h"

#include "VizoAlphaDC.h"
#include "VizoControlRenderer.h"
#include "VizoDrawManager.h"
#include "VizoGdiSelectors.h"
#include "VizoGlobalData.h"
#include "VizoMemDC.h"
#include "VizoMenuImages.h"
#include "VizoShadowManager.h"
#include "VizoToolBarImages.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <functional>
#include <map>
#include <memory>

namespace vizo_demo {
namespace {

// InShape has its centre (8, 8) and radii written for this size, so a new cell size needs new
// numbers there too.
constexpr int kCell = 16;
constexpr int kShapes = 4;

// Coverage (0..1) of a pixel by a shape, from 4 x 4 samples.
double Coverage(int x, int y, const std::function<bool(double, double)>& inside)
{
    // The samples sit at 0.125, 0.375, 0.625 and 0.875 within the pixel on each axis. A pixel with
    // 4 of its 16 samples inside gives 0.25.
    int n = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            n += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
    return n / 16.0;
}

// The four test shapes of a 16 x 16 cell: circle, rounded square, triangle, diamond.
bool InShape(int shape, double x, double y)
{
    const double cx = 8, cy = 8;
    // x and y are relative to the cell, not to the strip, so callers reduce x modulo kCell first.
    switch (shape) {
    case 0: return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= 6.5 * 6.5;
    case 1: {
        // The distance is measured from an inner square of half side 3.5, and points up to 3 away
        // count as inside. The straight sides thus lie 6.5 from the centre and the corners get
        // radius 3.
        const double dx = std::max(std::fabs(x - cx) - 3.5, 0.0), dy = std::max(std::fabs(y - cy) - 3.5, 0.0);
        return dx * dx + dy * dy <= 3.0 * 3.0;
    }
    // The apex is at y = 2. The half width grows by 0.55 per row to 12 * 0.55 = 6.6 at the base, y
    // = 14.
    case 2: return y >= 2 && y <= 14 && std::fabs(x - cx) <= (y - 2) * 0.55;
    default: return std::fabs(x - cx) + std::fabs(y - cy) <= 7;
    }
}

const COLORREF kShapeColor[kShapes] = {RGB(220, 40, 40), RGB(40, 170, 70), RGB(40, 90, 220), RGB(240, 150, 20)};

// A 32-bit strip of the four shapes with soft edges (straight alpha).
HBITMAP MakeStrip32()
{
    void* bits = nullptr;
    HBITMAP hbm = CVizoDrawManager::CreateBitmap32(CSize(kCell * kShapes, -kCell), &bits);
    auto* px = static_cast<DWORD*>(bits);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell * kShapes; ++x) {
            const int shape = x / kCell;
            const double k = Coverage(x % kCell, y, [shape](double u, double v) { return InShape(shape, u, v); });
            const COLORREF c = kShapeColor[shape];
            // Alpha goes in the top byte and the colour is stored unscaled: half coverage gives
            // alpha 127 (127.5 cut down) with the full shape colour. Pixels outside a shape still
            // carry its colour, at alpha 0.
            px[y * kCell * kShapes + x] = (static_cast<DWORD>(k * 255) << 24) | (GetRValue(c) << 16) |
                                          (GetGValue(c) << 8) | GetBValue(c);
        }
    return hbm;
}

// The same shapes as an 8-bit palette strip, magenta where nothing is.
HBITMAP MakeStrip8()
{
    // A header directly followed by 256 colours has the layout of a BITMAPINFO with a full
    // palette, which is what the cast below depends on.
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD colors[256];
    } bmi{};
    bmi.h.biSize = sizeof(BITMAPINFOHEADER);
    bmi.h.biWidth = kCell * kShapes;
    // A negative height makes the DIB top-down, so row y starts at y * stride from the top.
    bmi.h.biHeight = -kCell;
    bmi.h.biPlanes = 1;
    bmi.h.biBitCount = 8;
    bmi.h.biClrUsed = 256;
    // Entry 0 is the background and has to stay equal to the transparent colour that Shared()
    // sets. RGBQUAD lists blue first, so the shape colours below are given as blue, green, red.
    bmi.colors[0] = {255, 0, 255, 0};
    for (int i = 0; i < kShapes; ++i)
        bmi.colors[i + 1] = {GetBValue(kShapeColor[i]), GetGValue(kShapeColor[i]), GetRValue(kShapeColor[i]), 0};
    // Entry 5 is the black outline, the first index after the four shape colours.
    bmi.colors[5] = {0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&bmi), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!hbm)
        return nullptr;
    // DIB rows are padded to a multiple of 4 bytes. A row of 64 pixels needs no padding, but
    // another width could.
    const int stride = (kCell * kShapes + 3) & ~3;
    auto* p = static_cast<BYTE*>(bits);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell * kShapes; ++x) {
            const int shape = x / kCell;
            const double u = x % kCell + 0.5, v = y + 0.5;
            BYTE index = 0;
            // A pixel inside the shape takes the shape's colour only if its four direct neighbours
            // are inside too; otherwise it becomes outline. In the circle's row 8, pixel 2 is
            // inside (30.5 <= 42.25) but pixel 1 is not (42.5), so pixel 2 gets index 5. Only
            // pixel centres are tested, which leaves hard edges.
            if (InShape(shape, u, v))
                index = static_cast<BYTE>(InShape(shape, u - 1, v) && InShape(shape, u + 1, v) && InShape(shape, u, v - 1) &&
                                                  InShape(shape, u, v + 1)
                                              ? shape + 1
                                              : 5);
            p[y * stride + x] = index;
        }
    return hbm;
}

// A skin of three 20 x 20 button states stacked: rounded border, gradient face.
HBITMAP MakeSkin()
{
    const int side = 20;
    void* bits = nullptr;
    HBITMAP hbm = CVizoDrawManager::CreateBitmap32(CSize(side, -3 * side), &bits);
    auto* px = static_cast<DWORD*>(bits);
    const COLORREF tops[3] = {RGB(250, 250, 252), RGB(255, 244, 204), RGB(255, 214, 140)};
    const COLORREF bottoms[3] = {RGB(214, 220, 232), RGB(255, 214, 120), RGB(250, 170, 60)};
    const COLORREF borders[3] = {RGB(120, 130, 150), RGB(200, 150, 40), RGB(170, 100, 20)};
    for (int s = 0; s < 3; ++s)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                // Tests a rounded square with a core of half side 6 and a margin of 4 - inset.
                // Inset 0 reaches the full half side of 10 and inset 1 reaches 9, so the ring
                // between them is a border one pixel wide.
                const auto inRound = [&](double u, double v, double inset) {
                    const double r = 4 - inset;
                    const double dx = std::max(std::fabs(u - side / 2.0) - (side / 2.0 - 4), 0.0);
                    const double dy = std::max(std::fabs(v - side / 2.0) - (side / 2.0 - 4), 0.0);
                    return dx * dx + dy * dy <= r * r;
                };
                const double outer = Coverage(x, y, [&](double u, double v) { return inRound(u, v, 0); });
                const double inner = Coverage(x, y, [&](double u, double v) { return inRound(u, v, 1); });
                // Dividing by side - 1 makes the ratio exactly 0 in the first row and 1 in the
                // last.
                const COLORREF face = CVizoDrawManager::InterpolateColor(tops[s], bottoms[s], y / (side - 1.0));
                // The ratio is the face's share of the covered area: 0 in the border ring, 1 well
                // inside, and between them on the curved corners. Pixels with no coverage take 0,
                // which avoids dividing by zero.
                const COLORREF c = CVizoDrawManager::InterpolateColor(borders[s], face, outer > 0 ? inner / outer : 0);
                // The states lie one below another, so state 2, row 5 starts at pixel (2 * 20 + 5)
                // * 20 = 900.
                px[(s * side + y) * side + x] =
                    (static_cast<DWORD>(outer * 255) << 24) | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            }
    return hbm;
}

struct Resources {
    CVizoToolBarImages strip32;
    CVizoToolBarImages strip8;
    CVizoControlRenderer skin;
    CFont label;
    CFont bold;
};

Resources& Shared()
{
    static std::unique_ptr<Resources> r;
    if (!r) {
        r = std::make_unique<Resources>();
        r->strip32.SetImageSize(CSize(kCell, kCell));
        HBITMAP s32 = MakeStrip32();
        r->strip32.AddImage(s32, TRUE);
        ::DeleteObject(s32);
        r->strip8.SetImageSize(CSize(kCell, kCell));
        HBITMAP s8 = MakeStrip8();
        r->strip8.AddImage(s8, TRUE);
        ::DeleteObject(s8);
        // This is palette entry 0 of MakeStrip8. The 32-bit strip gets no such colour because its
        // alpha channel already marks the background.
        r->strip8.SetTransparentColor(RGB(255, 0, 255));
        HBITMAP skin = MakeSkin();
        // The first rectangle is the topmost state. The 5 pixel corners are larger than the skin's
        // corner radius of 4, so the curves lie wholly within the corner pieces and the stretched
        // parts hold only straight edges.
        r->skin.Create(CVizoControlRendererParams(skin, 0xFF000000u, CRect(0, 0, 20, 20), CRect(5, 5, 5, 5)));
        ::DeleteObject(skin);
        LOGFONTW lf{};
        lf.lfHeight = -11;
        // At most LF_FACESIZE - 1 characters are copied into a zeroed structure, so the name stays
        // terminated. The bold font below reuses the structure and changes just height and weight.
        std::wcsncpy(lf.lfFaceName, L"Segoe UI", LF_FACESIZE - 1);
        r->label.CreateFontIndirect(&lf);
        lf.lfHeight = -15;
        lf.lfWeight = FW_BOLD;
        r->bold.CreateFontIndirect(&lf);
    }
    return *r;
}

// The first label of the first scene is also what triggers the building of the shared resources.
void Label(CDC& dc, int x, int y, LPCWSTR text)
{
    CVizoFontSelector font(dc, &Shared().label, RGB(40, 40, 40), TRUE);
    dc.TextOut(x, y, text, static_cast<int>(wcslen(text)));
}

void Fill(CDC& dc, const CRect& r, COLORREF c)
{
    CBrush brush(c);
    dc.FillRect(r, &brush);
}

void PaintGradients(CDC& dc, CVizoDrawManager& dm)
{
    Label(dc, 10, 4, L"Gradients: vertical, flat parts, 45\u00B0, 135\u00B0, four colours, two parts");
    dm.FillGradient(CRect(10, 20, 110, 90), RGB(220, 30, 30), RGB(30, 30, 220), TRUE);
    dm.FillGradient(CRect(120, 20, 220, 90), RGB(20, 160, 60), RGB(250, 230, 40), FALSE, 20, 20);
    dm.FillAngleGradient(CRect(230, 20, 330, 90), RGB(250, 140, 20), RGB(20, 30, 120), 45);
    dm.FillAngleGradient(CRect(340, 20, 440, 90), RGB(240, 240, 255), RGB(90, 40, 140), 135);
    dm.Fill4ColorsGradient(CRect(450, 20, 550, 90), RGB(255, 255, 255), RGB(200, 220, 250), RGB(160, 190, 240),
                           RGB(230, 240, 255), TRUE, 40);
    CVizoDrawManager::FillTwoPartGradient(dc, 560, 20, 660, 90, RGB(250, 250, 250), RGB(220, 228, 240),
                                          RGB(200, 212, 232), RGB(240, 244, 250));
    CVizoDrawManager::DrawTwoPartGradientBorder(dc, 670, 20, 750, 90, RGB(60, 60, 60), RGB(120, 120, 160),
                                                RGB(80, 80, 120), RGB(20, 20, 20));
}

void PaintShadowAndAlpha(CDC& dc, CVizoDrawManager& dm)
{
    Label(dc, 10, 98, L"Drop shadow");
    const CRect panel(14, 116, 144, 196);
    Fill(dc, panel, RGB(255, 255, 255));
    dm.DrawShadow(panel, 6, 100, 75);
    Label(dc, 24, 146, L"a panel");

    Label(dc, 170, 98, L"Alpha DC at 0.5");
    const CRect area(170, 116, 330, 196);
    dm.FillGradient(area, RGB(40, 120, 200), RGB(240, 250, 255), FALSE);
    {
        // The block ends the alpha DC's life before the next section is painted. The selectors are
        // declared after it, so they are destroyed first, while the DC they refer to still exists.
        CVizoAlphaDC alpha(dc, CRect(176, 122, 324, 190), 0.5);
        CVizoFontSelector font(alpha, &Shared().bold, RGB(0, 0, 0), TRUE);
        alpha.TextOut(182, 130, L"Half strength", 13);
        CVizoBrushSelector brush(alpha, RGB(200, 0, 0));
        CVizoPenSelector pen(alpha, RGB(90, 0, 0));
        alpha.Ellipse(190, 154, 300, 186);
    }
}

void PaintPrimitives(CDC& dc, CVizoDrawManager& dm)
{
    Label(dc, 350, 98, L"Lines: dash styles 0-4, anti-aliased");
    for (int style = 0; style <= 4; ++style)
        dm.DrawLine(352, 118 + style * 7, 540, 118 + style * 7, RGB(20, 20, 20), style);
    dm.DrawAntialiasedLine(352, 160, 540, 190, RGB(180, 20, 20), 0);
    dm.DrawAntialiasedLine(352, 190, 540, 164, RGB(20, 20, 180), 1);
    dm.DrawAntialiasedLine(560, 116, 580, 196, RGB(20, 120, 20), 0);

    Label(dc, 596, 98, L"Shapes");
    dm.DrawRect(CRect(596, 116, 636, 146), RGB(255, 230, 150), RGB(160, 100, 0));
    // RGB() leaves the top byte zero, so -1 cannot collide with a real colour, white included.
    dm.DrawRect(CRect(644, 116, 684, 146), static_cast<COLORREF>(-1), RGB(0, 0, 160));
    dm.DrawFocusRect(CRect(692, 116, 750, 146), RGB(0, 0, 0));
    dm.DrawEllipse(CRect(596, 152, 640, 196), RGB(150, 200, 255), RGB(0, 60, 160));
    dm.DrawEllipse(CRect(646, 152, 690, 196), static_cast<COLORREF>(-1), RGB(160, 0, 80), 2);
    dm.DrawArc(CRect(696, 152, 740, 196), 0, 270, FALSE, RGB(0, 120, 0));
    dm.DrawArc(CRect(700, 156, 736, 192), 90, 180, TRUE, RGB(200, 100, 0), 3);
    dm.DrawCheckMark(CRect(744, 160, 756, 172), RGB(0, 0, 0), 2);
}

void PaintStrips(CDC& dc)
{
    Label(dc, 10, 206, L"Image strip, 32 and 8 bits: normal, hot, disabled, indeterminate, shadow, inactive");
    Resources& r = Shared();
    CVizoToolBarImages* strips[2] = {&r.strip32, &r.strip8};
    for (int s = 0; s < 2; ++s) {
        const int x0 = 10 + s * 380;
        Label(dc, x0, 222, s == 0 ? L"32 bits" : L"8 bits");
        for (int state = 0; state < 6; ++state) {
            CVizoDrawState ds;
            // When preparation fails, the state's place stays empty, and EndDrawImage is skipped
            // along with the drawing.
            if (!strips[s]->PrepareDrawImage(ds, CSize(0, 0), state == 5))
                continue;
            // Each state is a 2 x 2 block with a pitch of 20. Shape 3 of state 2 in the 8-bit
            // strip lands at x = 390 + 50 + 108 + 20 = 568, y = 242. At most one of the five flags
            // is set, and state 0 sets none.
            for (int i = 0; i < kShapes; ++i)
                strips[s]->Draw(&dc, x0 + 50 + state * 54 + (i % 2) * 20, 222 + (i / 2) * 20, i, state == 1, state == 2,
                                state == 3, state == 4, state == 5);
            strips[s]->EndDrawImage(ds);
        }
    }
}

void PaintGlyphRows(CDC& dc, int top, double scale)
{
    CVizoGlobalData& g = VIZOGetGlobalData();
    const double saved = g.m_dblDPIScale;
    // The scale is global, so it is replaced just for these rows and put back at the end; a return
    // added in between would leave it changed. It has to be set before GetImageSize, because the
    // whole layout follows from that size.
    g.m_dblDPIScale = scale;
    CVizoMenuImages::CleanUp(FALSE);
    const int size = CVizoMenuImages::GetImageSize().cx;
    // Six rows take 6 * step + 5 pixels. The rows starting at 284 must end before the next set at
    // 370, which allows a step of at most 13.
    const int step = size + 3;
    for (int state = 0; state < 6; ++state) {
        // The light grey and white glyphs would hardly show on the pale row colour.
        const bool dark = state == CVizoMenuImages::ImageLtGray || state == CVizoMenuImages::ImageWhite;
        // The width is written for 46 columns with 2 pixels of margin at each end, while the loop
        // below runs to IdCount, so a change in the number of glyphs concerns both.
        const CRect row(10, top + state * (step + 1), 10 + 46 * step + 4, top + state * (step + 1) + step);
        Fill(dc, row, dark ? RGB(52, 60, 84) : RGB(236, 238, 242));
        for (int id = 0; id < CVizoMenuImages::IdCount; ++id)
            CVizoMenuImages::DrawCentered(&dc, id, CRect(12 + id * step, row.top, 12 + id * step + step, row.bottom),
                                          static_cast<CVizoMenuImages::IMAGE_STATE>(state));
    }
    g.m_dblDPIScale = saved;
    CVizoMenuImages::CleanUp(FALSE);
}

void PaintSkins(CDC& dc)
{
    Label(dc, 10, 480, L"Nine-grid skin: three states at several sizes");
    CVizoControlRenderer& skin = Shared().skin;
    struct Piece {
        CRect rect;
        UINT state;
        LPCWSTR text;
    };
    // All pieces come from the same 20 x 20 faces. The narrow tall one and the large one show
    // stretching mainly in height and in both directions.
    const Piece pieces[] = {{CRect(10, 498, 100, 522), 0, L"Normal"},     {CRect(110, 498, 200, 522), 1, L"Hot"},
                            {CRect(210, 498, 400, 534), 2, L"Pressed"},   {CRect(410, 498, 440, 590), 0, L""},
                            {CRect(450, 498, 750, 590), 1, L"A large hot face"}};
    CVizoFontSelector font(dc, &Shared().label, RGB(0, 0, 0), TRUE);
    for (const Piece& p : pieces) {
        skin.Draw(&dc, p.rect, p.state);
        // DrawText takes a pointer to a modifiable rectangle, and p is const, so it works on a
        // copy. DT_VCENTER has effect only together with DT_SINGLELINE.
        CRect text = p.rect;
        dc.DrawText(p.text, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

}  // namespace

void PaintScene(CDC& dc)
{
    // This must come first: the soft edges, the shadow and the half-strength drawing mix with what
    // is already there.
    Fill(dc, CRect(0, 0, kClientWidth, kClientHeight), RGB(246, 246, 246));
    CVizoDrawManager dm(dc);
    PaintGradients(dc, dm);
    PaintShadowAndAlpha(dc, dm);
    PaintPrimitives(dc, dm);
    PaintStrips(dc);
    Label(dc, 10, 268, L"Glyphs in six states at scale 1.0 and 1.5");
    PaintGlyphRows(dc, 284, 1.0);
    PaintGlyphRows(dc, 370, 1.5);
    PaintSkins(dc);
}

namespace {

// The frame's shadow windows, one set per demo window.
struct Frame {
    // Declared before the shadows, which hold a pointer to it, so that it is destroyed after them.
    CWnd wnd;
    std::unique_ptr<CVizoShadowManager> shadows;
};
// An entry lives from the end of CreateDemoWindow until WM_DESTROY. Messages sent while the window
// is still being created find none, so the handlers use find() and not operator[].
std::map<HWND, std::unique_ptr<Frame>>& Frames()
{
    static std::map<HWND, std::unique_ptr<Frame>> frames;
    return frames;
}

LRESULT CALLBACK DemoProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    // Reports the background as erased, which avoids a flash before the scene, with its own
    // background, is copied over.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(hwnd, &ps);
        {
            // One blit per paint: the scene is drawn into the double buffer.
            CRect client;
            ::GetClientRect(hwnd, &client);
            // The memory DC goes out of scope at the closing brace, before EndPaint, while hdc is
            // still valid.
            CVizoMemDC mem(*CDC::FromHandle(hdc), client);
            PaintScene(mem.GetDC());
        }
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_WINDOWPOSCHANGED: {
        auto it = Frames().find(hwnd);
        // The shadows pointer is null if their creation failed.
        if (it != Frames().end() && it->second->shadows) {
            it->second->shadows->Show(::IsWindowVisible(hwnd) && !::IsZoomed(hwnd));
            it->second->shadows->RepositionShadows();
        }
        // DefWindowProcW must still see this message, since it derives WM_SIZE and WM_MOVE from
        // it.
        break;
    }
    case WM_DESTROY: {
        auto it = Frames().find(hwnd);
        if (it != Frames().end()) {
            // The shadows go first because they refer to wnd. Detaching then keeps the wrapper's
            // destructor from acting on a window that is already being destroyed.
            it->second->shadows.reset();
            it->second->wnd.Detach();
            Frames().erase(it);
        }
        // No quit message is posted; the demo program's loop stops by checking IsWindow.
        break;
    }
    default: break;
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

HWND CreateDemoWindow(int x, int y)
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = DemoProc;
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = L"VizoDrawDemo";
        if (!::RegisterClassExW(&wc))
            return nullptr;
        // Set only after success, so a failed registration is tried again on the next call.
        registered = true;
    }
    // Starts as the wanted client area and is widened by the frame. Left and top become negative,
    // so the window size is the difference of the edges, not right and bottom alone.
    RECT r{0, 0, kClientWidth, kClientHeight};
    ::AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND hwnd = ::CreateWindowExW(0, L"VizoDrawDemo", L"Drawing demo", WS_OVERLAPPEDWINDOW, x, y, r.right - r.left,
                                  r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    if (!hwnd)
        return nullptr;
    auto frame = std::make_unique<Frame>();
    frame->wnd.Attach(hwnd);
    frame->shadows = std::make_unique<CVizoShadowManager>(&frame->wnd, TRUE);
    if (!frame->shadows->Create(SIZE{8, 8}))
        frame->shadows.reset();  // no layered windows: a frame without shadows
    // The map takes ownership. Moving the unique_ptr leaves the Frame at its address, so the
    // pointer to wnd held by the shadows stays valid.
    Frames()[hwnd] = std::move(frame);
    return hwnd;
}

}  // namespace vizo_demo
