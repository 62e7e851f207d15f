/*
 * Lays out and draws a box with icon, header, wrapped text, link and a glyph for cut text, and
 * puts that into a static control. DrawInfoBox measures first and paints only if asked, so sizing
 * and painting share one set of rules. It leaves the glyph's and the link's rectangles in members,
 * which the control's mouse, keyboard and tooltip code reads afterwards. Those rectangles are
 * emptied at the start of a layout and filled only while painting. The control sets font and
 * alignment before each layout and fills in theme colours just for the length of one paint.
 */
#include "VizoInfoBox.h"

#include "VizoDlgImpl.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoRegisteredMessages.h"
#include "VizoTooltipManager.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "Rgn.h"
#include "ToolTipCtrl.h"
#include "WinGdi.h"

#include <algorithm>

namespace {
// RGB() leaves the top byte zero, so this value and the next cannot clash with a real colour.
// kTheme asks for a themed colour, kNoInfoBoxColor means that nothing is drawn in that colour.
constexpr COLORREF kTheme = 0xFF000000u;
constexpr COLORREF kNoInfoBoxColor = static_cast<COLORREF>(-1);
constexpr UINT_PTR kMoreToolId = 1;
// Used both as the kind given to the tooltip manager and as the bit tested in OnUpdateToolTips.
constexpr int kInfoBoxTooltipKind = 1;
constexpr int kMoreGlyphImage = 13;

// The whole text of the box whose more glyph was asked about last; the
// tooltip reads it after the notification returns.
CString& TipTextBuffer()
{
    static CString text;
    return text;
}
} // namespace

// ---------------------------------------------------------------- renderer

CVizoInfoBoxRenderer::CVizoInfoBoxRenderer() = default;

CVizoInfoBoxRenderer::~CVizoInfoBoxRenderer() = default;

// Drops the bold and underlined copies and the line height together with the old font;
// PrepareFonts makes them anew at the next layout. The same handle keeps them, so this can be
// called before every layout at little cost.
void CVizoInfoBoxRenderer::SetBoxFont(HFONT hFont)
{
    if (hFont == m_hFontBox)
        return;
    m_hFontBox = hFont;
    m_fontBold.DeleteObject();
    m_fontUnderline.DeleteObject();
    m_nLineHeight = 0;
}

void CVizoInfoBoxRenderer::PrepareFonts(CDC* pDC)
{
    // The box does not own this handle, so it may have been deleted meanwhile; anything that is no
    // longer a font gives way to the default GUI font. DrawInfoBox makes the same choice and has
    // to stay in step.
    HFONT hFont = m_hFontBox && ::GetObjectType(m_hFontBox) == OBJ_FONT
                      ? m_hFontBox
                      : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTW lf{};
    ::GetObjectW(hFont, sizeof(lf), &lf);
    if (!m_fontBold.GetSafeHandle()) {
        LOGFONTW bold = lf;
        bold.lfWeight = FW_BOLD;
        m_fontBold.CreateFontIndirect(&bold);
    }
    if (!m_fontUnderline.GetSafeHandle()) {
        LOGFONTW under = lf;
        under.lfUnderline = TRUE;
        m_fontUnderline.CreateFontIndirect(&under);
    }
    // Zero means not measured yet. A text height of 16 without external leading gives a line of
    // 17.
    if (m_nLineHeight == 0) {
        HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), hFont);
        TEXTMETRICW tm{};
        pDC->GetTextMetrics(&tm);
        m_nLineHeight = tm.tmHeight + tm.tmExternalLeading + 1;
        ::SelectObject(pDC->GetSafeHdc(), hOld);
    }
}

