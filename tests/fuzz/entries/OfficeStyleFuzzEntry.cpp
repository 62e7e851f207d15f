// The Office 2007 and 2010 style documents: any text through STYLE, each
// look's version check and every section reader with the defaults written
// between them, and the skin and image-list readers. Images come from the small module of tiny
// strips under the "FUZZ_" prefix (targets/scenic_style_images); names it
// lacks find no image, or the toolkit's own under a shipped prefix.
//
// Checked, for each look: the style counts as loaded exactly when STYLE is
// there and holds no VERSION or one whose NUMBER is the look's (2007 or
// 2010); a TYPE below ten is counted in tens; reading a text that loaded
// again, from the same start, gives the same colours, images and type.
//
// The Carbon look's overlay reader and its colorization run under a hue and
// saturation shift taken from the first two bytes: loaded exactly for a
// NUMBER 2007 (nothing loaded before it), the TYPE rule as above, every
// converted colour a colour, the loading flag clear, and a second read of a
// text that loaded, from the same start, giving the first's result.
//
// Each input goes through one look, the input's length modulo three picking
// it (0: 2007, 1: 2010, 2: Carbon): a load costs far more than the fuzzer's
// own work, so each reader gets a third of the runs at three times the rate,
// and a mutation that adds or removes bytes hands the text to another
// reader. The seeds are padded to the reader they are meant for.
#include "../FuzzEntry.h"

#include "VizoGlobalData.h"
#include "VizoTagManager.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager2010.h"
#include "VizoVisualManagerCarbon.h"

#include "LumbrResources_scenicfuzz.h"

#include "CodePage.h"
#include "WindowSystem.h"

#include <cstdlib>
#include <vector>

