// The Carbon look's links from each loaded source to the member the
// inherited drawing reads, and the colorization that rebuilds every target
// from its source under a hue rotation and a saturation shift.
#include "VizoVisualManagerCarbon.h"

#include <cstring>

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"

#include "WinGdi.h"

#include <algorithm>
#include <cmath>

// Keeps two lists that pair a source image or colour with the member drawing reads, and recomputes
// the targets from the sources whenever hue or saturation changes. FillLinks registers the pairs,
// SetHueSaturation stores new values, and ApplyHueSaturation walks the lists: images first, then
// colours, then the brushes, pens and derived colours that depend on them. ColorizeBitmap and
// ConvertColor do the conversion. Since the sources are read and not changed, repeated calls do
// not add up: a shift of 30 followed by 60 ends at 60.
void CVizoVisualManagerCarbon::LinkImages(CVizoToolBarImages& src, CVizoToolBarImages& dst)
{
    m_arLinkImages.Add(XLinkImages{&src, &dst});
}

// Pairs the renderers' images alone; other renderer settings are not carried over by the link.
void CVizoVisualManagerCarbon::LinkRenderers(CVizoControlRenderer& src, CVizoControlRenderer& dst)
{
    LinkImages(src.GetImages(), dst.GetImages());
}

// The list holds addresses, so both variables must outlive it. The null third field tells
// ApplyHueSaturation to write through the plain pointer.
void CVizoVisualManagerCarbon::LinkColor(COLORREF& src, COLORREF& dst)
{
    m_arLinkColors.Add(XLinkColors{&src, &dst, nullptr});
}

// A pointer to member is stored instead of an address, so the link can be registered before the
// global data exists. ApplyHueSaturation resolves it against the object that is current then.
void CVizoVisualManagerCarbon::LinkGlobal(COLORREF& src, COLORREF CVizoGlobalData::*dst)
{
    m_arLinkColors.Add(XLinkColors{&src, nullptr, dst});
}

