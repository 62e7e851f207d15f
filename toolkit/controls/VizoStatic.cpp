/*
 * Draws a static control's image, icon or text itself when a theme, glass, a text colour or an
 * image calls for it, and leaves the rest to the platform control. OnPaint fills a memory DC with
 * the parent's background and hands it to OnDraw, which takes the first match of image, icon and
 * text; OnPrint reaches the same OnDraw for WM_PRINT. Registered messages switch the glass, theme,
 * backstage and underline flags that these paths read. Since the background comes from the parent,
 * changes of text or enabled state repaint the parent's area under the control too. SizeToContent
 * measures with the same font and stripped text that OnDraw uses.
 */
#include "VizoStatic.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMemDC.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "Font.h"
#include "WinGdi.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoStatic, CStatic)

namespace {
constexpr COLORREF kNoStaticColor = static_cast<COLORREF>(-1);
} // namespace

BEGIN_MESSAGE_MAP(CVizoStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_PRINT, OnPrint)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_WM_ENABLE()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_ONSETCONTROLAERO, OnSetControlAero)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_ONSETCONTROLVMMODE, OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_ONSETCONTROBACKSTAGEMMODE, OnSetControlBackStageMode)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_ONCHANGEUNDERLINE, OnChangeUnderline)
END_MESSAGE_MAP()

CVizoStatic::CVizoStatic()
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    m_bVisualManagerStyle = gd.m_bDefaultVisualManagerStyle;
    m_bUnderlineMnemonics = gd.m_bSysUnderlineKeyboardShortcuts;
}

CVizoStatic::~CVizoStatic()
{
    m_Image.Clear();
}

void CVizoStatic::PreSubclassWindow()
{
    // A handle that no longer names a font counts as no font, and the parent dialog's is asked for
    // instead.
    if (!m_hFont || ::GetObjectType(m_hFont) != OBJ_FONT)
        CVizoGlobalUtils::UpdateFontFromParentDialog(this, m_hFont);
    CStatic::PreSubclassWindow();
}

BOOL CVizoStatic::IsOwnDraw()
{
    return m_bVisualManagerStyle || m_bOnGlass || m_clrText != kNoStaticColor || m_Image.GetCount() > 0;
}

// The first match wins: disabled, then the explicit colour, then backstage, then the dialog
// colour. A disabled control therefore ignores m_clrText.
COLORREF CVizoStatic::GetTextColor()
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (GetSafeHwnd() && !IsWindowEnabled())
        return pVM->GetDisabledTextColor();
    if (m_clrText != kNoStaticColor)
        return m_clrText;
    if (m_bBackstageMode)
        return pVM->GetRibbonBackstageFormTextColor();
    return pVM->GetDialogTextColor(GetParent());
}

