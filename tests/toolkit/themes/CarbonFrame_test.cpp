// The Carbon look's frames: 9 x 9 regions by window kind, caption buttons
// laid out edge to edge from their back images, the caption glyph's box and
// alpha, and a maximised dialog painted as its caption only.
#include "ThemeFixture.h"
#include "../controls/DialogTemplate.h"
#include "VizoVmCanvas.h"

#include "VizoDialog.h"
#include "VizoFrameCaptionButton.h"
#include "VizoGlobalUtils.h"
#include "VizoVisualManagerCarbon.h"

#include "FrameWnd.h"
#include "Rgn.h"
#include "WinStyles.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using VMC = CVizoVisualManagerCarbon;

// The Carbon look noting every caption button it is asked to draw.
class CCarbonRecording : public CVizoVisualManagerCarbon {
    // SetActiveClass is given a runtime class, and Use() casts back through it, so the subclass
    // needs its own dynamic-creation entry.
    DECLARE_DYNCREATE(CCarbonRecording)
public:
    // SC_ codes in drawing order. The list only grows here, so a test clears it just before the
    // paint it wants to examine.
    std::vector<UINT> m_buttons;
    // Notes the code, then hands every argument on unchanged, so the pixels and the return value
    // are those of the real Carbon look.
    int DrawNcBtn(CDC* pDC, const CRect& rect, UINT nButton, int nState, BOOL bSmall, BOOL bActive, BOOL bRibbon,
                  BOOL bEnabled) override
    {
        m_buttons.push_back(nButton);
        return CVizoVisualManagerCarbon::DrawNcBtn(pDC, rect, nButton, nState, bSmall, bActive, bRibbon, bEnabled);
    }
};
IMPLEMENT_DYNCREATE(CCarbonRecording, CVizoVisualManagerCarbon)

class CarbonFrameTest : public VizoThemeTest {
protected:
    void TearDown() override
    {
        CVizoVisualManager2007::CleanUpStyleResource();
        VizoThemeTest::TearDown();
    }
    // Returns null when the active manager is not the recording class, so each test asserts the
    // result before using it.
    static CCarbonRecording* Use()
    {
        CVizoVisualManager2007::CleanUpStyleResource();
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CCarbonRecording));
        return DYNAMIC_DOWNCAST(CCarbonRecording, CVizoVisualManagerBase::GetActive());
    }
};

// Builds its template in memory, so the ID 4792 needs no dialog resource behind it.
class CCarbonTestDialog : public CVizoDialog {
public:
    CCarbonTestDialog() : CVizoDialog(4792u, nullptr) {}

protected:
    BOOL LoadTemplate(RES_DIALOG_TEMPLATE& t) const override
    {
        t = MakeTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX | DS_MODALFRAME, 160, 80,
                         {{L"Static", SS_LEFT, 100, 10, 10, 100, 10, L"Label"}});
        return TRUE;
    }
};

class CCarbonFrame : public CFrameWnd {
public:
    // The base CFrameWnd version deletes the object. These frames live on the stack, so the
    // override must stay empty.
    void PostNcDestroy() override {}
};

// FALSE means either that the point lies outside the region or that the window has no region. A
// test that expects FALSE therefore needs a point expected to be inside as well.
BOOL CarbonInRegion(HWND hWnd, int x, int y)
{
    CRgn rgn;
    // GetWindowRgn copies into an existing region and does not create one, so an empty one is made
    // first.
    rgn.CreateRectRgn(0, 0, 0, 0);
    if (::GetWindowRgn(hWnd, rgn) == 0)
        return FALSE;
    return rgn.PtInRegion(x, y);
}

} // namespace

TEST_F(CarbonFrameTest, NineByNineRegionsByWindowKind)
{
    VMC* p = Use();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->IsCarbonLook());
    CCarbonFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    EXPECT_FALSE(p->OnSetWindowRegion(nullptr, 300, 200));
    // A main frame: all four corners round, one pixel more on the right and bottom.
    ASSERT_TRUE(p->OnSetWindowRegion(&frame, 300, 200));
    const HWND h = frame.GetSafeHwnd();
    for (CPoint corner : {CPoint(0, 0), CPoint(300, 0), CPoint(0, 200), CPoint(300, 200)})
        EXPECT_FALSE(CarbonInRegion(h, corner.x, corner.y)) << corner.x << "," << corner.y;
    // These two points prove that a region was really set; without one, the corner checks above
    // would pass too.
    EXPECT_TRUE(CarbonInRegion(h, 150, 0));
    EXPECT_TRUE(CarbonInRegion(h, 4, 4));
    // A dialog with a caption: round on top only.
    CCarbonTestDialog dlg;
    dlg.EnableVisualManagerStyle(TRUE, TRUE);
    ASSERT_TRUE(dlg.Create(4792u, nullptr));
    CRect rectWindow;
    // The template is sized in dialog units, so the pixel size has to be read from the created
    // window.
    dlg.GetWindowRect(rectWindow);
    const int cx = rectWindow.Width(), cy = rectWindow.Height();
    ASSERT_TRUE(p->OnSetWindowRegion(&dlg, cx, cy));
    EXPECT_FALSE(CarbonInRegion(dlg.GetSafeHwnd(), 0, 0));
    EXPECT_TRUE(CarbonInRegion(dlg.GetSafeHwnd(), 0, cy - 1));
    EXPECT_TRUE(CarbonInRegion(dlg.GetSafeHwnd(), cx - 1, cy - 1));
    // Maximised: no region at all.
    frame.ModifyStyle(0, WS_MAXIMIZE);
    // The call still answers TRUE when it takes the region away; the zero from GetWindowRgn below
    // is what shows that none is left.
    EXPECT_TRUE(p->OnSetWindowRegion(&frame, 300, 200));
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetWindowRgn(h, rgn), 0);
    dlg.DestroyWindow();
    frame.DestroyWindow();
}

