// The Carbon look: the shipped document laid over the black Office 2007
// style, the reader's defaults, the fallback on reduced displays, and the
// colorization of colours and image strips.
#include "ThemeFixture.h"

#include "VizoCaptionBar.h"
#include "VizoClassicThemeStyles.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoItemColorSet.h"
#include "VizoPropertyListCtrl.h"
#include "VizoToolbarButton.h"
#include "VizoVisualManagerCarbon.h"
#include "VizoVmCanvas.h"

#include "Resources.h"

#include "DC.h"
#include "WinGdi.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

using VMC = CVizoVisualManagerCarbon;

class CarbonTest : public VizoThemeTest {
protected:
    void SetUp() override
    {
        VizoThemeTest::SetUp();
        CVizoVisualManager2007::CleanUpStyleResource();
    }
    void TearDown() override
    {
        CVizoVisualManager2007::CleanUpStyleResource();
        VizoThemeTest::TearDown();
    }
    static VMC* UseCarbon()
    {
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerCarbon));
        CVizoVisualManagerBase* p = CVizoVisualManagerBase::GetActive();
        return p != nullptr && p->IsKindOf(RUNTIME_CLASS(CVizoVisualManagerCarbon)) ? static_cast<VMC*>(p) : nullptr;
    }
    // The reader over a STYLE element's content with nothing loaded before.
    static BOOL Parse(VMC* p, const CString& strStyle)
    {
        p->CleanStyle();
        return p->ParseCarbonStyle(strStyle);
    }
};

const CString kCarbonVersion = L"<VERSION><NUMBER>2007</NUMBER><ID_PREFIX>FUZZ_</ID_PREFIX></VERSION>";

BOOL CarbonNear(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance && (a >> 24) == 0 && (b >> 24) == 0;
}

// A 32- or 24-bit top-down section of the given size, its pixels set by f.
HBITMAP CarbonSection(int w, int h, int bits, void** ppBits)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = w;
    bmi.bmiHeader.biHeight = -h;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = static_cast<WORD>(bits);
    return ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, ppBits, nullptr, 0);
}

int CarbonStride(HBITMAP h)
{
    DIBSECTION ds{};
    ::GetObjectW(h, sizeof(ds), &ds);
    return ds.dsBm.bmWidthBytes;
}

} // namespace

// ---------------------------------------------------------------- loading