HFONT CVizoStatic::GetDrawFont()
{
    // The font set by WM_SETFONT can be deleted by its owner while the handle is still kept here.
    // A dead handle is forgotten, and the stock GUI font, which needs no deletion, stands in.
    if (m_hFont && ::GetObjectType(m_hFont) != OBJ_FONT)
        m_hFont = nullptr;
    return m_hFont ? m_hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

CString CVizoStatic::GetDrawText(BOOL bStrip) const
{
    CString strText;
    GetWindowText(strText);
    // Mnemonic marks are removed only while underlines are hidden. With SS_NOPREFIX an ampersand
    // is ordinary text and has to stay.
    if (bStrip && !m_bUnderlineMnemonics && !(GetStyle() & SS_NOPREFIX))
        VIZOGetGlobalUtils().StripMnemonics(strText);
    return strText;
}

// ---------------------------------------------------------------- painting

void CVizoStatic::OnPaint()
{
    const DWORD type = GetStyle() & SS_TYPEMASK;
    const BOOL bOwnType = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_ICON;
    // Off glass, only left, centred, right and icon styles are painted here; on glass every style
    // is.
    if (!((IsOwnDraw() && bOwnType) || m_bOnGlass)) {
        // This has to come before any CPaintDC exists: BeginPaint validates the update region, and
        // the platform's own painting would then find nothing left to draw.
        Default();
        return;
    }
    CPaintDC dc(this);
    CVizoMemDC memDC(dc, this);
    CDC& dcDraw = memDC.GetDC();
    VIZOGetGlobalData().DrawParentBackground(this, &dcDraw);
    OnDraw(&dcDraw);
}

BOOL CVizoStatic::OnEraseBkgnd(CDC*)
{
    if (m_bOnGlass)
        return TRUE;
    return static_cast<BOOL>(Default());
}

void CVizoStatic::OnDraw(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    const DWORD dwStyle = GetStyle();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();

    // 1. An image.
    if (m_Image.GetCount() > 0) {
        const CSize sizeImage = m_Image.GetImageSize();
        // Also keeps the divisions below from dividing by zero.
        if (sizeImage.cx <= 0 || sizeImage.cy <= 0)
            return;
        // The smaller ratio keeps the proportions, and the 1.0 prevents enlarging. A 100x50 image
        // in a 50x40 client gives min(0.5, 0.8, 1.0) = 0.5, so it is drawn 50x25, starting 7 px
        // from the top.
        const double scale = std::min({static_cast<double>(rectClient.Width()) / sizeImage.cx,
                                       static_cast<double>(rectClient.Height()) / sizeImage.cy, 1.0});
        if (scale >= 1.0) {
            // An image that fits keeps its size and is centred only with SS_CENTERIMAGE; a reduced
            // one, further down, is centred in any case.
            const BOOL bCenter = (dwStyle & SS_CENTERIMAGE) != 0;
            m_Image.DrawEx(pDC, rectClient, 0,
                           bCenter ? CVizoToolBarImages::ImageAlignHorzCenter : CVizoToolBarImages::ImageAlignHorzLeft,
                           bCenter ? CVizoToolBarImages::ImageAlignVertCenter : CVizoToolBarImages::ImageAlignVertTop);
            return;
        }
        const CSize sizeScaled(static_cast<int>(sizeImage.cx * scale), static_cast<int>(sizeImage.cy * scale));
        // A side of less than 2 px is not worth drawing; a client area of zero width or height
        // ends here as well.
        if (sizeScaled.cx < 2 || sizeScaled.cy < 2)
            return;
        const int nOldMode = pDC->SetStretchBltMode(HALFTONE);
        CRect rectImage(CPoint(rectClient.left + (rectClient.Width() - sizeScaled.cx) / 2,
                               rectClient.top + (rectClient.Height() - sizeScaled.cy) / 2),
                        sizeScaled);
        m_Image.DrawEx(pDC, rectImage, 0, CVizoToolBarImages::ImageAlignHorzStretch,
                       CVizoToolBarImages::ImageAlignVertStretch);
        pDC->SetStretchBltMode(nOldMode);
        return;
    }

    // 2. An icon.
    if ((dwStyle & SS_TYPEMASK) == SS_ICON) {
        HICON hIcon = GetIcon();
        if (!hIcon)
            return;
        // Without SS_REALSIZEIMAGE the icon is stretched to the whole client area. With it, the
        // icon keeps its own size: centred, a 32 px icon in a 48 px client starts at 8.
        CRect rectIcon = rectClient;
        if (dwStyle & SS_REALSIZEIMAGE) {
            const SIZE size = CVizoGlobalUtils::GetIconSize(hIcon);
            if (dwStyle & SS_CENTERIMAGE)
                rectIcon = CRect(CPoint(rectClient.left + (rectClient.Width() - size.cx) / 2,
                                        rectClient.top + (rectClient.Height() - size.cy) / 2),
                                 CSize(size));
            else
                rectIcon = CRect(rectClient.TopLeft(), CSize(size));
        }
        if (m_bOnGlass)
            pVM->OnDrawIconOnGlass(nullptr, pDC, hIcon, rectIcon);
        else
            ::DrawIconEx(pDC->GetSafeHdc(), rectIcon.left, rectIcon.top, hIcon, rectIcon.Width(), rectIcon.Height(),
                         0, nullptr, DI_NORMAL);
        return;
    }

    // 3. Text.
    CString strText = GetDrawText(TRUE);
    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), GetDrawFont());
    UINT uiFormat = 0;
    const DWORD type = dwStyle & SS_TYPEMASK;
    if (type == SS_CENTER)
        uiFormat |= DT_CENTER;
    else if (type == SS_RIGHT)
        uiFormat |= DT_RIGHT;
    if (dwStyle & SS_NOPREFIX)
        uiFormat |= DT_NOPREFIX;
    if (dwStyle & SS_CENTERIMAGE)
        uiFormat |= DT_VCENTER | DT_SINGLELINE;
    // The ellipsis styles are values of a two-bit field, not separate flags: SS_WORDELLIPSIS has
    // both bits set. The masked value must be compared whole, since testing single bits would
    // confuse it with the other two.
    const DWORD ellipsis = dwStyle & SS_ELLIPSISMASK;
    if (ellipsis == SS_ENDELLIPSIS)
        uiFormat |= DT_END_ELLIPSIS;
    else if (ellipsis == SS_PATHELLIPSIS)
        uiFormat |= DT_PATH_ELLIPSIS;
    else if (ellipsis == SS_WORDELLIPSIS)
        uiFormat |= DT_WORD_ELLIPSIS;
    // Text wraps only when no ellipsis style asks for it to be cut off instead.
    if (ellipsis == 0 && type != SS_LEFTNOWORDWRAP)
        uiFormat |= DT_WORDBREAK;
    if (strText.Find(L'\t') >= 0)
        uiFormat |= DT_EXPANDTABS | DT_TABSTOP;
    CRect rectText = rectClient;
    if (m_bOnGlass) {
        COLORREF clr = m_clrText;
        // This path does not go through GetTextColor, so the disabled colour has to be chosen
        // here.
        if (!IsWindowEnabled())
            clr = VIZOGetGlobalData().m_clrGrayedText;
        pVM->OnDrawTextOnGlass(pDC, strText, rectText, uiFormat, 6, clr);
    } else {
        const COLORREF clrOld = pDC->SetTextColor(GetTextColor());
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(strText, rectText, uiFormat);
        pDC->SetBkMode(nOldMode);
        pDC->SetTextColor(clrOld);
    }
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

