// Toolbar layout and sizing: row height and column width, wrapping buttons
// into rows, the size the bar asks for in each docking mode, the placement
// of every button, what the chevron hides when room runs out, and how the
// bar re-fits its window, row or floating frame after a change.
#include "VizoToolBar.h"

#include "VizoCustomizeButton.h"
#include "VizoDockBarRow.h"
#include "VizoGlobalData.h"
#include "VizoMiniFrameWnd.h"
#include "VizoPopupMenu.h"

#include "DC.h"

#include <algorithm>
#include <memory>

namespace {

// A device context for measuring: the bar's client DC when it has a window,
// else one compatible with the screen; the bar's font (or the vertical
// font) selected while it lives.
class CToolBarLayoutDC {
public:
    // The bar's font is selected at once, so a measurement through Get() is right from the start.
    // The handle of the old font is kept for the destructor to put back.
    CToolBarLayoutDC(CVizoToolBar* pBar, BOOL bVertical)
    {
        if (pBar->GetSafeHwnd() != nullptr) {
            // m_hWnd stays null for the screen-compatible DC. The destructor reads it to tell
            // which of the two ways of giving a DC back applies.
            m_hWnd = pBar->GetSafeHwnd();
            m_dc.Attach(::GetDC(m_hWnd));
        } else {
            m_dc.CreateCompatibleDC(nullptr);
        }
        CVizoGlobalData& data = VIZOGetGlobalData();
        if (bVertical)
            m_hOldFont = static_cast<HFONT>(::SelectObject(m_dc.GetSafeHdc(), data.m_fontVert.GetSafeHandle()));
        else
            m_hOldFont = pBar->SelectDefaultFont(&m_dc);
    }
    ~CToolBarLayoutDC()
    {
        // The old font goes back first, because a window DC must be returned as it was lent and
        // the bar's font must not stay selected in a DC that is going away.
        if (m_hOldFont != nullptr)
            ::SelectObject(m_dc.GetSafeHdc(), m_hOldFont);
        // A DC from GetDC has to be released to its window, while one made by CreateCompatibleDC
        // has to be deleted. Detach empties m_dc, so its own destructor does not touch the
        // released handle.
        if (m_hWnd != nullptr)
            ::ReleaseDC(m_hWnd, m_dc.Detach());
        else
            m_dc.DeleteDC();
    }
    // A copy would hold the same DC and give it back twice.
    CToolBarLayoutDC(const CToolBarLayoutDC&) = delete;
    CToolBarLayoutDC& operator=(const CToolBarLayoutDC&) = delete;
    CDC* Get() { return &m_dc; }

private:
    CDC m_dc;
    HWND m_hWnd = nullptr;
    HFONT m_hOldFont = nullptr;
};

// GetNext moves pos on before the button is returned, so a null pos after the call means that this
// button was the last. GetExtraSize depends on that.
CVizoToolbarButton* ToolBarLayoutButton(POSITION& pos, const CObList& list)
{
    return static_cast<CVizoToolbarButton*>(list.GetNext(pos));
}

} // namespace

// ---- metrics ----

int CVizoToolBar::GetRowHeight() const
{
    // m_nMaxBtnHeight is worked out by CalcMaxButtonHeight, which has to run before this whenever
    // labels, texts or orientation have changed.
    if (m_bDrawTextLabels)
        return m_nMaxBtnHeight;
    int nHeight = 0;
    // A menu takes its own button height unless none is set (below 1) or the bar is a palette,
    // which uses the plain button size.
    if (m_bMenuMode)
        nHeight = m_sizeMenuButton.cy < 1 || m_bPaletteMode ? m_sizeButton.cy : m_sizeMenuButton.cy;
    else
        nHeight = GetFullButtonSize(TRUE).cy;
    const CVizoGlobalData& data = VIZOGetGlobalData();
    const int nText = IsHorizontal() ? data.m_nTextHeightHorz : data.m_nTextHeightVert;
    // A row is never lower than a line of text in the font of the bar's orientation: with buttons
    // of 16 and text of 19 the row is 19.
    return std::max(nHeight, nText);
}

