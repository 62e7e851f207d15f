// The items of a tiles view: their state, sizes and drawing.
#include "VizoWinUITiles.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoGraphicsManager.h"
#include "VizoRoundedRect.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"

#include <algorithm>

// Sizes and paints the items a tiles view shows: tiles, group captions, caption buttons and
// navigation buttons. Items share the owner pointer m_pOwner, through which they measure text,
// scale images and ask for repaints, and the rectangle m_rect, inside which they paint. A tile
// measures its name, badge, header, text and image at each paint and then splits its rectangle
// among them. A caption button instead stores its text heights in GetSize and reads them back in
// OnDraw, so it must be measured before it is painted. Values left unset on an item, such as a
// null colour or an empty brush, fall back to the view's defaults.
IMPLEMENT_DYNAMIC(CVizoWinUIBaseObject, CObject)
IMPLEMENT_DYNCREATE(CVizoWinUITile, CVizoWinUIBaseObject)
IMPLEMENT_DYNCREATE(CVizoWinUITilesGroupCaption, CVizoWinUIBaseObject)
IMPLEMENT_DYNCREATE(CVizoWinUITilesCaptionButton, CVizoWinUIBaseObject)
IMPLEMENT_DYNCREATE(CVizoWinUITilesNavigationButton, CVizoWinUITilesCaptionButton)

namespace {

// Moves each side inwards, so the width shrinks by twice dx and the height by twice dy. Nothing
// stops the result from turning inside out when the rectangle is smaller than that.
CVizoRect Deflated(const CVizoRect& r, double dx, double dy)
{
    return CVizoRect(r.left + dx, r.top + dy, r.right - dx, r.bottom - dy);
}

} // namespace

// ---- base item ----

UINT CVizoWinUIBaseObject::GetAccState() const
{
    UINT n = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    // The focused item is also reported as selected, because the state is derived from the view's
    // focus alone. An item without an owner has neither flag.
    if (m_pOwner && m_pOwner->GetFocusedObject() == this)
        n |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED;
    return n;
}

void CVizoWinUIBaseObject::SetView(CRuntimeClass* pClass, UINT nViewResID, LPCTSTR lpszViewName)
{
    // Only records what to build; the window itself is created by CreateViewWindow, which returns
    // null as long as no class is set.
    m_pViewClass = pClass;
    m_nViewResID = nViewResID;
    m_strViewName = lpszViewName ? lpszViewName : _T("");
}

void CVizoWinUIBaseObject::SetVisible(BOOL bVisible)
{
    m_bIsVisible = bVisible;
    // The rectangle is emptied when showing as well as when hiding. Tiles and buttons skip
    // painting on an empty rectangle, so a shown item stays undrawn until m_rect is filled again.
    m_rect.SetRectEmpty();
    if (m_pOwner)
        m_pOwner->SetDirty(TRUE, FALSE);
}

CWnd* CVizoWinUIBaseObject::CreateViewWindow()
{
    if (!m_pViewClass || !m_pOwner)
        return nullptr;
    // Only a window class may come out of a class named by data.
    CObject* pObject = AfxCreateObjectOfBase(CString(m_pViewClass->m_lpszClassName), RUNTIME_CLASS(CWnd));
    auto* pWnd = static_cast<CWnd*>(pObject);
    if (!pWnd)
        return nullptr;
    auto* pContainerCtrl = DYNAMIC_DOWNCAST(CVizoVisualContainerCtrl, pWnd);
    // The container content is loaded before the window is created further down. A resource ID of
    // 0 means there is nothing to load.
    if (pContainerCtrl && m_nViewResID != 0) {
        if (CVizoVisualContainer* pContainer = pContainerCtrl->GetVisualContainer())
            pContainer->LoadFromXML(MAKEINTRESOURCE(m_nViewResID));
    }
    auto* pHostKind = DYNAMIC_DOWNCAST(CVizoBaseVisualCtrl, pWnd);
    // A window that is neither a container control nor a CVizoVisualCtrl is handed to the owner to
    // be created. That branch returns the object whatever the owner does with it, so a non-null
    // result does not prove that a window handle exists.
    if (!pContainerCtrl && !(pHostKind && pHostKind->IsKindOf(RUNTIME_CLASS(CVizoVisualCtrl)))) {
        m_pOwner->OnCreateCustomView(pWnd, this);
        return pWnd;
    }
    CWnd* pHost = m_pOwner->GetOwner();
    const RECT rc = static_cast<RECT>(m_pOwner->GetContentArea());
    // The object has not been passed to anyone yet, so it is deleted here when there is no usable
    // parent window or creation fails. On success the caller receives the pointer.
    if (!pHost || !pHost->GetSafeHwnd() || !pHostKind->Create(rc, pHost, 1, WS_CHILD)) {
        delete pWnd;
        return nullptr;
    }
    return pWnd;
}

