/*
 * Runs a small alert window from creation to closing. Both creation entries lead to CommonCreate,
 * which measures the content, makes the dialog and caption buttons, shows the window without
 * taking the focus and starts the opening animation. From then on WindowProc drives everything:
 * three timers handle hovering, animation steps and automatic closing, and WM_PAINT shows either
 * snapshot frames or the plain drawing, depending on whether m_Animation is finished. m_sizeFinal
 * is the size that the layout, the region, the snapshots and the animation all share, so it must
 * be set before any of them is used.
 */
#include "VizoPopupWindow.h"

#include "VizoDrawManager.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoPopupDlg.h"
#include "VizoRegisteredMessages.h"
#include "VizoShadowWnd.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "Dialog.h"
#include "ResourceTemplates.h"
#include "Rgn.h"
#include "WinUser.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CVizoPopupWindow, CWnd)

namespace {

// Control ids of the caption buttons; commands are matched by window.
constexpr UINT kPopupCloseID = 0xE1F1;
constexpr UINT kPopupPinID = 0xE1F2;
constexpr UINT kPopupMenuID = 0xE1F3;
// Standard menu images of the buttons.
constexpr int kPopupImageClose = 5;
constexpr int kPopupImagePin = 15;
constexpr int kPopupImagePinned = 16;
constexpr int kPopupImageOptions = 13;

int PopupS(int n)
{
    return CVizoGlobalUtils::ScaleByDPI(n);
}

using Layout = CVizoPopupWindowLayout;

} // namespace

// These sizes are scaled for the screen here, once. An arrow size given later to SetCallout is
// taken as it is, in pixels.
CVizoPopupWindow::CVizoPopupWindow()
    : m_nArrowSize(PopupS(15)), m_nBtnMarginHorz(PopupS(2)), m_nBtnMarginVert(PopupS(2))
{
}

// The button objects live until here, even though their windows go with the alert. The dialog is
// not deleted here: WM_DESTROY does that, as do the failure paths of CommonCreate.
CVizoPopupWindow::~CVizoPopupWindow()
{
    FreeSnapshots();
    delete m_pBtnClose;
    delete m_pBtnPin;
    delete m_pBtnMenu;
}

// ---- colours ----

BOOL CVizoPopupWindow::HasCustomColors() const
{
    // High contrast is asked for on every call, not just in SetColors, so switching it on later
    // turns the custom colours off without losing them.
    return m_bHasCustomColors && !VIZOGetGlobalData().IsHighContrastMode();
}

// Background and text colours are needed together: if either is missing, the whole set is dropped,
// the link colours included. The other colours may stay unset; the pressed button colour is then
// derived here, and OnDraw looks for an unset border itself.
void CVizoPopupWindow::SetColors(const Colors& colors)
{
    constexpr COLORREF kNone = static_cast<COLORREF>(-1);
    if (colors.clrBackground == kNone || colors.clrText == kNone || VIZOGetGlobalData().IsHighContrastMode()) {
        m_Colors = Colors();
        m_bHasCustomColors = FALSE;
        return;
    }
    m_Colors = colors;
    // A dark background is lightened by 0.3 and a light one darkened by 0.1, so that a pressed
    // button stands out on both.
    if (m_Colors.clrPressedButton == kNone)
        m_Colors.clrPressedButton = CVizoDrawManager::IsDarkColor(colors.clrBackground)
                                        ? CVizoDrawManager::ColorMakeLighter(colors.clrBackground, 0.3)
                                        : CVizoDrawManager::ColorMakeDarker(colors.clrBackground, 0.1);
    m_bHasCustomColors = TRUE;
}

// Stores the values without laying anything out. A window that is already up keeps its region
// until SetWindowShape runs again. An arrow size of zero or less keeps the current one.
void CVizoPopupWindow::SetCallout(int nAnchor, int nArrowSize, int nOffset)
{
    m_nCalloutAnchor = nAnchor;
    m_nCalloutOffset = nOffset;
    if (nArrowSize > 0)
        m_nArrowSize = nArrowSize;
}

// Returns FALSE with nothing drawn when no custom colours apply. A button that is not pushed gets
// a border in the background colour, so its frame cannot be seen.
BOOL CVizoPopupWindow::OnDrawButtonBorder(CDC* pDC, CVizoPopupWndButton* pButton, CRect rect)
{
    if (!HasCustomColors() || pDC == nullptr || pButton == nullptr)
        return FALSE;
    const COLORREF clr = pButton->m_bPushed ? m_Colors.clrBorder : m_Colors.clrBackground;
    pDC->Draw3dRect(rect, clr, clr);
    return TRUE;
}

BOOL CVizoPopupWindow::OnFillButton(CDC* pDC, CVizoPopupWndButton* pButton, CRect rect)
{
    if (!HasCustomColors() || pDC == nullptr || pButton == nullptr)
        return FALSE;
    pDC->FillSolidRect(rect, pButton->IsPressed() ? m_Colors.clrPressedButton : m_Colors.clrBackground);
    return TRUE;
}

BOOL CVizoPopupWindow::OnFillDialogBackground(CDC* pDC, CVizoPopupDlg*, CRect rect)
{
    if (!HasCustomColors() || pDC == nullptr)
        return FALSE;
    pDC->FillSolidRect(rect, m_Colors.clrBackground);
    return TRUE;
}

// Custom colours win over the visual manager. With neither, the result is -1, which callers must
// be ready to take as no colour.
COLORREF CVizoPopupWindow::GetTextColor(CVizoPopupDlg*, BOOL bCaption)
{
    if (HasCustomColors())
        return m_Colors.clrText;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM == nullptr)
        return static_cast<COLORREF>(-1);
    return bCaption ? pVM->GetPopupWindowCaptionTextColor(this, FALSE) : pVM->GetPopupWindowTextColor(this);
}

COLORREF CVizoPopupWindow::GetLinkColor(CVizoPopupDlg*, BOOL bHot)
{
    const COLORREF clr = bHot ? m_Colors.clrHotLink : m_Colors.clrLink;
    // The link colours are tested one by one and not through HasCustomColors, because a set with
    // valid background and text may still lack one of them; that one comes from the visual
    // manager.
    if (clr != static_cast<COLORREF>(-1) && !VIZOGetGlobalData().IsHighContrastMode())
        return clr;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    return pVM ? pVM->GetPopupWindowLinkTextColor(this, bHot) : static_cast<COLORREF>(-1);
}

// A normal caption is 8 scaled pixels plus the taller of the small icon and the text: with no
// scaling, a 16 pixel icon and 13 pixel text give 24. A small caption is a fixed strip with no
// room for a title.
int CVizoPopupWindow::GetCaptionHeight()
{
    if (m_bSmallCaption)
        return PopupS(7);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    int cyText = gd.m_nTextHeightHorz;
    if (m_bLarge) {
        // The huge font has to be measured on a screen DC, because this method is also called
        // before the window exists. The old font goes back before the DC is released.
        CWindowDC dc(nullptr);
        CFont* pOld = dc.SelectObject(&gd.m_fontHuge);
        TEXTMETRICW tm{};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
        cyText = tm.tmHeight;
    }
    return PopupS(8) + std::max(::GetSystemMetrics(SM_CYSMICON), cyText);
}

// Gives the size in pixels of the dialog resource, or zero by zero when there is no resource id or
// the template cannot be loaded.
CSize CVizoPopupWindow::GetDialogSize()
{
    RES_DIALOG_TEMPLATE t;
    if (m_uiDlgResID == 0 || !AfxLoadDialogTemplate(MAKEINTRESOURCE(m_uiDlgResID), t))
        return CSize(0, 0);
    HFONT hFont = AfxCreateDialogFont(t);
    const CSize base = AfxGetDialogBaseUnits(hFont);
    if (hFont != nullptr)
        ::DeleteObject(hFont);
    // Dialog units are quarters of the base width and eighths of the base height. With a base of 6
    // x 13, a template of 200 x 80 units becomes 300 x 130 pixels.
    return CSize(::MulDiv(t.cx, base.cx, 4), ::MulDiv(t.cy, base.cy, 8));
}