// Appends without emptying the lists first, so a second call would register the pairs again. A new
// source needs a link here to reach drawing, and a new colour target that has its own brush or pen
// also needs a line in ApplyHueSaturation.
void CVizoVisualManagerCarbon::FillLinks()
{
    // Images.
    LinkRenderers(m_ctrlMainBorderCaptionSrc, m_ctrlMainBorderCaption);
    LinkRenderers(m_ctrlMainBorderLSrc, m_ctrlMainBorderL);
    LinkRenderers(m_ctrlMainBorderRSrc, m_ctrlMainBorderR);
    LinkRenderers(m_ctrlMainBorderTBSrc, m_ctrlMainBorderTB);
    LinkRenderers(m_ctrlMainBorderSrc, m_ctrlMainBorder);
    LinkRenderers(m_ctrlMDIChildBorderSrc, m_ctrlMDIChildBorder);
    LinkRenderers(m_ctrlMiniBorderCaptionSrc, m_ctrlMiniBorderCaption);
    LinkRenderers(m_ctrlMiniBorderTBSrc, m_ctrlMiniBorderTB);
    LinkRenderers(m_ctrlMiniBorderSrc, m_ctrlMiniBorder);
    LinkRenderers(m_ctrlDialogBorderSrc, m_ctrlDialogBorder);
    LinkRenderers(m_SysBtnBackSrc[0], m_SysBtnBack[0]);
    LinkRenderers(m_SysBtnBackCSrc[0], m_SysBtnBackCarbonC[0]);
    LinkRenderers(m_SysBtnBackSrc[1], m_SysBtnBack[1]);
    LinkRenderers(m_SysBtnBackCSrc[1], m_SysBtnBackCarbonC[1]);
    LinkRenderers(m_ctrlStatusBarBackSrc, m_ctrlStatusBarBack);
    LinkRenderers(m_ctrlStatusBarBackExtSrc, m_ctrlStatusBarBack_Ext);
    LinkRenderers(m_ctrlMenuBarBtnSrc, m_ctrlMenuBarBtn);
    LinkRenderers(m_ctrlPopupBorderSrc, m_ctrlPopupBorder);
    LinkImages(m_ToolBarGripperSrc, m_ToolBarGripper);
    LinkImages(m_ToolBarTearSrc, m_ToolBarTear);
    LinkImages(m_StatusBarPaneBorderSrc, m_StatusBarPaneBorder);
    LinkImages(m_StatusBarSizeBoxSrc, m_StatusBarSizeBox);
    LinkRenderers(m_ctrlToolBarBtnSrc, m_ctrlToolBarBtn);
    LinkRenderers(m_ctrlMenuItemBackSrc, m_ctrlMenuItemBack);
    LinkImages(m_MenuItemMarkerCSrc, m_MenuItemMarkerC);
    LinkImages(m_MenuItemMarkerRSrc, m_MenuItemMarkerR);
    LinkRenderers(m_ctrlRibbonBtnPushSrc, m_ctrlRibbonBtnPush);

    // Colours.
    COLORREF* const s = m_clrSrc;
    LinkGlobal(s[SrcBarFace], &CVizoGlobalData::m_clrBarFace);
    LinkGlobal(s[SrcActiveCaption], &CVizoGlobalData::m_clrActiveCaption);
    LinkGlobal(s[SrcInactiveCaption], &CVizoGlobalData::m_clrInactiveCaption);
    LinkGlobal(s[SrcBarShadow], &CVizoGlobalData::m_clrBarShadow);
    LinkGlobal(s[SrcBarDkShadow], &CVizoGlobalData::m_clrBarDkShadow);
    LinkGlobal(s[SrcBarLight], &CVizoGlobalData::m_clrBarLight);
    LinkColor(s[SrcFloatToolBarBorder], m_clrFloatToolBarBorder);
    LinkColor(s[SrcHighlightGradientDark], m_clrHotStart);
    LinkColor(s[SrcHighlightGradientLight], m_clrHotFinish);
    LinkColor(s[SrcHighlightDnGradientDark], m_clrPressedStart);
    LinkColor(s[SrcHighlightDnGradientLight], m_clrPressedFinish);
    LinkColor(s[SrcHighlightCheckedGradientDark], m_clrCheckedStart);
    LinkColor(s[SrcHighlightCheckedGradientLight], m_clrCheckedFinish);
    LinkColor(s[SrcPressedButtonBorder], m_pressedBorderColor);
    LinkColor(s[SrcDlgBackColor], m_clrDlgBackground);
    LinkColor(s[SrcDlgButtonsAreaColor], m_clrDlgButtonsArea);
    LinkColor(m_ToolTipParamsSrc.m_clrFill, m_ToolTipParams.m_clrFill);
    LinkColor(m_ToolTipParamsSrc.m_clrFillGradient, m_ToolTipParams.m_clrFillGradient);
    LinkColor(m_ToolTipParamsSrc.m_clrBorder, m_ToolTipParams.m_clrBorder);
    LinkColor(s[SrcMainClientArea], m_clrMainClientArea);
    LinkColor(s[SrcMenuLight], m_barBackColor);
    LinkColor(s[SrcMenuBorder], m_menuBorderColor);
    LinkColor(s[SrcMenuRarely], m_menuRunStripColor);
    LinkColor(s[SrcMenuItemBorder], m_highlightBorderColor);
    LinkColor(s[SrcMenuGutterLight], m_clrMenuGutterLight);
    LinkColor(s[SrcMenuGutterDark], m_clrMenuGutterDark);
    LinkColor(s[SrcMenuSeparator1], m_clrMenuSeparator1);
    LinkColor(s[SrcMenuSeparator2], m_clrMenuSeparator2);
    LinkColor(s[SrcToolBarSeparatorLight], m_clrToolBarSeparatorLight);
    LinkColor(s[SrcToolBarSeparatorDark], m_clrToolBarSeparatorDark);
    LinkColor(s[SrcBarsBkgnd], m_menuBackColor);
    LinkColor(s[SrcBarsGradientLight], m_clrFaceFinish);
    LinkColor(s[SrcBarsGradientDark], m_clrFaceStart);
    LinkColor(s[SrcToolBarGradientLight], m_clrToolbarLight);
    LinkColor(s[SrcToolBarGradientDark], m_clrToolbarDark);
    LinkColor(s[SrcImageHighlight], m_clrImageHighlight);
    LinkColor(s[SrcToolBarGradientVertLight], m_clrToolbarVertLight);
    LinkColor(s[SrcToolBarGradientVertDark], m_clrToolbarVertDark);
    LinkColor(s[SrcCustomizeButtonGradientLight], m_clrAccentLight);
    LinkColor(s[SrcCustomizeButtonGradientDark], m_clrAccentDark);
    LinkColor(s[SrcToolBarBottomLine], m_clrToolbarEdge);
    LinkColor(s[SrcToolBarSeparatorLight], m_clrToolBarSeparatorLight);
    LinkColor(s[SrcToolBarSeparatorDark], m_clrToolBarSeparatorDark);
    LinkColor(s[SrcMenuBarGradientLight], m_clrMenuBarGradientLight);
    LinkColor(s[SrcMenuBarGradientDark], m_clrMenuBarGradientDark);
    LinkColor(s[SrcMenuBarGradientVertLight], m_clrMenuBarGradientVertLight);
    LinkColor(s[SrcMenuBarGradientVertDark], m_clrMenuBarGradientVertDark);
    LinkColor(s[SrcCaptionBarGradientLight], m_clrCaptionFinish);
    LinkColor(s[SrcCaptionBarGradientDark], m_clrCaptionStart);
    // Relies on six consecutive slots from SrcTab3D onwards, and the next loop on six from
    // SrcTabFlat.
    for (int i = 0; i < 6; ++i)
        LinkColor(s[SrcTab3D + i], m_clrTab3DFace[i]);
    for (int i = 0; i < 6; ++i)
        LinkColor(s[SrcTabFlat + i], m_clrTabFlatFace[i]);
    LinkColor(s[SrcPopupGradientLight], m_clrPopupGradientLight);
    LinkColor(s[SrcPopupGradientDark], m_clrPopupGradientDark);
}

