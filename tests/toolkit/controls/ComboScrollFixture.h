// Shared by the combo-box and scroll-bar tests: the toolkit control fixture
// (recording parent, clock, input helpers) with the parent window taken
// over by a window object that records what its controls send, so that
// reflection reaches toolkit controls.
#pragma once

#include "gallery/RangeControlsFixture.h"

#include "VizoRegisteredMessages.h"
#include "VizoVisualManagerXP.h"

#include <functional>
#include <vector>

struct SCROLL_SENT {
    UINT msg;  // WM_HSCROLL, WM_VSCROLL, WM_COMMAND...
    int code;  // the scroll request or notification code
    int pos;   // HIWORD(wParam)
    HWND from; // lParam
};

class CScrollRecordingParent : public CWnd {
public:
    std::vector<SCROLL_SENT> sent;
    std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)> hook;

    std::vector<int> Codes(UINT msg) const
    {
        std::vector<int> out;
        for (const SCROLL_SENT& s : sent)
            if (s.msg == msg)
                out.push_back(s.code);
        return out;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT r = 0;
        if (hook && hook(message, wParam, lParam, r))
            return r;
        if (message == WM_HSCROLL || message == WM_VSCROLL || message == WM_COMMAND)
            sent.push_back(SCROLL_SENT{message, message == WM_COMMAND ? HIWORD(wParam) : LOWORD(wParam),
                                static_cast<short>(HIWORD(wParam)), reinterpret_cast<HWND>(lParam)});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A theme that draws scroll bars (the built-in ones leave them to the system).
class CScrollDrawingManager : public CVizoVisualManager {
public:
    BOOL IsOwnerDrawScrollBar() override { return TRUE; }
};

class ComboScrollTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        ASSERT_TRUE(m_wndParent.SubclassWindow(m_parent));
    }

    CScrollRecordingParent m_wndParent;
};
