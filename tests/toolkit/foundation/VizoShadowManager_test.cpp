// Shadow windows round an owner on the headless back end: where the four
// strips go, when they hide, what they show, and how pressing on them sizes
// the owner.
#include "VizoShadowManager.h"
#include "VizoVisualManagerBase.h"

#include "Dialog.h"
#include "DialogIndirect.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <vector>

// A look with a blue window shadow and a frame shadow depth of 4.
class CBlueShadowManager : public CVizoVisualManagerBase {
    DECLARE_DYNCREATE(CBlueShadowManager)
public:
    COLORREF GetShadowWndColor() override { return RGB(0, 0, 255); }
    int GetFrameShadowDepth(BOOL) override { return 4; }
};
IMPLEMENT_DYNCREATE(CBlueShadowManager, CVizoVisualManagerBase)

namespace {

// Rectangles as (left, top, right, bottom) lists, which compare and print.
std::vector<LONG> WindowRectOf(const CWnd* p)
{
    RECT rc{};
    ::GetWindowRect(p->GetSafeHwnd(), &rc);
    return {rc.left, rc.top, rc.right, rc.bottom};
}
std::vector<LONG> R(LONG l, LONG t, LONG r, LONG b)
{
    return {l, t, r, b};
}

BYTE AlphaAt(const CBackBuffer& image, int x, int y)
{
    return static_cast<BYTE>(image.Row(y)[x] >> 24);
}

class ShadowManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test starts from the default look, whatever ran before.
        CVizoVisualManagerBase::SetActiveManagerClass(nullptr);
        CVizoVisualManagerBase::DestroyInstance();
        PlatformSetManualClock(true);
        PlatformAdvanceClock(10000);
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                     nullptr));
        PlatformPumpMessages();
    }
    void TearDown() override
    {
        m_pShadow.reset();
        m_owner.DestroyWindow();
        EXPECT_EQ(PlatformCheckWindowTree(), "");
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
        PlatformPumpMessages();
        CVizoVisualManagerBase::SetActiveManagerClass(nullptr);
        CVizoVisualManagerBase::DestroyInstance();
    }

    CVizoShadowManager& MakeShadow(BOOL bResizable, int nMin = 50)
    {
        m_pShadow = std::make_unique<CVizoShadowManager>(&m_owner, bResizable);
        EXPECT_TRUE(m_pShadow->Create(SIZE{6, 6}, nMin, 100));
        m_pShadow->RepositionShadows();
        PlatformPumpMessages();
        return *m_pShadow;
    }

    std::vector<bool> Visibility() const
    {
        std::vector<bool> v;
        for (int i = 0; i < 4; ++i)
            v.push_back(m_pShadow->GetSideWnd(i)->IsWindowVisible() != FALSE);
        return v;
    }

    CWnd m_owner;
    std::unique_ptr<CVizoShadowManager> m_pShadow;
};

TEST_F(ShadowManagerTest, FourStripsFrameTheOwnerRightBehindIt)
{
    CVizoShadowManager& shadow = MakeShadow(TRUE);
    const std::vector<LONG> expected[4] = {R(94, 100, 100, 400), R(94, 94, 506, 100), R(500, 100, 506, 400), R(94, 400, 506, 406)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(WindowRectOf(shadow.GetSideWnd(i)), expected[i]) << "side " << i;
        EXPECT_EQ(shadow.GetSideWnd(i)->GetStoredSize().cx, expected[i][2] - expected[i][0]);
        const DWORD ex = static_cast<DWORD>(::GetWindowLongW(shadow.GetSideWnd(i)->GetSafeHwnd(), GWL_EXSTYLE));
        EXPECT_EQ(ex & 0x08080080u, 0x08080080u);
    }
    EXPECT_EQ(Visibility(), (std::vector<bool>{true, true, true, true}));
    // Behind the owner: the windows right after it in z-order are the strips.
    HWND h = ::GetWindow(m_owner.GetSafeHwnd(), GW_HWNDNEXT);
    int nStrips = 0;
    for (; h && nStrips < 4; h = ::GetWindow(h, GW_HWNDNEXT)) {
        bool bStrip = false;
        for (int i = 0; i < 4; ++i)
            bStrip |= h == shadow.GetSideWnd(i)->GetSafeHwnd();
        if (!bStrip)
            break;
        ++nStrips;
    }
    EXPECT_EQ(nStrips, 4);

    // Following the owner.
    m_owner.MoveWindow(200, 150, 300, 200);
    shadow.RepositionShadows();
    EXPECT_EQ(WindowRectOf(shadow.GetSideWnd(3)), R(194, 350, 506, 356));
}