TEST_F(CarbonTest, ShippedDocumentOverTheBlackStyle)
{
    EXPECT_EQ(VMC::GetStyleResourceID(), CString(L"CARBON_IDX_ZUZ_STYLE"));
    CVizoVisualManager2007::SetStyle(CVizoVisualManager2007::VS2007_Silver);
    VMC* p = UseCarbon();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->IsCarbonLook());
    EXPECT_FALSE(p->IsLoading());
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // Sources as the document gives them; targets after the hue-0 round trip.
    EXPECT_EQ(p->m_clrSrc[VMC::SrcBarFace], RGB(50, 55, 66));
    EXPECT_TRUE(CarbonNear(gd.m_clrBarFace, RGB(50, 55, 66), 1));
    EXPECT_EQ(gd.m_clrBarText, RGB(255, 255, 255));
    EXPECT_EQ(gd.m_clrInactiveCaptionText, RGB(189, 189, 189));
    EXPECT_EQ(p->m_clrSrc[VMC::SrcToolBarSeparatorLight], RGB(149, 159, 185));
    EXPECT_EQ(p->m_clrSrc[VMC::SrcPopupGradientDark], RGB(90, 91, 94));
    EXPECT_EQ(p->m_clrLinkText, RGB(171, 213, 253));
    EXPECT_EQ(p->m_ToolTipParams.m_clrText, RGB(255, 255, 255));
    EXPECT_TRUE(p->m_bToolTipParams);
    EXPECT_EQ(p->m_clrMenuText, RGB(255, 255, 255));
    EXPECT_EQ(p->m_clrToolBarBtnTextHighlighted, RGB(0, 0, 0));
    EXPECT_EQ(p->m_clrStatusBarText, RGB(255, 255, 255));
    // The flat tab colours are not in the document; converted like black.
    EXPECT_EQ(p->m_clrSrc[VMC::SrcTabFlat], 0xFF000000u);
    EXPECT_EQ(p->m_clrSrc[VMC::SrcTab3D + 2], RGB(25, 29, 35));
    // Images under the Carbon prefix, sized by the document.
    EXPECT_TRUE(p->m_ctrlMainBorderL.IsValid());
    EXPECT_EQ(p->m_ctrlMainBorderL.GetParams().m_rectImage.Size(), CSize(8, 530));
    EXPECT_TRUE(p->m_SysBtnBackCarbonC[0].IsValid());
    EXPECT_TRUE(p->m_SysBtnBackCSrc[1].IsValid());
    EXPECT_TRUE(p->m_SysBtnBackCH[1].IsValid());
    EXPECT_TRUE(p->m_SysBtnBackCH[0].IsValid());
    EXPECT_TRUE(p->m_SysBtnBackH[1].IsValid());
    EXPECT_TRUE(p->m_SysBtnBackH[0].IsValid());
    EXPECT_EQ(p->m_SysBtnClose[0].GetImageSize(), CSize(24, 20));
    EXPECT_EQ(p->m_SysBtnClose[1].GetImageSize(), CSize(16, 14));
    EXPECT_GT(p->m_SysBtnClose[1].GetCount(), 0);
    EXPECT_TRUE(p->m_ctrlMiniSysBtn.IsValid());
    EXPECT_TRUE(p->m_ctrlRibbonBtnGroup.IsValid());
    EXPECT_EQ(p->m_szNcBtnSize[0], CSize(::GetSystemMetrics(SM_CXSIZE), ::GetSystemMetrics(SM_CYSIZE)));
    EXPECT_EQ(p->GetImageLinks().GetSize(), 27);
    EXPECT_EQ(p->GetColorLinks().GetSize(), 63);
    // The 2007 class-wide style is back as it was.
    EXPECT_EQ(CVizoVisualManager2007::GetStyle(), CVizoVisualManager2007::VS2007_Silver);
    // The ribbon main panel takes the main client area.
    EXPECT_EQ(p->m_clrRibbonMainPanelBkgnd, p->m_clrMainClientArea);
}

TEST_F(CarbonTest, SecondRefreshGivesTheFirstOnesLook)
{
    VMC* p = UseCarbon();
    ASSERT_NE(p, nullptr);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const auto take = [&] {
        return std::vector<COLORREF>{gd.m_clrBarFace,       gd.m_clrBarText,         gd.m_clrHilite,
                                     p->m_clrMenuText,      p->m_clrComboBtnStart,   p->m_clrTab3DFace[0],
                                     p->m_clrTabTextActive, p->m_clrRibbonBarBtnText, p->m_clrCaptionStart,
                                     static_cast<COLORREF>(p->m_ctrlTab3D[0].IsValid()),
                                     static_cast<COLORREF>(p->m_ctrlRibbonBtnCheck.IsValid())};
    };
    const std::vector<COLORREF> first = take();
    // The black style's own images are there too.
    EXPECT_TRUE(p->m_ctrlRibbonBtnCheck.IsValid());
    p->OnUpdateSystemColors();
    EXPECT_EQ(take(), first);
    EXPECT_FALSE(p->IsLoading());
    EXPECT_TRUE(p->IsCarbonLook());
}

TEST_F(CarbonTest, ReducedDisplaysDrawAsOffice2007WithCarbonMembersEmpty)
{
    const struct {
        const char* name;
        void (*set)();
    } cases[] = {{"8 bpp", [] { UseBitsPerPixel(8); }}, {"black high contrast", [] { UseBlackHighContrast(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VMC* p = UseCarbon();
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->IsCarbonLook());
        c.set();
        p = UseCarbon();
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->IsCarbonLook());
        EXPECT_FALSE(p->IsLoading());
        EXPECT_FALSE(p->m_ctrlMainBorderL.IsValid());
        EXPECT_FALSE(p->m_ctrlMiniSysBtn.IsValid());
        EXPECT_EQ(p->m_clrSrc[VMC::SrcBarFace], static_cast<COLORREF>(-1));
        EXPECT_EQ(p->m_clrSrc[VMC::SrcTab3D], 0xFF000000u);
        // Every answer is the inherited one.
        EXPECT_EQ(p->GetGridEmptyTextColor(nullptr), p->CVizoVisualManager2007::GetGridEmptyTextColor(nullptr));
        // A colorization asked for now leaves the fallback's colours alone.
        const COLORREF shadow = VIZOGetGlobalData().m_clrBarShadow;
        p->SetHueSaturation(40, 0.2);
        EXPECT_EQ(VIZOGetGlobalData().m_clrBarShadow, shadow);
        p->SetHueSaturation(0, 0);
        PlatformSetHighContrast(FALSE);
        UseBitsPerPixel(32);
        p = UseCarbon();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->IsCarbonLook());
    }
}

