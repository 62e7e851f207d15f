// The grid's own images: the header-button strip (filter buttons, plain and
// for a column sorted either way) and the state icons of conditional
// formatting, the grid's default set or a column's own.
#include "VizoGridCtrl.h"

#include "VizoGridImages.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"

#include "toolkit_resource.h"

#include "DC.h"
#include "VizoDrawState.h"

#include <algorithm>
#include <cmath>

namespace {

// The colour LoadHeaderButtonStrip has replaced in the alpha strip; it must stay equal to the ink
// that bitmap is drawn in.
constexpr COLORREF kGlyphInk = RGB(92, 92, 92);

int ImageScaled(int n)
{
    return CVizoGlobalUtils::ScaleByDPI(n);
}

} // namespace

// Keeps the delete where CVizoGridImages is a complete type, so code that sees only a forward
// declaration can still own one.
void VizoGridImagesDeleter::operator()(CVizoGridImages* p) const
{
    delete p;
}

// Makes the image record on first use, so a grid that draws no such images carries just a null
// pointer. Const readers test the pointer themselves rather than call this.
CVizoGridImages& CVizoGridCtrl::GetItemKindImages()
{
    if (!m_pItemKindImages)
        m_pItemKindImages.reset(new CVizoGridImages);
    return *m_pItemKindImages;
}

// ---- header buttons ----

namespace {

// The strip alone, its one ink recoloured to `clrInk`; FALSE when it cannot
// be loaded.
BOOL LoadHeaderButtonStrip(CVizoGridImages& images, COLORREF clrInk)
{
    CVizoToolBarImages& strip = images.m_HeaderButtons;
    // The old strip and its flag go first: a load that fails then leaves the strip marked as not
    // loaded, and a repeated load starts afresh.
    strip.Clear();
    strip.SetImageSize(CSize(12, 12));
    images.m_bHeaderButtonsLoaded = FALSE;
    const HINSTANCE hModule = VIZOGetToolkitResourceModule();
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    BOOL bLoaded = FALSE;
    // The alpha strip needs more than 15 bits per pixel, so a 16-bit display takes it and an 8-bit
    // one gets the colour-keyed strip below.
    if (CVizoToolBarImages::IsAlphaSupported() && gd.m_nBitsPerPixel > 15) {
        bLoaded = strip.Load(IDB_VIZO_GRID_HEADER_BUTTONS_HC, hModule);
        if (bLoaded) {
            // Recolouring comes before the resize, while the glyphs still have their original
            // pixels; smoothing may blend the ink into its surroundings.
            strip.ShiftImageColors(kGlyphInk, clrInk, FALSE);
            const double dblScale = gd.GetDPIScale();
            if (dblScale != 1.0)
                strip.SmoothResize(dblScale);
        }
    } else {
        bLoaded = strip.Load(IDB_VIZO_GRID_HEADER_BUTTONS, hModule);
        // Magenta marks the see-through pixels here. This strip is neither recoloured nor scaled.
        if (bLoaded)
            strip.SetTransparentColor(RGB(255, 0, 255));
    }
    images.m_bHeaderButtonsLoaded = bLoaded;
    return bLoaded;
}

// The one ink takes the text colour the header is drawn in.
COLORREF HeaderButtonInk(const CVizoGridCtrl& grid)
{
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    return grid.IsVisualManagerStyle() ? gd.m_clrBarText : gd.m_clrBtnText;
}

} // namespace