CRect CVizoPopupWindow::GetCaptionRect() const
{
    CRect rectClient;
    if (GetSafeHwnd() != nullptr)
        GetClientRect(rectClient);
    // Before the window exists the client rectangle is empty, so the result then has no real
    // place. The cast is needed because GetCaptionHeight is not const.
    return Layout::GetCaptionRect(rectClient, m_nCalloutAnchor, m_nArrowSize,
                                  const_cast<CVizoPopupWindow*>(this)->GetCaptionHeight());
}

// ---- creation ----

BOOL CVizoPopupWindow::CreateFromParams(CWnd* pWndOwner, const CVizoPopupWndParams& params, HMENU hMenu, int x, int y,
                                        LPARAM lParamCaller)
{
    // The id is cleared because the content comes from the parameters; the pointer passed on is
    // never null, and that is how CommonCreate knows to build the default dialog.
    m_pWndOwner = pWndOwner;
    m_hMenu = hMenu;
    m_uiDlgResID = 0;
    return CommonCreate(x, y, &params, lParamCaller);
}

BOOL CVizoPopupWindow::Create(CWnd* pWndOwner, UINT uiDlgResID, HMENU hMenu, int x, int y, CRuntimeClass* pRTIDlg,
                              LPARAM lParamCaller)
{
    m_pWndOwner = pWndOwner;
    m_hMenu = hMenu;
    m_uiDlgResID = uiDlgResID;
    if (pRTIDlg == nullptr)
        pRTIDlg = RUNTIME_CLASS(CVizoPopupDlg);
    // Only a dialog class of the alert's own kind can be made here.
    if (!pRTIDlg->IsDerivedFrom(RUNTIME_CLASS(CVizoPopupDlg)))
        return FALSE;
    // The class test above makes this cast valid. CreateObject gives null for a class that does
    // not support dynamic creation. Once made, the dialog belongs to this window, and CommonCreate
    // deletes it if a later step fails.
    m_pWndDlg = static_cast<CVizoPopupDlg*>(pRTIDlg->CreateObject());
    if (m_pWndDlg == nullptr)
        return FALSE;
    return CommonCreate(x, y, nullptr, lParamCaller);
}

