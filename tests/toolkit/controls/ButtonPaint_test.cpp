// The themed button's content layout and its faces, read back as pixels.
#include "ButtonTestFixture.h"

#include "VizoButton.h"
#include "VizoVisualManagerXP.h"

#include <memory>

namespace {

// Saturated colours, so a greyed copy cannot be mistaken for either of them.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A 24-bit picture of one colour, as an image file would load.
HBITMAP Solid(int cx, int cy, COLORREF c)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = cx;
    // The negative height makes a top-down bitmap. The zeroed header also leaves biCompression at
    // BI_RGB.
    bi.bmiHeader.biHeight = -cy;
    bi.bmiHeader.biPlanes = 1;
    // At 24 bits there is no alpha byte, which FillRect would leave at zero in a 32-bit bitmap.
    bi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bmp = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC mem = ::CreateCompatibleDC(nullptr);
    // The old bitmap goes back in before the DC is deleted, because a bitmap can be selected into
    // just one DC at a time and the button must be able to select this one.
    HGDIOBJ old = ::SelectObject(mem, bmp);
    RECT all{0, 0, cx, cy};
    HBRUSH brush = ::CreateSolidBrush(c);
    ::FillRect(mem, &all, brush);
    ::SelectObject(mem, old);
    ::DeleteObject(brush);
    ::DeleteDC(mem);
    return bmp;
}

// Forces a synchronous repaint first, so that a comparison sees the window's present state rather
// than pixels from before a message.
std::vector<DWORD> Capture(HWND h)
{
    ::InvalidateRect(h, nullptr, TRUE);
    ::UpdateWindow(h);
    return WindowPixels(h);
}

class ButtonPaintTest : public ButtonTest {
protected:
    // Places each button at (10, 10) of the parent, so several in one test overlap until they are
    // moved. The button is a local of the test body and is gone before TearDown destroys the
    // parent.
    std::unique_ptr<CVizoButton> Make(LPCTSTR text, DWORD style, int cx = 80, int cy = 24, int id = 100)
    {
        auto p = std::make_unique<CVizoButton>();
        EXPECT_TRUE(p->Create(text, WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 10 + cx, 10 + cy), &m_parent, id));
        Pump();
        return p;
    }
};