TEST_F(ShadowManagerTest, NoShadowWhileMaximisedMinimisedOrHidden)
{
    CVizoShadowManager& shadow = MakeShadow(TRUE);
    for (int cmd : {SW_MAXIMIZE, SW_MINIMIZE, SW_HIDE}) {
        m_owner.ShowWindow(cmd);
        shadow.RepositionShadows();
        EXPECT_EQ(Visibility(), (std::vector<bool>{false, false, false, false})) << "show command " << cmd;
        EXPECT_TRUE(shadow.IsVisible()) << "the manager still wants a shadow";
        m_owner.ShowWindow(SW_RESTORE);
        shadow.RepositionShadows();
        EXPECT_EQ(Visibility(), (std::vector<bool>{true, true, true, true}));
        EXPECT_EQ(WindowRectOf(shadow.GetSideWnd(0)), R(94, 100, 100, 400));
    }
    shadow.Show(FALSE);
    EXPECT_EQ(Visibility(), (std::vector<bool>{false, false, false, false}));
    shadow.RepositionShadows();
    EXPECT_EQ(Visibility(), (std::vector<bool>{false, false, false, false})) << "hidden on request stays hidden";
    shadow.Show(TRUE);
    EXPECT_EQ(Visibility(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(ShadowManagerTest, TransparenciesAreClampedAndTheSizeCanComeFromTheOwner)
{
    CVizoShadowManager shadow(&m_owner, TRUE);
    struct {
        int nMin, nMax, nWantMin, nWantMax;
    } cases[] = {{-5, 300, 0, 100}, {20, -1, 20, 100}, {120, 40, 100, 40}};
    for (auto c : cases) {
        EXPECT_TRUE(shadow.Create(SIZE{6, 6}, c.nMin, c.nMax));
        EXPECT_EQ(shadow.GetMinTransparency(), c.nWantMin);
        EXPECT_EQ(shadow.GetMaxTransparency(), c.nWantMax);
    }
    // Half a size given means none: the owner's sizing border decides.
    EXPECT_TRUE(shadow.Create(SIZE{6, 0}));
    const SIZE sh = shadow.GetShadowSize();
    EXPECT_EQ(sh.cx, ::GetSystemMetrics(SM_CXSIZEFRAME) + ::GetSystemMetrics(SM_CXPADDEDBORDER));
    EXPECT_EQ(sh.cy, ::GetSystemMetrics(SM_CYSIZEFRAME) + ::GetSystemMetrics(SM_CXPADDEDBORDER));
    CVizoShadowManager windowless(nullptr, FALSE);
    EXPECT_EQ(windowless.GetShadowSize().cx, 0);
}

// What the strips show: a soft shadow fading away from the owner, nothing
// painted over it by the window class's background.
TEST_F(ShadowManagerTest, StripsShowAShadowFadingOutwards)
{
    CVizoShadowManager& shadow = MakeShadow(TRUE, 0);
    CBackBuffer left, bottom;
    ASSERT_TRUE(PlatformCaptureWindow(shadow.GetSideWnd(0)->GetSafeHwnd(), left));
    ASSERT_TRUE(PlatformCaptureWindow(shadow.GetSideWnd(3)->GetSafeHwnd(), bottom));
    ASSERT_EQ(left.Width(), 6);
    ASSERT_EQ(left.Height(), 300);
    // Across the left strip: outer column faintest, next to the owner darkest.
    for (int x = 1; x < 6; ++x)
        EXPECT_GT(AlphaAt(left, x, 150), AlphaAt(left, x - 1, 150)) << "column " << x;
    EXPECT_GT(AlphaAt(left, 5, 150), 0);
    // The same fade downwards across the bottom strip, and the same depth.
    for (int y = 1; y < 6; ++y)
        EXPECT_LT(AlphaAt(bottom, 200, y), AlphaAt(bottom, 200, y - 1)) << "row " << y;
    EXPECT_EQ(AlphaAt(bottom, 200, 0), AlphaAt(left, 5, 150));
    // Premultiplied: no colour channel above the alpha.
    const uint32_t px = left.Row(150)[5];
    EXPECT_LE((px >> 16) & 0xFF, px >> 24);
}

TEST_F(ShadowManagerTest, StripsAreTheOwnersResizeBorder)
{
    CVizoShadowManager& shadow = MakeShadow(TRUE);
    struct {
        int side, x, y, hit;
    } cases[] = {
        {3, 503, 403, HTBOTTOMRIGHT}, {3, 96, 403, HTBOTTOMLEFT}, {3, 300, 403, HTBOTTOM},
        {1, 96, 96, HTTOPLEFT},       {1, 503, 96, HTTOPRIGHT},   {1, 300, 96, HTTOP},
        {0, 96, 105, HTTOPLEFT},      {0, 96, 250, HTLEFT},       {0, 96, 398, HTBOTTOMLEFT},
        {2, 503, 250, HTRIGHT},       {2, 503, 398, HTBOTTOMRIGHT}, {2, 700, 250, HTNOWHERE},
    };
    for (auto c : cases)
        EXPECT_EQ(shadow.GetSideWnd(c.side)->HitTest(POINT{c.x, c.y}), c.hit) << c.x << "," << c.y;

    PlatformTestMouseMove(503, 403);
    PlatformPumpMessages();
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_SIZENWSE));

    // Dragging the bottom-right strip sizes the owner from that corner.
    PlatformTestMouseButton(BackendButton::Left, true, 503, 403);
    PlatformTestMouseMove(543, 433);
    PlatformTestMouseButton(BackendButton::Left, false, 543, 433);
    PlatformPumpMessages();
    EXPECT_EQ(WindowRectOf(&m_owner), R(100, 100, 540, 430));
}

TEST_F(ShadowManagerTest, ANonResizableOwnersShadowIsOnlyABorder)
{
    CVizoShadowManager& shadow = MakeShadow(FALSE);
    EXPECT_EQ(shadow.GetSideWnd(3)->HitTest(POINT{503, 403}), HTBORDER);
    PlatformTestMouseMove(503, 403);
    PlatformPumpMessages();
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
    PlatformTestMouseButton(BackendButton::Left, true, 503, 403);
    PlatformTestMouseMove(543, 433);
    PlatformTestMouseButton(BackendButton::Left, false, 543, 433);
    PlatformPumpMessages();
    EXPECT_EQ(WindowRectOf(&m_owner), R(100, 100, 500, 400));
}

} // namespace