// ---- tile ----

CVizoWinUITile::CVizoWinUITile(const CString& strName, int nType, const CVizoColor& clrText, const CVizoBrush& brFill,
                               const CVizoColor& clrBorder)
{
    m_strName = strName;
    m_nType = nType;
    m_clrText = clrText;
    // Goes through the setter instead of assigning the field, so that the focused border shade is
    // derived as well.
    SetBorderColor(clrBorder);
    m_brFill.CopyFrom(brFill);
}

CString CVizoWinUITile::GetAccName() const
{
    // Falls back from name to header to tooltip, so a tile without a name can still be announced.
    // The result is empty only if all three are.
    if (!m_strName.IsEmpty())
        return m_strName;
    return m_strHeader.IsEmpty() ? m_strToolTip : m_strHeader;
}

void CVizoWinUITile::SetBadgeNumber(int n)
{
    m_nBadgeNumber = n;
    // Number, glyph and custom badge exclude one another: setting a valid one clears the other
    // two. Zero is a valid number and is shown as "0". A negative number only removes the number,
    // so SetBadgeNumber(-1) after SetBadgeGlyph(3) leaves glyph 3 in place.
    if (n >= 0)
        m_nBadgeGlyph = m_nCustomBadge = -1;
}

void CVizoWinUITile::SetBadgeGlyph(int n)
{
    m_nBadgeGlyph = n;
    // Here -1 is the value for no glyph; passing it leaves a number or custom badge untouched.
    if (n != -1)
        m_nBadgeNumber = m_nCustomBadge = -1;
}

void CVizoWinUITile::SetCustomBadge(int n)
{
    m_nCustomBadge = n;
    if (n >= 0)
        m_nBadgeNumber = m_nBadgeGlyph = -1;
}

void CVizoWinUITile::SetBorderColor(const CVizoColor& clr)
{
    m_clrBorder = clr;
    m_clrBorderFocused = clr;
    // The focused border is derived from the border colour so that the two contrast: a light
    // colour is darkened, a dark one is raised to a lightness of 0.97, close to white.
    if (!clr.IsNull() && CVizoDrawManager::IsLightColor(static_cast<COLORREF>(clr)))
        m_clrBorderFocused.MakeDarker(0.5);
    else
        m_clrBorderFocused.SetLightness(0.97);
}

void CVizoWinUITile::SetImage(const CVizoImage& image, BOOL bAnimate, UINT nDuration, BOOL bStretch)
{
    // A running fade is stopped before the image is swapped, so that it does not go on changing
    // the opacity of the new one.
    if (m_bRunning) {
        StopAnimation(FALSE);
        if (m_pOwner)
            m_pOwner->RedrawObject(this);
    }
    m_image = image;
    m_bImageStretch = bStretch;
    if (bAnimate && m_pOwner) {
        // The fade starts fully transparent, and OnAnimationValueChanged then writes each step
        // into the opacity. The duration is at least 50 ms: 20 becomes 0.05 s, 300 becomes 0.3 s.
        // A tile without an owner gets no fade.
        m_dblImageOpacity = 0.0;
        StartAnimation(0.0, 1.0, std::max<UINT>(nDuration, 50) / 1000.0, TransitionSmoothStop);
    }
}

void CVizoWinUITile::OnAnimationValueChanged(double, double dblNewValue)
{
    // Clamped so that the opacity stays within 0 to 1 whatever value the transition delivers.
    m_dblImageOpacity = std::clamp(dblNewValue, 0.0, 1.0);
    if (m_pOwner)
        m_pOwner->Redraw();
}

