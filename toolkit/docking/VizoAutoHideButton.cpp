/*
 * Measures and paints the button that stands for an auto-hidden pane, and passes slide and leave
 * requests on to that pane. Measuring combines the icon cell, the text extent, margins and the
 * row's thickness; painting starts by measuring again, so both must apply the same rules for
 * layout, text and margins. The side decides whether lengths run along x or y and which edge goes
 * without a border. Pane and toolbar windows are tested before most uses, since a button can be
 * asked to measure itself without them.
 */
#include "VizoAutoHideButton.h"

#include "VizoAutoHideToolBar.h"
#include "VizoDockBarRow.h"
#include "VizoDockingControlBar.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoVisualManager.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CVizoAutoHideButton, CObject)

int CVizoAutoHideButton::m_nBorderSize = 1;
int CVizoAutoHideButton::m_nMarginSize = 2;
int CVizoAutoHideButton::m_nTextMargin = 2;
int CVizoAutoHideButton::m_nTextMarginWide = 10;
// TRUE makes every button wide whatever the visual manager says, and hides the text unless the
// toolbar's GetOptionWord3() is set.
BOOL CVizoAutoHideButton::m_bFlatLayout = TRUE;

namespace {

BOOL AhButtonWndAlive(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

// The pane's auto-hide text (its window text), upper-cased as the look wants.
CString AhButtonText(CVizoDockingControlBar* pPane)
{
    CString str;
    if (!AhButtonWndAlive(pPane))
        return str;
    pPane->GetPaneText(str, 3);
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    // Changing case here gives measuring and drawing the same string; upper case usually runs
    // wider.
    if (pManager != nullptr && pManager->IsCaptionTextUpperCase())
        str.MakeUpper();
    return str;
}

int AhButtonLookMargin()
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    return pManager != nullptr ? CVizoGlobalUtils::ScaleByDPI(pManager->GetAutoHideButtonMargin()) : 0;
}

// Small icons are centred in, or stretched to, a cell of at least the global small size: with
// 16x16 there, a 24x12 icon gets 24x16. A wide button keeps that cell even without an icon, for
// the default image.
CSize AhButtonIconBox(HICON hIcon, BOOL bWide)
{
    if (hIcon == nullptr && !bWide)
        return CSize(0, 0);
    CSize size(0, 0);
    if (hIcon != nullptr)
        size = CVizoGlobalUtils::GetIconSize(hIcon);
    const CVizoGlobalData& data = VIZOGetGlobalData();
    size.cx = std::max<LONG>(size.cx, data.m_sizeSmallIconCx);
    size.cy = std::max<LONG>(size.cy, data.m_sizeSmallIconCy);
    return size;
}

} // namespace

BOOL CVizoAutoHideButton::IsWideLayout()
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    return m_bFlatLayout || (pManager != nullptr && pManager->IsAutoHideButtonFlat());
}

BOOL CVizoAutoHideButton::Create(CVizoAutoHideToolBar* pToolBar, CVizoDockingControlBar* pPane, DWORD dwSide)
{
    // These three must be set before the extent is computed, which reads all of them.
    m_pToolBar = pToolBar;
    m_pPane = pPane;
    m_dwSide = dwSide;
    const CSize size = CalcButtonExtent(FALSE);
    m_rect.SetRect(0, 0, size.cx, size.cy);
    m_bShown = TRUE;
    if (AhButtonWndAlive(pPane))
        pPane->SetAutoHideParents(pToolBar, this);
    return TRUE;
}

CSize CVizoAutoHideButton::MeasureText() const
{
    if (m_pPane == nullptr || m_pToolBar == nullptr)
        return CSize(0, 0);
    const CString str = AhButtonText(m_pPane);
    CSize size(0, 0);
    if (!str.IsEmpty() && AhButtonWndAlive(m_pToolBar)) {
        CVizoGlobalData& data = VIZOGetGlobalData();
        CFont& font = IsHorizontal() ? data.m_fontRegular : data.m_fontVert;
        // Keyed by the font's description, not its handle: a font made again
        // after a settings change may get the old handle back.
        LOGFONTW lf{};
        font.GetLogFont(&lf);
        if (m_textExtent.bValid && m_textExtent.strText == str && std::memcmp(&m_textExtent.lf, &lf, sizeof lf) == 0) {
            size = m_textExtent.size;
        } else {
            CClientDC dc(m_pToolBar);
            CFont* pOld = dc.SelectObject(&font);
            size = dc.GetTextExtent(str);
            dc.SelectObject(pOld);
            m_textExtent = TextExtentCache{str, lf, size, true};
        }
        size.cx += m_nMarginSize;
        size.cy += m_nMarginSize;
        // GetTextExtent reports the run length in cx even for the turned font, so a vertical
        // button swaps the two.
        if (!IsHorizontal())
            std::swap(size.cx, size.cy);
    }
    // Only the length along the button is dropped. The other dimension stays, so the button's
    // thickness still allows for the text.
    if (m_bFlatLayout && !m_pToolBar->GetOptionWord3()) {
        if (IsHorizontal())
            size.cx = 0;
        else
            size.cy = 0;
    }
    return size;
}

