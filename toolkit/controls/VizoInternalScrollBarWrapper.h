// Themed drawing of a window's own scroll bars (WS_HSCROLL / WS_VSCROLL).
// The wrapper hides the scroll styles from the platform while it sizes and
// paints the frame, reserves the bar areas itself, paints them with two
// scroll-bar engines and turns presses on them into the engines' tracking,
// which scrolls the window through its own WM_HSCROLL / WM_VSCROLL. The
// scroll values stay with the platform.
//
// TVizoInternalScrollBarWrapperWnd<Base> puts the wrapper in front of a
// window class's procedure (here over CEdit and CListBox).
#pragma once

#include "VizoScrollBar.h"

#include "Afx.h"
#include "Wnd.h"

#include <utility>

class CVizoInternalScrollBarWrapper {
public:
    explicit CVizoInternalScrollBarWrapper(CWnd* pHost);
    virtual ~CVizoInternalScrollBarWrapper() = default;

    // The wrapped class's own window procedure.
    virtual LRESULT DefaultWindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual BOOL IsInternalScrollBarThemed() { return TRUE; }
    virtual BOOL IsNcPaintThemed() { return TRUE; }
    // TRUE ends the message; the base lets the host scroll as usual.
    virtual BOOL OnThumbTrack(BOOL bVert, int nPos) { return FALSE; }
    // After these the bars are compared with their last state.
    virtual BOOL IsScrollStateMessage(UINT message) { return message == WM_PAINT || message == WM_MOUSEWHEEL; }

    LRESULT OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    // nWhich: -1 both bars and the size box, 0 horizontal, 1 vertical; a
    // null DC paints through the host's window DC.
    void RedrawScrollBars(int nWhich, HDC hdc);
    static DWORD GetNoScrollStyle(CWnd* pHost);
    // A screen point in the host's window coordinates (mirrored under right-to-left layout).
    CPoint ScreenToBar(CPoint pt) const;

    CWnd* m_pHost;
    DWORD m_dwScrollStyles = 0;
    DWORD m_dwScrollExStyles = 0;
    BOOL m_bStyleSwap = FALSE;
    CVizoScrollBarImpl m_VertBar;
    CVizoScrollBarImpl m_HorzBar;
    CRect m_rectSizeBox;
    SCROLLINFO m_LastInfo[2]{}; // [0] horizontal, [1] vertical

protected:
    void ReadStyles();
    LRESULT CallHost(UINT message, WPARAM wParam, LPARAM lParam);
    // Runs the host with the scroll styles hidden (frame sizing and painting).
    LRESULT CallHostWithoutScrollStyles(UINT message, WPARAM wParam, LPARAM lParam, bool& bAlive);
    void ForgetBars();
};

template <class TBase>
class TVizoInternalScrollBarWrapperWnd : public TBase, public CVizoInternalScrollBarWrapper {
public:
    TVizoInternalScrollBarWrapperWnd() : CVizoInternalScrollBarWrapper(this) {}
    // For window classes made with arguments (a form view's template id).
    template <class TArg, class... TArgs>
    explicit TVizoInternalScrollBarWrapperWnd(TArg&& arg, TArgs&&... args)
        : TBase(std::forward<TArg>(arg), std::forward<TArgs>(args)...), CVizoInternalScrollBarWrapper(this)
    {
    }

    LRESULT DefaultWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return TBase::WindowProc(message, wParam, lParam);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        BOOL bHandled = FALSE;
        const LRESULT r = CVizoInternalScrollBarWrapper::OnWndMsg(message, wParam, lParam, bHandled);
        if (bHandled)
            return r;
        return TBase::WindowProc(message, wParam, lParam);
    }
};