// Rotates the hue in degrees, adds to the saturation and keeps the lightness. A hue of 324 turned
// by 90 gives 414 and so 54; 36 turned by -90 gives -54 and so 306. A shift that is not finite
// counts as 0.
COLORREF CVizoVisualManagerCarbon::ConvertColor(COLORREF clr, double dblHue, double dblSaturation)
{
    double h = 0, s = 0, l = 0;
    CVizoDrawManager::RGBtoHSL(clr, h, s, l);
    // fmod is the truncating remainder, exact for any finite sum; a negative
    // hue is taken round once more so that each channel's argument, after
    // the converter's one correction, lies in range.
    double deg = std::fmod(h * 360.0 + (std::isfinite(dblHue) ? dblHue : 0.0), 360.0);
    if (deg < 0)
        deg += 360.0;
    double sat = s + (std::isfinite(dblSaturation) ? dblSaturation : 0.0);
    // Limits the sum to 0 to 1: 0.3 with a shift of -0.5 becomes 0, and 0.8 with 0.5 becomes 1.
    sat = sat <= 0 ? 0.0 : (sat >= 1 ? 1.0 : sat);
    // Takes lightness before saturation, the reverse of the order in which RGBtoHSL gives them
    // back.
    return CVizoDrawManager::HLStoRGBDeg(deg, l, sat);
}

