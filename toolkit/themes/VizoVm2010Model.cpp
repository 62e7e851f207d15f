// The Office 2010 look: its class-wide style, the load of its documents, the
// VERSION and RIBBON sections that differ from 2007, the copies the
// main-button colour tints and the backstage separators.
#include "VizoVisualManager2010.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoTagManager.h"

#include "Modules.h"
#include "Resources.h"
#include "WinApp.h"

#include <algorithm>

// Loads the colours and images of the look from a style document and hands out copies of the
// main-button images tinted in the chosen colour. OnUpdateSystemColors drives the load: it empties
// everything through CleanStyle, runs the 2003 step, gets a module through SetStyle when there is
// none, and parses the STYLE section. The style number and the module are class-wide, so they can
// be set before a manager exists and are kept when one is destroyed. The tinted copies are made on
// first use and stay valid until CleanStyle or SetMainButtonColor drops them.
IMPLEMENT_DYNCREATE(CVizoVisualManager2010, CVizoVisualManager2007)

int CVizoVisualManager2010::Style2010 = CVizoVisualManager2010::VS2010_Silver;

namespace {

// The style's module as the class library's resource module for one load.
class StyleModuleScope2010 {
public:
    // The handle in force is saved before any change, so the destructor can put it back on each
    // way out of the load, the early return after a document that cannot be read included. A null
    // module changes nothing, and the lookup then uses the module already set.
    explicit StyleModuleScope2010(HINSTANCE hModule) : m_saved(AfxGetResourceHandle())
    {
        if (hModule != nullptr)
            AfxSetResourceHandle(hModule);
    }
    ~StyleModuleScope2010() { AfxSetResourceHandle(m_saved); }
    // A copy would restore the saved handle a second time, at whatever moment the copy died.
    StyleModuleScope2010(const StyleModuleScope2010&) = delete;
    StyleModuleScope2010& operator=(const StyleModuleScope2010&) = delete;

private:
    HINSTANCE m_saved;
};

// Handles up to 32, null among them, do not count as a loaded module.
BOOL IsStyleModule2010(HINSTANCE h)
{
    return reinterpret_cast<UINT_PTR>(h) > 32;
}

// The result of ExtractTag is ignored: a section that is absent is not an error here, and the
// caller goes on with whatever text is left, which starts out empty.
CString Section2010(CVizoTagManager& tm, LPCTSTR lpszTag)
{
    CString text;
    tm.ExtractTag(lpszTag, text);
    return text;
}

} // namespace

void CVizoVisualManager2010::XContextCategoryExtra::CleanUp()
{
    m_ctrlSeparator.CleanUp();
    m_ctrlPanel.CleanUp();
    m_ctrlTabGlow.CleanUp();
    m_cachePanel.Clear();
}

// Null means that no manager is active or that the active one has another look. IsKindOf also
// accepts classes derived from this one, so they share the style and the reload.
CVizoVisualManager2010* CVizoVisualManager2010::Active2010()
{
    CVizoVisualManagerBase* p = CVizoVisualManagerBase::GetActive();
    return p != nullptr && p->IsKindOf(RUNTIME_CLASS(CVizoVisualManager2010)) ? static_cast<CVizoVisualManager2010*>(p)
                                                                              : nullptr;
}

CVizoVisualManager2010::CVizoVisualManager2010()
{
    m_bScenicPanelText = FALSE;
}

CVizoVisualManager2010::~CVizoVisualManager2010()
{
    // Both styles outlive the manager; the module is let go.
    const int nStyle2007 = CVizoVisualManager2007::GetStyle();
    // Both numbers must be read before CleanUpStyleResource, which sets Style2010 back to silver.
    // Without the copy, the next manager would start in silver instead of the style last chosen.
    const int nStyle2010 = Style2010;
    CleanUpStyleResource();
    Style_ = nStyle2007;
    Style2010 = nStyle2010;
}

// ---- class-wide style ----

CString CVizoVisualManager2010::GetStyleResourceID(int nStyle)
{
    // The position in this table is the style number: 1 gives SILVER_IDX_ZUZ_OFFICE2010_STYLE. A
    // number outside 0 to 2 gives the name without a prefix instead of reading past the table.
    static const LPCTSTR prefixes[] = {L"BLUE_", L"SILVER_", L"BLACK_"};
    CString name = nStyle >= 0 && nStyle < 3 ? prefixes[nStyle] : L"";
    return name + L"IDX_ZUZ_OFFICE2010_STYLE";
}