void CVizoWinUITile::SetGroup(int nGroup, BOOL bRedraw)
{
    // Setting the same group again costs no new layout. With bRedraw false the view is not marked
    // dirty, so a caller can move many tiles and mark it once itself.
    if (nGroup == m_nGroup)
        return;
    m_nGroup = nGroup;
    if (bRedraw && m_pOwner)
        m_pOwner->SetDirty(TRUE, TRUE);
}

CVizoSize CVizoWinUITile::GetSize() const
{
    if (!m_pOwner)
        return CVizoSize();
    // Sizes are multiples of the view's square. With a 100 x 100 square, Wide is 200 x 100, and
    // Large is 200 x 200 in a horizontal layout but 200 x 100 otherwise. Any other type gets the
    // plain square.
    const CVizoSize sq = m_pOwner->GetSquareSize();
    switch (m_nType) {
    case Wide: return CVizoSize(2 * sq.cx, sq.cy);
    case Large: return CVizoSize(2 * sq.cx, m_pOwner->IsHorizontalLayout() ? 2 * sq.cy : sq.cy);
    default: return sq;
    }
}

CVizoSize CVizoWinUITile::GetNameSize(CVizoGraphicsManager* pGM, const CVizoTextFormat& tf, double dblWidth)
{
    // Empty text gives a zero size, which OnDraw uses to collapse the space reserved for the name.
    // The header and body text methods follow the same rule.
    return m_strName.IsEmpty() || !m_pOwner ? CVizoSize() : m_pOwner->MeasureText(pGM, m_strName, tf, dblWidth);
}

CVizoSize CVizoWinUITile::GetHeaderSize(CVizoGraphicsManager* pGM, const CVizoTextFormat& tf, double dblWidth)
{
    return m_strHeader.IsEmpty() || !m_pOwner ? CVizoSize() : m_pOwner->MeasureText(pGM, m_strHeader, tf, dblWidth);
}

CVizoSize CVizoWinUITile::GetBodyTextSize(CVizoGraphicsManager* pGM, const CVizoTextFormat& tf, double dblWidth)
{
    return m_strText.IsEmpty() || !m_pOwner ? CVizoSize() : m_pOwner->MeasureText(pGM, m_strText, tf, dblWidth);
}

CVizoSize CVizoWinUITile::GetBadgeSize(CVizoGraphicsManager* pGM, const CVizoTextFormat& tf)
{
    // The order of tests must match DrawBadge: a number wins and takes its measured text size,
    // while both kinds of glyph use a fixed 15 x 15 cell scaled to the DPI.
    if (m_nBadgeNumber >= 0) {
        CString s;
        s.Format(_T("%d"), m_nBadgeNumber);
        return m_pOwner ? m_pOwner->MeasureText(pGM, s, tf) : CVizoSize();
    }
    if (m_nBadgeGlyph == -1 && m_nCustomBadge < 0)
        return CVizoSize();
    const SIZE s = CVizoGlobalUtils::ScaleSizeByDPI(15, 15);
    return CVizoSize(s.cx, s.cy);
}

void CVizoWinUITile::DrawName(CVizoGraphicsManager* pGM, const CVizoRect& rect, const CVizoTextFormat& tf,
                              const CVizoColor& clr)
{
    if (!m_strName.IsEmpty())
        pGM->DrawText(m_strName, rect, tf, CVizoBrush(clr));
}

void CVizoWinUITile::DrawHeader(CVizoGraphicsManager* pGM, const CVizoRect& rect, const CVizoTextFormat& tf,
                                const CVizoColor& clr)
{
    if (!m_strHeader.IsEmpty())
        pGM->DrawText(m_strHeader, rect, tf, CVizoBrush(clr));
}

void CVizoWinUITile::DrawBodyText(CVizoGraphicsManager* pGM, const CVizoRect& rect, const CVizoTextFormat& tf,
                                  const CVizoColor& clr)
{
    if (!m_strText.IsEmpty())
        pGM->DrawText(m_strText, rect, tf, CVizoBrush(clr));
}

