// The Office 2007 look: its class-wide style, the style's resources, the
// reset before every load, the load itself and the caption helpers the frame
// painting calls.
#include "VizoVisualManager2007.h"

#include "VizoDrawManager.h"
#include "VizoFrameCaptionServices.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoTagManager.h"

#include "Modules.h"
#include "Resources.h"
#include "WinApp.h"

#include <algorithm>
#include <tuple>

// Supplies the run-time class data that Active2007 tests with IsKindOf, and lets MFC create a
// manager from that data alone.
IMPLEMENT_DYNCREATE(CVizoVisualManager2007, CVizoVisualManager2003)

int CVizoVisualManager2007::Style_ = CVizoVisualManager2007::VS2007_LunaBlue;
// Null means no style module has been found yet; OnUpdateSystemColors takes that as its cue to
// look one up through SetStyle.
HINSTANCE CVizoVisualManager2007::ResourceHandle = nullptr;
BOOL CVizoVisualManager2007::AutoFreeResource = FALSE;
CString CVizoVisualManager2007::ImageIdPrefix;

namespace {

// Makes the style's module the class library's resource module for one load
// and restores the previous one on every way out.
class ResourceModuleScope {
public:
    // The old module is saved before the switch. A null argument leaves the present module in
    // place, and the destructor then just sets the same handle again.
    explicit ResourceModuleScope(HINSTANCE hModule) : m_saved(AfxGetResourceHandle())
    {
        if (hModule != nullptr)
            AfxSetResourceHandle(hModule);
    }
    ~ResourceModuleScope() { AfxSetResourceHandle(m_saved); }
    // A copy would restore the saved module a second time, at the end of its own life, and could
    // undo a later switch.
    ResourceModuleScope(const ResourceModuleScope&) = delete;
    ResourceModuleScope& operator=(const ResourceModuleScope&) = delete;

private:
    HINSTANCE m_saved;
};

// Reaches the renderer's parameters to draw a caption image with other margins.
struct RendererParamsAccess : CVizoControlRenderer {
    // The reference is live: what the caller writes stays in the renderer until the old values are
    // written back, as DrawNcCaption does after its draw.
    static CVizoControlRendererParams& Of(CVizoControlRenderer& r)
    {
        return static_cast<RendererParamsAccess&>(r).m_Params;
    }
};

// Null and the small values up to 32 count as no module, so they are neither freed nor taken for a
// loaded style.
BOOL IsModuleHandle(HINSTANCE h)
{
    return reinterpret_cast<UINT_PTR>(h) > 32;
}

} // namespace

// Gives null both when no manager is active and when the active one is another look. IsKindOf also
// accepts classes derived from this one.
CVizoVisualManager2007* CVizoVisualManager2007::Active2007()
{
    CVizoVisualManagerBase* p = CVizoVisualManagerBase::GetActive();
    return p != nullptr && p->IsKindOf(RUNTIME_CLASS(CVizoVisualManager2007)) ? static_cast<CVizoVisualManager2007*>(p)
                                                                              : nullptr;
}

// CleanStyle calls this for each context category, because these renderers and caches are not in
// the ForEach lists below.
void CVizoVisualManager2007::XRibbonContextCategory::CleanUp()
{
    m_ctrlCaption.CleanUp();
    m_ctrlBack.CleanUp();
    m_ctrlTab.CleanUp();
    m_ctrlBtnDefault.CleanUp();
    m_cacheBack.Clear();
    m_cacheBtnDefault.Clear();
}

CVizoVisualManager2007::CVizoVisualManager2007() = default;

CVizoVisualManager2007::~CVizoVisualManager2007()
{
    // The style outlives the manager: the next one loads it again.
    const int nStyle = Style_;
    // Sets Style_ back to VS2007_LunaBlue along with dropping the module, which is why the style
    // is copied before this call and put back after it.
    CleanUpStyleResource();
    Style_ = nStyle;
    if (VIZOIsGlobalDataBuilt() && AfxGetResourceHandle() != nullptr)
        CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack, static_cast<COLORREF>(-1));
}

// ---- class-wide style ----

CString CVizoVisualManager2007::GetStyleResourceID(int nStyle)
{
    // The order of the entries is the numbering of the styles: 1 gives
    // BLACK_IDX_ZUZ_OFFICE2007_STYLE, 3 gives SILVER_IDX_ZUZ_OFFICE2007_STYLE. Moving an entry
    // would load another style's sheet.
    static const LPCTSTR prefixes[] = {L"BLUE_", L"BLACK_", L"AQUA_", L"SILVER_"};
    // The range test keeps a style number outside 0 to 3 from indexing past the four prefixes.
    CString name = nStyle >= 0 && nStyle < 4 ? prefixes[nStyle] : L"";
    return name + L"IDX_ZUZ_OFFICE2007_STYLE";
}

CString CVizoVisualManager2007::MakeResourceID(LPCTSTR lpszID)
{
    return ImageIdPrefix.IsEmpty() ? CString(lpszID) : ImageIdPrefix + lpszID;
}

