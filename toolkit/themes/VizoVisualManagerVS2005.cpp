/*
 * Paints a Visual Studio 2005 look by adjusting the Office 2003 manager it derives from.
 * OnUpdateSystemColors runs the inherited colour set-up first, then reworks the resulting colours
 * per Windows XP scheme and rebuilds the brushes and pens kept as members. The drawing methods for
 * separators, captions, tabs, auto-hide buttons and menu fills read those members, so a set-up
 * with the global data built has to come before they show this look. Many of them ask IsColorMode
 * first and hand over to the 2003 or XP base drawing on low-colour or high-contrast displays.
 */
#include "VizoVisualManagerVS2005.h"

#include "VizoAutoHideButton.h"
#include "VizoBaseTabWnd.h"
#include "VizoBaseToolBar.h"
#include "VizoCaptionButton.h"
#include "VizoDockManager.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoMiniFrameWnd.h"
#include "VizoPopupMenuBar.h"
#include "VizoTabbedControlBar.h"
#include "VizoToolBar.h"
#include "VizoToolbarMenuButton.h"

#include "DC.h"
#include "WinUser.h"

IMPLEMENT_DYNCREATE(CVizoVisualManagerVS2005, CVizoVisualManager2003)

namespace {

constexpr int kColorWindow = 5;                  // COLOR_WINDOW
constexpr int kHighlight = 13;              // COLOR_HIGHLIGHT
constexpr int kGradientActiveCaption = 27;  // COLOR_GRADIENTACTIVECAPTION
constexpr int kComboBorderPart = 5;
constexpr int kTmtBorderColor = 3801;          // TMT_BORDERCOLOR

// One bit per docking side, with the same values as MFC's CBRS_ALIGN_ flags, so a bar's side word
// can be masked and compared directly.
constexpr DWORD kVs05AlignLeft = 0x1000;
constexpr DWORD kVs05AlignTop = 0x2000;
constexpr DWORD kVs05AlignRight = 0x4000;
constexpr DWORD kVs05AlignBottom = 0x8000;

// Marks "no colour". All 32 bits are set, while RGB() leaves the top byte zero, so no RGB() result
// can equal it.
constexpr COLORREF kVs05None = static_cast<COLORREF>(-1);

COLORREF Vs05Scale(COLORREF c, int p)
{
    return CVizoDrawManager::ScaleColorPercent(c, p);
}

COLORREF Vs05Mix(COLORREF a, COLORREF b, double r, int wa, int wb)
{
    return CVizoDrawManager::MixColorsHSV(a, b, r, wa, wb);
}

// The old handle has to go first: a CBrush that still owns one cannot take another without leaking
// it. Deleting an empty brush does nothing, so this serves both the first set-up and later ones.
// The brush must not be selected into a DC at that moment.
void Vs05Brush(CBrush& br, COLORREF clr)
{
    br.DeleteObject();
    br.CreateSolidBrush(clr);
}

// Same replace-in-place rule as Vs05Brush, always giving a solid pen one pixel wide.
void Vs05Pen(CPen& pen, COLORREF clr)
{
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, clr);
}

void Vs05FillSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
    // FillSolidRect changes the DC's background colour as a side effect. Putting the old one back
    // keeps opaque text drawn later by the caller from picking up the fill colour.
    const COLORREF clrOld = pDC->GetBkColor();
    pDC->FillSolidRect(rect, clr);
    pDC->SetBkColor(clrOld);
}

// One side of the style word; none or several act as the top.
DWORD SingleAlignment(DWORD dwAlignment)
{
    // Masking first ignores unrelated bits of the style word. 0x4001 becomes 0x4000 and returns
    // the right side; 0x5000, left and right together, matches no case and returns 0x2000, the
    // top.
    switch (dwAlignment & (kVs05AlignLeft | kVs05AlignTop | kVs05AlignRight | kVs05AlignBottom)) {
    case kVs05AlignLeft:
    case kVs05AlignRight:
    case kVs05AlignBottom:
        return dwAlignment & (kVs05AlignLeft | kVs05AlignRight | kVs05AlignBottom);
    default:
        return kVs05AlignTop;
    }
}

} // namespace