TEST_F(CarbonFrameTest, CaptionButtonsEdgeToEdgeFromTheirBacks)
{
    VMC* p = Use();
    ASSERT_NE(p, nullptr);
    CCarbonFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 200)));
    CVizoFrameCaptionButton close(CVizoFrameCaptionButton::HitClose), max(CVizoFrameCaptionButton::HitMaximize),
        min(CVizoFrameCaptionButton::HitMinimize);
    // The list holds plain pointers to the stack buttons. Its order runs from the right edge
    // leftwards: close, maximise, minimise.
    CObList list;
    list.AddTail(&close);
    list.AddTail(&max);
    list.AddTail(&min);
    const CRect caption(4, 30, 396, 50);
    ASSERT_TRUE(p->OnLayoutFrameCaptionButtons(&frame, list, caption));
    // The buttons start above the caption rectangle by the height of the system border, which is
    // read from the frame and not assumed.
    const int top = 30 - CVizoGlobalUtils::GetSystemBorders(&frame).cy;
    // The right edge is 398, two pixels past the caption's 396. Close is 45 wide and spans 353 to
    // 398; maximise is 29 wide and spans 324 to 353, with no gap between them.
    EXPECT_EQ(close.GetRect(), CRect(398 - 45, top, 398, top + 20));
    EXPECT_EQ(max.GetRect(), CRect(398 - 45 - 29, top, 398 - 45, top + 20));
    EXPECT_EQ(min.GetRect().right, max.GetRect().left);
    frame.ModifyStyle(0, WS_MAXIMIZE);
    ASSERT_TRUE(p->OnLayoutFrameCaptionButtons(&frame, list, caption));
    // Maximised, the row starts two pixels above the caption's top of 30, and the border height no
    // longer enters into it.
    EXPECT_EQ(close.GetRect().top, 28);
    frame.DestroyWindow();
}

TEST_F(CarbonFrameTest, CaptionGlyphBoxAndInactiveAlpha)
{
    // At 100 % centred; at 150 % a 24 x 20 glyph takes 36 x 30, shrunk to a
    // smaller button by the smaller ratio.
    EXPECT_EQ(VMC::CaptionGlyphBox(CRect(0, 0, 30, 20), CSize(24, 20), 1.0), CRect(3, 0, 27, 20));
    // The scaled glyph is centred: (60 - 36) / 2 = 12 on the left and (40 - 30) / 2 = 5 at the
    // top.
    EXPECT_EQ(VMC::CaptionGlyphBox(CRect(0, 0, 60, 40), CSize(24, 20), 1.5), CRect(12, 5, 48, 35));
    // 36 x 30 must fit into 29 x 20. The ratios are 29 / 36 = 0.81 and 20 / 30 = 0.67; the smaller
    // one applies to both sides and gives 24 x 20.
    EXPECT_EQ(VMC::CaptionGlyphBox(CRect(0, 0, 29, 20), CSize(24, 20), 1.5).Size(), CSize(24, 20));

    VMC* p = Use();
    ASSERT_NE(p, nullptr);
    ASSERT_GT(p->m_SysBtnMaximize[0].GetCount(), 0);
    p->m_SysBtnBack[0].CleanUp();  // the glyph alone on black
    // Gives the highest green value on the canvas. Over black, a white glyph's brightness is a
    // direct measure of the alpha it was drawn with.
    const auto brightest = [&](BOOL bActive, int nState) {
        CVmCanvas canvas(29, 20, RGB(0, 0, 0));
        p->DrawNcBtn(canvas.DC(), CRect(0, 0, 29, 20), SC_MAXIMIZE, nState, FALSE, bActive, FALSE, TRUE);
        int best = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 29; ++x)
                best = std::max(best, static_cast<int>(GetGValue(canvas.At(x, y))));
        return best;
    };
    EXPECT_GE(brightest(TRUE, 0), 250);
    const int inactive = brightest(FALSE, 0);
    // 185 to 192 out of 255 is an opacity of roughly 73 to 75 percent, against nearly full for the
    // active window.
    EXPECT_GE(inactive, 185);
    EXPECT_LE(inactive, 192);
}

