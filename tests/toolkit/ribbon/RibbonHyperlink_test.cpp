// Ribbon hyperlinks and status-bar panes: what a link opens (and never
// runs), its looks in the quick access toolbar, and how panes size, align,
// draw their states and animate.
#include "RibbonElementFixture.h"

#include "VizoGlobalData.h"
#include "VizoRibbonHyperlink.h"
#include "VizoRibbonStatusBarPane.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "ShellApi.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Replaces the desktop opener with a shell script that appends its first argument to a log, so a
// test can read which links got as far as being opened. The base fixture is set up first and torn
// down last.
class RibbonLinkTest : public RibbonElementTest {
protected:
    void SetUp() override
    {
        RibbonElementTest::SetUp();
        // The process id in the name keeps test processes running side by side out of each other's
        // log. Tests within one process reuse the name, which works because TearDown removes the
        // directory.
        m_dir = fs::temp_directory_path() / ("lumbr_link_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        m_log = m_dir / "opened.txt";
        // The desktop opener is replaced by a recorder of its argument.
        const fs::path recorder = m_dir / "opener.sh";
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it can be started. Appending means that a second opening shows up as an extra
        // line.
        std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << m_log.string() << "'\n";
        fs::permissions(recorder, fs::perms::owner_all);
        PlatformSetShellOpener(recorder.wstring());
    }
    void TearDown() override
    {
        // The opener is replaced before the directory goes, so that no later test is left with a
        // deleted script.
        PlatformSetShellOpener(L"");
        // The error_code overload reports failure without throwing, so the base TearDown still
        // runs.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
        RibbonElementTest::TearDown();
    }
    // What the opener was given, waiting a little for the started process.
    std::string Opened(bool bExpectSomething)
    {
        // Polls every 10 ms, for about 2 s when output is expected and about 200 ms when it is
        // not. It returns at the first text found; a log that does not exist yet reads as empty.
        for (int i = 0; i < (bExpectSomething ? 200 : 20); ++i) {
            std::ifstream in(m_log);
            std::stringstream ss;
            ss << in.rdbuf();
            if (!ss.str().empty())
                return ss.str();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }
    fs::path m_dir, m_log;
};

TEST_F(RibbonLinkTest, OnlyAddressesAndDocumentsAreOpenedNeverPrograms)
{
    const fs::path program = m_dir / "tool";
    // If run, this program leaves a file named "ran", which shows execution even when the opener
    // was bypassed.
    std::ofstream(program) << "#!/bin/sh\ntouch '" << (m_dir / "ran").string() << "'\n";
    fs::permissions(program, fs::perms::owner_all);
    // Must outlive the array below, which holds only a pointer into this string.
    const std::wstring programLink = program.wstring();
    const LPCTSTR refused[] = {L"", L"javascript:alert(1)", L"file:///etc/passwd", L"FILE:/bin/sh",
                               programLink.c_str(), L"http://bad host/"};
    for (LPCTSTR link : refused) {
        SCOPED_TRACE(testing::Message() << std::wstring(link));
        CVizoRibbonHyperlink hyperlink(1, L"Go", link);
        EXPECT_FALSE(hyperlink.OpenLink());
        // The accessibility action is a second route to opening, and its result is checked through
        // the log after the loop.
        hyperlink.OnAccDefaultAction();
    }
    // One wait covers all twelve attempts, six links by two routes each.
    EXPECT_EQ(Opened(false), "");
    EXPECT_FALSE(fs::exists(m_dir / "ran"));

    CVizoRibbonHyperlink web(1, L"Home page", L"https://example.org/lumbr");
    EXPECT_TRUE(web.OpenLink());
    // An exact match on one line also shows that none of the refused links arrived late.
    EXPECT_EQ(Opened(true), "https://example.org/lumbr\n");
}

TEST_F(RibbonLinkTest, TooltipCursorAndTheQuickAccessForm)
{
    CVizoRibbonHyperlink link(7, L"Help", L"https://example.org/help");
    EXPECT_EQ(link.GetToolTipText(), L"https://example.org/help");
    EXPECT_EQ(link.GetCursor(), VIZOGetGlobalData().GetHandCursor());
    link.m_bIsDisabled = TRUE;
    EXPECT_EQ(link.GetCursor(), nullptr);
    // Enabled again before copying, so the null cursor expected of the copy cannot come from a
    // disabled state.
    link.m_bIsDisabled = FALSE;

    CVizoRibbonHyperlink qat;
    qat.CopyFrom(link);
    EXPECT_EQ(qat.GetLink(), L"https://example.org/help");
    qat.m_bQuickAccessMode = TRUE;
    EXPECT_EQ(qat.GetCursor(), nullptr) << "no hand cursor in the quick access toolbar";
    CWindowDC dc(nullptr);
    const CSize size = qat.GetRegularSize(&dc);
    EXPECT_EQ(qat.GetIcon(FALSE), VIZOGetGlobalData().GetHyperlinkIcon(FALSE));
    // The width is the small image plus one margin on each side, so the text takes no room here.
    EXPECT_EQ(size.cx, qat.GetImageSize(CVizoBaseRibbonElement::RibbonImageSmall).cx + 2 * qat.GetMargin().cx);

    CVizoAccessibilityData data;
    // The empty rectangle is what makes the link report itself as invisible below.
    link.m_rect.SetRectEmpty();
    ASSERT_TRUE(link.FillAccData(nullptr, data));
    EXPECT_EQ(data.m_nAccRole, ROLE_SYSTEM_LINK);
    EXPECT_EQ(data.m_strAccDefAction, L"Jump");
    EXPECT_EQ(data.m_nAccState, STATE_SYSTEM_LINKED | STATE_SYSTEM_INVISIBLE);
}

// ---- status-bar panes ----

// Records the states a pane shows the manager when it fills its face.
class CPaneProbeManager : public CVizoVisualManager {
    // Runtime creation support lets the manager be created from its class alone, as SetActiveClass
    // is given no object.
    DECLARE_DYNCREATE(CPaneProbeManager)
public:
    struct State {
        BOOL hot, pressed, disabled;
    };
    // Static because the test never holds the manager instance; the list outlives each test and
    // has to be cleared before use.
    static std::vector<State>& Seen()
    {
        static std::vector<State> seen;
        return seen;
    }
    COLORREF OnDrawRibbonElementFrame(CDC*, CVizoBaseRibbonElement* p) override
    {
        Seen().push_back({p->IsHighlighted(), p->IsPressed(), p->IsDisabled()});
        return static_cast<COLORREF>(-1);
    }
};

IMPLEMENT_DYNCREATE(CPaneProbeManager, CVizoVisualManager)

TEST_F(RibbonLinkTest, APaneKeepsItsMarginsAndReservesItsSampleWidth)
{
    CVizoRibbonStatusBarPane pane(5, L"A rather long status text", FALSE, nullptr, L"Short");
    pane.SetMargin(CSize(1, 1));
    EXPECT_EQ(pane.GetMargin(), CSize(9, 0));
    EXPECT_EQ(pane.GetImageTextGap(), 4);
    CWindowDC dc(nullptr);
    pane.OnCalcTextSize(&dc);
    EXPECT_TRUE(pane.IsTextTruncated());
    // The reserved width is that of the sample "Short", so the longer text is cut and the tooltip
    // supplies it in full.
    EXPECT_EQ(pane.GetTextSize().cx, dc.GetTextExtent(L"Short").cx);
    EXPECT_EQ(pane.GetToolTipText(), L"A rather long status text");

    // With a sample wider than the text nothing is cut, and the tooltip becomes empty after
    // measuring again.
    pane.SetAlmostLargeText(L"A much, much longer sample text than the text");
    pane.OnCalcTextSize(&dc);
    EXPECT_FALSE(pane.IsTextTruncated());
    EXPECT_EQ(pane.GetToolTipText(), L"");

    CVizoRibbonStatusBarPane copy;
    copy.CopyFrom(pane);
    EXPECT_EQ(copy.GetAlmostLargeText(), pane.GetAlmostLargeText());
    EXPECT_FALSE(copy.IsStatic());
}

TEST_F(RibbonLinkTest, AStaticPaneIsNeverHotPressedOrFocusable)
{
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CPaneProbeManager));
    CVizoRibbonStatusBarPane staticPane(5, L"Ready", TRUE);
    CVizoRibbonStatusBarPane button(6, L"Mode", FALSE);
    EXPECT_FALSE(staticPane.IsTabStop());
    EXPECT_TRUE(button.IsTabStop());
    CVizoRibbonStatusBarPane disabled(7, L"Off", FALSE);
    // The flags are set directly, so any state missing from the record was held back by the pane
    // itself.
    for (CVizoRibbonStatusBarPane* p : {&staticPane, &button, &disabled})
        p->m_bIsHighlighted = p->m_bIsPressed = TRUE;
    disabled.m_bIsDisabled = TRUE;
    staticPane.m_bIsDisabled = TRUE;
    // Starting from an empty list makes indexes 0, 1 and 2 match the three fills below in order.
    CPaneProbeManager::Seen().clear();
    CWindowDC dc(nullptr);
    staticPane.OnFillBackground(&dc);
    button.OnFillBackground(&dc);
    disabled.OnFillBackground(&dc);
    auto& seen = CPaneProbeManager::Seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FALSE(seen[0].hot || seen[0].pressed || seen[0].disabled);
    EXPECT_TRUE(seen[1].hot && seen[1].pressed);
    // A disabled pane hides hot and pressed but still reports disabled, whereas the static pane
    // hides all three.
    EXPECT_FALSE(seen[2].hot || seen[2].pressed);
    EXPECT_TRUE(seen[2].disabled);
    EXPECT_TRUE(staticPane.IsHighlighted() && staticPane.IsDisabled()) << "the states come back";
    // The active manager class outlasts the test, so it is reset to keep later drawing away from
    // the probe.
    CVizoVisualManager::SetActiveClass(nullptr);
}

