// Toolbar painting: double-buffered, the background through the visual
// manager (or the parent's for transparent docked bars), then each button
// with the image list that fits its state, separators, the customisation
// selection frame and the drop marker; and keeping the look when the theme
// or the system colours change.
#include "VizoToolBar.h"

#include "VizoCustomizeButton.h"
#include "VizoGlobalData.h"
#include "VizoMemDC.h"
#include "VizoToolbarMenuButton.h"
#include "VizoVisualManager.h"

#include "DC.h"

#include <cmath>

namespace {

// The image lists of one paint pass: preparation happens once per list
// change, not per button.
class CToolBarPaintImages {
public:
    explicit CToolBarPaintImages(CSize sizeImage, BOOL bFade) : m_sizeImage(sizeImage), m_bFade(bFade) {}
    // The last list used has nobody after it to close it, so the destructor does. DrawBar keeps
    // the object in an inner block for this reason.
    ~CToolBarPaintImages() { End(); }
    CToolBarPaintImages(const CToolBarPaintImages&) = delete;
    CToolBarPaintImages& operator=(const CToolBarPaintImages&) = delete;

    // FALSE when the list cannot be prepared.
    BOOL Use(CVizoToolBarImages* pImages, double dblScale)
    {
        // The result for the current list is remembered, failure included, so a run of buttons
        // with the same images costs one preparation.
        if (pImages == m_pCurrent)
            return m_bReady;
        // m_ds holds the state of one prepared list, so the previous one has to be ended before it
        // is used again.
        End();
        m_pCurrent = pImages;
        if (pImages == nullptr)
            return FALSE;
        // The list itself is resized and then reports that it is scaled, which keeps later paints
        // from scaling it a second time.
        if (dblScale != 1.0 && !pImages->IsScaled())
            pImages->SmoothResize(dblScale);
        m_bReady = pImages->PrepareDrawImage(m_ds, m_sizeImage, m_bFade);
        return m_bReady;
    }
    void End()
    {
        // Only a successful preparation is paired with EndDrawImage. A second call does nothing,
        // since the pointer is cleared.
        if (m_pCurrent != nullptr && m_bReady)
            m_pCurrent->EndDrawImage(m_ds);
        m_pCurrent = nullptr;
        m_bReady = FALSE;
    }

private:
    CVizoDrawState m_ds;
    CSize m_sizeImage;
    BOOL m_bFade;
    CVizoToolBarImages* m_pCurrent = nullptr;
    BOOL m_bReady = FALSE;
};

// The customise button's menu items never look disabled; that kind is
// found by name so the bar does not depend on it.
BOOL ToolBarIsCustomizeMenuItem(const CVizoToolbarButton* pButton)
{
    // The lookup runs once and its result is kept. If the class is not found, no button counts as
    // such an item.
    static CRuntimeClass* s_pClass = CRuntimeClass::FromName(L"CVizoCustomizeMenuButton");
    return s_pClass != nullptr && pButton->IsKindOf(s_pClass);
}

BOOL ToolBarHasImages(const CVizoToolBarImages* pImages)
{
    return pImages != nullptr && pImages->GetCount() > 0;
}

} // namespace

BOOL CVizoToolBar::IsButtonHighlighted(int iButton) const
{
    // On a bar that is being customised no button looks hot, as clicks select buttons there
    // instead of running them. A locked bar keeps its normal look.
    if (!m_bLocked && CVizoToolbarState::IsCustomizing())
        return FALSE;
    if (m_bMenuMode)
        return iButton == m_iHighlighted;
    // While a button holds the capture it alone looks hot: with capture on 3 and the highlight on
    // 5, only 3 does. The highlight counts again once the capture is -1.
    if (iButton == m_iButtonCapture)
        return TRUE;
    return m_iButtonCapture == -1 && iButton == m_iHighlighted;
}

CVizoToolBarImages* CVizoToolBar::ChooseImages(CVizoToolBarImages& images, CVizoToolBarImages& imagesLocked,
                                               CVizoToolBarImages& largeImages,
                                               CVizoToolBarImages& largeImagesLocked)
{
    // Menus never take the large lists, and an empty large list falls back to the normal one, so
    // the result is never null.
    const BOOL bLarge = m_bLargeIcons && !m_bMenuMode;
    if (m_bLocked)
        return bLarge && largeImagesLocked.GetCount() > 0 ? &largeImagesLocked : &imagesLocked;
    return bLarge && largeImages.GetCount() > 0 ? &largeImages : &images;
}

