// Drag and drop inside the process: the drag loop finds the registered
// target under the pointer (or its nearest registered parent), reports
// enter, over, leave and drop with client points, shows the effect as the
// cursor, lets Ctrl ask for a copy and Escape cancel, and hands the target
// the source's bytes. Input is queued before the loop runs, as a user's
// would arrive.
#include "../AfxWinTestFixture.h"

#include "HeadlessBackend.h"
#include "OleDataObject.h"
#include "OleDataSource.h"
#include "OleDragLoop.h"
#include "OleDropTarget.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

UINT TestFormat()
{
    return ::RegisterClipboardFormatW(L"LumbrDragTestFormat");
}

HGLOBAL Bytes(const std::string& s)
{
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, s.size());
    std::memcpy(::GlobalLock(h), s.data(), s.size());
    ::GlobalUnlock(h);
    return h;
}

UINT CursorShape()
{
    return PlatformGetHeadlessBackend()->GetCursorShape();
}

// Records every call as text; answers MOVE, or COPY with Ctrl, unless told
// to refuse. Queued moves merge into the last one, as they do for a busy
// program, so a test feeds its input one step per call (the script).
class CRecordingTarget : public COleDropTarget {
public:
    std::vector<std::string> calls;
    std::vector<UINT> cursorsSeen; // the cursor showing when OnDragOver came
    std::string dropped;           // the bytes the drop read
    BOOL bFromThisProcess = FALSE;
    BOOL bRefuse = FALSE;
    std::vector<std::function<void()>> script;
    size_t nNext = 0;

    void Next()
    {
        if (nNext < script.size())
            script[nNext++]();
    }
    DROPEFFECT Answer(DWORD dwKeyState) const
    {
        if (bRefuse)
            return DROPEFFECT_NONE;
        return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }
    static std::string At(CPoint pt) { return " " + std::to_string(pt.x) + "," + std::to_string(pt.y); }

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* pData, DWORD dwKeyState, CPoint point) override
    {
        calls.push_back("enter" + At(point));
        Next();
        return pData->IsDataAvailable(TestFormat()) ? Answer(dwKeyState) : DROPEFFECT_NONE;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD dwKeyState, CPoint point) override
    {
        calls.push_back(std::string("over") + ((dwKeyState & MK_CONTROL) ? " ctrl" : "") + At(point));
        cursorsSeen.push_back(CursorShape());
        Next();
        return Answer(dwKeyState);
    }
    DROPEFFECT OnDragScroll(CWnd*, DWORD, CPoint point) override
    {
        calls.push_back("scroll" + At(point));
        return DROPEFFECT_NONE;
    }
    void OnDragLeave(CWnd*) override
    {
        calls.push_back("leave");
        Next();
    }
    BOOL OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT effect, CPoint point) override
    {
        calls.push_back("drop " + std::to_string(effect) + At(point));
        std::unique_ptr<CFile> pFile(pData->GetFileData(TestFormat()));
        if (pFile) {
            dropped.resize(static_cast<size_t>(pFile->GetLength()));
            pFile->Read(dropped.data(), static_cast<UINT>(dropped.size()));
        }
        bFromThisProcess = pData->IsFromThisProcess();
        return TRUE;
    }
};

// A window with a source pane on the left and a target pane on the right;
// the target has a child of its own (unregistered) at (20, 20).
class OleDragDropTest : public AfxWinTest {
protected:
    static constexpr int kLeft = 100, kTop = 100;
    void SetUp() override
    {
        AfxWinTest::SetUp();
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, kLeft, kTop, 400, 200, nullptr, nullptr));
        ASSERT_TRUE(m_source.Create(nullptr, L"source", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &m_host, 1));
        ASSERT_TRUE(m_target.Create(nullptr, L"target", WS_CHILD | WS_VISIBLE, CRect(200, 0, 400, 200), &m_host, 2));
        ASSERT_TRUE(m_inner.Create(nullptr, L"inner", WS_CHILD | WS_VISIBLE, CRect(20, 20, 80, 80), &m_target, 3));
        ASSERT_TRUE(m_drop.Register(&m_target));
        m_data.CacheGlobalData(TestFormat(), Bytes("cells"));
        PlatformPumpMessages();
        Press();
    }
    void TearDown() override
    {
        m_drop.Revoke();
        m_host.DestroyWindow();
        AfxWinTest::TearDown();
    }
    // The press that starts a drag, on the source.
    static void Press()
    {
        PlatformTestMouseButton(BackendButton::Left, true, kLeft + 50, kTop + 50);
        PlatformPumpMessages();
    }
    // Input at host client points (queued, not pumped).
    static void MoveTo(int x, int y) { PlatformTestMouseMove(kLeft + x, kTop + y); }
    static void Release(int x, int y) { PlatformTestMouseButton(BackendButton::Left, false, kLeft + x, kTop + y); }
    static std::function<void()> Step(void (*f)(int, int), int x, int y)
    {
        return [f, x, y] { f(x, y); };
    }
    DROPEFFECT Drag() { return m_data.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE); }

    CWnd m_host, m_source, m_target, m_inner;
    CRecordingTarget m_drop;
    COleDataSource m_data;
};

