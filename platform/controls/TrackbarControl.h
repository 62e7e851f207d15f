// The "msctls_trackbar32" window class: a thumb that slides along a channel
// over a range, with tick marks (every TBS_AUTOTICKS frequency step, or set
// one by one), an optional selection range shown in the channel, keyboard
// steps by line and page, thumb dragging and repeating page clicks. Changes
// the user makes go to the parent as WM_HSCROLL (WM_VSCROLL with TBS_VERT)
// with the TB_ codes; the end of a mouse gesture also sends WM_NOTIFY
// NM_RELEASEDCAPTURE.
//
// As in the system this emulates, TBM_GETCHANNELRECT of a vertical trackbar
// answers the channel with its axes swapped (left/right hold the top and
// bottom), which its callers undo.
#pragma once

#include "ControlDefs.h"

#include <vector>

#define TRACKBAR_CLASSW L"msctls_trackbar32"

class CTrackbarControl {
public:
    static constexpr const wchar_t* kClassName = TRACKBAR_CLASSW;
    static constexpr UINT_PTR kPageTimer = 1;
    static constexpr UINT kFirstDelay = 400; // ms before a held page click repeats
    static constexpr UINT kRepeatDelay = 100;
    static constexpr int kThumbWidth = 11;   // along the axis
    static constexpr int kDefaultThumbLength = 20;
    static bool Register();
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    explicit CTrackbarControl(HWND hWnd) : m_hWnd(hWnd) {}

    // Where the parts lie, in client coordinates of a horizontal trackbar
    // ("along" is x); a vertical one swaps the axes when it uses them.
    struct GEOMETRY {
        int along = 0, across = 0; // client size
        RECT channel{};
        int thumbTop = 0, thumbLength = 0; // across
        bool ticksBefore = false, ticksAfter = false;
    };

private:
    enum class Drag { None, Thumb, PageUp, PageDown };

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    bool Vertical() const;
    GEOMETRY Layout() const;
    int PosToPixel(const GEOMETRY& g, int pos) const; // along
    int PixelToPos(const GEOMETRY& g, int px) const;
    RECT ThumbRect(const GEOMETRY& g) const;          // unswapped
    RECT ToClient(RECT r) const;                      // swaps for TBS_VERT
    int AlongOf(LPARAM lParam) const;
    int Clamp(int v) const;
    int PageSize() const;
    void SetPos(int pos, bool redraw);
    void Scroll(UINT code);
    void Notify(UINT code, int pos);
    void EndGesture();
    void PageStep();
    void RebuildAutoTicks();
    void Paint(HDC hdc);

    HWND m_hWnd;
    int m_min = 0;
    int m_max = 100;
    int m_pos = 0;
    int m_line = 1;
    int m_page = -1; // -1: a fifth of the range
    int m_freq = 1;
    int m_thumbLength = kDefaultThumbLength;
    int m_selStart = -1;
    int m_selEnd = -1;
    std::vector<int> m_tics; // interior tick positions, sorted
    std::vector<DWORD> m_ticsOut;
    HWND m_buddies[2] = {nullptr, nullptr};
    bool m_bFocus = false;
    Drag m_drag = Drag::None;
    int m_grabOffset = 0; // pointer minus thumb centre while dragging
    int m_pointer = 0;    // along, while a page click is held
};