// While no 2010 manager is active only the number is stored, and TRUE does not mean that a
// document was found; the search waits for OnUpdateSystemColors. With an active manager the load
// happens inside this call, by way of SetResourceHandle.
BOOL CVizoVisualManager2010::SetStyle(int nStyle, HINSTANCE hinstRes)
{
    if (Active2010() == nullptr) {
        Style2010 = nStyle;
        return TRUE;
    }
    // The same number alone is not enough to skip the work: with a null handle the search below
    // must still run, and OnUpdateSystemColors relies on that when it passes the current style.
    if (nStyle == Style2010 && IsStyleModule2010(CVizoVisualManager2007::GetResourceHandle()))
        return TRUE;
    const CString name = GetStyleResourceID(nStyle);
    // A module handed in is asked first, then the chain of modules.
    HINSTANCE hModule = hinstRes;
    if (hModule == nullptr || ::FindResourceW(hModule, name, L"STYLE_XML") == nullptr)
        hModule = PlatformFindResourceHandle(name, L"STYLE_XML");
    // The module from the chain is checked as well. Up to here nothing has been changed, so a
    // failure leaves the current style and module in use.
    if (hModule == nullptr || ::FindResourceW(hModule, name, L"STYLE_XML") == nullptr)
        return FALSE;
    // The order matters: the clean-up resets Style2010 to silver, so the new number is stored
    // after it, and SetResourceHandle comes last because the reload it starts builds the document
    // name from Style2010.
    CleanUpStyleResource();
    Style2010 = nStyle;
    SetResourceHandle(hModule);
    return TRUE;
}

// An unchanged handle ends the call before any reload, so only a different module makes the active
// manager read its document again. Without an active manager the handle is just kept for the next
// load.
void CVizoVisualManager2010::SetResourceHandle(HINSTANCE hinstRes)
{
    AutoFreeResource = FALSE;
    if (hinstRes == ResourceHandle)
        return;
    ResourceHandle = hinstRes;
    if (CVizoVisualManager2010* pActive = Active2010())
        pActive->OnUpdateSystemColors();
}

// Style2010 ends up as silver whatever it was. A caller that wants to keep the style has to save
// it first, as the destructor does, or set it afterwards, as SetStyle does.
void CVizoVisualManager2010::CleanUpStyleResource()
{
    CVizoVisualManager2007::CleanUpStyleResource();
    Style2010 = VS2010_Silver;
}

// ---- life cycle ----

void CVizoVisualManager2010::CleanStyle()
{
    m_RibbonBtnMinimizeIcon.Clear();
    for (CVizoToolBarImages* p : {&m_RibbonBackstageViewIcon, &m_RibbonBackstageListIcon,
                                  &m_RibbonBackstageSeparatorH, &m_RibbonBackstageSeparatorV})
        p->Clear();
    // The tinted copies have to go along with their sources: MainButtonRenderer and
    // BackstageRenderer reuse a copy as long as it is valid, and would go on drawing the images of
    // the previous style.
    for (CVizoControlRenderer* r :
         {&m_ctrlRibbonCategoryTabFrame, &m_ctrlRibbonPanelBackFull, &m_ctrlRibbonBtnGroupSeparator,
          &m_ctrlRibbonBackstageBtnNormal, &m_ctrlRibbonBackstageBtnView, &m_ctrlRibbonBackstagePanelBack,
          &m_ctrlRibbonBackstageBtnPush, &m_ctrlRibbonBtnMainTinted, &m_ctrlRibbonBackstageBtnNormalTinted,
          &m_ctrlRibbonBackstageBtnViewTinted})
        r->CleanUp();
    // kNone marks a colour that has not been read yet, so that no value of an earlier document
    // survives a load that fails.
    m_clrRibbonBackstageText = m_clrRibbonBackstageTextHighlighted = kNone;
    m_clrRibbonBackstageTextActive = m_clrRibbonBackstageTextDisabled = kNone;
    m_cacheRibbonPanelBack.Clear();
    for (XContextCategoryExtra& extra : m_ContextCategoryExtra)
        extra.CleanUp();
    CVizoVisualManager2007::CleanStyle();
}