int CVizoToolBar::GetColumnWidth() const
{
    // The same choice as for the height in GetRowHeight, but with no minimum taken from the text.
    if (m_bMenuMode)
        return m_sizeMenuButton.cx < 1 || m_bPaletteMode ? m_sizeButton.cx : m_sizeMenuButton.cx;
    return GetFullButtonSize(TRUE).cx;
}

int CVizoToolBar::CalcMaxButtonHeight()
{
    // The flag is cleared before the early return, so a vertical bar or one without labels falls
    // back to the plain row height. GetFullButtonSize and CalcSize below also run with it off.
    m_bDrawTextLabels = FALSE;
    if (!m_bTextLabels || !IsHorizontal())
        return 0;
    CToolBarLayoutDC dc(this, FALSE);
    const CSize sizeButton = GetFullButtonSize(TRUE);
    int nMaxHeight = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        CVizoToolbarButton* pButton = ToolBarLayoutButton(pos, m_Buttons);
        // m_bTextBelow is set by AdjustBarLayout; buttons without it do not influence the height.
        if (!pButton->m_bTextBelow)
            continue;
        // The text has to be loaded before CalcSize, since the height depends on it.
        if (pButton->m_strText.IsEmpty())
            LoadButtonText(pButton);
        const int nHeight =
            IsCommandHidden(pButton->m_nID) ? 0 : CSize(pButton->CalcSize(dc.Get(), sizeButton, TRUE)).cy;
        nMaxHeight = std::max(nMaxHeight, nHeight);
    }
    m_nMaxBtnHeight = nMaxHeight;
    // Labels change the layout only if some button needs more than the normal height. With a
    // normal height of 22 and a tallest button of 36 the flag is set and rows become 36 high; with
    // a tallest of 22 it stays off.
    m_bDrawTextLabels = sizeButton.cy < nMaxHeight;
    return nMaxHeight;
}

CSize CVizoToolBar::GetExtraSize() const
{
    return GetExtraSize(!IsHorizontal());
}

// Measures the buttons with the wrap flags as they stand and breaks no rows itself, so WrapButtons
// or SizeToolBar must have run for the width in question. The result is the content alone;
// CalcLayout adds the inside borders.
CSize CVizoToolBar::GetExtraSize(BOOL bVertical) const
{
    // An empty bar still asks for the room of one button, so it does not shrink to nothing.
    if (m_Buttons.IsEmpty())
        return GetFullButtonSize(TRUE);
    auto* pThis = const_cast<CVizoToolBar*>(this);
    CToolBarLayoutDC dc(pThis, bVertical);
    const int nRowHeight = GetRowHeight();
    const int nColumnWidth = GetColumnWidth();
    CSize sizeResult(nColumnWidth, nRowHeight);
    // One pixel is left free before the first button in the direction the buttons run, matching
    // the start position in LayoutButtons. The two must change together, or the last button no
    // longer fits the size asked for.
    const int xStart = bVertical ? 0 : 1;
    int x = xStart;
    int y = bVertical ? 1 : 0;
    const CSize sizeDefault =
        m_bDrawTextLabels ? CSize(nColumnWidth, GetFullButtonSize(TRUE).cy) : CSize(nColumnWidth, nRowHeight);

    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        CVizoToolbarButton* pButton = ToolBarLayoutButton(pos, m_Buttons);
        // Once the last button has been fetched pos is null. A customise button in that place is
        // left out on a floating bar, because LayoutButtons never shows it there.
        if (pos == nullptr && pButton == m_pCustomizeBtn && m_bFloating)
            break;
        if (IsCommandHidden(pButton->m_nID) && !pButton->IsSeparator())
            continue;
        CSize size = pButton->CalcSize(dc.Get(), sizeDefault, !bVertical);
        if (m_bDrawTextLabels)
            size.cy = m_nMaxBtnHeight;
        if (!bVertical) {
            // A separator at the start of a row, or one that ends a row, takes no width. The
            // latter is drawn in the gap between rows, see CalcSeparatorRect.
            if (pButton->IsSeparator() && (x == xStart || pButton->IsWrap()))
                size.cx = 0;
            x += size.cx;
            sizeResult.cx = std::max<LONG>(sizeResult.cx, x);
            sizeResult.cy = std::max<LONG>(sizeResult.cy, y + size.cy);
            // The next row starts one row height and one gap lower, so two rows of 22 come to 44
            // plus VIZO_TOOLBAR_ROW_GAP. No gap is added after the last row.
            if (pButton->IsWrap()) {
                y += nRowHeight + VIZO_TOOLBAR_ROW_GAP;
                x = xStart;
            }
        } else {
            // A vertical bar is one column: the widest button gives the width, the heights add up,
            // and wrap flags are ignored.
            sizeResult.cx = std::max<LONG>(sizeResult.cx, x + size.cx);
            y += size.cy;
            sizeResult.cy = std::max<LONG>(sizeResult.cy, y);
        }
    }
    return sizeResult;
}