CVizoVisualManagerVS2005::CVizoVisualManagerVS2005()
{
    m_clrThemedTabFrame = kVs05None;
    m_bFrameCheckedMenuImage = TRUE;
    m_bAlwaysFillTab = TRUE;
    m_b3DTabWideBorder = FALSE;
    m_shadowUnderDroppedButton = TRUE;
    m_drawLastTabSeparator = FALSE;
    // The docking core's settings for this look; the docking layer reads the
    // caption switch from the active manager.
    m_bCaptionMenuButton = TRUE;
    CVizoDockManager::SetDockMode(128, 0);
    // A static member, so this changes the layout of all auto-hide buttons and not just something
    // owned by this manager.
    CVizoAutoHideButton::m_bFlatLayout = FALSE;
    // A derived class's override is not reached from here, because during this constructor the
    // object is still a CVizoVisualManagerVS2005. A subclass with its own colours has to run its
    // set-up from its own constructor.
    CVizoVisualManagerVS2005::OnUpdateSystemColors();
}

CVizoVisualManagerVS2005::~CVizoVisualManagerVS2005() = default;

BOOL CVizoVisualManagerVS2005::IsColorMode()
{
    // Tested before the global data is fetched, so a question asked before that data is built
    // simply answers FALSE.
    if (!VIZOIsGlobalDataBuilt())
        return FALSE;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // A 256-colour display (8 bits) counts as no colour mode, a 16-bit one does. High contrast
    // turns it off at any depth.
    return gd.m_nBitsPerPixel > 8 && !gd.IsHighContrastMode();
}

// ---- colour set-up ----