CSize CVizoAutoHideButton::CalcButtonExtent(BOOL bIgnoreRow) const
{
    CSize size(m_nMarginSize + 2 * m_nBorderSize, m_nMarginSize + 2 * m_nBorderSize);
    if (m_pPane == nullptr)
        return size;
    HICON hIcon = AhButtonWndAlive(m_pPane) ? m_pPane->GetBarIcon(FALSE) : nullptr;
    const CSize sizeText = MeasureText();
    const BOOL bWide = IsWideLayout();
    const CSize box = AhButtonIconBox(hIcon, bWide);
    const int nTextAlong = IsHorizontal() ? sizeText.cx : sizeText.cy;
    int nExtra = 0;
    // Wide and horizontal, with a 16x16 cell and a measured text of 50x15, nExtra is 16 + 10 = 26.
    // The result is 4 + 16 + 50 + 26 = 96 long and 4 + 16 = 20 thick, before the look margin and
    // the row.
    if ((hIcon != nullptr || bWide) && nTextAlong > 0)
        nExtra = (IsHorizontal() ? box.cx : box.cy) + (bWide ? m_nTextMarginWide : m_nTextMargin);
    else if (hIcon != nullptr)
        nExtra = m_nMarginSize + 1;
    else
        nExtra = m_nMarginSize;
    const int nLook = AhButtonLookMargin();
    if (IsHorizontal()) {
        size.cx += (bWide ? box.cx : 0) + sizeText.cx + nExtra;
        size.cy += std::max(box.cy, sizeText.cy) + nLook;
    } else {
        size.cx += std::max(box.cx, sizeText.cx) + nLook;
        size.cy += (bWide ? box.cy : 0) + sizeText.cy + nExtra;
    }
    // Stretches the button to the thickness of its row; a caller passing TRUE gets the button's
    // own size instead.
    if (!bIgnoreRow && m_pToolBar != nullptr) {
        if (CVizoDockBarRow* pRow = m_pToolBar->GetDockBarRow()) {
            const int nRowThick = pRow->GetMaxBarThickness(TRUE) - pRow->GetExtraSpace();
            if (IsHorizontal())
                size.cy = std::max<LONG>(size.cy, nRowThick);
            else
                size.cx = std::max<LONG>(size.cx, nRowThick);
        }
    }
    return size;
}

void CVizoAutoHideButton::FillButtonBackground(CDC* pDC, CRect rect)
{
    if (CVizoVisualManager* pManager = CVizoVisualManager::GetActive())
        pManager->OnFillAutoHideButtonBackground(pDC, rect, this);
}

void CVizoAutoHideButton::DrawButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize)
{
    if (CVizoVisualManager* pManager = CVizoVisualManager::GetActive())
        pManager->OnDrawAutoHideButtonBorder(pDC, rect, rectBorderSize, this);
}