TEST_F(CarbonTest, ReaderDefaultsBetweenKeys)
{
    VMC* p = UseCarbon();
    ASSERT_NE(p, nullptr);
    const CVizoGlobalData& gd = VIZOGetGlobalData();

    // Without a loaded black style only a 2007 document reads.
    EXPECT_FALSE(Parse(p, L"<VERSION><NUMBER>2010</NUMBER></VERSION><GLOBALS><BarFace>1, 2, 3</BarFace></GLOBALS>"));
    EXPECT_EQ(p->m_clrSrc[VMC::SrcBarFace], static_cast<COLORREF>(-1));
    EXPECT_FALSE(Parse(p, L""));

    const COLORREF hilite = gd.m_clrHilite, hiliteText = gd.m_clrTextHilite;
    ASSERT_TRUE(Parse(p, kCarbonVersion + L"<GLOBALS><ActiveCaption>10, 20, 30</ActiveCaption>"
                                    L"<HighlightGradientDark>1, 1, 2</HighlightGradientDark>"
                                    L"<HighlightGradientLight>3, 3, 4</HighlightGradientLight>"
                                    L"<HighlightDnGradientLight>5, 5, 6</HighlightDnGradientLight>"
                                    L"<Highlight>7, 8, 9</Highlight>"
                                    L"<BarLight>11, 12, 13</BarLight></GLOBALS>"
                                    L"<MENU><Light>1, 0, 0</Light></MENU>"
                                    L"<BARS><TOOLBAR><GradientLight>40, 50, 60</GradientLight></TOOLBAR></BARS>"));
    EXPECT_EQ(p->GetType(), 20);
    // InactiveCaption absent: the active caption's value.
    EXPECT_EQ(p->m_clrSrc[VMC::SrcInactiveCaption], RGB(10, 20, 30));
    // HighlightDnGradientDark absent: the light highlight's value (not the
    // dark one); checked dark then takes the pressed light.
    EXPECT_EQ(p->m_clrSrc[VMC::SrcHighlightDnGradientDark], RGB(3, 3, 4));
    EXPECT_EQ(p->m_clrSrc[VMC::SrcHighlightCheckedGradientDark], RGB(5, 5, 6));
    EXPECT_EQ(p->m_clrSrc[VMC::SrcHighlightCheckedGradientLight], RGB(3, 3, 4));
    // Highlight without HighlightText changes neither global colour.
    EXPECT_EQ(gd.m_clrHilite, hilite);
    EXPECT_EQ(gd.m_clrTextHilite, hiliteText);
    // The dialog colours default to bar light and bar shadow.
    EXPECT_EQ(p->m_clrSrc[VMC::SrcDlgBackColor], RGB(11, 12, 13));
    // Gutters not given take the toolbar's light gradient.
    EXPECT_EQ(p->m_clrSrc[VMC::SrcMenuGutterLight], RGB(40, 50, 60));
    EXPECT_EQ(p->m_clrSrc[VMC::SrcMenuGutterDark], RGB(40, 50, 60));
    // No TABS: all twelve tab sources stay unset.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(p->m_clrSrc[VMC::SrcTab3D + i], 0xFF000000u) << i;
    // A toolbar section without separators: white, and the bottom line
    // blended with white.
    EXPECT_EQ(p->m_clrSrc[VMC::SrcToolBarSeparatorLight], RGB(255, 255, 255));
    EXPECT_EQ(p->m_clrLinkText, 0xFF000000u);
    EXPECT_FALSE(p->IsLoading());
}