CRect CVizoInfoBoxRenderer::DrawInfoBox(CDC* pDC, CRect rect, const CString& strText, const CString& strHeaderIn,
                                        HICON hIcon, BOOL bCalcOnly, BOOL bPrinting)
{
    // 1. Fresh layout results.
    m_bTextCut = FALSE;
    // Emptied for a calculation too, so hit tests find no link or glyph until the box is drawn
    // again.
    m_rectMore.SetRectEmpty();
    m_rectLink.SetRectEmpty();
    const int nSaved = pDC->SaveDC();
    if (!bCalcOnly && !bPrinting)
        pDC->IntersectClipRect(rect);
    PrepareFonts(pDC);
    HFONT hFont = m_hFontBox && ::GetObjectType(m_hFontBox) == OBJ_FONT
                      ? m_hFontBox
                      : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));

    // 2. Colours.
    COLORREF clrBack = clrBackground, clrTextColor = clrText, clrBorder = clrFrame, clrLinkColor = clrLink;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    pVM->GetInfoBoxColors(*this, clrBack, clrTextColor, clrBorder, clrLinkColor);

    // 3.-4. Margins, icon, bar, shadow.
    auto margin = [](LONG v) { return CVizoGlobalUtils::ScaleByDPI(v < 0 ? 10 : static_cast<int>(v)); };
    // A negative margin stands for the default of 10 units; zero is a real margin.
    const int ml = margin(m_rectMargins.left), mt = margin(m_rectMargins.top), mr = margin(m_rectMargins.right),
              mb = margin(m_rectMargins.bottom);
    CSize sizeIcon(0, 0);
    // An index of zero or more rules out hIcon, even if the image list has no such entry; then the
    // box simply has no icon.
    if (m_nImageIndex >= 0 && m_Images.GetCount() > m_nImageIndex)
        sizeIcon = m_Images.GetImageSize();
    else if (m_nImageIndex < 0 && hIcon)
        sizeIcon = CVizoGlobalUtils::GetIconSize(hIcon);
    const int nIconColumn = sizeIcon.cx > 0 ? sizeIcon.cx + CVizoGlobalUtils::ScaleByDPI(10) : 0;
    const int nBar = m_clrBar != kNoInfoBoxColor ? CVizoGlobalUtils::ScaleByDPI(m_nBarWidth) : 0;
    const int nShadow = m_bShadow ? CVizoGlobalUtils::ScaleByDPI(3) : 0;

    // 5. The text area and the text's height.
    CRect rectArea = rect;
    // Shadow, margins, icon column and bar are taken off here, and step 8 adds margins and bar
    // back around the content. A change to one side needs the same change on the other, or the
    // text no longer fits its box.
    rectArea.right -= nShadow;
    rectArea.bottom -= nShadow;
    rectArea.DeflateRect(ml, mt, mr, mb);
    rectArea.left += nIconColumn;
    if (m_bBarOnLeft)
        rectArea.left += nBar;
    else
        rectArea.right -= nBar;
    UINT uiAlign = m_nHorzAlign == 6 ? DT_CENTER : m_nHorzAlign == 2 ? DT_RIGHT : 0;
    const UINT uiTextFormat = DT_WORDBREAK | DT_NOPREFIX | uiAlign;
    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), hFont);
    // Word wrapping needs a positive width, so an area narrower than its margins is measured at
    // one pixel. DT_CALCRECT may widen the rectangle for a long word; nContentWidth cuts that back
    // to the area.
    CRect rectCalc(0, 0, std::max(1, rectArea.Width()), 0);
    if (!strText.IsEmpty())
        pDC->DrawText(strText, rectCalc, uiTextFormat | DT_CALCRECT);
    int nTextWidth = strText.IsEmpty() ? 0 : rectCalc.Width();
    const int nTextHeight = strText.IsEmpty() ? 0 : rectCalc.Height();

    // 6. Header and link.
    CString strHeader = strHeaderIn;
    strHeader.Trim();
    CFont* pHeaderFont = m_nHeaderFontMode == 1 || m_nHeaderFontMode == 2 ? &m_fontBold : CFont::FromHandle(hFont);
    int nHeaderHeight = 0, nHeaderWidth = 0;
    if (!strHeader.IsEmpty()) {
        CFont* pPrev = pDC->SelectObject(pHeaderFont);
        nHeaderWidth = pDC->GetTextExtent(strHeader).cx;
        pDC->SelectObject(pPrev);
        nHeaderHeight = m_nHeaderFontMode == 2 ? ::GetSystemMetrics(SM_CYCAPTION) : m_nLineHeight;
    }
    int nLinkHeight = 0, nLinkWidth = 0;
    if (!m_strLink.IsEmpty()) {
        CFont* pPrev = pDC->SelectObject(&m_fontUnderline);
        CRect rectLinkCalc(0, 0, std::max(1, rectArea.Width()), 0);
        pDC->DrawText(m_strLink, rectLinkCalc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        pDC->SelectObject(pPrev);
        nLinkWidth = rectLinkCalc.Width();
        nLinkHeight = rectLinkCalc.Height();
    }
    const int nContentWidth =
        std::min(std::max({nTextWidth, nHeaderWidth, nLinkWidth}), std::max(0, static_cast<int>(rectArea.Width())));
    // With a top margin of 10 and a header of 17 the text starts at 5 + 17 = 22. A text 34 high
    // and a link 16 high then make 22 + 34 + 10 + 16 = 82.
    const int nTextTop = strHeader.IsEmpty() ? 0 : mt / 2 + nHeaderHeight;
    int nContentHeight = nTextTop + nTextHeight + (nLinkHeight > 0 ? mt + nLinkHeight : 0);

    // 7. At least as high as the icon; placed by the alignments.
    nContentHeight = std::max(nContentHeight, static_cast<int>(sizeIcon.cy));
    const int nTotalWidth = nContentWidth + nIconColumn;
    // Icon and text are aligned as one block, so the icon column is given back to the available
    // space.
    CRect rectAvail = rectArea;
    rectAvail.left -= nIconColumn;
    // 6 centres, other positive values go to the far edge and 0 to the near one. From 10 with 200
    // available, a size of 80 lands at 70, 130 or 10. A negative value centres the block here,
    // although uiAlign still sets its lines flush left.
    auto place = [](int nAlign, int nFrom, int nAvail, int nSize, BOOL bDefaultCentre) {
        if (nAlign == 6 || (nAlign < 0 && bDefaultCentre))
            return nFrom + (nAvail - nSize) / 2;
        if (nAlign > 0)
            return nFrom + nAvail - nSize;
        return nFrom;
    };
    const int x = place(m_nHorzAlign, rectAvail.left, rectAvail.Width(), nTotalWidth, TRUE);
    const int y = place(m_nVertAlign, rectAvail.top, rectAvail.Height(), nContentHeight, TRUE);

    // 8. The box.
    CRect rectBox(x - ml - (m_bBarOnLeft ? nBar : 0), y - mt, x + nTotalWidth + mr + (m_bBarOnLeft ? 0 : nBar),
                  y + nContentHeight + mb);
    // Only a painted box is cut off at the bottom. A calculation reports the full height the
    // content wants, which SizeToContent depends on.
    if (!bCalcOnly)
        rectBox.bottom = std::min(rectBox.bottom, rect.bottom - nShadow);
    // Stretching only enlarges: an edge that already lies outside the given rectangle stays where
    // it is.
    if (m_bStretchWidth) {
        rectBox.left = std::min(rectBox.left, rect.left);
        rectBox.right = std::max(rectBox.right, rect.right - nShadow);
    }
    if (m_bStretchHeight) {
        rectBox.top = std::min(rectBox.top, rect.top);
        rectBox.bottom = std::max(rectBox.bottom, rect.bottom - nShadow);
    }
    const int nRadius = m_bRoundedCorners ? CVizoGlobalUtils::ScaleByDPI(10) : 0;
    const CRect rectContent(rectBox.left + ml + (m_bBarOnLeft ? nBar : 0), rectBox.top + mt,
                            rectBox.right - mr - (m_bBarOnLeft ? 0 : nBar), rectBox.bottom - mb);
    m_nTextLeft = rectContent.left + nIconColumn;

    if (!bCalcOnly) {
        // 9. Shadow, background, bar, icon, border.
        if (nShadow > 0 && !(clrBack == kNoInfoBoxColor && nRadius > 0))
            CVizoDrawManager(*pDC).DrawShadow(rectBox, nShadow + nShadow / 4 + nRadius, 100, 75);
        CRgn rgn;
        // The background and the bar are plain rectangles; this clip region gives them the round
        // corners.
        if (nRadius > 0) {
            rgn.CreateRoundRectRgn(rectBox.left, rectBox.top, rectBox.right + 1, rectBox.bottom + 1, nRadius, nRadius);
            pDC->SelectClipRgn(&rgn, RGN_AND);
        }
        if (clrBack != kNoInfoBoxColor)
            pDC->FillSolidRect(rectBox, clrBack);
        if (nBar > 0) {
            CRect rectBar = rectBox;
            if (m_bBarOnLeft)
                rectBar.right = rectBar.left + nBar;
            else
                rectBar.left = rectBar.right - nBar;
            pDC->FillSolidRect(rectBar, m_clrBar);
        }
        if (sizeIcon.cx > 0) {
            // The icon is centred on the first text line, not on the whole text. With the text at
            // 22, a line of 17 and an icon of 32, it starts at 22 + (17 - 32) / 2 = 15. Without a
            // header that would be -7, above the content, so the maximum below holds it at the
            // top.
            const int yIcon = rectContent.top + nTextTop + (m_nLineHeight - sizeIcon.cy) / 2;
            const CRect rectIcon(CPoint(rectContent.left, std::max(static_cast<int>(rectContent.top), yIcon)), sizeIcon);
            if (m_nImageIndex >= 0)
                m_Images.DrawEx(pDC, rectIcon, m_nImageIndex);
            else
                ::DrawIconEx(pDC->GetSafeHdc(), rectIcon.left, rectIcon.top, hIcon, sizeIcon.cx, sizeIcon.cy, 0,
                             nullptr, DI_NORMAL);
        }
        if (nRadius > 0)
            pDC->SelectClipRgn(nullptr);
        // Selecting a null region dropped all clipping, including the limit to rect set at the
        // start, so that limit is set again.
        if (!bPrinting)
            pDC->IntersectClipRect(rect);
        if (clrBorder != kNoInfoBoxColor) {
            if (nRadius > 0) {
                CPen pen(PS_SOLID, 1, clrBorder);
                CPen* pOldPen = pDC->SelectObject(&pen);
                HGDIOBJ hOldBrush = ::SelectObject(pDC->GetSafeHdc(), ::GetStockObject(NULL_BRUSH));
                pDC->RoundRect(rectBox, CPoint(nRadius, nRadius));
                ::SelectObject(pDC->GetSafeHdc(), hOldBrush);
                pDC->SelectObject(pOldPen);
            } else {
                pDC->Draw3dRect(rectBox, clrBorder, clrBorder);
            }
        }

        // 10. Text, header, more glyph, link.
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF clrOld = pDC->SetTextColor(clrTextColor);
        CRect rectText(m_nTextLeft, rectContent.top + nTextTop, rectContent.right,
                       rectContent.bottom - (nLinkHeight > 0 ? mt + nLinkHeight : 0));
        // Compares the wrapped height with what header and link leave over. A text of 60 in a room
        // of 40 counts as cut, which is what brings up the more glyph.
        if (nTextHeight > rectText.Height())
            m_bTextCut = TRUE;
        pDC->DrawText(strText, rectText, uiTextFormat | DT_END_ELLIPSIS);
        if (!strHeader.IsEmpty()) {
            CFont* pPrev = pDC->SelectObject(pHeaderFont);
            if (m_clrHeader != kTheme)
                pDC->SetTextColor(m_clrHeader);
            CRect rectHeader(m_nTextLeft, rectContent.top, rectContent.right, rectContent.top + nHeaderHeight);
            pDC->DrawText(strHeader, rectHeader, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | uiAlign);
            pDC->SelectObject(pPrev);
            pDC->SetTextColor(clrTextColor);
        }
        int nMoreWidth = 0;
        if (m_bMoreGlyph && m_bTextCut) {
            const int nInset = CVizoGlobalUtils::ScaleByDPI(3);
            const CSize sizeMenu = CVizoMenuImages::GetImageSize();
            m_rectMore = CRect(rectBox.right - nInset - sizeMenu.cx - nInset, rectBox.bottom - nInset - sizeMenu.cy - nInset,
                               rectBox.right - nInset, rectBox.bottom - nInset);
            // The glyph comes after the text and shares its corner, so the text below is painted
            // over first. A box without a background has no colour to do that with.
            if (clrBack != kNoInfoBoxColor)
                pDC->FillSolidRect(m_rectMore, clrBack);
            const BOOL bDark =
                (clrBack != kNoInfoBoxColor && CVizoDrawManager::IsDarkColor(clrBack)) || pVM->IsDarkTheme();
            CVizoMenuImages::DrawCentered(pDC, kMoreGlyphImage, m_rectMore,
                                          bDark ? CVizoMenuImages::ImageWhite : CVizoMenuImages::ImageBlack);
            nMoreWidth = m_rectMore.Width();
        }
        if (!m_strLink.IsEmpty()) {
            CFont* pPrev = pDC->SelectObject(&m_fontUnderline);
            pDC->SetTextColor(clrLinkColor);
            CRect rectLinkArea(m_nTextLeft, rectContent.bottom - nLinkHeight, rectContent.right, rectContent.bottom);
            // A right-aligned link would end under the glyph in the bottom right corner, so it
            // gives up that width.
            if (uiAlign == DT_RIGHT)
                rectLinkArea.right -= nMoreWidth;
            // The link's rectangle is no wider than its text, so a click in the empty space beside
            // it does not count.
            const int w = std::min(nLinkWidth, static_cast<int>(rectLinkArea.Width()));
            if (uiAlign == DT_RIGHT)
                m_rectLink = CRect(rectLinkArea.right - w, rectLinkArea.top, rectLinkArea.right, rectLinkArea.bottom);
            else if (uiAlign == DT_CENTER)
                m_rectLink = CRect(rectLinkArea.left + (rectLinkArea.Width() - w) / 2, rectLinkArea.top,
                                   rectLinkArea.left + (rectLinkArea.Width() - w) / 2 + w, rectLinkArea.bottom);
            else
                m_rectLink = CRect(rectLinkArea.left, rectLinkArea.top, rectLinkArea.left + w, rectLinkArea.bottom);
            CRect rectDraw = m_rectLink;
            pDC->DrawText(m_strLink, rectDraw, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            if (m_bLinkFocused) {
                CRect rectFocus = m_rectLink;
                rectFocus.InflateRect(1, 1);
                pDC->DrawFocusRect(rectFocus);
            }
            pDC->SelectObject(pPrev);
        }
        pDC->SetTextColor(clrOld);
        pDC->SetBkMode(nOldMode);
    }
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    pDC->RestoreDC(nSaved);

    // 11. The box with its shadow.
    rectBox.right += nShadow;
    // Callers get the space the box takes up, shadow included; the hit rectangles refer to the box
    // itself.
    rectBox.bottom += nShadow;
    return rectBox;
}

// ---------------------------------------------------------------- control

IMPLEMENT_DYNAMIC(CVizoInfoBoxCtrl, CVizoStatic)

BEGIN_MESSAGE_MAP(CVizoInfoBoxCtrl, CVizoStatic)
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_UPDATETOOLTIPS, OnUpdateToolTips)
END_MESSAGE_MAP()