void CVizoAutoHideButton::Draw(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    const BOOL bWide = IsWideLayout();
    const BOOL bHorz = IsHorizontal();
    const int nGap = bWide ? (bHorz ? 5 : 7) : 2;
    const CSize size = CalcButtonExtent(FALSE);
    CRect rect(0, 0, size.cx, size.cy);
    m_rect = rect;
    CRect rectBorder;
    // The edge on the button's own side gets width 0, so no border is asked for there.
    switch (m_dwSide) {
    case CBRS_ALIGN_TOP:
        rectBorder.SetRect(1, 0, 1, 1);
        break;
    case CBRS_ALIGN_LEFT:
        rectBorder.SetRect(0, 1, 1, 1);
        break;
    case CBRS_ALIGN_RIGHT:
        rectBorder.SetRect(1, 1, 0, 1);
        break;
    default:
        rectBorder.SetRect(1, 1, 1, 0);
        break;
    }
    // A copy is painted behind, shifted back along the bar. For a 96x20 button the offset is 10 -
    // 96 = -86, so the copy ends at x = 10, and the button itself must be painted after it to
    // cover that overlap.
    if (bWide && m_pToolBar != nullptr && !m_pToolBar->GetOptionWord1()) {
        CRect rectBack = rect;
        if (bHorz)
            rectBack.OffsetRect(rect.Height() / 2 - rect.Width(), 0);
        else
            rectBack.OffsetRect(0, rect.Width() / 2 - rect.Height());
        FillButtonBackground(pDC, rectBack);
        DrawButtonBorder(pDC, rectBack, rectBorder);
    }
    FillButtonBackground(pDC, rect);
    DrawButtonBorder(pDC, rect, rectBorder);
    if (m_pPane == nullptr)
        return;

    CRect rectContent = rect;
    if (!bWide)
        rectContent.DeflateRect(rectBorder.left, rectBorder.top, rectBorder.right, rectBorder.bottom);
    rectContent.DeflateRect(m_nMarginSize, m_nMarginSize);
    const int nLook = AhButtonLookMargin();
    // CalcButtonExtent added this margin to the thickness; it is taken off again at the borderless
    // edge.
    if (nLook > 0) {
        switch (m_dwSide) {
        case CBRS_ALIGN_TOP:
            rectContent.top += nLook;
            break;
        case CBRS_ALIGN_LEFT:
            rectContent.left += nLook;
            break;
        case CBRS_ALIGN_RIGHT:
            rectContent.right -= nLook;
            break;
        default:
            rectContent.bottom -= nLook;
            break;
        }
    }
    HICON hIcon = AhButtonWndAlive(m_pPane) ? m_pPane->GetBarIcon(FALSE) : nullptr;
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (hIcon == nullptr && !bWide) {
        if (bHorz)
            rectContent.left += m_nMarginSize;
        else
            rectContent.top += m_nMarginSize;
    } else {
        const CSize box = AhButtonIconBox(hIcon, bWide);
        int dx = bHorz ? 0 : (rectContent.Width() - box.cx) / 2;
        int dy = bHorz ? (rectContent.Height() - box.cy) / 2 : 0;
        // This shape moves the icon further along by half the content's thickness plus one: 16
        // high gives 9.
        if (pManager != nullptr && pManager->IsAutoHideButtonFlat() && !m_bFlatLayout) {
            if (bHorz)
                dx += rectContent.Height() / 2 + 1;
            else
                dy += rectContent.Width() / 2 + 1;
        }
        if (hIcon != nullptr)
            ::DrawIconEx(pDC->GetSafeHdc(), rectContent.left + dx, rectContent.top + dy, hIcon, box.cx, box.cy, 0,
                         nullptr, DI_NORMAL);
        else if (pManager != nullptr)
            pManager->OnDrawRibbonDefaultButtonImage(
                pDC, CRect(CPoint(rectContent.left + dx, rectContent.top + dy), box), FALSE);
        // The shift is included, so the text starts behind the icon's real position.
        if (bHorz)
            rectContent.left += box.cx + dx + nGap;
        else
            rectContent.top += box.cy + dy + nGap;
    }
    const CString str = AhButtonText(m_pPane);
    // Matches MeasureText, which reserved no length for the text in this case.
    if (m_bFlatLayout && (str.IsEmpty() || (m_pToolBar != nullptr && !m_pToolBar->GetOptionWord3())))
        return;
    if (str.IsEmpty())
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CVizoGlobalData& data = VIZOGetGlobalData();
    CFont* pOldFont = pDC->SelectObject(bHorz ? &data.m_fontRegular : &data.m_fontVert);
    const COLORREF clrOld =
        pDC->SetTextColor(pManager != nullptr ? pManager->GetAutoHideButtonTextColor(nullptr) : data.m_clrBarText);
    if (bHorz) {
        pDC->DrawText(str, rectContent, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    } else {
        TEXTMETRIC tm{};
        pDC->GetTextMetrics(&tm);
        CRect rectText = rectContent;
        // Glyphs of the downward font extend left from the output point. With content from x = 2
        // to 22 and a text height of 14, left becomes 22 - 7 / 2 = 19, so the text covers 5 to 19
        // with 3 pixels on either side.
        rectText.left = rectContent.right - (rectContent.Width() - tm.tmHeight + 1) / 2;
        // The turned font runs down from the cell's top-left corner; text
        // output turns it, as a single-line layout does not.
        pDC->ExtTextOut(rectText.left, rectText.top, 0, nullptr, str, nullptr);
    }
    // The caller's device context gets its colour, font and mode back, as the global fonts must
    // not stay selected in it.
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
}

void CVizoAutoHideButton::LeavePaneAutoHide(CVizoDockingControlBar* pTargetPane)
{
    if (m_pPane == nullptr)
        return;
    VizoAutoHidePaneLeave(m_pPane, pTargetPane, m_pToolBar);
}

void CVizoAutoHideButton::SlidePane(BOOL bShow)
{
    // Both values are reduced to true or false first, since any nonzero BOOL counts as TRUE. A
    // pane already in the wanted state is not slid again, but the toolbar's state is still set.
    if (AhButtonWndAlive(m_pPane) && (m_pPane->IsWindowVisible() != FALSE) != (bShow != FALSE))
        VizoAutoHidePaneSlide(m_pPane, bShow);
    if (AhButtonWndAlive(m_pToolBar))
        m_pToolBar->SetStateValueB(bShow);
}