// ---------------------------------------------------------------- colorization

TEST_F(CarbonTest, ColourConversionUnderHueAndSaturation)
{
    const COLORREF colours[] = {RGB(50, 55, 66), RGB(200, 30, 40), RGB(0, 128, 255), RGB(171, 213, 253),
                                RGB(1, 2, 3)};
    for (COLORREF c : colours) {
        SCOPED_TRACE(c);
        // Hue 0, no shift: the round trip.
        EXPECT_TRUE(CarbonNear(VMC::ConvertColor(c, 0, 0), c, 2));
        // A turn is no turn; 400 is 40; -300 is 60 (each channel in range).
        EXPECT_EQ(VMC::ConvertColor(c, 360, 0), VMC::ConvertColor(c, 0, 0));
        EXPECT_EQ(VMC::ConvertColor(c, 400, 0), VMC::ConvertColor(c, 40, 0));
        EXPECT_EQ(VMC::ConvertColor(c, -300, 0), VMC::ConvertColor(c, 60, 0));
        EXPECT_EQ(VMC::ConvertColor(c, -720, 0), VMC::ConvertColor(c, 0, 0));
        // Extreme values stay colours.
        for (double hue : {720.0, -720.0, 1e6, -1e6, 1e300})
            for (double sat : {5.0, -5.0, 0.2})
                EXPECT_EQ(VMC::ConvertColor(c, hue, sat) >> 24, 0u) << hue << " " << sat;
        // -5 takes all colour out; +5 saturates fully.
        const COLORREF grey = VMC::ConvertColor(c, 40, -5);
        EXPECT_EQ(GetRValue(grey), GetGValue(grey));
        EXPECT_EQ(GetGValue(grey), GetBValue(grey));
    }
    const COLORREF full = VMC::ConvertColor(RGB(100, 110, 120), 0, 5);
    EXPECT_TRUE(GetRValue(full) < 5 || GetBValue(full) > 250 || GetRValue(full) > 250 || GetBValue(full) < 5);
}

TEST_F(CarbonTest, PremultipliedClampKeepsTranslucentColour)
{
    // Alpha 128 below the largest component 200: scaled by 128 / 200 in one
    // expression, never to black.
    BYTE b = 50, g = 100, r = 200;
    VMC::ClampPremultiplied(b, g, r, 128);
    EXPECT_EQ(r, 128);
    EXPECT_EQ(g, 64);
    EXPECT_EQ(b, 32);
    // Opaque, or alpha not below the largest: untouched.
    b = 10, g = 250, r = 30;
    VMC::ClampPremultiplied(b, g, r, 255);
    EXPECT_EQ(g, 250);
    b = 10, g = 20, r = 30;
    VMC::ClampPremultiplied(b, g, r, 30);
    EXPECT_EQ(r, 30);
    // Alpha 0: nothing left.
    b = 10, g = 20, r = 30;
    VMC::ClampPremultiplied(b, g, r, 0);
    EXPECT_EQ(b + g + r, 0);
}

