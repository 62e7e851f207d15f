/*
 * Turns a scroll range, page and position into pixel geometry and back, and runs a mouse press on
 * a bar as a small state machine. A layout is computed from the model's current numbers and then
 * passed to hit testing and dragging, so it has to be rebuilt when those numbers change. The
 * tracker never writes to the model: it only sends requests, and its own position stands in for
 * the model's while the thumb is held. A press starts the sequence, moves and ticks follow, and a
 * release ends it.
 */
#include "ScrollBarModel.h"

#include <algorithm>

// With 0 to 100 and a page of 10 the last position is 91, where the page shows 91 to 100. A page
// of 0 leaves m_max itself reachable.
int CScrollBarModel::MaxPos() const
{
    const long long top = static_cast<long long>(m_max) - (m_page ? static_cast<long long>(m_page) - 1 : 0);
    return static_cast<int>(std::max<long long>(m_min, top));
}

bool CScrollBarModel::Scrollable() const
{
    return MaxPos() > m_min;
}

int CScrollBarModel::Set(const SCROLLINFO& si)
{
    if (si.fMask & SIF_RANGE) {
        m_min = si.nMin;
        m_max = std::max(si.nMin, si.nMax);
    }
    if (si.fMask & SIF_PAGE)
        m_page = si.nPage;
    // The page never exceeds the range.
    const long long range = static_cast<long long>(m_max) - m_min + 1;
    if (static_cast<long long>(m_page) > range)
        m_page = static_cast<UINT>(range);
    if (si.fMask & SIF_POS)
        m_pos = si.nPos;
    // Runs whatever the mask holds, so a smaller range or larger page also pulls the old position
    // in: with 0 to 100 and page 10, 95 becomes 91.
    m_pos = std::clamp(m_pos, m_min, MaxPos());
    return m_pos;
}

void CScrollBarModel::Get(SCROLLINFO& si) const
{
    if (si.fMask & SIF_RANGE) {
        si.nMin = m_min;
        si.nMax = m_max;
    }
    if (si.fMask & SIF_PAGE)
        si.nPage = m_page;
    if (si.fMask & SIF_POS)
        si.nPos = m_pos;
    if (si.fMask & SIF_TRACKPOS)
        si.nTrackPos = m_trackPos;
}

// For length 200, arrow 17, range 0 to 100, page 10, position 50 and a small minThumb, the track
// is 166, the thumb 166 * 10 / 101 = 16, and it starts at 17 + 150 * 50 / 91 = 99.
CScrollBarModel::LAYOUT CScrollBarModel::Layout(int length, int arrow, int minThumb) const
{
    LAYOUT l;
    l.length = length;
    // Short bars squeeze their arrows.
    l.arrow = std::min(arrow, length / 2);
    const int track = length - 2 * l.arrow;
    // Returning here leaves thumbSize 0, which HitTest reads as no thumb and no page areas. The
    // test against minThumb also keeps the bounds of the clamp below in order.
    if (!Scrollable() || track < minThumb || m_disabledArrows == ESB_DISABLE_BOTH)
        return l;
    const long long range = static_cast<long long>(m_max) - m_min + 1;
    int size = m_page ? static_cast<int>(static_cast<long long>(track) * m_page / range) : l.arrow;
    size = std::clamp(size, minThumb, track);
    const int movable = track - size;
    const long long span = static_cast<long long>(MaxPos()) - m_min;
    l.thumbSize = size;
    l.thumbStart = l.arrow + static_cast<int>(span > 0 ? movable * (static_cast<long long>(m_pos) - m_min) / span : 0);
    return l;
}

CScrollBarModel::Part CScrollBarModel::HitTest(int at, const LAYOUT& l) const
{
    if (at < 0 || at >= l.length)
        return Part::None;
    if (at < l.arrow)
        return Part::LineUp;
    if (at >= l.length - l.arrow)
        return Part::LineDown;
    if (!l.thumbSize)
        return Part::None;
    if (at < l.thumbStart)
        return Part::PageUp;
    if (at < l.thumbStart + l.thumbSize)
        return Part::Thumb;
    return Part::PageDown;
}

