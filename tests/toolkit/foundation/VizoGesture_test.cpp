// Gesture configuration switches, applying a configuration, and decoding
// WM_GESTURE into the window's handlers, with the system's gesture and
// panning-feedback functions played by fakes registered for run-time look-up.
#include "VizoGestureConfig.h"
#include "VizoGestureManager.h"
#include "VizoWnd.h"

#include "Modules.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// ---- configuration ----

std::vector<DWORD> WantBlock(const CVizoGestureConfig& c, DWORD id)
{
    const GESTURECONFIG* p = c.Find(id);
    // An id without an entry gives an empty vector, so a comparison with a want/block pair fails
    // cleanly instead of reading through a null pointer.
    return p ? std::vector<DWORD>{p->dwWant, p->dwBlock} : std::vector<DWORD>{};
}

// A fresh configuration has one entry per gesture id from 3 to 7, in that order. For pan (id 4)
// the wanted 0x1A is 0x02 + 0x08 + 0x10, which leaves only 0x4 to block.
TEST(GestureConfigTest, DefaultsWantZoomTapsAndVerticalPanAndBlockRotation)
{
    CVizoGestureConfig c;
    // Must hold before the loop below, which reads five entries by index.
    ASSERT_EQ(c.GetCount(), 5);
    const DWORD ids[] = {3, 4, 5, 6, 7};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(c.GetConfigs()[i].dwID, ids[i]);
    EXPECT_EQ(WantBlock(c, 3), (std::vector<DWORD>{1, 0}));
    EXPECT_EQ(WantBlock(c, 4), (std::vector<DWORD>{0x1A, 0x4}));
    EXPECT_EQ(WantBlock(c, 5), (std::vector<DWORD>{0, 1}));
    EXPECT_EQ(WantBlock(c, 6), (std::vector<DWORD>{1, 0}));
    EXPECT_EQ(WantBlock(c, 7), (std::vector<DWORD>{1, 0}));
    // Id 8 has no entry, so the call is refused rather than adding one.
    EXPECT_FALSE(c.SetWantBlock(8, 1, 0));
    // Switching a gesture moves its bit between the two fields: rotation goes from want 0, block 1
    // to want 1, block 0, and zoom goes the other way below.
    EXPECT_TRUE(c.EnableRotate());
    EXPECT_EQ(WantBlock(c, 5), (std::vector<DWORD>{1, 0}));
    EXPECT_TRUE(c.EnableZoom(FALSE));
    EXPECT_EQ(WantBlock(c, 3), (std::vector<DWORD>{0, 1}));
}

// Want and block always add up to 0x1E in this table. Flag 0x1 stands for every kind, so 0x1 and
// 0x3 both want 0x1E; 0x2 alone leaves 0x1E - 0x2 = 0x1C blocked. Switching off ignores the flags
// and blocks 0x1E.
TEST(GestureConfigTest, PanSwitchWantsTheGivenKindsAndBlocksTheRest)
{
    struct {
        BOOL bEnable;
        DWORD dwFlags, dwWant, dwBlock;
    } cases[] = {
        {TRUE, 0x1, 0x1E, 0x0},  {TRUE, 0x2, 0x2, 0x1C},   {FALSE, 0x2, 0x0, 0x1E},
        {FALSE, 0x1, 0x0, 0x1E}, {TRUE, 0x1A, 0x1A, 0x4},  {TRUE, 0x3, 0x1E, 0x0},
    };
    for (auto t : cases) {
        CVizoGestureConfig c;
        c.EnablePan(FALSE); // start from nothing wanted
        EXPECT_TRUE(c.EnablePan(t.bEnable, t.dwFlags));
        EXPECT_EQ(WantBlock(c, 4), (std::vector<DWORD>{t.dwWant, t.dwBlock})) << t.bEnable << " " << t.dwFlags;
    }
}

// ---- the system's functions, faked ----

std::deque<GESTUREINFO>& Script()
{
    // The fakes are plain functions with no object to hold state, so the queue that Send fills and
    // FakeGetGestureInfo empties lives here.
    static std::deque<GESTUREINFO> q;
    return q;
}
std::vector<std::string>& Calls()
{
    // One log for closes, configurations and panning feedback, so that a test can check their
    // order relative to each other.
    static std::vector<std::string> calls;
    return calls;
}
// The answer FakeSetConfig gives; SetUp puts it back to TRUE for each test.
BOOL g_bConfigAccepted = TRUE;

