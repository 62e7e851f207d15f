// The Office 2007 look's frames: rounded window regions by window kind, the
// caption text split, pane caption gradients, and the non-client painting
// (border images, the status strip, the scroll-bar redraw request).
#include "Office2007Fixture.h"
#include "../controls/DialogTemplate.h"
#include "VizoVmCanvas.h"

#include "VizoDialog.h"
#include "VizoDockingControlBar.h"
#include "VizoFrameCaptionServices.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoDrawManager.h"
#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonStatusBar.h"
#include "VizoStatusBar.h"
#include "VizoVisualManager2007.h"

#include "FrameWnd.h"
#include "Rgn.h"

#include <cstdlib>

namespace {

using VM7 = CVizoVisualManager2007;

class Office2007FrameTest : public Office2007ThemeTest {};

// Windows named MDI children here are the ones the test says.
class CChildFrames : public CVizoFrameServices {
public:
    CWnd* m_pChild = nullptr;
    BOOL IsMDIChildWnd(CWnd* pWnd) override { return pWnd != nullptr && pWnd == m_pChild; }
};

// A ribbon that replaces the caption, for the frames the test says.
class CRibbonCaptionFrames : public CVizoFrameCaptionServices {
public:
    BOOL IsRibbonCaption(CWnd* pFrame) override { return pFrame != nullptr; }
};

// A frame that counts the scroll-bar redraw requests it gets.
class CCountingFrame : public CFrameWnd {
public:
    int m_nRedrawScroll = 0;
    LPARAM m_lParam = 0;
    WPARAM m_wParam = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == VIZOMSG_DOVO_REDRAW_SCROLLBAR) {
            ++m_nRedrawScroll;
            m_wParam = wParam;
            m_lParam = lParam;
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override {}
};

// The bar background colour the style document sets.
struct CMenuBackAccess : CVizoVisualManager2007 {
    static COLORREF Of(CVizoVisualManager2007* p) { return p->*(&CMenuBackAccess::m_menuBackColor); }
};
COLORREF MenuBack(CVizoVisualManager2007* p)
{
    return CMenuBackAccess::Of(p);
}

// A themed dialog whose template is made in code.
class C2007TestDialog : public CVizoDialog {
public:
    C2007TestDialog() : CVizoDialog(4791u, nullptr) {}

protected:
    BOOL LoadTemplate(RES_DIALOG_TEMPLATE& t) const override
    {
        t = MakeTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 160, 80,
                         {{L"Static", SS_LEFT, 100, 10, 10, 100, 10, L"Label"}});
        return TRUE;
    }
};

// A status element placed where the test says.
class CPlacedElement : public CVizoBaseRibbonElement {
public:
    explicit CPlacedElement(const CRect& rect) { m_rect = rect; }
};

BOOL InRegion(HWND hWnd, int x, int y)
{
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 0, 0);
    if (::GetWindowRgn(hWnd, rgn) == 0)
        return FALSE;
    return rgn.PtInRegion(x, y);
}

} // namespace