TEST_F(RibbonLinkTest, ARightAlignedPaneKeepsItsMarginFree)
{
    CVizoVisualManager::SetActiveClass(nullptr);
    CWindowDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, 200, 20);
    CBitmap* pOld = dc.SelectObject(&bmp);
    // Draws on a white bitmap and returns the largest x holding a non-white pixel, or -1 if
    // nothing was drawn. The mask leaves only the three colour bytes to compare.
    auto rightmostInk = [&](int nAlign) {
        dc.FillSolidRect(0, 0, 200, 20, RGB(255, 255, 255));
        CVizoRibbonStatusBarPane pane(5, L"Text", TRUE);
        pane.SetTextAlign(nAlign);
        pane.DoDrawText(&dc, L"Text", CRect(0, 0, 200, 20), 0, RGB(0, 0, 0));
        int nRight = -1;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 200; ++x)
                if ((dc.GetPixel(x, y) & 0xFFFFFF) != RGB(255, 255, 255))
                    nRight = std::max(nRight, x);
        return nRight;
    };
    const int nRight = rightmostInk(TA_RIGHT);
    EXPECT_LT(nRight, 200 - 9);
    // With a margin of 9 the text area ends at 191, so the last ink must fall in columns 186 to
    // 190; the slack allows for blank space at the glyph's edge.
    EXPECT_GT(nRight, 200 - 9 - 6);
    EXPECT_LT(rightmostInk(TA_LEFT), 60);
    // The bitmap must be deselected before its destructor runs, since GDI does not delete a bitmap
    // still selected into a DC.
    dc.SelectObject(pOld);
}

