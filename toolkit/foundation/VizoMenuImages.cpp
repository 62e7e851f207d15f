#include "VizoMenuImages.h"

#include "VizoBitmapColorOps.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalHooks.h"
#include "VizoToolBarImages.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerBase.h"
#include "toolkit_resource.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kStates = 6;
std::array<std::unique_ptr<CVizoToolBarImages>, kStates> g_lists;
BOOL g_bDisabled = FALSE;
BOOL g_bLoading = FALSE;

// The strip as loaded from its resource: a look switch re-tints the states
// a dozen times, and decoding the source each time was most of that cost.
struct MenuImagesSource {
    CSize size;
    UINT resId = 0;
    std::unique_ptr<CVizoToolBarImages> list;
} g_source;

// What PrepareImages last made of each state: asked again for the same
// colour from the same source, it leaves the list as it is.
struct MenuImagesPrepared {
    COLORREF color = 0;
    CSize size;
    UINT resId = 0;
    double scale = 0;
    BOOL bHighContrast = FALSE, bLowColor = FALSE, bRTL = FALSE;
    bool operator==(const MenuImagesPrepared&) const = default;
};
std::array<std::optional<MenuImagesPrepared>, kStates> g_prepared;

// Strips made before, by how they were made: each look switch puts the old
// manager's tinted states back to black and tints them again for the next,
// and each system colour change rebuilds the set, so without these every
// switch paid again for the same per-pixel tints. Kept as plain 32-bit
// pixels, so the cache holds no GDI object; the least recently used goes
// first. A switch through the four Office looks and back to XP asks for
// about twenty.
constexpr size_t kMadeStrips = 32;
struct MenuImagesMadeKey {
    MenuImagesPrepared how;
    bool bInitial = false; // Initialize's default copy, not a PrepareImages one
    bool operator==(const MenuImagesMadeKey&) const = default;
};
struct MenuImagesMade {
    MenuImagesMadeKey key;
    std::unique_ptr<CVizoToolBarImages> meta; // the list without its strip
    int width = 0, height = 0;                 // height < 0: top-down
    int count = 0;
    std::vector<BYTE> pixels;
};
std::list<MenuImagesMade> g_made; // most recently used first
UINT g_nStripsMade = 0;

// Colours of the recoloured copies by state; the base list is state 0.
constexpr COLORREF kStateColor[kStates] = {0, RGB(0x80, 0x80, 0x80), RGB(0xC0, 0xC0, 0xC0), RGB(0xFF, 0xFF, 0xFF),
                                           RGB(0x48, 0x48, 0x48), RGB(0, 0, 0)};

int ListIndex(int state)
{
    return (state < 0 || state >= kStates) ? CVizoMenuImages::ImageBlack2 : state;
}

CVizoToolBarImages& List(int state)
{
    state = ListIndex(state);
    if (!g_lists[state])
        g_lists[state] = std::make_unique<CVizoToolBarImages>();
    return *g_lists[state];
}

LRESULT CleanUpHook(LPARAM release)
{
    CVizoMenuImages::CleanUp(release != 0);
    return 0;
}

// Loads the SVG list or, failing that, the chosen strip into `list`.
BOOL LoadSource(CVizoToolBarImages& list, CSize size, UINT resId)
{
    const HINSTANCE module = VIZOGetToolkitResourceModule();
    list.SetImageSize(size);
    return list.Load(IDR_VIZO_MENU_IMAGES_SVG, module) || list.Load(resId, module);
}

// `list` becomes the loaded source, decoded once for each size.
BOOL CopySource(CVizoToolBarImages& list, CSize size, UINT resId)
{
    if (!g_source.list || g_source.size != size || g_source.resId != resId) {
        auto source = std::make_unique<CVizoToolBarImages>();
        if (!LoadSource(*source, size, resId))
            return FALSE;
        g_source = {size, resId, std::move(source)};
    }
    return g_source.list->CopyTo(list);
}

