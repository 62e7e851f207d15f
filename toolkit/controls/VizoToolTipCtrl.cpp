/*
 * Shows tooltips with a label, an optional icon, description and footer, drawn in the visual
 * manager's colours or in those of the parameters. Callers set the parameters, description and
 * ribbon element beforehand; OnShow then measures the parts, sizes the window and places it, and
 * OnPaint draws the same parts through Paint. The OnDraw methods for label, description and footer
 * serve both passes, with bCalcOnly telling measuring from drawing, so a change to one pass must
 * suit the other. Icon size and margins found in OnShow are shared state that painting relies on,
 * and OnPop clears what belonged to the tip just closed. Balloon tips are sized and painted by the
 * platform.
 */
#include "VizoToolTipCtrl.h"

#include "VizoBaseRibbonElement.h"

#include "DC.h"
#include "VizoCaptionBar.h"
#include "VizoDrawManager.h"
#include "VizoDrawState.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMemDC.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolBar.h"
#include "VizoToolBarImages.h"
#include "VizoToolbarButton.h"
#include "VizoVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoToolTipCtrl, CToolTipCtrl)

BEGIN_MESSAGE_MAP(CVizoToolTipCtrl, CToolTipCtrl)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_NOTIFY_REFLECT(TTN_SHOW, OnShow)
    ON_NOTIFY_REFLECT(TTN_POP, OnPop)
END_MESSAGE_MAP()

namespace {

// Marks a colour that has not been set, in the parameters as well as in answers from the visual
// manager.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

COLORREF OrInfoText(COLORREF clr)
{
    return clr == kNoColor ? ::GetSysColor(COLOR_INFOTEXT) : clr;
}

CVizoVisualManager* ActiveVisualManager()
{
    return CVizoVisualManager::GetActive();
}

} // namespace

CVizoToolTipCtrl::CVizoToolTipCtrl(const CVizoToolTipParams* pParams)
{
    SetParams(pParams);
}

// Makes a text ready for DrawText with DT_NOPREFIX: tabs become four spaces and a doubled
// ampersand a single one. "A&&B" is shown as "A&B", and a lone '&' stays.
CString CVizoToolTipCtrl::PrepareText(const CString& str)
{
    CString out = str;
    out.Replace(L"\t", L"    ");
    out.Replace(L"&&", L"&");
    return out;
}

// Takes a copy of the parameters, or the defaults for null, so the caller keeps its own. It may be
// called before the window exists, as the constructor does; OnCreate then applies the balloon
// style and the delays.
void CVizoToolTipCtrl::SetParams(const CVizoToolTipParams* pParams)
{
    const BOOL bWasBalloon = m_Params.m_bBalloonTooltip;
    const BOOL bHadDelays = m_Params.HasDelays();
    m_Params = pParams ? *pParams : CVizoToolTipParams();
    // Dropping custom delays needs an explicit reset, because the window goes on using the last
    // ones it was sent.
    if (bHadDelays && !m_Params.HasDelays())
        m_bResetDelayTime = TRUE;
    if (GetSafeHwnd() && bWasBalloon != m_Params.m_bBalloonTooltip) {
        if (m_Params.m_bBalloonTooltip)
            ModifyStyle(0, TTS_BALLOON);
        else
            ModifyStyle(TTS_BALLOON, 0);
    }
    ApplyDelayTimes();
}

void CVizoToolTipCtrl::ApplyDelayTimes()
{
    // Returning before the reset flag is touched keeps a pending reset alive until the window
    // exists.
    if (!GetSafeHwnd())
        return;
    if (m_bResetDelayTime) {
        // 0xFFFF is -1 as a 16-bit value, which with TTDT_AUTOMATIC restores the platform's
        // default delays.
        SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, 0xFFFF);
        m_bResetDelayTime = FALSE;
        return;
    }
    if (m_Params.m_nDelayAutomatic != 0) {
        SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, LOWORD(m_Params.m_nDelayAutomatic));
        // The automatic value sets all three delays in proportion, so the single ones are not sent
        // after it. A delay of 0 means "not given" throughout.
        return;
    }
    if (m_Params.m_nDelayAutoPop != 0)
        SendMessage(TTM_SETDELAYTIME, TTDT_AUTOPOP, LOWORD(m_Params.m_nDelayAutoPop));
    if (m_Params.m_nDelayInitial != 0)
        SendMessage(TTM_SETDELAYTIME, TTDT_INITIAL, LOWORD(m_Params.m_nDelayInitial));
    if (m_Params.m_nDelayReshow != 0)
        SendMessage(TTM_SETDELAYTIME, TTDT_RESHOW, LOWORD(m_Params.m_nDelayReshow));
}