// Works in two ways. With no 2007 manager active it only records the number, unchecked, and a
// later OnUpdateSystemColors does the load. With one active it finds the module first and loads at
// once. TRUE therefore does not prove that a sheet exists.
BOOL CVizoVisualManager2007::SetStyle(int nStyle)
{
    if (Active2007() == nullptr) {
        Style_ = nStyle;
        return TRUE;
    }
    // The handle test matters when OnUpdateSystemColors passes Style_ itself: the number is equal
    // then, but with no module yet the lookup must still go on.
    if (nStyle == Style_ && IsModuleHandle(ResourceHandle))
        return TRUE;
    const CString name = GetStyleResourceID(nStyle);
    HINSTANCE hModule = PlatformFindResourceHandle(name, L"STYLE_XML");
    // The module is asked again for the sheet itself, so a handle that lacks it counts as a
    // failure. Nothing has been released at this point, and a failed switch keeps the current
    // style.
    if (hModule == nullptr || ::FindResourceW(hModule, name, L"STYLE_XML") == nullptr)
        return FALSE;
    // Must come before the next two lines. It resets Style_, and it makes ResourceHandle null,
    // without which SetResourceHandle would see no change and skip the reload when both styles lie
    // in the same module.
    CleanUpStyleResource();
    // Set before the handle, because SetResourceHandle runs OnUpdateSystemColors, which builds the
    // sheet's name from Style_.
    Style_ = nStyle;
    SetResourceHandle(hModule);
    return TRUE;
}

// Changing the handle reloads the active 2007 manager before this returns; passing the same handle
// again reloads nothing.
void CVizoVisualManager2007::SetResourceHandle(HINSTANCE hinstRes)
{
    // Cleared even when the handle stays the same. A caller that wants CleanUpStyleResource to
    // free the library has to set the flag after this call.
    AutoFreeResource = FALSE;
    if (hinstRes == ResourceHandle)
        return;
    ResourceHandle = hinstRes;
    if (CVizoVisualManager2007* pActive = Active2007())
        pActive->OnUpdateSystemColors();
}

// Drops the module, the style number and the prefix, but not the images and colours already
// loaded, which are left to CleanStyle. A caller that needs the style number must save it first.
void CVizoVisualManager2007::CleanUpStyleResource()
{
    // Nothing in the toolkit sets the flag; kept for a caller that loads a
    // style library itself.
    if (AutoFreeResource && IsModuleHandle(ResourceHandle))
        ::FreeLibrary(ResourceHandle);
    ResourceHandle = nullptr;
    Style_ = VS2007_LunaBlue;
    ImageIdPrefix.Empty();
}

// The drawing conditions are tested on each call, beside m_bLoaded, so a display that has gone to
// high contrast or to 8 bits per pixel is refused even while a style is still loaded.
BOOL CVizoVisualManager2007::CanDrawImage() const
{
    if (!VIZOIsGlobalDataBuilt())
        return FALSE;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    return gd.m_nBitsPerPixel > 8 && !gd.m_bIsBlackHighContrast && !gd.m_bIsWhiteHighContrast && m_bLoaded;
}

// ---- life cycle ----

