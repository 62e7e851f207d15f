/*
 * Keeps the bars of one dock row in order and turns window-free span arithmetic into window moves.
 * The arranging methods gather the counting bars as spans measured from the row's start, let a
 * VizoRow function change them, and move the windows to the resulting starts; lengths change
 * through each bar's own stretch rule. A bar's window rectangle tells where it is now, its
 * recorded bar rectangle where it belongs, and comparing the two lets pushed bars return. Height
 * and visibility changes go up to the dock bar, which deletes the row once its last bar leaves.
 */
#include "VizoDockBarRow.h"

#include "VizoAutoHideButton.h"
#include "VizoAutoHideToolBar.h"
#include "VizoControlBar.h"
#include "VizoDockBar.h"
#include "VizoRowArrange.h"

#include "VizoGlobalData.h"
#include "VizoVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoDockBarRow, CObject)

namespace {

BOOL DockRowWndAlive(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

// A rectangle of a bar in dock bar client coordinates.
CRect DockRowBarRect(const CVizoDockBar* pDockBar, const CVizoControlBar* pBar, BOOL bRecorded)
{
    // The recorded rectangle is handed back as stored, while the window's own is converted from
    // screen coordinates. A bar without a window measures as an empty rectangle.
    CRect rect;
    if (bRecorded) {
        rect = pBar->GetBarRect();
        return rect;
    }
    if (!DockRowWndAlive(pBar))
        return rect;
    pBar->GetWindowRect(&rect);
    if (DockRowWndAlive(pDockBar))
        pDockBar->ScreenToClient(&rect);
    return rect;
}

} // namespace

CVizoDockBarRow::CVizoDockBarRow(CVizoDockBar* pParentDockBar, int nOffset, int nHeight)
    : m_nRowHeight(nHeight), m_nRowOffset(nOffset), m_pParentDockBar(pParentDockBar)
{
    // The alignment is copied once, so IsHorizontal goes on answering for the side the dock bar
    // had when the row was made.
    if (pParentDockBar != nullptr)
        m_dwRowAlignment = pParentDockBar->GetCurrentAlignment();
}

BOOL CVizoDockBarRow::Counts(const CVizoControlBar* pBar) const
{
    // Tests the bar's own WS_VISIBLE style rather than IsWindowVisible, so bars still count while
    // the frame around them is hidden. m_bIgnoreBarVisibility lets hidden bars count too, but a
    // bar without a window stays out either way.
    return DockRowWndAlive(pBar) && (m_bIgnoreBarVisibility || (pBar->GetStyle() & WS_VISIBLE) != 0);
}

BOOL CVizoDockBarRow::HasBar(const CVizoBaseControlBar* pBar) const
{
    return std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBar) != m_lstControlBars.end();
}

// Answers screen coordinates: the dock bar's window rectangle with the across edges replaced. With
// the dock bar's top at 100, an offset of 26 and a height of 24, a horizontal row spans 126 to
// 150. The result is empty when the dock bar has no window.
void CVizoDockBarRow::GetRowRect(CRect& rect) const
{
    rect.SetRectEmpty();
    if (!DockRowWndAlive(m_pParentDockBar))
        return;
    m_pParentDockBar->GetWindowRect(&rect);
    if (IsHorizontal()) {
        rect.top += m_nRowOffset;
        rect.bottom = rect.top + m_nRowHeight;
    } else {
        rect.left += m_nRowOffset;
        rect.right = rect.left + m_nRowHeight;
    }
}

void CVizoDockBarRow::GetRowClientRect(CRect& rect) const
{
    GetRowRect(rect);
    if (rect.IsRectNull() || !DockRowWndAlive(m_pParentDockBar))
        return;
    m_pParentDockBar->ScreenToClient(&rect);
    // The across edges are set from the offset itself, so a border of the dock bar window cannot
    // shift them; the along edges keep the converted window rectangle.
    if (IsHorizontal()) {
        rect.top = m_nRowOffset;
        rect.bottom = rect.top + m_nRowHeight;
    } else {
        rect.left = m_nRowOffset;
        rect.right = rect.left + m_nRowHeight;
    }
}