TEST_F(CarbonTest, StripPixelsConvertedGreysCopiedOtherSizesUntouched)
{
    void* pSrc = nullptr;
    void* pDst = nullptr;
    HBITMAP src = CarbonSection(3, 2, 32, &pSrc);
    HBITMAP dst = CarbonSection(3, 2, 32, &pDst);
    ASSERT_TRUE(src && dst && pSrc && pDst);
    const BYTE pixels[6][4] = {{40, 40, 40, 200},  // grey, translucent: copied bit for bit
                               {30, 60, 90, 255},  // opaque colour
                               {20, 30, 200, 0},   // coloured, alpha 0
                               {50, 100, 200, 128},  // translucent colour above its alpha
                               {0, 0, 0, 0},
                               {255, 255, 255, 255}};
    std::memcpy(pSrc, pixels, sizeof(pixels));
    std::memset(pDst, 0x5A, sizeof(pixels));
    ASSERT_TRUE(VMC::ColorizeBitmap(src, dst, 0, 0));
    const auto* out = static_cast<const BYTE*>(pDst);
    EXPECT_EQ(std::memcmp(out, pixels[0], 4), 0);
    EXPECT_TRUE(CarbonNear(RGB(out[6], out[5], out[4]), RGB(90, 60, 30), 2));
    EXPECT_EQ(out[7], 255);
    EXPECT_EQ(out[8] + out[9] + out[10] + out[11], 0);
    // The translucent colour keeps its hue under its alpha.
    EXPECT_GT(out[14], 100);
    EXPECT_LE(out[14], 128);
    EXPECT_GT(out[13], 0);
    EXPECT_EQ(out[15], 128);
    EXPECT_EQ(std::memcmp(out + 20, pixels[5], 4), 0);

    // A target of another size is left alone.
    void* pOther = nullptr;
    HBITMAP other = CarbonSection(4, 2, 32, &pOther);
    std::memset(pOther, 0x33, 4 * 2 * 4);
    EXPECT_FALSE(VMC::ColorizeBitmap(src, other, 40, 0));
    EXPECT_EQ(static_cast<const BYTE*>(pOther)[0], 0x33);

    // 24 bits of odd width: the section's own row pitch.
    void* p24s = nullptr;
    void* p24d = nullptr;
    HBITMAP s24 = CarbonSection(3, 2, 24, &p24s);
    HBITMAP d24 = CarbonSection(3, 2, 24, &p24d);
    const int stride = CarbonStride(s24);
    ASSERT_GE(stride, 9);
    auto* row1 = static_cast<BYTE*>(p24s) + stride;
    std::memset(p24s, 0, static_cast<size_t>(stride) * 2);
    std::memset(p24d, 0, static_cast<size_t>(stride) * 2);
    row1[0] = 200, row1[1] = 20, row1[2] = 20;  // blue, first pixel of row 1
    ASSERT_TRUE(VMC::ColorizeBitmap(s24, d24, 0, 0));
    const auto* drow1 = static_cast<const BYTE*>(p24d) + stride;
    EXPECT_TRUE(CarbonNear(RGB(drow1[2], drow1[1], drow1[0]), RGB(20, 20, 200), 2));
    for (HBITMAP h : {src, dst, other, s24, d24})
        ::DeleteObject(h);
}

TEST_F(CarbonTest, LinksRebuildTargetsUnderHue)
{
    VMC* p = UseCarbon();
    ASSERT_NE(p, nullptr);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF face = gd.m_clrBarFace;
    p->SetHueSaturation(40, 0.2);
    EXPECT_EQ(gd.m_clrBarFace, VMC::ConvertColor(RGB(50, 55, 66), 40, 0.2));
    EXPECT_NE(gd.m_clrBarFace, face);
    EXPECT_EQ(p->m_clrComboBtnStart, p->m_clrHotStart);
    EXPECT_EQ(p->m_clrGroupBorder, p->m_clrToolbarEdge);
    // A strip's coloured pixels follow; its source stays as loaded.
    HBITMAP hSrc = p->m_ctrlMainBorderCaptionSrc.GetImages().GetImageWell();
    HBITMAP hDst = p->m_ctrlMainBorderCaption.GetImages().GetImageWell();
    ASSERT_TRUE(hSrc && hDst && hSrc != hDst);
    // A -1 source gives -1 and leaves the brush alone.
    p->m_clrSrc[VMC::SrcDlgBackColor] = static_cast<COLORREF>(-1);
    const HGDIOBJ hBrush = p->m_brDlgBackground.GetSafeHandle();
    p->ApplyHueSaturation();
    EXPECT_EQ(p->m_clrDlgBackground, static_cast<COLORREF>(-1));
    EXPECT_EQ(p->m_brDlgBackground.GetSafeHandle(), hBrush);
    // Not-a-number is refused; the same values again do nothing.
    p->SetHueSaturation(std::nan(""), 0);
    EXPECT_EQ(p->GetHue(), 40);
    // The colorization survives a refresh.
    p->OnUpdateSystemColors();
    EXPECT_EQ(gd.m_clrBarFace, VMC::ConvertColor(RGB(50, 55, 66), 40, 0.2));
    p->SetHueSaturation(0, 0);
}

