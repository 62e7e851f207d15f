// The "Static" window class: text formats, notifications and painting.
#include "ControlTestFixture.h"

#include "StaticControl.h"
#include "WinGdi.h"

namespace {

// Adds pixel sampling to the shared control fixture, so the painting checks can compare a single
// point with an expected COLORREF.
class StaticTest : public ControlTest {
protected:
    // Returns one client pixel as a COLORREF. The captured rows hold red in bits 16-23 and blue in
    // the low byte, the reverse of COLORREF, so the channels are rebuilt: 0x00FF0000 becomes
    // RGB(255, 0, 0), which is 0x000000FF. x and y index the image directly and must lie inside
    // it.
    static COLORREF PixelAt(HWND h, int x, int y)
    {
        // Delivers any pending WM_PAINT now, so the capture shows current content and a parent
        // hook still installed can answer the colour request.
        UpdateWindow(h);
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(h, img));
        const DWORD p = img.Row(y)[x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
};

TEST_F(StaticTest, StylesMapOntoDrawTextFormats)
{
    // Plain left, centre and right text wraps. Each ellipsis style, and SS_CENTERIMAGE, drops
    // DT_WORDBREAK. DT_LEFT is zero, so it only documents the first row.
    struct {
        DWORD style;
        UINT format;
    } cases[] = {
        {SS_LEFT, DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS},
        {SS_CENTER | SS_NOPREFIX, DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX},
        {SS_RIGHT, DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS},
        {SS_SIMPLE, DT_SINGLELINE},
        {SS_LEFTNOWORDWRAP, DT_EXPANDTABS},
        {SS_LEFT | SS_ENDELLIPSIS, DT_EXPANDTABS | DT_END_ELLIPSIS},
        {SS_LEFT | SS_PATHELLIPSIS, DT_EXPANDTABS | DT_PATH_ELLIPSIS},
        {SS_LEFT | SS_WORDELLIPSIS, DT_EXPANDTABS | DT_WORD_ELLIPSIS},
        {SS_LEFT | SS_CENTERIMAGE, DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER},
    };
    for (auto& c : cases)
        EXPECT_EQ(CStaticControl::TextFormat(c.style), c.format) << std::hex << c.style;
}

TEST_F(StaticTest, NotifyStyleDecidesWhoGetsTheMouse)
{
    HWND quiet = Make(L"Static", L"label", SS_LEFT, 10, 10, 100, 20, 1);
    HWND loud = Make(L"Static", L"link", SS_LEFT | SS_NOTIFY, 10, 40, 100, 20, 2);
    EXPECT_EQ(SendMessageW(quiet, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    Click(quiet, 5, 5);
    Click(loud, 5, 5);
    EXPECT_TRUE(CodesFrom(quiet).empty());
    // The comparison is exact, so it comes before EnableWindow, which provokes a further
    // notification.
    EXPECT_EQ(CodesFrom(loud), (std::vector<int>{STN_CLICKED}));
    EnableWindow(loud, FALSE);
    EXPECT_EQ(CountCode(loud, STN_DISABLE), 1);
    wchar_t cls[16];
    GetClassNameW(quiet, cls, 16);
    EXPECT_STREQ(cls, L"Static");
}

TEST_F(StaticTest, PaintsWithTheParentsBrushAndShapes)
{
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Returning true makes r the parent's answer; here that is the brush the control should fill
    // with. The lambda refers to the local brush handle, so it is removed once the check is done.
    ParentHook() = [&](UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg != WM_CTLCOLORSTATIC)
            return false;
        r = reinterpret_cast<LRESULT>(red);
        return true;
    };
    HWND text = Make(L"Static", L"", SS_LEFT, 10, 10, 50, 20, 1);
    // The control has no text, so its centre shows only background.
    EXPECT_EQ(PixelAt(text, 25, 10), RGB(255, 0, 0));
    ParentHook() = nullptr;

    HWND black = Make(L"Static", L"", SS_BLACKRECT, 70, 10, 20, 20, 2);
    EXPECT_EQ(PixelAt(black, 10, 10), GetSysColor(COLOR_WINDOWFRAME));
    HWND frame = Make(L"Static", L"", SS_GRAYFRAME, 100, 10, 20, 20, 3);
    // x = 0 at mid-height lies on the frame line itself, not in the interior.
    EXPECT_EQ(PixelAt(frame, 0, 10), GetSysColor(COLOR_BTNSHADOW));

    // A bitmap static shows its bitmap from the top-left corner.
    HDC screen = GetDC(nullptr);
    // Made from the screen DC because a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that could not hold blue.
    HBITMAP bmp = CreateCompatibleBitmap(screen, 8, 8);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, bmp);
    RECT all{0, 0, 8, 8};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(mem, &all, blue);
    // A bitmap can be selected into only one DC at a time, so it is released here before the
    // control has to draw it.
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    HWND image = Make(L"Static", L"", SS_BITMAP, 130, 10, 20, 20, 4);
    // The reply is the previous image, and a new control has none.
    EXPECT_EQ(SendMessageW(image, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp)), 0);
    EXPECT_EQ(SendMessageW(image, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bmp));
    EXPECT_EQ(PixelAt(image, 3, 3), RGB(0, 0, 255));
    RECT rc;
    GetClientRect(image, &rc);
    EXPECT_EQ(rc.right, 8); // sized to the image
    EXPECT_EQ(rc.bottom, 8);
    // The bitmap must outlive this control, since the next one shows it too; the test deletes it
    // at the end.
    DestroyWindow(image);
    // Centred images keep the control's size and sit in its middle.
    HWND centred = Make(L"Static", L"", SS_BITMAP | SS_CENTERIMAGE, 130, 40, 20, 20, 5);
    SendMessageW(centred, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp));
    GetClientRect(centred, &rc);
    EXPECT_EQ(rc.right, 20);
    // The 8-pixel image starts at (20 - 8) / 2 = 6 and covers 6 to 13 on both axes, so 10 is
    // inside and 2 is outside.
    EXPECT_EQ(PixelAt(centred, 10, 10), RGB(0, 0, 255));
    EXPECT_NE(PixelAt(centred, 2, 2), RGB(0, 0, 255));
    DestroyWindow(centred);
    DeleteObject(bmp);
    DeleteObject(blue);
    DestroyWindow(text);
    DeleteObject(red);
}

} // namespace