void CVizoToolBar::OnPaint()
{
    // BeginPaint and EndPaint run even if nothing is drawn. Without them the update region would
    // stay and Windows would keep sending WM_PAINT.
    PAINTSTRUCT ps;
    CDC* pPaintDC = BeginPaint(&ps);
    if (pPaintDC != nullptr)
        DrawBar(pPaintDC);
    EndPaint(&ps);
}

void CVizoToolBar::DrawBar(CDC* pDCPaint)
{
    // The drawing order is background, buttons, selection frame, drop marker, each over the one
    // before. Text colour, font and the manager's fade flag are set up once for all buttons.
    if (pDCPaint == nullptr || GetSafeHwnd() == nullptr)
        return;
    CVizoDrawOnGlass onGlass(m_bOnGlass);

    CRect rectClip;
    pDCPaint->GetClipBox(rectClip);
    CRect rectClient;
    GetClientRect(&rectClient);

    CVizoMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();

    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    BOOL bParentBackground = FALSE;
    // A floating bar is always filled by the visual manager; the parent's background is used only
    // for a bar that does not float.
    if ((GetStyle() & 0x8000u) == 0 || m_bFloating) {
        pManager->OnFillBarBackground(pDC, this, rectClient, rectClip, FALSE);
    } else {
        m_Impl.DrawParentBackground(pDC);
        bParentBackground = TRUE;
    }
    OnFillBackground(pDC, bParentBackground ? pDC : nullptr);

    CVizoGlobalData& data = VIZOGetGlobalData();
    pDC->SetTextColor(data.m_clrBtnText);
    pDC->SetBkMode(TRANSPARENT);

    const BOOL bDontScale = m_bLocked ? m_bDontScaleLocked : m_bDontScaleImages;
    const double dblImageScale = !bDontScale ? data.GetDPIScale() : 1.0;

    CVizoToolBarImages* pImages = ChooseImages(m_Images, m_ImagesLocked, m_LargeImages, m_LargeImagesLocked);
    CVizoToolBarImages* pColdImages =
        ChooseImages(m_ColdImages, m_ColdImagesLocked, m_LargeColdImages, m_LargeColdImagesLocked);
    CVizoToolBarImages* pDisabledImages =
        ChooseImages(m_DisabledImages, m_DisabledImagesLocked, m_LargeDisabledImages, m_LargeDisabledImagesLocked);
    CVizoToolBarImages* pMenuImages = m_bLocked ? &m_MenuImagesLocked : &m_MenuImages;
    CVizoToolBarImages* pDisabledMenuImages = m_bLocked ? &m_DisabledMenuImagesLocked : &m_DisabledMenuImages;
    const BOOL bHasImages = ToolBarHasImages(pImages);

    // A menu uses its own image size, except in palette mode, where the bar's size applies.
    CSize sizeImage = m_bMenuMode && !m_bPaletteMode ? m_sizeMenuImage : GetBarImageSize();
    if (dblImageScale != 1.0) {
        // The size (-1, -1) stands for none set and must not be multiplied, so a real size is put
        // in first.
        if (sizeImage == CSize(-1, -1))
            sizeImage = m_bLargeIconsAreEnbaled && m_bLargeIcons ? m_sizeImage : GetBarImageSize();
        // Adding 0.5 before floor rounds to the nearest pixel: 16 at 1.25 gives 20, and 15 at 1.5
        // gives 22.5, which becomes 23.
        sizeImage = CSize(static_cast<int>(std::floor(sizeImage.cx * dblImageScale + 0.5)),
                          static_cast<int>(std::floor(sizeImage.cy * dblImageScale + 0.5)));
    } else if (sizeImage == CSize(-1, -1)) {
        sizeImage = CSize(0, 0); // the list's own size
    }

    // The flag belongs to the visual manager, which other bars share, so it is saved here and put
    // back at the end.
    const BOOL bFadeSaved = pManager->m_bFadeInactiveImage;
    const BOOL bHorz = IsHorizontal();
    {
        CToolBarPaintImages paint(sizeImage, bFadeSaved);
        BOOL bDrawButtons = TRUE;
        // If the main list cannot be prepared the buttons are skipped, but the selection frame and
        // the drop marker are still drawn.
        if (bHasImages && !paint.Use(pImages, dblImageScale))
            bDrawButtons = FALSE;

        HGDIOBJ hOldFont = nullptr;
        // A menu's rows are text across whatever its bar's orientation, and
        // are measured in the regular font: drawn in the vertical one they
        // came out wider than their rows.
        if (bHorz || m_bMenuMode)
            hOldFont = SelectDefaultFont(pDC);
        else
            hOldFont = ::SelectObject(pDC->GetSafeHdc(), data.m_fontVert.GetSafeHandle());
        // A list of cold images already shows the idle look, so fading on top of it is switched
        // off for this pass.
        if (ToolBarHasImages(pColdImages))
            pManager->m_bFadeInactiveImage = FALSE;

        const BOOL bCustomizing = CVizoToolbarState::s_bCustomizeMode;
        int iButton = 0;
        // iButton is advanced for skipped buttons and separators too, because IsButtonHighlighted
        // compares it with positions in the whole list.
        for (POSITION pos = m_Buttons.GetHeadPosition(); bDrawButtons && pos != nullptr; ++iButton) {
            auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
            if (pButton->IsSeparator()) {
                CRect rectSeparator;
                CalcSeparatorRect(pButton, rectSeparator, bHorz);
                CRect rectInter;
                // A separator that ends a row is drawn as a line lying across the bar, hence FALSE
                // for it even on a horizontal bar.
                if (!pButton->IsHidden() && rectInter.IntersectRect(rectSeparator, rectClip))
                    DrawSeparator(pDC, rectSeparator, bHorz && !pButton->IsWrap());
                continue;
            }
            const CRect rectButton = pButton->GetRect();
            CRect rectInter;
            if (!rectInter.IntersectRect(rectButton, rectClip) || !pDC->RectVisible(rectButton))
                continue;
            const BOOL bHighlighted = IsButtonHighlighted(iButton);
            // In customise mode disabled buttons are drawn as enabled.
            const BOOL bDisabledLook = (pButton->m_nStyle & TBBS_VIZO_DISABLED) && !bCustomizing &&
                                       !ToolBarIsCustomizeMenuItem(pButton);
            BOOL bGrey = FALSE;
            CVizoToolBarImages* pUse = nullptr;
            if (bHasImages) {
                // The user's own pictures come first, in their scaled copy if there is one, and
                // have no separate cold or disabled list.
                if (pButton->m_bUserButton && pButton->GetImage() >= 0 && m_pUserImages != nullptr) {
                    pUse = m_UserImagesScaled.GetCount() > 0 ? &m_UserImagesScaled : m_pUserImages;
                } else if (!m_bMenuMode || m_bPaletteMode) {
                    if (bDisabledLook && ToolBarHasImages(pDisabledImages)) {
                        pUse = pDisabledImages;
                        bGrey = TRUE;
                    } else {
                        pUse = pImages;
                    }
                    const BOOL bPressed = (pButton->m_nStyle & TBBS_VIZO_PRESSED) != 0;
                    // Cold images are for idle buttons only: not hot, not pressed, not dropped
                    // down, and not already drawn from the disabled list.
                    if (!bHighlighted && !bGrey && !bPressed && !pButton->IsDroppedDown() &&
                        ToolBarHasImages(pColdImages))
                        pUse = pColdImages;
                } else if (bDisabledLook && ToolBarHasImages(pDisabledMenuImages)) {
                    pUse = pDisabledMenuImages;
                    bGrey = TRUE;
                } else if (!ToolBarHasImages(pMenuImages)) {
                    // A menu without images of its own borrows the toolbar's lists, with the
                    // disabled one again preferred for a disabled item.
                    if (bDisabledLook && ToolBarHasImages(pDisabledImages)) {
                        pUse = pDisabledImages;
                        bGrey = TRUE;
                    } else {
                        pUse = pImages;
                    }
                } else {
                    pUse = pMenuImages;
                }
                AdjustButtonImages(pButton, pUse);
                // Switches the prepared list only if this button needs another one than the button
                // before.
                paint.Use(pUse, dblImageScale);
            }
            DrawButton(pDC, pButton, bHasImages ? pUse : nullptr, bHighlighted, bGrey);
        }

        // Buttons may have been removed since the selection was made, so an index past the end is
        // dropped before it is used.
        if (m_iSelected >= GetCount())
            m_iSelected = -1;
        const BOOL bSelecting = (CVizoToolbarState::s_bCustomizeMode || CVizoToolbarState::s_bAltCustomizeMode) &&
                                !m_bLocked && m_pSelToolbar == this;
        if (bSelecting) {
            CVizoToolbarButton* pSelected = ButtonAt(m_iSelected);
            if (pSelected != nullptr && pSelected->IsEditable()) {
                CRect rect = pSelected->GetRect();
                CBrush brush(data.m_clrBarText);
                pDC->FrameRect(rect, &brush);
                // FrameRect draws a border one pixel wide, so a second one just inside makes the
                // frame two pixels thick.
                rect.DeflateRect(1, 1);
                pDC->FrameRect(rect, &brush);
            }
        }
        // An Alt-drag shows where the button will land as the sheet's drags do.
        if ((CVizoToolbarState::s_bCustomizeMode || CVizoToolbarState::s_bAltCustomizeMode) && m_iDragIndex >= 0 &&
            !m_bLocked)
            DrawDragMarker(pDC);

        // The bar's font is taken out of the DC before the buffer is destroyed.
        if (hOldFont != nullptr)
            ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    }
    // Restored after the inner block, when the last image list has been ended.
    pManager->m_bFadeInactiveImage = bFadeSaved;
}