// ---------------------------------------------------------------- answers

TEST_F(CarbonTest, FixedAnswersAndGridWords)
{
    VMC* p = UseCarbon();
    ASSERT_NE(p, nullptr);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    EXPECT_FALSE(p->IsTabHighlightOnHover());
    EXPECT_EQ(p->GetTabExtraWidth(nullptr), 0);
    EXPECT_TRUE(p->IsButtonFocusDrawn(nullptr));
    EXPECT_FALSE(p->IsButtonDisabledTextEmbossed());
    COLORREF low = 0, mid = 0, high = 0;
    p->GetGridColorScaleColors(nullptr, low, mid, high);
    EXPECT_EQ(low, RGB(50, 0, 0));
    EXPECT_EQ(mid, RGB(174, 112, 0));
    EXPECT_EQ(high, RGB(0, 100, 0));
    EXPECT_EQ(p->GetGridEmptyTextColor(nullptr), RGB(197, 197, 197));
    VIZO_GRID_COLOR_DATA theme;
    p->GetGridColorTheme(nullptr, theme);
    const auto* words = reinterpret_cast<const COLORREF*>(&theme);
    EXPECT_EQ(words[0], gd.m_clrBarFace);
    EXPECT_EQ(words[5], static_cast<COLORREF>(-1));
    for (int w : {42, 43, 44})
        EXPECT_EQ(words[w], gd.m_clrBarShadow) << w;
    CVizoItemColorSet set;
    p->GetItemColorSet(nullptr, set, 0xFF000000u);
    EXPECT_EQ(set[0], gd.m_clrBarFace);
    EXPECT_EQ(set[7], gd.m_clrBarShadow);
    EXPECT_EQ(set[11], gd.m_clrHilite);
    EXPECT_EQ(p->GetTabCtrlActiveTabColor(nullptr), gd.m_clrBarFace);
    // A property list in the manager's style by either of its flags; the
    // command text falls back to the hot-link colour without ActionText.
    CVizoPropertyListCtrl list;
    EXPECT_EQ(p->GetPropListDescriptionTextColor(&list), static_cast<COLORREF>(-1));
    list.m_bOwnLook = TRUE;
    EXPECT_EQ(p->GetPropListDescriptionTextColor(&list), gd.m_clrBarText);
    EXPECT_EQ(p->GetPropListCommandTextColor(&list), p->m_clrActionText);
    EXPECT_EQ(p->GetPropListGroupColor(&list), CVizoDrawManager::ColorMakeDarker(p->m_clrToolbarLight, 0.1));
    p->m_clrActionText = 0xFF000000u;
    EXPECT_EQ(p->GetPropListCommandTextColor(&list), gd.m_clrHotLinkNormalText);
    // Link colours fall back to the hot-link colour when not given.
    EXPECT_EQ(p->GetPopupWindowLinkTextColor(nullptr, TRUE), p->m_clrLinkHotText);
    p->m_clrLinkHotText = 0xFF000000u;
    EXPECT_EQ(p->GetPopupWindowLinkTextColor(nullptr, TRUE), gd.m_clrHotLinkVisitedText);
}

TEST_F(CarbonTest, ShowAllCircleGridHighlightAndMenuBorder)
{
    VMC* p = UseCarbon();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->IsCarbonLook());
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    void* pBits = nullptr;
    HBITMAP hbmp = CarbonSection(80, 24, 32, &pBits);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbmp);
    const auto at = [&](int x, int y) { return dc.GetPixel(x, y) & 0xFFFFFF; };
    const COLORREF back = RGB(1, 2, 3);

    // Wider than high: a circle of the height, centred, not an ellipse.
    dc.FillSolidRect(CRect(0, 0, 80, 24), back);
    p->OnDrawShowAllMenuItem(&dc, CRect(0, 0, 80, 24));
    EXPECT_EQ(at(40, 12) == back, false);
    EXPECT_EQ(at(20, 12), back);
    EXPECT_EQ(at(60, 12), back);

    // The grid's hot item: green gradient in a darker green frame.
    dc.FillSolidRect(CRect(0, 0, 80, 24), back);
    p->OnDrawGridItemHighlight(nullptr, &dc, CRect(0, 0, 40, 20));
    EXPECT_EQ(at(0, 0), RGB(44, 116, 69));
    EXPECT_EQ(at(39, 19), RGB(44, 116, 69));
    EXPECT_GT(GetGValue(at(20, 10)), 116);
    EXPECT_EQ(at(50, 10), back);

    // The item header cell: bar face inside a bar shadow frame.
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    p->OnFillItemHeaderCell(nullptr, &dc, CRect(0, 0, 20, 20));
    EXPECT_EQ(at(0, 0), gd.m_clrBarShadow & 0xFFFFFF);
    EXPECT_EQ(at(10, 10), gd.m_clrBarFace & 0xFFFFFF);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hbmp);
}