void CVizoDockBarRow::GetFreeRect(CRect& rect) const
{
    GetRowRect(rect);
    for (CVizoControlBar* pBar : m_lstControlBars) {
        if (!Counts(pBar))
            continue;
        CRect rectBar;
        pBar->GetWindowRect(&rectBar);
        if (IsHorizontal())
            rect.DeflateRect(rectBar.Width(), 0);
        else
            rect.DeflateRect(0, rectBar.Height());
    }
}

int CVizoDockBarRow::GetVisibleBarCount() const
{
    return static_cast<int>(std::count_if(m_lstControlBars.begin(), m_lstControlBars.end(),
                                          [this](CVizoControlBar* p) { return Counts(p); }));
}

// Adds up lengths along the row and takes the thickest bar across it: bars of 100 by 24 and 80 by
// 30 with an extra space of 2 give 180 by 32 in a horizontal row. The row's own direction decides
// how to add; bHorz is merely passed on to the bars.
CSize CVizoDockBarRow::CalcFixedSize(BOOL bStretch, BOOL bHorz) const
{
    // A hidden row asks for no thickness, whatever its bars measure.
    if (!m_bVisible)
        return IsHorizontal() ? CSize(32767, 0) : CSize(0, 32767);
    CSize size(0, 0);
    for (CVizoControlBar* pBar : m_lstControlBars) {
        if (!Counts(pBar))
            continue;
        const CSize sizeBar = pBar->CalcFixedSize(bStretch, bHorz);
        if (IsHorizontal()) {
            size.cx += sizeBar.cx;
            size.cy = std::max(size.cy, sizeBar.cy);
        } else {
            size.cx = std::max(size.cx, sizeBar.cx);
            size.cy += sizeBar.cy;
        }
    }
    // The reference picks the across component of the size. A row in which no bar counts stays at
    // zero, without the extra space.
    int& nThick = IsHorizontal() ? size.cy : size.cx;
    if (nThick > 0)
        nThick += m_nExtraSpace;
    return size;
}