// Tints from black: 32-bit and vector lists by colour shift, others by replacing black.
void Tint(CVizoToolBarImages& list, COLORREF color)
{
    if (list.GetBitsPerPixel() == 32 || list.IsOnlySVG())
        list.ShiftImageColors(RGB(0, 0, 0), color, FALSE);
    else
        list.MapTo3dColors(TRUE, RGB(0, 0, 0), color);
}

// Only 32-bit strips: others were tinted through the system colours, which
// the key does not hold.
bool CanKeepMade(const MenuImagesMadeKey& key) { return !key.how.bLowColor; }

// Remembers `list`, which the cache takes, as made for `key`.
void KeepMade(const MenuImagesMadeKey& key, std::unique_ptr<CVizoToolBarImages> list)
{
    if (!CanKeepMade(key) || !list)
        return;
    DIBSECTION ds = {};
    HBITMAP strip = list->GetImageWell();
    if (!strip || ::GetObjectW(strip, sizeof ds, &ds) != static_cast<int>(sizeof ds) || ds.dsBm.bmBitsPixel != 32 ||
        !ds.dsBm.bmBits || ds.dsBm.bmWidthBytes != ds.dsBm.bmWidth * 4)
        return;
    MenuImagesMade made;
    made.key = key;
    made.width = ds.dsBm.bmWidth;
    made.height = ds.dsBmih.biHeight;
    made.count = list->GetCount();
    const BYTE* bits = static_cast<const BYTE*>(ds.dsBm.bmBits);
    made.pixels.assign(bits, bits + static_cast<size_t>(ds.dsBm.bmWidthBytes) * static_cast<size_t>(std::abs(made.height)));
    made.meta = std::move(list);
    if (HBITMAP kept = made.meta->DetachBitmap())
        ::DeleteObject(kept);
    std::erase_if(g_made, [&](const MenuImagesMade& m) { return m.key == key; });
    g_made.push_front(std::move(made));
    while (g_made.size() > kMadeStrips)
        g_made.pop_back();
}

// `list` becomes the strip made before for `key`; false when there is none.
bool RestoreMade(const MenuImagesMadeKey& key, CVizoToolBarImages& list)
{
    if (!CanKeepMade(key))
        return false;
    auto it = std::find_if(g_made.begin(), g_made.end(), [&](const MenuImagesMade& m) { return m.key == key; });
    if (it == g_made.end())
        return false;
    g_made.splice(g_made.begin(), g_made, it);
    MenuImagesMade& made = g_made.front();
    void* bits = nullptr;
    HBITMAP strip = VIZOCreateDib(made.width, made.height, 32, &bits);
    if (!strip || !bits) {
        if (strip)
            ::DeleteObject(strip);
        return false;
    }
    std::memcpy(bits, made.pixels.data(), made.pixels.size());
    if (!made.meta->CopyTo(list) || !list.AttachBitmap(strip)) {
        ::DeleteObject(strip);
        list.Clear();
        return false;
    }
    if (list.GetCount() != made.count) {
        list.Clear();
        return false;
    }
    return true;
}

void CreateCopy(CVizoToolBarImages& list, COLORREF color)
{
    if (g_bDisabled)
        return;
    List(CVizoMenuImages::ImageBlack).CopyTo(list);
    Tint(list, color);
}

}  // namespace

