// The auto-hide strips along the four edges of a frame, with a pane hidden
// on each, under Office XP, Office 2003 and the Visual Studio 2005, 2008 and
// 2010 looks, rendered headless and read back from the screen.
// LUMBR_AUTOHIDE_PNG=<folder> writes each frame there to look at.
#include "ThemeFixture.h"
#include "../../support/PngFiles.h"

#include "VizoAutoHideDockBar.h"
#include "VizoAutoHideToolBar.h"
#include "VizoDockManager.h"
#include "VizoDockingControlBar.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoVisualManager2003.h"
#include "VizoVisualManagerXP.h"
#include "VizoWinApp.h"

#include "BackBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vmautohidestrips_test {

const CRect kFrameRect(10, 10, 650, 490);

class CStripsFrame : public CVizoFrameWnd {
public:
    std::vector<std::unique_ptr<CVizoDockingControlBar>> m_panes;

    BOOL Build()
    {
        EnableDocking(CBRS_ALIGN_ANY);
        EnableAutoHideBars(CBRS_ALIGN_ANY, FALSE);
        const struct {
            const wchar_t* name;
            DWORD side;
        } panes[] = {{L"Left", CBRS_ALIGN_LEFT},
                     {L"Top", CBRS_ALIGN_TOP},
                     {L"Right", CBRS_ALIGN_RIGHT},
                     {L"Bottom", CBRS_ALIGN_BOTTOM}};
        UINT nID = 4001;
        for (const auto& p : panes) {
            auto pane = std::make_unique<CVizoDockingControlBar>();
            if (!pane->Create(p.name, this, CRect(0, 0, 160, 120), TRUE, nID++,
                              WS_CHILD | WS_VISIBLE | CBRS_VIZO_FLOAT_MULTI | p.side, 0x20, 15))
                return FALSE;
            pane->EnableDocking(CBRS_ALIGN_ANY);
            DockControlBar(pane.get());
            pane->SetAutoHideMode(TRUE, p.side, nullptr, FALSE);
            m_panes.push_back(std::move(pane));
        }
        RecalcLayout();
        return TRUE;
    }
};

// XP's strip brush, read through a derived class.
class CFaceStripPeek : public CVizoVisualManager2003 {
public:
    static COLORREF Start(CVizoVisualManager2003& vm) { return vm.*(&CFaceStripPeek::m_clrFaceStart); }
    static COLORREF Finish(CVizoVisualManager2003& vm) { return vm.*(&CFaceStripPeek::m_clrFaceFinish); }
};

class CXPStripPeek : public CVizoVisualManagerXP {
public:
    static COLORREF TabArea(CVizoVisualManagerXP& vm)
    {
        LOGBRUSH lb{};
        (vm.*(&CXPStripPeek::m_tabAreaBrush)).GetLogBrush(&lb);
        return lb.lbColor;
    }
};