// ---- wrapping ----

int CVizoToolBar::WrapButtons(int nWidth, int nMaxHeight, CDC* pDC, int nColumnWidth, int nRowHeight)
{
    // Rows are filled from the left, and the flag marks the last button of a row, not the first of
    // the next. A caller that tries many widths passes its own DC and metrics to save creating
    // them on each call.
    std::unique_ptr<CToolBarLayoutDC> pOwnDC;
    if (pDC == nullptr) {
        pOwnDC = std::make_unique<CToolBarLayoutDC>(this, !IsHorizontal());
        pDC = pOwnDC->Get();
    }
    int y = 0;
    // Floating bars have no height limit, whatever the caller passed.
    if (m_bFloating)
        nMaxHeight = VIZO_TOOLBAR_STRETCH;
    if (nColumnWidth < 0)
        nColumnWidth = GetColumnWidth();
    if (nRowHeight < 0)
        nRowHeight = GetRowHeight();
    const CSize sizeDefault(nColumnWidth, nRowHeight);

    // A docked horizontal bar keeps room for the customise button, so rows break earlier by its
    // width.
    if (m_pCustomizeBtn != nullptr && !m_bFloating && IsHorizontal())
        nWidth -= CSize(m_pCustomizeBtn->CalcSize(pDC, sizeDefault, TRUE)).cx;

    int nRows = 1;
    int x = 0;
    CVizoToolbarButton* pPrev = nullptr;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        CVizoToolbarButton* pButton = ToolBarLayoutButton(pos, m_Buttons);
        // Flags of an earlier pass are cleared as the loop goes, on skipped buttons too, or old
        // row breaks would survive into this layout.
        pButton->SetWrap(FALSE);
        if (pButton == m_pCustomizeBtn)
            break;
        if (!pButton->IsVisible() || (IsCommandHidden(pButton->m_nID) && !pButton->IsSeparator()))
            continue;
        CSize size = pButton->CalcSize(pDC, sizeDefault, TRUE);
        if (pButton->IsSeparator() && x == 0)
            size.cx = 0;
        // A separator never starts a row, and the first button counted never breaks one. With a
        // width of 60 and buttons of 23, x reaches 46 after two; 46 + 23 = 69 is too wide, so the
        // second button gets the flag and the third starts row two. Where the next row would pass
        // nMaxHeight, the buttons stay in the current one.
        if (x + size.cx > nWidth && y + size.cy < nMaxHeight && !pButton->IsSeparator() && pPrev != nullptr) {
            pPrev->SetWrap(TRUE);
            y += size.cy + VIZO_TOOLBAR_ROW_GAP;
            x = 0;
            ++nRows;
        }
        x += size.cx;
        pPrev = pButton;
    }
    return nRows;
}