BOOL FakeGetGestureInfo(HGESTUREINFO, PGESTUREINFO p)
{
    // A refused request leaves the queue untouched. The size check means the caller has to fill in
    // cbSize before it asks.
    if (Script().empty() || !p || p->cbSize != sizeof(GESTUREINFO))
        return FALSE;
    *p = Script().front();
    Script().pop_front();
    return TRUE;
}
BOOL FakeClose(HGESTUREINFO h)
{
    // Send passes a running number as the handle, so "close 3" means that the third message's
    // handle was closed.
    Calls().push_back("close " + std::to_string(reinterpret_cast<UINT_PTR>(h)));
    return TRUE;
}
BOOL FakeSetConfig(HWND, DWORD, UINT n, PGESTURECONFIG p, UINT cb)
{
    // Logs the entry count, the size of one entry and the second entry's want bits. In a default
    // configuration the second entry is pan, so the array must hold at least two entries.
    Calls().push_back("config " + std::to_string(n) + " " + std::to_string(cb) + " " + std::to_string(p[1].dwWant));
    return g_bConfigAccepted;
}
BOOL FakeBeginPan(HWND)
{
    Calls().push_back("begin pan");
    return TRUE;
}
BOOL FakeEndPan(HWND, BOOL bBack)
{
    Calls().push_back("end pan " + std::to_string(bBack));
    return TRUE;
}
BOOL FakeUpdatePan(HWND, LONG x, LONG y, BOOL bInertia)
{
    Calls().push_back("over-pan " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(bInertia));
    return TRUE;
}

// Records the handlers' calls; consumes what it is told to.
class CTouchWnd : public CVizoWnd {
public:
    // Returned by the gesture handlers below, but not by begin and end, which have no result. TRUE
    // makes ProcessGestureEvent answer FALSE, meaning that the message needs no further handling.
    BOOL m_bConsume = TRUE;
    // Handed back by the pan handler as the distance moved past the edge; a value other than zero
    // is what starts the panning feedback.
    SIZE m_sizeOverPan{0, 0};
    std::vector<std::string> m_events;
    // Holds the last zoom factor or the last rotation angle, whichever handler ran most recently.
    double m_dblLast = 0;

    void OnGestureBegin() override { m_events.push_back("begin"); }
    void OnGestureEnd() override { m_events.push_back("end"); }
    BOOL OnGestureZoom(const POINT& pt, double f) override
    {
        m_dblLast = f;
        m_events.push_back("zoom " + std::to_string(pt.x) + "," + std::to_string(pt.y));
        return m_bConsume;
    }
    BOOL OnGesturePan(const POINT& from, const POINT& to, SIZE& over) override
    {
        m_events.push_back("pan " + std::to_string(from.x) + "," + std::to_string(from.y) + "->" + std::to_string(to.x) +
                           "," + std::to_string(to.y));
        over = m_sizeOverPan;
        return m_bConsume;
    }
    BOOL OnGestureRotate(const POINT&, double a) override
    {
        m_dblLast = a;
        m_events.push_back("rotate");
        return m_bConsume;
    }
    BOOL OnGestureTwoFingerTap(const POINT&) override
    {
        m_events.push_back("two-finger tap");
        return m_bConsume;
    }
    BOOL OnGesturePressAndTap(const POINT&, DWORD d) override
    {
        m_events.push_back("press and tap " + std::to_string(d));
        return m_bConsume;
    }
};

class GestureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fakes have to be registered before Reload, because that is when the manager looks
        // the functions up.
        PlatformRegisterProcOf(L"user32.dll", "GetGestureInfo", &FakeGetGestureInfo);
        PlatformRegisterProcOf(L"user32.dll", "CloseGestureInfoHandle", &FakeClose);
        PlatformRegisterProcOf(L"user32.dll", "SetGestureConfig", &FakeSetConfig);
        PlatformRegisterProcOf(L"uxtheme.dll", "BeginPanningFeedback", &FakeBeginPan);
        PlatformRegisterProcOf(L"uxtheme.dll", "EndPanningFeedback", &FakeEndPan);
        PlatformRegisterProcOf(L"uxtheme.dll", "UpdatePanningFeedback", &FakeUpdatePan);
        Reload();
        // Queue and log are shared by the whole process, so anything an earlier test left there is
        // dropped before the window is made.
        Script().clear();
        Calls().clear();
        g_bConfigAccepted = TRUE;
        // A popup without a border has its client origin at its screen position, here 100,50.
        // Send's default screen point 150,90 therefore reaches the handlers as 50,40.
        ASSERT_TRUE(m_wnd.CreateEx(0, nullptr, L"touch", WS_POPUP | WS_VISIBLE, 100, 50, 300, 200, nullptr, nullptr));
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        for (const char* name : {"GetGestureInfo", "CloseGestureInfoHandle", "SetGestureConfig"})
            PlatformUnregisterProc(L"user32.dll", name);
        for (const char* name : {"BeginPanningFeedback", "EndPanningFeedback", "UpdatePanningFeedback"})
            PlatformUnregisterProc(L"uxtheme.dll", name);
        // Looks the functions up again now that the fakes are unregistered, so the manager does
        // not go on using them after the test.
        Reload();
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0);
    }
    static void Reload()
    {
        VIZOGetGestureManager().m_hUxTheme = nullptr; // the module may have been absent at the last look
        VIZOGetGestureManager().LoadGestureApi();
        VIZOGetGestureManager().LoadPanningFeedbackApi();
    }

    // Queues one gesture message at a screen point and runs it; the handle
    // number is the message's sequence number.
    BOOL Send(DWORD id, ULONGLONG arg, short x = 150, short y = 90, DWORD flags = 0)
    {
        GESTUREINFO gi{};
        gi.cbSize = sizeof(GESTUREINFO);
        gi.dwID = id;
        gi.dwFlags = flags;
        gi.ptsLocation = POINTS{x, y};
        gi.ullArguments = arg;
        Script().push_back(gi);
        // The counter rises before use, so a test's first message has handle 1. The result is TRUE
        // when the message was not consumed.
        return m_wnd.ProcessGestureEvent(&m_wnd, 0, static_cast<LPARAM>(++m_nHandle));
    }

    CTouchWnd m_wnd;
    int m_nHandle = 0;
};

TEST_F(GestureTest, ZoomFactorsComeFromConsecutiveArguments)
{
    EXPECT_TRUE(Send(GID_BEGIN, 0));
    // The begin recorded 0, which cannot serve as a divisor, so 200 is only stored. The next
    // messages give 300 / 200 = 1.5 and 150 / 300 = 0.5.
    EXPECT_TRUE(Send(GID_ZOOM, 200)) << "the first zoom after a begin without distance is not consumed";
    EXPECT_EQ(m_wnd.m_events, (std::vector<std::string>{"begin"}));
    EXPECT_FALSE(Send(GID_ZOOM, 300));
    EXPECT_DOUBLE_EQ(m_wnd.m_dblLast, 1.5);
    EXPECT_EQ(m_wnd.m_events.back(), "zoom 50,40") << "client coordinates";
    m_wnd.m_bConsume = FALSE;
    EXPECT_TRUE(Send(GID_ZOOM, 150));
    EXPECT_DOUBLE_EQ(m_wnd.m_dblLast, 0.5);
    EXPECT_TRUE(Send(GID_END, 0));
    // The begin closes its handle; a consumed message closes its own.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"close 1", "close 3"}));
}

TEST_F(GestureTest, RotationAnglesFromTheArgumentDifference)
{
    struct {
        ULONGLONG before, after;
        // The angle is the low 16 bits of before minus after, d, turned into d / 65535 * 4 pi - 2
        // pi. No difference gives -2 pi, 0x8000 gives nearly 0, and 0 - 0xFFFF wraps to 1, just
        // above -2 pi.
        double angle;
    } cases[] = {{0x1234, 0x1234, -6.2831853}, {0x9000, 0x1000, 0.0001}, {0x0000, 0xFFFF, -6.2829936}}; // the difference wraps to 1
    for (auto c : cases) {
        // The begin also puts an event in the list, so back() below has something to read in the
        // first round too.
        Send(GID_BEGIN, c.before);
        Send(GID_ROTATE, c.before, 150, 90, GF_BEGIN); // the first rotate message only records
        EXPECT_NE(m_wnd.m_events.back(), "rotate");
        EXPECT_FALSE(Send(GID_ROTATE, c.after));
        EXPECT_NEAR(m_wnd.m_dblLast, c.angle, 0.001) << std::hex << c.before << " -> " << c.after;
        Send(GID_END, 0);
    }
}

