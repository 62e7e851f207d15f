// The drop source's side of a drag: its default answers, the start
// rectangle the pointer must leave before the drag begins (a release inside
// is a click), and the loop asking the source whether to go on and which
// cursor to show.
#include "../AfxWinTestFixture.h"

#include "HeadlessBackend.h"
#include "OleDataSource.h"
#include "OleDragLoop.h"
#include "OleDropSource.h"
#include "OleDropTarget.h"

#include <functional>
#include <string>
#include <vector>

namespace {

UINT DropSourceTestFormat()
{
    // Registering the same name again returns the same format id, so there is no need to store it.
    return ::RegisterClipboardFormatW(L"LumbrDropSourceTestFormat");
}

// Answers move; runs the next step of its script at each call.
class CStepTarget : public COleDropTarget {
public:
    std::vector<std::string> calls;
    // Each step queues input from inside a target call, and the drag loop picks it up after that
    // call returns. This fixes the order of input and reports without a second thread.
    std::vector<std::function<void()>> script;
    size_t nNext = 0;
    void Next()
    {
        // Calls beyond the end of the script do nothing, so an additional report from the loop
        // does no harm.
        if (nNext < script.size())
            script[nNext++]();
    }
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) override
    {
        calls.push_back("enter");
        Next();
        return DROPEFFECT_MOVE;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) override
    {
        calls.push_back("over");
        Next();
        return DROPEFFECT_MOVE;
    }
    // Leave and drop are recorded but run no step, so only enter and over advance the script.
    void OnDragLeave(CWnd*) override { calls.push_back("leave"); }
    BOOL OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) override
    {
        calls.push_back("drop");
        return TRUE;
    }
};

// Records what the loop asks; can refuse the start and set its own cursor.
class CRecordingSource : public COleDropSource {
public:
    int nBegins = 0;
    int nEscapes = 0;
    BOOL bRefuseBegin = FALSE;
    BOOL bOwnCursor = FALSE;
    BOOL OnBeginDrag(CWnd* pWnd) override
    {
        ++nBegins;
        // A refusal skips the base call, which is the one that sets m_bDragStarted.
        return bRefuseBegin ? FALSE : COleDropSource::OnBeginDrag(pWnd);
    }
    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override
    {
        if (bEscapePressed)
            ++nEscapes;
        // Only counts; the decision to go on, drop or cancel stays with the default answer.
        return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
    }
    // S_OK tells the loop that the source has set the cursor itself. The base's answer,
    // DRAGDROP_S_USEDEFAULTCURSORS, leaves the choice to the loop.
    SCODE GiveFeedback(DROPEFFECT dropEffect) override
    {
        if (!bOwnCursor)
            return COleDropSource::GiveFeedback(dropEffect);
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        return S_OK;
    }
};

class OleDropSourceTest : public AfxWinTest {
protected:
    static constexpr int kLeft = 100, kTop = 100;
    void SetUp() override
    {
        AfxWinTest::SetUp();
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, kLeft, kTop, 400, 200, nullptr, nullptr));
        // Covers the right half of the host, so host points with x from 200 to 399 are over the
        // target and the press at (50, 50) is not.
        ASSERT_TRUE(m_target.Create(nullptr, L"target", WS_CHILD | WS_VISIBLE, CRect(200, 0, 400, 200), &m_host, 2));
        ASSERT_TRUE(m_drop.Register(&m_target));
        HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, 1);
        // The byte is never filled in or read; these tests look only at calls, effects and
        // cursors.
        m_data.CacheGlobalData(DropSourceTestFormat(), h);
        PlatformPumpMessages();
        // The left button goes down at screen (150, 150) and is pumped through, so every test
        // begins with it already held.
        PlatformTestMouseButton(BackendButton::Left, true, kLeft + 50, kTop + 50);
        PlatformPumpMessages();
    }
    void TearDown() override
    {
        // Revoked while the window still exists, since the registration is tied to that window.
        m_drop.Revoke();
        m_host.DestroyWindow();
        AfxWinTest::TearDown();
    }
    // Takes host client points and only queues the input: (60, 60) becomes screen (160, 160).
    static void MoveTo(int x, int y) { PlatformTestMouseMove(kLeft + x, kTop + y); }
    static void Release(int x, int y) { PlatformTestMouseButton(BackendButton::Left, false, kLeft + x, kTop + y); }
    // The start rectangle: 40 x 40 around the press.
    DROPEFFECT Drag(COleDropSource* pSource, bool bWithRect = true)
    {
        // In screen coordinates this is (130, 130) to (170, 170), so host points from 30 up to but
        // not including 70 are inside on each axis.
        const CRect rect(kLeft + 30, kTop + 30, kLeft + 70, kTop + 70);
        return m_data.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, bWithRect ? &rect : nullptr, pSource);
    }

    CWnd m_host, m_target;
    CStepTarget m_drop;
    COleDataSource m_data;
};