// Can be entered twice for one load: SetStyle sets the module, and SetResourceHandle calls back
// here on the active manager. The inner call does the reading, and the outer one sees m_bLoaded
// and stops. The 2003 step is called by name, which passes over any version in the 2007 class.
void CVizoVisualManager2010::OnUpdateSystemColors()
{
    // 1.-2.
    CleanStyle();
    CVizoVisualManager2003::OnUpdateSystemColors();
    // 3.
    if (!VIZOIsGlobalDataBuilt())
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // On such displays the manager stays with what the 2003 step has set up, and no document is
    // read. The limit includes 8 bits per pixel; 16 bits pass.
    if (gd.m_bIsWindows9x || !gd.m_bIsOSAlphaBlendingSupport || gd.m_bIsBlackHighContrast ||
        gd.m_bIsWhiteHighContrast || gd.m_nBitsPerPixel <= 8)
        return;
    // 4.
    m_nPopupMenuBorderSize = 1;
    // 5.
    if (ResourceHandle == nullptr)
        SetStyle(Style2010);
    // With the module found, the call above came back here and loaded.
    if (m_bLoaded)
        return;
    // Must stand before the document is loaded and last through the parse, since LoadFromResource
    // is given no module of its own. A handle that is still null leaves the current resource
    // module in place.
    StyleModuleScope2010 scope(ResourceHandle);
    // 6.
    CVizoTagManager doc;
    if (!doc.LoadFromResource(GetStyleResourceID(Style2010), L"STYLE_XML"))
        return;
    m_nType = 30;
    CString style;
    if (doc.ExtractTag(L"STYLE", style)) {
        CVizoTagManager tm(style);
        m_bLoaded = ParseStyleXML(tm);
    }
    if (m_bLoaded) {
        RemakeBrush(m_brListCtrlBack, m_clrFaceStart);
        m_clrSliderTic = gd.m_clrBarShadow;
    }
}

// ---- the document ----

BOOL CVizoVisualManager2010::ParseStyleXMLVersion(const CString& strItem)
{
    return ReadStyleVersion(strItem, 2010);
}