TEST_F(OleDragDropTest, MoveIntoTheTargetDropsTheSourcesBytesAtAClientPoint)
{
    MoveTo(260, 40); // over the target's child: the target answers
    m_drop.script = {Step(MoveTo, 262, 42), Step(Release, 262, 42)};
    EXPECT_EQ(Drag(), DROPEFFECT_MOVE);
    const std::vector<std::string> expected{"enter 60,40", "scroll 62,42", "over 62,42", "drop 2 62,42"};
    EXPECT_EQ(m_drop.calls, expected);
    EXPECT_EQ(m_drop.dropped, "cells");
    EXPECT_TRUE(m_drop.bFromThisProcess);
    // The move cursor showed over the target; the loop let the pointer go.
    EXPECT_EQ(m_drop.cursorsSeen, std::vector<UINT>{32700});
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(OleDragDropTest, CtrlAsksForACopy)
{
    MoveTo(300, 100);
    m_drop.script = {Step(MoveTo, 302, 100), [] { PlatformTestKey(VK_CONTROL, true); }, Step(MoveTo, 304, 100),
                     Step(Release, 304, 100)};
    EXPECT_EQ(Drag(), DROPEFFECT_COPY);
    // Ctrl alone reports the position again at once.
    const std::vector<std::string> expected{"enter 100,100", "scroll 102,100", "over 102,100", "scroll 102,100",
                                            "over ctrl 102,100", "scroll 104,100", "over ctrl 104,100", "drop 1 104,100"};
    EXPECT_EQ(m_drop.calls, expected);
    EXPECT_EQ(m_drop.cursorsSeen, (std::vector<UINT>{32700, 32700, 32701}));
    PlatformTestKey(VK_CONTROL, false);
    PlatformPumpMessages();
}

TEST_F(OleDragDropTest, EscapeOrARefusalDropsNothing)
{
    struct CASE {
        const char* name;
        BOOL bRefuse;
        bool bEscape;
        UINT cursorOverTarget;
    };
    const CASE cases[] = {{"escape", FALSE, true, 32700}, {"refused", TRUE, false, 32648}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        m_drop.calls.clear();
        m_drop.cursorsSeen.clear();
        m_drop.nNext = 0;
        m_drop.bRefuse = c.bRefuse;
        MoveTo(300, 100);
        m_drop.script = {Step(MoveTo, 310, 100),
                         c.bEscape ? std::function<void()>([] { PlatformTestTypeKey(VK_ESCAPE); }) : Step(Release, 310, 100)};
        EXPECT_EQ(Drag(), DROPEFFECT_NONE);
        const std::vector<std::string> expected{"enter 100,100", "scroll 110,100", "over 110,100", "leave"};
        EXPECT_EQ(m_drop.calls, expected);
        EXPECT_EQ(m_drop.cursorsSeen, std::vector<UINT>{c.cursorOverTarget});
        EXPECT_EQ(::GetCapture(), nullptr);
        if (c.bEscape)
            Release(310, 100);
        PlatformPumpMessages();
        Press();
    }
}

TEST_F(OleDragDropTest, LeavingAndComingBackEntersAgain)
{
    MoveTo(300, 100);
    m_drop.script = {Step(MoveTo, 100, 100), Step(MoveTo, 300, 120), Step(Release, 300, 120)};
    EXPECT_EQ(Drag(), DROPEFFECT_MOVE);
    const std::vector<std::string> expected{"enter 100,100", "leave", "enter 100,120", "drop 2 100,120"};
    EXPECT_EQ(m_drop.calls, expected);
}

TEST_F(OleDragDropTest, ARestingPointerIsReportedAgainSoTheTargetCanScroll)
{
    MoveTo(300, 100);
    PlatformPumpMessages(); // the pointer is there before the drag starts
    // Time passes while the pointer rests; the release comes only then.
    m_drop.script = {[] { PlatformAdvanceClock(COleDragLoop::kPollInterval + 10); }, Step(Release, 300, 100)};
    EXPECT_EQ(Drag(), DROPEFFECT_MOVE);
    const std::vector<std::string> expected{"enter 100,100", "scroll 100,100", "over 100,100", "drop 2 100,100"};
    EXPECT_EQ(m_drop.calls, expected);
}

TEST_F(OleDragDropTest, OneTargetPerWindowAndItGoesWithTheWindow)
{
    HWND hFound = nullptr;
    EXPECT_EQ(COleDropTarget::FindTarget(m_inner.GetSafeHwnd(), &hFound), &m_drop);
    EXPECT_EQ(hFound, m_target.GetSafeHwnd());
    EXPECT_EQ(COleDropTarget::FindTarget(m_source.GetSafeHwnd(), &hFound), nullptr);
    COleDropTarget second;
    EXPECT_FALSE(second.Register(&m_target));
    {
        CWnd temp;
        ASSERT_TRUE(temp.Create(nullptr, L"temp", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_source, 4));
        ASSERT_TRUE(second.Register(&temp));
        const HWND h = temp.GetSafeHwnd();
        temp.DestroyWindow();
        EXPECT_EQ(COleDropTarget::FindTarget(h, nullptr), nullptr);
    }
    second.Revoke();
    Release(50, 50);
    PlatformPumpMessages();
}

} // namespace