template <class F> void CVizoVisualManager2007::ForEachRenderer(F f)
{
    // CleanStyle reaches the renderers through this list, so one that is added to the class but
    // not here would keep its old image across a change of style.
    CVizoControlRenderer* singles[] = {
        &m_ctrlStatusBarBack, &m_ctrlStatusBarBack_Ext, &m_ctrlComboBoxBtn, &m_ctrlMainBorder,
        &m_ctrlMDIChildBorder, &m_ctrlDialogBorder, &m_ctrlMainBorderCaption, &m_ctrlMainBorderAppCaption,
        &m_ctrlPopupBorder, &m_ctrlPopupResizeBar, &m_ctrlMenuBarBtn, &m_ctrlMenuItemBack, &m_ctrlMenuItemShowAll,
        &m_ctrlMenuButtonBorder, &m_ctrlToolBarBtn, &m_ctrlTaskScrollBtn, &m_ctrlTabDotEllipse, &m_ctrlTabDotRect,
        &m_ctrlOutlookWndBar, &m_ctrlOutlookWndPageBtn, &m_ctrlOutlookWndSplitter, &m_ctrlRibbonCaptionQA,
        &m_ctrlRibbonCaptionQA_Glass, &m_ctrlRibbonCategoryBack, &m_ctrlRibbonCategoryTab,
        &m_ctrlRibbonCategoryTabSep, &m_ctrlRibbonPanelBack_T, &m_ctrlRibbonPanelBack_B, &m_ctrlRibbonPanelQAT,
        &m_ctrlRibbonMainPanel, &m_ctrlRibbonMainPanelBorder, &m_ctrlRibbonBtnMainPanel, &m_ctrlRibbonBtnGroup_S,
        &m_ctrlRibbonBtnGroup_F, &m_ctrlRibbonBtnGroup_M, &m_ctrlRibbonBtnGroup_L, &m_ctrlRibbonBtnLaunch,
        &m_ctrlRibbonBtnMain, &m_ctrlRibbonBtnDefault, &m_ctrlRibbonBtnDefaultIcon, &m_ctrlRibbonBtnDefaultQATIcon,
        &m_ctrlRibbonBtnDefaultQAT, &m_ctrlRibbonBtnCheck, &m_ctrlRibbonBtnRadio, &m_ctrlRibbonBtnPush,
        &m_ctrlRibbonBtnGroup, &m_ctrlRibbonBtnStatusPane, &m_ctrlRibbonSliderThumb, &m_ctrlRibbonSliderBtnPlus,
        &m_ctrlRibbonSliderBtnMinus, &m_ctrlRibbonProgressBack, &m_ctrlRibbonProgressNormal,
        &m_ctrlRibbonProgressNormalExt, &m_ctrlRibbonProgressInfinity, &m_ctrlRibbonProgressBackV,
        &m_ctrlRibbonProgressNormalV, &m_ctrlRibbonProgressNormalExtV, &m_ctrlRibbonProgressInfinityV,
        &m_ctrlRibbonBorder_QAT, &m_ctrlRibbonBorder_Floaty, &m_ctrlRibbonBorder_Panel, &m_ctrlRibbonKeyTip,
        &m_ctrlRibbonComboBoxBtn, &m_ctrlRibbonContextPanelBack_T, &m_ctrlRibbonContextPanelBack_B,
        &m_ctrlRibbonContextSeparator, &m_ctrlCalculatorBtn};
    for (CVizoControlRenderer* r : singles)
        f(*r);
    for (int i = 0; i < 2; ++i) {
        for (CVizoControlRenderer* r :
             {&m_SysBtnBack[i], &m_SysBtnBackC[i], &m_ctrlMenuHighlighted[i], &m_ctrlMenuScrollBtn[i],
              &m_ctrlTab3D[i], &m_ctrlTabFlat[i], &m_ctrlRibbonCategoryBtnPage[i], &m_ctrlRibbonBtnGroupMenu_F[i],
              &m_ctrlRibbonBtnGroupMenu_M[i], &m_ctrlRibbonBtnGroupMenu_L[i], &m_ctrlRibbonBtn[i],
              &m_ctrlRibbonBtnMenuH[i], &m_ctrlRibbonBtnMenuV[i]})
            f(*r);
        // The scroll bar renderers are two by two, hence the inner loop; the others above have one
        // index.
        for (int j = 0; j < 2; ++j)
            for (CVizoControlRenderer* r : {&m_ctrlScrollBar_Back[i][j], &m_ctrlScrollBar_Item[i][j],
                                            &m_ctrlScrollBar_ThumbBack[i][j], &m_ctrlScrollBar_ThumbIcon[i][j]})
                f(*r);
    }
    for (CVizoControlRenderer& r : m_ctrlSliderThumb)
        f(r);
    for (CVizoControlRenderer& r : m_ctrlRibbonBtnPalette)
        f(r);
    for (CVizoControlRenderer& r : m_ctrlRibbonSliderThumbA)
        f(r);
}

template <class F> void CVizoVisualManager2007::ForEachImages(F f)
{
    for (CVizoToolBarImages* p : {&m_ToolBarGripper, &m_ToolBarTear, &m_StatusBarPaneBorder, &m_StatusBarSizeBox,
                                  &m_PopupResizeBar_HV, &m_PopupResizeBar_HVT, &m_PopupResizeBar_V,
                                  &m_MenuItemMarkerC, &m_MenuItemMarkerR, &m_MenuItemMarkerPin,
                                  &m_RibbonPanelSeparator, &m_RibbonBtnLaunchIcon, &m_RibbonBtnDefaultImage})
        f(*p);
    // DrawNcBtn takes index 0 for normal caption buttons and index 1 for small ones or for a
    // rectangle too tight for the first set.
    for (int i = 0; i < 2; ++i)
        for (CVizoToolBarImages* p :
             {&m_SysBtnClose[i], &m_SysBtnRestore[i], &m_SysBtnMaximize[i], &m_SysBtnMinimize[i], &m_SysBtnHelp[i]})
            f(*p);
}

// The caches have to be emptied together with the renderers, or bitmaps of the previous style
// could still be drawn after a reload.
template <class F> void CVizoVisualManager2007::ForEachCache(F f)
{
    for (CVizoBitmapCache* p : {&m_cacheRibbonContextPanelBack_T, &m_cacheRibbonContextPanelBack_B,
                                &m_cacheRibbonCategoryBack, &m_cacheRibbonPanelBack_T, &m_cacheRibbonPanelBack_B,
                                &m_cacheRibbonBtnDefault, &m_cacheRibbonBtnGroup_S, &m_cacheRibbonBtnGroup_F,
                                &m_cacheRibbonBtnGroup_M, &m_cacheRibbonBtnGroup_L})
        f(*p);
    for (int i = 0; i < 2; ++i)
        for (CVizoBitmapCache* p :
             {&m_cacheRibbonBtnGroupMenu_F[i], &m_cacheRibbonBtnGroupMenu_M[i], &m_cacheRibbonBtnGroupMenu_L[i]})
            f(*p);
}