// Chooses the work area by the kind of position: the owner's monitor when centring on a living
// owner, the primary monitor for the corner position, else the monitor nearest the point.
CRect CVizoPopupWindow::GetWorkArea(int x, int y) const
{
    RECT rectWork{};
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (x == Layout::kCenterPos && y == Layout::kCenterPos && m_pWndOwner != nullptr &&
        m_pWndOwner->GetSafeHwnd() != nullptr &&
        ::GetMonitorInfoW(::MonitorFromWindow(m_pWndOwner->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &mi))
        return CRect(mi.rcWork);
    // The second test also fills mi, which the last return uses. It is skipped for the corner
    // position, where the coordinates are a marker and not a place on the screen.
    if ((x == Layout::kCornerPos && y == Layout::kCornerPos) ||
        !::GetMonitorInfoW(::MonitorFromPoint(CPoint(x, y), MONITOR_DEFAULTTONEAREST), &mi)) {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
        return CRect(rectWork);
    }
    return CRect(mi.rcWork);
}

// Returns null when the button window cannot be made, and the alert goes on without that button,
// so users of the three button pointers test them first. The parent is the alert or its dialog;
// this decides whether it counts as a caption button.
CVizoPopupWndButton* CVizoPopupWindow::CreateButton(LPCTSTR lpszName, int nImage, const CRect& rect, CWnd* pParent,
                                                    UINT nID, int nImageState)
{
    auto* pButton = new CVizoPopupWndButton;
    if (!pButton->Create(lpszName, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rect, pParent, nID)) {
        delete pButton;
        return nullptr;
    }
    pButton->m_bDrawFocus = FALSE;
    pButton->m_nFlatStyle = 1;
    pButton->m_bIsCaptionButton = pParent == this;
    pButton->SetStdImage(nImage, nImageState);
    pButton->SetDrawText(FALSE, FALSE);
    return pButton;
}

// Builds the alert in a fixed order: the dialog gives the content size, the buttons may widen it,
// and only then are the final size, the position and the region known. The window stays hidden
// until all of these are settled. On failure it returns FALSE with the dialog deleted and the
// window destroyed.
BOOL CVizoPopupWindow::CommonCreate(int x, int y, const CVizoPopupWndParams* pParams, LPARAM lParamCaller)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // 1. Geometry of the caption and the arrow.
    m_ptLastPos = CPoint(x, y);
    // Set until the end of creation. Meanwhile WM_SETFOCUS does not hand the focus to the dialog,
    // and StartAnimation keeps the screen picture taken before the window was shown.
    m_bInCreate = TRUE;
    m_nArrowSize = Layout::LimitArrowSize(m_nArrowSize, ::GetSystemMetrics(SM_CYCAPTION));
    const int nAnchor = m_nCalloutAnchor;
    const int nArrow = Layout::HasCallout(nAnchor) ? m_nArrowSize : 0;
    const int cyCaption = GetCaptionHeight();
    const int nContentTop = Layout::GetContentTop(cyCaption, nAnchor, nArrow);

    // 2. Creating the window must not take the focus from where it is.
    const HWND hWndFocus = ::GetFocus();
    const HWND hWndForeground = ::GetForegroundWindow();

    // 3. The window.
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                                            static_cast<HBRUSH>(gd.m_brBtnFace.GetSafeHandle()));
    const DWORD dwExStyle = WS_EX_TOOLWINDOW | (m_bTopMost ? WS_EX_TOPMOST : 0);
    // Created empty and without WS_VISIBLE, so nothing appears while the content is being
    // measured. If this fails, the dialog made by Create has no window yet and is simply deleted.
    if (!CreateEx(dwExStyle, lpszClass, L"", WS_POPUP, CRect(0, 0, 0, 0), nullptr, 0)) {
        m_bInCreate = FALSE;
        delete m_pWndDlg;
        m_pWndDlg = nullptr;
        return FALSE;
    }
    // The dialog is deleted and its pointer cleared before DestroyWindow, because WM_DESTROY
    // deletes the dialog too and would otherwise free it a second time.
    auto fail = [this] {
        if (m_pWndDlg != nullptr && m_pWndDlg->GetSafeHwnd() != nullptr)
            m_pWndDlg->DestroyWindow();
        delete m_pWndDlg;
        m_pWndDlg = nullptr;
        DestroyWindow();
        m_bInCreate = FALSE;
        return FALSE;
    };

    // 4. The dialog.
    CSize sizeDialog;
    // With parameters the dialog is made here and measures itself; from a resource it was already
    // made by Create and its size comes from the template. In both cases it is told not to take
    // the focus before its window is created.
    if (pParams != nullptr) {
        m_pWndDlg = new CVizoPopupDlg;
        m_pWndDlg->m_bDontSetFocus = TRUE;
        if (!m_pWndDlg->CreateDefault(*pParams, this))
            return fail();
        sizeDialog = m_pWndDlg->GetOptimalSize();
    } else {
        if (m_pWndDlg == nullptr)
            return fail();
        m_pWndDlg->m_bDontSetFocus = TRUE;
        m_pWndDlg->m_lParamCaller = lParamCaller;
        if (!m_pWndDlg->Create(m_uiDlgResID, this))
            return fail();
        // A dialog with nothing to show gives up the alert.
        if (m_pWndDlg->IsEmpty())
            return fail();
        sizeDialog = GetDialogSize();
    }
    sizeDialog += m_pWndDlg->GetExtraSize();

    // 5. Caption buttons.
    CSize sizeImage = CVizoMenuImages::GetImageSize();
    if (m_bLarge)
        sizeImage = CSize(sizeImage.cx * 2, sizeImage.cy * 2);
    const CSize sizeButton(sizeImage.cx + PopupS(6), sizeImage.cy + PopupS(6));
    const Layout::Buttons buttons = Layout::GetButtons(m_bHasCloseButton, m_bHasPinButton, m_nAutoCloseTime,
                                                       m_hMenu != nullptr);
    // When the caption is too low for the buttons, they become children of the dialog. Their
    // parent, position and effect on the width all follow from this one answer.
    const bool bInCaption = Layout::ButtonsFitCaption(cyCaption, sizeButton.cy);
    const int w = Layout::GetContentWidth(sizeDialog.cx, buttons, sizeButton.cx, m_nBtnMarginHorz, bInCaption);

    // 6, 7. Work area and final size.
    const CRect rectWork = GetWorkArea(x, y);
    m_sizeFinal = Layout::GetFinalSize(CSize(w, sizeDialog.cy), nContentTop, rectWork, nAnchor, nArrow);
    // The two pixels are the border, one on each side; the dialog is placed one pixel inside the
    // body for the same reason.
    const int wInner = std::min(rectWork.Width() - 2, w);

    // 8. Buttons, right to left.
    const int nImageState = CVizoMenuImages::GetStateByColor(GetTextColor(nullptr, TRUE), FALSE);
    CWnd* pButtonParent = bInCaption ? static_cast<CWnd*>(this) : m_pWndDlg;
    // The first right edge. With an arrow on the left the caption begins after it, so buttons in
    // the caption move right by the arrow's size. Buttons inside the dialog need no shift, as the
    // dialog itself is moved.
    int xRight = wInner - m_nBtnMarginHorz + (nAnchor == Layout::LeftMiddle && bInCaption ? nArrow : 0);
    const int yButton = bInCaption ? (cyCaption - sizeButton.cy) / 2 + 1 + (Layout::IsTopAnchor(nAnchor) ? nArrow : 0)
                                   : m_nBtnMarginVert;
    // Hands out places from right to left with a gap of one pixel. For a right edge of 298 and a
    // button width of 22, the first button takes 276 to 298 and the next 253 to 275.
    auto nextRect = [&] {
        const CRect rect(xRight - sizeButton.cx, yButton, xRight, yButton + sizeButton.cy);
        xRight -= sizeButton.cx + 1;
        return rect;
    };
    // The order of these three blocks is the order on the screen, with close outermost. A button
    // that is not wanted takes no place, but one that fails to be created leaves its place empty.
    if (buttons.bClose) {
        m_pBtnClose = CreateButton(L"Close", kPopupImageClose, nextRect(), pButtonParent, kPopupCloseID, nImageState);
        if (m_pBtnClose != nullptr)
            m_pBtnClose->m_bCaptionClose = bInCaption;
    }
    if (buttons.bPin)
        m_pBtnPin = CreateButton(L"Pin", kPopupImagePin, nextRect(), pButtonParent, kPopupPinID, nImageState);
    if (buttons.bOptions)
        m_pBtnMenu = CreateButton(L"Options", kPopupImageOptions, nextRect(), pButtonParent, kPopupMenuID, nImageState);

    // 9. Position.
    CRect rectCenterOn = rectWork;
    // Centring uses the owner's window when it has one; the work area chosen above still bounds
    // the result.
    if (x == Layout::kCenterPos && y == Layout::kCenterPos && m_pWndOwner != nullptr &&
        m_pWndOwner->GetSafeHwnd() != nullptr)
        m_pWndOwner->GetWindowRect(rectCenterOn);
    CPoint ptPos = Layout::GetPosition(x, y, m_sizeFinal, rectWork, nAnchor, nArrow, m_nCalloutOffset, rectCenterOn);

    // 10. Shape, reading order, the caller's last word.
    SetWindowShape();
    if (m_pWndOwner != nullptr && m_pWndOwner->GetSafeHwnd() != nullptr &&
        (m_pWndOwner->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    OnBeforeShow(ptPos);

    // What lies under the window, for the opening animation: once the
    // window is mapped its own surface hides it.
    if (GetAnimationType() != CVizoPopupAnimation::None)
        CaptureScreenUnder(CRect(ptPos, m_sizeFinal));

    // 11. Shown at its final size.
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, ptPos.x, ptPos.y, m_sizeFinal.cx, m_sizeFinal.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);

    // The shadow needs alpha blending and more than 8 bits per pixel. It is created after the
    // alert is in place, and its handle is kept beside the pointer for the check in GetShadow.
    if (m_bShadow && gd.m_bIsOSAlphaBlendingSupport && gd.m_nBitsPerPixel > 8) {
        const int nCorner = m_nCornerRadius > 0 ? m_nCornerRadius : 5;
        auto* pShadow = new CVizoShadowWnd(static_cast<CWnd*>(this), 5, 0, CSize(nCorner, nCorner));
        if (pShadow->Create()) {
            m_pShadow = pShadow;
            m_hShadow = pShadow->GetSafeHwnd();
        } else {
            delete pShadow;
        }
    }

    // 12. The dialog fills the body; the animation starts.
    const CRect rectBody = Layout::GetBodyRect(nAnchor, m_sizeFinal, nArrow);
    // The dialog gets what the border, the caption and a bottom arrow leave over. With a final
    // size of 302 x 152, a content top of 24 and no arrow, that is 300 x 126.
    const CSize sizeDlgPlaced(std::max(0, rectBody.Width() - 2),
                              std::max(0, static_cast<int>(m_sizeFinal.cy) - nContentTop - 2 -
                                              (Layout::IsBottomAnchor(nAnchor) ? nArrow : 0)));
    m_pWndDlg->SetWindowPos(nullptr, rectBody.left + 1, nContentTop + 1, sizeDlgPlaced.cx, sizeDlgPlaced.cy,
                            SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_nCornerRadius > 0) {
        // Rounded bottom corners on the dialog, as on the window.
        CRgn rgnDlg, rgnTop;
        // The extra pixel makes up for the right and bottom edges that a region leaves out. The
        // rectangle added next squares the top corners again, since the dialog meets the caption
        // there.
        rgnDlg.CreateRoundRectRgn(0, 0, sizeDlgPlaced.cx + 1, sizeDlgPlaced.cy + 1, m_nCornerRadius - 1,
                                  m_nCornerRadius - 1);
        rgnTop.CreateRectRgn(0, 0, sizeDlgPlaced.cx, std::max(0, static_cast<int>(sizeDlgPlaced.cy) - m_nCornerRadius));
        rgnDlg.CombineRgn(&rgnDlg, &rgnTop, RGN_OR);
        // Detach is needed because the system owns a region once it is given to a window; the CRgn
        // must not delete it.
        m_pWndDlg->SetWindowRgn(static_cast<HRGN>(rgnDlg.Detach()), FALSE);
    }
    // Must come before m_bInCreate is cleared, or StartAnimation would free the captured screen.
    StartAnimation(TRUE);
    SetTimer(kHoverTimer, kHoverPeriod, nullptr);

    // Showing the window and its children may still have moved the activation or the focus, so
    // both are put back, provided the windows still exist. The foreground window goes first, then
    // the focus within it.
    if (hWndForeground != nullptr && ::IsWindow(hWndForeground) && ::GetForegroundWindow() != hWndForeground)
        ::SetForegroundWindow(hWndForeground);
    if (hWndFocus != nullptr && ::IsWindow(hWndFocus) && ::GetFocus() != hWndFocus)
        ::SetFocus(hWndFocus);
    m_pWndDlg->m_bDontSetFocus = FALSE;
    m_bInCreate = FALSE;
    return TRUE;
}