void CVizoMenuImages::GetSourceForScale(CSize& sizeGlyph, UINT& uiResID, double& dblRemainingScale)
{
    const CVizoGlobalData& g = VIZOGetGlobalData();
    const double s = g.GetDPIScale();
    if (!g.m_bUseBuiltIn32BitIcons || g.m_nBitsPerPixel <= 15) {
        sizeGlyph = CSize(9, 9);
        uiResID = IDB_VIZO_MENU_IMAGES_LOW;
        dblRemainingScale = s;
    } else if (s > 1.51) {
        sizeGlyph = CSize(18, 18);
        uiResID = IDB_VIZO_MENU_IMAGES_200;
        dblRemainingScale = s / 2.0;
    } else if (s > 1.26) {
        sizeGlyph = CSize(13, 13);
        uiResID = IDB_VIZO_MENU_IMAGES_150;
        dblRemainingScale = s / 1.5;
    } else if (s > 1.1) {
        sizeGlyph = CSize(11, 11);
        uiResID = IDB_VIZO_MENU_IMAGES_125;
        dblRemainingScale = s / 1.25;
    } else {
        sizeGlyph = CSize(9, 9);
        uiResID = IDB_VIZO_MENU_IMAGES;
        dblRemainingScale = s;
    }
}

BOOL CVizoMenuImages::Initialize()
{
    if (g_bLoading || g_bDisabled)
        return FALSE;
    CVizoToolBarImages& base = List(ImageBlack);
    if (base.GetCount() > 0)
        return TRUE;
    VizoSetGlobalHook(VizoGlobalHook::MenuImagesCleanUp, CleanUpHook);
    // Making the visual manager refreshes the record's colours, which empties
    // this set: let that happen before loading, not in the first drawing pass.
    VIZOGetVisualManager();
    g_bLoading = TRUE;
    CSize size;
    UINT resId = 0;
    double scale = 1.0;
    GetSourceForScale(size, resId, scale);
    const CVizoGlobalData& g = VIZOGetGlobalData();
    auto initialKey = [&](int state) {
        // The base state is the untinted strip.
        const COLORREF color = state == ImageBlack ? static_cast<COLORREF>(-1) : kStateColor[state];
        return MenuImagesMadeKey{
            {color, size, resId, scale, g.m_bIsBlackHighContrast, g.m_nBitsPerPixel < 32, CVizoToolBarImages::IsRTL()},
            true};
    };
    bool restored = true;
    for (int state = 0; state < kStates && restored; ++state)
        restored = RestoreMade(initialKey(state), List(state));
    const BOOL loaded = restored || CopySource(base, size, resId);
    if (loaded && !restored) {
        g_nStripsMade += kStates;
        if (g.m_bIsBlackHighContrast)
            base.ShiftImageColors(RGB(0, 0, 0), RGB(255, 255, 255), TRUE);
        if (CVizoToolBarImages::IsRTL())
            base.Mirror();
        if (g.m_nBitsPerPixel < 32)
            base.SetTransparentColor(RGB(255, 0, 255));
        for (int state : {ImageGray, ImageDkGray, ImageLtGray, ImageWhite, ImageBlack2})
            CreateCopy(List(state), kStateColor[state]);
        if (scale != 1.0)
            for (int state = 0; state < kStates; ++state)
                List(state).SmoothResize(scale);
        for (int state = 0; state < kStates; ++state)
            if (CanKeepMade(initialKey(state))) {
                auto copy = std::make_unique<CVizoToolBarImages>();
                if (List(state).CopyTo(*copy))
                    KeepMade(initialKey(state), std::move(copy));
            }
    }
    g_prepared = {};
    g_bLoading = FALSE;
    return loaded;
}

BOOL CVizoMenuImages::Draw(CDC* pDC, int id, const CPoint& ptImage, IMAGE_STATE state, const CSize& sizeImage)
{
    if (!pDC || !Initialize())
        return FALSE;
    CVizoToolBarImages& list = List(state);
    CVizoDrawState ds;
    if (!list.PrepareDrawImage(ds, sizeImage))
        return FALSE;
    const BOOL drawn = list.Draw(pDC, ptImage.x, ptImage.y, id);
    list.EndDrawImage(ds);
    return drawn;
}