// Takes the manager back to its unloaded state. It is safe to repeat, since it clears or
// overwrites without relying on an earlier load, and OnUpdateSystemColors runs it before anything
// else.
void CVizoVisualManager2007::CleanStyle()
{
    ForEachRenderer([](CVizoControlRenderer& r) { r.CleanUp(); });
    ForEachImages([](CVizoToolBarImages& images) { images.Clear(); });
    ForEachCache([](CVizoBitmapCache& cache) { cache.Clear(); });
    for (XRibbonContextCategory& category : m_ctrlRibbonContextCategory)
        category.CleanUp();

    // kNone marks a colour that the sheet has not given. A style colour missing from these resets
    // could carry the previous style's value into a sheet that does not mention it.
    COLORREF* const noColour[] = {
        &m_clrEditBorder, &m_clrEditBorderDisabled, &m_clrEditBorderHighlighted, &m_clrEditSelection,
        &m_clrComboBorder, &m_clrComboBorderDisabled, &m_clrComboBorderPressed, &m_clrComboBorderHighlighted,
        &m_clrComboBtnStart, &m_clrComboBtnFinish, &m_clrComboBtnBorder, &m_clrComboBtnStartDisabled,
        &m_clrComboBtnFinishDisabled, &m_clrComboBtnBorderDisabled, &m_clrComboBtnStartPressed,
        &m_clrComboBtnFinishPressed, &m_clrComboBtnBorderPressed, &m_clrComboBtnStartHighlighted,
        &m_clrComboBtnFinishHighlighted, &m_clrComboBtnBorderHighlighted, &m_clrComboSelection,
        &m_clrHeaderNormalText, &m_clrHeaderHighlightedText, &m_clrHeaderPressedText, &m_clrTabTextActive,
        &m_clrTabTextInactive, &m_clrTabTextHighlighted, &m_clrTab3DTextActive, &m_clrTab3DTextInactive,
        &m_clrTab3DTextHighlighted, &m_clrTabFlatTextActive, &m_clrTabFlatTextInactive,
        &m_clrTabFlatTextHighlighted, &m_clrRibbonKeyTipTextNormal, &m_clrRibbonKeyTipTextDisabled,
        &m_clrRibbonHyperlinkInactive, &m_clrRibbonHyperlinkActive, &m_clrRibbonStatusbarHyperlinkInactive,
        &m_clrRibbonStatusbarHyperlinkActive, &m_clrDlgBackground, &m_clrDlgButtonsArea, &m_clrMenuGroupText,
        &m_clrAppCaptionActiveStart, &m_clrAppCaptionActiveFinish, &m_clrRibbonCategoryTextActive};
    for (COLORREF* p : noColour)
        *p = kNone;
    std::fill(std::begin(m_clrTab3DFace), std::end(m_clrTab3DFace), kUnset);
    std::fill(std::begin(m_clrTabFlatFace), std::end(m_clrTabFlatFace), kUnset);
    m_clrRibbonMainPanelBkgnd = kUnset;

    // DeleteObject on a wrapper with nothing attached merely returns FALSE, so the first run,
    // before any load, needs no special case.
    for (CBrush* br : {&m_brMainClientArea, &m_brMenuGroupBackground, &m_brDlgBackground, &m_brRibbonMainPanelBkgnd,
                       &m_brDlgButtonsArea})
        br->DeleteObject();
    for (int i = 0; i < 2; ++i) {
        m_penTabFlatInner[i].DeleteObject();
        m_penTabFlatOuter[i].DeleteObject();
    }
    m_penSeparator2.DeleteObject();
    m_penSeparatorLight.DeleteObject();
    m_fontCaption.DeleteObject();

    const COLORREF today[] = {RGB(247, 208, 112), RGB(251, 230, 148), RGB(239, 155, 30), RGB(250, 224, 139)};
    // Copies four values, so the target array must have room for at least four.
    std::copy(std::begin(today), std::end(today), m_clrPlannerTodayCaption);
    m_clrPlannerTodayBorder = RGB(238, 147, 17);
    const BOOL built = VIZOIsGlobalDataBuilt();
    // These defaults follow the system colours. Without the global data they are left as they are,
    // and so are the pen and the calculator text colours.
    if (built) {
        const CVizoGlobalData& gd = VIZOGetGlobalData();
        m_clrPlannerNcArea = gd.m_clrBtnFace;
        m_clrPlannerNcLine = gd.m_clrBtnShadow;
        m_clrPlannerNcText = gd.m_clrBtnText;
        m_clrCaptionBarText = m_clrCaptionBarTextMessage = gd.m_clrWindow;
        RemakePen(m_penGridSeparator, gd.m_clrBarShadow);
        m_clrGridLeftOffset = gd.m_clrBarFace;
        std::fill(std::begin(m_clrCalculatorBtnText), std::end(m_clrCalculatorBtnText), gd.m_clrBtnFace);
    }
    m_ToolTipParams = CVizoToolTipParams();
    m_bToolTipParams = FALSE;
    m_GridColors = VIZO_GRID_COLOR_DATA();
    m_pNcPaintWnd = nullptr;
    // OnUpdateSystemColors relies on this being FALSE until a parse succeeds: a load that ends
    // early then leaves CanDrawImage refusing.
    m_bLoaded = FALSE;
}