// Cuts the window to its body and arrow, or to rounded corners, from m_sizeFinal, so callers set
// that size first. With neither an arrow nor a radius no region is set. It does not repaint,
// because the callers show or redraw the window afterwards.
void CVizoPopupWindow::SetWindowShape()
{
    const int nAnchor = m_nCalloutAnchor;
    const int nArrow = Layout::HasCallout(nAnchor) ? m_nArrowSize : 0;
    const CSize size = m_sizeFinal;
    POINT pts[3];
    if (Layout::GetArrowPoints(nAnchor, size, nArrow, pts)) {
        const CRect rectBody = Layout::GetBodyRect(nAnchor, size, nArrow);
        CRgn rgn, rgnArrow;
        if (m_nCornerRadius > 0)
            rgn.CreateRoundRectRgn(rectBody.left, rectBody.top, rectBody.right + 1, rectBody.bottom + 1,
                                   m_nCornerRadius, m_nCornerRadius);
        else
            rgn.CreateRectRgnIndirect(rectBody);
        rgnArrow.CreatePolygonRgn(pts, 3, WINDING);
        rgn.CombineRgn(&rgn, &rgnArrow, RGN_OR);
        SetWindowRgn(static_cast<HRGN>(rgn.Detach()), FALSE);
    } else if (m_nCornerRadius > 0) {
        CRgn rgn;
        rgn.CreateRoundRectRgn(0, 0, size.cx + 1, size.cy + 1, m_nCornerRadius, m_nCornerRadius);
        SetWindowRgn(static_cast<HRGN>(rgn.Detach()), FALSE);
    }
}