void CVizoWinUITile::DrawBadge(CVizoGraphicsManager* pGM, const CVizoRect& rect, const CVizoTextFormat& tf,
                               const CVizoColor& clr)
{
    if (m_nBadgeNumber >= 0) {
        CString s;
        s.Format(_T("%d"), m_nBadgeNumber);
        pGM->DrawText(s, rect, tf, CVizoBrush(clr));
        return;
    }
    if (!m_pOwner || (m_nBadgeGlyph == -1 && m_nCustomBadge < 0))
        return;
    const bool bCustom = m_nCustomBadge >= 0;
    const int i = bCustom ? m_nCustomBadge : m_nBadgeGlyph;
    if (i < 0)
        return;
    const CVizoImage& glyphs = bCustom ? m_pOwner->GetCustomBadgeGlyphs() : m_pOwner->GetBadgeGlyphs();
    const SIZE s = CVizoGlobalUtils::ScaleSizeByDPI(15, 15);
    // The glyphs lie side by side in one strip of 15-unit cells, so index 2 is cut from x = 30 to
    // 45. The source cell is not scaled; only the drawn size follows the DPI.
    pGM->DrawImage(glyphs, rect.TopLeft(), CVizoSize(s.cx, s.cy), 1.0, TRUE, CVizoRect(15.0 * i, 0, 15.0 * i + 15, 15));
}

CVizoSize CVizoWinUITile::GetTileImageSize(CVizoGraphicsManager* pGM)
{
    const CVizoSize size = GetSize();
    // Stretching writes the tile size into m_image itself, so this call changes the tile and is
    // more than a query. The image takes the tile's full size, whatever its own proportions.
    if (m_bImageStretch && size.cx != 0 && size.cy != 0) {
        m_image.SetSize(size);
        return size;
    }
    return m_pOwner ? m_pOwner->GetScaledImageSize(pGM, m_image) : CVizoSize();
}

void CVizoWinUITile::DrawTileImage(CVizoGraphicsManager* pGM, const CVizoRect& rect)
{
    const CVizoSize size = GetTileImageSize(pGM);
    if (size.cx == 0 || size.cy == 0)
        return;
    BOOL bScaled = FALSE;
    if (m_pOwner)
        m_pOwner->GetScaledImageSize(pGM, m_image, &bScaled);
    // Centred horizontally: a 40-wide image in a 100-wide rectangle starts 30 in. Vertical
    // alignment 1 means bottom, 2 means middle, and other values keep the top.
    double dx = (rect.Width() - size.cx) / 2, dy = 0;
    if (m_nImageVertAlign == 1)
        dy = rect.Height() - size.cy;
    else if (m_nImageVertAlign == 2)
        dy = (rect.Height() - size.cy) / 2;
    // An image larger than the rectangle would give negative offsets; it is pinned to the top left
    // instead and runs over the right and bottom edges.
    dx = std::max(dx, 0.0);
    dy = std::max(dy, 0.0);
    pGM->DrawImage(m_image, CVizoPoint(rect.left + dx, rect.top + dy),
                   bScaled || m_bImageStretch ? size : CVizoSize(), m_dblImageOpacity);
}