void CVizoVisualManagerVS2005::OnUpdateSystemColors()
{
    // Cleared on each set-up because only the colour-mode branch below assigns it. A switch to
    // high contrast would otherwise keep the previous border colour.
    m_pressedBorderColor = kVs05None;
    // Read before the inherited set-up, since the scheme decides whether that set-up may use the
    // scheme colours.
    m_nWinXPScheme = GetStandardThemeScheme();
    // Without global data only the inherited set-up runs, and the brushes and pens of this class
    // are not rebuilt. Another call is needed once the data is built.
    if (!VIZOIsGlobalDataBuilt()) {
        CVizoVisualManager2003::OnUpdateSystemColors();
        return;
    }

    // Only silver keeps the Office 2003 scheme colours; the switch is
    // restored even for a set-up that throws.
    {
        // Saves the static switch when constructed and writes it back at the end of the block,
        // also during stack unwinding. The switch is shared through the base class, so a lasting
        // change would reach other users of it.
        struct Restore {
            BOOL saved = CVizoVisualManager2003::s_bUseSchemeColors;
            ~Restore() { CVizoVisualManager2003::s_bUseSchemeColors = saved; }
        } restore;
        if (m_nWinXPScheme != 3)
            CVizoVisualManager2003::s_bUseSchemeColors = FALSE;
        CVizoVisualManager2003::OnUpdateSystemColors();
    }

    COLORREF clrFrame = kVs05None;
    // Needs both the theme handle and the function pointer. Any failure resets the colour to the
    // "none" marker, so a value left behind by a failed call is not used.
    if (!(m_hThemeComboBox && m_pfGetThemeColor &&
          m_pfGetThemeColor(m_hThemeComboBox, kComboBorderPart, 0, kTmtBorderColor, &clrFrame) == S_OK))
        clrFrame = kVs05None;
    m_clrThemedTabFrame = clrFrame;

    CVizoGlobalData& gd = VIZOGetGlobalData();
    // These two starting values are what the brushes get outside colour mode; the branch below
    // replaces them.
    COLORREF clrDropped = m_menuBackColor;
    COLORREF clrChecked = m_highlightPressedColor;
    if (IsColorMode()) {
        // Mixed from the inherited dark accent, before the scheme cases scale that accent. Cases 1
        // and 2 then scale this result, so moving the line below the switch would change both.
        m_clrAccentLight = Vs05Mix(m_clrAccentDark, gd.m_clrBarFace, 1.5, 1, 1);
        if (m_nWinXPScheme == 1 || m_nWinXPScheme == 2) {
            m_clrFaceFinish = Vs05Scale(m_clrFaceFinish, 83);
            m_clrFaceStart = Vs05Mix(GetSchemeBaseColor(), GetThemeSysColor(m_hThemeWindow, kColorWindow), 1.0, 3, 2);
        } else if (!m_bSchemeColors) {
            m_clrFaceStart = Vs05Mix(m_clrFaceStart, gd.m_clrBarHilite, 1.05, 1, 1);
        }
        switch (m_nWinXPScheme) {
        case 1:
            m_clrAccentDark = Vs05Scale(m_clrAccentDark, 90);
            m_clrAccentLight = Vs05Scale(m_clrAccentLight, 115);
            m_clrGridLine = Vs05Scale(m_clrGridLine, 85);
            break;
        case 2:
            // The grid line is scaled first and then copied, so in this scheme the dark accent and
            // the grid line are the same colour.
            m_clrGridLine = Vs05Scale(m_clrGridLine, 110);
            m_clrAccentDark = m_clrGridLine;
            m_clrAccentLight = Vs05Scale(m_clrAccentLight, 120);
            m_highlightPressedColor = gd.m_clrHilite;
            m_highlightColor = Vs05Scale(gd.m_clrHilite, 124);
            m_highlightCheckedColor = Vs05Scale(GetThemeSysColor(m_hThemeWindow, kGradientActiveCaption), 98);
            // The inherited set-up made its brushes from the old highlight colours. They must be
            // rebuilt here, or fills would disagree with the colour members just assigned.
            Vs05Brush(m_highlightBrush, m_highlightColor);
            Vs05Brush(m_highlightPressedBrush, m_highlightPressedColor);
            Vs05Brush(m_highlightCheckedBrush, m_highlightCheckedColor);
            m_clrHotStart = m_highlightCheckedColor;
            m_clrHotFinish = Vs05Scale(m_highlightCheckedColor, 120);
            break;
        // Silver keeps the inherited accents and grid line, matching the scheme switch left
        // untouched for it above.
        case 3:
            break;
        default:
            m_clrGridLine = m_clrFaceFinish;
            break;
        }
        clrDropped = Vs05Scale(m_menuBackColor, 107);
        clrChecked = GetThemeSysColor(m_hThemeWindow, kHighlight);
        if (m_nWinXPScheme == 1 || m_nWinXPScheme == 2) {
            // Derived from the face start colour already replaced for these schemes, so it has to
            // follow that step.
            m_clrToolbarDark = Vs05Scale(m_clrFaceStart, 95);
            m_clrToolbarLight = Vs05Scale(m_clrToolbarLight, 97);
        }
        // Comes after both gradient ends have their final values, otherwise the middle would not
        // fit between them.
        m_clrBarGradientMid = Vs05Mix(m_clrFaceFinish, m_clrFaceStart, 0.92, 1, 2);
        m_pressedBorderColor = Vs05Mix(m_highlightBorderColor, gd.m_clrBarDkShadow, 0.8, 1, 2);
    }

    Vs05Brush(m_brDroppedMenuButton, clrDropped);
    Vs05Brush(m_brCheckedMenuItem, clrChecked);
    // The pen exists only while the theme supplies a border colour. OnDrawTab tests its handle to
    // decide whether to use it.
    m_penThemedTabFrame.DeleteObject();
    if (m_clrThemedTabFrame != kVs05None)
        m_penThemedTabFrame.CreatePen(PS_SOLID, 1, m_clrThemedTabFrame);
    m_inactiveTabTextColor = gd.m_clrBtnDkShadow;
    // Outside colour mode the separator pen stays as the inherited set-up left it.
    if (IsColorMode())
        Vs05Pen(m_separatorPen, Vs05Scale(gd.m_clrBarFace, 84));
}

