/*
 * Draws the close glyph from a borrowed image list or from a grey copy of it made on first paint.
 * A dark pane text colour selects the grey copy; otherwise the original is drawn, split against
 * the grey copy while m_rectBand is not empty.
 */
#include "VizoRibbonBackstageCloseButton.h"

#include "VizoDrawManager.h"
#include "VizoVisualManager.h"

#include "DC.h"

IMPLEMENT_DYNCREATE(CVizoRibbonBackstageCloseButton, CVizoRibbonButton)

CVizoRibbonBackstageCloseButton::CVizoRibbonBackstageCloseButton(CVizoToolBarImages* pImages) : m_pImages(pImages) {}

CVizoRibbonBackstageCloseButton::~CVizoRibbonBackstageCloseButton() = default;

void CVizoRibbonBackstageCloseButton::PrepareImages()
{
    if (m_pImages == nullptr || m_pImages->GetCount() == 0)
        return;
    // The tint is applied to a copy, so the source list keeps its colours for the other paint
    // path.
    m_pImages->CopyTo(m_ImagesRetinted);
    m_ImagesRetinted.ShiftImageColors(0xFFFFFF, 0x7F7F7F, TRUE);
}

void CVizoRibbonBackstageCloseButton::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty() || m_pImages == nullptr || m_pImages->GetCount() == 0)
        return;
    const BYTE alpha = m_bIsHighlighted ? 127 : 255;
    if (m_ImagesRetinted.GetImageWell() == nullptr)
        PrepareImages();
    const auto draw = [&](CVizoToolBarImages& images) {
        images.DrawEx(pDC, m_rect, 0, CVizoToolBarImages::ImageAlignHorzCenter, CVizoToolBarImages::ImageAlignVertCenter,
                      CRect(0, 0, 0, 0), alpha);
    };
    const COLORREF clrPane = CVizoVisualManager::GetActive()->GetRibbonBackstageLeftPaneTextColor();
    if (CVizoDrawManager::IsDarkColor(clrPane)) {
        draw(m_ImagesRetinted);
        return;
    }
    // While the band slides in, the glyph over it keeps its own colours.
    const BOOL bBand = !m_rectBand.IsRectEmpty();
    if (bBand) {
        CRgn rgn;
        rgn.CreateRectRgnIndirect(m_rectBand);
        // Windows clips with its own copy of the region, so the local CRgn may end with this
        // block.
        pDC->SelectClipRgn(&rgn);
    }
    draw(*m_pImages);
    if (bBand) {
        CRect rectRest = m_rect;
        // The rest starts where the band ends, so the two clips do not overlap.
        rectRest.left = m_rectBand.right;
        CRgn rgn;
        rgn.CreateRectRgnIndirect(rectRest);
        pDC->SelectClipRgn(&rgn);
        draw(m_ImagesRetinted);
        pDC->SelectClipRgn(nullptr);
    }
}