// Loads afresh even when a strip is present, so it picks up the ink in force now. A failure
// returns FALSE without repainting.
BOOL CVizoGridCtrl::LoadHeaderButtonImages()
{
    if (!LoadHeaderButtonStrip(GetItemKindImages(), HeaderButtonInk(*this)))
        return FALSE;
    if (GetSafeHwnd()) {
        const CRect rectHeader = GetHeaderRect();
        // RDW_UPDATENOW paints before the call returns, so this method must not be reached from
        // inside a paint pass.
        RedrawWindow(rectHeader, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    return TRUE;
}

// Only looks: it neither creates the image record nor starts a load.
BOOL CVizoGridCtrl::IsHeaderButtonStripLoaded() const
{
    return m_pItemKindImages && m_pItemKindImages->m_bHeaderButtonsLoaded;
}

CVizoToolBarImages& CVizoGridCtrl::GetHeaderButtonImages()
{
    // One automatic attempt per grid. The flag is raised before the load, so a failing resource is
    // not tried again at each paint; callers then get a strip that did not load.
    if (!IsHeaderButtonStripLoaded() && !GetItemKindImages().m_bHeaderButtonsTried) {
        GetItemKindImages().m_bHeaderButtonsTried = TRUE;
        // First asked for by a pass drawing the header, which draws with it
        // now: no redraw. Painting from inside the pass would paint the
        // scroll bars before it ends, and the pass then copies its buffer
        // over them, leaving them blank.
        LoadHeaderButtonStrip(GetItemKindImages(), HeaderButtonInk(*this));
    }
    return GetItemKindImages().m_HeaderButtons;
}

// Picks image 0 for a plain button, 1 for a positive column state and 2 for a negative one, or -1
// when the strip is too short. With a count of 0 the result is -1 for each state, which sends
// OnDrawHeaderItemIcons to its arrow. The const_cast is there because asking for the count may
// load the strip.
int CVizoGridCtrl::GetHeaderSortImage(int nColumn, BOOL bSortAware) const
{
    const int nCount = const_cast<CVizoGridCtrl*>(this)->GetHeaderButtonImages().GetCount();
    const int nState = bSortAware ? m_Columns.GetColumnState(nColumn) : 0;
    const int nImage = nState > 0 ? 1 : nState < 0 ? 2 : 0;
    return nImage < nCount ? nImage : -1;
}

void CVizoGridCtrl::OnDrawHeaderItemIcons(CDC* pDC, CRect rect, int nColumn, BOOL bShowSort)
{
    const int nImage = GetHeaderSortImage(nColumn, bShowSort);
    if (nImage >= 0) {
        CVizoVisualManager::GetActive()->OnDrawGridImageButtonFrame(this, pDC, rect, nColumn == m_Columns.m_nHotButton, 0, 0);
        CVizoToolBarImages& strip = GetHeaderButtonImages();
        const CSize size(strip.GetImageSize());
        // An image wider than the button is left out, though its frame is already drawn. In a
        // button 20 wide a 12-pixel image starts at left + 4 + 1.
        if (size.cx <= rect.Width()) {
            CVizoDrawState ds;
            if (strip.PrepareDrawImage(ds)) {
                strip.Draw(pDC, rect.left + (rect.Width() - size.cx) / 2 + 1, rect.top + (rect.Height() - size.cy) / 2,
                           nImage);
                strip.EndDrawImage(ds);
            }
        }
        // Returns even when the image was left out, so the arrow below is not drawn over the
        // frame.
        return;
    }
    const int nState = m_Columns.GetColumnState(nColumn);
    if (!bShowSort || nState == 0)
        return;
    CRect r = rect;
    // For a 30 by 24 button this leaves 20 by 14, then the 14 by 14 square at its right end; d is
    // 1, so the arrow gets 14 by 12.
    r.DeflateRect(5, 5);
    if (r.Width() > r.Height())
        r.left = r.right - r.Height();
    const int d = static_cast<int>(r.Height() * 0.134);
    r.DeflateRect(0, d);
    OnDrawSortArrow(pDC, r, nState > 0);
}

// ---- state icons ----

CVizoToolBarImages& CVizoGridCtrl::GetDefaultStateIcons()
{
    CVizoGridImages& images = GetItemKindImages();
    if (!images.m_bStateIconsTried) {
        // Raised whatever Load returns: after a failure the strip is not loaded again on later
        // calls.
        images.m_bStateIconsTried = TRUE;
        images.m_StateIcons.SetImageSize(CSize(14, 14));
        images.m_StateIcons.Load(IDB_VIZO_GRID_STATE_ICONS, VIZOGetToolkitResourceModule());
    }
    return images.m_StateIcons;
}

// Takes ownership of the set; null removes the column's entry. Either way the previous set is
// destroyed, and pointers to it from GetColumnStateIcons go stale.
void CVizoGridCtrl::SetColumnStateIcons(int nColumn, std::unique_ptr<CVizoGridDataStateIconSet> pSet)
{
    auto& map = GetItemKindImages().m_mapColumnStateIcons;
    if (pSet)
        map[nColumn] = std::move(pSet);
    else
        map.erase(nColumn);
}

CVizoGridDataStateIconSet* CVizoGridCtrl::GetColumnStateIcons(int nColumn) const
{
    if (!m_pItemKindImages)
        return nullptr;
    auto& map = m_pItemKindImages->m_mapColumnStateIcons;
    auto it = map.find(nColumn);
    return it == map.end() ? nullptr : it->second.get();
}

// Value 50 among 5 images gives 250 / 100 = 2. Value 100 gives 5, clamped to 4, and a negative
// value ends at 0. Reversed, value 0 gives 5 - 0 - 1 = 4.
int CVizoGridDataStateIconSet::CalcIndex(int nCount, int nValue, BOOL bReverse)
{
    if (nCount <= 0)
        return -1;
    // 64 bits: the product of two ints.
    int nIndex = static_cast<int>(std::clamp<long long>(static_cast<long long>(nCount) * nValue / 100, 0, nCount - 1));
    if (bReverse)
        nIndex = nCount - nIndex - 1;
    return nIndex;
}

// Draws the icon and takes its room off `rect`, so the caller can place the text in what is left.
// When it returns early, `rect` is unchanged.
void CVizoGridItem::OnDrawStateIcon(CDC* pDC, CRect& rect)
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pGrid)
        return;
    CVizoGridDataStateIconSet* pSet = pGrid->GetColumnStateIcons(m_nColumn);
    // A set without images counts as no set: the default strip is used, and the set's order and
    // side are ignored too.
    if (pSet && pSet->m_Images.GetCount() == 0)
        pSet = nullptr;
    CVizoToolBarImages& strip = pSet ? pSet->m_Images : pGrid->GetDefaultStateIcons();
    const int nIndex = CVizoGridDataStateIconSet::CalcIndex(strip.GetCount(), GetStateIconValue(), pSet && pSet->m_bReverse);
    if (nIndex < 0)
        return;
    const BOOL bRight = pSet && pSet->m_nAlign == 1;
    const double dblScale = pGrid->GetScale();
    int nMargin = ImageScaled(3);
    CSize size = strip.GetImageSize();
    // The grid's own scale comes on top of the DPI scaling. Rounding up keeps part pixels: 14 at
    // 1.25 is 17.5, so 18.
    if (dblScale != 1.0) {
        nMargin = static_cast<int>(std::ceil(nMargin * dblScale));
        size.cx = static_cast<int>(std::ceil(size.cx * dblScale));
        size.cy = static_cast<int>(std::ceil(size.cy * dblScale));
    }
    CRect r = rect;
    r.DeflateRect(nMargin, 0);
    r.top += 1;
    // Fitting the room there is.
    const int cx = std::min<int>(size.cx, r.Width());
    if (cx <= 0)
        return;
    const int x = bRight ? r.right - cx : r.left;
    const int y = r.top + (r.Height() - size.cy) / 2;
    CVizoDrawState ds;
    if (strip.PrepareDrawImage(ds, dblScale != 1.0 ? size : CSize(0, 0))) {
        if (dblScale != 1.0)
            strip.DrawEx(pDC, CRect(x, y, x + size.cx, y + size.cy), nIndex, CVizoToolBarImages::ImageAlignHorzStretch,
                         CVizoToolBarImages::ImageAlignVertStretch);
        else
            strip.Draw(pDC, x, y, nIndex);
        strip.EndDrawImage(ds);
    }
    // With left 100, margin 3 and width 14 the icon spans 103 to 117, and the text area now starts
    // at 117.
    if (bRight)
        rect.right -= cx + nMargin;
    else
        rect.left += cx + nMargin;
}