CVizoInfoBoxCtrl::CVizoInfoBoxCtrl()
{
    m_bMoreGlyph = TRUE;
}

// OnDestroy already does this for a destroyed window; this covers an object that goes without
// having seen WM_DESTROY.
CVizoInfoBoxCtrl::~CVizoInfoBoxCtrl()
{
    CVizoTooltipManager::DeleteToolTip(m_pToolTip);
}

// Styles, font and text are read from the window each time, so a change to them takes effect at
// the next layout without further notice.
CRect CVizoInfoBoxCtrl::DoLayout(CDC* pDC, BOOL bCalcOnly)
{
    const DWORD dwStyle = GetStyle();
    const DWORD type = dwStyle & SS_TYPEMASK;
    m_nHorzAlign = type == SS_CENTER ? 6 : type == SS_RIGHT ? 2 : 0;
    m_nVertAlign = (dwStyle & SS_CENTERIMAGE) ? 6 : 0;
    SetBoxFont(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    // The standard images are loaded on first need, and only into an empty list, so images put
    // there earlier are kept.
    if (m_nImageIndex >= 0 && m_Images.GetCount() == 0)
        CVizoDlgImpl::LoadInfoTipImages(m_Images);
    CRect rectClient;
    GetClientRect(rectClient);
    CString strText;
    GetWindowText(strText);
    return DrawInfoBox(pDC, rectClient, strText, m_strHeader, m_hIcon, bCalcOnly, m_bIsPrinting);
}

void CVizoInfoBoxCtrl::OnDraw(CDC* pDC)
{
    // Theme colours are filled for this paint only, so a look change shows
    // at the next one.
    const CVizoInfoBoxColors saved = *this;
    // Without a background the remaining theme markers are resolved one by one from the control's
    // and the global colours. With a themed background the visual manager supplies all four
    // together, but only in visual manager style.
    if (clrBackground == kNoInfoBoxColor) {
        CVizoGlobalData& gd = VIZOGetGlobalData();
        if (clrText == kTheme)
            clrText = GetTextColor();
        if (clrFrame == kTheme)
            clrFrame = gd.m_clrBarShadow;
        if (clrLink == kTheme)
            clrLink = gd.m_clrHotLinkNormalText;
    } else if (clrBackground == kTheme && m_bVisualManagerStyle) {
        CVizoVisualManager::GetActive()->GetInfoBoxColors(*this, clrBackground, clrText, clrFrame, clrLink);
    }
    DoLayout(pDC, FALSE);
    // Puts back the colour part alone. The rectangles that DoLayout has just set must survive, as
    // the mouse code uses them.
    static_cast<CVizoInfoBoxColors&>(*this) = saved;
    // Without SS_NOTIFY the mouse would pass through to what lies below.
    if ((!m_rectMore.IsRectEmpty() || !m_rectLink.IsRectEmpty()) && !(GetStyle() & SS_NOTIFY))
        ModifyStyle(0, SS_NOTIFY);
    if (!m_rectMore.IsRectEmpty() && !m_pToolTip)
        CreateTooltip();
    UpdateTooltipRect();
}

void CVizoInfoBoxCtrl::CreateTooltip()
{
    if (!CVizoTooltipManager::CreateToolTip(m_pToolTip, this, kInfoBoxTooltipKind)) {
        CVizoTooltipManager::DeleteToolTip(m_pToolTip);
        return;
    }
    // The callback text makes the tooltip ask for its content each time it shows; OnNotify answers
    // with the current window text.
    m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, &m_rectMore, kMoreToolId);
}