BOOL CVizoToolBar::DrawButton(CDC* pDC, CVizoToolbarButton* pButton, CVizoToolBarImages* pImages,
                              BOOL bHighlighted, BOOL bDrawDisabledImages)
{
    // Nothing to draw is not an error: the method returns TRUE on each path.
    if (pButton == nullptr || !pButton->IsVisible() || pButton->IsHidden() || !pDC->RectVisible(pButton->GetRect()))
        return TRUE;
    const BOOL bCustomizeLook = CVizoToolbarState::s_bCustomizeMode && !m_bLocked;
    // The last argument is FALSE only if the picture came from a disabled list and
    // m_bAutoDisabledImages is off.
    pButton->OnDraw(pDC, pButton->GetRect(), pImages, IsHorizontal(), bCustomizeLook, bHighlighted, m_bShowHotBorder,
                    !(bDrawDisabledImages && !m_bAutoDisabledImages));
    // The custom picture goes over the finished button, and is left out while the bar is being
    // customised.
    if (!bCustomizeLook && pButton->HasCustomImage())
        pButton->DrawCustomImage(pDC);
    return TRUE;
}

void CVizoToolBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz)
{
    CVizoVisualManager::GetActive()->OnDrawSeparator(pDC, this, rect, bHorz);
}

void CVizoToolBar::DrawDragMarker(CDC* pDC)
{
    // The pen is created in OnChangeVisualManager; without one no marker is drawn.
    if (m_penDrag.GetSafeHandle() == nullptr)
        return;
    CPen* pOldPen = pDC->SelectObject(&m_penDrag);
    const CRect& r = m_rectDrag;
    for (int i = 0; i < 2; ++i) {
        if (IsHorizontal()) {
            const int x = r.left + r.Width() / 2 + i - 1;
            pDC->MoveTo(x, r.top);
            pDC->LineTo(x, r.bottom);
            pDC->MoveTo(r.left + i, r.top + i);
            pDC->LineTo(r.right - i, r.top + i);
            pDC->MoveTo(r.left + i, r.bottom - i - 1);
            pDC->LineTo(r.right - i, r.bottom - i - 1);
        } else {
            const int y = r.top + r.Height() / 2 + i - 1;
            pDC->MoveTo(r.left, y);
            pDC->LineTo(r.right, y);
            pDC->MoveTo(r.left + i, r.top + i);
            pDC->LineTo(r.left + i, r.bottom - i);
            pDC->MoveTo(r.right - i - 1, r.top + i);
            pDC->LineTo(r.right - i - 1, r.bottom - i);
        }
    }
    // The pen must not stay selected, because OnChangeVisualManager deletes and recreates it, and
    // GDI cannot properly delete a pen that is in use by a DC.
    pDC->SelectObject(pOldPen);
}

