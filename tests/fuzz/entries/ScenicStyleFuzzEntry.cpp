// The Scenic look's style document: any text through STYLE, VERSION, the
// GLOBALS, MENU, BARS and RIBBON readers and the skin and image-list
// readers. Images come from a small module of tiny strips under the "FUZZ_"
// prefix the seeds give (targets/scenic_style_images); names it lacks find
// no image, or the toolkit's own under the shipped prefix.
//
// Checked: the style counts as loaded exactly when STYLE holds a VERSION
// whose NUMBER is 2007, and reading a text that loaded again, from the same
// start, gives the same colours and the same images.
#include "../FuzzEntry.h"

#include "VizoGlobalData.h"
#include "VizoTagManager.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerScenic.h"

#include "LumbrResources_scenicfuzz.h"

#include "CodePage.h"
#include "WindowSystem.h"

#include <cstdlib>
#include <vector>

namespace {

// What a read leaves behind that a second read must give again.
struct ScenicFuzzSnapshot {
    std::vector<COLORREF> colours;
    std::vector<LONG> images;
    bool operator==(const ScenicFuzzSnapshot&) const = default;
};

CVizoVisualManagerScenic* ScenicFuzzManager()
{
    static CVizoVisualManagerScenic* p = [] {
        PlatformSetManualClock(true);
        VIZOToolkitStartUp();
        LumbrResources_scenicfuzz();
        return new CVizoVisualManagerScenic;
    }();
    return p;
}

// The load's steps before the document: clean, the system's colours, the
// visual-styles palette.
BOOL ScenicFuzzRead(CVizoVisualManagerScenic* p, const CString& text)
{
    p->CleanStyle();
    VIZOGetGlobalData().UpdateSysColors();
    p->CVizoWinXPVisualManager::OnUpdateSystemColors();
    return p->ReadStyleDocument(text);
}

ScenicFuzzSnapshot ScenicFuzzTake(CVizoVisualManagerScenic* p)
{
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    ScenicFuzzSnapshot s;
    s.colours = {gd.m_clrBarText,         gd.m_clrBarFace,           gd.m_clrBarShadow,
                 gd.m_clrBarDkShadow,     gd.m_clrBarLight,          gd.m_clrBarHilite,
                 gd.m_clrGrayedText,      gd.m_clrHilite,            gd.m_clrTextHilite,
                 gd.m_clrActiveCaption,   gd.m_clrInactiveCaption,   gd.m_clrCaptionText,
                 p->m_menuTextColor,      p->m_menuTextDisabledColor, p->m_barGradientLight,
                 p->m_barGradientDark,    p->m_editColor,            p->m_editBorderColor,
                 p->m_buttonTextColor,    p->m_panelTextColor,       p->m_categoryTabTextColor,
                 p->m_keyTipTextColor,    p->m_keyTipTextDisabledColor, p->m_contextSets[3].tabTextColor};
    CVizoControlRenderer* renderers[] = {&p->m_popupBorder,     &p->m_menuItemBack,    &p->m_categoryBack,
                                         &p->m_categoryTab,     &p->m_panelBack,       &p->m_checkBoxRenderer,
                                         &p->m_groupButtons[2], &p->m_mainButton,      &p->m_keyTipBack,
                                         &p->m_contextSets[0].categoryTab, &p->m_comboButton};
    for (CVizoControlRenderer* r : renderers) {
        const CRect& rc = r->GetParams().m_rectImage;
        s.images.insert(s.images.end(), {static_cast<LONG>(r->IsValid()), rc.left, rc.top, rc.right, rc.bottom});
    }
    for (CVizoToolBarImages* list : {&p->m_launchIcon, &p->m_menuCheckMarker, &p->m_panelSeparator})
        s.images.insert(s.images.end(), {list->GetCount(), list->GetImageSize().cx, list->GetImageSize().cy});
    s.images.push_back(p->m_styleLoaded);
    return s;
}

bool ScenicFuzzIs2007(const CString& text)
{
    CVizoTagManager doc(text);
    CString style, version;
    if (!doc.ExtractTag(L"STYLE", style) || style.IsEmpty())
        return false;
    CVizoTagManager tm(style);
    if (!tm.ExtractTag(L"VERSION", version))
        return false;
    int nNumber = 0;
    CVizoTagManager(version).ReadInt(L"NUMBER", nNumber);
    return nNumber == 2007;
}

void ScenicFuzzCheck(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    if (size > 1u << 16)
        return 0;
    CVizoVisualManagerScenic* p = ScenicFuzzManager();
    const char* bytes = reinterpret_cast<const char*>(data);
    // One pass: UTF-8 never gives more wide characters than it has bytes.
    std::vector<wchar_t> wide(size + 1, L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(size), wide.data(), static_cast<int>(size));
    const CString text(wide.data());

    const BOOL loaded = ScenicFuzzRead(p, text);
    ScenicFuzzCheck((loaded != FALSE) == ScenicFuzzIs2007(text));
    ScenicFuzzCheck((p->IsStyleLoaded() != FALSE) == (loaded != FALSE));
    // A text that did not load leaves nothing a second read could differ in.
    if (loaded) {
        const ScenicFuzzSnapshot once = ScenicFuzzTake(p);
        ScenicFuzzRead(p, text);
        ScenicFuzzCheck(ScenicFuzzTake(p) == once);
    }
    p->CleanStyle();
    return 0;
}
