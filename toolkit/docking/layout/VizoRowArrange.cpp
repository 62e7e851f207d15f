/*
 * Places the bars of one row as spans with a start and a length. A drag enters through
 * VizoRowMoveSpan, which limits the move, sorts the spans by start, hands them to VizoRowArrange
 * and, given recorded starts, lets VizoRowPullBack bring pushed bars back. A change of the row's
 * length enters through VizoRowStretchTo, which ends in VizoRowArrange as well. The list must
 * follow the order along the row, because pushing and shifting compare a span only with its direct
 * neighbours.
 */
#include "VizoRowArrange.h"

#include <algorithm>
#include <cstdlib>

int VizoRowAvailableLength(int nRowLength, const std::vector<VizoRowSpan>& spans)
{
    // Summed in 64 bits and clamped on return, so that later negation and std::abs fit an int. A
    // negative result is the length the spans must lose.
    long long nFree = nRowLength;
    for (const VizoRowSpan& span : spans)
        nFree -= span.nLength;
    return static_cast<int>(std::clamp<long long>(nFree, -0x3FFFFFFF, 0x3FFFFFFF));
}

void VizoRowPushNeighbours(std::vector<VizoRowSpan>& spans, size_t nFrom, bool bForward)
{
    if (spans.empty() || nFrom >= spans.size())
        return;
    if (bForward) {
        // Gaps survive: a start is raised only when the span before it reaches past it. Starts 0,
        // 10 and 50 with lengths of 20 become 0, 20 and 50.
        for (size_t i = nFrom; i + 1 < spans.size(); ++i) {
            const int nEnd = spans[i].nStart + spans[i].nLength;
            if (spans[i + 1].nStart < nEnd)
                spans[i + 1].nStart = nEnd;
        }
    } else {
        for (size_t i = nFrom; i > 0; --i) {
            if (spans[i - 1].nStart + spans[i - 1].nLength > spans[i].nStart)
                spans[i - 1].nStart = spans[i].nStart - spans[i - 1].nLength;
        }
    }
}

// The sign of nDistance must match the direction, positive forward and negative backward, or the
// loop ends before its first step. The given span moves the whole distance and later ones only by
// the overlap this causes: a shift of 10 into a gap of 4 moves the next span by 6.
void VizoRowShift(std::vector<VizoRowSpan>& spans, size_t nFrom, int nDistance, bool bForward)
{
    if (spans.empty() || nFrom >= spans.size() || nDistance == 0)
        return;
    if (bForward) {
        for (size_t i = nFrom; i < spans.size() && nDistance > 0; ++i) {
            if (i > nFrom) {
                // The previous span has moved already; only its overlap pushes.
                const int nOverlap = spans[i - 1].nStart + spans[i - 1].nLength - spans[i].nStart;
                nDistance = std::max(0, nOverlap);
            }
            spans[i].nStart += nDistance;
        }
    } else {
        for (size_t i = nFrom + 1; i-- > 0 && nDistance < 0;) {
            if (i < nFrom) {
                const int nOverlap = spans[i].nStart + spans[i].nLength - spans[i + 1].nStart;
                nDistance = std::min(0, -nOverlap);
            }
            spans[i].nStart += nDistance;
        }
    }
}

void VizoRowArrange(std::vector<VizoRowSpan>& spans, int nRowLength, int nMoved, const VizoRowStretchFn& stretch)
{
    if (spans.empty() || nRowLength <= 0)
        return;
    // Stays valid through the pushes and shifts below, because they change starts and leave
    // lengths alone.
    int nFree = VizoRowAvailableLength(nRowLength, spans);
    if (spans.size() == 1) {
        if (nFree < 0 && stretch)
            spans[0].nLength += stretch(0, nFree);
        spans[0].nStart = 0;
        return;
    }
    const size_t nFrom = nMoved >= 0 && static_cast<size_t>(nMoved) < spans.size() ? static_cast<size_t>(nMoved) : 0;
    if (nMoved >= 0)
        VizoRowPushNeighbours(spans, nFrom, false);
    VizoRowPushNeighbours(spans, nFrom, true);
    // The backward push has no lower bound and can drive the first start below 0. Correcting that
    // pushes later spans towards the end, so the overhang is measured only afterwards.
    if (spans.front().nStart < 0)
        VizoRowShift(spans, 0, -spans.front().nStart, true);
    const int nOverhang = spans.back().nStart + spans.back().nLength - nRowLength;
    if (nOverhang > 0) {
        if (nFree >= 1) {
            VizoRowShift(spans, spans.size() - 1, -nOverhang, false);
        } else {
            // Only the part of the overhang that comes from gaps can be shifted away. Row 100,
            // starts 0 and 70, both lengths 60: the overhang is 30 and nFree -20, so nShift is 10
            // and the second span moves to 60.
            const int nShift = nOverhang - std::abs(nFree);
            if (nShift > 0)
                VizoRowShift(spans, spans.size() - 1, -nShift, false);
            // Shrink from the last bar backwards until the overflow is used
            // up; a bar moves towards the start by what it could not absorb.
            for (size_t i = spans.size(); i-- > 0 && nFree < 0;) {
                // The clamp keeps nFree from turning positive; without a callback no bar shrinks.
                // Continuing the example, an answer of -15 from the last span leaves it at start
                // 55 with length 45, and -5 for the span before it.
                const int nApplied = stretch ? std::clamp(stretch(i, nFree), nFree, 0) : 0;
                spans[i].nLength += nApplied;
                spans[i].nStart -= std::abs(nFree) - std::abs(nApplied);
                nFree -= nApplied;
            }
            // Nothing overlaps; what could not shrink sticks out at the end.
            int nPos = 0;
            for (VizoRowSpan& span : spans) {
                if (span.nStart < nPos)
                    span.nStart = nPos;
                nPos = span.nStart + span.nLength;
            }
        }
    }
}