// The window is placed before InsertBarSorted runs, because sorting reads the bar's window
// position; UpdateBarRect comes last so that the recorded place is the one the arrangement settled
// on. lpRect is in screen coordinates, and a null or empty one means the row's start, or the place
// behind the last bar with bAddLast.
BOOL CVizoDockBarRow::AddControlBar(CVizoControlBar* pBar, int /*nDockMethod*/, LPCRECT lpRect, BOOL bAddLast)
{
    if (pBar == nullptr || m_pParentDockBar == nullptr)
        return FALSE;
    CRect rectRowClient;
    GetRowClientRect(rectRowClient);
    CRect rectDockClient;
    m_pParentDockBar->GetClientRect(&rectDockClient);
    int nAlong = 0;
    int nAcross = m_nRowOffset;
    if (lpRect == nullptr || CRect(lpRect).IsRectEmpty()) {
        if (bAddLast) {
            // The spacing goes in only behind an existing bar: in a row starting at 0, a last bar
            // ending at 120 and a spacing of 4 give 124, while an empty row gives 0.
            const int nEnd = GetLastBarEnd();
            if (nEnd > 0)
                nAlong = nEnd + VIZOGetGlobalData().m_nAutoHideToolBarSpacing;
        }
        nAlong += IsHorizontal() ? rectRowClient.left : rectRowClient.top;
        if (m_nExtraAlignment == 1)
            nAcross += m_nExtraSpace;
    } else {
        CRect rect(lpRect);
        m_pParentDockBar->ScreenToClient(&rect);
        nAlong = IsHorizontal() ? rect.left : rect.top;
        nAcross = m_nRowOffset + (IsHorizontal() ? rectDockClient.top : rectDockClient.left);
    }
    const CSize size = pBar->CalcFixedSize(FALSE, IsHorizontal());
    const int x = IsHorizontal() ? nAlong : nAcross;
    const int y = IsHorizontal() ? nAcross : nAlong;
    pBar->SetBarWindowPos(nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    InsertBarSorted(pBar);
    pBar->UpdateBarRect();
    return TRUE;
}

// Unlike AddControlBar this keeps the bar's size and just moves the window, again ahead of the
// sort that reads its position.
BOOL CVizoDockBarRow::AddControlBarFromPoint(CVizoControlBar* pBar, int nDockMethod)
{
    if (pBar == nullptr || !DockRowWndAlive(m_pParentDockBar) || !DockRowWndAlive(pBar))
        return FALSE;
    int nAlong = 0;
    if (nDockMethod == VIZO_DM_MOUSE) {
        CPoint pt;
        ::GetCursorPos(&pt);
        m_pParentDockBar->ScreenToClient(&pt);
        // Subtracting m_ptHot keeps that point of the bar under the cursor: a cursor at 300 and an
        // m_ptHot.x of 12 put the left edge at 288.
        nAlong = (IsHorizontal() ? pt.x - pBar->m_ptHot.x : pt.y - pBar->m_ptHot.y);
    } else {
        CRect rect;
        pBar->GetWindowRect(&rect);
        m_pParentDockBar->ScreenToClient(&rect);
        nAlong = IsHorizontal() ? rect.left : rect.top;
    }
    const int x = IsHorizontal() ? nAlong : m_nRowOffset;
    const int y = IsHorizontal() ? m_nRowOffset : nAlong;
    pBar->SetBarWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    InsertBarSorted(pBar);
    pBar->UpdateBarRect();
    return TRUE;
}

// The list order is the order along the row, which the span functions build on. A bar already in
// the row is left as it is, neither sorted again nor rearranged.
void CVizoDockBarRow::InsertBarSorted(CVizoControlBar* pBar)
{
    if (pBar == nullptr || HasBar(pBar))
        return;
    CRect rect;
    if (DockRowWndAlive(pBar))
        pBar->GetWindowRect(&rect);
    // The new bar goes in front of the first live bar that answers TRUE for its top left corner,
    // given in screen coordinates, or at the end when none does.
    auto it = std::find_if(m_lstControlBars.begin(), m_lstControlBars.end(), [&](CVizoControlBar* pOther) {
        return DockRowWndAlive(pOther) && pOther->IsPointBeforeBar(rect.TopLeft(), TRUE);
    });
    m_lstControlBars.insert(it, pBar);
    UpdateVisibility(TRUE);
    const CSize size = pBar->CalcFixedSize(FALSE, IsHorizontal());
    const int nThick = IsHorizontal() ? size.cy : size.cx;
    // Inserting can only thicken the row: one of 24 that takes a bar of 30 with an extra space of
    // 2 goes to 32. Thinning is left to RemoveControlBar.
    if (m_nRowHeight < nThick + m_nExtraSpace && m_pParentDockBar != nullptr)
        m_pParentDockBar->SetRowHeight(this, nThick + m_nExtraSpace, TRUE);
    pBar->SetDockBarRow(this);
    ArrangeBars(pBar);
}

BOOL CVizoDockBarRow::RemoveControlBar(CVizoControlBar* pBar)
{
    auto it = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBar);
    if (it == m_lstControlBars.end())
        return FALSE;
    if (DockRowWndAlive(pBar))
        pBar->StretchBar(0xFFFF);
    m_lstControlBars.erase(it);
    // The bar may have been handed to another row already, and that row's pointer has to survive.
    if (pBar->GetDockBarRow() == this)
        pBar->SetDockBarRow(nullptr);
    if (m_lstControlBars.empty()) {
        // This object is gone after the call, so no member may be touched below and the caller
        // must drop its row pointer.
        if (m_pParentDockBar != nullptr)
            m_pParentDockBar->RemoveRow(this); // deletes this row
        return TRUE;
    }
    // The order matters: the remaining bars first return to their recorded rectangles, then share
    // out the freed length, and the row's visibility and height are judged from the result.
    SyncBarRects(TRUE, pBar);
    DistributeSpace();
    UpdateVisibility(FALSE);
    const int nMax = GetMaxBarThickness(FALSE);
    // The thickness is 0 when no remaining bar counts, so a row of hidden bars keeps its height.
    if (nMax < m_nRowHeight && nMax > 0 && m_pParentDockBar != nullptr)
        m_pParentDockBar->SetRowHeight(this, nMax, TRUE);
    return TRUE;
}

