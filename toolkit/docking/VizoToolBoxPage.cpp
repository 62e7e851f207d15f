/*
 * Lays out, draws and drives the tools of one toolbox page. The mode, button size, shown flags and
 * scroll offsets go into CVizoToolBoxCells, and the rectangles that come back are stored in the
 * buttons, where hit testing, painting, invalidation and the tooltips read them. A change to one
 * of those inputs therefore needs RecalcButtonRects before mouse and screen agree again. Clicks,
 * wheel and pan steps are passed on to the owning CVizoToolBox or CVizoToolBoxEx, depending on
 * which pointer is set. An index of -1 stands for no tool.
 */
#include "VizoToolBoxPage.h"

#include "VizoGlobalData.h"
#include "VizoMemDC.h"
#include "VizoTasksPane.h"
#include "VizoToolBox.h"
#include "VizoToolBoxCells.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "ToolTipCtrl.h"
#include "VizoTooltipManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoToolBoxPage, CVizoControlBar)

BEGIN_MESSAGE_MAP(CVizoToolBoxPage, CVizoControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(WM_GESTURE, OnGesture)
    ON_WM_SETFOCUS()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

int ScaledPad()
{
    // Adding 0.5 before the cast rounds to the nearest pixel: a scale of 1.4 gives 5.6 + 0.5 = 6.1
    // and so 6.
    return static_cast<int>(4 * VIZOGetGlobalData().GetDPIScale() + 0.5);
}

// Measures on a screen DC, so it works before the page has a window. The font has to be the one
// DrawBar selects, or the labels would not fit their rows.
int GlobalTextHeight()
{
    HDC hdc = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, VIZOGetGlobalData().m_fontRegular.GetSafeHandle());
    TEXTMETRIC tm{};
    ::GetTextMetricsW(hdc, &tm);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(nullptr, hdc);
    return tm.tmHeight;
}

} // namespace

CVizoToolBoxPage::CVizoToolBoxPage() = default;
CVizoToolBoxPage::~CVizoToolBoxPage() = default;

BOOL CVizoToolBoxPage::Create(LPCTSTR lpszName, CWnd* pParent, UINT nID)
{
    if (!CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pParent, nID, 0))
        return FALSE;
    SetWindowText(lpszName);
    // Comes after the window is created, because the tooltip control is tied to this page.
    CVizoTooltipManager::CreateToolTip(m_pToolTip, this, VIZO_TOOLTIP_TOOLBOX);
    return TRUE;
}

// The new tool gets its rectangle and its tooltip only at the next RecalcButtonRects. Nothing in
// this class removes or reorders buttons, so a returned index stays good.
int CVizoToolBoxPage::AddButton(UINT uiID, int iImage, LPCTSTR lpszLabel, BOOL bEnabled)
{
    auto pButton = std::make_unique<CVizoToolBoxButton>(uiID, iImage, lpszLabel);
    pButton->Enable(bEnabled);
    m_arrButtons.push_back(std::move(pButton));
    return GetButtonCount() - 1;
}

BOOL CVizoToolBoxPage::LoadButtonImages(UINT uiResID)
{
    CVizoToolBarImages images;
    // Until a button size has been set, the images are loaded as 16 by 16.
    images.SetImageSize(m_sizeButton.cx > 0 ? m_sizeButton : CSize(16, 16));
    if (!images.Load(uiResID))
        return FALSE; // the previous images stay
    m_nImagesResId = uiResID;
    images.CopyTo(m_images);
    // The loaded set has the last word on the size. Only a redraw follows, so a changed size
    // reaches the cells at the next RecalcButtonRects.
    m_sizeButton = m_images.GetImageSize();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return TRUE;
}

int CVizoToolBoxPage::Pad() const
{
    return ScaledPad();
}

// Fills size, mode, text height and padding just as RecalcButtonRects does, so that a wheel or pan
// step matches a laid-out row. Keep the two in step when a parameter is added.
int CVizoToolBoxPage::RowHeight() const
{
    VIZO_TOOLBOX_CELLS_PARAMS p;
    p.sizeButton = m_sizeButton;
    p.bGrid = m_nMode == 1;
    p.nTextHeight = m_nMode == 1 ? 0 : GlobalTextHeight();
    p.nPad = Pad();
    return CVizoToolBoxCells::CellSize(p).cy;
}