namespace {

struct OfficeFuzzSnapshot {
    std::vector<COLORREF> colours;
    std::vector<LONG> images;
    bool operator==(const OfficeFuzzSnapshot&) const = default;
};

CVizoVisualManager2007* OfficeFuzzManager()
{
    static CVizoVisualManager2007* p = [] {
        PlatformSetManualClock(true);
        VIZOToolkitStartUp();
        LumbrResources_scenicfuzz();
        return new CVizoVisualManager2007;
    }();
    return p;
}

CVizoVisualManager2010* OfficeFuzzManager2010()
{
    OfficeFuzzManager();
    static CVizoVisualManager2010* p = new CVizoVisualManager2010;
    return p;
}

// The load's steps around the document: clean, the system's colours, the
// Office 2003 palette, the type's start value, then STYLE.
BOOL OfficeFuzzRead(CVizoVisualManager2007* p, const CString& text, int nStartType)
{
    CVizoVisualManager2007::CleanUpStyleResource();
    p->CleanStyle();
    VIZOGetGlobalData().UpdateSysColors();
    p->CVizoVisualManager2003::OnUpdateSystemColors();
    p->m_nType = nStartType;
    CVizoTagManager doc(text);
    CString style;
    if (!doc.ExtractTag(L"STYLE", style))
        return FALSE;
    CVizoTagManager tm(style);
    return p->ParseStyleXML(tm);
}

OfficeFuzzSnapshot OfficeFuzzTake(CVizoVisualManager2007* p)
{
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    OfficeFuzzSnapshot s;
    s.colours = {gd.m_clrBarText,
                 gd.m_clrBarFace,
                 gd.m_clrHilite,
                 gd.m_clrTextHilite,
                 gd.m_clrActiveCaption,
                 gd.m_clrInactiveCaption,
                 p->m_clrMenuText,
                 p->m_clrMenuGlyph,
                 p->m_clrToolBarBtnText,
                 p->m_clrMenuBarBtnText,
                 p->m_clrComboBorder,
                 p->m_clrComboBtnStart,
                 p->m_clrTab3DFace[0],
                 p->m_clrTab3DTextInactive,
                 p->m_clrRibbonBarBtnText,
                 p->m_clrRibbonComboBtn[4],
                 p->m_clrRibbonKeyTipTextNormal,
                 p->m_clrRibbonKeyTipTextDisabled,
                 p->m_clrRibbonContextPanelText,
                 p->m_ctrlRibbonContextCategory[3].m_clrText,
                 p->m_clrGridHeaderAllAreaBack[3],
                 p->m_clrGridHeaderAllAreaSign[2],
                 p->m_GridColors.m_SelColors.m_clrBackground,
                 p->m_clrCalculatorBtnText[2],
                 p->m_clrPopupGradientDark,
                 p->m_clrOutlookPageTextPressed,
                 p->m_clrRibbonMainPanelBkgnd,
                 p->m_clrPlannerTodayBorder};
    CVizoControlRenderer* renderers[] = {&p->m_ctrlMenuItemBack,
                                         &p->m_ctrlRibbonBtnCheck,
                                         &p->m_ctrlRibbonCategoryTab,
                                         &p->m_ctrlRibbonContextCategory[0].m_ctrlTab,
                                         &p->m_ctrlTab3D[1],
                                         &p->m_ctrlRibbonProgressInfinityV,
                                         &p->m_ctrlMainBorderAppCaption,
                                         &p->m_SysBtnBack[1]};
    for (CVizoControlRenderer* r : renderers) {
        const CRect& rc = r->GetParams().m_rectImage;
        s.images.insert(s.images.end(), {static_cast<LONG>(r->IsValid()), rc.left, rc.top, rc.right, rc.bottom});
    }
    for (CVizoToolBarImages* list : {&p->m_RibbonBtnLaunchIcon, &p->m_MenuItemMarkerC, &p->m_SysBtnClose[0]})
        s.images.insert(s.images.end(), {list->GetCount(), list->GetImageSize().cx, list->GetImageSize().cy});
    s.images.push_back(p->m_nType);
    s.images.push_back(CVizoVisualManager2007::GetImageIdPrefix().GetLength());
    // What only the 2010 look reads.
    if (auto* p10 = dynamic_cast<CVizoVisualManager2010*>(p)) {
        s.colours.insert(s.colours.end(), {p10->m_clrRibbonBackstageText, p10->m_clrRibbonBackstageTextActive,
                                           p10->m_clrRibbonBackstageTextDisabled});
        for (CVizoControlRenderer* r : {&p10->m_ctrlRibbonPanelBackFull, &p10->m_ctrlRibbonBackstageBtnView,
                                        &p10->m_ContextCategoryExtra[2].m_ctrlPanel, &p10->m_ctrlRibbonPanelBack_T}) {
            const CRect& rc = r->GetParams().m_rectImage;
            s.images.insert(s.images.end(), {static_cast<LONG>(r->IsValid()), rc.left, rc.top, rc.right, rc.bottom});
        }
        for (CVizoToolBarImages* list : {&p10->m_RibbonBackstageSeparatorH, &p10->m_RibbonBtnMinimizeIcon})
            s.images.insert(s.images.end(), {list->GetCount(), list->GetImageSize().cx, list->GetImageSize().cy});
    }
    return s;
}

// What the reader's own rules say of the text: STYLE present, and its
// VERSION (the first one, as the reader takes it) absent or the look's
// number; the TYPE it gives, if any.
struct OfficeFuzzExpect {
    bool loaded = false;
    bool version2007 = false;  // a VERSION with NUMBER 2007, not merely none
    bool typeGiven = false;
    int type = 0;
};

OfficeFuzzExpect OfficeFuzzExpected(const CString& text, int nLookNumber)
{
    OfficeFuzzExpect e;
    CVizoTagManager doc(text);
    CString style, version;
    if (!doc.ExtractTag(L"STYLE", style))
        return e;
    CVizoTagManager tm(style);
    if (!tm.ExtractTag(L"VERSION", version)) {
        e.loaded = true;
        return e;
    }
    CVizoTagManager tmVersion(version);
    int nNumber = 0;
    tmVersion.ReadInt(L"NUMBER", nNumber);
    e.loaded = nNumber == nLookNumber;
    e.version2007 = nNumber == 2007;
    e.typeGiven = tmVersion.ReadInt(L"TYPE", e.type) != FALSE;
    return e;
}

CVizoVisualManagerCarbon* CarbonFuzzManager()
{
    OfficeFuzzManager();
    static CVizoVisualManagerCarbon* p = new CVizoVisualManagerCarbon;
    return p;
}

// The overlay's steps without the black style under it: clean, the
// system's colours, the Office 2003 palette, then STYLE and the links.
BOOL CarbonFuzzRead(CVizoVisualManagerCarbon* p, const CString& text, double hue, double saturation)
{
    CVizoVisualManager2007::CleanUpStyleResource();
    p->CleanStyle();
    VIZOGetGlobalData().UpdateSysColors();
    p->CVizoVisualManager2003::OnUpdateSystemColors();
    // What the black style's load gives the overlay to start from; the
    // colorization of a previous read leaves it converted.
    p->m_clrMainClientArea = static_cast<COLORREF>(-1);
    CVizoTagManager doc(text);
    CString style;
    doc.ExtractTag(L"STYLE", style);
    const BOOL loaded = p->ParseCarbonStyle(style);
    p->SetHueSaturation(hue, saturation);
    p->ApplyHueSaturation();
    return loaded;
}

OfficeFuzzSnapshot CarbonFuzzTake(CVizoVisualManagerCarbon* p)
{
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    OfficeFuzzSnapshot s;
    s.colours.assign(std::begin(p->m_clrSrc), std::end(p->m_clrSrc));
    s.colours.insert(s.colours.end(),
                     {gd.m_clrBarFace, gd.m_clrBarText, gd.m_clrActiveCaption, gd.m_clrInactiveCaption,
                      gd.m_clrInactiveCaptionText, gd.m_clrHilite, p->m_clrMenuGutterLight, p->m_clrToolBarSeparatorDark,
                      p->m_clrFloatToolBarBorder, p->m_clrLinkText, p->m_clrActionText, p->m_clrTab3DFace[3],
                      p->m_clrTabFlatFace[5], p->m_clrPopupGradientDark, p->m_clrComboBtnStartPressed,
                      p->m_ToolTipParams.m_clrFill, p->m_clrMenuGlyph, p->m_clrRibbonMainPanelBkgnd,
                      p->m_clrOutlookPageTextPressed, p->m_clrCaptionBarTextMessage});
    for (CVizoControlRenderer* r : {&p->m_ctrlMenuItemBackSrc, &p->m_ctrlMenuItemBack, &p->m_ctrlMainBorderL,
                                    &p->m_SysBtnBackH[0], &p->m_ctrlRibbonBtnGroup}) {
        const CRect& rc = r->GetParams().m_rectImage;
        s.images.insert(s.images.end(), {static_cast<LONG>(r->IsValid()), rc.left, rc.top, rc.right, rc.bottom});
    }
    s.images.push_back(p->m_nType);
    return s;
}

void OfficeFuzzCheck(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    if (size > 1u << 16)
        return 0;
    const char* bytes = reinterpret_cast<const char*>(data);
    // One pass: UTF-8 never gives more wide characters than it has bytes.
    std::vector<wchar_t> wide(size + 1, L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(size), wide.data(), static_cast<int>(size));
    const CString text(wide.data());

    const std::size_t nLook = size % 3;
    if (nLook < 2) {
        CVizoVisualManager2007* p = nLook == 0 ? OfficeFuzzManager() : OfficeFuzzManager2010();
        const int number = nLook == 0 ? 2007 : 2010;
        const int startType = nLook == 0 ? 20 : 30;
        const OfficeFuzzExpect expected = OfficeFuzzExpected(text, number);
        const BOOL loaded = OfficeFuzzRead(p, text, startType);
        OfficeFuzzCheck((loaded != FALSE) == expected.loaded);
        if (loaded && expected.typeGiven)
            OfficeFuzzCheck(p->m_nType ==
                            (expected.type >= 0 && expected.type < 10 ? expected.type * 10 : expected.type));
        if (!loaded)
            OfficeFuzzCheck(p->m_nType == startType);
        // Only a text that loaded is read again (one that did not leaves the
        // start type, checked above).
        if (loaded) {
            const OfficeFuzzSnapshot once = OfficeFuzzTake(p);
            OfficeFuzzRead(p, text, startType);
            OfficeFuzzCheck(OfficeFuzzTake(p) == once);
        }
        return 0;
    }

    const OfficeFuzzExpect expected = OfficeFuzzExpected(text, 2007);
    // The Carbon overlay.
    CVizoVisualManagerCarbon* pc = CarbonFuzzManager();
    const double hue = size > 0 ? (static_cast<int>(data[0]) - 128) * 8.0 : 0.0;
    const double saturation = size > 1 ? (static_cast<int>(data[1]) - 128) / 25.0 : 0.0;
    const BOOL carbon = CarbonFuzzRead(pc, text, hue, saturation);
    OfficeFuzzCheck(!pc->IsLoading());
    OfficeFuzzCheck((carbon != FALSE) == (expected.loaded && expected.version2007));
    if (carbon && expected.typeGiven)
        OfficeFuzzCheck(pc->m_nType == (expected.type >= 0 && expected.type < 10 ? expected.type * 10 : expected.type));
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // Converted only when the overlay loaded (the look is then in force).
    for (COLORREF c : {gd.m_clrBarFace, gd.m_clrBarLight, pc->m_clrMenuGutterDark, pc->m_clrToolbarEdge,
                       pc->m_clrTab3DFace[0], pc->m_clrPopupGradientLight})
        OfficeFuzzCheck(!carbon || c == static_cast<COLORREF>(-1) || (c >> 24) == 0);
    if (carbon) {
        const OfficeFuzzSnapshot carbonOnce = CarbonFuzzTake(pc);
        CarbonFuzzRead(pc, text, hue, saturation);
        OfficeFuzzCheck(CarbonFuzzTake(pc) == carbonOnce);
    }
    return 0;
}