TEST_F(CarbonTest, ClassicStyleCleanUpEmptiesTheActiveCarbonLook)
{
    VMC* p = UseCarbon();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->IsCarbonLook());
    ASSERT_TRUE(VizoClassicThemeNeighbour::IsRegistered());
    VizoClassicThemeNeighbour::Get().CleanStyle();
    EXPECT_FALSE(p->IsLoaded());
    EXPECT_FALSE(p->m_ctrlMainBorderL.IsValid());
    EXPECT_FALSE(p->IsLoading());
    // The next refresh brings the whole look back.
    p->OnUpdateSystemColors();
    EXPECT_TRUE(p->IsCarbonLook());
    EXPECT_TRUE(p->m_ctrlMainBorderL.IsValid());
}

TEST_F(CarbonTest, LookSwitchOffice2007ToCarbonAndBack)
{
    // As the look switch runs it: the style, then the manager.
    VizoClassicThemeNeighbour::Get().Set2007Style(CVizoVisualManager2007::VS2007_LunaBlue);
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2007));
    CVizoVisualManager2007* p7 = CVizoVisualManager2007::Active2007();
    ASSERT_NE(p7, nullptr);
    ASSERT_TRUE(p7->IsLoaded());
    const COLORREF blueFace = VIZOGetGlobalData().m_clrBarFace;

    VMC* pc = UseCarbon();
    ASSERT_NE(pc, nullptr);
    EXPECT_TRUE(pc->IsCarbonLook());
    EXPECT_EQ(pc->m_clrSrc[VMC::SrcBarFace], RGB(50, 55, 66));
    EXPECT_EQ(CVizoVisualManager2007::GetStyle(), CVizoVisualManager2007::VS2007_LunaBlue);

    VizoClassicThemeNeighbour::Get().Set2007Style(CVizoVisualManager2007::VS2007_LunaBlue);
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2007));
    p7 = CVizoVisualManager2007::Active2007();
    ASSERT_NE(p7, nullptr);
    EXPECT_FALSE(p7->IsKindOf(RUNTIME_CLASS(CVizoVisualManagerCarbon)));
    EXPECT_TRUE(p7->IsLoaded());
    EXPECT_EQ(CVizoVisualManager2007::GetImageIdPrefix(), CString(L"2007_2_"));
    EXPECT_EQ(VIZOGetGlobalData().m_clrBarFace, blueFace);
}

// ---------------------------------------------------------------- tabs, spins, message area, customisation