// This can enter itself once. With a null ResourceHandle the outer call runs SetStyle, which sets
// the handle, and SetResourceHandle calls back here; the inner call finds the handle set and does
// the load. The outer call then sees m_bLoaded and stops, so the sheet is not parsed twice.
void CVizoVisualManager2007::OnUpdateSystemColors()
{
    // 1.-2.
    CleanStyle();
    // Runs after the cleaning and before the parse, so that what the sheet sets comes on top of
    // what the base class sets.
    CVizoVisualManager2003::OnUpdateSystemColors();
    // 3.
    if (!VIZOIsGlobalDataBuilt())
        return;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // Each of these returns leaves m_bLoaded FALSE, so no style images are used and the base
    // class's colours stand.
    if (gd.m_bIsWindows9x || !gd.m_bIsOSAlphaBlendingSupport || gd.m_bIsBlackHighContrast ||
        gd.m_bIsWhiteHighContrast || gd.m_nBitsPerPixel <= 8)
        return;
    // 4.
    m_nPopupMenuBorderSize = 1;
    // 5.
    if (ResourceHandle == nullptr)
        SetStyle(Style_);
    // With the module found, the call above came back here and loaded.
    if (m_bLoaded)
        return;
    // Lasts to the end of the function, so resource lookups made during the parse also go to the
    // style's module. If SetStyle found none, the handle is null and the present module stays in
    // use.
    ResourceModuleScope scope(ResourceHandle);
    // 6.
    CVizoTagManager doc;
    if (!doc.LoadFromResource(GetStyleResourceID(Style_), L"STYLE_XML"))
        return;
    // 7.-8.
    m_nType = 20;
    CString style;
    // A sheet without a STYLE tag is not parsed and leaves the manager unloaded, just like a
    // missing sheet.
    if (doc.ExtractTag(L"STYLE", style)) {
        CVizoTagManager tm(style);
        m_bLoaded = ParseStyleXML(tm);
    }
}

