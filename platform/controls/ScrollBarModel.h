// A scroll bar's numbers without a window: the SCROLLINFO rules (the page
// is at most the range, the position at most max - page + 1) and the
// geometry of arrows, track and thumb that painting, hit testing and thumb
// dragging share.
#pragma once

#include "ControlDefs.h"

#include <functional>

class CScrollBarModel {
public:
    enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };
    struct LAYOUT {
        int length = 0;     // along the bar
        int arrow = 0;      // each arrow's size
        int thumbStart = 0; // from the bar's start; 0 and size 0 when there is no thumb
        int thumbSize = 0;
    };

    int m_min = 0;
    int m_max = 100;
    UINT m_page = 0;
    int m_pos = 0;
    int m_trackPos = 0;
    UINT m_disabledArrows = ESB_ENABLE_BOTH;

    // Applies the fields fMask names and answers the new position.
    int Set(const SCROLLINFO& si);
    void Get(SCROLLINFO& si) const;
    int MaxPos() const;
    // Whether the range lets the thumb move at all.
    bool Scrollable() const;

    LAYOUT Layout(int length, int arrow, int minThumb) const;
    Part HitTest(int at, const LAYOUT& l) const;
    // The position a dragged thumb's start stands for.
    int PosFromThumb(int thumbStart, const LAYOUT& l) const;
};

// Holding the mouse button on a bar, without a window: the part taken, the
// requests it makes, the thumb's tracked position and the part to draw
// pressed. Arrows and pages repeat while held: the owner runs the timer
// (the first tick after kFirstDelay, then every kRepeatDelay) and calls
// Tick. Both the "ScrollBar" control and the windows' own bars run on it.
class CScrollBarTracker {
public:
    using Part = CScrollBarModel::Part;
    using LAYOUT = CScrollBarModel::LAYOUT;
    // A WM_HSCROLL / WM_VSCROLL request: the SB_ code and the thumb position.
    using SEND = std::function<void(UINT code, int pos)>;
    static constexpr UINT kFirstDelay = 400; // ms before a held arrow or page repeats
    static constexpr UINT kRepeatDelay = 50;

    // `at` is the pointer's place along the bar. Answers the part taken;
    // None when the press does nothing (no part there, or a disabled one).
    Part Press(const CScrollBarModel& m, const LAYOUT& l, int at, const SEND& send);
    // Answers true when what is drawn changed (pressed look, thumb place).
    bool Move(const CScrollBarModel& m, const LAYOUT& l, int at, const SEND& send);
    // A repeat: the request again while the pointer still holds the part
    // (a page stops once the thumb reaches the pointer).
    void Tick(const CScrollBarModel& m, const LAYOUT& l, const SEND& send);
    // The button went up (or the capture went away): the thumb's final
    // place, then SB_ENDSCROLL.
    void Release(const SEND& send);

    bool Active() const { return m_part != Part::None; }
    Part Taken() const { return m_part; }
    bool Repeats() const { return m_part != Part::None && m_part != Part::Thumb; }
    // The part drawn pressed: an arrow or page while the pointer is on it.
    Part Shown() const { return m_bOver ? m_part : Part::None; }
    int TrackPos() const { return m_trackPos; }
    // The model as it is drawn while the thumb is dragged.
    CScrollBarModel Drawn(const CScrollBarModel& m) const;

    // The SB_ request of an arrow or page.
    static UINT CodeOf(Part p);

private:
    Part m_part = Part::None;
    bool m_bOver = false;
    int m_at = 0;
    int m_dragOffset = 0;
    int m_trackPos = 0;
};