// Lines the counting bars up one behind the other without sorting or stretching. Each next start
// is read from the previous window after CalcDefaultSize, so a size change made there is taken
// into account.
void CVizoDockBarRow::ArrangeBarsInLine(int nStart, int nGap)
{
    if (m_pParentDockBar == nullptr)
        return;
    CRect rectRow;
    GetRowClientRect(rectRow);
    int nPos = (IsHorizontal() ? rectRow.left : rectRow.top) + nStart;
    CVizoControlBar* pPrev = nullptr;
    for (CVizoControlBar* pBar : m_lstControlBars) {
        if (!Counts(pBar))
            continue;
        if (pPrev != nullptr) {
            nPos += nGap;
            auto* pToolBar = DYNAMIC_DOWNCAST(CVizoAutoHideToolBar, pBar);
            const BOOL bBeginsGroup = pToolBar == nullptr || pToolBar->GetOptionWord1();
            if (!bBeginsGroup) {
                // A bar that begins no group is drawn back over its predecessor's edge: with a gap
                // of 6 and a border of 2 the position goes up 6 and down 8, a net step of -2. The
                // flat button style takes off another half of the bar's thickness.
                nPos -= nGap + CVizoAutoHideButton::m_nBorderSize;
                CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
                if (pManager != nullptr && pManager->IsAutoHideButtonFlat()) {
                    CRect rectBar;
                    pBar->GetWindowRect(&rectBar);
                    nPos -= (IsHorizontal() ? rectBar.Height() : rectBar.Width()) / 2;
                }
            }
        }
        const int nAcross = m_nRowOffset + (m_nExtraAlignment == 1 ? m_nExtraSpace : 0);
        pBar->SetBarWindowPos(nullptr, IsHorizontal() ? nPos : nAcross, IsHorizontal() ? nAcross : nPos, 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pBar->CalcDefaultSize();
        CRect rectBar = DockRowBarRect(m_pParentDockBar, pBar, FALSE);
        nPos = IsHorizontal() ? rectBar.right : rectBar.bottom;
        pPrev = pBar;
    }
}

int CVizoDockBarRow::Resize(int nDelta)
{
    m_nRowHeight += nDelta;
    for (CVizoControlBar* pBar : m_lstControlBars)
        if (DockRowWndAlive(pBar))
            pBar->RecalcBarLayout();
    return nDelta;
}

// Windows and offset move together; a changed offset alone would leave GetRowClientRect describing
// a strip the bars are not in.
void CVizoDockBarRow::Move(int nDelta)
{
    for (CVizoControlBar* pBar : m_lstControlBars)
        if (DockRowWndAlive(pBar))
            pBar->MoveByAlignment(m_dwRowAlignment, nDelta);
    m_nRowOffset += nDelta;
}

// The row's counting bars as spans (along the row from its start).
namespace {

// bars stays in list order while the spans may be shifted or reordered; a span finds its bar again
// through nTag, an index into bars.
struct DockRowSpans {
    std::vector<CVizoControlBar*> bars;
    std::vector<VizoRowSpan> spans;
    int nRowStart = 0;
    int nRowLength = 0;
};

DockRowSpans DockRowCollect(const CVizoDockBarRow& row, BOOL bRecorded)
{
    DockRowSpans result;
    CRect rectRow;
    row.GetRowClientRect(rectRow);
    const BOOL bHorz = row.IsHorizontal();
    result.nRowStart = bHorz ? rectRow.left : rectRow.top;
    result.nRowLength = bHorz ? rectRow.Width() : rectRow.Height();
    for (CVizoControlBar* pBar : row.GetBars()) {
        if (!row.Counts(pBar))
            continue;
        const CRect rect = DockRowBarRect(row.GetDockBar(), pBar, bRecorded);
        VizoRowSpan span;
        // Starts are relative to the row, so a bar at 140 in a row that begins at 10 gets 130.
        span.nStart = (bHorz ? rect.left : rect.top) - result.nRowStart;
        span.nLength = bHorz ? rect.Width() : rect.Height();
        span.nTag = static_cast<int>(result.bars.size());
        result.bars.push_back(pBar);
        result.spans.push_back(span);
    }
    return result;
}

// A bar's own stretch rule, asked through the span that stands for it;
// answers the length it took.
VizoRowStretchFn DockRowStretchByTag(const DockRowSpans& data, const std::vector<VizoRowSpan>& spans,
                                     const CVizoDockBar* pDockBar, BOOL bHorz)
{
    // The callback holds data and spans by reference and looks the tag up when it is called, so
    // both must outlive it, and spans may be reordered in the meantime. The change is measured on
    // the window because a bar may take less than nDelta.
    return [&data, &spans, pDockBar, bHorz](size_t nIndex, int nDelta) {
        CVizoControlBar* pStretched = data.bars[static_cast<size_t>(spans[nIndex].nTag)];
        const CRect rectBefore = DockRowBarRect(pDockBar, pStretched, FALSE);
        pStretched->StretchBar(nDelta);
        const CRect rectAfter = DockRowBarRect(pDockBar, pStretched, FALSE);
        return bHorz ? rectAfter.Width() - rectBefore.Width() : rectAfter.Height() - rectBefore.Height();
    };
}

// Moves each bar to the start its span gives (lengths were changed by the
// bars' own stretch rule already).
void DockRowPlaceSpans(const DockRowSpans& data, const std::vector<VizoRowSpan>& spans, const CVizoDockBar* pDockBar,
                       BOOL bHorz)
{
    for (const VizoRowSpan& span : spans) {
        CVizoControlBar* pBar = data.bars[static_cast<size_t>(span.nTag)];
        const CRect rect = DockRowBarRect(pDockBar, pBar, FALSE);
        const int nAlong = data.nRowStart + span.nStart;
        const int x = bHorz ? nAlong : rect.left;
        const int y = bHorz ? rect.top : nAlong;
        // A bar that already stands at its start gets no move, so a pass that changes nothing
        // sends no window messages from here.
        if (x != rect.left || y != rect.top)
            pBar->SetBarWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Where each counting bar stood when its place was last recorded (its bar
// rectangle), along the row from its start; -1 for a bar without one.
std::vector<int> DockRowRecordedStarts(const DockRowSpans& data, BOOL bHorz)
{
    std::vector<int> recorded;
    for (CVizoControlBar* pBar : data.bars) {
        const CRect rectBar = pBar->GetBarRect();
        recorded.push_back(rectBar.IsRectEmpty() ? -1 : (bHorz ? rectBar.left : rectBar.top) - data.nRowStart);
    }
    return recorded;
}

} // namespace

void CVizoDockBarRow::PullBackBars(CVizoControlBar* pKeep, int nLimit)
{
    if (m_lstControlBars.empty() || m_pParentDockBar == nullptr || nLimit <= 0)
        return;
    DockRowSpans data = DockRowCollect(*this, FALSE);
    if (data.spans.empty() || data.nRowLength <= 0)
        return;
    // The largest size_t stands for no bar to hold still, which is what a null or non-counting
    // pKeep leads to.
    size_t nKeep = static_cast<size_t>(-1);
    for (size_t i = 0; i < data.bars.size(); ++i)
        if (data.bars[i] == pKeep)
            nKeep = i;
    const BOOL bHorz = IsHorizontal();
    if (VizoRowPullBack(data.spans, DockRowRecordedStarts(data, bHorz), data.nRowLength, nLimit, nKeep))
        DockRowPlaceSpans(data, data.spans, m_pParentDockBar, bHorz);
}

void CVizoDockBarRow::ArrangeBars(CVizoControlBar* pBar)
{
    if (m_lstControlBars.empty() || m_pParentDockBar == nullptr)
        return;
    DockRowSpans data = DockRowCollect(*this, FALSE);
    // A row without length yet is left alone, since fitting its bars into nothing would only
    // squeeze them.
    if (data.spans.empty() || data.nRowLength <= 0)
        return;
    // -1 means that no particular bar was moved; DistributeSpace gets this by passing a null pBar.
    int nMoved = -1;
    for (size_t i = 0; i < data.bars.size(); ++i)
        if (data.bars[i] == pBar)
            nMoved = static_cast<int>(i);
    const BOOL bHorz = IsHorizontal();
    VizoRowArrange(data.spans, data.nRowLength, nMoved, DockRowStretchByTag(data, data.spans, m_pParentDockBar, bHorz));
    DockRowPlaceSpans(data, data.spans, m_pParentDockBar, bHorz);
}

void CVizoDockBarRow::StretchBars(const CRect& rectNewDockBarClient, int nKind, BOOL bGrow, int nAmount)
{
    if (GetVisibleBarCount() == 0)
        return;
    CRect rectRow;
    GetRowClientRect(rectRow);
    if (rectRow.IsRectEmpty())
        return;
    // In an exclusive row the first counting bar gets the whole new length at its old thickness,
    // and the other bars are not touched.
    if (IsExclusive()) {
        CVizoControlBar* pFirst = GetFirstCountingBar(TRUE);
        if (pFirst != nullptr) {
            const CRect rect = DockRowBarRect(m_pParentDockBar, pFirst, FALSE);
            const int nLength = IsHorizontal() ? rectNewDockBarClient.Width() : rectNewDockBarClient.Height();
            pFirst->SetBarWindowPos(nullptr, 0, 0, IsHorizontal() ? nLength : rect.Width(),
                                    IsHorizontal() ? rect.Height() : nLength,
                                    SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            pFirst->RedrawWindow();
        }
        return;
    }
    (void)nAmount;
    // The dock bar has not taken its new size yet: the bars are fitted to
    // the new length, squeezed from the end when it is shorter, grown back
    // in order and towards their recorded places when it is longer.
    DockRowSpans data = DockRowCollect(*this, FALSE);
    const BOOL bHorz = IsHorizontal();
    // Kinds 1 and 2 change the length of a horizontal row, 3 and 6 that of a vertical one, and -1
    // counts as a length change for both.
    const BOOL bAlong = nKind == -1 || (bHorz ? nKind == 1 || nKind == 2 : nKind == 3 || nKind == 6);
    if (!bAlong)
        return; // only the thickness changed
    const int nNewLength = bHorz ? rectNewDockBarClient.Width() : rectNewDockBarClient.Height();
    if (data.spans.empty() || nNewLength <= 0)
        return;
    std::vector<int> recorded;
    for (CVizoControlBar* pBar : data.bars) {
        const CRect rectBar = pBar->GetBarRect();
        recorded.push_back(rectBar.IsRectEmpty() ? -1 : (bHorz ? rectBar.left : rectBar.top) - data.nRowStart);
    }
    VizoRowStretchTo(data.spans, recorded, nNewLength, bGrow != FALSE,
                     DockRowStretchByTag(data, data.spans, m_pParentDockBar, bHorz));
    DockRowPlaceSpans(data, data.spans, m_pParentDockBar, bHorz);
}

void CVizoDockBarRow::UpdateVisibility(BOOL bNoNotify)
{
    BOOL bVisible = FALSE;
    const BOOL bFrameVisible = m_pParentDockBar != nullptr && m_pParentDockBar->GetParent() != nullptr &&
                               m_pParentDockBar->GetParent()->IsWindowVisible();
    for (CVizoControlBar* pBar : m_lstControlBars) {
        if (!DockRowWndAlive(pBar))
            continue;
        // While the frame is hidden, a bar restored from the registry is judged by its saved
        // state; its window style would make the row look hidden too early.
        if (!bFrameVisible && pBar->IsRestoredFromRegistry())
            bVisible = bVisible || pBar->GetRecentVisibleState();
        else
            bVisible = bVisible || (pBar->GetStyle() & WS_VISIBLE) != 0;
    }
    if (bVisible != m_bVisible)
        SetVisible(bVisible, bNoNotify);
}

void CVizoDockBarRow::SetVisible(BOOL bVisible, BOOL bNoNotify)
{
    // An unchanged state ends here, and the flag is set before the dock bar is told, so a call
    // coming back with the same value does nothing.
    if (m_bVisible == bVisible)
        return;
    m_bVisible = bVisible;
    if (m_pParentDockBar != nullptr)
        m_pParentDockBar->ShowRow(this, bVisible, !bNoNotify);
}

// Only the list slot changes; the row pointers and window positions of both bars stay as they are.
BOOL CVizoDockBarRow::ReplaceControlBar(CVizoControlBar* pBarOld, CVizoControlBar* pBarNew)
{
    auto it = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBarOld);
    if (it == m_lstControlBars.end())
        return FALSE;
    *it = pBarNew;
    return TRUE;
}

BOOL CVizoDockBarRow::ShowControlBar(CVizoControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (!HasBar(pBar) || !DockRowWndAlive(pBar))
        return FALSE;
    pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    UpdateVisibility(bDelay);
    // With bDelay, showing stops right after the visibility update, while hiding still gives the
    // freed length to the other bars first. Neither then asks the dock bar to reposition.
    if (bShow) {
        if (bDelay)
            return TRUE;
        pBar->AdjustBarLayout();
        ArrangeBars(pBar);
    } else {
        DistributeSpace();
        if (bDelay)
            return TRUE;
    }
    if (m_pParentDockBar != nullptr) {
        CRect rectRow;
        GetRowClientRect(rectRow);
        m_pParentDockBar->RepositionBars(rectRow);
        StretchBars(rectRow, -1, FALSE, 0);
    }
    return TRUE;
}

// bUseBarRects measures the recorded rectangles instead of the windows, so the answer is for the
// row as last recorded.
int CVizoDockBarRow::GetAvailableLength(BOOL bUseBarRects) const
{
    const DockRowSpans data = DockRowCollect(*this, bUseBarRects);
    return VizoRowAvailableLength(data.nRowLength, data.spans);
}

// One live bar with the flag set is enough, even a hidden one, as visibility is not asked here.
BOOL CVizoDockBarRow::IsExclusive() const
{
    for (CVizoControlBar* pBar : m_lstControlBars)
        if (DockRowWndAlive(pBar) && !pBar->IsStateFlagAClear())
            return TRUE;
    return FALSE;
}

CVizoControlBar* CVizoDockBarRow::GetFirstCountingBar(BOOL bFromStart) const
{
    if (bFromStart) {
        for (CVizoControlBar* pBar : m_lstControlBars)
            if (Counts(pBar))
                return pBar;
    } else {
        // Searching from the end answers the last counting bar.
        for (auto it = m_lstControlBars.rbegin(); it != m_lstControlBars.rend(); ++it)
            if (Counts(*it))
                return *it;
    }
    return nullptr;
}

// The extra space is included, so the result compares directly with m_nRowHeight: windows of 20
// and 26 with an extra space of 2 give 28. Zero means that no bar was measured.
int CVizoDockBarRow::GetMaxBarThickness(BOOL bIncludeAll) const
{
    int nMax = 0;
    BOOL bAny = FALSE;
    for (CVizoControlBar* pBar : m_lstControlBars) {
        if (!DockRowWndAlive(pBar) || (!bIncludeAll && !Counts(pBar)))
            continue;
        CRect rect;
        pBar->GetWindowRect(&rect);
        nMax = std::max(nMax, IsHorizontal() ? rect.Height() : rect.Width());
        bAny = TRUE;
    }
    return bAny ? nMax + m_nExtraSpace : 0;
}

int CVizoDockBarRow::GetLastBarEnd() const
{
    if (m_lstControlBars.empty())
        return 0;
    const CRect rect = DockRowBarRect(m_pParentDockBar, m_lstControlBars.back(), FALSE);
    return IsHorizontal() ? rect.right : rect.bottom;
}

void CVizoDockBarRow::FitBars()
{
    if (m_lstControlBars.empty())
        return;
    DistributeSpace();
}

// Free length is offered in list order, so earlier bars are served first: of 50 free, a first bar
// that grows by 30 leaves 20 for the next. The closing ArrangeBars moves the bars that this growth
// ran into.
void CVizoDockBarRow::DistributeSpace()
{
    DockRowSpans data = DockRowCollect(*this, FALSE);
    int nFree = VizoRowAvailableLength(data.nRowLength, data.spans);
    // The spans hold each bar's length before it stretches; a bar that
    // took nothing (the usual case on a pass that changes nothing) is not
    // measured again.
    for (size_t i = 0; i < data.bars.size() && nFree > 0; ++i) {
        if (data.bars[i]->StretchBar(nFree) == 0)
            continue;
        const CRect rectAfter = DockRowBarRect(m_pParentDockBar, data.bars[i], FALSE);
        nFree -= (IsHorizontal() ? rectAfter.Width() : rectAfter.Height()) - data.spans[i].nLength;
    }
    ArrangeBars(nullptr);
}

// Works in two directions: with bApply the windows go back to their recorded rectangles, without
// it the present places become the recorded ones. A bar with an empty record is not moved.
void CVizoDockBarRow::SyncBarRects(BOOL bApply, CVizoControlBar* pExcept)
{
    for (CVizoControlBar* pBar : m_lstControlBars) {
        if (pBar == pExcept || !Counts(pBar))
            continue;
        if (!bApply) {
            pBar->UpdateBarRect();
            continue;
        }
        const CRect rectWnd = DockRowBarRect(m_pParentDockBar, pBar, FALSE);
        const CRect rectBar = pBar->GetBarRect();
        if (rectWnd != rectBar && !rectBar.IsRectEmpty())
            pBar->SetBarWindowPos(nullptr, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                                  SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CVizoDockBarRow::MoveControlBar(CVizoControlBar* pBar, int dx, int dy, BOOL bResolve, HDWP& /*hdwp*/)
{
    if (!HasBar(pBar) || !DockRowWndAlive(pBar))
        return;
    DockRowSpans data = DockRowCollect(*this, FALSE);
    size_t nIndex = data.bars.size();
    for (size_t i = 0; i < data.bars.size(); ++i)
        if (data.bars[i] == pBar)
            nIndex = i;
    const int nDelta = IsHorizontal() ? dx : dy;
    if (nIndex == data.bars.size() || nDelta == 0 || data.nRowLength <= 0)
        return;
    const BOOL bHorz = IsHorizontal();
    // The other bars' recorded places: those the moved bar pushed away
    // follow it back as it leaves them room.
    const std::vector<int> recorded = DockRowRecordedStarts(data, bHorz);
    VizoRowMoveSpan(data.spans, data.nRowLength, nIndex, nDelta, bResolve != FALSE,
                    DockRowStretchByTag(data, data.spans, m_pParentDockBar, bHorz), &recorded);
    // Bars that swapped places swap them in the list too: the counting
    // bars take their slots in the order of the row.
    size_t nNext = 0;
    // Hidden bars keep their slots. With a list of A, hidden H and B, and the spans now in the
    // order B, A, the list becomes B, H, A. data.bars is a separate copy, so overwriting slots
    // does not disturb the lookup.
    for (CVizoControlBar*& pSlot : m_lstControlBars)
        if (Counts(pSlot) && nNext < data.spans.size())
            pSlot = data.bars[static_cast<size_t>(data.spans[nNext++].nTag)];
    DockRowPlaceSpans(data, data.spans, m_pParentDockBar, bHorz);
}

BOOL CVizoDockBarRow::CanMoveBar(CVizoControlBar* pBar, BOOL bForward, int& nRoom) const
{
    nRoom = 0;
    const DockRowSpans data = DockRowCollect(*this, FALSE);
    for (size_t i = 0; i < data.bars.size(); ++i) {
        if (data.bars[i] != pBar)
            continue;
        // Asks for a huge move and lets the row cut it down; half the int range leaves headroom
        // for adding a bar's start. The room is signed, negative towards the row's start.
        nRoom = VizoRowLimitMove(data.spans, data.nRowLength, i, bForward ? 0x3FFFFFFF : -0x3FFFFFFF);
        return bForward ? nRoom > 0 : nRoom < 0;
    }
    return FALSE;
}

void CVizoDockBarRow::RedrawBars()
{
    // Without RDW_UPDATENOW the bars are just marked here and painted with a later paint message.
    for (CVizoControlBar* pBar : m_lstControlBars)
        if (DockRowWndAlive(pBar))
            pBar->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void CVizoDockBarRow::CollectGroup(CVizoControlBar* pBar, std::vector<CVizoControlBar*>& lstGroup) const
{
    auto it = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBar);
    if (it == m_lstControlBars.end())
        return;
    auto isFirst = [](CVizoControlBar* p) { return p->m_dwOption1 != 0; };
    auto start = it;
    // Walks back to the bar that opens the group, then forward up to and including the first one
    // with m_dwOption2 set, or to the end of the row. If the row's start is reached without an
    // opening bar, lstGroup is left unchanged.
    while (!isFirst(*start)) {
        if (start == m_lstControlBars.begin())
            return;
        --start;
    }
    for (auto cur = start; cur != m_lstControlBars.end(); ++cur) {
        lstGroup.push_back(*cur);
        if ((*cur)->m_dwOption2 != 0)
            break;
    }
}