void CVizoWinUITile::OnDraw(CVizoWinUITiles* pView, CVizoGraphicsManager* pGM, BOOL bFocused, BOOL bHot)
{
    if (!pView || !pGM || m_rect.IsRectEmpty())
        return;
    // The highlighted fill is derived from the tile's own fill on first paint and then kept. A
    // tile with neither brush uses the view's default pair.
    if (!m_brFill.IsEmpty() && m_brFillHighlighted.IsEmpty()) {
        m_brFillHighlighted = m_brFill;
        m_brFillHighlighted.MakeDarker(0.1);
    }
    const CVizoBrush& brFill = (bFocused || bHot)
                                   ? (m_brFillHighlighted.IsEmpty() ? pView->GetDefaultTileFillHighlighted() : m_brFillHighlighted)
                                   : (m_brFill.IsEmpty() ? pView->GetDefaultTileFill() : m_brFill);
    const double radius = pView->GetCornerRadius();
    const BOOL bRounded = pView->IsRoundedShapes();
    if (bRounded)
        pGM->FillRoundedRectangle(CVizoRoundedRect(m_rect, radius, radius), brFill);
    else
        pGM->FillRectangle(m_rect, brFill);

    const CVizoRect c = Deflated(m_rect, m_sizeMargin.cx, m_sizeMargin.cy);
    const CVizoColor clrText = m_clrText.IsNull() ? pView->GetDefaultTileTextColor() : m_clrText;
    const CVizoSize sizeName = GetNameSize(pGM, pView->GetTextFormat(CVizoWinUITiles::TfTileName), c.Width());
    const CVizoSize sizeBadge = GetBadgeSize(pGM, pView->GetTextFormat(CVizoWinUITiles::TfBadge));
    const CVizoSize sizeHeader = GetHeaderSize(pGM, pView->GetTextFormat(CVizoWinUITiles::TfTileHeader), c.Width());
    const CVizoSize sizeText = GetBodyTextSize(pGM, pView->GetTextFormat(CVizoWinUITiles::TfTileText), c.Width());

    CVizoRect rectName(c.left, c.bottom - sizeName.cy, c.right, c.bottom);
    const double b = CVizoGlobalUtils::ScaleDoubleByDPI(m_dblBorderWidth), half = b / 2;
    CVizoRect rectBadge;
    rectBadge.right = c.right - half;
    rectBadge.bottom = c.bottom - half;
    rectBadge.left = rectBadge.right - sizeBadge.cx;
    rectBadge.top = rectBadge.bottom - sizeBadge.cy;
    const bool bBadge = sizeBadge.cx != 0 && sizeBadge.cy != 0;
    if (bBadge)
        rectName.right = rectBadge.left - 5;
    // Header, text and image must end above both the name and the badge. With the name starting at
    // 80 and the badge at 75, the content ends at 75.
    const double contentBottom = std::min(bBadge ? rectBadge.top : rectName.top, rectName.top);
    CVizoRect rectHeader(c.left, c.top, c.right, c.top + sizeHeader.cy);
    CVizoRect rectText(c.left, m_strHeader.IsEmpty() ? c.top + 2 * m_sizeMargin.cy : c.top + sizeHeader.cy, c.right,
                       contentBottom);

    bool bCovers = false;
    const CVizoSize sizeImage = GetTileImageSize(pGM);
    if (sizeImage.cx != 0 && sizeImage.cy != 0) {
        CVizoRect rectImage;
        // An image smaller than the content area in both directions sits beside the header and
        // text: with a 32-wide image and a margin of 8, they start 40 from the left edge of the
        // content. Any other image covers the whole tile and is clipped to the rounded shape where
        // there is one.
        if (sizeImage.cx < c.Width() && sizeImage.cy < contentBottom - c.top) {
            rectImage = CVizoRect(c.left, c.top, c.right, rectName.top);
            if (!m_strHeader.IsEmpty() || !m_strText.IsEmpty()) {
                rectImage.right = c.left + sizeImage.cx;
                rectHeader.left = rectText.left = rectImage.right + m_sizeMargin.cx;
            }
        } else {
            bCovers = true;
            rectImage = m_rect;
            if (bRounded)
                pGM->SetClipRoundedRect(CVizoRoundedRect(m_rect, radius, radius));
        }
        DrawTileImage(pGM, rectImage);
        if (bCovers && bRounded)
            pGM->ReleaseClipArea();
    }
    // Without body text, and with no image beside it, the header has the content area to itself
    // and gets all of it instead of just its measured height.
    if ((sizeImage.cx == 0 || sizeImage.cy == 0 || bCovers) && (sizeText.cx == 0 || sizeText.cy == 0))
        rectHeader = CVizoRect(c.left, c.top, c.right, contentBottom);

    DrawName(pGM, rectName, pView->GetTextFormat(CVizoWinUITiles::TfTileName), clrText);
    DrawHeader(pGM, rectHeader, pView->GetTextFormat(CVizoWinUITiles::TfTileHeader), clrText);
    DrawBodyText(pGM, rectText, pView->GetTextFormat(CVizoWinUITiles::TfTileText), clrText);
    // On a covering image the badge gets a plate in the tile's normal fill, slightly larger than
    // the badge, so that it stays readable. It must be painted before the badge.
    if (bCovers && bBadge) {
        const CVizoRect plate(rectBadge.left - 4, rectBadge.top - 3, rectBadge.right + 4, rectBadge.bottom + 3);
        pGM->FillRectangle(plate, m_brFill.IsEmpty() ? pView->GetDefaultTileFill() : m_brFill);
    }
    DrawBadge(pGM, rectBadge, pView->GetTextFormat(CVizoWinUITiles::TfBadge), clrText);

    CVizoColor clrBorder = m_clrBorder;
    if (clrBorder.IsNull())
        clrBorder = bHot && !pView->GetDefaultHotBorderColor().IsNull() ? pView->GetDefaultHotBorderColor()
                                                                        : pView->GetDefaultBorderColor();
    // Leaving here also skips the focus border below, since it is drawn with the same width.
    if (clrBorder.IsNull() || b <= 0)
        return;
    double inset = half;
    // A covering image gets no ordinary border, only the focus one. With a width of 2, the
    // ordinary border is inset by 1 and the focus border by 2, or by 1 when the image covers the
    // tile.
    if (!bCovers) {
        const CVizoRect r = Deflated(m_rect, half, half);
        if (bRounded)
            pGM->DrawRoundedRectangle(CVizoRoundedRect(r, radius, radius), CVizoBrush(clrBorder), b);
        else
            pGM->DrawRectangle(r, CVizoBrush(clrBorder), b);
        inset += half;
    }
    if (bFocused) {
        const CVizoColor clrFocus = m_clrBorderFocused.IsNull() ? pView->GetDefaultFocusedBorderColor() : m_clrBorderFocused;
        const CVizoRect r = Deflated(m_rect, inset, inset);
        if (bRounded)
            pGM->DrawRoundedRectangle(CVizoRoundedRect(r, radius, radius), CVizoBrush(clrFocus), b);
        else
            pGM->DrawRectangle(r, CVizoBrush(clrFocus), b);
    }
}

