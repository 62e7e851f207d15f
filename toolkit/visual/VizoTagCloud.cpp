/*
 * Shows weighted words as rows of text and turns mouse, keyboard and accessibility calls into
 * hover, focus and click notices. Add files a tag in an owning list and in a sorted display list;
 * drawing, key steps and child ids follow the display list. Changes that affect layout mark the
 * cloud dirty, and the next OnDraw runs LayoutElements, which re-sorts, weighs and measures as
 * needed before it places the cells. Hit tests and single-tag redraws use the cells of the last
 * layout. RemoveAll deletes the tags and clears the pointers to them.
 */
#include "VizoTagCloud.h"

#include "VizoGlobalData.h"
#include "VizoGraphicsManager.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolbarServices.h"
#include "VizoVisualItemNotice.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CVizoTagCloud, CVizoBaseVisualObject)

namespace {

// Strict comparisons: rectangles that merely touch do not overlap, and one of zero width or height
// overlaps nothing. That is how OnDraw passes over tags the layout had no room for.
bool TagOverlaps(const CVizoRect& a, const CVizoRect& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// The receiver owns the string and frees it with SysFreeString, as COM expects of an out BSTR.
BSTR TagBstr(const CString& s)
{
    return SysAllocString(static_cast<LPCWSTR>(s));
}

} // namespace

// ---- element ----

CVizoTagCloudElement::CVizoTagCloudElement(const CString& strText, double dblValue, const CVizoColor& clrText,
                                           const CVizoBrush& brBackground, const CVizoColor& clrBorder)
    : m_dblValue(dblValue), m_strText(strText), m_clrText(clrText), m_brBackground(brBackground),
      m_clrBorder(clrBorder)
{
}

BOOL CVizoTagCloudElement::IsFocused() const
{
    return m_pOwner && m_pOwner->GetFocusedElement() == this;
}

// Draws background box, text and border in that order. pCloud supplies the scaled margins and any
// colour the tag leaves null; tf is the format for the tag's weight.
void CVizoTagCloudElement::OnDraw(CVizoTagCloud* pCloud, CVizoGraphicsManager* pGM, const CVizoTextFormat& tf,
                                  BOOL bPressed, BOOL bHovered)
{
    if (!pCloud || !pGM || m_rect.IsRectEmpty() || m_strText.IsEmpty())
        return;
    const double hm = pCloud->m_dblHorzMarginScaled, vm = pCloud->m_dblVertMarginScaled;
    CVizoRect rectBox;
    if (!m_brBackground.IsEmpty() || !m_clrBorder.IsNull()) {
        // The box follows the text's own height, because the layout may have stretched the cell to
        // a taller row. With both margins 5, a 40 by 20 text has a cell 50 wide; in a row 40 high
        // its box is 45 by 25, centred vertically.
        const double h = m_dblTextHeight + vm, cy = (m_rect.top + m_rect.bottom) / 2;
        rectBox = CVizoRect(m_rect.left + hm / 2, cy - h / 2, m_rect.right - hm / 2, cy + h / 2);
        if (!m_brBackground.IsEmpty())
            pGM->FillRectangle(rectBox, m_brBackground);
    }
    const CVizoRect rectText(m_rect.left + hm, m_rect.top + vm, m_rect.right - hm, m_rect.bottom - vm);
    CVizoColor clr;
    if (bPressed || bHovered || IsFocused())
        clr = m_clrHighlightedText.IsNull() ? pCloud->m_clrHighlightedText : m_clrHighlightedText;
    else
        clr = m_clrText.IsNull() ? pCloud->m_clrText : m_clrText;
    const CVizoBrush br(clr);
    if (pCloud->m_bUnderlineOnHover && bHovered) {
        // Tags of one weight share tf, so the change goes into a copy. The underline is flipped,
        // not switched on, so hovering also shows in a cloud whose base format is underlined.
        CVizoTextFormat tfHover(tf);
        tfHover.SetUnderline(!tf.IsUnderline());
        pGM->DrawText(m_strText, rectText, tfHover, br);
    } else {
        pGM->DrawText(m_strText, rectText, tf, br);
    }
    if (!m_clrBorder.IsNull())
        pGM->DrawRectangle(rectBox, CVizoBrush(m_clrBorder), 1.0);
}

// ---- cloud ----

CVizoTagCloud::CVizoTagCloud()
    : m_brFill(CVizoColor(RGB(255, 255, 255), 1.0)), m_clrText(CVizoColor(RGB(0, 0, 0), 1.0)),
      m_clrHighlightedText(CVizoColor(RGB(70, 130, 180), 1.0))
{
    LOGFONTW lf{};
    if (VIZOGetGlobalData().m_fontRegular.GetSafeHandle() && VIZOGetGlobalData().m_fontRegular.GetLogFont(&lf)) {
        // Doubling keeps the sign of lfHeight, which tells cell height from character height in a
        // LOGFONT.
        lf.lfHeight *= 2;
        m_tfBase.CreateFromLogFont(lf);
    } else {
        m_tfBase.Create(_T("Sans"), 18.0f);
    }
    m_tfBase.SetTextAlignment(CVizoTextFormat::AlignCenter);
    m_tfBase.SetTextVerticalAlignment(CVizoTextFormat::AlignVCenter);
    SetInteractive(TRUE);
    // Comes last because it builds the weight formats from m_tfBase, alignment included. From here
    // on m_arTextFormats is not empty.
    SetMaxWeight(5);
}

CVizoTagCloud::~CVizoTagCloud()
{
    RemoveAll();
}

// The first value sets both ends; starting from 0 would pull 0 into a range such as 3 to 8.
void CVizoTagCloud::UpdateMinMax(double dblValue)
{
    if (!m_bHasMinMax) {
        m_dblMinValue = m_dblMaxValue = dblValue;
        m_bHasMinMax = TRUE;
        return;
    }
    m_dblMinValue = std::min(m_dblMinValue, dblValue);
    m_dblMaxValue = std::max(m_dblMaxValue, dblValue);
}

// Takes ownership: the element must come from new and be added once only, since RemoveAll deletes
// each entry. Weights wait for the next layout, because a new extreme can shift those of the other
// tags.
void CVizoTagCloud::Add(CVizoTagCloudElement* pElement)
{
    if (!pElement)
        return;
    pElement->m_pOwner = this;
    m_lstElements.push_back(pElement);
    InsertSorted(pElement);
    UpdateMinMax(pElement->m_dblValue);
    SetDirty(TRUE, FALSE);
    m_bWeightsNeeded = TRUE;
}

void CVizoTagCloud::RemoveAll()
{
    for (CVizoTagCloudElement* p : m_lstElements) {
        // Click notices carry the element's pointer, so queued ones must go before it is deleted.
        VIZODropVisualItemNotices(this, p);
        delete p;
    }
    m_lstElements.clear();
    m_lstDisplay.clear();
    m_bHasMinMax = FALSE;
    m_pHovered = m_pPressed = m_pFocused = nullptr;
    SetDirty(TRUE, FALSE);
}

// Finds the place by linear search. Descending is the exact reverse of ascending, ties included:
// equal tags stand in order of adding when ascending and newest first when descending. SortNone
// appends and ignores the direction.
void CVizoTagCloud::InsertSorted(CVizoTagCloudElement* pElement)
{
    if (m_nSortOrder == SortNone) {
        m_lstDisplay.push_back(pElement);
        return;
    }
    // >0 when a sorts after b.
    auto compare = [this](const CVizoTagCloudElement* a, const CVizoTagCloudElement* b) {
        if (m_nSortOrder == SortByText)
            return a->m_strText.CompareNoCase(b->m_strText);
        return a->m_dblValue > b->m_dblValue ? 1 : a->m_dblValue < b->m_dblValue ? -1 : 0;
    };
    if (!m_bSortDescending) {
        auto it = std::find_if(m_lstDisplay.begin(), m_lstDisplay.end(),
                               [&](const CVizoTagCloudElement* p) { return compare(p, pElement) > 0; });
        m_lstDisplay.insert(it, pElement);
        return;
    }
    // Walks from the back to the last tag that sorts after the new one; it.base() is the position
    // just behind it. Adding 5 to 9, 5, 2 passes 2 and 5, stops at 9 and inserts between 9 and 5.
    for (auto it = m_lstDisplay.rbegin(); it != m_lstDisplay.rend(); ++it) {
        if (compare(*it, pElement) > 0) {
            m_lstDisplay.insert(it.base(), pElement);
            return;
        }
    }
    m_lstDisplay.push_front(pElement);
}

// LayoutElements does the sorting, so several changes before a draw cost one sort. Until then
// child ids and key steps follow the old order.
void CVizoTagCloud::SetSortOrder(int nOrder)
{
    if (nOrder == m_nSortOrder)
        return;
    m_nSortOrder = nOrder;
    m_bResortNeeded = TRUE;
    SetDirty(TRUE, FALSE);
}

void CVizoTagCloud::SetSortDescending(BOOL bDescending)
{
    if (bDescending == m_bSortDescending)
        return;
    m_bSortDescending = bDescending;
    m_bResortNeeded = TRUE;
    SetDirty(TRUE, FALSE);
}

void CVizoTagCloud::SetMaxWeight(int nCount)
{
    // No formats at all would leave every tag without one to draw with.
    m_nMaxWeight = std::max(nCount, 1);
    PrepareTextFormats();
    // Weight indexes run from 0 to the count less one, so a new count makes the stored ones stale.
    m_bWeightsNeeded = TRUE;
}

void CVizoTagCloud::SetFontSizeStep(double dblStep)
{
    m_dblFontSizeStep = dblStep;
    PrepareTextFormats();
}

void CVizoTagCloud::SetTextFormat(const CVizoTextFormat& tf)
{
    m_tfBase.CopyFrom(tf);
    PrepareTextFormats();
}

void CVizoTagCloud::SetHorzMargin(double dblMargin)
{
    m_dblHorzMargin = m_dblHorzMarginScaled = dblMargin;
    SetDirty(TRUE, FALSE);
}

void CVizoTagCloud::SetVertMargin(double dblMargin)
{
    m_dblVertMargin = m_dblVertMarginScaled = dblMargin;
    SetDirty(TRUE, FALSE);
}

void CVizoTagCloud::SetFillBrush(const CVizoBrush& brush)
{
    // Colours do not affect cell sizes, so a redraw without a new layout is enough.
    m_brFill = brush;
    Redraw();
}

void CVizoTagCloud::SetTextColor(const CVizoColor& clr)
{
    m_clrText = clr;
    Redraw();
}

// Divides the range of values into equal steps, one per weight. With 5 weights and values from 0
// to 10 a step is 2: value 7 gives 3.5 and index 3, while 10 gives 5 and is clamped to 4.
void CVizoTagCloud::RecalcWeights()
{
    if (m_lstElements.empty())
        return;
    if (!m_bHasMinMax) {
        for (const CVizoTagCloudElement* p : m_lstElements)
            UpdateMinMax(p->m_dblValue);
    }
    const int nCount = std::max(m_nMaxWeight, 1);
    const double step = (m_dblMaxValue - m_dblMinValue) / nCount;
    for (CVizoTagCloudElement* p : m_lstElements) {
        // Without a spread there is nothing to divide by; the tags then share index 1, or 0 if
        // there is one weight.
        int n = 1;
        if (step != 0) {
            const double q = (p->m_dblValue - m_dblMinValue) / step;
            // NaN and infinity go to index 0. The clamp must precede the cast, as converting a
            // double outside the int range is undefined.
            n = std::isfinite(q) ? static_cast<int>(std::clamp(q, -1.0, static_cast<double>(nCount))) : 0;
        }
        p->m_nWeightIndex = std::clamp(n, 0, nCount - 1);
    }
}

// Rebuilds the format of each weight, with the base size at index nCount / 2. Base 18, 5 weights
// and no set step give a step of 3.6 and the sizes 10.8, 14.4, 18, 21.6 and 25.2.
void CVizoTagCloud::PrepareTextFormats()
{
    const int nCount = std::max(m_nMaxWeight, 1);
    m_arTextFormats.clear();
    m_arTextFormats.resize(static_cast<size_t>(nCount));
    const double f = m_tfBase.GetFontSize();
    // A negative base size needs a negative step for its magnitude to grow with the weight: -18
    // with step 2 gives -14, -16, -18, -20 and -22.
    double d = m_dblFontSizeStep != 0 ? (f < 0 ? -m_dblFontSizeStep : m_dblFontSizeStep) : f / nCount;
    for (int i = 0; i < nCount; ++i) {
        CVizoTextFormat& tf = m_arTextFormats[static_cast<size_t>(i)];
        tf.Create(m_tfBase.GetFontFamily(), static_cast<float>(f + (i - nCount / 2) * d), m_tfBase.GetFontWeight(),
                  m_tfBase.GetFontStyle(), m_tfBase.GetLocale().IsEmpty() ? nullptr : static_cast<LPCWSTR>(m_tfBase.GetLocale()));
        tf.SetTextAlignment(m_tfBase.GetTextAlignment());
        tf.SetTextVerticalAlignment(m_tfBase.GetTextVerticalAlignment());
        tf.SetUnderline(m_tfBase.IsUnderline());
        tf.SetStrikethrough(m_tfBase.IsStrikethrough());
    }
    ++m_nFormatsGeneration;
    SetDirty(TRUE, FALSE);
}

// A null element, or one with index -1 because it has not been weighed yet, gets the lightest
// format. The reference lasts until PrepareTextFormats rebuilds the vector.
const CVizoTextFormat& CVizoTagCloud::GetElementTextFormat(const CVizoTagCloudElement* pElement) const
{
    const int n = std::clamp(pElement ? pElement->m_nWeightIndex : 0, 0, static_cast<int>(m_arTextFormats.size()) - 1);
    return m_arTextFormats[static_cast<size_t>(n)];
}

CVizoSize CVizoTagCloud::MeasureElement(CVizoGraphicsManager* pGM, const CVizoTagCloudElement& element,
                                        const CVizoTextFormat& tf)
{
    return pGM ? pGM->GetTextSize(element.m_strText, tf) : CVizoSize();
}

// Flows the tags left to right in display order and stores each cell in m_rect. Weights must be
// ready before measuring, because the weight picks the font.
void CVizoTagCloud::LayoutElements(CVizoGraphicsManager* pGM)
{
    if (m_lstElements.empty())
        return;
    if (m_bResortNeeded) {
        m_lstDisplay.clear();
        for (CVizoTagCloudElement* p : m_lstElements)
            InsertSorted(p);
        m_bResortNeeded = FALSE;
    }
    if (m_bWeightsNeeded) {
        RecalcWeights();
        m_bWeightsNeeded = FALSE;
    }
    const double hm = m_dblHorzMarginScaled, vm = m_dblVertMarginScaled;
    const double x0 = m_rect.left + hm, xLimit = m_rect.right - hm;
    double x = x0, y = m_rect.top + vm, rowHeight = 0;
    std::vector<CVizoTagCloudElement*> row;
    // A row's height is known only after its last tag, so the bottoms are set afterwards and lower
    // tags share the height of the tallest.
    auto closeRow = [&]() {
        for (CVizoTagCloudElement* p : row)
            p->m_rect.bottom = p->m_rect.top + rowHeight;
        row.clear();
    };
    for (CVizoTagCloudElement* p : m_lstDisplay) {
        const int nKind = pGM ? pGM->GetType() : -1;
        // The generation is at least 1 and a new element holds 0, so its first layout measures
        // even if the other two keys happen to match.
        if (p->m_nMeasuredWeight != p->m_nWeightIndex || p->m_nMeasuredKind != nKind ||
            p->m_nMeasuredFormats != m_nFormatsGeneration) {
            p->m_sizeMeasured = MeasureElement(pGM, *p, GetElementTextFormat(p));
            p->m_nMeasuredWeight = p->m_nWeightIndex;
            p->m_nMeasuredKind = nKind;
            p->m_nMeasuredFormats = m_nFormatsGeneration;
        }
        const CVizoSize size = p->m_sizeMeasured;
        p->m_dblTextHeight = size.cy;
        const double cw = size.cx + 2 * hm, ch = size.cy + 2 * vm;
        // The rowHeight test keeps a tag wider than the cloud from closing a row that is still
        // empty. With margin 5 and a cloud from 0 to 200, cells 80 wide take 5 to 85 and 85 to
        // 165; a third would reach 245, past 195, and wraps.
        if (rowHeight > 0 && x + cw > xLimit) {
            closeRow();
            y += rowHeight;
            x = x0;
            rowHeight = 0;
        }
        // A tag that would pass the bottom gets no cell, yet still takes up width and height in
        // its row.
        if (y + ch <= m_rect.bottom)
            p->m_rect = CVizoRect(x, y, x + cw, y + ch);
        else
            p->m_rect = CVizoRect();
        rowHeight = std::max(rowHeight, ch);
        x += cw;
        row.push_back(p);
    }
    closeRow();
}

void CVizoTagCloud::SetRect(const CVizoRect& rect, BOOL bRedraw)
{
    SetDirty(TRUE, FALSE);
    CVizoBaseVisualObject::SetRect(rect, bRedraw);
}

// Lays out a dirty cloud even if the flags ask for no painting, so such a call brings the cells up
// to date. Painting needs the bit of value 2.
void CVizoTagCloud::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags)
{
    if (!pGM)
        return;
    if (m_bIsDirty) {
        LayoutElements(pGM);
        SetDirty(FALSE, FALSE);
    }
    if ((dwFlags & 2) == 0)
        return;
    pGM->FillRectangle(m_rect, m_brFill);
    for (CVizoTagCloudElement* p : m_lstDisplay) {
        if (TagOverlaps(p->m_rect, rectClip))
            p->OnDraw(this, pGM, GetElementTextFormat(p), p == m_pPressed, p == m_pHovered);
    }
}