TEST_F(Office2007FrameTest, WindowRegionsByWindowKind)
{
    CVizoPopupMenu menu;
    CVizoRibbonBar ribbon;
    CFrameWnd plain;
    EXPECT_EQ(VM7::WindowRegionCorner(&menu), 3);
    EXPECT_EQ(VM7::WindowRegionCorner(&ribbon), 0);
    EXPECT_EQ(VM7::WindowRegionCorner(&plain), 9);

    VM7* p = Use(0);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->CanDrawImage());
    CChildFrames services;
    CVizoNeighbourScope<CVizoFrameServices> scope(services);
    CCountingFrame frame, child;
    ASSERT_TRUE(frame.Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    ASSERT_TRUE(child.Create(nullptr, L"child", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    services.m_pChild = &child;
    EXPECT_FALSE(p->OnSetWindowRegion(nullptr, 300, 200));
    EXPECT_FALSE(p->OnSetWindowRegion(&ribbon, 300, 200));

    // A frame: all four corners cut, the shape exactly the window's size.
    ASSERT_TRUE(p->OnSetWindowRegion(&frame, 300, 200));
    const HWND hFrame = frame.GetSafeHwnd();
    EXPECT_FALSE(InRegion(hFrame, 0, 0));
    EXPECT_FALSE(InRegion(hFrame, 0, 199));
    EXPECT_FALSE(InRegion(hFrame, 299, 199));
    EXPECT_FALSE(InRegion(hFrame, 299, 0));
    EXPECT_TRUE(InRegion(hFrame, 4, 0));
    EXPECT_TRUE(InRegion(hFrame, 150, 199));
    EXPECT_TRUE(InRegion(hFrame, 299, 100));
    EXPECT_FALSE(InRegion(hFrame, 150, 200));
    EXPECT_FALSE(InRegion(hFrame, 300, 100));
    // An MDI child: round on top only.
    ASSERT_TRUE(p->OnSetWindowRegion(&child, 300, 200));
    EXPECT_FALSE(InRegion(child.GetSafeHwnd(), 0, 0));
    EXPECT_TRUE(InRegion(child.GetSafeHwnd(), 0, 199));
    EXPECT_TRUE(InRegion(child.GetSafeHwnd(), 299, 199));
    EXPECT_FALSE(InRegion(child.GetSafeHwnd(), 300, 0));
    // Maximised: the region goes.
    frame.ModifyStyle(0, WS_MAXIMIZE);
    EXPECT_EQ(p->OnSetWindowRegion(&frame, 300, 200), 1);
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetWindowRgn(hFrame, rgn), 0);
    frame.ModifyStyle(WS_MAXIMIZE, 0);
    // No style loaded: no region.
    p->m_bLoaded = FALSE;
    EXPECT_FALSE(p->OnSetWindowRegion(&frame, 300, 200));
    child.DestroyWindow();
    frame.DestroyWindow();
}

TEST_F(Office2007FrameTest, CaptionTextSplit)
{
    const DWORD add = 0x8000, prefix = 0x4000;
    const struct {
        const wchar_t* text;
        const wchar_t* frameTitle;
        DWORD style;
        const wchar_t* title;
        const wchar_t* document;
    } cases[] = {
        {L"Lumbr - list.txt", L"Lumbr", 0, L"Lumbr - list.txt", L""},
        {L"Lumbr - list.txt", L"Lumbr", add, L"Lumbr - ", L"list.txt"},
        {L"list.txt - Lumbr", L"Lumbr", add | prefix, L" - Lumbr", L"list.txt"},
        // Equal to the title, or shorter than the title and its joint.
        {L"Lumbr", L"Lumbr", add, L"Lumbr", L""},
        {L"Lumbr", L"Lumbr", add | prefix, L"Lumbr", L""},
        {L"Lumbr!", L"Lumbr", add | prefix, L"Lumbr", L""},
        {L"Lum", L"Lumbr", add, L"Lumbr", L""},
        {L"other - x", L"Lumbr", add, L"Lumbr", L""},
        {L"other - x", L"Lumbr", add | prefix, L"Lumbr", L""},
        {L"doc", L"", add, L"", L"doc"},
        {L"", L"", add, L"", L""},
    };
    for (const auto& c : cases) {
        CString title, document;
        BOOL bPrefix = FALSE;
        VM7::SplitCaptionText(c.text, c.frameTitle, c.style, title, document, bPrefix);
        EXPECT_EQ(title, CString(c.title)) << c.text << " / " << c.style;
        EXPECT_EQ(document, CString(c.document)) << c.text << " / " << c.style;
        EXPECT_EQ(bPrefix, (c.style & prefix) != 0);
    }
}

TEST_F(Office2007FrameTest, PaneCaptionGradients)
{
    VM7* p = Use(0);
    ASSERT_NE(p, nullptr);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    gd.m_clrActiveCaption = RGB(100, 120, 200);
    gd.m_clrInactiveCaption = RGB(100, 100, 100);
    CVmCanvas active(100, 10), inactive(100, 10);
    EXPECT_EQ(p->OnFillMiniFrameCaption(active.DC(), CRect(0, 0, 100, 10), nullptr, TRUE), gd.m_clrCaptionText);
    EXPECT_EQ(p->OnFillMiniFrameCaption(inactive.DC(), CRect(0, 0, 100, 10), nullptr, FALSE),
              gd.m_clrInactiveCaptionText);
    // Active: from the caption colour down to 95 %; inactive: from 115 % to the colour.
    const COLORREF a95 = CVizoDrawManager::ScaleColorPercent(gd.m_clrActiveCaption, 95);
    const COLORREF i115 = CVizoDrawManager::ScaleColorPercent(gd.m_clrInactiveCaption, 115);
    const auto near = [](COLORREF x, COLORREF y) {
        return std::abs(GetRValue(x) - GetRValue(y)) <= 3 && std::abs(GetGValue(x) - GetGValue(y)) <= 3 &&
               std::abs(GetBValue(x) - GetBValue(y)) <= 3;
    };
    // The bands run across: the ends are the top and bottom rows.
    const auto ends = [&](CVmCanvas& c, COLORREF clr) { return near(c.At(50, 0), clr) || near(c.At(50, 9), clr); };
    EXPECT_TRUE(ends(active, gd.m_clrActiveCaption));
    EXPECT_TRUE(ends(active, a95));
    EXPECT_TRUE(ends(inactive, i115));
    EXPECT_TRUE(ends(inactive, gd.m_clrInactiveCaption));
    EXPECT_NE(active.At(50, 0), active.At(50, 9));
    EXPECT_EQ(active.Count(kBack), 0);

    // A docked pane: the bar-face frame on the left, the same gradient inside.
    CVizoDockingControlBar pane;
    CVmCanvas docked(100, 14);
    EXPECT_EQ(p->OnFillDockingBarCaption(docked.DC(), &pane, TRUE, CRect(0, 0, 100, 10)), gd.m_clrCaptionText);
    EXPECT_EQ(docked.At(0, 5), gd.m_clrBarFace & 0xFFFFFF);
    EXPECT_EQ(docked.At(50, 0), gd.m_clrBarFace & 0xFFFFFF);
    EXPECT_TRUE(near(docked.At(50, 1), gd.m_clrActiveCaption) || near(docked.At(50, 11), gd.m_clrActiveCaption));
    EXPECT_EQ(docked.At(50, 13), kBack);
}

TEST_F(Office2007FrameTest, NonClientBorderStatusStripAndScrollRequest)
{
    VM7* p = Use(0);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->m_ctrlStatusBarBack.IsValid());
    ASSERT_TRUE(p->m_ctrlMainBorder.IsValid());
    CCountingFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW | WS_VSCROLL, CRect(0, 0, 300, 200)));
    frame.ShowWindow(SW_SHOWNOACTIVATE);
    CVizoStatusBar status;
    ASSERT_TRUE(status.CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 150, 290, 170), &frame, 0xE801));

    CObList buttons;
    EXPECT_EQ(p->OnDrawFrameNonClientArea(&frame, buttons, CRect()), 1);
    EXPECT_EQ(frame.m_nRedrawScroll, 1);
    EXPECT_EQ(frame.m_wParam, static_cast<WPARAM>(-1));
    EXPECT_NE(frame.m_lParam, 0);
    EXPECT_EQ(p->m_pNcPaintWnd, nullptr);

    // The bottom border shows the status strip image, the side border the frame image.
    CRect rectWindow;
    frame.GetWindowRect(rectWindow);
    const CSize border = CVizoGlobalUtils::GetSystemBorders(&frame);
    const int index = p->IsWindowActive(&frame) ? 0 : 1;
    const CRect strip(0, rectWindow.Height() - 20 - border.cy, rectWindow.Width(), rectWindow.Height());
    CVmCanvas expectStrip(rectWindow.Width(), rectWindow.Height());
    p->m_ctrlStatusBarBack.Draw(expectStrip.DC(), strip, index, 255);
    CVmCanvas expectBorder(rectWindow.Width(), rectWindow.Height());
    p->m_ctrlMainBorder.DrawFrame(expectBorder.DC(), CRect(CPoint(0, 0), rectWindow.Size()), index, 255);
    {
        CWindowDC dc(&frame);
        const int y = rectWindow.Height() - 1;
        EXPECT_EQ(dc.GetPixel(rectWindow.Width() / 2, y) & 0xFFFFFF, expectStrip.At(rectWindow.Width() / 2, y));
        EXPECT_EQ(dc.GetPixel(0, rectWindow.Height() / 2) & 0xFFFFFF, expectBorder.At(0, rectWindow.Height() / 2));
    }
    status.DestroyWindow();
    frame.DestroyWindow();
}