TEST_F(RibbonLinkTest, APaneAnimationWrapsAndStops)
{
    CVizoRibbonStatusBarPane pane(5, L"Busy", FALSE);
    EXPECT_FALSE(pane.StartAnimation(100)) << "no frames";
    CVizoToolBarImages frames;
    frames.SetImageSize(CSize(16, 16));
    for (int i = 0; i < 3; ++i) {
        // The same icon serves for all three frames, as only the frame index is checked.
        HICON hIcon = VIZOGetGlobalData().GetHyperlinkIcon(FALSE);
        ASSERT_GE(frames.AddIcon(hIcon), 0);
    }
    ASSERT_TRUE(pane.SetAnimationList(frames));
    EXPECT_FALSE(pane.HasToolTipImage());
    ASSERT_TRUE(pane.StartAnimation(1000));
    // Kept so that the lookup can be repeated with the same id after the animation has stopped.
    const UINT_PTR nTimer = pane.m_nAnimTimerID;
    EXPECT_EQ(CVizoRibbonStatusBarPane::FromTimer(nTimer), &pane);
    EXPECT_EQ(pane.GetAnimationFrame(), 0);
    // Stepping by hand avoids waiting for the timer: the frame goes from 0 to 1 to 2, and the
    // third step returns it to 0.
    pane.StepAnimation();
    pane.StepAnimation();
    EXPECT_EQ(pane.GetAnimationFrame(), 2);
    pane.StepAnimation();
    EXPECT_EQ(pane.GetAnimationFrame(), 0) << "wraps after the last frame";
    pane.StopAnimation();
    EXPECT_EQ(pane.GetAnimationFrame(), -1);
    // Stopping also removes the timer's entry, so a late tick with this id finds no pane.
    EXPECT_EQ(CVizoRibbonStatusBarPane::FromTimer(nTimer), nullptr);
    EXPECT_FALSE(pane.IsAnimating());
}

} // namespace