void VizoRowArrangeInLine(std::vector<VizoRowSpan>& spans, int nStart, int nGap, const std::vector<bool>& beginsGroup,
                          const std::vector<int>& overlap)
{
    int nPos = nStart;
    for (size_t i = 0; i < spans.size(); ++i) {
        if (i > 0) {
            nPos += nGap;
            const bool bBegins = i < beginsGroup.size() ? beginsGroup[i] : true;
            // Inside a group the gap just added is taken back along with the overlap. After a
            // previous end of 20, with gap 4 and overlap 1, such a span starts at 19, while one
            // that begins a group starts at 24.
            if (!bBegins)
                nPos -= nGap + (i < overlap.size() ? overlap[i] : 0);
        }
        spans[i].nStart = nPos;
        nPos += spans[i].nLength;
    }
}

int VizoRowLimitMove(const std::vector<VizoRowSpan>& spans, int nRowLength, size_t nIndex, int nDelta)
{
    if (nIndex >= spans.size() || nDelta == 0)
        return 0;
    int nRoom = 0;
    if (nDelta > 0) {
        int nAfter = 0;
        for (size_t i = nIndex + 1; i < spans.size(); ++i)
            nAfter += spans[i].nLength;
        // Gaps between the later spans count as room, since those spans can be pushed together.
        // Row 100, a span from 10 to 30 and later lengths totalling 30 give a room of 40.
        nRoom = nRowLength - (spans[nIndex].nStart + spans[nIndex].nLength) - nAfter;
        return std::clamp(nDelta, 0, std::max(0, nRoom));
    }
    int nBefore = 0;
    for (size_t i = 0; i < nIndex; ++i)
        nBefore += spans[i].nLength;
    nRoom = -(spans[nIndex].nStart - nBefore);
    return std::clamp(nDelta, std::min(0, nRoom), 0);
}

size_t VizoRowMoveSpan(std::vector<VizoRowSpan>& spans, int nRowLength, size_t nIndex, int nDelta, bool bResolve,
                       const VizoRowStretchFn& stretch, const std::vector<int>* pRecordedByTag)
{
    if (nIndex >= spans.size())
        return nIndex;
    const int nMove = VizoRowLimitMove(spans, nRowLength, nIndex, nDelta);
    if (nMove == 0)
        return nIndex;
    const bool bForward = nMove > 0;
    VizoRowSpan& moved = spans[nIndex];
    moved.nStart += nMove;
    const int nMovedEnd = moved.nStart + moved.nLength;
    // The first other span the moved one now overlaps, in the direction of
    // the move (the nearest one).
    size_t nOther = spans.size();
    if (bForward) {
        for (size_t i = nIndex + 1; i < spans.size() && nOther == spans.size(); ++i)
            if (spans[i].nStart < nMovedEnd && spans[i].nStart + spans[i].nLength > moved.nStart)
                nOther = i;
    } else {
        for (size_t i = nIndex; i-- > 0 && nOther == spans.size();)
            if (spans[i].nStart < nMovedEnd && spans[i].nStart + spans[i].nLength > moved.nStart)
                nOther = i;
    }
    if (nOther != spans.size() && bResolve) {
        const VizoRowSpan& other = spans[nOther];
        const int nMiddle = other.nStart + other.nLength / 2;
        // A span of length 20 moved from 0 to 25 ends at 45, past the middle (40) of a neighbour
        // at 20 with length 40. The neighbour jumps to 25 - 40 = -15, and VizoRowArrange then
        // settles the two at 0 and 40.
        const bool bPassed = bForward ? nMovedEnd > nMiddle : moved.nStart < nMiddle;
        // The other span jumps to the far side of the moved one.
        if (bPassed)
            spans[nOther].nStart = bForward ? moved.nStart - other.nLength : nMovedEnd;
    }
    // The order follows the starts; the moved span keeps its place among
    // spans that start where it does.
    std::vector<size_t> order(spans.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The sort runs without bResolve too, so passing a neighbour's start is enough to change the
    // order. On equal starts the moved span goes after the others when moving forward and before
    // them when moving backward.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (spans[a].nStart != spans[b].nStart)
            return spans[a].nStart < spans[b].nStart;
        return a == nIndex ? !bForward && b != nIndex : (b == nIndex ? bForward : false);
    });
    std::vector<VizoRowSpan> sorted;
    size_t nNewIndex = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == nIndex)
            nNewIndex = i;
        sorted.push_back(spans[order[i]]);
    }
    spans.swap(sorted);
    VizoRowArrange(spans, nRowLength, static_cast<int>(nNewIndex), stretch);
    if (pRecordedByTag != nullptr)
        VizoRowPullBack(spans, *pRecordedByTag, nRowLength, std::abs(nMove), nNewIndex);
    return nNewIndex;
}