TEST_F(Office2007FrameTest, MaximisedRibbonFramePaintsNothing)
{
    VM7* p = Use(0);
    ASSERT_NE(p, nullptr);
    CRibbonCaptionFrames services;
    CVizoNeighbourScope<CVizoFrameCaptionServices> scope(services);
    CCountingFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    frame.ShowWindow(SW_SHOWNOACTIVATE);
    const COLORREF clrMark = RGB(1, 2, 3);
    {
        CWindowDC dc(&frame);
        dc.FillSolidRect(CRect(0, 0, 300, 200), clrMark);
    }
    frame.ModifyStyle(0, WS_MAXIMIZE);
    CObList buttons;
    EXPECT_EQ(p->OnDrawFrameNonClientArea(&frame, buttons, CRect()), 1);
    {
        CWindowDC dc(&frame);
        EXPECT_EQ(dc.GetPixel(0, 0) & 0xFFFFFF, clrMark);
        EXPECT_EQ(dc.GetPixel(1, 100) & 0xFFFFFF, clrMark);
    }
    // Restored, the ribbon caption band and the border are painted.
    frame.ModifyStyle(WS_MAXIMIZE, 0);
    EXPECT_EQ(p->OnDrawFrameNonClientArea(&frame, buttons, CRect()), 1);
    {
        CWindowDC dc(&frame);
        EXPECT_NE(dc.GetPixel(1, 100) & 0xFFFFFF, clrMark);
    }
    frame.DestroyWindow();
}

