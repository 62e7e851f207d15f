// A toolkit frame on the headless back end with a parent window that
// records the WM_COMMAND its children send, for the dialog controls.
#pragma once

#include "../../frames/FrameTestFixture.h"

#include <vector>

// Gives the dialog control tests a live parent window. The frame is made first, then a 500 by 400
// child inside it, and teardown destroys that child before the base fixture cleans up. A
// WM_COMMAND that reaches the child is stored and answered with 0 without going on to CWnd, so
// tests read a control's notifications from m_commands.
class CDialogCtlParent : public CWnd {
public:
    struct Command {
        UINT nID;
        UINT nCode;
    };
    std::vector<Command> m_commands;
    BOOL CreateIn(CWnd* pParent, const CRect& rect)
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect,
                        pParent, 0);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND) {
            // The low word holds the control's ID and the high word its notification code.
            m_commands.push_back(Command{LOWORD(wParam), HIWORD(wParam)});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class DialogCtlTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        ASSERT_NE(MakeFrame(), nullptr);
        ASSERT_TRUE(m_parent.CreateIn(m_frame, CRect(0, 0, 500, 400)));
        Pump();
    }
    void TearDown() override
    {
        if (m_parent.GetSafeHwnd() != nullptr)
            m_parent.DestroyWindow();
        FrameTest::TearDown();
    }
    CDialogCtlParent m_parent;
};
