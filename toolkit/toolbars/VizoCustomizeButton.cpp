#include "VizoCustomizeButton.h"

#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoPopupMenu.h"
#include "VizoToolBar.h"
#include "VizoVisualManager.h"
#include "VizoWinApp.h"
#include "toolkit_resource.h"

#include "DC.h"

IMPLEMENT_SERIAL(CCustomizeButton, CVizoToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

CCustomizeButton::CCustomizeButton() = default;

CCustomizeButton::CCustomizeButton(int uiCustomizeCmdId, const CString& strCustomizeText)
    : m_iCustomizeCmdId(uiCustomizeCmdId), m_strCustomizeText(strCustomizeText)
{
}

CCustomizeButton::~CCustomizeButton() = default;

void CCustomizeButton::CopyFrom(const CVizoToolbarButton& src)
{
    CVizoToolbarMenuButton::CopyFrom(src);
    if (const auto* p = DYNAMIC_DOWNCAST(CCustomizeButton, const_cast<CVizoToolbarButton*>(&src))) {
        m_iCustomizeCmdId = p->m_iCustomizeCmdId;
        m_strCustomizeText = p->m_strCustomizeText;
        m_bIsPipeStyle = p->m_bIsPipeStyle;
    }
}

void CCustomizeButton::OnParentChanged(CWnd* pWndParent)
{
    CVizoToolbarMenuButton::OnParentChanged(pWndParent);
    m_pWndParentToolbar = pWndParent != nullptr ? DYNAMIC_DOWNCAST(CVizoToolBar, pWndParent) : nullptr;
    m_bText = FALSE;
    m_bIsEmpty = FALSE;
}

SIZE CCustomizeButton::CalcSize(CDC* /*pDC*/, const CSize& sizeDefault, BOOL bHorz)
{
    if (m_bIsEmpty || (m_pWndParentToolbar != nullptr && !m_pWndParentToolbar->IsDocked()))
        return CSize(0, 0);
    if (m_strText.IsEmpty()) {
        CVizoLocalResource local;
        if (!m_strText.LoadString(IDS_VIZO_TOOLBAR_OPTIONS))
            m_strText = L"Toolbar Options";
    }
    const int nFactor = CVizoToolBar::IsLargeIcons() ? 2 : 1;
    const CSize sizeGlyph = CVizoMenuImages::GetImageSize();
    const int nMargin = CVizoVisualManager::GetActive()->GetCustomizeButtonMargin();
    if (bHorz)
        return CSize(nFactor * sizeGlyph.cx + 2 * nMargin, sizeDefault.cy);
    return CSize(sizeDefault.cx, 2 * nMargin + nFactor * sizeGlyph.cy);
}

void CCustomizeButton::OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* /*pImages*/, BOOL bHorz,
                              BOOL bCustomizeMode, BOOL bHighlight, BOOL /*bDrawBorder*/,
                              BOOL /*bGrayDisabledButtons*/)
{
    if (pDC == nullptr || m_bMenuMode)
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF clr = bCustomizeMode ? gd.m_clrBarText
                                        : pVM->GetToolbarButtonTextColor(this, gd.IsHighContrastMode() && bHighlight ? 2 : 0);
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    if (!m_bOnGlass && GetRValue(clr) > 192 && GetGValue(clr) > 192 && GetBValue(clr) > 192)
        state = CVizoMenuImages::ImageWhite;

    FillInterior(pDC, rect, bHighlight || IsDroppedDown());

    const int nFactor = CVizoToolBar::IsLargeIcons() ? 2 : 1;
    const CSize sizeGlyph(CVizoMenuImages::GetImageSize().cx * nFactor, CVizoMenuImages::GetImageSize().cy * nFactor);
    const int nMargin = pVM->GetCustomizeButtonMargin();
    const BOOL bPushed = (m_nStyle & (TBBS_VIZO_PRESSED | TBBS_VIZO_CHECKED)) != 0 || IsDroppedDown();
    const int nOffset = bPushed && pVM->IsOffsetPressedButton() ? 1 : 0;

    if (m_bDefaultDraw) {
        if (m_iCustomizeCmdId > 0) {
            CRect rectCustomize = rect;
            if (bHorz)
                rectCustomize.top = rectCustomize.bottom - (2 * nMargin + sizeGlyph.cy);
            else
                rectCustomize.right = rectCustomize.left + 2 * nMargin + sizeGlyph.cx;
            rectCustomize.OffsetRect(nOffset, nOffset);
            CVizoMenuImages::DrawCentered(pDC, bHorz ? CVizoMenuImages::IdArrowDown : CVizoMenuImages::IdArrowRight,
                                          rectCustomize, state, sizeGlyph);
        }
        if (!m_lstInvisibleButtons.empty()) {
            CRect rectMore = rect;
            if (bHorz) {
                rectMore.bottom = rectMore.top + 2 * nMargin + sizeGlyph.cy;
                rectMore.DeflateRect(1, 0);
            } else {
                rectMore.left = rectMore.right - (2 * nMargin + sizeGlyph.cx);
                rectMore.DeflateRect(0, 1);
            }
            rectMore.OffsetRect(nOffset, nOffset);
            CVizoMenuImages::DrawCentered(pDC,
                                          bHorz ? CVizoMenuImages::IdCustomizeMoreButtonsHorz
                                                : CVizoMenuImages::IdCustomizeMoreButtonsVert,
                                          rectMore, state, sizeGlyph);
        }
    }

    if (!bCustomizeMode) {
        if (bPushed)
            pVM->OnDrawButtonBorder(pDC, this, rect, 1);
        else if (bHighlight && !(m_nStyle & (TBBS_VIZO_CHECKED | TBBS_VIZO_DISABLED | TBBS_VIZO_INDETERMINATE)))
            pVM->OnDrawButtonBorder(pDC, this, rect, 2);
    }
}

CVizoPopupMenu* CCustomizeButton::CreatePopupMenu()
{
    // The chevron's menu is built with the customise menu; until then it
    // opens none, and never while the bars are being customised.
    return nullptr;
}

BOOL CCustomizeButton::OnChooseHiddenItem(CVizoPopupMenuBar* /*pMenuBar*/, CVizoToolbarButton* /*pItem*/)
{
    return FALSE;
}
