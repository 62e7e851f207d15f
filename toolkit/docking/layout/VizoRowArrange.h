// The window-free arrangement of the bars of one dock bar row: spans along
// the row that must neither overlap nor stick out. Bars that must shrink do
// so through a callback (their own stretch rule); the row then places the
// spans. Used by the dock bar row on window rectangles and bar rectangles
// alike, and tested without windows.
#pragma once

#include <functional>
#include <vector>

struct VizoRowSpan {
    int nStart = 0;  // along the row, from the row's start
    int nLength = 0;
    int nTag = 0;    // the caller's own mark; follows the span when spans swap
};

// Asked to stretch span i by delta (negative shrinks); answers what it
// applied (with the same sign, never beyond delta).
using VizoRowStretchFn = std::function<int(size_t nIndex, int nDelta)>;

// Free length: the row's length less every span's length.
int VizoRowAvailableLength(int nRowLength, const std::vector<VizoRowSpan>& spans);

// Pushes every span after (forward) or before (backward) the given one
// out of its neighbour's way.
void VizoRowPushNeighbours(std::vector<VizoRowSpan>& spans, size_t nFrom, bool bForward);

// Moves spans from the given one in the direction by the distance, each
// shift reduced by the free space before it; stops when nothing is left.
void VizoRowShift(std::vector<VizoRowSpan>& spans, size_t nFrom, int nDistance, bool bForward);

// No span overlaps another or sticks out of [0, nRowLength]: one span
// shrinks to the row and goes to its start; more are pushed apart around
// the moved span (or from the first), shifted back inside, and shrunk
// from the last backwards when the row overflows.
void VizoRowArrange(std::vector<VizoRowSpan>& spans, int nRowLength, int nMoved, const VizoRowStretchFn& stretch);

// Lines the spans up from nStart with gaps: a span that does not begin a
// group is pulled back by the gap plus nOverlap (lengths given by the caller).
void VizoRowArrangeInLine(std::vector<VizoRowSpan>& spans, int nStart, int nGap,
                          const std::vector<bool>& beginsGroup, const std::vector<int>& overlap);

// Moves a span along the row by delta within the room the row gives it;
// answers the limited move.
int VizoRowLimitMove(const std::vector<VizoRowSpan>& spans, int nRowLength, size_t nIndex, int nDelta);

// A bar dragged along its row by delta (limited to the room the row gives
// it). A neighbour it overlaps is pushed away; with bResolve, a neighbour
// whose middle it has passed jumps to its other side and the two swap
// places in the order. Answers the moved span's index afterwards.
// With recorded starts (indexed by tag, -1 for none), the bars the move
// leaves room for go back towards where they stood by at most the move.
size_t VizoRowMoveSpan(std::vector<VizoRowSpan>& spans, int nRowLength, size_t nIndex, int nDelta, bool bResolve,
                       const VizoRowStretchFn& stretch, const std::vector<int>* pRecordedByTag = nullptr);

// Bars pushed away from where they stood (recorded starts indexed by tag,
// -1 for none) go back towards it by at most nLimit, as far as their
// neighbours and the row leave room; the span at nKeep stays. Answers
// whether any span moved.
bool VizoRowPullBack(std::vector<VizoRowSpan>& spans, const std::vector<int>& recordedByTag, int nRowLength,
                     int nLimit, size_t nKeep = static_cast<size_t>(-1));

// The row changed its length to nNewLength. Growing, bars squeezed before
// grow back in order (each up to what its stretch rule gives) and go back
// towards their recorded starts; shrinking, bars are squeezed from the end.
// No span overlaps another or sticks out afterwards when they can shrink.
void VizoRowStretchTo(std::vector<VizoRowSpan>& spans, const std::vector<int>& recordedStarts, int nNewLength,
                      bool bGrow, const VizoRowStretchFn& stretch);