// In premultiplied data no channel may exceed alpha. Scaling by the largest one keeps their
// proportions: 100, 50, 200 under alpha 100 become 50, 25, 100. Past the early return the largest
// channel is above alpha and hence not 0, so the division is valid; alpha 0 gives black.
void CVizoVisualManagerCarbon::ClampPremultiplied(BYTE& b, BYTE& g, BYTE& r, BYTE a)
{
    const int largest = std::max({b, g, r});
    if (a >= 255 || a >= largest)
        return;
    // Scaled in one expression: the ratio alone truncates to 0 in integers.
    for (BYTE* c : {&b, &g, &r})
        *c = static_cast<BYTE>(std::min<int>(a, *c * a / largest));
}

// Writes the converted pixels of one DIB section into another of equal size and depth, 24 or 32
// bits. The checks come before the first write, so FALSE means the target is untouched.
BOOL CVizoVisualManagerCarbon::ColorizeBitmap(HBITMAP hbmpSrc, HBITMAP hbmpDst, double dblHue, double dblSaturation)
{
    if (hbmpSrc == nullptr || hbmpDst == nullptr)
        return FALSE;
    DIBSECTION src{}, dst{};
    // GetObject fills a whole DIBSECTION for DIB sections alone; a device-dependent bitmap yields
    // the smaller BITMAP size and is turned down, as its bits cannot be reached directly.
    if (::GetObjectW(hbmpSrc, sizeof(src), &src) != static_cast<int>(sizeof(src)) ||
        ::GetObjectW(hbmpDst, sizeof(dst), &dst) != static_cast<int>(sizeof(dst)))
        return FALSE;
    const BITMAP& bs = src.dsBm;
    const BITMAP& bd = dst.dsBm;
    if (bs.bmBits == nullptr || bd.bmBits == nullptr || bs.bmWidth != bd.bmWidth || bs.bmHeight != bd.bmHeight ||
        bs.bmBitsPixel != bd.bmBitsPixel || (bs.bmBitsPixel != 24 && bs.bmBitsPixel != 32) || bs.bmWidth <= 0 ||
        bs.bmHeight <= 0)
        return FALSE;
    const int bytes = bs.bmBitsPixel / 8;
    // Each row by the section's own pitch: a 24-bit row of odd width is padded.
    if (bs.bmWidthBytes < bs.bmWidth * bytes || bd.bmWidthBytes < bd.bmWidth * bytes)
        return FALSE;
    const auto* pSrcRow = static_cast<const BYTE*>(bs.bmBits);
    auto* pDstRow = static_cast<BYTE*>(bd.bmBits);
    // No rotation and no saturation change: the pixels as they are, without
    // the rounding of the round trip (the look's default, at every load).
    if (dblSaturation == 0 && std::fmod(dblHue, 360.0) == 0) {
        for (int y = 0; y < bs.bmHeight; ++y, pSrcRow += bs.bmWidthBytes, pDstRow += bd.bmWidthBytes) {
            // Copies the pixels without the row padding: at 24 bits and width 5 that is 15 bytes
            // of a 16-byte row. The two bitmaps must not share memory, which memcpy does not
            // allow.
            std::memcpy(pDstRow, pSrcRow, static_cast<size_t>(bs.bmWidth) * bytes);
            if (bytes != 4)
                continue;
            // Coloured pixels still get the clamp under their alpha.
            for (BYTE* pd = pDstRow; pd < pDstRow + bs.bmWidth * 4; pd += 4)
                if (!(pd[0] == pd[1] && pd[1] == pd[2]) && (pd[0] > pd[3] || pd[1] > pd[3] || pd[2] > pd[3]))
                    ClampPremultiplied(pd[0], pd[1], pd[2], pd[3]);
        }
        return TRUE;
    }
    // Neighbouring pixels mostly repeat a colour: convert each run once.
    COLORREF last = static_cast<COLORREF>(-1), lastOut = 0;
    for (int y = 0; y < bs.bmHeight; ++y, pSrcRow += bs.bmWidthBytes, pDstRow += bd.bmWidthBytes) {
        const BYTE* ps = pSrcRow;
        BYTE* pd = pDstRow;
        for (int x = 0; x < bs.bmWidth; ++x, ps += bytes, pd += bytes) {
            const BYTE b = ps[0], g = ps[1], r = ps[2];
            // Greys are copied with their alpha, because a positive saturation shift would
            // otherwise tint them. They also bypass the clamp, as in the direct copy above.
            if (r == g && g == b) {
                std::copy(ps, ps + bytes, pd);
                continue;
            }
            const COLORREF in = RGB(r, g, b);
            if (in != last) {
                last = in;
                lastOut = ConvertColor(in, dblHue, dblSaturation);
            }
            pd[0] = GetBValue(lastOut);
            pd[1] = GetGValue(lastOut);
            pd[2] = GetRValue(lastOut);
            if (bytes == 4) {
                pd[3] = ps[3];
                // The new colour can have a channel above the old alpha. The clamp works on the
                // target pixel and not on lastOut, since pixels of one run may differ in alpha.
                ClampPremultiplied(pd[0], pd[1], pd[2], pd[3]);
            }
        }
    }
    return TRUE;
}

