// The window's own scroll bars (WS_HSCROLL / WS_VSCROLL): their values,
// kept in window properties, the calls that set and read them, and one
// object per bar that answers where its parts lie and paints them, so the
// painting, the hit testing and the tracking agree. The window system
// reserves their room and hands painting and tracking to the entries that
// InstallWindowScrollBars registers.
#pragma once

#include "ControlDefs.h"
#include "ScrollBarModel.h"

class CWindowScrollBar {
public:
    using Part = CScrollBarModel::Part;

    CWindowScrollBar(HWND hWnd, int bar); // bar: SB_HORZ or SB_VERT

    bool Present() const; // the style shows it and it has room
    bool Vertical() const { return m_bar == SB_VERT; }
    const RECT& Rect() const { return m_rc; } // window coordinates
    const CScrollBarModel& Model() const { return m_model; }
    CScrollBarModel::LAYOUT Layout() const;
    // Whether it takes presses: the window is enabled, there is something
    // to scroll and not both arrows are off.
    bool Enabled() const;
    // Along the bar from its start, for a point on the screen.
    int Along(POINT ptScreen) const;
    Part PartAt(POINT ptScreen) const;
    RECT PartRect(Part part) const; // window coordinates; empty when absent
    // `model` as drawn (a dragged thumb's place), `pressed` the part held.
    void Paint(HDC hdcWindow, const CScrollBarModel& model, Part pressed) const;
    void Paint(HDC hdcWindow) const { Paint(hdcWindow, m_model, Part::None); }

private:
    HWND m_hWnd;
    int m_bar;
    RECT m_rc{};
    CScrollBarModel m_model;
};

class CWindowScrollBars {
public:
    static constexpr UINT kFirstDelay = CScrollBarTracker::kFirstDelay;
    static constexpr UINT kRepeatDelay = CScrollBarTracker::kRepeatDelay;

    // Both bars and the box where they meet (plain, or a size grip when it
    // sizes the window), into a window DC.
    static void Paint(HWND hWnd, HDC hdcWindow);
    // Paints one bar now if the window shows it.
    static void Repaint(HWND hWnd, int bar);
    // The modal loop behind a press on a bar: requests go to the window as
    // WM_HSCROLL / WM_VSCROLL (lParam 0) until the button is released.
    static void Track(HWND hWnd, int bar, POINT ptScreen);

    static CScrollBarModel Load(HWND hWnd, int bar);
    static void Save(HWND hWnd, int bar, const CScrollBarModel& model);
};

// Hands painting and tracking of every window's bars to the above.
void InstallWindowScrollBars();