TEST(OleDropSourceAnswers, DefaultsFollowTheButtonsAndEscape)
{
    COleDropSource source;
    // Both masks are set by hand because QueryContinueDrag() is called here without a drag loop.
    // The first names the button whose release drops, the second the buttons whose press cancels.
    source.m_dwButtonDrop = MK_LBUTTON;
    source.m_dwButtonCancel = MK_RBUTTON | MK_MBUTTON;
    // Cancelling outranks holding: "escape" and "other button" both have the left button down and
    // still cancel. "released" has only Shift, so no drop button is held and the answer is to
    // drop; Ctrl in "held" changes nothing.
    struct CASE {
        const char* name;
        BOOL bEscape;
        DWORD dwKeys;
        SCODE answer;
    } cases[] = {
        {"held", FALSE, MK_LBUTTON | MK_CONTROL, S_OK},
        {"released", FALSE, MK_SHIFT, DRAGDROP_S_DROP},
        {"escape", TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL},
        {"other button", FALSE, MK_LBUTTON | MK_RBUTTON, DRAGDROP_S_CANCEL},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(source.QueryContinueDrag(c.bEscape, c.dwKeys), c.answer);
    }
    EXPECT_EQ(source.GiveFeedback(DROPEFFECT_MOVE), DRAGDROP_S_USEDEFAULTCURSORS);
    // The questions above do not mark the drag as started; only OnBeginDrag() does.
    EXPECT_FALSE(source.m_bDragStarted);
    EXPECT_TRUE(source.OnBeginDrag(nullptr));
    EXPECT_TRUE(source.m_bDragStarted);
}

TEST_F(OleDropSourceTest, AReleaseInsideTheStartRectangleIsNoDrag)
{
    CRecordingSource source;
    // Both inputs are queued before the loop runs, so it meets the release without the pointer
    // having left the rectangle.
    MoveTo(60, 60); // still inside
    Release(60, 60);
    EXPECT_EQ(Drag(&source), DROPEFFECT_NONE);
    // The source is not even asked to begin, and the target hears nothing.
    EXPECT_EQ(source.nBegins, 0);
    EXPECT_FALSE(source.m_bDragStarted);
    EXPECT_TRUE(m_drop.calls.empty());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(OleDropSourceTest, LeavingTheStartRectangleBeginsTheDragOnce)
{
    CRecordingSource source;
    MoveTo(65, 50);  // inside: nothing yet
    // x = 300 is past the rectangle's right edge at 70, which starts the drag, and already over
    // the target, so the first report is an enter.
    MoveTo(300, 50); // out, over the target
    // The first step runs in the enter and its move brings the over; the second runs in that over
    // and its release brings the drop.
    m_drop.script = {[] { MoveTo(302, 50); }, [] { Release(302, 50); }};
    EXPECT_EQ(Drag(&source), DROPEFFECT_MOVE);
    EXPECT_EQ(source.nBegins, 1);
    EXPECT_TRUE(source.m_bDragStarted);
    EXPECT_EQ(m_drop.calls, (std::vector<std::string>{"enter", "over", "drop"}));
}

TEST_F(OleDropSourceTest, TheLoopAsksTheSource)
{
    // The expected calls leave out "over", which is removed from the recorded ones before they are
    // compared.
    struct CASE {
        const char* name;
        BOOL bRefuseBegin;
        bool bEscape;
        DROPEFFECT result;
        std::vector<std::string> calls;
    } cases[] = {
        {"refused start", TRUE, false, DROPEFFECT_NONE, {}},
        {"escape", FALSE, true, DROPEFFECT_NONE, {"enter", "leave"}}, // (the poll may report once between)
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingSource source;
        source.bRefuseBegin = c.bRefuseBegin;
        m_drop.calls.clear();
        // m_drop outlives each case, so the index must go back to 0 or the new script could be
        // taken as already used up.
        m_drop.nNext = 0;
        // Runs at the first target call, so a refused start never gets here and its result comes
        // from OnBeginDrag() alone.
        m_drop.script = {[&c] {
            if (c.bEscape)
                PlatformTestTypeKey(VK_ESCAPE);
        }};
        MoveTo(300, 60);
        EXPECT_EQ(Drag(&source), c.result);
        std::vector<std::string> calls = m_drop.calls;
        std::erase(calls, std::string("over"));
        EXPECT_EQ(calls, c.calls);
        // One Escape is put to the source once, because its cancel ends the loop.
        EXPECT_EQ(source.nEscapes, c.bEscape ? 1 : 0);
        // Neither case lets go of the button during the drag. It is released here and pressed
        // again on the source, so the next case starts as SetUp() left things.
        Release(300, 60);
        PlatformPumpMessages();
        PlatformTestMouseButton(BackendButton::Left, true, kLeft + 50, kTop + 50);
        PlatformPumpMessages();
    }
    // Lets go of the press made at the end of the last case.
    Release(50, 50);
    PlatformPumpMessages();
}

TEST_F(OleDropSourceTest, ASourceThatSetsItsCursorKeepsIt)
{
    CRecordingSource source;
    source.bOwnCursor = TRUE;
    UINT shape = 0;
    MoveTo(300, 60);
    m_drop.script = {[] { MoveTo(301, 60); },
                     [&shape] {
                         // Read in the second target call, after the loop has had the source's
                         // feedback for the enter, and before the release ends the drag.
                         shape = PlatformGetHeadlessBackend()->GetCursorShape();
                         Release(301, 60);
                     }};
    // No start rectangle is passed here, as the test is only about the cursor.
    EXPECT_EQ(Drag(&source, false), DROPEFFECT_MOVE);
    EXPECT_EQ(shape, 32649u); // the hand, not the move cursor
}

} // namespace
