/*
 * Drives an IP address control, built from four edit fields, through typing, pasting and window
 * messages, then reads back its address or its painted pixels. The pixel tests take field
 * rectangles in the control's client coordinates and shift them by the frame's width to index a
 * capture of the whole window. Dots are looked for in the gaps between neighbouring fields, since
 * the control paints them itself. Each control is a child of the shared m_parent and is destroyed
 * before its test or loop pass ends.
 */
#include "EditFixture.h"

#include "VizoIPAddressCtrl.h"
#include "VizoVisualManagerXP.h"

namespace {

// Dark pixels (the dots, text) in a client-coordinate strip of a window.
int DarkIn(HWND h, CRect area)
{
    ::UpdateWindow(h);
    RECT rw;
    ::GetWindowRect(h, &rw);
    POINT origin{0, 0};
    ::ClientToScreen(h, &origin);
    // The counted image starts at the window's corner, not the client area's. With a 2-pixel
    // frame, client x 5 becomes image x 7.
    area.OffsetRect(origin.x - rw.left, origin.y - rw.top);
    // The limit is 384 for the three channels together: grey 127 sums to 381 and counts as dark,
    // grey 128 sums to 384 and does not.
    return CountPixels(h, area, [](int r, int g, int b) { return r + g + b < 3 * 0x80; });
}

CRect FieldRect(CVizoIPAddressCtrl& ip, int i)
{
    CRect r;
    ip.GetField(i)->GetWindowRect(r);
    ip.ScreenToClient(r);
    return r;
}

} // namespace

using VizoIPAddressTest = EditTest;

TEST_F(VizoIPAddressTest, FieldsBecomeToolkitEditsAndTakeTheStyle)
{
    CVizoIPAddressCtrl ip;
    ASSERT_TRUE(ip.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE, CRect(10, 10, 170, 32), &m_parent, 31));
    ASSERT_EQ(ip.GetFieldCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(CWnd::FromHandlePermanent(ip.GetField(i)->GetSafeHwnd()), ip.GetField(i));
    ip.SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, TRUE);
    EXPECT_TRUE(ip.m_bVisualManagerStyle);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(ip.GetField(i)->m_bVisualManagerStyle) << i;

    // The platform control's behaviour runs under the toolkit edits.
    ip.SetFieldFocus(0);
    // The periods move typing on to the next field. The last field gets 300, above the limit of
    // 255, and reads back as 255 once focus has left.
    Type(L"10.0.0.300");
    m_parent.SetFocus();
    PlatformPumpMessages();
    DWORD a = 0;
    EXPECT_EQ(ip.GetAddress(a), 4);
    EXPECT_EQ(a, static_cast<DWORD>(MAKEIPADDRESS(10, 0, 0, 255)));
    EXPECT_GT(m_parent.Count(WM_COMMAND, EN_CHANGE), 0);

    // A refused paste beeps and keeps the field.
    ip.SetFieldFocus(1);
    PutOnClipboard(L"1e3");
    // Reading the counter here discards earlier beeps, so the next read covers the paste alone.
    NewBeeps();
    Key('V', {VK_CONTROL});
    EXPECT_EQ(NewBeeps(), 1);
    EXPECT_EQ(ip.GetAddress(a), 4);
    EXPECT_EQ(a, static_cast<DWORD>(MAKEIPADDRESS(10, 0, 0, 255)));

    ip.DestroyWindow();
    EXPECT_EQ(ip.GetFieldCount(), 0);
}