// The three text colours are saved because the 2007 reader overwrites them, and they are put back
// once it succeeds. Only that reader can make the section fail; what is read after it is optional
// as far as the result goes.
BOOL CVizoVisualManager2010::ParseStyleXMLRibbon(const CString& strItem)
{
    // The Office 2007 reader takes everything both looks share; the panel
    // button texts it reads are not this look's, and the two panel halves
    // give way to one full-height image.
    const COLORREF texts[3] = {m_clrRibbonBarBtnText, m_clrRibbonBarBtnTextHighlighted,
                               m_clrRibbonBarBtnTextDisabled};
    if (!CVizoVisualManager2007::ParseStyleXMLRibbon(strItem))
        return FALSE;
    m_clrRibbonBarBtnText = texts[0];
    m_clrRibbonBarBtnTextHighlighted = texts[1];
    m_clrRibbonBarBtnTextDisabled = texts[2];
    m_ctrlRibbonPanelBack_T.CleanUp();
    m_ctrlRibbonPanelBack_B.CleanUp();

    CVizoTagManager tm(strItem);
    {
        CVizoTagManager cat(Section2010(tm, L"CATEGORY"));
        ReadRenderer(cat, L"TAB_FRAME", m_ctrlRibbonCategoryTabFrame, L"RB_CAT_TAB_FRAME");
    }
    {
        CVizoTagManager panel(Section2010(tm, L"PANEL"));
        CVizoTagManager back(Section2010(panel, L"BACK"));
        ReadRenderer(back, L"FULL", m_ctrlRibbonPanelBackFull, L"RB_PNL_BACK");
        CVizoTagManager buttons(Section2010(panel, L"BUTTONS"));
        ReadImages(buttons, L"BUTTON_MINIMIZE_ICON", m_RibbonBtnMinimizeIcon, L"RB_BTN_MINIMIZE_ICON");
        ReadRenderer(buttons, L"BUTTON_GROUP_SEPARATOR", m_ctrlRibbonBtnGroupSeparator, L"RB_BTN_GRP_SEPARATOR");
    }
    {
        // Three more images per context colour, under the colour's prefix.
        CVizoTagManager context(Section2010(tm, L"CONTEXT"));
        // This CATEGORY is the one inside CONTEXT, not the top-level one that held the tab frame.
        // Cutting out the parent section first keeps the two equal tags apart.
        CVizoTagManager category(Section2010(context, L"CATEGORY"));
        // The geometry is read once and shared by all context colours; only the bitmap name
        // differs from colour to colour.
        CVizoControlRendererParams separator, panel, glow;
        category.ReadControlRendererParams(L"SEPARATOR", separator);
        category.ReadControlRendererParams(L"PANEL", panel);
        {
            CVizoTagManager tab(Section2010(category, L"TAB"));
            tab.ReadControlRendererParams(L"GLOW", glow);
        }
        // The order of the letters fixes which entry of m_ContextCategoryExtra gets which images,
        // so it must not be changed on its own. A larger kContextColors needs more letters here,
        // or the new entries would be null pointers.
        static const LPCTSTR letters[kContextColors] = {L"R", L"O", L"Y", L"G", L"B", L"I", L"V"};
        // The parameters come by value, so the name written into them does not reach the next
        // colour. An empty image rectangle means there is nothing to create, and the renderer
        // stays as CleanStyle left it.
        const auto create = [](CVizoControlRenderer& r, CVizoControlRendererParams params, const CString& image) {
            if (params.m_rectImage.IsRectEmpty())
                return;
            params.m_strBmpResID = image;
            params.m_uiBmpResID = 0;
            r.Create(params);
        };
        for (int i = 0; i < kContextColors; ++i) {
            // For i = 0 MakeResourceID gets RB_CTX_R_, and CAT_SEPARATOR, CAT_PANEL and
            // CAT_TAB_GLOW are appended to its result.
            const CString p = MakeResourceID(CString(L"RB_CTX_") + letters[i] + L"_");
            XContextCategoryExtra& extra = m_ContextCategoryExtra[i];
            create(extra.m_ctrlSeparator, separator, p + L"CAT_SEPARATOR");
            create(extra.m_ctrlPanel, panel, p + L"CAT_PANEL");
            create(extra.m_ctrlTabGlow, glow, p + L"CAT_TAB_GLOW");
        }
    }
    {
        CVizoTagManager backstage(Section2010(tm, L"BACKSTAGE"));
        ReadRenderer(backstage, L"PANEL_BACK", m_ctrlRibbonBackstagePanelBack, L"RB_BS_PNL_BACK");
        ReadRenderer(backstage, L"BUTTON_NORMAL", m_ctrlRibbonBackstageBtnNormal, L"RB_BS_BTN_NORMAL");
        ReadRenderer(backstage, L"BUTTON_VIEW", m_ctrlRibbonBackstageBtnView, L"RB_BS_BTN_VIEW");
        ReadImages(backstage, L"BUTTON_VIEW_ICON", m_RibbonBackstageViewIcon, L"RB_BS_BTN_VIEW_ICON");
        ReadImages(backstage, L"BUTTON_LIST_ICON", m_RibbonBackstageListIcon, L"RB_BS_BTN_LIST_ICON");
        ReadImages(backstage, L"SEPARATOR_HORZ", m_RibbonBackstageSeparatorH, L"RB_BS_SEP_H");
        ReadImages(backstage, L"SEPARATOR_VERT", m_RibbonBackstageSeparatorV, L"RB_BS_SEP_V");
        ReadRenderer(backstage, L"BUTTON_PUSH", m_ctrlRibbonBackstageBtnPush, L"RB_BS_BTN_PUSH");
        backstage.ReadColor(L"TextNormal", m_clrRibbonBackstageText);
        backstage.ReadColor(L"TextHighlighted", m_clrRibbonBackstageTextHighlighted);
        backstage.ReadColor(L"TextActive", m_clrRibbonBackstageTextActive);
        backstage.ReadColor(L"TextDisabled", m_clrRibbonBackstageTextDisabled);
    }
    return TRUE;
}

// ---- the main-button colour ----