// ---- bars and captions ----

void CVizoVisualManagerVS2005::OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal)
{
    // Shortens separators only in toolbars that are not popup menu bars; menus keep the full
    // length.
    if (IsColorMode() && pBar && pBar->IsKindOf(RUNTIME_CLASS(CVizoToolBar)) &&
        !pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar))) {
        if (bHorizontal) {
            // A fifth is cut from each end: a height of 22 gives a cut of 4 and leaves 14. Integer
            // division leaves anything under 5 pixels uncut.
            const int nCut = rect.Height() / 5;
            rect.DeflateRect(0, nCut);
        } else {
            const int nCut = rect.Width() / 5;
            rect.DeflateRect(nCut, 0);
        }
    }
    CVizoVisualManagerXP::OnDrawSeparator(pDC, pBar, rect, bHorizontal);
}

COLORREF CVizoVisualManagerVS2005::OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive,
                                                          CRect rect)
{
    if (!IsColorMode())
        return CVizoVisualManagerXP::OnFillDockingBarCaption(pDC, pBar, bActive, rect);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Extends the fill by one pixel row at the bottom, before the empty test, so the test sees the
    // extended rectangle.
    rect.bottom++;
    const BOOL bScheme = m_nWinXPScheme >= 1 && m_nWinXPScheme <= 3;
    if (bActive) {
        if (pDC && !rect.IsRectEmpty()) {
            if (bScheme) {
                CVizoDrawManager dm(*pDC);
                dm.FillGradient(rect, gd.m_clrHilite, Vs05Scale(gd.m_clrHilite, 130), TRUE);
            } else {
                pDC->FillRect(rect, &gd.m_brActiveCaption);
            }
        }
        // The return value is the caption's text colour. It is given even when pDC is null, so a
        // caller can ask for the colour without painting.
        return bScheme ? gd.m_clrTextHilite : gd.m_clrCaptionText;
    }
    if (!bScheme) {
        if (pDC)
            Vs05FillSolid(pDC, rect, gd.m_clrInactiveCaption);
        return gd.m_clrInactiveCaptionText;
    }
    const COLORREF clrFill = Vs05Scale(m_clrToolbarLight, 87);
    if (pDC) {
        Vs05FillSolid(pDC, rect, clrFill);
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarShadow);
    }
    // White text needs all three components at 192 or less. A fill of RGB(192, 192, 192) gets
    // white text, while RGB(193, 100, 100) already gets black.
    const BOOL bDark = GetRValue(clrFill) <= 192 && GetGValue(clrFill) <= 192 && GetBValue(clrFill) <= 192;
    return bDark ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

void CVizoVisualManagerVS2005::OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive,
                                                  BOOL bHorizontal, BOOL bMaximised, BOOL bDisabled, int nImageID)
{
    // Only buttons on inactive captions in colour mode are drawn here; the rest, including null
    // arguments, go to the XP drawing.
    if (bActive || !pDC || !pButton || !IsColorMode()) {
        CVizoVisualManagerXP::OnDrawCaptionButton(pDC, pButton, bActive, bHorizontal, bMaximised, bDisabled, nImageID);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const CRect rect = pButton->GetRect();
    // Pushed, focused or dropped down all look alike, and a disabled button is never lit. The face
    // is filled before the icon and the border drawn after it, so neither hides the icon.
    const BOOL bLit = (pButton->m_bPushed || pButton->m_bFocused || pButton->m_bDroppedDown) && !bDisabled;
    if (bLit)
        pDC->FillRect(rect, &gd.m_brBarFace);
    // An image ID of -1 asks the button for its own icon. If that also answers -1, no icon is
    // drawn.
    if (nImageID == -1)
        nImageID = pButton->GetIconID(bHorizontal, bMaximised);
    if (nImageID != -1) {
        const CSize sizeImage = CVizoMenuImages::GetImageSize();
        const CPoint ptImage(rect.left + (rect.Width() - sizeImage.cx) / 2,
                             rect.top + (rect.Height() - sizeImage.cy) / 2);
        OnDrawCaptionButtonIcon(pDC, pButton, nImageID, FALSE, bDisabled, ptImage);
    }
    if (bLit)
        pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarDkShadow);
}