// FALSE for a missing window, and for a frame whose ribbon has taken over the caption under
// composition. An ordinary frame without a ribbon gives TRUE.
BOOL CVizoVisualManager2007::IsFrameRibbonCaption(CWnd* pFrameWnd)
{
    if (pFrameWnd == nullptr || pFrameWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // Only under composition does a ribbon that replaces the caption take
    // the caption over; composition stays off on this system.
    const BOOL bComposition = VIZOIsGlobalDataBuilt() && VIZOGetGlobalData().IsDwmCompositionEnabled();
    if (bComposition && IsDwmCompositionEnabled() && VizoFrameCaptionNeighbour::Get().IsRibbonCaption(pFrameWnd))
        return FALSE;
    return TRUE;
}

// ---- separators and caption helpers ----

void CVizoVisualManager2007::DrawSeparator(CDC* pDC, const CRect& rect, CPen& pen1, CPen& pen2, BOOL bHorizontal)
{
    if (pDC == nullptr)
        return;
    // The separator is two parallel lines one pixel apart: pen1 draws the upper or left one, pen2
    // the one after it.
    CPoint a1, a2, b1, b2;
    if (bHorizontal) {
        // For a rectangle with top 10 and height 7 this is 10 + 3 - 1 = 12, so the pair lies on
        // rows 12 and 13, around the middle.
        const int y = rect.top + rect.Height() / 2 - 1;
        a1 = CPoint(rect.left, y), a2 = CPoint(rect.right, y);
        b1 = CPoint(rect.left, y + 1), b2 = CPoint(rect.right, y + 1);
    } else {
        const int x = rect.left + rect.Width() / 2 - 1;
        a1 = CPoint(x, rect.top), a2 = CPoint(x, rect.bottom);
        b1 = CPoint(x + 1, rect.top), b2 = CPoint(x + 1, rect.bottom);
    }
    // Plain GDI lines do not set the alpha channel that glass needs, so only the colours are taken
    // from the pens and the draw manager draws the lines.
    if (VIZOIsGlobalDataBuilt() && VIZOGetGlobalData().m_bIsDrawOnGlass) {
        CVizoDrawManager dm(*pDC);
        // Zeroed first, so a pen that was never created yields colour 0, black, and its line is
        // still drawn here; the GDI path below leaves such a line out.
        LOGPEN lp1{}, lp2{};
        if (pen1.GetSafeHandle() != nullptr)
            pen1.GetLogPen(&lp1);
        if (pen2.GetSafeHandle() != nullptr)
            pen2.GetLogPen(&lp2);
        dm.DrawLine(a1.x, a1.y, a2.x, a2.y, lp1.lopnColor);
        dm.DrawLine(b1.x, b1.y, b2.x, b2.y, lp2.lopnColor);
        return;
    }
    for (auto [pen, p1, p2] : {std::tuple{&pen1, a1, a2}, std::tuple{&pen2, b1, b2}}) {
        // Selecting a pen without a handle fails, and the line would then be drawn with whatever
        // pen the DC already holds.
        if (pen->GetSafeHandle() == nullptr)
            continue;
        CPen* pOld = pDC->SelectObject(pen);
        pDC->MoveTo(p1);
        // LineTo leaves out its end point, so the line stops one pixel before rect.right or
        // rect.bottom.
        pDC->LineTo(p2);
        pDC->SelectObject(pOld);
    }
}

void CVizoVisualManager2007::DrawMenuSeparator(CDC* pDC, const CRect& rect, BOOL bHorizontal)
{
    // CleanStyle deletes m_penSeparator2, so until that pen is made again the second line is
    // simply missing off glass.
    DrawSeparator(pDC, rect, m_separatorPen, m_penSeparator2, bHorizontal);
}

// Picks the image set, draws a background only for a non-zero state, then centres the glyph over
// it. The result is 0 on every path and tells the caller nothing.
int CVizoVisualManager2007::DrawNcBtn(CDC* pDC, const CRect& rect, UINT nButton, int nState, BOOL bSmall,
                                      BOOL bActive, BOOL bRibbon, BOOL bEnabled)
{
    if (pDC == nullptr)
        return 0;
    const CVizoGlobalData* pgd = VIZOIsGlobalDataBuilt() ? &VIZOGetGlobalData() : nullptr;
    const double s = pgd != nullptr && pgd->m_bIsDPIScalingEnabled ? pgd->GetDPIScale() : 1.0;
    // 2.
    int set = bSmall ? 1 : 0;
    if (set == 0) {
        // Even a normal button falls back to the small set when the large glyph does not fit
        // between the background's corners. Width 25 with corners of 3 and 3 leaves 19: a 13-pixel
        // glyph at scale 1.5 truncates to 19 and fits, at 1.75 it needs 22 and set becomes 1.
        const CSize glyph = m_SysBtnRestore[0].GetImageSize();
        const CRect& corners = m_SysBtnBack[0].GetParams().m_rectCorners;
        const int w = rect.Width() - corners.left - corners.right;
        const int h = rect.Height() - corners.top - corners.bottom;
        if (w < static_cast<int>(glyph.cx * s) || h < static_cast<int>(glyph.cy * s))
            set = 1;
    }
    // 3.
    CVizoToolBarImages* pGlyphs = nullptr;
    // Another code leaves pGlyphs null: the background can still be drawn, but the function ends
    // before the glyph.
    switch (nButton) {
    case 0xF060: pGlyphs = &m_SysBtnClose[set]; break;
    case 0xF020: pGlyphs = &m_SysBtnMinimize[set]; break;
    case 0xF030: pGlyphs = &m_SysBtnMaximize[set]; break;
    case 0xF120: pGlyphs = &m_SysBtnRestore[set]; break;
    case 0xF180: pGlyphs = &m_SysBtnHelp[set]; break;
    default: break;
    }
    // 4.-5.
    int row = 0;
    // A non-zero state wins over an inactive or disabled button. State 1 takes background image 1
    // and glyph row 2; another non-zero state takes image 0 and row 1. Row 3 is for inactive or
    // disabled, and row 0 for the rest.
    if (nState != 0) {
        CVizoControlRenderer* pBack = &m_SysBtnBack[set];
        // m_nType is set to 20 before the sheet is parsed, so ribbon buttons take this background
        // unless the parse changes the type.
        if (m_nType > 19 && bRibbon)
            pBack = &m_ctrlRibbonBtn[0];
        else if (nButton == 0xF060 && m_SysBtnBackC[set].IsValid())
            pBack = &m_SysBtnBackC[set];
        pBack->Draw(pDC, rect, nState == 1 ? 1 : 0, 255);
        row = nState == 1 ? 2 : 1;
    } else if (!bActive || !bEnabled) {
        row = 3;
    }
    // 6.
    if (pGlyphs == nullptr || pGlyphs->GetCount() == 0)
        return 0;
    const CSize size = pGlyphs->GetImageSize();
    if (size.cx <= 0 || size.cy <= 0)
        return 0;
    CSize target(size);
    if (s != 1.0) {
        target = CSize(static_cast<int>(size.cx * s), static_cast<int>(size.cy * s));
        // One factor for both directions keeps the glyph's proportions. A 20 by 20 glyph at scale
        // 2 wants 40 by 40; in a 30 by 20 rectangle k is min(0.75, 0.5) = 0.5, which gives 20 by
        // 20. At scale 1 the glyph is not shrunk.
        if (target.cx > rect.Width() || target.cy > rect.Height()) {
            const double k = std::min(static_cast<double>(rect.Width()) / target.cx,
                                      static_cast<double>(rect.Height()) / target.cy);
            target = CSize(static_cast<int>(target.cx * k), static_cast<int>(target.cy * k));
        }
    }
    const CRect dest(CPoint(rect.left + (rect.Width() - target.cx) / 2, rect.top + (rect.Height() - target.cy) / 2),
                     target);
    // The source rectangle is in unscaled image pixels, with the state rows stacked downwards: at
    // a glyph height of 13, row 2 starts at 26. Stretching to dest does the scaling.
    pGlyphs->DrawEx(pDC, dest, 0, CVizoToolBarImages::ImageAlignHorzStretch,
                    CVizoToolBarImages::ImageAlignVertStretch, CRect(CPoint(0, row * size.cy), size), 255);
    return 0;
}

// rect is changed for the caller: after drawing it spans only the text, cut to the width given. On
// an early return it is untouched. The last colour argument is ignored; the colours come from the
// style.
void CVizoVisualManager2007::DrawNcText(CDC* pDC, CRect& rect, const CString& strTitle,
                                        const CString& strDocument, BOOL bPrefix, BOOL bActive, BOOL bIsRTL,
                                        BOOL bTextCenter, BOOL bGlass, int nGlassGlowSize, COLORREF)
{
    // 1.
    if (pDC == nullptr || (strTitle.IsEmpty() && strDocument.IsEmpty()) || rect.Width() <= 0)
        return;
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldText = pDC->GetTextColor();
    // 2.
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    // This affects only the reading order inside one text; which part goes to which side is worked
    // out further down.
    if (bIsRTL)
        format |= DT_RTLREADING;
    // 3. The document part in the frame's caption colour; the title part in
    // the application part's.
    const COLORREF clrTitle = GetFrameCaptionTextColor(m_pNcPaintWnd, bActive);
    const COLORREF clrDocument = bActive ? m_clrAppCaptionActiveText : m_clrAppCaptionInactiveText;
    const auto draw = [&](const CString& text, CRect r, COLORREF clr) {
        // Also drops a part that has been squeezed out: when the first text takes the whole width,
        // the second one's left edge reaches or passes its right edge.
        if (r.IsRectEmpty() || text.IsEmpty())
            return;
        if (bGlass) {
            OnDrawTextOnGlass(pDC, text, r, format, nGlassGlowSize, clr);
        } else {
            // A part with no colour of its own takes the title's. On glass the colour is handed on
            // as it is, kNone included.
            pDC->SetTextColor(clr == kNone ? clrTitle : clr);
            pDC->DrawText(text, r, format);
        }
    };
    if (strDocument.IsEmpty() || strTitle.IsEmpty()) {
        // 4. Only one part.
        const BOOL titleOnly = strDocument.IsEmpty();
        const CString& text = titleOnly ? strTitle : strDocument;
        const int w = pDC->GetTextExtent(text).cx;
        // Text that is too wide is not centred; it starts at the left edge and ends in an
        // ellipsis.
        if (bTextCenter && w < rect.Width())
            rect.left += (rect.Width() - w) / 2;
        rect.right = std::min<LONG>(rect.left + w, rect.right);
        draw(text, rect, titleOnly ? clrTitle : clrDocument);
    } else {
        // 5.
        const CString& first = bPrefix ? strDocument : strTitle;
        const CString& second = bPrefix ? strTitle : strDocument;
        const COLORREF clrFirst = bPrefix ? clrDocument : clrTitle;
        const COLORREF clrSecond = bPrefix ? clrTitle : clrDocument;
        // The parts are measured apart and no gap is added, so a separator must already be in one
        // of the strings.
        const int w1 = pDC->GetTextExtent(first).cx;
        const int w2 = pDC->GetTextExtent(second).cx;
        if (bTextCenter && w1 + w2 < rect.Width())
            rect.left += (rect.Width() - w1 - w2) / 2;
        // With left 10, right 100 and widths 60 and 80, right stays 100. Read left to right, the
        // first part is then drawn whole from 10 and the second has 70 to 100, shortened with an
        // ellipsis.
        rect.right = std::min<LONG>(rect.left + w1 + w2, rect.right);
        const int a = rect.Width();
        if (!bIsRTL) {
            draw(first, rect, clrFirst);
            draw(second, CRect(rect.left + w1, rect.top, rect.right, rect.bottom), clrSecond);
        } else if (w1 + w2 <= a) {
            // Mirrored order: the first part goes on the right, after the width of the second.
            draw(first, CRect(rect.left + w2, rect.top, rect.right, rect.bottom), clrFirst);
            draw(second, CRect(rect.left, rect.top, rect.left + w2, rect.bottom), clrSecond);
        } else {
            // Too narrow for both, so the first part keeps its place at the right edge. With
            // widths 60 and 80 in 100 it gets the right 60 and the second the left 40. If the
            // first alone needs 100 or more, it gets everything and the second rectangle is empty.
            draw(first, w1 < a ? CRect(rect.left + a - w1, rect.top, rect.right, rect.bottom) : rect, clrFirst);
            draw(second, CRect(rect.left, rect.top, rect.right - w1, rect.bottom), clrSecond);
        }
    }
    pDC->SetTextColor(oldText);
    pDC->SetBkMode(oldMode);
}

// Composes the whole caption in a memory bitmap whose origin is 0, 0 and copies it to pDC in one
// step, so half-drawn stages are not seen. If the DC or the bitmap cannot be made, nothing is
// drawn.
void CVizoVisualManager2007::DrawNcCaption(CDC* pDC, CRect rectCaption, DWORD dwStyle, DWORD dwStyleEx,
                                           const CString& strTitle, const CString& strDocument, HICON hIcon,
                                           BOOL bPrefix, BOOL bActive, BOOL bTextCenter, const CObList&)
{
    if (pDC == nullptr || rectCaption.IsRectEmpty())
        return;
    // 1.
    const BOOL bToolWindow = (dwStyleEx & WS_EX_TOOLWINDOW) != 0;
    const int captionMetric = ::GetSystemMetrics(bToolWindow ? SM_CYSMCAPTION : SM_CYCAPTION);
    const int border = ::GetSystemMetrics((dwStyle & WS_THICKFRAME) ? SM_CYSIZEFRAME : SM_CYFIXEDFRAME);
    const BOOL bMaximized = (dwStyle & WS_MAXIMIZE) != 0;
    // 2.
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(pDC))
        return;
    CBitmap bmp;
    if (!bmp.CreateCompatibleBitmap(pDC, rectCaption.Width(), rectCaption.Height()))
        return;
    // The old bitmap has to be selected back before the end: bmp is destroyed before dcMem, and
    // GDI does not delete a bitmap that is still selected into a DC.
    CBitmap* pOldBmp = dcMem.SelectObject(&bmp);
    CRect rect(CPoint(0, 0), rectCaption.Size());
    // 3.
    CVizoControlRenderer& image = m_ctrlMainBorderAppCaption;
    const int count = image.IsValid() ? CVizoBitmapCache::GetRendererImageCount(image) : 0;
    // With a caption metric of 23 and a border of 4, a height of 26 is short and 27 is not.
    const BOOL bShort = rect.Height() - border < captionMetric;
    const BOOL bDialog = count > 4 && bShort && m_pNcPaintWnd != nullptr &&
                         (m_pNcPaintWnd->IsKindOf(RUNTIME_CLASS(CDialog)));
    // The images come in pairs, active then inactive: 0 and 1 normal, 2 and 3 short, 4 and 5 for
    // dialogs. The count tests fall back to the normal pair when the image has too few.
    int index = bDialog ? 4 : (bShort && count > 2 ? 2 : 0);
    if (!bActive)
        ++index;
    // 4.
    if (image.IsValid()) {
        if (bDialog) {
            // The margins are changed for this one draw and must be put back, because the same
            // renderer draws the other captions with its own margins.
            CVizoControlRendererParams& params = RendererParamsAccess::Of(image);
            const CRect corners = params.m_rectCorners, sides = params.m_rectSides;
            params.m_rectCorners = params.m_rectSides = CRect(1, 1, 1, 0);
            image.DrawFrame(&dcMem, rect, index, 255);
            params.m_rectCorners = corners;
            params.m_rectSides = sides;
        } else if (m_nType > 19) {
            CRect r = rect;
            // Moves the image down past the border that lies off screen when maximised; its lowest
            // rows fall outside the bitmap.
            if (bMaximized)
                r.OffsetRect(0, border);
            image.Draw(&dcMem, r, index, 255);
        } else {
            // For the lower types the gradient is laid between the side margins first and the
            // image's frame goes over it. In the opposite order the gradient would cover the
            // frame.
            const CRect& sides = image.GetParams().m_rectSides;
            CRect inner(rect.left + sides.left, rect.top, rect.right - sides.right, rect.bottom);
            const COLORREF start = bActive ? m_clrAppCaptionActiveStart : m_clrAppCaptionInactiveStart;
            const COLORREF finish = bActive ? m_clrAppCaptionActiveFinish : m_clrAppCaptionInactiveFinish;
            CVizoDrawManager(dcMem).Fill4ColorsGradient(inner, start, finish, finish, start, FALSE, 50);
            image.DrawFrame(&dcMem, rect, index, 255);
        }
    }
    if (bDialog) {
        // 6.
        CRect inside(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom);
        // Leaves a one-pixel edge of the caption image at the left, top and right. This path draws
        // neither icon nor title.
        dcMem.FillRect(inside, &GetDialogBackgroundBrush(m_pNcPaintWnd));
    } else {
        // 5. The caption buttons are the frame painting's (it passes them
        // with their states); the icon and the text are drawn here.
        // A maximised caption is raised by the border over the window's own
        // top border, which lies off screen: icon and text keep to the part
        // below both.
        const int top = rect.top + (bMaximized ? 2 * border : 0);
        int x = rect.left + 2;
        if (hIcon != nullptr && !bToolWindow) {
            const CSize icon(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
            const int left = rect.left + 2 + (bMaximized ? border : 0);
            ::DrawIconEx(dcMem.GetSafeHdc(), left, top + (rect.bottom - top - icon.cy) / 2, hIcon, icon.cx, icon.cy,
                         0, nullptr, DI_NORMAL);
            // With a 16-pixel icon and a border of 4, the text starts at 2 + 16 + 4 = 22 normally
            // and at 6 + 16 + 4 = 26 when maximised.
            x = left + icon.cx + (bMaximized ? border : 4);
        }
        CRect rectText(x, top, rect.right - 1, rect.bottom);
        if ((!strTitle.IsEmpty() || !strDocument.IsEmpty()) && rectText.Width() > 0) {
            // The font must be selected before the call, since DrawNcText measures both parts with
            // the font of the DC it is given.
            CFont* pOldFont = dcMem.SelectObject(GetFrameCaptionFont());
            DrawNcText(&dcMem, rectText, strTitle, strDocument, bPrefix, bActive,
                       (dwStyleEx & WS_EX_LAYOUTRTL) != 0, bTextCenter, FALSE, 0, kNone);
            dcMem.SelectObject(pOldFont);
        }
    }
    pDC->BitBlt(rectCaption.left, rectCaption.top, rectCaption.Width(), rectCaption.Height(), &dcMem, 0, 0,
                SRCCOPY);
    dcMem.SelectObject(pOldBmp);
}

// The old pen is deleted first because a CPen can hold only one handle, and creating over an
// attached one asserts in debug builds. The pen must not be selected into a DC at this moment.
void CVizoVisualManager2007::RemakePen(CPen& pen, COLORREF clr)
{
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, clr);
}

// Same order and same condition as RemakePen, for a solid brush.
void CVizoVisualManager2007::RemakeBrush(CBrush& brush, COLORREF clr)
{
    brush.DeleteObject();
    brush.CreateSolidBrush(clr);
}