// Replaces the text of an alert whose dialog was built from parameters, and resizes the window
// around it. Returns FALSE without resizing when there is no window, the dialog is of another kind
// or the new text gives an empty size.
BOOL CVizoPopupWindow::UpdateMessageText(LPCTSTR lpszText, CPoint ptPos)
{
    if (GetSafeHwnd() == nullptr || m_pWndDlg == nullptr || !m_pWndDlg->m_bDefault)
        return FALSE;
    const CSize sizeDialog = m_pWndDlg->SetMessageText(lpszText);
    if (sizeDialog.cx == 0 && sizeDialog.cy == 0)
        return FALSE;
    const int nAnchor = m_nCalloutAnchor;
    const int nArrow = Layout::HasCallout(nAnchor) ? m_nArrowSize : 0;
    const int nContentTop = Layout::GetContentTop(GetCaptionHeight(), nAnchor, nArrow);
    // One border pixel on each side is added to the text's size: 250 x 80 under a content top of
    // 24 becomes 252 x 106. Side and bottom arrows are then added along their own axis.
    m_sizeFinal = CSize(sizeDialog.cx + 2, sizeDialog.cy + nContentTop + 2);
    if (Layout::IsSideAnchor(nAnchor))
        m_sizeFinal.cx += nArrow;
    else if (Layout::IsBottomAnchor(nAnchor))
        m_sizeFinal.cy += nArrow;
    // The new size at the point (no work-area correction), else in place.
    CPoint pt;
    // The point (-1, -1) is a marker for staying where the window is, so the top left corner is
    // kept and the window grows or shrinks to the right and downwards.
    if (ptPos.x == -1 && ptPos.y == -1) {
        CRect rect;
        GetWindowRect(rect);
        pt = rect.TopLeft();
    } else {
        // Quarters of the int range are in effect no limit, yet width and height still fit in an
        // int; the full range would overflow when they are computed.
        const CRect rectNoLimit(INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4);
        pt = Layout::GetPosition(ptPos.x, ptPos.y, m_sizeFinal, rectNoLimit, nAnchor, nArrow, m_nCalloutOffset,
                                 rectNoLimit);
    }
    // The region must follow the new size before the window takes it, or the old shape would clip
    // the larger window.
    SetWindowShape();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, pt.x, pt.y, m_sizeFinal.cx, m_sizeFinal.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    const CRect rectBody = Layout::GetBodyRect(nAnchor, m_sizeFinal, nArrow);
    m_pWndDlg->SetWindowPos(nullptr, rectBody.left + 1, nContentTop + 1, sizeDialog.cx, sizeDialog.cy,
                            SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return TRUE;
}

// ---- animation ----

int CVizoPopupWindow::GetAnimationType() const
{
    // Worked out anew from the global data on each call, so a change in the system's settings
    // counts from the next animation on.
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoPopupAnimation::System sys;
    sys.bMenuAnimation = gd.m_bMenuAnimation;
    sys.bMenuFade = gd.m_bMenuFadeEffect;
    sys.bRemoteSession = gd.m_bIsRemoteSession;
    sys.nBitsPerPixel = gd.m_nBitsPerPixel;
    return CVizoPopupAnimation::GetEffectiveType(m_nAnimationType, sys);
}

ULONGLONG CVizoPopupWindow::GetAnimationClock() const
{
    return ::GetTickCount64();
}

BOOL CVizoPopupWindow::CanBeLayered() const
{
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // A transparency of 255 means fully opaque, so the window is then not layered at all.
    return gd.m_bIsOSAlphaBlendingSupport && gd.m_nBitsPerPixel > 8 && m_nTransparency < 255;
}

// Makes a hovered alert opaque and gives any other its set transparency, with the shadow
// following. The layered style is added at the first use and stays on; hovering just raises the
// alpha to 255.
void CVizoPopupWindow::ApplyTransparency(BOOL bHovered)
{
    if (!CanBeLayered() || GetSafeHwnd() == nullptr)
        return;
    if ((GetExStyle() & WS_EX_LAYERED) == 0)
        ModifyStyleEx(0, WS_EX_LAYERED);
    const BYTE nAlpha = bHovered ? 255 : static_cast<BYTE>(std::clamp(m_nTransparency, 0, 255));
    VIZOGetGlobalData().SetLayeredAttrib(GetSafeHwnd(), 0, nAlpha, LWA_ALPHA);
    if (CVizoShadowWnd* pShadow = GetShadow())
        pShadow->SetAlpha(nAlpha);
}

CVizoShadowWnd* CVizoPopupWindow::GetShadow() const
{
    // The shadow's window can go away without this class being told. The handle is tested first,
    // then the handle map must still lead to the same object, as handles can be reused; the stored
    // pointer is not followed until both hold.
    return m_pShadow != nullptr && ::IsWindow(m_hShadow) && CWnd::FromHandlePermanent(m_hShadow) == m_pShadow
               ? m_pShadow
               : nullptr;
}

void CVizoPopupWindow::ShowShadow()
{
    // The flag stops WM_WINDOWPOSCHANGED from placing the shadow again while this call is still
    // doing so.
    if (CVizoShadowWnd* pShadow = GetShadow(); pShadow != nullptr && !m_bPlacingShadow) {
        m_bPlacingShadow = TRUE;
        pShadow->Reposition();
        m_bPlacingShadow = FALSE;
        if (CanBeLayered())
            pShadow->SetAlpha(m_bIsActive ? 255 : static_cast<BYTE>(std::clamp(m_nTransparency, 0, 255)));
    }
}

void CVizoPopupWindow::ShowButtons(int nCmdShow)
{
    for (CVizoPopupWndButton* pButton : {m_pBtnClose, m_pBtnPin, m_pBtnMenu})
        if (pButton != nullptr && pButton->GetSafeHwnd() != nullptr)
            pButton->ShowWindow(nCmdShow);
}

void CVizoPopupWindow::ShowDialogNow()
{
    if (m_pWndDlg == nullptr || m_pWndDlg->GetSafeHwnd() == nullptr)
        return;
    // Shown without drawing and then marked as valid, so the dialog does not flash up before the
    // frame around it is ready. The callers redraw the whole window afterwards.
    m_pWndDlg->SetWindowPos(nullptr, 0, 0, 0, 0,
                            SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_pWndDlg->ValidateRect(nullptr);
}

// Starts opening or closing the alert. With an animation it sets up the clock and the timer, and
// the ticks do the rest; without one it closes at once or puts the window straight into its
// finished state.
void CVizoPopupWindow::StartAnimation(BOOL bShow)
{
    const int nType = GetAnimationType();
    if (nType == CVizoPopupAnimation::None) {
        if (!bShow) {
            // Sent, not posted, so the window may be destroyed when this returns; nothing of the
            // object is used after it.
            SendMessage(WM_CLOSE);
            return;
        }
        ShowButtons(SW_SHOWNA);
        ShowShadow();
        // Started and finished in one go, so that m_Animation holds the final size and WM_PAINT
        // takes the plain drawing and not the frames.
        m_Animation.Start(TRUE, CVizoPopupAnimation::None, m_sizeFinal, CRect(), CRect(), 1, GetAnimationClock());
        m_Animation.SetFinished();
        if (m_nAutoCloseTime > 0)
            SetTimer(kAutoCloseTimer, static_cast<UINT>(m_nAutoCloseTime), nullptr);
        ShowDialogNow();
        // Shown without a redraw: with no animation to finish, nothing
        // else would ever paint the dialog.
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        ApplyTransparency(m_bIsActive);
        return;
    }
    CRect rectWindow;
    GetWindowRect(rectWindow);
    RECT rectWork{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    // The opening keeps the screen taken before the window was shown.
    if (!bShow || !m_bInCreate)
        FreeSnapshots();
    m_Animation.Start(bShow, nType, m_sizeFinal, rectWindow, CRect(rectWork), PopupS(10), GetAnimationClock());
    // The dialog is a child window and would cover the frames painted on the alert. Its picture is
    // part of the snapshot, and ShowDialogNow brings the real one back at the end.
    if (m_pWndDlg != nullptr && m_pWndDlg->GetSafeHwnd() != nullptr && m_pWndDlg->IsWindowVisible())
        m_pWndDlg->ShowWindow(SW_HIDE);
    SetTimer(kAnimationTimer, static_cast<UINT>(std::max(1, m_nAnimationSpeed)), nullptr);
}

// Brings the window to its resting state: full size, dialog and buttons visible, transparency and
// shadow applied. It serves the end of an opening and also a closing that was stopped by hovering.
void CVizoPopupWindow::FinishAnimation()
{
    KillTimer(kAnimationTimer);
    // A closing slide or unfold had shrunk the window: whole again.
    CRect rect;
    GetWindowRect(rect);
    if (rect.Size() != m_sizeFinal) {
        // The anchored edges stay put while the size is restored. For a right-anchored window
        // shrunk to 1500 to 1620 with a final width of 300, the left edge goes back to 1320.
        const int x = m_Animation.IsAnchoredLeft() ? rect.left : rect.right - m_sizeFinal.cx;
        const int y = m_Animation.IsAnchoredTop() ? rect.top : rect.bottom - m_sizeFinal.cy;
        SetWindowPos(nullptr, x, y, m_sizeFinal.cx, m_sizeFinal.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    FreeSnapshots();
    ShowButtons(SW_SHOWNA);
    ApplyTransparency(m_bIsActive);
    ShowShadow();
    ShowDialogNow();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The waiting time starts afresh, also after a closing that hovering stopped, since
    // OnAutoCloseTimer had killed the timer.
    if (m_nAutoCloseTime > 0)
        SetTimer(kAutoCloseTimer, static_cast<UINT>(m_nAutoCloseTime), nullptr);
}

// One tick of the animation. Opening and fading change just the painting, so they redraw at once;
// closing by unfold or slide changes the window's own size.
void CVizoPopupWindow::OnAnimationTimer()
{
    if (m_Animation.IsFinished()) {
        KillTimer(kAnimationTimer);
        return;
    }
    const BOOL bClosing = m_Animation.IsClosing();
    switch (m_Animation.DoStep(GetAnimationClock(), m_nAnimationSpeed, m_bIsActive)) {
    case CVizoPopupAnimation::Close:
        KillTimer(kAnimationTimer);
        // As in StartAnimation, the window may be gone after this call, so the method leaves at
        // once. The timer is killed first so that no further tick arrives.
        SendMessage(WM_CLOSE);
        return;
    case CVizoPopupAnimation::Finish:
        FinishAnimation();
        return;
    case CVizoPopupAnimation::Continue:
        break;
    }
    if (!bClosing || m_Animation.GetType() == CVizoPopupAnimation::Fade) {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return;
    }
    // Closing by unfold or slide: the window itself shrinks towards its
    // anchored edges.
    CRect rect;
    GetWindowRect(rect);
    const CSize size = m_Animation.GetSize();
    const int x = m_Animation.IsAnchoredLeft() ? rect.left : rect.right - size.cx;
    const int y = m_Animation.IsAnchoredTop() ? rect.top : rect.bottom - size.cy;
    SetWindowPos(nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVizoPopupWindow::OnAutoCloseTimer()
{
    // Hovered, dragged or pinned: the alert stays; the timer keeps running.
    if (m_bIsActive || m_bMoving || m_bPinned)
        return;
    // Killed before closing starts, so the waiting time cannot run out again during the animation.
    // Until then the timer repeats, and an alert that was hovered or pinned closes at the first
    // tick after it is let go.
    KillTimer(kAutoCloseTimer);
    StartAnimation(FALSE);
}

// Asks for the cursor position instead of following mouse messages, because those go to the dialog
// and its controls when the cursor is over them. A dialog in use counts as hovered wherever the
// cursor is.
BOOL CVizoPopupWindow::IsHoveredNow()
{
    CPoint pt;
    ::GetCursorPos(&pt);
    CRect rect;
    GetWindowRect(rect);
    if (rect.PtInRect(pt))
        return TRUE;
    return m_pWndDlg != nullptr && m_pWndDlg->IsInUse();
}

// Polls for a change of the hover state. During a drag the state is frozen; during an animation
// just the flag changes, and the next DoStep or FinishAnimation takes it from there.
void CVizoPopupWindow::OnHoverTimer()
{
    if (m_bMoving)
        return;
    const BOOL bHovered = IsHoveredNow();
    if (bHovered == m_bIsActive)
        return;
    m_bIsActive = bHovered;
    if (m_Animation.IsFinished())
        ApplyTransparency(bHovered);
}

// ---- snapshots and painting ----

void CVizoPopupWindow::FreeSnapshots()
{
    // The bit pointers lead into the memory of these bitmaps, so they are cleared along with them.
    // Calling this with nothing captured does no harm.
    for (HBITMAP* p : {&m_bmpScreen, &m_bmpImage, &m_bmpBlend})
        if (*p != nullptr) {
            ::DeleteObject(*p);
            *p = nullptr;
        }
    m_pScreenBits = m_pImageBits = m_pBlendBits = nullptr;
}

// Must run while the alert is still hidden, or it would copy the alert itself. If the bitmap
// cannot be made, m_bmpScreen stays null and MakeSnapshots copies from the window's DC instead.
void CVizoPopupWindow::CaptureScreenUnder(const CRect& rectScreen)
{
    FreeSnapshots();
    if (rectScreen.IsRectEmpty())
        return;
    void* pScreen = nullptr;
    m_bmpScreen = CVizoDrawManager::CreateBitmap32(rectScreen.Size(), &pScreen);
    if (m_bmpScreen == nullptr)
        return;
    m_pScreenBits = static_cast<DWORD*>(pScreen);
    HDC hdcScreen = ::GetDC(nullptr);
    HDC hdcMem = ::CreateCompatibleDC(hdcScreen);
    HGDIOBJ hOld = ::SelectObject(hdcMem, m_bmpScreen);
    ::BitBlt(hdcMem, 0, 0, rectScreen.Width(), rectScreen.Height(), hdcScreen, rectScreen.left, rectScreen.top, SRCCOPY);
    ::SelectObject(hdcMem, hOld);
    ::DeleteDC(hdcMem);
    ::ReleaseDC(nullptr, hdcScreen);
}

// Makes the pictures that the animation frames are mixed from: what was underneath, the finished
// alert, and a buffer for the fade. If one bitmap fails all are freed, so PaintAnimation need only
// test m_bmpImage.
void CVizoPopupWindow::MakeSnapshots(CDC& dc)
{
    const CSize size = m_sizeFinal;
    if (size.cx <= 0 || size.cy <= 0)
        return;
    // What was under the window, taken before it was shown, or else what
    // its surface shows now.
    const bool bHaveScreen = m_bmpScreen != nullptr;
    void* pScreen = m_pScreenBits;
    void* pImage = nullptr;
    void* pBlend = nullptr;
    if (!bHaveScreen)
        m_bmpScreen = CVizoDrawManager::CreateBitmap32(size, &pScreen);
    m_bmpImage = CVizoDrawManager::CreateBitmap32(size, &pImage);
    m_bmpBlend = CVizoDrawManager::CreateBitmap32(size, &pBlend);
    if (m_bmpScreen == nullptr || m_bmpImage == nullptr || m_bmpBlend == nullptr) {
        FreeSnapshots();
        return;
    }
    m_pScreenBits = static_cast<DWORD*>(pScreen);
    m_pImageBits = static_cast<DWORD*>(pImage);
    m_pBlendBits = static_cast<DWORD*>(pBlend);
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dc);
    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), m_bmpScreen);
    if (!bHaveScreen)
        dcMem.BitBlt(0, 0, size.cx, size.cy, &dc, 0, 0, SRCCOPY);
    // The alert's picture starts as a copy of the screen, so whatever OnDraw leaves untouched
    // shows the background and not black. A pixel takes four bytes.
    std::memcpy(m_pImageBits, m_pScreenBits, static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy) * 4);
    if (CanBeLayered())
        ApplyTransparency(m_bIsActive);
    // The window's own image, then the dialog's at its offset.
    ::SelectObject(dcMem.GetSafeHdc(), m_bmpImage);
    OnDraw(&dcMem);
    // The real buttons would lie over the frames, so they stay hidden until FinishAnimation.
    ShowButtons(SW_HIDE);
    if (m_pWndDlg != nullptr && m_pWndDlg->GetSafeHwnd() != nullptr) {
        CRect rectDlg;
        m_pWndDlg->GetWindowRect(rectDlg);
        ScreenToClient(rectDlg);
        // Moving the origin makes the dialog print at its own place in the picture. Without it the
        // dialog would land over the caption.
        const CPoint ptOld = dcMem.SetViewportOrg(rectDlg.TopLeft());
        // PRF_CHECKVISIBLE is left out on purpose of the result: the dialog is hidden during the
        // animation and must be drawn all the same.
        m_pWndDlg->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(dcMem.GetSafeHdc()),
                               PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
        dcMem.SetViewportOrg(ptOld);
    }
    ::SelectObject(dcMem.GetSafeHdc(), hOld);
}

// Paints one frame from the snapshots, which are made at the first paint because they may need the
// window's DC. If they cannot be made, the frame is left unpainted and the ticks go on.
void CVizoPopupWindow::PaintAnimation(CDC& dc)
{
    if (m_bmpImage == nullptr)
        MakeSnapshots(dc);
    if (m_bmpImage == nullptr)
        return;
    const CSize sizeFinal = m_sizeFinal;
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dc);
    if (m_Animation.GetType() == CVizoPopupAnimation::Fade) {
        // Output = image over what was there, by the percentage.
        const int pct = std::clamp(m_Animation.GetFadePercent(), 0, 100);
        const size_t n = static_cast<size_t>(sizeFinal.cx) * static_cast<size_t>(sizeFinal.cy);
        for (size_t i = 0; i < n; ++i) {
            const DWORD a = m_pImageBits[i], b = m_pScreenBits[i];
            DWORD out = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const DWORD ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
                // Mixes one colour channel: 200 over 100 at 25 percent gives (5000 + 7500) / 100 =
                // 125. The loop stops at 24 bits, so the top byte stays zero. The percentage was
                // clamped above because a fade runs past 100 to mark its end.
                out |= ((ca * pct + cb * (100 - pct)) / 100) << shift;
            }
            m_pBlendBits[i] = out;
        }
        HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), m_bmpBlend);
        dc.BitBlt(0, 0, sizeFinal.cx, sizeFinal.cy, &dcMem, 0, 0, SRCCOPY);
        ::SelectObject(dcMem.GetSafeHdc(), hOld);
        return;
    }
    // Unfold and slide: the image's top-left part at the anchored edges.
    const CSize size = m_Animation.GetSize();
    CRect rectClient;
    GetClientRect(rectClient);
    // With the right edge anchored, a 90 pixel part in a 300 pixel client area is drawn at 210.
    // When closing, the window has already shrunk to the part's size, so the offset comes out as
    // zero.
    const int x = m_Animation.IsAnchoredLeft() ? 0 : rectClient.Width() - size.cx;
    const int y = m_Animation.IsAnchoredTop() ? 0 : rectClient.Height() - size.cy;
    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), m_bmpScreen);
    // An opening window has its full size from the start, so the part not yet unfolded must show
    // the old screen. A closing one shrinks instead and uncovers the real screen.
    if (!m_Animation.IsClosing())
        dc.BitBlt(0, 0, sizeFinal.cx, sizeFinal.cy, &dcMem, 0, 0, SRCCOPY);
    ::SelectObject(dcMem.GetSafeHdc(), m_bmpImage);
    dc.BitBlt(x, y, size.cx, size.cy, &dcMem, 0, 0, SRCCOPY);
    ::SelectObject(dcMem.GetSafeHdc(), hOld);
}