TEST_F(Office2007FrameTest, MenuSystemButtonsAndTearOffCaption)
{
    VM7* p = Use(0);
    ASSERT_NE(p, nullptr);
    ASSERT_GT(p->m_SysBtnClose[0].GetCount(), 0);
    const CRect rect(0, 0, 24, 24);
    CVmCanvas other(24, 24), normal(24, 24), disabled(24, 24), hot(24, 24), pushed(24, 24);
    EXPECT_FALSE(p->OnDrawMenuSystemButton(other.DC(), rect, SC_MAXIMIZE, 0));
    EXPECT_EQ(other.Count(kBack), 24 * 24);
    EXPECT_TRUE(p->OnDrawMenuSystemButton(normal.DC(), rect, SC_CLOSE, 0));
    EXPECT_TRUE(p->OnDrawMenuSystemButton(disabled.DC(), rect, SC_CLOSE, TBBS_VIZO_DISABLED));
    EXPECT_TRUE(p->OnDrawMenuSystemButton(hot.DC(), rect, SC_CLOSE, TBBS_VIZO_HIGHLIGHTED));
    EXPECT_TRUE(p->OnDrawMenuSystemButton(pushed.DC(), rect, SC_CLOSE, TBBS_VIZO_HIGHLIGHTED | TBBS_VIZO_PRESSED));
    // The glyph alone leaves the corners; hot and pushed draw a face behind it.
    EXPECT_LT(normal.Count(kBack), 24 * 24);
    EXPECT_EQ(normal.At(0, 0), kBack);
    EXPECT_NE(hot.At(1, 12), kBack);
    EXPECT_NE(hot.At(1, 12), pushed.At(1, 12));
    // The disabled row is another picture.
    bool differs = false;
    for (int y = 0; y < 24 && !differs; ++y)
        for (int x = 0; x < 24 && !differs; ++x)
            differs = normal.At(x, y) != disabled.At(x, y);
    EXPECT_TRUE(differs);

    // Tear-off caption: the bar background, the highlight when active.
    CVmCanvas tearIdle(60, 8), tearActive(60, 8);
    p->OnDrawTearOffCaption(tearIdle.DC(), CRect(0, 0, 60, 8), FALSE);
    p->OnDrawTearOffCaption(tearActive.DC(), CRect(0, 0, 60, 8), TRUE);
    EXPECT_EQ(tearIdle.At(1, 1), MenuBack(p) & 0xFFFFFF);
    if (p->m_ctrlMenuHighlighted[0].IsValid())
        EXPECT_NE(tearActive.At(1, 4), tearIdle.At(1, 4));
}