void CVizoInfoBoxCtrl::UpdateTooltipRect()
{
    // The glyph can move or vanish with each paint, so the tool follows it. With an empty
    // rectangle there is no spot left that brings up the tip.
    if (m_pToolTip && m_pToolTip->GetSafeHwnd())
        m_pToolTip->SetToolRect(this, kMoreToolId, &m_rectMore);
}

// Keeps the window's width, because the text wraps to it, and takes the height from a calculation
// without painting. With m_bStretchHeight set, the result is never lower than the present client
// area.
void CVizoInfoBoxCtrl::SizeToContent(int)
{
    CClientDC dc(this);
    const CRect rectBox = DoLayout(&dc, TRUE);
    CRect rectOld;
    GetWindowRect(rectOld);
    SetWindowPos(nullptr, 0, 0, rectOld.Width(), rectBox.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (CWnd* pParent = GetParent()) {
        CRect rectNew;
        GetWindowRect(rectNew);
        // Joins the old and new areas: when the control shrinks, the parent has to repaint the
        // strip it gave up.
        rectNew.UnionRect(rectNew, rectOld);
        pParent->ScreenToClient(rectNew);
        pParent->RedrawWindow(rectNew, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
}

void CVizoInfoBoxCtrl::NotifyLinkClicked()
{
    CWnd* pOwner = GetOwner();
    if (pOwner)
        pOwner->SendMessage(VIZOMSG_DOVO_INFOBOX_LINK_CLICKED, static_cast<WPARAM>(GetDlgCtrlID()), 0);
}

BOOL CVizoInfoBoxCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (VIZOIsToolTipRelayMessage(pMsg->message) && m_pToolTip && m_pToolTip->GetSafeHwnd())
        m_pToolTip->RelayEvent(pMsg);
    // Handled before normal dispatch, so that a dialog does not turn Enter into its default
    // button. Focus sets m_bLinkFocused even in a box without a link, hence the extra test for a
    // drawn one.
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd &&
        (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_SPACE) && m_bLinkFocused && !m_rectLink.IsRectEmpty()) {
        NotifyLinkClicked();
        return TRUE;
    }
    return CVizoStatic::PreTranslateMessage(pMsg);
}

void CVizoInfoBoxCtrl::OnLButtonUp(UINT, CPoint point)
{
    if (m_rectLink.PtInRect(point)) {
        NotifyLinkClicked();
        return;
    }
    Default();
}

BOOL CVizoInfoBoxCtrl::OnSetCursor(CWnd*, UINT, UINT)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    // The link's rectangle is in client coordinates, while GetCursorPos reports screen ones.
    ScreenToClient(&pt);
    if (m_rectLink.PtInRect(pt)) {
        ::SetCursor(VIZOGetGlobalData().GetHandCursor());
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}

void CVizoInfoBoxCtrl::OnSetFocus(CWnd*)
{
    // DrawInfoBox reads this flag to draw the focus rectangle, so the change shows only after the
    // repaint that follows.
    m_bLinkFocused = TRUE;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CVizoInfoBoxCtrl::OnKillFocus(CWnd*)
{
    m_bLinkFocused = FALSE;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CVizoInfoBoxCtrl::OnDestroy()
{
    CVizoTooltipManager::DeleteToolTip(m_pToolTip);
    m_hFont = nullptr;
    Default();
}

LRESULT CVizoInfoBoxCtrl::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // Rebuilds the tooltip only while the glyph is showing. Otherwise nothing is needed yet, as
    // OnDraw creates one when a glyph first appears.
    if ((wParam & kInfoBoxTooltipKind) && !m_rectMore.IsRectEmpty())
        CreateTooltip();
    return 0;
}

BOOL CVizoInfoBoxCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
    if (pHdr && m_pToolTip && pHdr->hwndFrom == m_pToolTip->GetSafeHwnd() &&
        (pHdr->code == TTN_GETDISPINFOW || pHdr->code == TTN_NEEDTEXTW)) {
        // All boxes share this buffer, so it is filled again on every request. It holds the whole
        // text, not the shortened form that was drawn.
        GetWindowText(TipTextBuffer());
        reinterpret_cast<NMTTDISPINFOW*>(lParam)->lpszText = const_cast<LPWSTR>(TipTextBuffer().GetString());
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    }
    return CVizoStatic::OnNotify(wParam, lParam, pResult);
}
