/*
 * Keeps a position inside a range and hands its drawing to the active visual manager, both on the
 * ribbon and as a small sample in a command list. SetPos clamps and stores the position and may
 * repaint; OnDraw then works out the filled part from the range, position, direction and infinite
 * mode. In the quick access toolbar the bar takes one DPI-scaled size and lies flat whatever
 * m_bIsVertical says, because IsVert tests for that mode.
 */
#include "VizoRibbonProgressBar.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPopupMenu.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "RibbonSliderMath.h"
#include "Wnd.h"

IMPLEMENT_DYNCREATE(CVizoRibbonProgressBar, CVizoBaseRibbonElement)

CVizoRibbonProgressBar::CVizoRibbonProgressBar() = default;

CVizoRibbonProgressBar::CVizoRibbonProgressBar(UINT nID, int nWidth, int nHeight, BOOL bIsVertical)
{
    m_nID = nID;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_bIsVertical = bIsVertical;
}

CVizoRibbonProgressBar::~CVizoRibbonProgressBar() = default;

void CVizoRibbonProgressBar::SetPos(int nPos, BOOL bRedraw)
{
    // SetRange does not touch the position, so the range goes first: with 0 to 100 set,
    // SetPos(150) stores 100.
    m_nPos = VizoRibbonSliderMath::Clamp(nPos, m_nMin, m_nMax);
    if (!bRedraw)
        return;
    Redraw();
    // A popup's shadow over the bar keeps a picture of it: refresh it.
    if (CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr) {
        if (CWnd* pWnd = GetAccHostWnd(); pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) {
            CRect rect = m_rect;
            pWnd->ClientToScreen(rect);
            CVizoPopupMenu::UpdateAllShadows(rect);
        }
    }
}

BOOL CVizoRibbonProgressBar::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data)
{
    if (!CVizoBaseRibbonElement::FillAccData(pHostWnd, data))
        return FALSE;
    data.m_nAccRole = ROLE_SYSTEM_PROGRESSBAR;
    data.m_strAccDefAction.Empty();
    data.m_nAccState = m_rect.IsRectEmpty() ? STATE_SYSTEM_INVISIBLE : 0;
    data.m_strAccValue.Format(L"%d", m_nPos);
    return TRUE;
}

CSize CVizoRibbonProgressBar::GetRegularSize(CDC*)
{
    if (IsQuickAccessToolbarMode())
        return CVizoGlobalUtils::ScaleSizeByDPI(100, 22);
    const double dblScale = VIZOGetGlobalData().GetDPIScale();
    if (dblScale != 1.0) {
        // Only the thickness grows, by half of what scaling adds.
        if (IsVert()) {
            const int s = CVizoGlobalUtils::ScaleByDPI(m_nWidth);
            return CSize(s - (s - m_nWidth) / 2, m_nHeight);
        }
        // At a scale of 1.5 a height of 22 becomes 33, and 33 - 11 / 2 gives 28; the width stays
        // as set.
        const int s = CVizoGlobalUtils::ScaleByDPI(m_nHeight);
        return CSize(m_nWidth, s - (s - m_nHeight) / 2);
    }
    return CSize(m_nWidth, m_nHeight);
}

void CVizoRibbonProgressBar::CopyFrom(const CVizoBaseRibbonElement& src)
{
    CVizoBaseRibbonElement::CopyFrom(src);
    const auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonProgressBar, const_cast<CVizoBaseRibbonElement*>(&src));
    if (pSrc == nullptr)
        return;
    m_nMin = pSrc->m_nMin;
    m_nMax = pSrc->m_nMax;
    m_nPos = pSrc->m_nPos;
    m_nWidth = pSrc->m_nWidth;
    m_nHeight = pSrc->m_nHeight;
    m_bInfiniteMode = pSrc->m_bInfiniteMode;
    m_bIsVertical = pSrc->m_bIsVertical;
}

void CVizoRibbonProgressBar::OnDraw(CDC* pDC)
{
    // The subtraction is done in 64 bits because a range across the whole int would overflow; an
    // empty or reversed range draws nothing.
    if (pDC == nullptr || m_rect.IsRectEmpty() || static_cast<long long>(m_nMax) - m_nMin < 1)
        return;
    CRect rectBar = m_rect;
    rectBar.DeflateRect(5, 5);
    const CRect rectDone = CVizoGlobalUtils::CalcProgressFillRect(rectBar, m_nMin, m_nMax, m_nPos, IsVert(), m_bInfiniteMode);
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnDrawRibbonProgressBar(pDC, this, rectBar, rectDone, m_bInfiniteMode);
}

void CVizoRibbonProgressBar::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL, BOOL)
{
    if (pDC == nullptr)
        return;
    // The sample is drawn as enabled, so the flag is cleared here and put back at the end; a
    // return in between would leave it changed.
    const BOOL bDisabled = m_bIsDisabled;
    m_bIsDisabled = FALSE;
    // In a row 20 high the sample is 40 wide; it shrinks to 38 by 10 when flat, or to 14 by 18
    // when vertical.
    const int nSample = 2 * rect.Height();
    CRect rectText = rect;
    rectText.left += nTextOffset + 3;
    rectText.right -= 3 + nSample;
    DoDrawText(pDC, strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

    CRect rectSample(rect.right - nSample, rect.top, rect.right, rect.bottom);
    const BOOL bVert = IsVert();
    if (bVert)
        rectSample.DeflateRect(nSample / 3, 1);
    else
        rectSample.DeflateRect(1, rectSample.Height() / 4);
    CRect rectDone = rectSample;
    rectDone.DeflateRect(1, 1);
    if (bVert)
        rectDone.top = rectDone.CenterPoint().y;
    else
        rectDone.right = rectDone.CenterPoint().x;
    // The visual manager receives the element itself, so its position is set to the middle to
    // match the half-filled rectangle, then restored.
    const int nPos = m_nPos;
    // Halfway without overflow: the range may span the whole int.
    m_nPos = static_cast<int>(m_nMin + (static_cast<long long>(m_nMax) - m_nMin) / 2);
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnDrawRibbonProgressBar(pDC, this, rectSample, rectDone, FALSE);
    m_nPos = nPos;
    m_bIsDisabled = bDisabled;
}