// Draws everything except the dialog and the buttons, which are child windows. It is used for
// painting, for printing, for the snapshot and for the background behind the buttons, so it must
// work on a DC that is not the window's own.
void CVizoPopupWindow::OnDraw(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const BOOL bCustom = HasCustomColors();
    const int nAnchor = m_nCalloutAnchor;
    const int nArrow = Layout::HasCallout(nAnchor) ? m_nArrowSize : 0;
    const int cyCaption = GetCaptionHeight();
    CRect rectClient;
    GetClientRect(rectClient);
    auto fill = [&](const CRect& rect) {
        if (bCustom)
            pDC->FillSolidRect(rect, m_Colors.clrBackground);
        else if (pVM != nullptr)
            pVM->OnFillPopupWindowBackground(pDC, rect);
        else
            pDC->FillSolidRect(rect, ::GetSysColor(COLOR_BTNFACE));
    };

    // 1. Background around the dialog.
    CRect rectFill = rectClient;
    if (m_nCornerRadius > 0)
        rectFill.bottom -= m_nCornerRadius + 1;
    fill(rectFill);
    CRect rectSecond = rectClient;
    if (nAnchor == Layout::LeftMiddle) {
        rectSecond.left -= nArrow;
        rectSecond.top += cyCaption;
    } else if (nAnchor == Layout::RightMiddle) {
        rectSecond.right += nArrow;
        rectSecond.top += cyCaption;
    } else if (Layout::IsBottomAnchor(nAnchor)) {
        rectSecond.top -= cyCaption + nArrow;
    }
    if (rectSecond != rectClient)
        fill(rectSecond);

    // 2. Caption.
    const CRect rectCaption = Layout::GetCaptionRect(rectClient, nAnchor, nArrow, cyCaption);
    COLORREF clrCaptionText = m_Colors.clrText;
    if (!bCustom) {
        // The visual manager fills the caption and returns the text colour that suits it, which
        // the title uses further down.
        clrCaptionText = pVM != nullptr ? pVM->OnFillPopupWindowCaption(pDC, rectCaption, this) : ::GetSysColor(COLOR_CAPTIONTEXT);
    } else {
        pDC->FillSolidRect(rectCaption, m_Colors.clrBackground);
        if (m_bSmallCaption && m_bCaptionGripper) {
            const int h = rectCaption.Height();
            const CPoint c = rectCaption.CenterPoint();
            CBrush br(m_Colors.clrText);
            CBrush* pOldBrush = pDC->SelectObject(&br);
            CPen* pOldPen = static_cast<CPen*>(pDC->SelectStockObject(NULL_PEN));
            // Draws seven dots around the caption's centre, spaced by its height. With a height of
            // 7 they start at 21 to the left and run to 21 to the right, each in a box of 3 x 3
            // after the deflation. A height of 4 or less would leave nothing of a dot, so the loop
            // is skipped.
            for (int x = c.x - 3 * h; h > 4 && x <= c.x + 3 * h; x += h) {
                CRect rectDot(x, rectCaption.top, x + h, rectCaption.bottom);
                rectDot.DeflateRect(2, 2);
                pDC->Ellipse(rectDot);
            }
            pDC->SelectObject(pOldPen);
            pDC->SelectObject(pOldBrush);
        }
    }

    // 3. Border, and the arrow's outer sides.
    const CRect rectBody = Layout::GetBodyRect(nAnchor, CSize(rectClient.Width(), rectClient.Height()), nArrow);
    // The arrow needs a colour of its own even when the visual manager draws the border, so the
    // same order of choice is followed here: custom, visual manager, system.
    COLORREF clrBorder = bCustom && m_Colors.clrBorder != static_cast<COLORREF>(-1) ? m_Colors.clrBorder
                         : pVM != nullptr                                             ? pVM->GetPopupWindowBorderColor()
                                                                                       : ::GetSysColor(COLOR_WINDOWFRAME);
    if (bCustom && m_Colors.clrBorder != static_cast<COLORREF>(-1)) {
        CPen pen(PS_SOLID, 1, m_Colors.clrBorder);
        CPen* pOldPen = pDC->SelectObject(&pen);
        // The empty brush keeps the outline from filling over the background and caption drawn
        // before.
        CBrush* pOldBrush = static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
        if (m_nCornerRadius > 0)
            pDC->RoundRect(rectBody, CPoint(m_nCornerRadius + 1, m_nCornerRadius + 1));
        else
            pDC->Rectangle(rectBody);
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
    } else if (pVM != nullptr) {
        if (m_nCornerRadius > 0)
            pVM->OnDrawPopupWindowRoundedBorder(pDC, rectBody, this, m_nCornerRadius);
        else
            pVM->OnDrawPopupWindowBorder(pDC, rectBody);
    }
    POINT pts[3];
    if (Layout::GetArrowPoints(nAnchor, CSize(rectClient.Width(), rectClient.Height()), nArrow, pts)) {
        // The tip on the far edge is one pixel inside the window.
        for (POINT& p : pts) {
            p.x = std::min(p.x, static_cast<LONG>(rectClient.right - 1));
            p.y = std::min(p.y, static_cast<LONG>(rectClient.bottom - 1));
        }
        CPen pen(PS_SOLID, 1, clrBorder);
        CPen* pOldPen = pDC->SelectObject(&pen);
        // Three points give two lines, so the side where the arrow joins the body stays open.
        pDC->Polyline(pts, 3);
        pDC->SelectObject(pOldPen);
    }

    // 4. Icon and title in a large caption.
    if (!m_bSmallCaption) {
        CRect rectTitle = rectCaption;
        rectTitle.left += cyCaption / 4;
        // The title ends before the leftmost button that really sits in the caption; buttons moved
        // into the dialog do not narrow it. With no such button it may use the caption's full
        // width, less the margin.
        int xButtons = rectCaption.right;
        for (CVizoPopupWndButton* pButton : {m_pBtnClose, m_pBtnPin, m_pBtnMenu})
            if (pButton != nullptr && pButton->GetSafeHwnd() != nullptr && pButton->GetParent() == this) {
                CRect r;
                pButton->GetWindowRect(r);
                ScreenToClient(r);
                xButtons = std::min(xButtons, static_cast<int>(r.left));
            }
        rectTitle.right = xButtons - PopupS(4);
        const int nMargin = PopupS(m_bLarge ? 8 : 4);
        // The icon is asked for by message, so it may be null; the title then starts straight
        // after the margin.
        const HICON hIcon = reinterpret_cast<HICON>(SendMessage(WM_GETICON, ICON_SMALL, 0));
        if (hIcon != nullptr) {
            const int cx = ::GetSystemMetrics(SM_CXSMICON), cy = ::GetSystemMetrics(SM_CYSMICON);
            ::DrawIconEx(pDC->GetSafeHdc(), rectTitle.left + nMargin, rectTitle.CenterPoint().y - cy / 2, hIcon, cx, cy, 0,
                         nullptr, DI_NORMAL);
            rectTitle.left += nMargin + cx;
        }
        rectTitle.left += nMargin;
        CString strTitle;
        GetWindowText(strTitle);
        CVizoGlobalData& gd = VIZOGetGlobalData();
        CFont* pOldFont = pDC->SelectObject(m_bLarge ? &gd.m_fontHuge : &gd.m_fontRegular);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(clrCaptionText);
        // A long title ends in dots, and an ampersand is shown as it is instead of underlining the
        // next letter.
        pDC->DrawText(strTitle, rectTitle, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        pDC->SelectObject(pOldFont);
    }
}

// ---- commands, dragging, closing ----

BOOL CVizoPopupWindow::ProcessCommand(HWND hWndCtrl)
{
    // A null handle means that the command came from a menu or an accelerator and not from a
    // button. Returning FALSE sends it on to the base class.
    if (hWndCtrl == nullptr)
        return FALSE;
    if (m_pBtnClose != nullptr && hWndCtrl == m_pBtnClose->GetSafeHwnd()) {
        // Posted so that the button can finish handling its click before its window is destroyed.
        // This way closes without the animation. The command counts as handled even when CanClose
        // refuses.
        if (CanClose())
            PostMessage(WM_CLOSE);
        return TRUE;
    }
    if (m_pBtnPin != nullptr && hWndCtrl == m_pBtnPin->GetSafeHwnd()) {
        // Pinning does not touch the automatic closing timer; OnAutoCloseTimer simply looks at
        // this flag at each tick.
        m_bPinned = !m_bPinned;
        const int nState = CVizoMenuImages::GetStateByColor(GetTextColor(nullptr, TRUE), FALSE);
        m_pBtnPin->SetStdImage(m_bPinned ? kPopupImagePinned : kPopupImagePin, nState);
        m_pBtnPin->Invalidate();
        return TRUE;
    }
    if (m_pBtnMenu != nullptr && hWndCtrl == m_pBtnMenu->GetSafeHwnd()) {
        DoOptionsMenu();
        return TRUE;
    }
    return FALSE;
}

// Shows the options menu under its button and passes the chosen command on. The dialog is marked
// as active for as long as the menu is up.
void CVizoPopupWindow::DoOptionsMenu()
{
    if (m_hMenu == nullptr || m_pBtnMenu == nullptr)
        return;
    if (m_pWndDlg != nullptr)
        m_pWndDlg->m_bActive = TRUE;
    CRect rect;
    m_pBtnMenu->GetWindowRect(rect);
    UINT nCmd = 0;
    if (g_pContextMenuManager != nullptr)
        nCmd = g_pContextMenuManager->TrackPopupMenu(m_hMenu, rect.left, rect.bottom, this);
    else
        nCmd = static_cast<UINT>(::TrackPopupMenu(m_hMenu, TPM_RETURNCMD | TPM_NONOTIFY, rect.left, rect.bottom, 0,
                                                  GetSafeHwnd(), nullptr));
    // Tested again because messages, timers included, are still handled while the menu is open,
    // and WM_DESTROY clears this pointer.
    if (m_pWndDlg != nullptr)
        m_pWndDlg->m_bActive = FALSE;
    // Zero means that nothing was chosen. Otherwise the command is posted, with no control handle,
    // to the owner, or to the dialog when there is no living owner.
    if (nCmd != 0) {
        CWnd* pTarget = m_pWndOwner != nullptr && m_pWndOwner->GetSafeHwnd() != nullptr ? m_pWndOwner
                                                                                         : static_cast<CWnd*>(m_pWndDlg);
        if (pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
            pTarget->PostMessage(WM_COMMAND, nCmd);
    }
    EndDragging();
}

// Begins a drag: notes the cursor, captures the mouse so that moves outside the window still
// arrive, and stops the automatic closing. EndDragging starts that timer again with its full time.
void CVizoPopupWindow::StartWindowMove()
{
    if (GetSafeHwnd() == nullptr || !m_bMovable)
        return;
    m_bMoving = TRUE;
    ::GetCursorPos(&m_ptMoveStart);
    SetCapture();
    KillTimer(kAutoCloseTimer);
}

void CVizoPopupWindow::EndDragging()
{
    if (!m_bMoving)
        return;
    // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED, and its
    // handler would otherwise call this method again.
    m_bMoving = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_nAutoCloseTime > 0)
        SetTimer(kAutoCloseTimer, static_cast<UINT>(m_nAutoCloseTime), nullptr);
    CRect rect;
    GetWindowRect(rect);
    m_ptLastPos = rect.TopLeft();
}

// Routes the messages that drive the alert. Cases that return have handled the message completely;
// those that break still reach the base class, which for WM_CLOSE is what destroys the window.
LRESULT CVizoPopupWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // Painted whole in WM_PAINT; the caption buttons ask for what lies
        // under them through this message.
        if (m_Animation.IsFinished() && ::WindowFromDC(reinterpret_cast<HDC>(wParam)) != m_hWnd)
            OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        CDC* pDC = CDC::FromHandle(::BeginPaint(m_hWnd, &ps));
        // While the animation runs, the snapshots are painted; after it, the window is drawn
        // directly.
        if (!m_Animation.IsFinished())
            PaintAnimation(*pDC);
        else
            OnDraw(pDC);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        if (lParam & PRF_CLIENT)
            OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        return 0;
    case WM_TIMER:
        switch (wParam) {
        case kAutoCloseTimer: OnAutoCloseTimer(); return 0;
        case kAnimationTimer: OnAnimationTimer(); return 0;
        case kHoverTimer: OnHoverTimer(); return 0;
        default: break;
        }
        break;
    case WM_COMMAND:
        if (ProcessCommand(reinterpret_cast<HWND>(lParam)))
            return 0;
        break;
    case WM_LBUTTONDOWN:
        // The dialog forwards its own presses here after starting the move.
        if (!m_bMoving)
            StartWindowMove();
        return 0;
    case WM_MOUSEMOVE:
        if (m_bMoving) {
            CPoint pt;
            ::GetCursorPos(&pt);
            CRect rect;
            GetWindowRect(rect);
            // The window moves by the distance the cursor covered since the last message, in
            // screen coordinates, so its own movement does not disturb the measure.
            rect.OffsetRect(pt.x - m_ptMoveStart.x, pt.y - m_ptMoveStart.y);
            m_ptMoveStart = pt;
            // Kept inside the work area of the monitor under the cursor.
            RECT work{};
            MONITORINFO mi{};
            mi.cbSize = sizeof(mi);
            if (::GetMonitorInfoW(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi))
                work = mi.rcWork;
            else
                ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
            // Pushes the window back by what sticks out: at 1700 to 1950 with the work area ending
            // at 1920 it moves 30 to the left. The vertical direction is handled in the same way.
            if (rect.left < work.left)
                rect.OffsetRect(work.left - rect.left, 0);
            else if (rect.right > work.right)
                rect.OffsetRect(work.right - rect.right, 0);
            if (rect.top < work.top)
                rect.OffsetRect(0, work.top - rect.top);
            else if (rect.bottom > work.bottom)
                rect.OffsetRect(0, work.bottom - rect.bottom);
            SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
        EndDragging();
        break;
    case WM_CAPTURECHANGED:
        // Another window took the mouse, so the button release would never arrive here and the
        // drag has to end now.
        if (m_bMoving && reinterpret_cast<HWND>(lParam) != m_hWnd)
            EndDragging();
        break;
    case WM_CLOSE:
        // The owner hears this while the window and its object still exist, so it can use the
        // pointer during the call. A missing or already destroyed owner is passed over.
        if (m_pWndOwner != nullptr && m_pWndOwner->GetSafeHwnd() != nullptr)
            m_pWndOwner->SendMessage(VIZOMSG_DOVO_ON_CLOSEPOPUPWINDOW, 0, reinterpret_cast<LPARAM>(this));
        break;
    case WM_WINDOWPOSCHANGED:
        // Placing the shadow raises this window again: not twice.
        if (CVizoShadowWnd* pShadow = GetShadow(); pShadow != nullptr && !m_bPlacingShadow) {
            m_bPlacingShadow = TRUE;
            const auto* pwp = reinterpret_cast<const WINDOWPOS*>(lParam);
            // The shadow hides with the alert. It is moved along only when it is already visible;
            // showing it for the first time is left to ShowShadow, at the end of the opening.
            if (pwp->flags & SWP_HIDEWINDOW)
                pShadow->ShowWindow(SW_HIDE);
            else if (pShadow->IsWindowVisible())
                pShadow->Reposition();
            m_bPlacingShadow = FALSE;
        }
        break;
    case WM_DESTROY:
        // The shadow is a window of its own and does not go with the alert, so it is destroyed
        // here, while GetShadow can still check its handle.
        if (CVizoShadowWnd* pShadow = GetShadow()) {
            pShadow->ShowWindow(SW_HIDE);
            pShadow->DestroyWindow();
        }
        m_pShadow = nullptr;
        m_hShadow = nullptr;
        KillTimer(kAutoCloseTimer);
        KillTimer(kAnimationTimer);
        KillTimer(kHoverTimer);
        // The dialog's window still exists at this point, because a parent gets WM_DESTROY before
        // its children. It is destroyed first and its object deleted after that.
        if (m_pWndDlg != nullptr) {
            if (m_pWndDlg->GetSafeHwnd() != nullptr)
                m_pWndDlg->DestroyWindow();
            delete m_pWndDlg;
            m_pWndDlg = nullptr;
        }
        FreeSnapshots();
        break;
    case WM_SETFOCUS:
        // Not back to a dialog that just gave the focus away (no ping-pong).
        if (m_pWndDlg != nullptr && m_pWndDlg->GetSafeHwnd() != nullptr && !m_bInCreate &&
            reinterpret_cast<HWND>(wParam) != m_pWndDlg->GetSafeHwnd() &&
            !::IsChild(m_pWndDlg->GetSafeHwnd(), reinterpret_cast<HWND>(wParam))) {
            // The focus goes on to the dialog, where the controls are. This is skipped during
            // creation, when the alert must not take the focus.
            m_pWndDlg->SetFocus();
            return 0;
        }
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