// ---- group caption ----

void CVizoWinUITilesGroupCaption::OnDraw(CVizoWinUITiles* pView, CVizoGraphicsManager* pGM, BOOL bPressed, BOOL bHot)
{
    if (!pView || !pGM)
        return;
    // Works on a copy, so lightening it for the hot or pressed state changes neither the item's
    // colour nor the view's brush.
    CVizoColor clr = m_clrText.IsNull() ? pView->GetCaptionTextBrush().GetColor() : m_clrText;
    if (bPressed || bHot)
        clr.MakeLighter(0.1);
    pGM->DrawText(m_strName, m_rect, pView->GetTextFormat(CVizoWinUITiles::TfGroupCaption), CVizoBrush(clr));
    if (pView->GetFocusedObject() == this)
        pView->DrawFocusFrame(pGM, m_rect);
}

// ---- caption buttons ----

CVizoSize CVizoWinUITilesCaptionButton::GetSize(CVizoGraphicsManager* pGM)
{
    if (!m_pOwner)
        return CVizoSize();
    const CVizoSize sizeImage = m_pOwner->GetScaledImageSize(pGM, m_image);
    const CVizoTextFormat& tfLabel = m_pOwner->GetTextFormat(CVizoWinUITiles::TfCaptionButton);
    const CVizoTextFormat& tfDescr = m_pOwner->GetTextFormat(CVizoWinUITiles::TfTileName);
    // Word-wrapped formats are measured against a very large width, so that the text is not broken
    // and the button grows to fit it.
    CVizoSize l = m_strName.IsEmpty() ? CVizoSize()
                                      : m_pOwner->MeasureText(pGM, m_strName, tfLabel, tfLabel.IsWordWrap() ? 32676 : 0);
    CVizoSize d = m_strTextDescription.IsEmpty()
                      ? CVizoSize()
                      : m_pOwner->MeasureText(pGM, m_strTextDescription, tfDescr, tfDescr.IsWordWrap() ? 32676 : 0);
    const double hm = m_pOwner->GetHorzMargin(), vm = m_pOwner->GetVertMargin();
    if (l.cx != 0 && l.cy != 0 && d.cx != 0 && d.cy != 0) {
        d.cy += vm / 4;
        l.cx = std::max(l.cx, d.cx);
    }
    // Kept for OnDraw, which centres the text block and places the description with these heights.
    // After a change of text or image, GetSize has to run again before painting.
    m_dblLabelHeight = l.cy;
    m_dblTextBlockHeight = l.cy + d.cy;
    const bool bLabel = l.cx != 0 && l.cy != 0;
    if (sizeImage.cx != 0 && sizeImage.cy != 0) {
        if (!bLabel)
            return CVizoSize(sizeImage.cx + 1.5 * hm, sizeImage.cy + 1.5 * vm);
        // With both margins 8, a 32 x 32 image and a 60 x 20 label give 32 + 60 + 20 = 112 wide
        // and 32 + 16 = 48 high. The same image alone gives 44 x 44, the label alone 68 x 28.
        return CVizoSize(sizeImage.cx + l.cx + 2.5 * hm, std::max(m_dblTextBlockHeight, sizeImage.cy) + 2 * vm);
    }
    return bLabel ? CVizoSize(l.cx + hm, m_dblTextBlockHeight + vm) : CVizoSize();
}