namespace {

class StaticImageTest : public ControlTest {};

TEST_F(StaticImageTest, ImageSizingStyles)
{
    HBITMAP bmp = SolidBitmap(8, 8, RGB(0, 0, 255));
    const COLORREF blue = RGB(0, 0, 255);
    struct CASE {
        DWORD style;
        int cx, cy;     // the control's client size after the image is set
        // An unscaled image gives 8 * 8 = 64 pixels; one stretched over the control gives 30 * 20
        // = 600. The exact count tells stretching from mere placement.
        int blueCount;  // blue pixels in the control
    } cases[] = {
        {SS_BITMAP, 8, 8, 64},                                       // the control takes the image's size
        {SS_BITMAP | SS_CENTERIMAGE, 30, 20, 64},                    // the image sits in the middle
        {SS_BITMAP | SS_REALSIZECONTROL, 30, 20, 600},               // the image fills the control
        {SS_BITMAP | SS_REALSIZECONTROL | SS_REALSIZEIMAGE, 30, 20, 64}, // its own size, in the corner
    };
    int id = 10;
    for (const CASE& c : cases) {
        HWND h = Make(L"Static", L"", c.style, 10, 10, 30, 20, id++);
        SendMessageW(h, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp));
        RECT rc;
        GetClientRect(h, &rc);
        EXPECT_EQ(rc.right, c.cx) << c.style;
        EXPECT_EQ(rc.bottom, c.cy) << c.style;
        // The rectangle keeps the created 30 by 20 size, even for the first row, where the control
        // has shrunk to 8 by 8.
        EXPECT_EQ(CountColor(h, RECT{0, 0, 30, 20}, blue), c.blueCount) << c.style;
        DestroyWindow(h);
    }
    DeleteObject(bmp);
}

TEST_F(StaticImageTest, OwnerDrawAndFrames)
{
    std::vector<DRAWITEMSTRUCT> drawn;
    ParentHook() = [&](UINT msg, WPARAM, LPARAM l, LRESULT& r) {
        if (msg != WM_DRAWITEM)
            return false;
        // Copied by value because the structure behind lParam is only good while the message is
        // being handled.
        drawn.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(l));
        r = TRUE;
        return true;
    };
    HWND od = Make(L"Static", L"", SS_OWNERDRAW, 10, 10, 40, 20, 33);
    UpdateWindow(od);
    // Stops the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().CtlType, static_cast<UINT>(ODT_STATIC));
    EXPECT_EQ(drawn.back().CtlID, 33u);
    // The item rectangle is in client coordinates, so its right edge equals the width, whatever
    // the control's position.
    EXPECT_EQ(drawn.back().rcItem.right, 40);
    ParentHook() = nullptr;
    // Frames and rectangles in the system colours.
    struct CASE {
        DWORD style;
        // Filled rectangles are sampled inside, frames on their left edge. The etched frame needs
        // two points: shadow at x = 0 and highlight at x = 1.
        POINT at;
        COLORREF colour;
    } cases[] = {
        {SS_BLACKRECT, {10, 10}, GetSysColor(COLOR_WINDOWFRAME)},
        {SS_GRAYRECT, {10, 10}, GetSysColor(COLOR_BTNSHADOW)},
        {SS_WHITERECT, {10, 10}, GetSysColor(COLOR_WINDOW)},
        {SS_WHITEFRAME, {0, 10}, GetSysColor(COLOR_WINDOW)},
        {SS_ETCHEDFRAME, {0, 10}, GetSysColor(COLOR_BTNSHADOW)},
        {SS_ETCHEDFRAME, {1, 10}, GetSysColor(COLOR_BTNHIGHLIGHT)},
        {SS_ETCHEDHORZ, {10, 0}, GetSysColor(COLOR_BTNSHADOW)},
    };
    int id = 40;
    for (const CASE& c : cases) {
        // Each control is destroyed before the next is made in the same place, so none covers
        // another when sampled.
        HWND h = Make(L"Static", L"", c.style, 60, 10, 30, 20, id++);
        EXPECT_EQ(Pixel(h, c.at.x, c.at.y), c.colour) << c.style;
        DestroyWindow(h);
    }
}

} // namespace