// ---- tabs ----

void CVizoVisualManagerVS2005::OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    if (!pDC || !pTabWnd || pTabWnd->IsFlatStyle() || !IsColorMode()) {
        CVizoVisualManagerXP::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CBrush* pBrush = &gd.m_brBtnFace;
    if (pTabWnd->IsSlantedStyle() || pTabWnd->IsSlantedCompactStyle()) {
        pBrush = &gd.m_brBarFace;
        if (pTabWnd->m_bIsDlgControl) {
            // A tab window inside a dialog that uses system colours takes the dialog's own
            // background, so the strip blends with its parent.
            if (pTabWnd->m_bUseSysColors && pTabWnd->GetParent()) {
                OnFillDialogBackground(pDC, pTabWnd->GetParent(), rect);
                return;
            }
            pBrush = &gd.m_brBtnFace;
        }
    } else if (CWnd* pParent = pTabWnd->GetParent(); pParent && pParent->IsKindOf(RUNTIME_CLASS(CVizoBaseControlBar))) {
        // The strip continues the bar's background, which is laid out from
        // the left of the desktop; only the asked rectangle is painted.
        CRect rectArea = rect;
        // The virtual screen's left edge can be negative when a monitor stands left of the primary
        // one. For a strip whose client area starts at screen x 300 with the desktop starting at
        // 0, the converted x is -300 and the background is laid out from there.
        CPoint ptDesktop(::GetSystemMetrics(SM_XVIRTUALSCREEN), 0);
        if (pTabWnd->GetSafeHwnd())
            pTabWnd->ScreenToClient(&ptDesktop);
        rectArea.left = std::min(rectArea.left, static_cast<LONG>(ptDesktop.x));
        const int nSaved = pDC->SaveDC();
        // The layout area may reach far left of the strip, so the clip confines the painting to
        // the asked rectangle. SaveDC and RestoreDC undo the clip afterwards.
        pDC->IntersectClipRect(rect);
        OnFillBarBackground(pDC, static_cast<CVizoBaseControlBar*>(pParent), rectArea, rect, FALSE);
        pDC->RestoreDC(nSaved);
        return;
    }
    pDC->FillRect(rect, pBrush);
}

void CVizoVisualManagerVS2005::OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
    if (!pDC || !pTabWnd) {
        CVizoVisualManager2003::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
        return;
    }
    if (pTabWnd->IsFlatStyle() || pTabWnd->IsSlantedStyle() || pTabWnd->IsSlantedCompactStyle()) {
        CPen* pOldPen = nullptr;
        // The themed pen serves only the active tab of the compact slanted style. It is a member
        // that the colour set-up deletes and recreates, so it must not stay selected in the DC.
        const BOOL bFrame = bActive && pTabWnd->IsSlantedCompactStyle() && m_penThemedTabFrame.GetSafeHandle();
        if (bFrame)
            pOldPen = pDC->SelectObject(&m_penThemedTabFrame);
        CVizoVisualManager2003::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
        if (bFrame)
            pDC->SelectObject(pOldPen);
        return;
    }
    // Applies only to an active tab without a colour of its own. Tabs of the 8-or-10 style qualify
    // only outside colour mode.
    const BOOL bWindowColors = bActive && pTabWnd->GetTabBkColor(iTab) == kVs05None &&
                               (!pTabWnd->IsStyle8Or10() || !IsColorMode());
    if (!bWindowColors) {
        CVizoVisualManagerXP::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF clrOldText = pDC->SetTextColor(gd.m_clrWindowText);
    // Lends the tab the window colour for the duration of the base drawing. The condition above
    // proved that its colour was "none", so writing "none" back restores it exactly. An early
    // return added in between would leave the tab coloured.
    pTabWnd->SetTabBkColor(iTab, gd.m_clrBarWindow);
    CVizoVisualManagerXP::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
    pTabWnd->SetTabBkColor(iTab, kVs05None);
    pDC->SetTextColor(clrOldText);
}