void CVizoMenuImages::DrawCentered(CDC* pDC, int id, const CRect& rectImage, IMAGE_STATE state,
                                   const CSize& sizeImage)
{
    const CSize size = (sizeImage.cx == 0 && sizeImage.cy == 0) ? GetImageSize() : sizeImage;
    const int dx = rectImage.Width() - size.cx, dy = rectImage.Height() - size.cy;
    const CPoint pt(rectImage.left + dx / 2 + dx % 2, rectImage.top + dy / 2 + dy % 2);
    Draw(pDC, id, pt, state, sizeImage);
}

CSize CVizoMenuImages::GetImageSize()
{
    if (g_bDisabled)
        return CSize(0, 0);
    if (g_bLoading) {
        CSize size;
        UINT resId = 0;
        double scale = 1.0;
        GetSourceForScale(size, resId, scale);
        return CSize(static_cast<int>(size.cx * scale), static_cast<int>(size.cy * scale));
    }
    Initialize();
    return List(ImageBlack).GetImageSize();
}

CVizoMenuImages::IMAGE_STATE CVizoMenuImages::GetStateByColor(COLORREF color, BOOL bIsBackground)
{
    if (color == static_cast<COLORREF>(-1) || CVizoToolBarImages::s_bIsDrawOnGlass)
        return ImageBlack;
    const BOOL dark = CVizoDrawManager::IsDarkColor(color);
    if (bIsBackground)
        return dark ? ImageWhite : ImageBlack;
    return dark ? ImageBlack : ImageWhite;
}

void CVizoMenuImages::PrepareImages(IMAGE_STATE state, COLORREF color)
{
    if (g_bDisabled)
        return;
    Initialize();
    CSize size;
    UINT resId = 0;
    double scale = 1.0;
    GetSourceForScale(size, resId, scale);
    const CVizoGlobalData& g = VIZOGetGlobalData();
    const MenuImagesPrepared wanted{color, size, resId, scale, g.m_bIsBlackHighContrast, g.m_nBitsPerPixel < 32,
                                    CVizoToolBarImages::IsRTL()};
    std::optional<MenuImagesPrepared>& prepared = g_prepared[ListIndex(state)];
    if (!g_bLoading && prepared == wanted && List(state).GetCount() > 0)
        return;
    CVizoToolBarImages& list = List(state);
    const MenuImagesMadeKey key{wanted, false};
    if (!g_bLoading && RestoreMade(key, list)) {
        prepared = wanted;
        return;
    }
    auto temp = std::make_unique<CVizoToolBarImages>();
    if (!CopySource(*temp, size, resId))
        return;
    ++g_nStripsMade;
    if (g.m_bIsBlackHighContrast)
        temp->ShiftImageColors(RGB(0, 0, 0), RGB(255, 255, 255), TRUE);
    if (g.m_nBitsPerPixel < 32)
        temp->SetTransparentColor(RGB(255, 0, 255));
    if (CVizoToolBarImages::IsRTL())
        temp->Mirror();
    if (color != static_cast<COLORREF>(-1))
        Tint(*temp, color);
    if (!g_bLoading && scale != 1.0)
        temp->SmoothResize(scale);
    list.Clear();
    temp->CopyTo(list);
    if (g_bLoading) {
        prepared.reset();
    } else {
        prepared = wanted;
        KeepMade(key, std::move(temp));
    }
}

void CVizoMenuImages::CleanUp(BOOL bDisable)
{
    if (g_bLoading)
        return;
    if (g_lists[ImageBlack] && g_lists[ImageBlack]->GetCount() > 0)
        for (auto& list : g_lists)
            if (list)
                list->Clear();
    g_prepared = {};
    if (bDisable) {
        g_source = {};
        g_made.clear();
    }
    g_bDisabled = bDisable;
}

UINT CVizoMenuImages::GetStripsMade()
{
    return g_nStripsMade;
}

int CVizoMenuImages::GetStripsKept()
{
    return static_cast<int>(g_made.size());
}

CVizoToolBarImages* CVizoMenuImages::GetList(IMAGE_STATE state)
{
    return (state >= 0 && state < kStates) ? g_lists[state].get() : nullptr;
}