void CVizoWinUITilesCaptionButton::OnDraw(CVizoWinUITiles* pView, CVizoGraphicsManager* pGM, BOOL bPressed, BOOL bHot)
{
    if (!pView || !pGM || m_rect.IsRectEmpty())
        return;
    const double hm = pView->GetHorzMargin(), vm = pView->GetVertMargin();
    const CVizoRect inner = Deflated(m_rect, hm / 2, vm / 2);
    double x = inner.left;
    BOOL bScaled = FALSE;
    const CVizoSize sizeImage = pView->GetScaledImageSize(pGM, m_image, &bScaled);
    if (sizeImage.cx != 0 && sizeImage.cy != 0) {
        pGM->DrawImage(m_image, CVizoPoint(inner.left + hm / 2, inner.top + vm / 2), bScaled ? sizeImage : CVizoSize());
        // The image starts one full margin from the button's edge and the text half a margin after
        // the image. With a margin of 8 and a 32-wide image, the image spans 8 to 40 and the text
        // starts at 44.
        x = inner.left + hm + sizeImage.cx;
    }
    if (!m_strName.IsEmpty()) {
        CVizoColor clr = m_clrText.IsNull() ? pView->GetCaptionTextBrush().GetColor() : m_clrText;
        if (bPressed || bHot)
            clr.MakeLighter(0.1);
        const double top = (inner.top + inner.bottom) / 2 - m_dblTextBlockHeight / 2;
        CVizoRect rectLabel(x, top, inner.right, top + m_dblTextBlockHeight);
        // With a description the label is limited to its own height, and the description starts
        // one unit below it. A description is drawn only when there is also a label.
        if (!m_strTextDescription.IsEmpty())
            rectLabel.bottom = top + m_dblLabelHeight + 1;
        const CVizoBrush br(clr);
        pGM->DrawText(m_strName, rectLabel, pView->GetTextFormat(CVizoWinUITiles::TfCaptionButton), br);
        if (!m_strTextDescription.IsEmpty())
            pGM->DrawText(m_strTextDescription, CVizoRect(x, top + m_dblLabelHeight + 1, inner.right, inner.bottom),
                          pView->GetTextFormat(CVizoWinUITiles::TfTileName), br);
    }
    if (pView->GetFocusedObject() == this)
        pView->DrawFocusFrame(pGM, m_rect);
}

void CVizoWinUITilesNavigationButton::OnDraw(CVizoWinUITiles* pView, CVizoGraphicsManager* pGM, BOOL bPressed, BOOL bHot)
{
    if (!pView || !pGM || m_rect.IsRectEmpty())
        return;
    // Pressed is tested first, so a button that is both pressed and hot is drawn at 0.5.
    const double opacity = bPressed ? 0.5 : bHot ? 0.8 : 1.0;
    const CVizoImage& strip = pView->GetNavigationImages();
    const double s = pGM->GetImageSize(strip).cy;
    if (s > 0) {
        const CVizoPoint pt((m_rect.left + m_rect.right - s) / 2, (m_rect.top + m_rect.bottom - s) / 2);
        // The strip's height serves as the side of its square cells, and the second cell is the
        // one drawn: with a height of 32, x = 32 to 64, centred in the button.
        pGM->DrawImage(strip, pt, CVizoSize(s, s), opacity, TRUE, CVizoRect(s, 0, 2 * s, s));
    }
    if (pView->GetFocusedObject() == this)
        pView->DrawFocusFrame(pGM, Deflated(m_rect, 0.5, 0.5));
}