void CVizoToolBar::SizeToolBar(int nLength, BOOL bVert)
{
    // Finds a width for the bar and leaves the wrap flags set for it. nLength is the height to
    // stay within if bVert is set, else the width to stay within.
    const int nColumnWidth = GetColumnWidth();
    const int nRowHeight = GetRowHeight();
    CToolBarLayoutDC dc(this, !IsHorizontal());
    auto wrap = [&](int nWidth) { return WrapButtons(nWidth, VIZO_TOOLBAR_STRETCH, dc.Get(), nColumnWidth, nRowHeight); };

    int nFinalWidth = 0;
    if (bVert) {
        wrap(VIZO_TOOLBAR_STRETCH);
        CSize size = GetExtraSize(FALSE);
        // A single row that already reaches the allowed height cannot be improved by more rows, so
        // it is kept.
        if (size.cy < nLength) {
            const int nStep = std::max<LONG>(1, GetFullButtonSize(TRUE).cx);
            // Width grows from 0 one button at a time, which starts with the tallest arrangement.
            // The first one that is low enough is therefore the narrowest at this step size.
            for (int nWidth = 0; nWidth < VIZO_TOOLBAR_STRETCH; nWidth += nStep) {
                wrap(nWidth);
                size = GetExtraSize(FALSE);
                if (size.cy <= nLength)
                    break;
            }
        }
        nFinalWidth = size.cx;
    } else {
        // Looks for the narrowest width that gives as many rows as nLength does, so the bar has no
        // empty strip at its right end.
        const int nTarget = wrap(nLength);
        if (wrap(0) != nTarget) {
            int nLow = 0;
            int nHigh = nLength;
            // Halving keeps nHigh at a width with nTarget rows and nLow at one without. For
            // nLength 10 and a narrowest fit of 7, the middle goes 5 (low), 7 (high), 6 (low),
            // then 6 again, which equals nLow, so 7 is taken.
            for (;;) {
                const int nMid = (nLow + nHigh) / 2;
                if (wrap(nMid) == nTarget) {
                    nHigh = nMid;
                } else if (nLow == nMid) {
                    wrap(nHigh);
                    break;
                } else {
                    nLow = nMid;
                }
            }
        } else {
            // The test with width 0 left its own row breaks behind; this puts back those for
            // nLength.
            wrap(nLength);
        }
        nFinalWidth = GetExtraSize(FALSE).cx;
    }
    // GetExtraSize measured the last trial, and the flags are now set once more for the width that
    // was chosen, since LayoutButtons places the buttons by them.
    wrap(nFinalWidth);
}

// ---- sizes asked by the docking layout ----

CSize CVizoToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // The length -1 means that none is given, so CalcLayout picks one from the docking state.
    return CalcLayout((bStretch ? VIZO_LM_STRETCH : 0u) | (bHorz ? VIZO_LM_HORZ : 0u), -1);
}

CSize CVizoToolBar::CalcLayout(DWORD dwMode, int nLength)
{
    // The order matters: the customise button is opened so that it has a size, the label height is
    // found because the row height depends on it, then rows are wrapped, and only then is the
    // result measured. Even a mere query changes the wrap flags.
    const BOOL bHorz = (dwMode & VIZO_LM_HORZ) != 0;
    if (m_pCustomizeBtn != nullptr)
        m_pCustomizeBtn->SetCollapsed(FALSE);
    CalcMaxButtonHeight();

    if ((m_dwBarStyle & 0x0002u) == 0) { // not fixed size
        int nLen = 0;
        BOOL bLengthIsHeight = FALSE;
        if ((m_dwBarStyle & 0x0004u) == 0) { // not dynamic
            // A huge length gives one long row, and 0 puts each button in a row of its own.
            nLen = bHorz ? VIZO_TOOLBAR_STRETCH : 0;
        } else if (dwMode & VIZO_LM_MRUWIDTH) {
            nLen = m_nMRUWidth;
        } else if (dwMode & VIZO_LM_HORZDOCK) {
            nLen = VIZO_TOOLBAR_STRETCH;
        } else if (dwMode & VIZO_LM_VERTDOCK) {
            nLen = 0;
        } else if (nLength != -1) {
            CRect rectInside;
            CalcInsideRect(rectInside, bHorz);
            bLengthIsHeight = (dwMode & VIZO_LM_LENGTHY) != 0;
            // The rectangle starts empty, so its inside has negative extents and adding them takes
            // the borders off. With 2 pixels on each side the width is -4, and a length of 200
            // leaves 196 for the buttons.
            nLen = nLength + (bLengthIsHeight ? rectInside.Height() : rectInside.Width());
        } else {
            nLen = m_bFloating ? m_nMRUWidth : (bHorz ? VIZO_TOOLBAR_STRETCH : 0);
        }
        SizeToolBar(nLen, bLengthIsHeight);
    }

    CSize size = GetExtraSize(!bHorz);
    // With no customise command and nothing hidden the button has nothing to offer, so it
    // collapses and the bar is measured again without it.
    if (m_pCustomizeBtn != nullptr && m_pCustomizeBtn->GetCustomizeCmdId() < 1 &&
        m_pCustomizeBtn->GetHiddenButtons().empty()) {
        m_pCustomizeBtn->SetCollapsed(TRUE);
        size = GetExtraSize(!bHorz);
    }

    // The width is stored before the borders are added, since it is later passed to SizeToolBar as
    // a content width.
    if ((dwMode & VIZO_LM_COMMIT) && m_bFloating && (m_dwBarStyle & 0x0004u) && bHorz)
        m_nMRUWidth = size.cx;

    // The inside borders (CalcInsideRect shrinks an empty rectangle by them).
    CRect rectBorders;
    CalcInsideRect(rectBorders, bHorz);
    // The extents are negative here, so subtracting them makes the size larger.
    size.cx -= rectBorders.Width();
    size.cy -= rectBorders.Height();
    // VIZO_TOOLBAR_STRETCH is a marker here, not a real length. FitToContent compares against it
    // exactly, so nothing may be added to it after this.
    if (dwMode & VIZO_LM_STRETCH) {
        if (bHorz)
            size.cx = VIZO_TOOLBAR_STRETCH;
        else
            size.cy = VIZO_TOOLBAR_STRETCH;
    }
    RebuildAccelerationKeys();
    return size;
}