CVizoTagCloudElement* CVizoTagCloud::HitTestElement(const CVizoPoint& pt) const
{
    for (CVizoTagCloudElement* p : m_lstDisplay) {
        if (p->m_rect.PtInRect(pt))
            return p;
    }
    return nullptr;
}

// Child ids are 1-based places in the display list, so a re-sort renumbers them. Id 0, which is
// CHILDID_SELF, gives null, as do ids past the end.
CVizoTagCloudElement* CVizoTagCloud::GetElementByChildId(int nId) const
{
    if (nId < 1 || nId > static_cast<int>(m_lstDisplay.size()))
        return nullptr;
    return *std::next(m_lstDisplay.begin(), nId - 1);
}

// Reverse of GetElementByChildId. Null or an unknown tag gives 0, which equals CHILDID_SELF.
int CVizoTagCloud::GetChildId(const CVizoTagCloudElement* pElement) const
{
    int n = 1;
    for (const CVizoTagCloudElement* p : m_lstDisplay) {
        if (p == pElement)
            return n;
        ++n;
    }
    return 0;
}

// Repaints the cell before returning, because of RDW_UPDATENOW, so the hover or focus pointers
// must be changed before the call. Null is accepted, which lets callers pass the old and new tag
// unchecked.
void CVizoTagCloud::RedrawElement(CVizoTagCloudElement* pElement)
{
    if (!pElement || !m_pWndOwner || !m_pWndOwner->GetSafeHwnd())
        return;
    const RECT rc = static_cast<RECT>(pElement->m_rect);
    m_pWndOwner->RedrawWindow(&rc, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CVizoTagCloud::OnMouseDown(int nButton, const CVizoPoint& pt)
{
    // An open toolkit menu has the mouse.
    if (VIZOGetOpenPopupMenu())
        return FALSE;
    if (nButton == 0)
        m_pPressed = HitTestElement(pt);
    return FALSE;
}

void CVizoTagCloud::OnMouseMove(const CVizoPoint& pt)
{
    if (VIZOGetOpenPopupMenu())
        return;
    CVizoTagCloudElement* pNew = HitTestElement(pt);
    if (pNew == m_pHovered)
        return;
    CVizoTagCloudElement* pOld = m_pHovered;
    m_pHovered = pNew;
    RedrawElement(pOld);
    RedrawElement(pNew);
}

void CVizoTagCloud::OnMouseUp(int nButton, const CVizoPoint& pt)
{
    if (nButton != 0)
        return;
    // A click needs the hovered tag to be the pressed one. The hover comes from the last
    // OnMouseMove, not from pt; if both are null the result is null and no click follows.
    CVizoTagCloudElement* pClicked = m_pHovered == m_pPressed ? m_pPressed : nullptr;
    // Cleared before the redraw, so that the tag is painted as neither pressed nor hovered.
    m_pHovered = m_pPressed = nullptr;
    if (pClicked) {
        RedrawElement(pClicked);
        OnClickTag(pClicked);
    }
}

void CVizoTagCloud::OnMouseLeave()
{
    CVizoTagCloudElement* pOld = m_pHovered;
    m_pHovered = nullptr;
    RedrawElement(pOld);
}

void CVizoTagCloud::OnCancelMode()
{
    // With the hover gone, a release before the next mouse move makes no click.
    OnMouseLeave();
}

BOOL CVizoTagCloud::OnSetMouseCursor(const CVizoPoint& pt)
{
    if (!VIZOGetOpenPopupMenu() && HitTestElement(pt)) {
        ::SetCursor(VIZOGetGlobalData().GetHandCursor());
        return TRUE;
    }
    return CVizoBaseVisualObject::OnSetMouseCursor(pt);
}

BOOL CVizoTagCloud::OnGetToolTip(const CVizoPoint& pt, CString& strToolTip, CString& strDescr)
{
    if (VIZOGetOpenPopupMenu())
        return FALSE;
    const CVizoTagCloudElement* p = HitTestElement(pt);
    if (!p)
        return FALSE;
    strToolTip.Format(_T("%s: %lf"), static_cast<LPCTSTR>(p->m_strText), p->m_dblValue);
    return TRUE;
}

BOOL CVizoTagCloud::OnKeyboardDown(UINT nChar, UINT, UINT)
{
    if (m_lstDisplay.empty())
        return FALSE;
    CVizoTagCloudElement* f = m_pFocused;
    // end() stands for no focus: left and up then start at the last tag, right and down at the
    // first.
    auto it = f ? std::find(m_lstDisplay.begin(), m_lstDisplay.end(), f) : m_lstDisplay.end();
    CVizoTagCloudElement* pNew = nullptr;
    switch (nChar) {
    case VK_RETURN:
    case VK_SPACE:
        if (!f)
            return FALSE;
        OnClickTag(f);
        return TRUE;
    case VK_LEFT:
    case VK_UP:
        pNew = (it == m_lstDisplay.end() || it == m_lstDisplay.begin()) ? m_lstDisplay.back() : *std::prev(it);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        pNew = (it == m_lstDisplay.end() || std::next(it) == m_lstDisplay.end()) ? m_lstDisplay.front()
                                                                                 : *std::next(it);
        break;
    case VK_END: pNew = m_lstDisplay.back(); break;
    case VK_HOME: pNew = m_lstDisplay.front(); break;
    default: return FALSE;
    }
    if (pNew == f)
        return FALSE;
    m_pFocused = pNew;
    RedrawElement(f);
    RedrawElement(pNew);
    return TRUE;
}

void CVizoTagCloud::OnScaleRatioChanged(const CVizoSize&)
{
    m_tfBase.Scale(m_sizeScaleRatio.cy);
    PrepareTextFormats();
    // Starts from the unscaled margins, so ratio changes do not build up: margin 5 is 7.5 at ratio
    // 1.5 and 10 at ratio 2.
    m_dblHorzMarginScaled = m_dblHorzMargin * m_sizeScaleRatio.cx;
    m_dblVertMarginScaled = m_dblVertMargin * m_sizeScaleRatio.cy;
    SetDirty(TRUE, FALSE);
}

void CVizoTagCloud::OnClickTag(CVizoTagCloudElement* pElement)
{
    // The notice is queued and handled later, which is why RemoveAll has to withdraw those that
    // name a deleted tag.
    VIZOPostVisualItemNotice(this, VIZOMSG_DOVO_ON_CLICK_TAG_CLOUD, static_cast<WPARAM>(m_nID), pElement);
}

CString CVizoTagCloud::CheckInvariants() const
{
    // Equal length and one display entry per element together show that no tag is missing, doubled
    // or left over. The counting takes time with the square of the number of tags.
    if (m_lstDisplay.size() != m_lstElements.size())
        return _T("display list and elements differ in length");
    for (const CVizoTagCloudElement* p : m_lstElements) {
        if (p->m_pOwner != this)
            return _T("an element does not point to its cloud");
        if (std::count(m_lstDisplay.begin(), m_lstDisplay.end(), p) != 1)
            return _T("an element is not once in the display list");
    }
    for (const CVizoTagCloudElement* p : {m_pHovered, m_pPressed, m_pFocused}) {
        if (p && std::find(m_lstElements.begin(), m_lstElements.end(), p) == m_lstElements.end())
            return _T("a hovered, pressed or focused element is not in the cloud");
    }
    return CString();
}

// ---- accessibility ----

namespace {
bool TagIsI4(const VARIANT& v)
{
    return v.vt == VT_I4;
}
} // namespace

// Counts tags without a cell too, so that the ids from 1 to the count all resolve.
HRESULT CVizoTagCloud::get_accChildCount(long* pcountChildren)
{
    if (!pcountChildren)
        return E_INVALIDARG;
    *pcountChildren = static_cast<long>(m_lstDisplay.size());
    return S_OK;
}

HRESULT CVizoTagCloud::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (!pszName)
        return E_INVALIDARG;
    if (!TagIsI4(varChild))
        return S_FALSE;
    // The cloud's name falls back from m_strName to the owner window's text, then to a fixed one.
    if (varChild.lVal == CHILDID_SELF) {
        CString s = m_strName;
        if (s.IsEmpty() && m_pWndOwner && m_pWndOwner->GetSafeHwnd())
            m_pWndOwner->GetWindowText(s);
        if (s.IsEmpty())
            s = _T("Tag Cloud");
        *pszName = TagBstr(s);
        return S_OK;
    }
    const CVizoTagCloudElement* p = GetElementByChildId(varChild.lVal);
    if (!p)
        return S_FALSE;
    *pszName = TagBstr(p->m_strText);
    return S_OK;
}

HRESULT CVizoTagCloud::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (!pszValue)
        return E_INVALIDARG;
    // CHILDID_SELF finds no element, so the cloud itself reports no value.
    const CVizoTagCloudElement* p = TagIsI4(varChild) ? GetElementByChildId(varChild.lVal) : nullptr;
    if (!p)
        return S_FALSE;
    CString s;
    s.Format(_T("%f"), p->m_dblValue);
    *pszValue = TagBstr(s);
    return S_OK;
}