void CVizoVisualManagerVS2005::GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                                COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                                COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack)
{
    CVizoVisualManager2003::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow,
                                              clrLight, pbrFace, pbrBlack);
    if (pTabWnd && pTabWnd->IsSlantedCompactStyle() && m_clrThemedTabFrame != kVs05None)
        clrHighlight = m_clrThemedTabFrame;
    // Has to follow the base call, which supplies clrDarkShadow. Only the colour is replaced;
    // pbrBlack stays as the base set it.
    clrBlack = clrDarkShadow;
}

int CVizoVisualManagerVS2005::GetDockingTabsStyle(BOOL /*bFlag*/)
{
    if (!IsColorMode())
        return -1;
    return CVizoTabbedControlBar::m_nTabStyle == 6 ? 0 : 3;
}

COLORREF CVizoVisualManagerVS2005::OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd,
                                                         BOOL bActive)
{
    // A missing frame or bar, or a bar that is not a toolbar, falls back to the XP caption.
    // Floating toolbars get the inherited floating border brush.
    CWnd* pBar = pFrameWnd ? pFrameWnd->GetControlBar() : nullptr;
    if (!pBar || !pBar->IsKindOf(RUNTIME_CLASS(CVizoBaseToolBar)))
        return CVizoVisualManagerXP::OnFillMiniFrameCaption(pDC, rect, pFrameWnd, bActive);
    if (pDC)
        pDC->FillRect(rect, &m_floatingBorderBrush);
    return VIZOGetGlobalData().m_clrBarHilite;
}

void CVizoVisualManagerVS2005::OnDrawTasksPaneBorder(CDC* pDC, CRect rect)
{
    if (!pDC)
        return;
    const COLORREF clr = VIZOGetGlobalData().m_clrBarShadow;
    pDC->Draw3dRect(rect, clr, clr);
}

COLORREF CVizoVisualManagerVS2005::GetPropListGroupColor(CVizoPropertyListCtrl* pPropList)
{
    return CVizoVisualManager2003::GetPropListGroupColor(pPropList);
}

// ---- auto-hide buttons ----

int CVizoVisualManagerVS2005::BuildTabOutline(CRect rect, DWORD dwAlignment, std::unique_ptr<POINT[]>& pPoints)
{
    // Builds the outline once in a common frame, with the docked edge at the top and left open,
    // then maps the six points to the real side. For the top side and a rectangle (0, 0, 40, 20)
    // the points are (0,0), (0,17), (2,19), (37,19), (39,17) and (39,0).
    const DWORD dwSide = SingleAlignment(dwAlignment);
    // A rectangle's right and bottom are exclusive, but the outline puts points on the far edge
    // itself. For left and top that edge would fall one pixel outside; for right and bottom the
    // mirroring below moves it to the left or top, which is inside.
    if (dwSide == kVs05AlignLeft)
        rect.right--;
    else if (dwSide == kVs05AlignTop)
        rect.bottom--;
    const CRect rectOrigin = rect;
    const BOOL bLying = dwSide == kVs05AlignLeft || dwSide == kVs05AlignRight;
    // For a side-docked button width and height trade places and the origin becomes zero, so x
    // runs along the button and y away from the docked edge.
    const CRect rectWork = bLying ? CRect(0, 0, rect.Height(), rect.Width()) : rect;
    const int right = rectWork.right - 1;
    const POINT shape[] = {
        {rectWork.left, rectWork.top},          {rectWork.left, rectWork.bottom - 2}, {rectWork.left + 2, rectWork.bottom},
        {right - 2, rectWork.bottom},            {right, rectWork.bottom - 2},         {right, rectWork.top},
    };
    constexpr int nPoints = static_cast<int>(std::size(shape));
    pPoints = std::make_unique<POINT[]>(nPoints);
    for (int i = 0; i < nPoints; i++) {
        const POINT& pt = shape[i];
        switch (dwSide) {
        case kVs05AlignLeft:
            pPoints[i] = {rectOrigin.left + pt.y, rectOrigin.top + pt.x};
            break;
        case kVs05AlignRight:
            // Mirrors across the right edge. For a rectangle (100, 0, 120, 40) the point (2, 20)
            // maps to (100, 2), and (0, 0) maps to (120, 0), one pixel past the last column.
            pPoints[i] = {rectOrigin.right - pt.y, rectOrigin.top + pt.x};
            break;
        case kVs05AlignBottom:
            // Flips top and bottom in place: with a top of 0 and a bottom of 20, y 20 becomes 0
            // and y 18 becomes 2.
            pPoints[i] = {pt.x, rectWork.top + rectWork.bottom - pt.y};
            break;
        default:
            pPoints[i] = pt;
            break;
        }
    }
    return nPoints;
}