void CVizoStatic::DrawEtchedLine(CDC* pDC, BOOL bNcPaint)
{
    CRect rect;
    GetWindowRect(rect);
    // A window DC has its origin at the window's top left corner, so the screen rectangle is moved
    // to 0,0.
    rect.OffsetRect(-rect.left, -rect.top);
    CVizoVisualManager::GetActive()->OnDrawOwnControlBorder(pDC, this, rect);
}

void CVizoStatic::OnNcPaint()
{
    const DWORD type = GetStyle() & SS_TYPEMASK;
    // Etched lines are drawn in the non-client area, which is why the theme's version is painted
    // here and not in OnPaint.
    if ((type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT) && CVizoVisualManager::GetActive()->HasOwnControlBorder(this)) {
        CWindowDC dc(this);
        DrawEtchedLine(&dc, TRUE);
        return;
    }
    Default();
}

LRESULT CVizoStatic::OnPrint(WPARAM wParam, LPARAM lParam)
{
    const DWORD type = GetStyle() & SS_TYPEMASK;
    // The type codes from SS_ICON to SS_ETCHEDFRAME are one numeric range, which also includes
    // SS_LEFTNOWORDWRAP. The platform prints these unless an image is set or the type is an etched
    // line.
    if (type >= SS_ICON && type <= SS_ETCHEDFRAME && m_Image.GetCount() == 0 && type != SS_ETCHEDHORZ &&
        type != SS_ETCHEDVERT)
        return Default();
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    if (!pDC)
        return Default();
    // Holds for the drawing below. All branches run on to the reset at the end, so a return added
    // between them would leave the flag set.
    m_bIsPrinting = TRUE;
    LRESULT lResult = 0;
    const BOOL bLine = type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT;
    if ((lParam & PRF_NONCLIENT) && bLine) {
        if (CVizoVisualManager::GetActive()->HasOwnControlBorder(this)) {
            DrawEtchedLine(pDC, FALSE);
        } else {
            CRect rect;
            GetWindowRect(rect);
            rect.OffsetRect(-rect.left, -rect.top);
            // Without a theme border the line is a box 2 px thick: one row or column in the shadow
            // colour beside one in the highlight colour.
            if (type == SS_ETCHEDHORZ)
                rect.bottom = rect.top + 2;
            else
                rect.right = rect.left + 2;
            CVizoGlobalData& gd = VIZOGetGlobalData();
            pDC->Draw3dRect(rect, gd.m_clrBtnShadow, gd.m_clrBtnHilite);
        }
    } else if (m_bBackstageMode && !(lParam & PRF_CLIENT)) {
        // In backstage mode a print request without the client part draws nothing and is reported
        // as handled.
        lResult = 0;
    } else if ((lParam & PRF_CLIENT) && IsOwnDraw()) {
        OnDraw(pDC);
    } else {
        lResult = Default();
    }
    m_bIsPrinting = FALSE;
    return lResult;
}