void CVizoToolTipCtrl::SetDescription(const CString& strDescription)
{
    // Picks up the button under the cursor at the time the text is set; OnShow looks again before
    // measuring.
    UpdateHoveredButton();
    m_strDescription = strDescription;
    m_strDescription.Replace(L"\t", L"    ");
}

// Names the ribbon element the tip is for. The pointer is only borrowed, and while it is set no
// toolbar button is looked up. The footer is kept only for an element with a real command ID,
// neither 0 nor -1.
void CVizoToolTipCtrl::SetRibbonElement(CVizoBaseRibbonElement* pElement, LPCTSTR lpszFooter)
{
    m_pRibbonElement = pElement;
    m_strFooter.Empty();
    if (pElement != nullptr && lpszFooter != nullptr) {
        const UINT nID = pElement->GetID();
        if (nID != 0 && nID != static_cast<UINT>(-1))
            m_strFooter = lpszFooter;
    }
}

// An image counts as large when it is wider than 32 pixels after scaling. At a scale of 1.5 the
// limit is 48: an image 48 wide still gets the regular width, one of 64 the width for images.
int CVizoToolTipCtrl::GetFixedWidth() const
{
    const int nLarge = static_cast<int>(32 * VIZOGetGlobalData().GetDPIScale());
    return m_sizeImage.cx > nLarge ? m_nFixedWidthWithImage : m_nFixedWidthRegular;
}

// Looks up the toolbar button under the cursor and its images. Both pointers are cleared first, so
// each early return leaves the tip without a button image rather than with that of an earlier one.
void CVizoToolTipCtrl::UpdateHoveredButton()
{
    m_pHotButton = nullptr;
    m_pToolBarImages = nullptr;
    if (m_pRibbonElement != nullptr || m_pToolBar == nullptr || m_pToolBar->GetSafeHwnd() == nullptr)
        return;
    CPoint pt;
    ::GetCursorPos(&pt);
    // HitTest is given client coordinates of the toolbar, while the cursor position is in screen
    // coordinates.
    m_pToolBar->ScreenToClient(&pt);
    const int nHit = m_pToolBar->HitTest(pt);
    if (nHit < 0)
        return;
    m_pHotButton = m_pToolBar->GetButton(nHit);
    if (m_pHotButton != nullptr)
        m_pToolBarImages = m_pToolBar->GetTooltipImages(m_pHotButton);
}

CString CVizoToolTipCtrl::GetLabel()
{
    CString str;
    GetWindowText(str);
    return str;
}

// ---------------------------------------------------------------- messages

int CVizoToolTipCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CToolTipCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The Outlook pane's bar shows no button images in its tips.
    // The window it was created for: a popup's owner is that window's
    // top-level frame.
    CWnd* pParent = CWnd::FromHandlePermanent(lpCreateStruct->hwndParent);
    // Stays null unless the tip was created for a toolbar, and UpdateHoveredButton then finds no
    // button.
    m_pToolBar = pParent != nullptr && !pParent->IsKindOf(RUNTIME_CLASS(CVizoOutlookBarPane))
                     ? DYNAMIC_DOWNCAST(CVizoToolBar, pParent)
                     : nullptr;
    // The border is drawn inside the client area by OnDrawBorder; the window's own would double
    // it.
    ModifyStyle(WS_BORDER, 0);
    if (m_Params.m_bBalloonTooltip)
        ModifyStyle(0, TTS_BALLOON);
    // Parameters passed to the constructor came before there was a window, so their delays are
    // sent now.
    ApplyDelayTimes();
    return 0;
}

BOOL CVizoToolTipCtrl::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    // OnFillBackground may hand back colours for text and lines; only the fill is wanted here, so
    // they are dropped.
    COLORREF clrText = 0;
    COLORREF clrLine = 0;
    OnFillBackground(pDC, rect, clrText, clrLine);
    return TRUE;
}

void CVizoToolTipCtrl::OnPaint()
{
    // This has to come before CPaintDC is created: that validates the window, and the platform's
    // painting would then find nothing to do.
    if (m_Params.m_bBalloonTooltip) {
        Default();
        return;
    }
    CPaintDC dcPaint(this);
    CVizoMemDC memDC(dcPaint, this);
    Paint(memDC.GetDC());
}