CSize CVizoToolBar::CalcDefaultSize(int nLength, BOOL bLengthIsHeight)
{
    if (m_pCustomizeBtn != nullptr)
        m_pCustomizeBtn->SetCollapsed(FALSE);
    CalcMaxButtonHeight();
    SizeToolBar(nLength, bLengthIsHeight);
    const BOOL bHorz = IsHorizontal();
    const CSize size = GetExtraSize(!bHorz);
    // Only an undocked bar records its size, so docking does not overwrite the width it returns to
    // when it floats again. OnAfterFloat passes that width back in here.
    if (!IsDocked())
        m_nMRUWidth = bHorz ? size.cx : size.cy;
    return size;
}

// ---- placing the buttons ----

void CVizoToolBar::LayoutButtons()
{
    // Rows break where WrapButtons left its flags; this pass only turns them into rectangles and
    // decides what is visible.
    if (m_Buttons.IsEmpty() || GetSafeHwnd() == nullptr)
        return;
    const BOOL bHorz = (GetCurrentAlignment() & CBRS_VIZO_ORIENT_HORZ) != 0;
    CRect rectClient;
    GetClientRect(&rectClient);
    CToolBarLayoutDC dc(this, !bHorz);

    const int xStart = rectClient.left + 1;
    int x = bHorz ? xStart : rectClient.left;
    int y = bHorz ? rectClient.top : rectClient.top + 1;
    const int nRowHeight = GetRowHeight();
    const int nColumnWidth = GetColumnWidth();
    const CSize sizeDefault(nColumnWidth, nRowHeight);

    const BOOL bCustomizeInPopup =
        CVizoToolbarState::s_bCustomizeMode && GetParent() != nullptr &&
        GetParent()->IsKindOf(RUNTIME_CLASS(CVizoPopupMenu));

    // Room the chevron keeps at the end of a docked bar.
    int nReserved = 0;
    CSize sizeChevron;
    const BOOL bReserve = m_pCustomizeBtn != nullptr && !m_bFloating && !bCustomizeInPopup;
    if (bReserve) {
        // The hidden list is built afresh in each pass, so a button that fits again after the bar
        // has grown comes back.
        m_pCustomizeBtn->ClearHiddenButtons();
        m_pCustomizeBtn->SetCollapsed(FALSE);
        sizeChevron = m_pCustomizeBtn->CalcSize(dc.Get(),
                                                bHorz ? CSize(nColumnWidth, rectClient.Height())
                                                      : CSize(rectClient.Width(), nRowHeight),
                                                bHorz);
        nReserved = bHorz ? sizeChevron.cx : sizeChevron.cy;
    }

    int nNonSeparators = 0;
    BOOL bLastWasSeparator = FALSE;
    std::vector<CVizoToolbarButton*> row;
    const int nCount = GetCount();
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
        CVizoToolbarButton* pButton = ToolBarLayoutButton(pos, m_Buttons);
        if (pButton == m_pCustomizeBtn)
            break;
        BOOL bVisible = TRUE;
        CSize size = pButton->CalcSize(dc.Get(), sizeDefault, bHorz);
        if (pButton->m_bTextBelow && bHorz)
            size.cy = nRowHeight;
        if (!pButton->IsSeparator()) {
            ++nNonSeparators;
            // A hidden command keeps its place in the list with an empty rectangle, so it takes no
            // room and later positions do not shift.
            if (IsCommandHidden(pButton->m_nID)) {
                size = CSize(0, 0);
                bVisible = FALSE;
            }
        } else {
            // A separator is dropped where it would divide nothing: at the start of a row, or
            // straight after another visible separator.
            const BOOL bAtRowStart = bHorz ? x == xStart : y == rectClient.top + 1;
            if (bAtRowStart || bLastWasSeparator) {
                size = CSize(0, 0);
                bVisible = FALSE;
            }
        }

        CRect rect = bHorz ? CRect(x, y, x + size.cx, y + size.cy)
                           : CRect(rectClient.left, y, rectClient.left + size.cx, y + size.cy);

        if (bReserve && bVisible) {
            // If all buttons up to the last one before the chevron have fitted, no chevron is
            // needed and that one may use its room. With a right edge of 100, a chevron of 12 and
            // a button ending at 95, the limit is 100 rather than 88 and the button stays.
            if (m_pCustomizeBtn->GetCustomizeCmdId() < 1 && m_pCustomizeBtn->GetHiddenButtons().empty() &&
                i == nCount - 2)
                nReserved = 0;
            const BOOL bNoRoom = bHorz ? rect.right > rectClient.right - nReserved
                                       : rect.bottom > rectClient.bottom - nReserved;
            if (bNoRoom) {
                bVisible = FALSE;
                m_pCustomizeBtn->AddHiddenButton(pButton);
            }
        }
        if (bVisible) {
            if (bHorz)
                x += size.cx;
            else
                y += size.cy;
            if (pButton->IsSeparator())
                bLastWasSeparator = TRUE;
            else if (size.cx > 0 || size.cy > 0)
                bLastWasSeparator = FALSE;
        }
        // OnShow is sent only when the state changes, not on every layout.
        if (pButton->IsHidden() != !bVisible) {
            pButton->SetHidden(!bVisible);
            pButton->OnShow(bVisible);
        }
        pButton->SetRect(rect);
        row.push_back(pButton);

        if (bHorz && pButton->IsWrap()) {
            // Text labels on a floating bar: each row is centred.
            if (m_bFloating && m_bTextLabels && x < rectClient.right) {
                // Half of the free room goes to the left of the row. With a right edge of 101, a
                // start of 1 and x at 61, the shift is (101 - 60 - 1) / 2 = 20.
                const int nShift = (rectClient.right - (x - xStart) - xStart) / 2;
                for (CVizoToolbarButton* pRowButton : row) {
                    CRect rectRow = pRowButton->GetRect();
                    rectRow.OffsetRect(nShift, 0);
                    pRowButton->SetRect(rectRow);
                }
            }
            row.clear();
            y += nRowHeight + VIZO_TOOLBAR_ROW_GAP;
            x = xStart;
            bLastWasSeparator = FALSE;
        }
    }
    // The last row carries no wrap flag, so the loop has not centred it.
    if (bHorz && m_bFloating && m_bTextLabels && !row.empty() && x < rectClient.right) {
        const int nShift = (rectClient.right - (x - xStart) - xStart) / 2;
        for (CVizoToolbarButton* pRowButton : row) {
            CRect rectRow = pRowButton->GetRect();
            rectRow.OffsetRect(nShift, 0);
            pRowButton->SetRect(rectRow);
        }
    }

    if (m_pCustomizeBtn != nullptr) {
        // These conditions include those of bReserve, so sizeChevron has been measured whenever
        // the button is shown.
        const BOOL bShow = (m_pCustomizeBtn->GetCustomizeCmdId() > 0 || !m_pCustomizeBtn->GetHiddenButtons().empty()) &&
                           !m_bFloating && !bCustomizeInPopup;
        if (bShow) {
            m_pCustomizeBtn->SetCollapsed(FALSE);
            const CRect rect = bHorz ? CRect(rectClient.right - sizeChevron.cx, rectClient.top, rectClient.right - 1,
                                             rectClient.bottom)
                                     : CRect(rectClient.left, rectClient.bottom - 1 - sizeChevron.cy,
                                             rectClient.right, rectClient.bottom - 1);
            m_pCustomizeBtn->SetRect(rect);
            if (m_pCustomizeBtn->IsHidden()) {
                m_pCustomizeBtn->SetHidden(FALSE);
                m_pCustomizeBtn->OnShow(TRUE);
            }
        } else {
            m_pCustomizeBtn->SetCollapsed(TRUE);
            // An empty rectangle keeps the hidden chevron from covering any part of the bar.
            m_pCustomizeBtn->SetRect(CRect());
            if (!m_pCustomizeBtn->IsHidden()) {
                m_pCustomizeBtn->SetHidden(TRUE);
                m_pCustomizeBtn->OnShow(FALSE);
            }
        }
    }

    UpdateTooltips(nNonSeparators != m_nTooltipsCount);
    RedrawCustomizeButton();
}