TEST_F(Office2007FrameTest, DialogWithoutItsBorderImage)
{
    VM7* p = Use(0);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->m_ctrlMDIChildBorder.IsValid());
    p->m_ctrlDialogBorder.CleanUp();
    C2007TestDialog dlg;
    dlg.EnableVisualManagerStyle(TRUE, TRUE);
    ASSERT_TRUE(dlg.Create(4791u, nullptr));
    dlg.ShowWindow(SW_SHOWNOACTIVATE);
    CRect rectWindow;
    dlg.GetWindowRect(rectWindow);
    const int cx = rectWindow.Width(), cy = rectWindow.Height();

    // Round on top only.
    ASSERT_TRUE(p->OnSetWindowRegion(&dlg, cx, cy));
    EXPECT_FALSE(InRegion(dlg.GetSafeHwnd(), 0, 0));
    EXPECT_TRUE(InRegion(dlg.GetSafeHwnd(), 0, cy - 1));

    // The dialog brush inside the border, the MDI child border at the outer column and row.
    CObList buttons;
    EXPECT_EQ(p->OnDrawFrameNonClientArea(&dlg, buttons, CRect()), 1);
    const int index = p->IsWindowActive(&dlg) ? 0 : 1;
    CVmCanvas expectBorder(cx, cy), expectInside(cx, cy);
    p->m_ctrlMDIChildBorder.DrawFrame(expectBorder.DC(), CRect(0, 0, cx, cy), index, 255);
    expectInside.DC()->FillRect(CRect(0, 0, cx, cy), &p->GetDialogBackgroundBrush(&dlg));
    {
        CWindowDC dc(&dlg);
        EXPECT_EQ(dc.GetPixel(0, cy - 3) & 0xFFFFFF, expectBorder.At(0, cy - 3));
        EXPECT_EQ(dc.GetPixel(cx / 2, cy - 1) & 0xFFFFFF, expectBorder.At(cx / 2, cy - 1));
        EXPECT_EQ(dc.GetPixel(1, cy - 3) & 0xFFFFFF, expectInside.At(1, cy - 3));
        EXPECT_EQ(dc.GetPixel(cx - 2, cy - 3) & 0xFFFFFF, expectInside.At(cx - 2, cy - 3));
    }
    dlg.DestroyWindow();
}

TEST_F(Office2007FrameTest, MDIClientAndFallbackWithoutStyle)
{
    VM7* p = Use(0);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->m_brMainClientArea.GetSafeHandle(), nullptr);
    CVmCanvas canvas(20, 20);
    EXPECT_TRUE(p->OnEraseMDIClientArea(canvas.DC(), CRect(0, 0, 20, 20)));
    EXPECT_EQ(canvas.At(10, 10), p->m_clrMainClientArea & 0xFFFFFF);

    // No style: not handled, and nothing painted.
    p->m_bLoaded = FALSE;
    CVmCanvas plain(20, 20);
    EXPECT_FALSE(p->OnEraseMDIClientArea(plain.DC(), CRect(0, 0, 20, 20)));
    EXPECT_EQ(plain.Count(kBack), 20 * 20);
}