TEST_F(ShadowManagerTest, StripsTakeTheLooksShadowColour)
{
    // The look's shadow colour, not its frame shadow depth, tints the strips.
    CVizoVisualManagerBase::SetActiveManagerClass(RUNTIME_CLASS(CBlueShadowManager));
    CVizoShadowManager& shadow = MakeShadow(TRUE, 0);
    CBackBuffer left;
    ASSERT_TRUE(PlatformCaptureWindow(shadow.GetSideWnd(0)->GetSafeHwnd(), left));
    const uint32_t px = left.Row(150)[5];
    CVizoVisualManagerBase::SetActiveManagerClass(nullptr);
    CVizoVisualManagerBase::DestroyInstance();
    EXPECT_GT(px & 0xFF, 0u);               // blue
    EXPECT_EQ((px >> 16) & 0xFF, 0u);       // no red
}

// A dialog whose shadow first appears keeps the activation it had: an
// active one stays active, an inactive one (shown without activation, or
// re-themed by a look switch) does not take the activation from the window
// that has it.
TEST_F(ShadowManagerTest, AppearingShadowLeavesTheActivationWhereItWas)
{
    for (const bool bDialogActive : {false, true}) {
        SCOPED_TRACE(bDialogActive);
        CDialog dialog;
        RES_DIALOG_TEMPLATE t = AfxMakeDialogTemplate(L"Export", 200, 100);
        t.dwStyle = WS_POPUP | WS_CAPTION;
        ASSERT_TRUE(dialog.CreateIndirect(t, &m_owner));
        dialog.SetWindowPos(nullptr, 150, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        const HWND hActive = bDialogActive ? dialog.GetSafeHwnd() : m_owner.GetSafeHwnd();
        ::SetActiveWindow(hActive);
        ASSERT_EQ(::GetActiveWindow(), hActive);
        {
            CVizoShadowManager shadow(&dialog, FALSE);
            ASSERT_TRUE(shadow.Create(SIZE{6, 6}, 50, 100));
            shadow.RepositionShadows();
            PlatformPumpMessages();
            EXPECT_TRUE(shadow.GetSideWnd(0)->IsWindowVisible());
            EXPECT_EQ(::GetActiveWindow(), hActive);
        }
        dialog.DestroyWindow();
    }
}