TEST_F(ButtonPaintTest, SizeToContentAddsTheImageMargins)
{
    {
        // The text measures 40 x 13 in the default GUI font.
        CClientDC dc(&m_parent);
        // The expected sizes below contain this text extent, so a different font has to stop the
        // test here.
        dc.SelectStockObject(DEFAULT_GUI_FONT);
        ASSERT_EQ(dc.GetTextExtent(CString(L"Results.")), CSize(40, 13));
    }
    struct Case {
        const char* name;
        LPCTSTR text;
        BOOL top;
        // Written as sums to show the margins: 10 + 16 + 40 + 10 by 16 + 10 is 76 x 26, the image
        // above the text gives 60 x 44, and the image alone 26 x 26.
        CSize size;
    } cases[] = {
        {"image left of text", L"Results.", FALSE, CSize(10 + 16 + 40 + 10, 16 + 10)},
        {"image above text", L"Results.", TRUE, CSize(40 + 10 + 10, 16 + 10 + 13 + 5)},
        {"image only", L"", FALSE, CSize(10 + 16, 16 + 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = Make(c.text, BS_PUSHBUTTON);
        b->m_bTopImage = c.top;
        b->SetImage(Solid(16, 16, kRed));
        // Both calls must report the same size. The window itself is measured after the second
        // one, which uses the default argument.
        EXPECT_EQ(b->SizeToContent(TRUE), c.size);
        EXPECT_EQ(b->SizeToContent(), c.size);
        CRect rect;
        b->GetWindowRect(rect);
        EXPECT_EQ(rect.Size(), c.size);
    }
}

TEST_F(ButtonPaintTest, ClassicFaceKeepsTheContentTwoPixelsInside)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // A 16 x 16 image with no text is centred in the content rectangle.
    struct Case {
        const char* name;
        int flat;
        BOOL pressed;
        // Pixel (0, 0) belongs to the outermost border, so its colour tells which border was
        // drawn.
        COLORREF corner;
        // A 40-pixel button less 2 on each side leaves 36, so the image starts at 2 + (36 - 16) /
        // 2 = 12. Pushed, it starts at 2 + 2 + (36 - 2 - 16) / 2 = 13.
        int imageLeft;
    } cases[] = {
        {"3-D", 0, FALSE, gd.m_clrBtnHilite, 2 + 10},
        {"no border", 3, FALSE, gd.m_clrBtnFace, 2 + 10},
        // The classic pushed face moves the content by the push offset.
        {"3-D pushed", 0, TRUE, gd.m_clrBtnDkShadow, 2 + 2 + (36 - 2 - 16) / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = Make(L"", BS_PUSHBUTTON, 40, 40);
        b->m_nFlatStyle = c.flat;
        b->SetImage(Solid(16, 16, kRed));
        if (c.pressed)
            Down(b->m_hWnd, 30, 30);
        EXPECT_EQ(Pixel(b->m_hWnd, 0, 0), c.corner);
        // Button and image are square, so one offset serves for x and y. Red here and not one
        // pixel to the left pins the image's edge exactly.
        EXPECT_EQ(Pixel(b->m_hWnd, c.imageLeft, c.imageLeft), kRed);
        EXPECT_NE(Pixel(b->m_hWnd, c.imageLeft - 1, c.imageLeft), kRed);
        if (c.pressed)
            Up(b->m_hWnd, 30, 30);
    }
}

TEST_F(ButtonPaintTest, ImageChoiceFollowsTheState)
{
    auto onlyNormal = Make(L"", BS_PUSHBUTTON, 40, 40, 101);
    onlyNormal->SetImage(Solid(16, 16, kRed));
    auto withDisabled = Make(L"", BS_PUSHBUTTON, 40, 40, 102);
    withDisabled->SetImage(Solid(16, 16, kRed), TRUE, nullptr, FALSE, FALSE, Solid(16, 16, kBlue));
    auto checked = Make(L"", BS_AUTOCHECKBOX | BS_PUSHLIKE, 40, 40, 103);
    checked->SetImage(Solid(16, 16, kRed));
    // With TRUE as the fifth argument the image is for the checked state and the first one stays
    // in use for the unchecked state.
    checked->SetImage(Solid(16, 16, kBlue), TRUE, nullptr, FALSE, TRUE);

    EXPECT_EQ(Pixel(onlyNormal->m_hWnd, 20, 20), kRed);
    onlyNormal->EnableWindow(FALSE);
    withDisabled->EnableWindow(FALSE);
    // Greyed from the normal image, or the disabled image as it is.
    const COLORREF greyed = Pixel(onlyNormal->m_hWnd, 20, 20);
    EXPECT_NE(greyed, kRed);
    // Pure red has 255 and 0 in these channels, so equal values show that the hue is gone.
    EXPECT_EQ(GetRValue(greyed), GetGValue(greyed));
    EXPECT_EQ(Pixel(withDisabled->m_hWnd, 20, 20), kBlue);

    EXPECT_EQ(Pixel(checked->m_hWnd, 20, 20), kRed);
    checked->SendMessage(BM_SETCHECK, 1);
    EXPECT_EQ(Pixel(checked->m_hWnd, 20, 20), kBlue);
}

TEST_F(ButtonPaintTest, FaceColourIsLaidOverTheThemedFace)
{
    auto plain = Make(L"", BS_PUSHBUTTON, 60, 30, 101);
    auto tinted = Make(L"", BS_PUSHBUTTON, 60, 30, 102);
    for (CVizoButton* b : {plain.get(), tinted.get()})
        b->SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, TRUE);
    tinted->SetFaceColor(RGB(250, 170, 20));
    // Idle: the whole face at half strength; focused: 2 pixels in.
    EXPECT_NE(Pixel(tinted->m_hWnd, 30, 15), Pixel(plain->m_hWnd, 30, 15));
    EXPECT_NE(Pixel(tinted->m_hWnd, 1, 15), Pixel(plain->m_hWnd, 1, 15));
    // Focus goes to one button alone, so the checked flag set on both keeps their themed faces
    // alike and leaves the tint as the difference.
    tinted->SetFocus();
    plain->m_bChecked = TRUE; // the same active look without focus
    tinted->m_bChecked = TRUE;
    Pump();
    EXPECT_NE(Pixel(tinted->m_hWnd, 30, 15), Pixel(plain->m_hWnd, 30, 15));
    // x = 1 lies in the outer two pixels, which the tint covers when idle and spares when focused.
    EXPECT_EQ(Pixel(tinted->m_hWnd, 1, 15), Pixel(plain->m_hWnd, 1, 15));
}

TEST_F(ButtonPaintTest, CheckedPushLikeButtonsLookPressedInEveryLook)
{
    for (CRuntimeClass* look : {RUNTIME_CLASS(CVizoVisualManager), RUNTIME_CLASS(CVizoVisualManagerXP)}) {
        CVizoVisualManager::SetActiveClass(look);
        for (DWORD style : {BS_AUTOCHECKBOX | BS_PUSHLIKE, BS_AUTORADIOBUTTON | BS_PUSHLIKE}) {
            SCOPED_TRACE(testing::Message() << look->m_lpszClassName << " style " << style);
            // WS_GROUP on each button puts every radio button in a group of its own, so clicking
            // one does not uncheck another.
            auto idle = Make(L"", style | WS_GROUP, 60, 30, 101);
            auto checked = Make(L"", style | WS_GROUP, 60, 30, 102);
            auto held = Make(L"", style | WS_GROUP, 60, 30, 103);
            // Spread to x = 10, 80 and 150, each 60 wide, so that the press on the third button is
            // not caught by one lying over it.
            checked->MoveWindow(80, 10, 60, 30);
            held->MoveWindow(150, 10, 60, 30);
            for (CVizoButton* b : {idle.get(), checked.get(), held.get()})
                b->SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, TRUE);
            checked->SetCheck(BST_CHECKED);
            Down(held->m_hWnd, 30, 15);
            ASSERT_TRUE(held->IsPressed());
            const COLORREF face = Pixel(idle->m_hWnd, 30, 15);
            EXPECT_NE(Pixel(checked->m_hWnd, 30, 15), face);
            EXPECT_NE(Pixel(checked->m_hWnd, 0, 15), Pixel(idle->m_hWnd, 0, 15)); // the pressed frame
            // Checked and held faces must match at the centre under the XP look; the base look has
            // to differ from idle only.
            if (look == RUNTIME_CLASS(CVizoVisualManagerXP)) {
                EXPECT_EQ(Pixel(checked->m_hWnd, 30, 15), Pixel(held->m_hWnd, 30, 15));
            }
            Up(held->m_hWnd, 30, 15);
        }
    }
}

TEST_F(ButtonPaintTest, MnemonicsFollowTheKeyboardCues)
{
    // The captions differ by the ampersand alone, so with the cues hidden both windows must match
    // pixel for pixel.
    auto marked = Make(L"&Box", BS_AUTOCHECKBOX, 80, 24, 101);
    auto bare = Make(L"Box", BS_AUTOCHECKBOX, 80, 24, 102);
    marked->SendMessage(VIZOMSG_DOVO_ONCHANGEUNDERLINE, FALSE, TRUE);
    bare->SendMessage(VIZOMSG_DOVO_ONCHANGEUNDERLINE, FALSE, TRUE);
    EXPECT_EQ(Capture(marked->m_hWnd), Capture(bare->m_hWnd));
    marked->SendMessage(VIZOMSG_DOVO_ONCHANGEUNDERLINE, TRUE, TRUE);
    EXPECT_NE(Capture(marked->m_hWnd), Capture(bare->m_hWnd));
}

} // namespace