HRESULT CVizoTagCloud::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    // VT_EMPTY is accepted and read as the cloud itself.
    if (!pvarRole || (!TagIsI4(varChild) && !(varChild.vt == VT_EMPTY)))
        return E_INVALIDARG;
    const long id = TagIsI4(varChild) ? varChild.lVal : 0;
    if (id != CHILDID_SELF && !GetElementByChildId(id))
        return S_FALSE;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = id == CHILDID_SELF ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM;
    return S_OK;
}

HRESULT CVizoTagCloud::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (!pvarState)
        return E_INVALIDARG;
    pvarState->vt = VT_I4;
    if (TagIsI4(varChild) && varChild.lVal == CHILDID_SELF) {
        pvarState->lVal = 0;
        return S_OK;
    }
    pvarState->lVal = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    if (m_bIsSelected)
        pvarState->lVal |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED;
    return S_OK;
}

HRESULT CVizoTagCloud::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (!pszDefaultAction)
        return E_INVALIDARG;
    if (!TagIsI4(varChild) || varChild.lVal == CHILDID_SELF)
        return S_FALSE;
    *pszDefaultAction = TagBstr(_T("Open"));
    return S_OK;
}

HRESULT CVizoTagCloud::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight)
        return E_INVALIDARG;
    if (!m_pWndOwner || !m_pWndOwner->GetSafeHwnd())
        return S_FALSE;
    CRect r;
    if (TagIsI4(varChild) && varChild.lVal == CHILDID_SELF) {
        m_pWndOwner->GetWindowRect(&r);
    } else {
        const CVizoTagCloudElement* p = TagIsI4(varChild) ? GetElementByChildId(varChild.lVal) : nullptr;
        if (!p)
            return S_OK;
        r = CRect(static_cast<RECT>(p->m_rect));
        // Cells are in the owner window's client coordinates, while accessibility callers expect
        // screen ones.
        m_pWndOwner->ClientToScreen(&r);
    }
    *pxLeft = r.left;
    *pyTop = r.top;
    *pcxWidth = r.Width();
    *pcyHeight = r.Height();
    return S_OK;
}

HRESULT CVizoTagCloud::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (!pvarChild)
        return E_INVALIDARG;
    if (!m_pWndOwner || !m_pWndOwner->GetSafeHwnd()) {
        pvarChild->vt = VT_EMPTY;
        return S_FALSE;
    }
    POINT pt{static_cast<LONG>(xLeft), static_cast<LONG>(yTop)};
    m_pWndOwner->ScreenToClient(&pt);
    pvarChild->vt = VT_I4;
    // A point on no tag yields 0, which reports the cloud itself.
    pvarChild->lVal = GetChildId(HitTestElement(CVizoPoint(pt.x, pt.y)));
    return S_OK;
}

HRESULT CVizoTagCloud::accDoDefaultAction(VARIANT varChild)
{
    if (!TagIsI4(varChild))
        return E_INVALIDARG;
    CVizoTagCloudElement* p = GetElementByChildId(varChild.lVal);
    if (!p)
        return S_FALSE;
    // Takes the same way as a mouse click, so overrides of OnClickTag see it too.
    OnClickTag(p);
    return S_OK;
}