void CVizoVisualManagerVS2005::OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect /*rectBorderSize*/,
                                                         CVizoAutoHideButton* pButton)
{
    if (!pDC)
        return;
    std::unique_ptr<POINT[]> pPoints;
    // Without a button the outline is drawn as for the top side.
    const int nPoints = BuildTabOutline(rect, pButton ? pButton->GetSide() : kVs05AlignTop, pPoints);
    CPen pen(PS_SOLID, 1, GetAutoHideButtonBorderColor(pButton));
    const int nSaved = pDC->SaveDC();
    // The right-docked outline starts on the docked edge itself.
    pDC->IntersectClipRect(rect);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Polyline(pPoints.get(), nPoints);
    // Deselects the local pen before its destructor deletes it.
    pDC->SelectObject(pOldPen);
    pDC->RestoreDC(nSaved);
}

// ---- grid and highlights ----

BOOL CVizoVisualManagerVS2005::GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme)
{
    return CVizoVisualManagerXP::GetGridColorTheme(pCtrl, theme);
}

void CVizoVisualManagerVS2005::FillAreaWithBrush(CDC* pDC, CRect rect, CBrush* pBrush, CVizoToolbarButton* pButton)
{
    const BOOL bBlueOrOlive = m_nWinXPScheme == 1 || m_nWinXPScheme == 2;
    // Replaces fills only for menu buttons under schemes 1 and 2 in colour mode; all other
    // requests keep the 2003 fill.
    if (!pDC || !bBlueOrOlive || !IsColorMode() || !pButton || !pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButton))) {
        CVizoVisualManager2003::FillAreaWithBrush(pDC, rect, pBrush, pButton);
        return;
    }
    CWnd* pParent = pButton->GetParentWnd();
    CBrush* pFill = nullptr;
    if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar))) {
        // The brush is compared by address, so a checked item is recoloured only when the caller
        // passes this manager's own pressed-highlight brush.
        if ((pButton->m_nStyle & TBBS_VIZO_CHECKED) && pBrush == &m_highlightPressedBrush)
            pFill = &m_brCheckedMenuItem;
    } else if (static_cast<CVizoToolbarMenuButton*>(pButton)->IsDroppedDown()) {
        // Outside popup menus an open menu button gets the dropped brush. The cast relies on the
        // IsKindOf test at the top of the method.
        pFill = &m_brDroppedMenuButton;
    }
    if (!pFill) {
        CVizoVisualManager2003::FillAreaWithBrush(pDC, rect, pBrush, pButton);
        return;
    }
    // Plain GDI fills do not set the alpha that glass needs, so this case paints through the draw
    // manager, passing "none" as the last colour.
    if (IsDrawOnGlass()) {
        CVizoDrawManager dm(*pDC);
        dm.DrawRect(rect, m_menuBackColor, kVs05None);
        return;
    }
    pDC->FillRect(rect, pFill);
}