// Measures the tip and sizes and places its window just before it appears. A result of 1 tells the
// platform that the position was set here, 0 that its own position stands.
void CVizoToolTipCtrl::OnShow(NMHDR*, LRESULT* pResult)
{
    // 1, 2.
    *pResult = 0;
    // Decided afresh for each tip: GetIconSize sets it again if the parent supplies the image.
    m_bParentDrawsImage = FALSE;
    // The manager fills in the whole parameter block and may clear the theme flag with it. The
    // flag is set again, or the next tip would no longer ask the manager.
    if (m_Params.m_bVislManagerTheme) {
        if (CVizoVisualManager* pVM = ActiveVisualManager())
            pVM->GetToolTipParams(m_Params, this);
        m_Params.m_bVislManagerTheme = TRUE;
    }
    // Tested after the manager was asked, as its parameters may have changed the balloon setting.
    if (m_Params.m_bBalloonTooltip)
        return;

    // 3 - 5.
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    UpdateHoveredButton();
    // The icon size and the margins come before any measuring, because the width of the
    // description and of the footer depends on them.
    m_sizeImage = m_Params.m_bDrawIcon ? GetIconSize() : CSize(0, 0);
    m_nHorzMargin = CVizoGlobalUtils::ScaleByDPI(6) + m_Params.m_nPaddingX;
    m_nVertMargin = CVizoGlobalUtils::ScaleByDPI(4) + m_Params.m_nPaddingY;

    // 6 - 10.
    CClientDC dc(this);
    CRect rectClient;
    GetClientRect(rectClient);
    const CSize sizeLabel = OnDrawLabel(&dc, rectClient, TRUE);
    int cx = sizeLabel.cx;
    int cy = sizeLabel.cy;
    CSize sizeDescr(0, 0);
    if (HasDescription()) {
        sizeDescr = OnDrawDescription(&dc, rectClient, TRUE);
        cx = std::max<int>(cx, sizeDescr.cx);
        // With a label 16 high, a description of 40 and a margin of 4 this gives 64. An icon
        // stands beside the texts, so its height only counts when it is the larger one.
        cy = std::max<int>(sizeLabel.cy + sizeDescr.cy + 2 * m_nVertMargin, m_sizeImage.cy);
    } else {
        cy = std::max<int>(sizeLabel.cy, m_sizeImage.cy);
    }
    const CSize sizeFooter = OnDrawFooter(&dc, rectClient, TRUE);
    if (sizeFooter.cx > 0 || sizeFooter.cy > 0) {
        cx = std::max<int>(cx, sizeFooter.cx);
        cy += sizeFooter.cy + m_nVertMargin;
    }
    // A label 100 wide, an icon of 32 and a margin of 6 make 138 here and 150 with the outer
    // margins.
    if (m_sizeImage.cx > 0 && m_Params.m_bDrawIcon)
        cx += m_sizeImage.cx + m_nHorzMargin;
    cx += 2 * m_nHorzMargin;
    cy += 2 * m_nVertMargin;
    const int nFixedWidth = GetFixedWidth();
    // The fixed width is a minimum, and it applies only to tips with a description; a plain label
    // keeps its own width.
    if (nFixedWidth > 0 && sizeDescr != CSize(0, 0))
        cx = std::max(cx, nFixedWidth);

    // 11. Placement in the work area of the monitor at the window's corner.
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectWork;
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfoW(::MonitorFromPoint(rectWindow.TopLeft(), MONITOR_DEFAULTTONEAREST), &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    // Texts from data can be any size: the tip never outgrows the work area.
    cx = std::min<int>(cx, rectWork.Width() - 2);
    cy = std::min<int>(cy, rectWork.Height() - 2);
    // Start from where the platform has put the window; the steps below move it only if there is a
    // reason.
    int x = rectWindow.left;
    int y = rectWindow.top;
    // The point (-1, -1) stands for "no fixed position". OnPop puts it back, so a fixed point
    // lasts for one tip.
    if (m_ptFixed != CPoint(-1, -1)) {
        x = m_ptFixed.x;
        y = m_ptFixed.y;
        *pResult = 1;
    }
    // The tip must fit both where it is and when hung below the cursor. With the work area ending
    // at 1040, the cursor at 1000, a cursor height of 32 and a tip of 60, the second bottom is
    // 1092, so the tip goes above the cursor, to 939.
    const int nBottom = std::max<int>(y + cy + 2, ptCursor.y + ::GetSystemMetrics(SM_CYCURSOR) + cy);
    if (nBottom > rectWork.bottom) {
        y = ptCursor.y - cy - 1;
        *pResult = 1;
    }
    if (x + cx + 2 > rectWork.right) {
        // A tip already moved is put to the left of the cursor; one still at the platform's
        // position only slides back, for example to 1719 for a width of 200 and a right edge of
        // 1920.
        if (*pResult == 1) {
            x = ptCursor.x - cx - 1;
        } else {
            x = rectWork.right - cx - 1;
            *pResult = 1;
        }
    }
    // Moving left or up may pass the other edge of the work area, so the top left corner is held
    // inside; there is room, since the size was limited above.
    if (*pResult) {
        x = std::max<int>(x, rectWork.left);
        y = std::max<int>(y, rectWork.top);
        SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // 12, 13. No toolkit MDI frame keeps a handle for tooltips yet: the top
    // of the Z-order.
    if (CVizoVisualManager* pVM = ActiveVisualManager())
        m_sizeCornerRadius = pVM->GetToolTipMargin(this);
    ::SetWindowRgn(m_hWnd, ::CreateRectRgn(0, 0, cx + 1, cy + 1), FALSE);
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ::SetWindowRgn(m_hWnd, nullptr, FALSE);
}

// Clears what belongs to one tip, so the next one does not inherit its texts, position or image.
// It also lets go of the borrowed button, image and element pointers.
void CVizoToolTipCtrl::OnPop(NMHDR*, LRESULT* pResult)
{
    m_strFooter.Empty();
    m_strDescription.Empty();
    m_pHotButton = nullptr;
    m_pToolBarImages = nullptr;
    m_ptFixed = CPoint(-1, -1);
    m_pRibbonElement = nullptr;
    m_bDrawLargeImage = FALSE;
    *pResult = 0;
}

// ---------------------------------------------------------------- painting

void CVizoToolTipCtrl::Paint(CDC& dc)
{
    CRect rect;
    GetClientRect(rect);
    CRect rectMargin;
    GetMargin(rectMargin);
    CRect rectText = rect;
    rectText.left += rectMargin.left;
    rectText.top += rectMargin.top;
    rectText.right -= rectMargin.right;
    rectText.bottom -= rectMargin.bottom;
    rectText.DeflateRect(m_nHorzMargin, m_nVertMargin);

    // These are starting values; the visual manager may replace both while filling the background,
    // which is why the pen is made only afterwards.
    COLORREF clrLine = OrInfoText(m_Params.m_clrBorder);
    COLORREF clrText = OrInfoText(m_Params.m_clrText);
    OnFillBackground(&dc, rect, clrText, clrLine);

    CPen penLine(PS_SOLID, 1, clrLine);
    CPen* pOldPen = dc.SelectObject(&penLine);
    OnDrawBorder(&dc, rect, clrLine);

    // Remembers where the icon ends, so that the footer starts below it even when the texts beside
    // it are shorter.
    int nFooterTop = rectText.top;
    if (m_sizeImage != CSize(0, 0) && m_Params.m_bDrawIcon) {
        const CRect rectImage(rectText.left, rectText.top, rectText.left + m_sizeImage.cx,
                              rectText.top + m_sizeImage.cy);
        OnDrawIcon(&dc, rectImage);
        rectText.left += m_sizeImage.cx + m_nHorzMargin;
        nFooterTop = rectImage.bottom + m_nVertMargin;
    }

    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(clrText);
    const CSize sizeLabel = OnDrawLabel(&dc, rectText, FALSE);
    // With a margin of 4 the description starts 6 pixels below the label, and the separator runs 2
    // above it.
    int y = rectText.top + sizeLabel.cy + m_nVertMargin * 3 / 2;

    if (HasDescription()) {
        CRect rectDescr = rectText;
        rectDescr.top = y;
        if (m_Params.m_bDrawSeparator)
            OnDrawSeparator(&dc, rectDescr.left, rectDescr.right, y - m_nVertMargin / 2);
        const CSize sizeDescr = OnDrawDescription(&dc, rectDescr, FALSE);
        y += m_nVertMargin + sizeDescr.cy;
    }

    if (!m_strFooter.IsEmpty()) {
        y = std::max(y, nFooterTop);
        const int s = CVizoGlobalUtils::ScaleByDPI(5);
        COLORREF clrSeparator = m_Params.m_clrBorder;
        if (clrSeparator == kNoColor && ActiveVisualManager())
            clrSeparator = ActiveVisualManager()->GetSeparatorColor();
        CPen penSeparator(PS_SOLID, 1, clrSeparator);
        // This pen lives only in this block, so penLine is selected again before the block ends.
        // Deleting a pen still in use would fail.
        dc.SelectObject(&penSeparator);
        dc.MoveTo(rect.left + s, y);
        dc.LineTo(rect.right - s, y);
        dc.SelectObject(&penLine);
        // The footer begins again from the full client rectangle, so it also runs beneath the
        // icon.
        CRect rectFooter = rect;
        rectFooter.DeflateRect(m_nHorzMargin, 0);
        rectFooter.top = y;
        OnDrawFooter(&dc, rectFooter, FALSE);
    }
    dc.SelectObject(pOldPen);
}

// Fills with the colours of the parameters and answers FALSE if none is given, which leaves the
// fill to the visual manager. One colour gives a plain fill, two a gradient, at 90 degrees when
// the angle is -1.
BOOL CVizoToolTipCtrl::FillFromParams(CDC* pDC, const CRect& rect, const CVizoToolTipParams& params)
{
    if (params.m_clrFill == kNoColor)
        return FALSE;
    if (params.m_clrFillGradient == kNoColor) {
        pDC->FillSolidRect(rect, params.m_clrFill);
    } else {
        CVizoDrawManager dm(*pDC);
        dm.FillAngleGradient(rect, params.m_clrFillGradient, params.m_clrFill,
                             params.m_nGradientAngle == -1 ? 90 : params.m_nGradientAngle);
    }
    return TRUE;
}

void CVizoToolTipCtrl::OnFillBackground(CDC* pDC, CRect rect, COLORREF& clrText, COLORREF& clrLine)
{
    // When the parameters supply the fill, both colours stay as the caller set them; only the
    // manager's fill may change them.
    if (!pDC || FillFromParams(pDC, rect, m_Params))
        return;
    if (CVizoVisualManager* pVM = ActiveVisualManager())
        pVM->OnFillToolTip(pDC, this, rect, clrText, clrLine);
}

// Expects a pen in clrLine to be selected already, as Paint does: Polyline draws with that pen,
// and only Draw3dRect uses the argument.
void CVizoToolTipCtrl::OnDrawBorder(CDC* pDC, CRect rect, COLORREF clrLine)
{
    if (!pDC)
        return;
    const int cw = m_sizeCornerRadius.cx / 2;
    const int ch = m_sizeCornerRadius.cy / 2;
    if (!VIZOGetGlobalData().m_bIsWindows8 && cw != 0 && ch != 0) {
        // An octagon with cut corners, the first point repeated to close it. For (0, 0, 100, 40)
        // and cw of 3 the top edge runs from 3 to 96 and the right side lies at 99, because right
        // and bottom are exclusive.
        const POINT pts[] = {{rect.left + cw, rect.top},
                             {rect.right - cw - 1, rect.top},
                             {rect.right - 1, rect.top + ch},
                             {rect.right - 1, rect.bottom - ch - 1},
                             {rect.right - cw - 1, rect.bottom - 1},
                             {rect.left + cw, rect.bottom - 1},
                             {rect.left, rect.bottom - ch - 1},
                             {rect.left, rect.top + ch},
                             {rect.left + cw, rect.top}};
        pDC->Polyline(pts, static_cast<int>(std::size(pts)));
    } else {
        pDC->Draw3dRect(rect, clrLine, clrLine);
    }
}

// Asks the parent, or failing that the owner, for an image size first; a nonzero answer also makes
// it the one to draw the image. Otherwise the hovered button's image is used, scaled to the
// screen: 16 by 16 becomes 24 by 24 at a scale of 1.5. (0, 0) means no image, and both layout and
// painting then leave out its space.
CSize CVizoToolTipCtrl::GetIconSize()
{
    CWnd* pParent = GetParent();
    HWND hParent = pParent ? pParent->GetSafeHwnd() : ::GetWindow(m_hWnd, GW_OWNER);
    if (hParent) {
        SIZE size{0, 0};
        if (::SendMessageW(hParent, VIZOMSG_DOVO_GET_TOOLTIP_IMAGE_SIZE, 0, reinterpret_cast<LPARAM>(&size))) {
            m_bParentDrawsImage = TRUE;
            return CSize(size);
        }
    }
    if (m_pHotButton != nullptr && m_pToolBarImages != nullptr && m_pToolBarImages->GetCount() > 0) {
        if (m_pHotButton->GetImage() < 0)
            return CSize(0, 0);
        const double dblScale = VIZOGetGlobalData().GetDPIScale();
        const CSize size = m_pToolBarImages->GetImageSize();
        return CSize(static_cast<int>(size.cx * dblScale), static_cast<int>(size.cy * dblScale));
    }
    return CSize(0, 0);
}

BOOL CVizoToolTipCtrl::OnDrawIcon(CDC* pDC, CRect rectImage)
{
    // Whoever gave the size in GetIconSize draws the image too: the DC goes in wParam, the
    // rectangle in lParam.
    if (m_bParentDrawsImage && pDC) {
        CWnd* pParent = GetParent();
        HWND hParent = pParent ? pParent->GetSafeHwnd() : ::GetWindow(m_hWnd, GW_OWNER);
        RECT r = rectImage;
        return hParent ? static_cast<BOOL>(::SendMessageW(hParent, VIZOMSG_DOVO_ON_DRAW_TOOLTIP_IMAGE,
                                                          reinterpret_cast<WPARAM>(pDC->GetSafeHdc()),
                                                          reinterpret_cast<LPARAM>(&r)))
                       : FALSE;
    }
    if (m_pHotButton == nullptr || pDC == nullptr)
        return FALSE;
    if (m_pToolBar != nullptr && m_pToolBar->GetSafeHwnd() != nullptr)
        m_pToolBarImages = m_pToolBar->GetTooltipImages(m_pHotButton);
    if (m_pToolBarImages == nullptr || m_pToolBarImages->GetCount() == 0)
        return FALSE;
    CVizoDrawState ds;
    // A successful call is paired with EndDrawImage below, so no return may be put between the
    // two.
    if (!m_pToolBarImages->PrepareDrawImage(ds, m_pToolBarImages->GetImageSize(), FALSE))
        return FALSE;
    // The button draws as an idle, textless copy of itself, outside any
    // customising.
    const UINT nStyle = m_pHotButton->m_nStyle;
    const CString strText = m_pHotButton->m_strText;
    m_pHotButton->m_nStyle = 0;
    m_pHotButton->m_strText.Empty();
    CVizoToolBar* pSel = CVizoToolBar::ExchangeSelectedToolbar(nullptr);
    m_pHotButton->OnDraw(pDC, rectImage, m_pToolBarImages, TRUE, FALSE, FALSE, TRUE, TRUE);
    // This is the toolbar's own button, not a copy, so its style, text and the selected toolbar
    // must be put back before anything else uses them.
    m_pHotButton->m_nStyle = nStyle;
    m_pHotButton->m_strText = strText;
    CVizoToolBar::ExchangeSelectedToolbar(pSel);
    m_pToolBarImages->EndDrawImage(ds);
    return TRUE;
}

// Measures or draws the label. Both passes choose the font by the same test, bold only beside a
// description, so the measured size fits what is drawn.
CSize CVizoToolTipCtrl::OnDrawLabel(CDC* pDC, CRect rect, BOOL bCalcOnly)
{
    if (!pDC)
        return CSize(0, 0);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CFont* pOldFont = pDC->SelectObject(m_Params.m_bBoldLabel && HasDescription() ? &gd.m_fontBold : &gd.m_fontRegular);
    const CString str = PrepareText(GetLabel());
    CSize size(0, 0);
    // Labels come from data: a single '&' is shown as it is, never taken
    // for a mnemonic that the measuring would not know.
    if (str.Find(L'\n') >= 0) {
        // DT_CALCRECT shrinks or widens rect to the text, so its width below is the measured one;
        // when drawing it is the width passed in.
        const int h = pDC->DrawText(str, rect, DT_NOPREFIX | (bCalcOnly ? DT_CALCRECT : 0u));
        size = CSize(rect.Width(), h);
    } else if (bCalcOnly) {
        size = pDC->GetTextExtent(str.GetString(), str.GetLength());
    } else {
        UINT nFormat = DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;
        // Only a label standing alone is centred vertically; with other parts it must stay at the
        // top to leave them room.
        if (!HasDescription() && m_strFooter.IsEmpty())
            nFormat |= DT_VCENTER;
        size.cy = pDC->DrawText(str, rect, nFormat);
        size.cx = rect.Width();
    }
    pDC->SelectObject(pOldFont);
    return size;
}

// Wraps the description to a chosen width and returns the size it takes. The width comes from the
// parameters' maximum if no fixed width applies or the image is wider than 32, and otherwise from
// the fixed width.
CSize CVizoToolTipCtrl::OnDrawDescription(CDC* pDC, CRect rect, BOOL bCalcOnly)
{
    if (!pDC || !m_Params.m_bDrawDescription)
        return CSize(0, 0);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CFont* pOldFont = pDC->SelectObject(&gd.m_fontRegular);
    CRect rectDescr = rect;
    const int nFixedWidth = GetFixedWidth();
    if (nFixedWidth < 1 || m_sizeImage.cx > 32) {
        rectDescr.right = rectDescr.left + m_Params.m_nMaxDescrWidth;
    } else {
        rectDescr.right = rectDescr.left + nFixedWidth;
        // The fixed width is for the whole row, so the icon's share comes off: 200 with an icon of
        // 32 and a margin of 6 leaves 162.
        if (m_sizeImage.cx > 0 && m_Params.m_bDrawIcon)
            rectDescr.right -= m_sizeImage.cx + m_nHorzMargin;
    }
    if (rectDescr.Width() < rect.Width())
        rectDescr.right = rect.right;
    COLORREF clrOld = kNoColor;
    if (m_Params.m_bVislManagerTheme && ActiveVisualManager()) {
        const COLORREF clrTint = ActiveVisualManager()->GetImageTintColor(this);
        // Both values mean that the manager offers no colour, and the text colour set by Paint
        // stays.
        if (clrTint != 0xFF000000 && clrTint != kNoColor)
            clrOld = pDC->SetTextColor(clrTint);
    }
    const CString str = PrepareText(m_strDescription);
    const int h = pDC->DrawText(str, rectDescr, DT_WORDBREAK | DT_NOCLIP | DT_NOPREFIX | (bCalcOnly ? DT_CALCRECT : 0u));
    if (clrOld != kNoColor)
        pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);
    return CSize(rectDescr.Width(), h);
}

// Uses the pen selected in pDC, which during Paint is the one in the border colour.
void CVizoToolTipCtrl::OnDrawSeparator(CDC* pDC, int x1, int x2, int y)
{
    if (!pDC)
        return;
    pDC->MoveTo(x1, y);
    pDC->LineTo(x2, y);
}

// Measures or draws the footer line with its optional icon. An empty footer gives (0, 0), and
// OnShow then adds no space for it.
CSize CVizoToolTipCtrl::OnDrawFooter(CDC* pDC, CRect rect, BOOL bCalcOnly)
{
    if (!pDC || m_strFooter.IsEmpty())
        return CSize(0, 0);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    int nIconPart = 0;
    if (m_Params.m_hIconFooter) {
        // An icon of 16 with margins of 6 on both sides takes 28.
        nIconPart = gd.m_sizeSmallIconCx + 2 * m_nHorzMargin;
        if (!bCalcOnly) {
            // Centred, with an odd remainder rounded up: 3 for a height of 21 and an icon of 16.
            // The maximum keeps the icon from rising above the footer when it is the taller one.
            const int yIcon = std::max<int>(rect.top, rect.top + (rect.Height() - gd.m_sizeSmallIconCy + 1) / 2);
            ::DrawIconEx(pDC->GetSafeHdc(), rect.left + m_nHorzMargin, yIcon, m_Params.m_hIconFooter,
                         gd.m_sizeSmallIconCx, gd.m_sizeSmallIconCy, 0, nullptr, DI_NORMAL);
            // Moved only when drawing. DT_CALCRECT yields the bare text width, so in both passes
            // adding the icon's part at the end gives the full width.
            rect.left += nIconPart;
        }
    }
    CFont* pOldFont = pDC->SelectObject(&gd.m_fontRegular);
    const int h = pDC->DrawText(m_strFooter, rect, DT_SINGLELINE | DT_VCENTER | (bCalcOnly ? DT_CALCRECT : 0u));
    pDC->SelectObject(pOldFont);
    return CSize(rect.Width() + nIconPart, h);
}