BOOL CVizoVisualManager2010::MakeTinted(CVizoControlRenderer& source, CVizoControlRenderer& target, COLORREF clr,
                                        Tint tint)
{
    // Works on a copy, so the source keeps its key colour and can be tinted again in another
    // colour. FALSE means there is no usable copy; TRUE is also returned when the pixels cannot be
    // reached and the copy keeps its original colours.
    target.CleanUp();
    if (!source.IsValid() || !source.CopyTo(target) || !target.IsValid())
        return FALSE;
    HBITMAP hbmp = target.GetImages().GetImageWell();
    DIBSECTION dib{};
    // GetObject fills a whole DIBSECTION only for a DIB section; for other bitmaps it returns a
    // smaller size. The 32 bits are needed because the loop steps through the row four bytes at a
    // time.
    if (hbmp == nullptr || ::GetObjectW(hbmp, sizeof(dib), &dib) != sizeof(dib) || dib.dsBm.bmBitsPixel != 32 ||
        dib.dsBm.bmBits == nullptr)
        return TRUE;
    // The strip is premultiplied: a pixel is the source colour when its
    // colour is that colour scaled by its own alpha.
    auto* bits = static_cast<BYTE*>(dib.dsBm.bmBits);
    const int stride = dib.dsBm.bmWidthBytes;
    // The frames are stacked: the shading runs down each frame.
    const int nFrame = std::max(1, target.GetParams().m_rectImage.Height());
    for (int y = 0; y < dib.dsBm.bmHeight; ++y) {
        BYTE* row = bits + static_cast<ptrdiff_t>(y) * stride;
        // Bottom-up DIBs keep their first row at the bottom of the image.
        const int yImage = dib.dsBmih.biHeight > 0 ? dib.dsBm.bmHeight - 1 - y : y;
        COLORREF clrRow = clr;
        if (tint == Tint::Shaded) {
            // With frames 20 rows high, rows 0 and 20 both give t = 0 and row 19 gives t = 1, so
            // each frame starts afresh. A frame of one row takes the bottom shade, which also
            // avoids dividing by zero.
            const double t = nFrame > 1 ? static_cast<double>(yImage % nFrame) / (nFrame - 1) : 1.0;
            // From 35 % toward white at the top to 10 % darker at the bottom.
            auto shade = [t](int c) {
                // For c = 100 the top is 154.25 and the bottom 90: t = 0 gives 154, t = 0.5 gives
                // 122 and t = 1 gives 90.
                const double top = c + (255 - c) * 0.35, bottom = c * 0.9;
                return static_cast<int>(top + (bottom - top) * t + 0.5);
            };
            clrRow = RGB(shade(GetRValue(clr)), shade(GetGValue(clr)), shade(GetBValue(clr)));
        }
        for (int x = 0; x < dib.dsBm.bmWidth; ++x) {
            BYTE* px = row + x * 4; // B, G, R, A
            const int a = px[3];
            // The comparison is exact and uses the same rounding as the writes below: a pixel one
            // step away from the scaled key keeps its colour, and so does one with any green or
            // red in it.
            if (a == 0 || px[1] != 0 || px[2] != 0 || px[0] != (GetBValue(kTintSource) * a + 127) / 255)
                continue;
            // A channel of 200 at alpha 128 becomes (25600 + 127) / 255 = 100. Alpha itself is not
            // touched, so soft edges stay soft, and no channel can exceed it, as premultiplied
            // pixels require.
            px[0] = static_cast<BYTE>((GetBValue(clrRow) * a + 127) / 255);
            px[1] = static_cast<BYTE>((GetGValue(clrRow) * a + 127) / 255);
            px[2] = static_cast<BYTE>((GetRValue(clrRow) * a + 127) / 255);
        }
    }
    return TRUE;
}

// The copies are only dropped here. The next request finds them invalid and tints the plain images
// again, with whatever colour is then in m_clrMainButton.
void CVizoVisualManager2010::SetMainButtonColor(COLORREF clrColorref)
{
    CVizoVisualManager2007::SetMainButtonColor(clrColorref);
    m_ctrlRibbonBtnMainTinted.CleanUp();
    m_ctrlRibbonBackstageBtnNormalTinted.CleanUp();
    m_ctrlRibbonBackstageBtnViewTinted.CleanUp();
}

// The images carry the key blue where the colour goes; without a colour of
// the application's they are drawn in the look's own blue, shaded, never in
// the flat key.
CVizoControlRenderer& CVizoVisualManager2010::MainButtonRenderer()
{
    if (!m_ctrlRibbonBtnMainTinted.IsValid()) {
        if (m_clrMainButton == kNone)
            MakeTinted(m_ctrlRibbonBtnMain, m_ctrlRibbonBtnMainTinted, kDefaultMainButton, Tint::Shaded);
        else
            MakeTinted(m_ctrlRibbonBtnMain, m_ctrlRibbonBtnMainTinted, m_clrMainButton);
    }
    // If no copy could be made, the untinted image is handed out and the next call tries again.
    return m_ctrlRibbonBtnMainTinted.IsValid() ? m_ctrlRibbonBtnMainTinted : m_ctrlRibbonBtnMain;
}