// A span moves in one pass at most: the first pass never takes it below its recorded start, and
// the second handles only spans that are below theirs. Spans without a record stay put but still
// bound their neighbours.
bool VizoRowPullBack(std::vector<VizoRowSpan>& spans, const std::vector<int>& recordedByTag, int nRowLength,
                     int nLimit, size_t nKeep)
{
    if (spans.empty() || nLimit <= 0)
        return false;
    auto recordedOf = [&](const VizoRowSpan& span) {
        return span.nTag >= 0 && static_cast<size_t>(span.nTag) < recordedByTag.size()
                   ? recordedByTag[static_cast<size_t>(span.nTag)]
                   : -1;
    };
    bool bMoved = false;
    // Bars pushed towards the end come back towards the start, the first
    // first: each stops at the end of the one before it.
    int nPrevEnd = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        VizoRowSpan& span = spans[i];
        const int nRecorded = recordedOf(span);
        if (i != nKeep && nRecorded >= 0 && span.nStart > nRecorded) {
            // Start 50, recorded 20, limit 10 and a previous end of 35 give max(20, 40, 35) = 40.
            const int nStart = std::max({nRecorded, span.nStart - nLimit, nPrevEnd});
            if (nStart < span.nStart) {
                span.nStart = nStart;
                bMoved = true;
            }
        }
        nPrevEnd = span.nStart + span.nLength;
    }
    // Bars pushed towards the start come back towards the end, the last
    // first: each stops at the start of the one after it or the row's end.
    int nNextStart = nRowLength;
    for (size_t i = spans.size(); i-- > 0;) {
        VizoRowSpan& span = spans[i];
        const int nRecorded = recordedOf(span);
        if (i != nKeep && nRecorded >= 0 && span.nStart < nRecorded) {
            const int nStart = std::min({nRecorded, span.nStart + nLimit, nNextStart - span.nLength});
            if (nStart > span.nStart) {
                span.nStart = nStart;
                bMoved = true;
            }
        }
        nNextStart = span.nStart;
    }
    return bMoved;
}

// recordedStarts is indexed by position in spans, not by tag as in VizoRowPullBack.
void VizoRowStretchTo(std::vector<VizoRowSpan>& spans, const std::vector<int>& recordedStarts, int nNewLength,
                      bool bGrow, const VizoRowStretchFn& stretch)
{
    if (spans.empty() || nNewLength <= 0)
        return;
    if (bGrow) {
        // Squeezed bars take the free length back in order.
        int nFree = VizoRowAvailableLength(nNewLength, spans);
        for (size_t i = 0; i < spans.size() && nFree > 0 && stretch; ++i) {
            const int nApplied = std::clamp(stretch(i, nFree), 0, nFree);
            spans[i].nLength += nApplied;
            nFree -= nApplied;
        }
        // Then each bar goes back towards where it stood, as far as the
        // bars before it leave room.
        int nPos = 0;
        for (size_t i = 0; i < spans.size(); ++i) {
            if (i < recordedStarts.size() && recordedStarts[i] > spans[i].nStart)
                spans[i].nStart = recordedStarts[i];
            spans[i].nStart = std::max(spans[i].nStart, nPos);
            nPos = spans[i].nStart + spans[i].nLength;
        }
    }
    // Going back to recorded starts can carry the last span past the row's end, and this call
    // brings it back. With -1 the backward push is skipped and pushing runs from the first span.
    VizoRowArrange(spans, nNewLength, -1, stretch);
}