// Layout, page height, stepwise selection and the accessible state all ask here, so they agree on
// which tools are on show. A tool that passes the filter is still hidden while it is disabled,
// unless m_bShowDisabled is set.
BOOL CVizoToolBoxPage::IsButtonShown(const CVizoToolBoxButton* pButton) const
{
    return pButton != nullptr && pButton->m_bShown && (pButton->IsEnabled() || m_bShowDisabled);
}

BOOL CVizoToolBoxPage::IsButtonFullyVisible(const CVizoToolBoxButton* pButton) const
{
    if (pButton == nullptr || pButton->m_rect.IsRectEmpty() || GetSafeHwnd() == nullptr)
        return FALSE;
    CRect rectClient;
    GetClientRect(rectClient);
    CRect r;
    // The intersection equals the button's rectangle only if no edge is cut off: in a client area
    // 100 high, a button from 90 to 110 is cut to 90 to 100 and fails.
    return r.IntersectRect(pButton->m_rect, rectClient) && r == pButton->m_rect;
}

void CVizoToolBoxPage::RecalcButtonRects()
{
    if (GetSafeHwnd() == nullptr)
        return;
    VIZO_TOOLBOX_CELLS_PARAMS p;
    GetClientRect(p.rectClient);
    p.sizeButton = m_sizeButton;
    p.bGrid = m_nMode == 1;
    p.nTextHeight = p.bGrid ? 0 : GlobalTextHeight();
    p.nPad = Pad();
    p.nFirstRow = m_nFirstRow;
    p.nPixelOffset = m_nPixelOffset;
    // One flag per button, hidden ones included, keeps the result parallel to m_arrButtons. The
    // loop below reads rects[i] for each button, so Layout has to return as many rectangles as it
    // got flags.
    std::vector<bool> shown;
    for (auto& b : m_arrButtons)
        shown.push_back(IsButtonShown(b.get()) != FALSE);
    std::vector<CRect> rects;
    // The wheel and pan code test this count before they scroll down.
    m_nRowsBelow = CVizoToolBoxCells::Layout(p, shown, rects);
    for (size_t i = 0; i < m_arrButtons.size(); ++i)
        m_arrButtons[i]->m_rect = rects[i];
    // The tooltip control keeps its own copy of each area, so it is updated after the new
    // rectangles are stored.
    UpdateToolTools();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// The height of the whole content, with the scroll offsets left at their defaults. Shown tools are
// measured as cells; tools that are all hidden give 0, and only a page with no tools at all
// reserves room for its empty text.
int CVizoToolBoxPage::GetPageHeight() const
{
    const int nShown = static_cast<int>(std::count_if(m_arrButtons.begin(), m_arrButtons.end(),
                                                      [this](const auto& b) { return IsButtonShown(b.get()) != FALSE; }));
    if (nShown > 0) {
        VIZO_TOOLBOX_CELLS_PARAMS p;
        if (GetSafeHwnd() != nullptr)
            GetClientRect(p.rectClient);
        p.sizeButton = m_sizeButton;
        p.bGrid = m_nMode == 1;
        p.nTextHeight = p.bGrid ? 0 : GlobalTextHeight();
        p.nPad = Pad();
        return CVizoToolBoxCells::PageHeight(p, nShown);
    }
    if (!m_arrButtons.empty())
        return 0;
    // During a search a page without tools collapses too, so that its empty text takes no room
    // among the results.
    if (m_pToolBoxEx != nullptr && !m_pToolBoxEx->GetFilter().IsEmpty())
        return 0;
    if (m_strEmptyText.IsEmpty())
        return GlobalTextHeight() + 4;
    CRect r(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(r);
    // The same insets as in DrawBar, so the text wraps here at the width it is painted with: a
    // client width of 200 leaves 168.
    r.DeflateRect(16, 4);
    HDC hdc = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, VIZOGetGlobalData().m_fontRegular.GetSafeHandle());
    // Starts with no height, because DT_CALCRECT extends the bottom to fit the wrapped lines.
    r.bottom = r.top;
    ::DrawTextW(hdc, m_strEmptyText, m_strEmptyText.GetLength(), &r, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(nullptr, hdc);
    return r.Height() + 2 * Pad();
}

// The stored rectangles alone decide, without asking IsButtonShown, so they must be current. A
// tool with an empty rectangle cannot be hit, and the right and bottom edges count as outside, as
// PtInRect defines it.
int CVizoToolBoxPage::HitTestButton(int x, int y) const
{
    for (int i = 0; i < GetButtonCount(); ++i)
        if (m_arrButtons[static_cast<size_t>(i)]->m_rect.PtInRect(CPoint(x, y)))
            return i;
    return -1;
}

// Moves the checked mark without reporting a click to the toolbox. A negative index clears the
// selection, an index past the end is refused with nothing changed, and selecting the selected
// tool again succeeds without any work.
BOOL CVizoToolBoxPage::SelectButton(int nIndex, BOOL bRedraw)
{
    if (nIndex >= GetButtonCount())
        return FALSE;
    if (nIndex >= 0 && nIndex == m_nSelected)
        return TRUE;
    if (CVizoToolBoxButton* pOld = GetButton(m_nSelected)) {
        pOld->m_bIsChecked = FALSE;
        if (bRedraw && GetSafeHwnd() != nullptr)
            InvalidateRect(pOld->m_rect);
    }
    if (CVizoToolBoxButton* pNew = GetButton(nIndex)) {
        pNew->m_bIsChecked = TRUE;
        if (bRedraw && GetSafeHwnd() != nullptr)
            InvalidateRect(pNew->m_rect);
    }
    // Clearing the selection of this page does not touch the group selection of the tasks-pane
    // toolbox.
    if (m_pToolBoxEx != nullptr && nIndex >= 0)
        m_pToolBoxEx->ClearGroupSelection();
    m_nSelected = nIndex < 0 ? -1 : nIndex;
    return TRUE;
}

// Unlike SelectButton, this runs in full even when the tool is already selected, so the toolbox
// hears of repeated clicks. A click beside the tools arrives as -1, finds no button and keeps the
// selection.
BOOL CVizoToolBoxPage::ClickButton(int nIndex)
{
    CVizoToolBoxButton* pButton = GetButton(nIndex);
    if (pButton == nullptr)
        return FALSE;
    if (CVizoToolBoxButton* pOld = GetButton(m_nSelected)) {
        pOld->m_bIsChecked = FALSE;
        InvalidateRect(pOld->m_rect);
    }
    // Set after the old button is unchecked, so the mark also ends up right when old and new are
    // the same button.
    pButton->m_bIsChecked = TRUE;
    pButton->m_bIsHighlighted = FALSE;
    m_nSelected = nIndex;
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(pButton->m_rect);
    if (m_pToolBox != nullptr) {
        // A disabled tool still becomes the checked one, but its click is not reported.
        if (pButton->IsEnabled())
            m_pToolBox->OnToolClicked(m_pToolBox->GetPageIndex(this), nIndex);
    } else if (m_pToolBoxEx != nullptr) {
        m_pToolBoxEx->ClearGroupSelection();
        // Without a click report for a disabled tool, the other pages are deselected directly, so
        // that their selection does not stay beside this one.
        if (pButton->IsEnabled())
            m_pToolBoxEx->OnToolClicked(m_nGroupIndex, nIndex);
        else
            m_pToolBoxEx->DeselectOtherPages(m_nGroupIndex);
    }
    return TRUE;
}

// Only buttons whose flag changes are invalidated, so moving from one tool to the next repaints
// two cells and not the whole page.
void CVizoToolBoxPage::SetHotButton(int nIndex)
{
    for (int i = 0; i < GetButtonCount(); ++i) {
        CVizoToolBoxButton* b = m_arrButtons[static_cast<size_t>(i)].get();
        const BOOL bHot = i == nIndex;
        if (b->m_bIsHighlighted != bHot) {
            b->m_bIsHighlighted = bHot;
            if (GetSafeHwnd() != nullptr)
                InvalidateRect(b->m_rect);
        }
    }
    m_nHot = nIndex;
    // Paints the change at once instead of waiting for the message queue to run empty.
    if (GetSafeHwnd() != nullptr)
        UpdateWindow();
}

// Of five tools, five enabled give 1, three give 2 and none gives 0. The test for an empty page
// comes first, as its count of 0 would otherwise need telling apart from none enabled.
int CVizoToolBoxPage::GetEnabledState() const
{
    const int nEnabled = static_cast<int>(
        std::count_if(m_arrButtons.begin(), m_arrButtons.end(), [](const auto& b) { return b->IsEnabled(); }));
    if (m_arrButtons.empty() || nEnabled == GetButtonCount())
        return 1;
    return nEnabled == 0 ? 0 : 2;
}

// When no tool is shown, FALSE comes back together with a cleared selection, unlike in
// SelectNextButton, which keeps it.
BOOL CVizoToolBoxPage::SelectFirstButton()
{
    for (int i = 0; i < GetButtonCount(); ++i)
        if (IsButtonShown(GetButton(i)))
            return SelectButton(i);
    SelectButton(-1);
    return FALSE;
}

BOOL CVizoToolBoxPage::SelectLastButton()
{
    for (int i = GetButtonCount() - 1; i >= 0; --i)
        if (IsButtonShown(GetButton(i)))
            return SelectButton(i);
    SelectButton(-1);
    return FALSE;
}

// Does not wrap around: at the last shown tool it answers FALSE and the selection stays. It needs
// a selection to start from, which SelectFirstButton or SelectLastButton can make.
BOOL CVizoToolBoxPage::SelectNextButton()
{
    if (m_nSelected < 0)
        return FALSE;
    for (int i = m_nSelected + 1; i < GetButtonCount(); ++i)
        if (IsButtonShown(GetButton(i)))
            return SelectButton(i);
    return FALSE;
}

// Skips hidden tools: with tool 3 selected and tool 2 hidden, tool 1 is selected.
BOOL CVizoToolBoxPage::SelectPreviousButton()
{
    if (m_nSelected < 0)
        return FALSE;
    for (int i = m_nSelected - 1; i >= 0; --i)
        if (IsButtonShown(GetButton(i)))
            return SelectButton(i);
    return FALSE;
}

// Although const, it stores the outcome in the button's m_bShown, so testing a tool also shows or
// hides it at the next layout.
BOOL CVizoToolBoxPage::MatchesFilter(CVizoToolBoxButton* pButton, const CString& strFilter) const
{
    if (pButton == nullptr)
        return FALSE;
    BOOL bMatch = TRUE;
    // An empty filter matches each tool, which is how a search is undone.
    if (!strFilter.IsEmpty()) {
        CString strLabel = pButton->GetLabel();
        // Only the label is lowered, so the filter has to arrive in lower case.
        strLabel.MakeLower();
        bMatch = strLabel.Find(strFilter) >= 0;
    }
    pButton->m_bShown = bMatch;
    return bMatch;
}

// The loop has no early exit, because MatchesFilter must set m_bShown on each button. The cells
// are not laid out again here; that is left to the caller.
BOOL CVizoToolBoxPage::ApplyFilter(const CString& strFilter, BOOL bSelectFirst)
{
    BOOL bAny = FALSE;
    int nFirst = -1;
    for (int i = 0; i < GetButtonCount(); ++i)
        if (MatchesFilter(GetButton(i), strFilter)) {
            bAny = TRUE;
            // A matching tool may still be hidden for being disabled, so the result can be TRUE
            // while there is nothing to select.
            if (nFirst < 0 && IsButtonShown(GetButton(i)))
                nFirst = i;
        }
    // No redraw, since the rectangles are still those from before the filter.
    if (bSelectFirst && nFirst >= 0)
        SelectButton(nFirst, FALSE);
    return bAny;
}

void CVizoToolBoxPage::SetFocusedState(BOOL bFocused)
{
    for (auto& b : m_arrButtons)
        b->m_bHasFocus = bFocused;
}

// An unchanged offset returns early and so saves a layout with its immediate redraw. While the
// offset is positive, AdjustBarLayout also leaves the first row alone.
void CVizoToolBoxPage::SetPixelOffset(int nPixels)
{
    if (m_nPixelOffset == nPixels)
        return;
    m_nPixelOffset = nPixels;
    RecalcButtonRects();
}

// Only the lower bound is enforced, so -1 becomes 0; for the other end a caller has to consult
// GetRowsBelow.
void CVizoToolBoxPage::SetFirstRow(int nRow)
{
    m_nFirstRow = std::max(0, nRow);
    RecalcButtonRects();
}

CVizoToolBoxButton* CVizoToolBoxPage::GetButton(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetButtonCount() ? m_arrButtons[static_cast<size_t>(nIndex)].get() : nullptr;
}

// If ids repeat, the tool added first is found.
CVizoToolBoxButton* CVizoToolBoxPage::FindButtonById(UINT uiID) const
{
    for (auto& b : m_arrButtons)
        if (b->m_nID == uiID)
            return b.get();
    return nullptr;
}

void CVizoToolBoxPage::AdjustBarLayout()
{
    // Row scrolling starts again at the top, as the old first row may not suit the new size.
    if (m_nPixelOffset <= 0)
        m_nFirstRow = 0;
    // RecalcButtonRects returns early without a window, and the old count would then survive.
    m_nRowsBelow = 0;
    RecalcButtonRects();
    // Comes last so that the toolbox sees the new row counts.
    if (m_pToolBox != nullptr)
        m_pToolBox->UpdatePageScrollButtons();
}

void CVizoToolBoxPage::DrawBar(CDC* pDCPaint)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CVizoMemDC memDC(*pDCPaint, rectClient);
    CDC* pDC = &memDC.GetDC();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM != nullptr)
        pVM->OnFillBarBackground(pDC, this, rectClient, rectClient, FALSE);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CFont* pOldFont = pDC->SelectObject(&gd.m_fontRegular);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    if (!m_arrButtons.empty()) {
        pDC->SetTextColor(gd.m_clrWindowText);
        CVizoDrawState ds;
        // One drawing session serves all the buttons. Without images, or if the session cannot
        // start, the buttons get null and EndDrawImage must not be called.
        const BOOL bSession = m_images.GetCount() > 0 && m_images.PrepareDrawImage(ds);
        for (auto& b : m_arrButtons)
            b->DrawTool(pDC, bSession ? &m_images : nullptr, m_nMode == 1);
        if (bSession)
            m_images.EndDrawImage(ds);
    } else if (!m_strEmptyText.IsEmpty()) {
        CRect r(rectClient);
        r.DeflateRect(16, 4);
        pDC->SetTextColor(gd.m_clrGrayedText);
        pDC->DrawText(m_strEmptyText, r, DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    }
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

void CVizoToolBoxPage::OnPaint()
{
    CPaintDC dc(this);
    DrawBar(&dc);
}

// Reports the background as erased, because DrawBar paints it through the memory DC and a separate
// erase would flicker.
BOOL CVizoToolBoxPage::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CVizoToolBoxPage::OnSize(UINT nType, int cx, int cy)
{
    CVizoControlBar::OnSize(nType, cx, cy);
    AdjustBarLayout();
}

void CVizoToolBoxPage::OnLButtonDown(UINT, CPoint point)
{
    SetFocus();
    // The capture taken while hovering is given up before the click is reported, so code run by
    // the click does not start with the mouse held here.
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    m_nHot = -1;
    SetHotButton(-1);
    ClickButton(HitTestButton(point.x, point.y));
}

// Deliberately empty: the first press has already clicked the tool, and the second one does not
// click it again.
void CVizoToolBoxPage::OnLButtonDblClk(UINT, CPoint)
{
}

void CVizoToolBoxPage::OnMouseMove(UINT nFlags, CPoint point)
{
    CVizoControlBar::OnMouseMove(nFlags, point);
    const int nHot = HitTestButton(point.x, point.y);
    if (nHot != m_nHot)
        SetHotButton(nHot);
    // Holding the capture while a tool is hot lets moves outside the window still arrive, so the
    // highlight goes out when the mouse leaves. The first move off the tools releases it.
    if (nHot >= 0 && ::GetCapture() != GetSafeHwnd())
        SetCapture();
    else if (nHot < 0 && ::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
}

BOOL CVizoToolBoxPage::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (m_pToolBoxEx != nullptr) {
        // The tasks pane scrolls all pages together.
        CPoint ptClient(pt);
        m_pToolBoxEx->ScreenToClient(&ptClient);
        return static_cast<BOOL>(m_pToolBoxEx->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(nFlags, zDelta), MAKELPARAM(pt.x, pt.y)));
    }
    const int nRow = RowHeight();
    // A delta of 120 with rows 24 high gives 5 steps.
    const int nSteps = nRow > 0 ? std::abs(zDelta) / nRow : 0;
    for (int i = 0; i < nSteps && m_pToolBox != nullptr; ++i) {
        if (zDelta < 0 ? m_nRowsBelow > 0 : m_nFirstRow > 0)
            m_pToolBox->ScrollActivePage(zDelta < 0);
    }
    return nSteps > 0;
}

LRESULT CVizoToolBoxPage::OnGesture(WPARAM wParam, LPARAM lParam)
{
    if (ProcessGestureEvent(this, wParam, lParam))
        return Default();
    return 0;
}

BOOL CVizoToolBoxPage::OnGesturePan(const POINT& ptFrom, const POINT& ptTo, SIZE& sizeOverPan)
{
    // A tasks-pane toolbox pans as a whole.
    if (m_pToolBox == nullptr || m_pToolBoxEx != nullptr)
        return FALSE;
    const int dy = ptTo.y - ptFrom.y;
    const int nRow = RowHeight();
    // A pan shorter than one row is accepted but scrolls nothing.
    if (nRow <= 0 || std::abs(dy) < nRow)
        return TRUE;
    // Moving the finger up scrolls down: with rows 24 high, a distance of -60 gives two steps
    // down.
    for (int i = std::abs(dy) / nRow; i > 0; --i) {
        // Once no row remains in that direction, the whole distance is reported as over-pan and
        // the remaining steps are dropped. The test relies on each scroll step updating the row
        // counts.
        if (dy < 0 ? m_nRowsBelow <= 0 : m_nFirstRow <= 0) {
            sizeOverPan.cy = dy;
            break;
        }
        m_pToolBox->ScrollActivePage(dy < 0);
    }
    return TRUE;
}

// The page does not keep the keyboard focus: the SetFocus in OnLButtonDown ends at the parent as
// well.
void CVizoToolBoxPage::OnSetFocus(CWnd* pOldWnd)
{
    CVizoControlBar::OnSetFocus(pOldWnd);
    if (CWnd* pParent = GetParent())
        pParent->SetFocus();
}

void CVizoToolBoxPage::OnContextMenu(CWnd* pWnd, CPoint point)
{
    CPoint ptClient(point);
    ScreenToClient(&ptClient);
    const int nTool = HitTestButton(ptClient.x, ptClient.y);
    // Beside the tools the index is -1, which clears the selection before the menu is asked for.
    SelectButton(nTool);
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    SetHotButton(-1);
    BOOL bHandled = FALSE;
    if (m_pToolBox != nullptr) {
        // The menu gets the point in screen coordinates; the client point serves only the hit
        // test.
        bHandled = m_pToolBox->OnShowToolContextMenu(point.x, point.y, this, nTool);
    } else if (m_pToolBoxEx != nullptr) {
        m_pToolBoxEx->ClearGroupSelection();
        m_pToolBoxEx->DeselectOtherPages(m_nGroupIndex);
        bHandled = m_pToolBoxEx->OnShowToolContextMenu(point.x, point.y, this, nTool);
    }
    if (!bHandled)
        CVizoControlBar::OnContextMenu(pWnd, point);
}

// One tooltip tool per tool (id: its place + 1) over its cell, its label the text.
void CVizoToolBoxPage::UpdateToolTools()
{
    // A layout can run before Create has made the tooltip, or after it is gone.
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    for (int i = 0; i < GetButtonCount(); ++i) {
        CVizoToolBoxButton* b = GetButton(i);
        const UINT_PTR nTool = static_cast<UINT_PTR>(i + 1);
        // m_nTools tells how many ids the control already knows, so an id is added once and
        // afterwards only moved and given its current label.
        if (i >= m_nTools) {
            m_pToolTip->AddTool(this, b->GetLabel(), &b->m_rect, nTool);
            m_nTools = i + 1;
        } else {
            m_pToolTip->SetToolRect(this, nTool, &b->m_rect);
            m_pToolTip->UpdateTipText(b->GetLabel(), this, nTool);
        }
    }
}

BOOL CVizoToolBoxPage::PreTranslateMessage(MSG* pMsg)
{
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr) {
        switch (pMsg->message) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
        case WM_NCLBUTTONUP:
        case WM_NCRBUTTONUP:
        case WM_NCMBUTTONUP:
        case WM_MOUSEMOVE:
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // Relaying only lets the tooltip watch; the message still goes on to the base class.
            m_pToolTip->RelayEvent(pMsg);
            break;
        default:
            break;
        }
    }
    return CVizoControlBar::PreTranslateMessage(pMsg);
}

LRESULT CVizoToolBoxPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY && m_pToolTip != nullptr) {
        CVizoTooltipManager::DeleteToolTip(m_pToolTip);
        // The count belongs to the deleted control, and a new one would need its tools added from
        // id 1 again.
        m_nTools = 0;
    }
    return CVizoControlBar::WindowProc(message, wParam, lParam);
}