void CVizoToolBar::CalcSeparatorRect(CVizoToolbarButton* pButton, CRect& rectSeparator, BOOL bHorz)
{
    rectSeparator = pButton->GetRect();
    // A separator that ends a row becomes a line across the whole bar in the gap below that row,
    // instead of standing between two buttons.
    if (pButton->IsWrap() && bHorz) {
        CRect rectClient;
        if (GetSafeHwnd() != nullptr)
            GetClientRect(&rectClient);
        rectSeparator = CRect(rectClient.left, rectSeparator.bottom, rectClient.right,
                              rectSeparator.bottom + VIZO_TOOLBAR_ROW_GAP);
    }
}

// ---- re-fitting after a change ----

void CVizoToolBar::AdjustBarLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const BOOL bHorz = IsHorizontal();
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        CVizoToolbarButton* pButton = ToolBarLayoutButton(pos, m_Buttons);
        // This has to come before the height is calculated, because CalcMaxButtonHeight skips
        // buttons without the flag. Vertical bars lose their labels here.
        pButton->m_bTextBelow = !pButton->IsSeparator() && m_bTextLabels && bHorz;
    }
    if (GetParent() != nullptr && VizoToolbarNeighbour::Get().IsReBar(GetParent())) {
        // The rebar sizes its band from the content.
        CalcMaxButtonHeight();
    } else {
        FitToContent();
    }
    // Buttons are placed after the window has its new size, as their positions come from the
    // client rectangle.
    LayoutButtons();
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVizoToolBar::FitToContent()
{
    CWnd* pDockSite = GetDockSiteFrameWnd();
    if (pDockSite == nullptr || pDockSite->GetSafeHwnd() == nullptr || GetSafeHwnd() == nullptr)
        return;
    const BOOL bHorz = IsHorizontal();
    CSize size = CalcFixedSize(!IsDocked(), bHorz);
    CRect rectParent;
    if (GetParent() != nullptr)
        GetParent()->GetClientRect(&rectParent);
    // A stretched side becomes the parent's client length, capped if a maximum is set: a parent of
    // 800 with a cap of 500 gives 500.
    if (size.cx == VIZO_TOOLBAR_STRETCH) {
        size.cx = rectParent.Width();
        if (m_nMaxStretchedLength > 0)
            size.cx = std::min<LONG>(size.cx, m_nMaxStretchedLength);
    } else if (size.cy == VIZO_TOOLBAR_STRETCH) {
        size.cy = rectParent.Height();
        if (m_nMaxStretchedLength > 0)
            size.cy = std::min<LONG>(size.cy, m_nMaxStretchedLength);
    }

    CRect rectWnd;
    GetWindowRect(&rectWnd);
    // Only the side across the bar is compared, so a difference in length alone does not resize
    // the window here.
    const BOOL bDiffers = bHorz ? rectWnd.Height() != size.cy : rectWnd.Width() != size.cx;
    if (bDiffers) {
        // The minimum size is not enforced during customisation.
        if (!CVizoToolbarState::IsCustomizing()) {
            const CSize sizeMin = GetMinSize();
            size.cx = std::max(size.cx, sizeMin.cx);
            size.cy = std::max(size.cy, sizeMin.cy);
        }
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        UpdateBarRect();
    }

    if (m_pDockBarRow != nullptr && IsDocked() && IsWindowVisible()) {
        if (CVizoToolbarState::IsCustomizing())
            UpdateBarRectWithSize(size);
    }
    if (m_bFloating) {
        if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
            // The mini frame sizes itself round the bar, so the parent frame's layout is not
            // needed and the method returns early.
            if (GetParent() == pMiniFrame) {
                pMiniFrame->SizeToControlBar(this);
                pMiniFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
                return;
            }
        }
    }
    RecalcParentFrameLayout();
}