TEST_F(CarbonFrameTest, MaximisedDialogPaintsItsCaptionWithTheRestoreGlyph)
{
    CCarbonRecording* p = Use();
    ASSERT_NE(p, nullptr);
    CCarbonTestDialog dlg;
    dlg.EnableVisualManagerStyle(TRUE, TRUE);
    ASSERT_TRUE(dlg.Create(4792u, nullptr));
    dlg.ShowWindow(SW_SHOWNOACTIVATE);
    // Only the style bit changes and the window is not resized, which is enough to make the
    // painter treat the dialog as maximised.
    dlg.ModifyStyle(0, WS_MAXIMIZE);
    CVizoFrameCaptionButton close(CVizoFrameCaptionButton::HitClose), max(CVizoFrameCaptionButton::HitMaximize);
    close.SetRect(CRect(100, 0, 145, 20));
    max.SetRect(CRect(71, 0, 100, 20));
    CObList list;
    list.AddTail(&close);
    list.AddTail(&max);
    // Drops whatever was recorded while the dialog was created and shown, so that only the
    // explicit paint below counts.
    p->m_buttons.clear();
    EXPECT_TRUE(p->OnDrawFrameNonClientArea(&dlg, list, CRect()));
    // The maximise button is drawn with the restore code, and the buttons are painted in list
    // order.
    EXPECT_EQ(p->m_buttons, (std::vector<UINT>{SC_CLOSE, SC_RESTORE}));
    dlg.DestroyWindow();
}

TEST_F(CarbonFrameTest, DegenerateRectanglesDrawNothingOutside)
{
    VMC* p = Use();
    ASSERT_NE(p, nullptr);
    // Any pixel that differs from this colour counts as drawn.
    const COLORREF back = RGB(7, 8, 9);
    const struct {
        const char* name;
        CRect rect;
    } rects[] = {{"empty", CRect(10, 10, 10, 10)}, {"inverted", CRect(30, 30, 10, 10)}, {"one pixel", CRect(5, 5, 6, 6)}};
    // Wraps painters with different parameters in one signature, so that each can be run against
    // each rectangle. The lambdas hold p by reference and must not outlive this test.
    const std::function<void(CDC*, const CRect&)> ops[] = {
        [&](CDC* pDC, const CRect& r) { p->DrawNcBtn(pDC, r, SC_CLOSE, 1, FALSE, TRUE, FALSE, TRUE); },
        [&](CDC* pDC, const CRect& r) { p->DrawNcBtn(pDC, r, SC_MAXIMIZE, 0, FALSE, FALSE, FALSE, TRUE); },
        [&](CDC* pDC, const CRect& r) { p->OnDrawShowAllMenuItem(pDC, r); },
        [&](CDC* pDC, const CRect& r) { p->OnDrawGridItemHighlight(nullptr, pDC, r); },
        [&](CDC* pDC, const CRect& r) { p->OnFillMiniFrameCaption(pDC, r, nullptr, TRUE); },
        [&](CDC* pDC, const CRect& r) { p->OnDrawMiniFrameBorder(pDC, nullptr, r, 4, 4); },
        [&](CDC* pDC, const CRect& r) { p->OnDrawMenuScrollButton(pDC, r, FALSE, TRUE); },
        [&](CDC* pDC, const CRect& r) { p->OnDrawTearOffCaption(pDC, r, TRUE); },
        [&](CDC* pDC, const CRect& r) {
            p->DrawNcCaption(pDC, r, WS_CAPTION, 0, L"Title", L"", nullptr, FALSE, TRUE, FALSE, CObList());
        },
    };
    for (const auto& c : rects) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < std::size(ops); ++i) {
            SCOPED_TRACE(i);
            // A fresh canvas for each pair keeps one painter's marks from being counted against
            // the next.
            CVmCanvas canvas(40, 40, back);
            ops[i](canvas.DC(), c.rect);
            CRect inside = c.rect;
            inside.NormalizeRect();
            inside.InflateRect(2, 2);  // the one-pixel step the scroll button and frames take
            // IsRectEmpty is true for the empty and the inverted rectangle, so there a single
            // changed pixel fails. The one-pixel case grows from (5, 5)-(6, 6) to (3, 3)-(8, 8),
            // which leaves 25 pixels free to change.
            int outside = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    if (canvas.At(x, y) != back && (c.rect.IsRectEmpty() || !inside.PtInRect(CPoint(x, y))))
                        ++outside;
            EXPECT_EQ(outside, 0);
        }
    }
    // A 30,000-pixel strip: drawn without trouble.
    CVmCanvas wide(40, 40, back);
    // Only 40 of the columns fall on the canvas. No pixels are compared; the painters just have to
    // return.
    for (const auto& op : ops)
        op(wide.DC(), CRect(-15000, 0, 15000, 30));
}