TEST_F(Office2007FrameTest, RibbonStatusStripWithExtendedArea)
{
    VM7* p = Use(0);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->m_ctrlStatusBarBack_Ext.IsValid());
    CCountingFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    frame.ShowWindow(SW_SHOWNOACTIVATE);
    CVizoRibbonStatusBar status;
    ASSERT_TRUE(status.Create(&frame));
    status.MoveWindow(CRect(0, 150, 292, 170));
    status.AddExtendedElement(new CPlacedElement(CRect(200, 0, 290, 20)), L"Zoom");
    status.m_bBottomFrame = TRUE;

    CObList buttons;
    EXPECT_EQ(p->OnDrawFrameNonClientArea(&frame, buttons, CRect()), 1);
    CRect rectWindow, rectStatus;
    frame.GetWindowRect(rectWindow);
    status.GetWindowRect(rectStatus);
    const int cx = rectWindow.Width(), cy = rectWindow.Height();
    const int index = p->IsWindowActive(&frame) ? 0 : 1;
    CRect rectBar;
    status.GetClientRect(rectBar);
    // The bar draws the frame's bottom: the strip is the bar's height only.
    const CRect strip(0, cy - rectBar.Height(), cx, cy);
    CRect ext(200 + rectStatus.left - rectWindow.left, strip.top, cx, cy);
    ext.left -= p->m_ctrlStatusBarBack_Ext.GetParams().m_rectCorners.left;
    CVmCanvas expect(cx, cy);
    p->m_ctrlStatusBarBack.Draw(expect.DC(), strip, index, 255);
    p->m_ctrlStatusBarBack_Ext.Draw(expect.DC(), ext, index, 255);
    {
        CWindowDC dc(&frame);
        for (int x : {20, static_cast<int>(ext.left) + 10, cx - 8})
            EXPECT_EQ(dc.GetPixel(x, cy - 1) & 0xFFFFFF, expect.At(x, cy - 1)) << x;
    }
    status.DestroyWindow();
    frame.DestroyWindow();
}

// Every state of a caption button shows its glyph row over its face: the
// glyph strips hold their rows one below the other in a single image.
TEST_F(Office2007FrameTest, CaptionButtonsShowTheirGlyphInEveryState)
{
    VM7* p = Use(0);
    ASSERT_NE(p, nullptr);
    const CRect rect(0, 0, 36, 24);
    struct Case {
        int nState;
        BOOL bActive;
        const char* what;
    } const cases[] = {{0, TRUE, "normal"}, {0, FALSE, "inactive"}, {2, TRUE, "hot"}, {1, TRUE, "pushed"}};
    for (UINT nButton : {0xF020u, 0xF030u, 0xF060u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << " " << std::hex << nButton);
            CVmCanvas face(36, 24), button(36, 24);
            if (c.nState != 0) {
                CVizoControlRenderer& back =
                    nButton == 0xF060 && p->m_SysBtnBackC[0].IsValid() ? p->m_SysBtnBackC[0] : p->m_SysBtnBack[0];
                back.Draw(face.DC(), rect, c.nState == 1 ? 1 : 0, 255);
            }
            p->DrawNcBtn(button.DC(), rect, nButton, c.nState, FALSE, c.bActive, FALSE, TRUE);
            int glyph = 0;
            for (int y = 6; y < 18; ++y)
                for (int x = 12; x < 24; ++x)
                    glyph += button.At(x, y) != face.At(x, y);
            EXPECT_GT(glyph, 4) << "no glyph over the face";
        }
    }
}