CVizoControlRenderer& CVizoVisualManager2010::BackstageRenderer(BOOL bView)
{
    // Both are references to members, so MakeTinted fills the kept copy itself and later calls
    // with the same bView reuse it.
    CVizoControlRenderer& plain = bView ? m_ctrlRibbonBackstageBtnView : m_ctrlRibbonBackstageBtnNormal;
    CVizoControlRenderer& tinted = bView ? m_ctrlRibbonBackstageBtnViewTinted : m_ctrlRibbonBackstageBtnNormalTinted;
    if (!tinted.IsValid()) {
        if (m_clrMainButton == kNone)
            MakeTinted(plain, tinted, kDefaultMainButton, Tint::Shaded);
        else
            MakeTinted(plain, tinted, m_clrMainButton);
    }
    return tinted.IsValid() ? tinted : plain;
}

// ---- backstage separators ----

void CVizoVisualManager2010::TileBackstageSeparator(CDC* pDC, const CRect& strip)
{
    // A width of zero has to stop here, because the loop below moves on by w and would not end.
    const int w = m_RibbonBackstageSeparatorH.GetImageSize().cx;
    if (w <= 0 || m_RibbonBackstageSeparatorH.GetCount() == 0 || strip.IsRectEmpty())
        return;
    CRect tile(strip.left, strip.top, strip.left + w, strip.bottom);
    // With a strip from 0 to 100 and tiles 30 wide, whole tiles start at 0, 30 and 60; the loop
    // ends with tile.left at 90, which leaves 10 pixels for the last piece.
    for (; tile.right <= strip.right; tile.OffsetRect(w, 0))
        m_RibbonBackstageSeparatorH.DrawEx(pDC, tile, 0, CVizoToolBarImages::ImageAlignHorzLeft,
                                           CVizoToolBarImages::ImageAlignVertCenter);
    // What is left, narrower than a tile.
    if (tile.left < strip.right)
        m_RibbonBackstageSeparatorH.DrawEx(pDC, CRect(tile.left, strip.top, strip.right, strip.bottom), 0,
                                           CVizoToolBarImages::ImageAlignHorzLeft,
                                           CVizoToolBarImages::ImageAlignVertCenter);
}

void CVizoVisualManager2010::DrawBackstageSeparator(CDC* pDC, CRect rect, BOOL bHorizontal)
{
    if (pDC == nullptr || rect.IsRectEmpty())
        return;
    // Only horizontal separators have the look of their own; vertical ones, and all of them while
    // Draws() is false, are drawn as menu separators.
    if (!Draws() || !bHorizontal) {
        DrawMenuSeparator(pDC, rect, bHorizontal);
        return;
    }
    // 1.
    LOGPEN lp{};
    lp.lopnColor = m_clrMenuSeparator2;
    // GetLogPen replaces the whole structure, so the colour set above counts only while the pen
    // has not been created.
    if (m_penSeparator2.GetSafeHandle() != nullptr)
        m_penSeparator2.GetLogPen(&lp);
    // FillRect does not supply the alpha that a glass surface needs, so the fill goes through the
    // draw manager there.
    if (VIZOGetGlobalData().m_bIsDrawOnGlass) {
        CVizoDrawManager(*pDC).DrawRect(rect, lp.lopnColor, static_cast<COLORREF>(-1));
    } else {
        CBrush br(lp.lopnColor);
        pDC->FillRect(rect, &br);
    }
    // 2.-3. The row above the middle; a rectangle one pixel high has no
    // row above its middle, and its line stays inside it.
    const int y = std::max<int>(rect.top + rect.Height() / 2, rect.top + 1);
    // Drawn after the fill, which would otherwise cover it. With top 10 and height 4, y is 12 and
    // the image takes row 11; with height 1, y is raised to 11 and it takes row 10.
    TileBackstageSeparator(pDC, CRect(rect.left, y - 1, rect.right, y));
}