// Repaints the parent under the control and, through RDW_ALLCHILDREN, the control itself, at once.
// Without this, old text would remain where the new text does not cover it.
void CVizoStatic::RedrawParentArea()
{
    CWnd* pParent = GetParent();
    if (!pParent)
        return;
    CRect rect;
    GetWindowRect(rect);
    pParent->ScreenToClient(rect);
    pParent->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

LRESULT CVizoStatic::OnSetFont(WPARAM wParam, LPARAM)
{
    // Only the handle is kept for drawing; Default still passes the font to the platform control.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    return Default();
}

LRESULT CVizoStatic::OnSetText(WPARAM, LPARAM)
{
    const BOOL bQuiet = m_bBackstageMode && !VIZOGetGlobalData().IsHighContrastMode();
    // The platform control may paint directly while it takes new text. With redraw off that stays
    // invisible, and the Invalidate afterwards brings up this class's own drawing.
    if (bQuiet)
        SetRedraw(FALSE);
    const LRESULT r = Default();
    if (bQuiet) {
        SetRedraw(TRUE);
        Invalidate();
    }
    RedrawParentArea();
    return r;
}

void CVizoStatic::OnEnable(BOOL)
{
    Default();
    RedrawParentArea();
}

void CVizoStatic::OnDestroy()
{
    // The handle is only forgotten, not deleted.
    m_hFont = nullptr;
    Default();
}

LRESULT CVizoStatic::OnSetControlAero(WPARAM wParam, LPARAM)
{
    m_bOnGlass = static_cast<BOOL>(wParam);
    return 0;
}

LRESULT CVizoStatic::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    m_bVisualManagerStyle = static_cast<BOOL>(wParam);
    return 0;
}

LRESULT CVizoStatic::OnSetControlBackStageMode(WPARAM, LPARAM)
{
    m_bBackstageMode = TRUE;
    return 0;
}

LRESULT CVizoStatic::OnChangeUnderline(WPARAM wParam, LPARAM lParam)
{
    // Reduced to 0 or 1, so that another non-zero wParam does not count as a change against a
    // stored TRUE.
    const BOOL bShow = wParam != 0;
    if (m_bUnderlineMnemonics != bShow) {
        m_bUnderlineMnemonics = bShow;
        // The new state is stored either way; lParam only decides whether it is shown immediately.
        if (lParam)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    return 0;
}

// ---------------------------------------------------------------- size

void CVizoStatic::SizeToContent(int nMode)
{
    if (m_Image.GetCount() > 0) {
        const CSize size = m_Image.GetImageSize();
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    const DWORD dwStyle = GetStyle();
    const DWORD type = dwStyle & SS_TYPEMASK;
    CString strText = GetDrawText(TRUE);
    if ((type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT) || strText.IsEmpty())
        return;
    CClientDC dc(this);
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), GetDrawFont());
    TEXTMETRICW tm{};
    dc.GetTextMetrics(&tm);
    CRect rectClient;
    GetClientRect(rectClient);
    BOOL bSingle = nMode == 1;
    // Mode 0 judges by the present height: with a 16 px font, a client 30 px high is below 32 and
    // counts as one line, while 32 px counts as several. Mode 1 forces one line; other values
    // allow several.
    if (nMode == 0)
        bSingle = rectClient.Height() < 2 * tm.tmHeight;
    UINT uiFormat = DT_CALCRECT;
    if (!bSingle && !(dwStyle & SS_ELLIPSISMASK))
        uiFormat |= DT_WORDBREAK;
    if (dwStyle & SS_NOPREFIX)
        uiFormat |= DT_NOPREFIX;
    if (strText.Find(L'\t') >= 0)
        uiFormat |= DT_EXPANDTABS | DT_TABSTOP;
    // DT_CALCRECT starts from this rectangle: wrapped text keeps its width and grows downwards.
    CRect rectText = rectClient;
    if (bSingle) {
        uiFormat |= DT_SINGLELINE;
        // Leaves a single line practically unlimited room; DrawText then pulls the right edge back
        // to the end of the text.
        rectText.right = rectText.left + 0x3FFFFFFF;
    }
    dc.DrawText(strText, rectText, uiFormat);
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    SetWindowPos(nullptr, 0, 0, rectText.Width(), rectText.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