TEST_F(VizoIPAddressTest, DotsOnlyBetweenVisibleNeighbours)
{
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    CVizoIPAddressCtrl ip;
    ASSERT_TRUE(ip.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE, CRect(10, 10, 170, 32), &m_parent, 31));
    ip.SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, TRUE);
    // The strip between two fields, as high as the left one, where their dot belongs.
    auto gap = [&](int left, int right) {
        CRect a = FieldRect(ip, left), b = FieldRect(ip, right);
        return CRect(a.right, a.top, b.left, a.bottom);
    };
    ip.Invalidate();
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(DarkIn(ip.GetSafeHwnd(), gap(i, i + 1)), 0) << i;

    // Field 2 hidden: one dot between 1 and 3, drawn over where 2 was.
    const CRect g12 = gap(1, 2), g23 = gap(2, 3);
    ip.GetField(2)->ShowWindow(SW_HIDE);
    // Hiding a child does not resize the control, so a size message is sent by hand to make it lay
    // out again.
    ip.SendMessage(WM_SIZE, 0, 0);
    ip.Invalidate();
    EXPECT_EQ(DarkIn(ip.GetSafeHwnd(), g12), 0);
    EXPECT_EQ(DarkIn(ip.GetSafeHwnd(), g23), 0);
    // Spans the place field 2 used to take, from the end of the first old gap to the start of the
    // second.
    EXPECT_GT(DarkIn(ip.GetSafeHwnd(), CRect(g12.right, g12.top, g23.left, g12.bottom)), 0);
    EXPECT_GT(DarkIn(ip.GetSafeHwnd(), gap(0, 1)), 0);
    ip.DestroyWindow();
}

// The dots are periods on the digits' baseline, whatever the vertical alignment.
TEST_F(VizoIPAddressTest, DotsSitOnTheDigitsBaseline)
{
    for (int align : {0, 6, 8}) {
        CVizoIPAddressCtrl ip;
        ip.SetVerticalAlignment(align);
        ASSERT_TRUE(ip.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE, CRect(10, 10, 190, 44), &m_parent, 31));
        // The digit 1 has no descender, so its lowest inked row is the baseline.
        ip.SetAddress(111, 111, 111, 111);
        ip.Invalidate();
        ip.UpdateWindow();
        // The fields are child windows with their own painting, so they are brought up to date
        // before the capture.
        for (int i = 0; i < 4; ++i)
            ip.GetField(i)->UpdateWindow();
        CBackBuffer img;
        ASSERT_TRUE(PlatformCaptureWindow(ip.GetSafeHwnd(), img));
        CRect rw;
        ip.GetWindowRect(rw);
        CPoint origin(0, 0);
        ip.ClientToScreen(&origin);
        // The lowest row with ink between client columns [x0, x1).
        auto lowestInk = [&](int x0, int x1) {
            int lowest = -1;
            for (int y = 0; y < img.Height(); ++y)
                for (int x = x0; x < x1; ++x) {
                    const DWORD p = img.Row(y)[x + origin.x - rw.left];
                    if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 0x80)
                        lowest = y;
                }
            return lowest;
        };
        const CRect a = FieldRect(ip, 0), b = FieldRect(ip, 1);
        const int digits = lowestInk(a.left, a.right);
        // lowestInk returns -1 for a strip without ink. Stopping here keeps two blank strips from
        // passing as equal.
        ASSERT_GE(digits, 0) << "alignment " << align;
        EXPECT_EQ(lowestInk(a.right, b.left), digits) << "alignment " << align;
        ip.DestroyWindow();
    }
}

TEST_F(VizoIPAddressTest, WithoutStyleOrColoursItPaintsLikeThePlatformControl)
{
    CVizoIPAddressCtrl ip;
    ASSERT_TRUE(ip.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE, CRect(10, 10, 170, 32), &m_parent, 31));
    CIPAddressCtrl plain;
    ASSERT_TRUE(plain.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE, CRect(10, 50, 170, 72), &m_parent, 32));
    ip.SetAddress(192, 168, 10, 1);
    plain.SetAddress(192, 168, 10, 1);
    CBackBuffer a, b;
    ip.UpdateWindow();
    plain.UpdateWindow();
    ASSERT_TRUE(PlatformCaptureWindow(ip.GetSafeHwnd(), a));
    ASSERT_TRUE(PlatformCaptureWindow(plain.GetSafeHwnd(), b));
    // The loop below indexes both images with a's bounds, so the sizes must match first.
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    int differ = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            differ += a.Row(y)[x] != b.Row(y)[x];
    EXPECT_EQ(differ, 0);
    ip.DestroyWindow();
    plain.DestroyWindow();
}