void CVizoToolBar::OnAfterFloat()
{
    CVizoBaseToolBar::OnAfterFloat();
    // Set before measuring, because WrapButtons and GetExtraSize treat a floating bar differently:
    // no height limit and no room for the customise button.
    m_bFloating = TRUE;
    CalcDefaultSize(m_nMRUWidth, FALSE);
    if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
        // The bar may still have its docked (or a first, small) size: it
        // grows to its floating size, and the mini frame round that, so that
        // no button is cut off. A bar given more room keeps it.
        CSize size = CalcFixedLayout(FALSE, IsHorizontal());
        CRect rectNow;
        GetWindowRect(&rectNow);
        size.cx = std::max<LONG>(size.cx, rectNow.Width());
        size.cy = std::max<LONG>(size.cy, rectNow.Height());
        if (size != rectNow.Size())
            SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        pMiniFrame->SizeToControlBar(this);
    }
    // The row the bar left may be gone: the frame gives its room back to
    // the view.
    if (CWnd* pSite = GetDockSiteFrameWnd(); pSite != nullptr && pSite->GetSafeHwnd() != nullptr && pSite->IsFrameWnd())
        static_cast<CFrameWnd*>(pSite)->RecalcLayout();
}

BOOL CVizoToolBar::OnDockedToBar(CVizoBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod)
{
    m_bFloating = FALSE;
    if (GetSafeHwnd() != nullptr && GetParent() != nullptr) {
        // The area the bar covers in its present parent is marked for repainting before the base
        // class docks it.
        CRect rect;
        GetWindowRect(&rect);
        GetParent()->ScreenToClient(&rect);
        GetParent()->InvalidateRect(&rect);
    }
    return CVizoBaseToolBar::OnDockedToBar(pTarget, lpRect, nDockMethod);
}

// ---- window messages of layout ----

void CVizoToolBar::OnSizeBar(UINT /*nType*/, int /*cx*/, int /*cy*/)
{
    ApplyRoundRegion();
    if (CVizoToolbarState::s_bCustomizeMode && !m_bLocked)
        CancelButtonModes();
    // While the layout is locked, a change of size leaves the buttons where they are.
    if (!m_bLayoutLocked)
        LayoutButtons();
}

void CVizoToolBar::OnWindowPosChangedBar(WINDOWPOS* /*lpwndpos*/)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetWindowRect(&rect);
    // Growth in either direction needs a full repaint, while shrinking does not. The last size is
    // stored either way, so the next comparison is with the latest size and not the largest.
    const BOOL bGrew = rect.Width() > m_nLastWidth || rect.Height() > m_nLastHeight;
    m_nLastWidth = rect.Width();
    m_nLastHeight = rect.Height();
    if (bGrew || (GetParent() != nullptr && VizoToolbarNeighbour::Get().IsReBar(GetParent())))
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    RedrawCustomizeButton();
}