CVizoToolbarButton* CVizoToolBar::InvalidateButton(int nIndex)
{
    CVizoToolbarButton* pButton = ButtonAt(nIndex);
    // The button is returned even if the bar has no window; only the repainting is skipped.
    if (pButton == nullptr || GetSafeHwnd() == nullptr)
        return pButton;
    CRect rect;
    GetInvalidateItemRect(nIndex, &rect);
    // The customise button gets 10 more pixels on the right and below, the same margin as in
    // RedrawCustomizeButton.
    if (pButton == m_pCustomizeBtn) {
        rect.right += 10;
        rect.bottom += 10;
    }
    InvalidateRect(rect, TRUE);
    return pButton;
}

void CVizoToolBar::RedrawCustomizeButton()
{
    if (m_pCustomizeBtn == nullptr || GetSafeHwnd() == nullptr)
        return;
    CRect rect = m_pCustomizeBtn->GetRect();
    rect.right += 10;
    rect.bottom += 10;
    // RDW_UPDATENOW paints before the call returns, unlike InvalidateButton, which leaves it to
    // the next paint message.
    RedrawWindow(rect, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVizoToolBar::ApplyRoundRegion()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    // Rounded corners are for bars inside a dock bar. The test is repeated on each size change,
    // since the region has the size of the window and would cut off a bar that has grown.
    if (CVizoVisualManager::GetActive()->IsToolbarRoundShape(this) && GetParentDockBar() != nullptr) {
        if (m_pRoundRegion == nullptr)
            m_pRoundRegion = new CRgn;
        m_pRoundRegion->DeleteObject();
        // The region leaves out its right and bottom edges, so one pixel is added to each side to
        // keep the last column and row of the window.
        m_pRoundRegion->CreateRoundRectRgn(0, 0, rectWindow.Width() + 1, rectWindow.Height() + 1, 4, 4);
        SetWindowRgn(static_cast<HRGN>(m_pRoundRegion->GetSafeHandle()), TRUE);
    } else if (m_pRoundRegion != nullptr) {
        SetWindowRgn(nullptr, TRUE);
        delete m_pRoundRegion;
        m_pRoundRegion = nullptr;
    }
}

void CVizoToolBar::OnChangeVisualManager()
{
    ApplyRoundRegion();
    // Locked and tabbed bars keep their size when the theme changes.
    if (!m_bLocked && IsTabbed() == nullptr)
        FitToFixedSize();
    RecolorImages();
    // The old pen has to go first, because CreatePen needs an object with no handle attached. The
    // new one takes the theme's text colour.
    m_penDrag.DeleteObject();
    m_penDrag.CreatePen(PS_SOLID, 1, VIZOGetGlobalData().m_clrBarText);
}

void CVizoToolBar::RecolorImages()
{
    // Covers the normal, locked, menu and large lists in their plain, cold and disabled kinds. A
    // list added to the bar later must be entered here too, or it keeps its old colours.
    for (CVizoToolBarImages* pImages :
         {&m_Images, &m_ColdImages, &m_DisabledImages, &m_ImagesLocked, &m_ColdImagesLocked, &m_MenuImages,
          &m_DisabledMenuImages, &m_MenuImagesLocked, &m_DisabledImagesLocked, &m_DisabledMenuImagesLocked,
          &m_LargeImages, &m_LargeColdImages, &m_LargeDisabledImages, &m_LargeImagesLocked,
          &m_LargeColdImagesLocked, &m_LargeDisabledImagesLocked})
        pImages->OnSysColorChange();
}

void CVizoToolBar::OnSysColorChangeBar()
{
    CVizoGlobalData& data = VIZOGetGlobalData();
    // Read before UpdateSysColors, so that the comparison below can notice a switch into or out of
    // high contrast.
    const BOOL bHighContrast = data.IsHighContrastMode();
    data.UpdateSysColors();
    CVizoVisualManager::GetActive()->OnUpdateSystemColors();
    RecolorImages();
    Invalidate();
    // A plain colour change needs only a repaint; the frame is laid out again only if high
    // contrast was switched.
    if (bHighContrast != data.IsHighContrastMode())
        RecalcParentFrameLayout();
}