TEST_F(CarbonTest, TabTextsSpinButtonsMessageAreaAndCustomisedButtons)
{
    VMC* p = UseCarbon();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->IsCarbonLook());
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Tab texts of a tab control without button tabs.
    const COLORREF clrBase = p->CVizoVisualManager2007::GetTabCtrlTabTextColor(nullptr, FALSE, FALSE);
    EXPECT_EQ(p->GetTabCtrlTabTextColor(nullptr, FALSE, FALSE), clrBase);
    EXPECT_EQ(p->GetTabCtrlTabTextColor(nullptr, FALSE, TRUE), p->m_clrRibbonBarBtnText);
    EXPECT_EQ(p->GetTabCtrlTabTextColor(nullptr, TRUE, FALSE), gd.m_clrBarText);
    EXPECT_EQ(p->GetTabCtrlTabTextColor(nullptr, TRUE, TRUE), gd.m_clrBarText);

    // Spin halves: the combo button colour, disabled the face, framed in the bar highlight.
    for (BOOL bDisabled : {FALSE, TRUE}) {
        CVmCanvas canvas(20, 12);
        p->OnFillSpinButton(canvas.DC(), nullptr, CRect(0, 0, 20, 12), bDisabled);
        EXPECT_EQ(canvas.At(10, 6), bDisabled ? gd.m_clrBtnFace : p->m_clrComboBtnStart);
        EXPECT_EQ(canvas.At(0, 0), gd.m_clrBarHilite);
        EXPECT_EQ(canvas.At(19, 11), gd.m_clrBarHilite);
    }

    // The message area: the bar's own colour, else the tooltip colours.
    CVmCanvas plain(60, 20);
    p->OnDrawCaptionBarInfoArea(plain.DC(), nullptr, CRect(0, 0, 60, 20));
    EXPECT_EQ(plain.At(0, 0), p->m_ToolTipParams.m_clrBorder & 0xFFFFFF);
    EXPECT_NE(plain.At(30, 10), kBack);
    CVizoCaptionBar bar;
    bar.m_clrBarBackground = RGB(40, 120, 200);
    CVmCanvas own(60, 20);
    p->OnDrawCaptionBarInfoArea(own.DC(), &bar, CRect(0, 0, 60, 20));
    EXPECT_EQ(own.At(0, 0), CVizoDrawManager::ScaleColorPercent(RGB(40, 120, 200), 80));

    // While bars are customised a combo box that may not be customised reads disabled.
    struct Fixed : CVizoToolbarComboBoxButton {
        BOOL IsEditable() const override { return FALSE; }
    } fixed;
    EXPECT_EQ(p->GetToolbarButtonTextColor(&fixed, 0), p->m_clrToolBarBtnText);
    CVizoToolbarState::s_bCustomizeMode = TRUE;
    const COLORREF clrCustomising = p->GetToolbarButtonTextColor(&fixed, 0);
    CVizoToolbarComboBoxButton free;
    const COLORREF clrFree = p->GetToolbarButtonTextColor(&free, 0);
    CVizoToolbarState::s_bCustomizeMode = FALSE;
    EXPECT_EQ(clrCustomising, p->m_clrToolBarBtnTextDisabled);
    EXPECT_EQ(clrFree, p->m_clrToolBarBtnText);
}

// A Carbon document that cannot be read: the black Office 2007 style stays
// in force, the Carbon members stay empty and the load can run again.
TEST_F(CarbonTest, AnUnreadableDocumentLeavesTheBlackStyle)
{
    static const char kEmpty[] = "<NOTHING/>";
    static const LUMBR_RESOURCE_ENTRY entries[] = {{{0, L"STYLE_XML"}, {0, L"CARBON_IDX_ZUZ_STYLE"}, 0,
                                                    reinterpret_cast<const unsigned char*>(kEmpty),
                                                    sizeof(kEmpty) - 1}};
    static const LUMBR_RESOURCE_MODULE_DATA data{"carbon_test_unreadable", false, entries, std::size(entries)};
    const HINSTANCE hUnreadable = PlatformRegisterResourceModule(&data);
    ASSERT_NE(hUnreadable, nullptr);
    const HINSTANCE hBefore = AfxGetResourceHandle();
    AfxSetResourceHandle(hUnreadable); // searched first
    VMC* p = UseCarbon();
    AfxSetResourceHandle(hBefore);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->IsLoading());
    EXPECT_TRUE(p->IsLoaded()) << "the black style";
    EXPECT_TRUE(p->m_ctrlMainBorder.IsValid());
    EXPECT_EQ(VIZOGetGlobalData().m_clrBarFace, RGB(83, 83, 83)) << "the black style's bar face";
    EXPECT_NE(p->m_clrSrc[VMC::SrcBarFace], RGB(50, 55, 66));
    // With the shipped document in reach again the next refresh reads it.
    CVizoVisualManager2007::SetResourceHandle(nullptr);
    p->OnUpdateSystemColors();
    EXPECT_FALSE(p->IsLoading());
    EXPECT_EQ(p->m_clrSrc[VMC::SrcBarFace], RGB(50, 55, 66));
}