// Inverse of Layout: in its example a thumb at 99 has offset 82 of 150, and (91 * 82 + 75) / 150
// gives 50 again, where plain truncation would give 49.
int CScrollBarModel::PosFromThumb(int thumbStart, const LAYOUT& l) const
{
    const int movable = l.length - 2 * l.arrow - l.thumbSize;
    if (movable <= 0)
        return m_min;
    const int offset = std::clamp(thumbStart - l.arrow, 0, movable);
    const long long span = static_cast<long long>(MaxPos()) - m_min;
    // Rounded to the nearest position.
    return m_min + static_cast<int>((span * offset + movable / 2) / movable);
}

// ---------------------------------------------------------------- CScrollBarTracker

UINT CScrollBarTracker::CodeOf(Part p)
{
    switch (p) {
    case Part::LineUp: return SB_LINEUP;
    case Part::LineDown: return SB_LINEDOWN;
    case Part::PageUp: return SB_PAGEUP;
    default: return SB_PAGEDOWN;
    }
}

CScrollBarTracker::Part CScrollBarTracker::Press(const CScrollBarModel& m, const LAYOUT& l, int at, const SEND& send)
{
    m_part = Part::None;
    m_bOver = false;
    const Part p = m.HitTest(at, l);
    if (p == Part::None || !m.Scrollable() || m.m_disabledArrows == ESB_DISABLE_BOTH)
        return Part::None;
    if ((p == Part::LineUp && (m.m_disabledArrows & ESB_DISABLE_LTUP)) || (p == Part::LineDown && (m.m_disabledArrows & ESB_DISABLE_RTDN)))
        return Part::None;
    m_part = p;
    m_at = at;
    m_bOver = true;
    // Starting from the model's position means a Move that maps to the same position sends
    // nothing.
    m_trackPos = m.m_pos;
    if (p == Part::Thumb) {
        // Keeps the grabbed point of the thumb under the pointer, so the thumb does not jump when
        // the drag starts.
        m_dragOffset = at - l.thumbStart;
        return p;
    }
    send(CodeOf(p), 0);
    return p;
}

bool CScrollBarTracker::Move(const CScrollBarModel& m, const LAYOUT& l, int at, const SEND& send)
{
    if (m_part == Part::None)
        return false;
    m_at = at;
    if (m_part == Part::Thumb) {
        const int pos = m.PosFromThumb(at - m_dragOffset, l);
        if (pos == m_trackPos)
            return false;
        m_trackPos = pos;
        send(SB_THUMBTRACK, pos);
        return true;
    }
    const bool over = m.HitTest(at, l) == m_part;
    const bool changed = over != m_bOver;
    m_bOver = over;
    return changed;
}

void CScrollBarTracker::Tick(const CScrollBarModel& m, const LAYOUT& l, const SEND& send)
{
    if (!Repeats())
        return;
    // The thumb moved meanwhile: a page ends under the pointer.
    m_bOver = m.HitTest(m_at, l) == m_part;
    if (m_bOver)
        send(CodeOf(m_part), 0);
}

void CScrollBarTracker::Release(const SEND& send)
{
    const Part was = m_part;
    // Cleared before anything is sent, so a Release nested inside the callback finds no part and
    // sends nothing twice.
    m_part = Part::None;
    m_bOver = false;
    if (was == Part::None)
        return;
    if (was == Part::Thumb)
        send(SB_THUMBPOSITION, m_trackPos);
    send(SB_ENDSCROLL, 0);
}

CScrollBarModel CScrollBarTracker::Drawn(const CScrollBarModel& m) const
{
    CScrollBarModel d = m;
    if (m_part == Part::Thumb)
        d.m_pos = m_trackPos;
    return d;
}
