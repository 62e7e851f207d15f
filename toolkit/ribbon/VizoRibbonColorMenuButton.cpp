/*
 * Draws and carries the extra rows of a colour drop-down, those that are not colour boxes. Each
 * item keeps a kind and a pointer to its colour button, and both drive drawing: the kind picks a
 * painted glyph or a box that the colour button itself draws. CopyFrom carries the same state
 * over, so a copied item draws through the same button. The pointer is borrowed; nothing here
 * deletes it.
 */
#include "VizoRibbonColorMenuButton.h"

#include "VizoRibbonColorButton.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoToolBar.h"
#include "VizoVisualManager.h"

#include "DC.h"

IMPLEMENT_DYNCREATE(CVizoRibbonColorMenuButton, CVizoRibbonButton)

namespace {

// The Other item's glyph: a small colour wheel of four quarters, drawn
// rather than loaded, so it follows the DPI scale exactly.
void RibbonColorMenuDrawOtherGlyph(CDC* pDC, const CRect& rect)
{
    // At 100% scaling n is 16, and deflating by 2 leaves 12 x 12, so each quarter is 6 x 6. The
    // frame is drawn last because the fills would cover it.
    const int n = CVizoGlobalUtils::ScaleByDPI(16);
    CRect r(CPoint(rect.CenterPoint().x - n / 2, rect.CenterPoint().y - n / 2), CSize(n, n));
    r.DeflateRect(2, 2);
    const CPoint c = r.CenterPoint();
    pDC->FillSolidRect(CRect(r.left, r.top, c.x, c.y), RGB(255, 0, 0));
    pDC->FillSolidRect(CRect(c.x, r.top, r.right, c.y), RGB(0, 176, 80));
    pDC->FillSolidRect(CRect(r.left, c.y, c.x, r.bottom), RGB(0, 112, 192));
    pDC->FillSolidRect(CRect(c.x, c.y, r.right, r.bottom), RGB(255, 192, 0));
    pDC->Draw3dRect(r, VIZOGetGlobalData().m_clrBtnShadow, VIZOGetGlobalData().m_clrBtnShadow);
}

} // namespace

CVizoRibbonColorMenuButton::CVizoRibbonColorMenuButton() = default;

CVizoRibbonColorMenuButton::CVizoRibbonColorMenuButton(int nKind, CVizoRibbonColorButton* pParentBtn,
                                                       LPCTSTR lpszLabel, BOOL bIsChecked)
    : CVizoRibbonButton(pParentBtn != nullptr ? pParentBtn->GetID() : 0, lpszLabel), m_pColorButton(pParentBtn),
      m_nKind(nKind), m_bIsChecked(bIsChecked)
{
}

CVizoRibbonColorMenuButton::~CVizoRibbonColorMenuButton() = default;

void CVizoRibbonColorMenuButton::CopyFrom(const CVizoBaseRibbonElement& s)
{
    CVizoRibbonButton::CopyFrom(s);
    const auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonColorMenuButton, const_cast<CVizoBaseRibbonElement*>(&s));
    if (pSrc == nullptr)
        return;
    // The base part is copied even from another element type; these fields need a source of this
    // class.
    m_bIsChecked = pSrc->m_bIsChecked;
    m_pColorButton = pSrc->m_pColorButton;
    m_nKind = pSrc->m_nKind;
}

void CVizoRibbonColorMenuButton::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const int nMargin = pVM != nullptr ? pVM->GetMenuImageMargin() : 2;
    const int nImageColumn = 2 * nMargin + CVizoToolBar::GetMenuImageSize().cx + 2;

    COLORREF clrText = OnFillBackground(pDC);
    // A result of -1 means the fill named no text colour. On a menu bar the disabled colour is
    // then taken first, and the next test turns it back to button text for an enabled item.
    if (clrText == static_cast<COLORREF>(-1))
        clrText = GetParentMenuBar() != nullptr && pVM != nullptr ? pVM->GetDisabledTextColor()
                                                                  : VIZOGetGlobalData().m_clrBtnText;
    if (!IsDisabled() && clrText == (pVM != nullptr ? pVM->GetDisabledTextColor() : 0))
        clrText = VIZOGetGlobalData().m_clrBtnText;

    CRect rectImage = m_rect;
    rectImage.right = rectImage.left + nImageColumn;
    if (m_nKind == KindOther) {
        RibbonColorMenuDrawOtherGlyph(pDC, rectImage);
    } else if (m_nKind == KindAutomatic && m_pColorButton != nullptr) {
        // The box is the largest centred square: a 22 x 24 column deflates to 18 x 20 and gives 18
        // x 18. The item has no palette icon, hence index -1 and null.
        CRect rectBox = rectImage;
        rectBox.DeflateRect(2, 2);
        const int n = std::min(rectBox.Width(), rectBox.Height());
        rectBox = CRect(CPoint(rectBox.CenterPoint().x - n / 2, rectBox.CenterPoint().y - n / 2), CSize(n, n));
        m_pColorButton->OnDrawPaletteIcon(pDC, rectBox, -1, nullptr, clrText);
    }

    CRect rectText = m_rect;
    rectText.left += CVizoGlobalUtils::ScaleByDPI(3) + nImageColumn;
    rectText.DeflateRect(m_szMargin.cx, 0);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(const_cast<CFont*>(&VIZOGetGlobalData().m_fontRegular));
    pDC->DrawText(m_strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}