TEST_F(GestureTest, PanningReportsBothPointsAndDrivesTheFeedback)
{
    Send(GID_BEGIN, 0, 120, 60);
    // An over-pan of -7 starts the feedback and updates it. The next message has no over-pan and
    // carries GF_END, so it only ends the feedback. In both cases the handle is closed last.
    m_wnd.m_sizeOverPan = SIZE{0, -7};
    EXPECT_FALSE(Send(GID_PAN, 0, 130, 70, GF_BEGIN));
    m_wnd.m_sizeOverPan = SIZE{0, 0};
    EXPECT_FALSE(Send(GID_PAN, 0, 140, 90, GF_END | GF_INERTIA));
    EXPECT_EQ(m_wnd.m_events, (std::vector<std::string>{"begin", "pan 20,10->30,20", "pan 30,20->40,40"}));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"close 1", "begin pan", "over-pan 0,-7 0", "close 2", "end pan 1", "close 3"}));

    Calls().clear();
    EXPECT_FALSE(Send(GID_TWOFINGERTAP, 0));
    // Only the low 32 bits reach the handler: 0x11 is 17, and the 5 in the upper half is dropped.
    EXPECT_FALSE(Send(GID_PRESSANDTAP, 0x0000000500000011ull));
    EXPECT_EQ(m_wnd.m_events.back(), "press and tap 17");
    EXPECT_TRUE(Send(9, 0)) << "an unknown gesture is left alone";
}

TEST_F(GestureTest, AppliedConfigurationsMarkTheWindowAndLegacyWindowsAreLeftToTheSystem)
{
    CVizoGestureConfig config;
    EXPECT_TRUE(VIZOGetGestureManager().SetGestureConfig(m_wnd.m_hWnd, config, FALSE));
    // Five entries of 12 bytes each (three DWORDs), with pan wanting 0x1A, which is 26.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"config 5 12 26"}));
    EXPECT_FALSE(VIZOGetGestureManager().IsLegacyGesture(m_wnd.m_hWnd));

    g_bConfigAccepted = FALSE;
    EXPECT_FALSE(VIZOGetGestureManager().SetGestureConfig(m_wnd.m_hWnd, config, TRUE));
    EXPECT_FALSE(VIZOGetGestureManager().IsLegacyGesture(m_wnd.m_hWnd)) << "a refused configuration marks nothing";

    g_bConfigAccepted = TRUE;
    EXPECT_TRUE(VIZOGetGestureManager().SetGestureConfig(m_wnd.m_hWnd, config, TRUE));
    // From here on messages come back as TRUE and no handler runs, not even the one for begin.
    EXPECT_TRUE(VIZOGetGestureManager().IsLegacyGesture(m_wnd.m_hWnd));
    EXPECT_TRUE(Send(GID_BEGIN, 0));
    EXPECT_TRUE(Send(GID_TWOFINGERTAP, 0));
    EXPECT_TRUE(m_wnd.m_events.empty());
}

TEST_F(GestureTest, WithoutTheSystemFunctionsNothingIsConsumedOrConfigured)
{
    // The queue is empty, so the fake refuses and the message is passed on without reaching a
    // handler.
    EXPECT_TRUE(m_wnd.ProcessGestureEvent(&m_wnd, 0, 77)) << "no information for the handle";
    for (const char* name : {"GetGestureInfo", "CloseGestureInfoHandle", "SetGestureConfig"})
        PlatformUnregisterProc(L"user32.dll", name);
    // Without this the manager would keep the addresses it already found, and the message below
    // would still be decoded.
    Reload();
    EXPECT_TRUE(Send(GID_TWOFINGERTAP, 0));
    EXPECT_TRUE(m_wnd.m_events.empty());
    CVizoGestureConfig config;
    EXPECT_FALSE(VIZOGetGestureManager().SetGestureConfig(m_wnd.m_hWnd, config, TRUE));
    // A configuration that could not be applied must not leave the legacy mark on the window,
    // although TRUE was passed for it.
    EXPECT_EQ(::GetPropW(m_wnd.m_hWnd, L"VIZOGestureLegacy"), nullptr);
}

} // namespace