// The values are stored even when ApplyHueSaturation returns at once outside the Carbon look, so a
// later application finds them.
void CVizoVisualManagerCarbon::SetHueSaturation(double dblHue, double dblSaturation)
{
    // A value that is not a number would turn every colour into nothing.
    if (!std::isfinite(dblHue) || !std::isfinite(dblSaturation))
        return;
    // Unchanged values skip the costly pass over the images. Code that has reloaded the sources
    // must therefore call ApplyHueSaturation itself.
    if (dblHue == m_dblHue && dblSaturation == m_dblSaturation)
        return;
    m_dblHue = dblHue;
    m_dblSaturation = dblSaturation;
    ApplyHueSaturation();
}

// The steps build on one another: the brushes, pens and borrowed colours further down read the
// targets that the colour loop has just written.
void CVizoVisualManagerCarbon::ApplyHueSaturation()
{
    // 1. Outside the look the sources are stale or empty: writing them
    // would put old Carbon colours into the fallback look's.
    if ((m_arLinkImages.GetSize() == 0 && m_arLinkColors.GetSize() == 0) || !IsCarbonLook())
        return;
    // 2.
    for (INT_PTR i = 0; i < m_arLinkImages.GetSize(); ++i) {
        const XLinkImages& link = m_arLinkImages[i];
        HBITMAP hbmpSrc = link.m_pImageSrc->GetImageWell();
        if (hbmpSrc == nullptr)
            continue;
        // An empty target first gets a copy of the source, to have a bitmap to write into. Later
        // passes reuse that bitmap.
        if (link.m_pImageDst->GetImageWell() == nullptr)
            link.m_pImageSrc->CopyTo(*link.m_pImageDst);
        HBITMAP hbmpDst = link.m_pImageDst->GetImageWell();
        // Writing into the source's own bitmap would destroy the original pixels, and later shifts
        // would then add up.
        if (hbmpDst == nullptr || hbmpDst == hbmpSrc)
            continue;
        ColorizeBitmap(hbmpSrc, hbmpDst, m_dblHue, m_dblSaturation);
    }
    // The targets' pixels change while their handles can stay the same, so a handle comparison
    // would not reveal the change; the renderers are told here.
    if (m_arLinkImages.GetSize() > 0)
        CVizoControlRenderer::OnImagesRewritten();
    // Without global data the images are done but colours, brushes and pens are left as they were.
    if (!VIZOIsGlobalDataBuilt())
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // 3.
    for (INT_PTR i = 0; i < m_arLinkColors.GetSize(); ++i) {
        const XLinkColors& link = m_arLinkColors[i];
        COLORREF& target = link.m_pGlobalDst != nullptr ? gd.*link.m_pGlobalDst : *link.m_pClrDst;
        // The unset mark kNone is copied as it is; run through the conversion, it would come out
        // as an ordinary colour.
        target = *link.m_pClrSrc;
        if (target != kNone)
            target = ConvertColor(target, m_dblHue, m_dblSaturation);
    }
    // 4.
    const auto brush = [](CBrush& br, COLORREF clr) {
        // An unset colour leaves the existing brush in place instead of replacing it with a
        // meaningless one.
        if (clr != kNone)
            RemakeBrush(br, clr);
    };
    const auto pen = [](CPen& p, COLORREF clr) {
        if (clr != kNone)
            RemakePen(p, clr);
    };
    brush(gd.m_brBarFace, gd.m_clrBarFace);
    brush(gd.m_brActiveCaption, gd.m_clrActiveCaption);
    brush(gd.m_brInactiveCaption, gd.m_clrInactiveCaption);
    brush(m_floatingBorderBrush, m_clrFloatToolBarBorder);
    brush(m_brDlgBackground, m_clrDlgBackground);
    brush(m_brDlgButtonsArea, m_clrDlgButtonsArea);
    brush(m_brMainClientArea, m_clrMainClientArea);
    brush(m_barBackBrush, m_barBackColor);
    brush(m_menuRunStripBrush, m_menuRunStripColor);
    pen(m_separatorPen, m_clrMenuSeparator1);
    pen(m_penSeparator2, m_clrMenuSeparator2);
    pen(m_highlightBorderPen, m_highlightBorderColor);
    brush(m_menuBackBrush, m_menuBackColor);
    brush(m_menuConnectorBrush, m_menuBackColor);
    pen(m_penToolbarEdge, m_clrToolbarEdge);
    pen(m_penSeparatorLight, m_clrToolBarSeparatorDark);
    pen(m_penBarHilite, m_clrToolBarSeparatorLight);
    // The area behind tabs follows the bar face as the tabs draw it.
    brush(m_tabAreaBrush, gd.m_clrBarFace);
    // The black style's load made the list brush from its own bar light;
    // lists take the bar text, which is only readable on ours.
    brush(m_brListCtrlBack, gd.m_clrBarLight);
    // 5.
    m_clrEditBorder = m_clrEditBorderHighlighted = m_pressedBorderColor;
    // The button and highlight colours of the global data are not link targets, so these disabled
    // and selection colours do not turn with the hue, unlike the borders taken from
    // m_pressedBorderColor.
    m_clrEditBorderDisabled = gd.m_clrBtnShadow;
    m_clrEditSelection = gd.m_clrHilite;
    m_clrComboBorder = m_clrComboBorderHighlighted = m_clrComboBorderPressed = m_pressedBorderColor;
    m_clrComboBorderDisabled = gd.m_clrBtnShadow;
    m_clrComboSelection = gd.m_clrHilite;
    // The combo button borrows the toolbar gradients one state on: hot for its normal look,
    // checked when highlighted, pressed when pressed.
    m_clrComboBtnStart = m_clrHotStart;
    m_clrComboBtnFinish = m_clrHotFinish;
    m_clrComboBtnStartHighlighted = m_clrCheckedStart;
    m_clrComboBtnFinishHighlighted = m_clrCheckedFinish;
    m_clrComboBtnStartPressed = m_clrPressedStart;
    m_clrComboBtnFinishPressed = m_clrPressedFinish;
    m_clrComboBtnStartDisabled = m_clrComboBtnFinishDisabled = gd.m_clrBtnFace;
    m_clrComboBtnBorder = m_clrComboBtnBorderHighlighted = m_clrComboBtnBorderPressed = m_pressedBorderColor;
    m_clrComboBtnBorderDisabled = gd.m_clrBtnHilite;
    // 6.
    m_clrGroupBorder = m_clrToolbarEdge;
}