class VmAutoHideStrips : public VizoThemeTest {
protected:
    void SetUp() override
    {
        VizoThemeTest::SetUp();
        PlatformTestMouseMove(1900, 1070); // no hover anywhere
        VIZORegisterFrameServices();
        VIZORegisterDockingServices();
        m_app = std::make_unique<CVizoWinApp>(FALSE);
        m_app->InitApplication();
    }
    void TearDown() override
    {
        if (m_pFrame != nullptr) {
            m_app->m_pMainWnd = nullptr;
            m_pFrame->DestroyWindow(); // deletes itself
            m_pFrame = nullptr;
        }
        Pump();
        m_app.reset();
        VizoThemeTest::TearDown();
    }
    static void Pump()
    {
        MSG m;
        for (int guard = 0; guard < 100000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }
    // Builds the frame under the look and reads the screen.
    void Render(int nLook)
    {
        m_app->SetVisualTheme(nLook);
        m_pFrame = new CStripsFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Strips", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kFrameRect));
        m_app->m_pMainWnd = m_pFrame;
        ASSERT_TRUE(m_pFrame->Build());
        Pump();
        m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        PlatformGetHeadlessBackend()->ComposeScreen(m_screen);
    }
    COLORREF ScreenAt(CPoint pt) const
    {
        const std::uint32_t v = m_screen.GetPixel(pt.x, pt.y);
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    void Save(const char* name)
    {
        const char* folder = std::getenv("LUMBR_AUTOHIDE_PNG");
        if (!folder)
            return;
        CRect rect;
        m_pFrame->GetWindowRect(rect);
        std::vector<std::uint32_t> pixels;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                pixels.push_back(m_screen.GetPixel(x, y) | 0xFF000000u);
        WriteBgraPng(std::filesystem::path(folder) / (std::string("autohide_") + name + ".png"), rect.Width(),
                     rect.Height(), pixels);
    }

    std::unique_ptr<CVizoWinApp> m_app;
    CStripsFrame* m_pFrame = nullptr;
    CBackBuffer m_screen;
};

bool Near(COLORREF a, COLORREF b)
{
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(GetRValue(a), GetRValue(b)) <= 2 && d(GetGValue(a), GetGValue(b)) <= 2 && d(GetBValue(a), GetBValue(b)) <= 2;
}

// Each look paints the strip an auto-hide dock bar shows beside its
// buttons: XP its tab-area brush; Office 2003 and, with their own colours,
// VS2005 and VS2008 the pale face gradient, run across the screen from the
// bar's left so neighbouring bars join (the right bar takes its part of the
// frame's one gradient); VS2010 its dotted navy dock area.
TEST_F(VmAutoHideStrips, EachLookPaintsItsStripsAsItsBarBackground)
{
    struct Case {
        const char* name;
        int nLook;
    } cases[] = {{"xp", 2}, {"office2003", 3}, {"vs2005", 4}, {"vs2008", 10}, {"vs2010", 11}};
    for (const Case& c : cases) {
        Render(c.nLook);
        if (HasFatalFailure())
            return;
        Save(c.name);
        CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
        // Points of each strip past its buttons, which stand at its start;
        // the top strip's first column too.
        CPoint left, top, topEnd, right, bottom;
        for (DWORD side : {CBRS_ALIGN_LEFT, CBRS_ALIGN_TOP, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM}) {
            CVizoDockBar* pBar = m_pFrame->GetDockManager().FindDockBar(side, FALSE);
            ASSERT_TRUE(pBar && pBar->IsKindOf(RUNTIME_CLASS(CVizoAutoHideDockBar))) << c.name;
            CRect r;
            pBar->GetWindowRect(r);
            ASSERT_GT(r.Width() * r.Height(), 0) << c.name;
            const CPoint end(r.right - 6, r.bottom - 3);
            if (side == CBRS_ALIGN_LEFT)
                left = CPoint(r.left, end.y);
            else if (side == CBRS_ALIGN_TOP)
                top = CPoint(r.left, end.y), topEnd = end;
            else if (side == CBRS_ALIGN_RIGHT)
                right = end;
            else
                bottom = end;
        }
        if (c.nLook == 2) {
            const COLORREF tabArea = CXPStripPeek::TabArea(*static_cast<CVizoVisualManagerXP*>(pVM));
            for (CPoint pt : {left, top, right, bottom})
                EXPECT_EQ(ScreenAt(pt), tabArea) << c.name;
        } else if (c.nLook == 11) {
            // Dots on bands that darken from (73, 100, 143) at the bottom.
            for (CPoint pt : {left, top, right, bottom}) {
                bool dot = false;
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < 4; ++x) {
                        const COLORREF clr = ScreenAt(pt + CPoint(x, -y));
                        dot = dot || clr == RGB(54, 73, 105);
                        EXPECT_TRUE(GetRValue(clr) <= 73 && GetGValue(clr) <= 100 && GetBValue(clr) <= 143 &&
                                    GetBValue(clr) > GetRValue(clr))
                            << c.name << ": navy";
                    }
                EXPECT_TRUE(dot) << c.name;
            }
        } else {
            auto& vm = *static_cast<CVizoVisualManager2003*>(pVM);
            const COLORREF start = CFaceStripPeek::Start(vm), finish = CFaceStripPeek::Finish(vm);
            EXPECT_EQ(ScreenAt(left), start) << c.name << ": a strip begins the gradient at its left";
            EXPECT_EQ(ScreenAt(top), start) << c.name;
            // The gradient runs to the screen's width, far past the bar.
            const COLORREF far = ScreenAt(topEnd);
            const int shift[] = {0, 8, 16};
            for (int bits : shift) {
                const int s = (start >> bits) & 0xFF, f = (finish >> bits) & 0xFF, v = (far >> bits) & 0xFF;
                EXPECT_TRUE(std::min(s, f) <= v && v <= std::max(s, f)) << c.name;
                EXPECT_LE(std::abs(v - s), std::abs(f - s) / 2 + 1) << c.name;
            }
            EXPECT_TRUE(Near(ScreenAt(bottom), far)) << c.name << ": the bottom strip as the top one";
            EXPECT_TRUE(Near(ScreenAt(right), ScreenAt(CPoint(right.x, topEnd.y)))) << c.name << ": the frame's one gradient";
        }
        m_app->m_pMainWnd = nullptr;
        m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
        Pump();
    }
}

} // namespace vmautohidestrips_test
