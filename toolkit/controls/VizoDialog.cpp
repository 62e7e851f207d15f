/*
 * Extends an MFC dialog with themed background and frame, layout, an expandable bottom section and
 * use inside a popup or a backstage page. WindowProc is the hub: it dispatches messages itself,
 * shares them with m_Impl and passes most on to CDialog::WindowProc, with the order chosen per
 * message. Settings made before the window exists wait in m_Impl until OnInitDialog applies them.
 * In a popup, closing goes through m_pParentPopup, and m_bClosedFromPopup keeps that from
 * happening twice. The holder at the end carries text and the close result back to an edit, and
 * does nothing once its edit pointer is null.
 */
#include "VizoDialog.h"

#include "VizoRibbonBar.h"

#include "VizoControlsLayout.h"
#include "VizoDrawManager.h"
#include "VizoEdit.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMessageBox.h"
#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoShadowManager.h"
#include "VizoToolBarImages.h"
#include "VizoTooltipManager.h"
#include "VizoVisualManager.h"

IMPLEMENT_DYNAMIC(CVizoDialog, CDialog)

namespace {
// The system's caption and frame repaint messages, which it sends while a
// window draws its own frame.
constexpr UINT kWmNcUahDrawCaption = 0x00AE;
constexpr UINT kWmNcUahDrawFrame = 0x00AF;

// What the foundation asks about a window that may be a toolkit dialog.
class CVizoDialogQueries : public CVizoTooltipServices {
public:
    BOOL IsDialog(CWnd* pWnd) override { return AsDialog(pWnd) != nullptr; }
    BOOL IsVisualManagerStyle(CWnd* pDialog) override
    {
        const CVizoDialog* p = AsDialog(pDialog);
        return p != nullptr && p->IsVisualManagerStyle();
    }
    BOOL HasOwnCaption(CWnd* pDialog) override
    {
        CVizoDialog* p = AsDialog(pDialog);
        return p != nullptr && p->GetImpl().IsOwnFrameDrawing() && p->GetImpl().m_bHasCaption;
    }
    // Unlike HasOwnCaption, this reports the caption flag even when the dialog doesn't draw its
    // own frame.
    BOOL GetCaptionFlag(CWnd* pDialog) override
    {
        CVizoDialog* p = AsDialog(pDialog);
        return p != nullptr && p->GetImpl().m_bHasCaption;
    }

private:
    // The cast yields null both for a null window and for one of another class, so the queries
    // answer FALSE for either.
    static CVizoDialog* AsDialog(CWnd* pWnd) { return dynamic_cast<CVizoDialog*>(pWnd); }
};
} // namespace

// The services object is a function-local static: it is built on the first call and lives until
// the program ends, so the registered pointer stays valid.
CVizoDialogServices* VIZORegisterDialogServices()
{
    static CVizoDialogQueries s_services;
    VIZORegisterMessageBox();
    return VizoDialogNeighbour::Register(&s_services);
}

CVizoDialog::CVizoDialog() : m_Impl(*this) {}

CVizoDialog::CVizoDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent), m_Impl(*this) {}

CVizoDialog::CVizoDialog(LPCTSTR lpszTemplateName, CWnd* pParent)
    : CDialog(lpszTemplateName, pParent), m_Impl(*this)
{
}

// The dialog owns the holder. WM_DESTROY normally deletes it and clears the pointer, which makes
// this delete harmless; it matters for a dialog whose window was never created.
CVizoDialog::~CVizoDialog()
{
    delete m_pParentPopup;
    m_pParentPopup = nullptr;
}

// Handles are compared, not object pointers. The test of m_hWnd keeps two null handles from
// counting as a match before the window exists.
BOOL CVizoDialog::IsMainWindow() const
{
    CWnd* pMain = AfxGetMainWnd();
    return pMain != nullptr && pMain->GetSafeHwnd() == m_hWnd && m_hWnd != nullptr;
}

BOOL CVizoDialog::EnableVisualManagerStyle(BOOL bEnable, BOOL bNCArea, const std::vector<UINT>* pExcludedIDs)
{
    // A light box lives inside the main frame: it never themes a frame.
    if (IsLightBox() || !bEnable)
        bNCArea = FALSE;
    const BOOL bResult = m_Impl.EnableVisualManagerStyle(bEnable, bNCArea, pExcludedIDs);
    if (bEnable && bNCArea)
        m_Impl.OnChangeVisualManager();
    return bResult;
}

void CVizoDialog::EnableLayout(BOOL bEnable, CRuntimeClass* pRTC, BOOL bResizeBox)
{
    // A light box gets no resize box, whatever the caller asked for.
    m_Impl.EnableLayout(bEnable, pRTC, IsLightBox() ? FALSE : bResizeBox);
}

// A colour of -1 means none: the brush stays empty and OnEraseBkgnd falls back to the theme or the
// system. The old brush has to be deleted first, as a CBrush can take a new handle only when it is
// empty.
void CVizoDialog::SetBackgroundColor(COLORREF color, BOOL bRepaint)
{
    m_brBackground.DeleteObject();
    if (color != static_cast<COLORREF>(-1))
        m_brBackground.CreateSolidBrush(color);
    if (bRepaint && m_hWnd != nullptr) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CVizoDialog::EnableGroupBoxBackground(BOOL bEnable)
{
    // Takes effect only before the window is created; later calls are ignored.
    if (m_hWnd == nullptr)
        m_Impl.m_bGroupBoxesOnBackground = bEnable;
}

// The strip along the bottom that holds the expand button, plus the expanded section when open.
// With a 24-pixel button, a scaled margin of 8 and an expand height of 100, it is 40 high when
// collapsed and 140 when expanded. It is empty if a condition fails, and painting code tests for
// that.
CRect CVizoDialog::GetBottomAreaRect() const
{
    CRect rect;
    if (m_nExpandHeight <= 0 || m_nBottomAreaButtonHeight <= 0 || !m_bDrawBottomArea || m_hWnd == nullptr)
        return rect;
    GetClientRect(&rect);
    int cy = m_nBottomAreaButtonHeight + 2 * CVizoGlobalUtils::ScaleByDPI(8);
    if (m_bExpanded)
        cy += m_nExpandHeight;
    rect.top = rect.bottom - cy;
    return rect;
}

// Returns FALSE when there is nothing to expand and TRUE when the state is already the one asked
// for. With m_nExpandHeight at 120, a window 300 high grows to 420 and later shrinks back.
// OnBeforeExpand still sees the old m_bExpanded, OnAfterExpand the new one.
BOOL CVizoDialog::Expand(BOOL bExpand)
{
    if (m_lstExpandedCtrls.empty() || m_nExpandHeight <= 0)
        return FALSE;
    if (m_bExpanded == bExpand)
        return TRUE;
    OnBeforeExpand();
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    const int cy = rectWindow.Height() + (bExpand ? m_nExpandHeight : -m_nExpandHeight);
    SetWindowPos(nullptr, 0, 0, rectWindow.Width(), cy, SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    for (HWND hCtrl : m_lstExpandedCtrls) {
        // Focus moves to the expand button before its control is hidden; otherwise the keyboard
        // would stay with a window the user can't see.
        if (!bExpand && ::GetFocus() == hCtrl && m_hwndExpandButton != nullptr)
            ::SetFocus(m_hwndExpandButton);
        ::ShowWindow(hCtrl, bExpand ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    // Set before the repaint below, because GetBottomAreaRect reads it to size the strip.
    m_bExpanded = bExpand;
    // Only a button with a permanent CVizoButton object gets the check state and label; another
    // kind still expands the dialog. An empty label leaves the button's text alone.
    if (auto* pButton = dynamic_cast<CVizoButton*>(CWnd::FromHandlePermanent(m_hwndExpandButton))) {
        pButton->SendMessage(BM_SETCHECK, bExpand ? BST_CHECKED : BST_UNCHECKED);
        const CString& strLabel = bExpand ? m_strExpandedLabel : m_strCollapsedLabel;
        if (!strLabel.IsEmpty()) {
            pButton->SetWindowText(strLabel);
            pButton->SizeToContent();
        }
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    OnAfterExpand();
    return TRUE;
}

BOOL CVizoDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A high word of 0 is BN_CLICKED. The click is used up here even if Expand declines, so
    // neither m_Impl nor the base class sees it.
    if (m_hwndExpandButton != nullptr && reinterpret_cast<HWND>(lParam) == m_hwndExpandButton && HIWORD(wParam) == 0) {
        Expand(!m_bExpanded);
        return TRUE;
    }
    if (m_Impl.OnCommand(wParam, lParam))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CVizoDialog::PreTranslateMessage(MSG* pMsg)
{
    if (m_Impl.PreTranslateMessage(pMsg))
        return TRUE;
    // A dialog inside a frame leaves a menu's keys to the frame, which hands
    // them to the menu (the dialog keys would move its focus instead).
    if ((GetStyle() & WS_CHILD) && CVizoPopupMenu::IsKeyForActivePopup(pMsg))
        return FALSE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CVizoDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return CDialog::Create(nIDTemplate, pParentWnd);
}

BOOL CVizoDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    // The toolkit's templates are in the one resource table: no switch needed.
    return CDialog::Create(lpszTemplateName, pParentWnd);
}

INT_PTR CVizoDialog::DoModal()
{
    return CDialog::DoModal();
}

void CVizoDialog::PreInitDialog()
{
    CDialog::PreInitDialog();
}

BOOL CVizoDialog::OnInitDialog()
{
    // When the dialog is the main window, its layout direction becomes that of the whole program.
    // This is set before the base initialisation and the control setup below.
    if (IsMainWindow()) {
        VIZOGetGlobalData().m_bIsRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        CVizoToolBarImages::EnableRTL(VIZOGetGlobalData().m_bIsRTL);
    }
    // WM_CANCELMODE asks the window holding the mouse to let go, so that this dialog can receive
    // mouse input.
    if (m_bCancelCapture) {
        if (HWND hCapture = ::GetCapture())
            ::SendMessageW(hCapture, WM_CANCELMODE, 0, 0);
    }
    CDialog::OnInitDialog();
    const DWORD dwStyle = GetStyle();
    m_Impl.m_bHasBorder = (dwStyle & WS_BORDER) != 0;
    // WS_CAPTION is two bits, one of them WS_BORDER, so the whole mask is compared; otherwise a
    // dialog with only a border would seem to have a caption.
    m_Impl.m_bHasCaption = (dwStyle & WS_CAPTION) == WS_CAPTION;
    // From here on, choices recorded before the window existed are applied again, now that there
    // is a window to act on.
    if (m_Impl.m_bVisualManagerStyle)
        m_Impl.EnableVisualManagerStyle(TRUE, m_Impl.m_bVisualManagerNCArea, nullptr);
    if (m_Impl.HasAeroMargins())
        m_Impl.EnableAero(m_Impl.m_AeroMargins);
    if (m_Impl.m_bBackstageMode)
        m_Impl.EnableBackstageMode();
    // Nothing is moved or resized: SWP_FRAMECHANGED only makes the system calculate the frame
    // again.
    if (m_Impl.IsOwnFrameDrawing() && (!m_Impl.m_bHasBorder || !m_Impl.m_bHasCaption))
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    m_Impl.InitControls();
    return TRUE;
}

void CVizoDialog::OnOK()
{
    // The flag is set before ClosePopup so that a call coming back during the close doesn't start
    // another. With the flag already set, OnOK goes on to the ordinary handling below.
    if (m_pParentPopup != nullptr && !m_bClosedFromPopup) {
        m_bClosedFromPopup = TRUE;
        m_pParentPopup->ClosePopup(nullptr, TRUE, 0);
        return;
    }
    // A backstage page is not ended by OK; it stays in place.
    if (m_Impl.m_bBackstageMode)
        return;
    CDialog::OnOK();
}

// Any visible tip is hidden first, so it doesn't outlast the dialog. With a popup parent this
// never reaches CDialog::OnCancel, whether or not the popup is already closing.
void CVizoDialog::OnCancel()
{
    if (m_Impl.m_pToolTipInfo != nullptr && m_Impl.m_pToolTipInfo->GetSafeHwnd() != nullptr)
        m_Impl.m_pToolTipInfo->SendMessage(TTM_POP);
    if (m_pParentPopup != nullptr) {
        if (!m_bClosedFromPopup) {
            m_bClosedFromPopup = TRUE;
            m_pParentPopup->ClosePopup(nullptr, FALSE, 0);
        }
        return;
    }
    // Cancelling a backstage page asks its parent to close instead of ending the page by itself.
    if (m_Impl.m_bBackstageMode) {
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_CLOSE);
        return;
    }
    CDialog::OnCancel();
}

// The direction is shared by the whole program, so a change on a dialog that isn't the main window
// is ignored here.
void CVizoDialog::OnChangeLayoutRTL(BOOL bIsRTL)
{
    if (!IsMainWindow())
        return;
    VIZOGetGlobalData().m_bIsRTL = bIsRTL;
    CVizoToolBarImages::EnableRTL(bIsRTL);
}

// Reports success without moving anything if a placement was already restored, and fails only when
// there is no window.
BOOL CVizoDialog::ApplyWindowPlacement(WINDOWPLACEMENT& wp)
{
    if (m_Impl.m_bPlacementRestored)
        return TRUE;
    if (m_hWnd == nullptr)
        return FALSE;
    // Maximised, minimised and other special states go through SetWindowPlacement, which also
    // records the normal rectangle to return to. Without a layout, VIZOKeepNormalSize gets to work
    // on that placement first.
    if (wp.showCmd != SW_SHOWNORMAL) {
        if (m_Impl.GetLayout() == nullptr)
            VIZOKeepNormalSize(m_hWnd, wp);
        ::SetWindowPlacement(m_hWnd, &wp);
        return TRUE;
    }
    const CRect rect = wp.rcNormalPosition;
    UINT uiFlags = SWP_NOZORDER;
    if (m_Impl.GetLayout() == nullptr)
        uiFlags |= SWP_NOSIZE; // a fixed-size dialog keeps its template size
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), uiFlags);
    return TRUE;
}

void CVizoDialog::OnDrawRibbonBackgroundImage(CDC* pDC, CRect rect)
{
    // The page continues the ribbon's background pattern.
    if (pDC == nullptr || VIZOGetGlobalData().IsHighContrastMode())
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM == nullptr || !pVM->IsRibbonBackgroundImageSupported())
        return;
    CWnd* pFrame = GetTopLevelFrame();
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return;
    CVizoRibbonBar* pRibbon = nullptr;
    // Only direct children of the frame are searched, and the first ribbon found ends the loop.
    // FromHandlePermanent returns just the windows that already have a lasting object, so no
    // temporary wrappers are made on each erase.
    for (HWND h = ::GetWindow(pFrame->GetSafeHwnd(), GW_CHILD); h != nullptr && pRibbon == nullptr;
         h = ::GetWindow(h, GW_HWNDNEXT))
        pRibbon = DYNAMIC_DOWNCAST(CVizoRibbonBar, CWnd::FromHandlePermanent(h));
    if (pRibbon == nullptr || pRibbon->m_pBackgroundImage == nullptr || pRibbon->m_pBackgroundImage->GetCount() == 0)
        return;
    CRect rectRibbon;
    pRibbon->GetClientRect(rectRibbon);
    // The ribbon's rectangle is converted to this page's coordinates, so the pattern lines up with
    // the ribbon even though it is drawn here. Only its height is taken from the area being
    // filled.
    pRibbon->MapWindowPoints(this, rectRibbon);
    const CRect rectImage(rectRibbon.left, rectRibbon.top, rectRibbon.right, rectRibbon.top + rect.Height());
    pRibbon->m_pBackgroundImage->DrawEx(pDC, rectImage, 0, CVizoToolBarImages::ImageAlignHorzRight,
                                        CVizoToolBarImages::ImageAlignVertTop, RECT{0, 0, 0, 0}, 255);
}

// Paints in layers: base fill, bottom strip, background image, then grip, group boxes and tips on
// top. For the base fill, a custom brush comes first, then the system, backstage, plain white and
// theme cases in turn.
BOOL CVizoDialog::OnEraseBkgnd(CDC* pDC)
{
    BOOL bResult = TRUE;
    const CRect rectBottom = GetBottomAreaRect();
    CRect rectClient;
    GetClientRect(&rectClient);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const bool bHasImage = m_Impl.m_BackgroundImage.GetCount() > 0;
    if (m_brBackground.GetSafeHandle() != nullptr || bHasImage || m_Impl.m_bVisualManagerStyle) {
        // With a background image in mode 0 the base fill is skipped and the image is drawn alone.
        if (!bHasImage || m_Impl.m_nBackgroundImageMode != 0) {
            if (m_brBackground.GetSafeHandle() != nullptr) {
                pDC->FillRect(rectClient, &m_brBackground);
            } else if (!m_Impl.m_bVisualManagerStyle) {
                // The base class's WindowProc is named explicitly; going through this class's own
                // would lead straight back into OnEraseBkgnd.
                bResult = static_cast<BOOL>(CDialog::WindowProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), 0));
            } else if (m_Impl.m_bBackstageMode) {
                pVM->OnFillBackstagePageBackground(pDC, this, rectClient);
                if (m_bIsBackstagePageMode)
                    OnDrawRibbonBackgroundImage(pDC, rectClient);
                if (!m_rectBackstageImage.IsRectEmpty() && !gd.IsHighContrastMode()) {
                    if (m_pBackstageImages != nullptr)
                        m_pBackstageImages->DrawEx(pDC, m_rectBackstageImage, 0);
                    else
                        OnDrawBackgroundImage(pDC, m_rectBackstageImage);
                }
            } else if (m_Impl.m_bIsWhiteBackground && !gd.IsHighContrastMode() && !pVM->IsDarkTheme()) {
                pDC->FillSolidRect(rectClient, RGB(255, 255, 255));
            } else if (!pVM->OnFillDialogBackground(pDC, this, rectClient)) {
                bResult = static_cast<BOOL>(CDialog::WindowProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), 0));
            }
        }
        if (!rectBottom.IsRectEmpty())
            pVM->OnFillDialogBottomAreaShaded(pDC, this, rectBottom);
        m_Impl.DrawBackgroundImage(pDC, rectClient);
    } else {
        bResult = static_cast<BOOL>(CDialog::WindowProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), 0));
        // Without brush, image or theme, the strip is marked by a darker line with a lighter one
        // just below it, which looks like an engraved groove.
        if (!rectBottom.IsRectEmpty() && !gd.IsHighContrastMode()) {
            const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
            CPen penDark(PS_SOLID, 1, CVizoDrawManager::ColorMakeDarker(clrFace, 0.1));
            CPen penLight(PS_SOLID, 1, CVizoDrawManager::ColorMakeLighter(clrFace, 0.1));
            CPen* pOld = pDC->SelectObject(&penDark);
            pDC->MoveTo(rectBottom.left, rectBottom.top);
            pDC->LineTo(rectBottom.right, rectBottom.top);
            pDC->SelectObject(&penLight);
            pDC->MoveTo(rectBottom.left, rectBottom.top + 1);
            pDC->LineTo(rectBottom.right, rectBottom.top + 1);
            // The old pen goes back before the two local pens are destroyed, since a pen must not
            // be deleted while it is selected in a device context.
            pDC->SelectObject(pOld);
        }
    }
    m_Impl.DrawSizeGripper(pDC);
    m_Impl.ClearAeroAreas(pDC);
    m_Impl.DrawGroupBoxes(pDC);
    m_Impl.DrawControlInfoTips(pDC);
    return bResult;
}

void CVizoDialog::OnSize(UINT nType, int cx, int cy)
{
    if (m_Impl.IsOwnFrameDrawing()) {
        CRect rectWindow;
        GetWindowRect(&rectWindow);
        // m_Impl is handed a made-up position change so that it treats the resize as a frame
        // change. It needs the size of the whole window, not the client size in cx and cy.
        WINDOWPOS wp{};
        wp.hwnd = m_hWnd;
        wp.cx = rectWindow.Width();
        wp.cy = rectWindow.Height();
        wp.flags = SWP_FRAMECHANGED;
        m_Impl.OnWindowPosChanged(&wp);
        // Posted, not sent, so the caption buttons are updated after the current sizing has
        // finished.
        PostMessage(VIZOMSG_DOVO_ONUPDATECAPTION, 1);
    }
    m_Impl.UpdateInfoTipToolRect();
    // Default sizing only around maximising: it would re-run the dialog
    // manager's own layout otherwise.
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXIMIZED || m_bWasMaximized) {
        CDialog::WindowProc(WM_SIZE, nType, MAKELPARAM(cx, cy));
        // Remembers maximising for one more message, so the size that restores the window also
        // gets the default handling; that size then clears the flag.
        m_bWasMaximized = nType == SIZE_MAXIMIZED;
    }
    UpdateSizeGripper();
}

void CVizoDialog::OnNcPaint()
{
    // When m_Impl doesn't paint the frame, the default does; a region value of 1 stands for the
    // whole frame.
    if (!m_Impl.OnNcPaint())
        CDialog::WindowProc(WM_NCPAINT, 1, 0);
    // Dialogs with scroll bars skip the extra areas below.
    if (GetStyle() & (WS_VSCROLL | WS_HSCROLL))
        return;
    if (m_bDrawClientBorder && m_Impl.m_bVisualManagerStyle &&
        (m_Impl.m_BackgroundImage.GetCount() > 0 || m_brBackground.GetSafeHandle() != nullptr)) {
        CRect rectClient;
        GetClientRect(&rectClient);
        m_Impl.DrawNcSpecialArea(rectClient, 3);
    }
    m_Impl.DrawNcSpecialArea(GetBottomAreaRect(), 2);
}

// Every message for the dialog comes through here. The order against the base call matters: cases
// that need the finished result call CDialog first, while those that prepare or may replace it
// call m_Impl first.
LRESULT CVizoDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The casts to short keep the sign, as screen coordinates are negative on a monitor left of or
    // above the primary one. The point has meaning only for the mouse messages.
    const CPoint ptParam(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_ACTIVATE: {
        const LRESULT r = CDialog::WindowProc(message, wParam, lParam);
        m_Impl.OnActivate(LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
        return r;
    }
    case WM_NCACTIVATE: {
        // It comes before WM_ACTIVATE, with the window taking the activation
        // in lParam: a drop-down of this dialog that keeps it active (its
        // calendar, its calculator) leaves the caption active.
        if (!wParam && lParam != 0) {
            // Cleared first, so that a flag left by an earlier deactivation doesn't keep the
            // caption active now.
            m_nFlags &= ~WF_STAYACTIVE;
            if (m_Impl.IsKeptActiveBy(reinterpret_cast<HWND>(lParam))) {
                wParam = TRUE;
                m_nFlags |= WF_STAYACTIVE;
            }
        }
        const LRESULT r = CDialog::WindowProc(WM_NCACTIVATE, wParam, 0);
        if (r != 0) {
            BOOL bActive = static_cast<BOOL>(wParam);
            m_Impl.OnNcActivate(bActive);
        }
        return r;
    }
    case WM_ENABLE: {
        const LRESULT r = CDialog::WindowProc(message, wParam, lParam);
        BOOL bActive = static_cast<BOOL>(wParam);
        m_Impl.OnNcActivate(bActive);
        return r;
    }
    case WM_ERASEBKGND:
        return OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    case WM_DESTROY:
        // A dialog destroyed without OK or Cancel reports a cancelled close. The holder is then
        // deleted and its pointer cleared, so the destructor finds nothing left to delete.
        if (m_pParentPopup != nullptr) {
            if (!m_bClosedFromPopup) {
                m_bClosedFromPopup = TRUE;
                m_pParentPopup->ClosePopup(nullptr, FALSE, 0);
            }
            delete m_pParentPopup;
            m_pParentPopup = nullptr;
        }
        // Runs before the default handling, while the child windows still exist: a parent gets
        // WM_DESTROY ahead of its children.
        m_Impl.OnDestroy();
        return CDialog::WindowProc(message, wParam, lParam);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        if (m_brBackground.GetSafeHandle() != nullptr || m_Impl.m_BackgroundImage.GetCount() > 0 ||
            m_Impl.m_bVisualManagerStyle) {
            // The colour messages are numbered consecutively from WM_CTLCOLORMSGBOX, so the
            // difference is MFC's control type: WM_CTLCOLOREDIT gives 1 and WM_CTLCOLORSTATIC
            // gives 6. A null brush falls through to the default colours.
            if (HBRUSH hbr = m_Impl.OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                                               CWnd::FromHandle(reinterpret_cast<HWND>(lParam)),
                                               message - WM_CTLCOLORMSGBOX))
                return reinterpret_cast<LRESULT>(hbr);
        }
        return CDialog::WindowProc(message, wParam, lParam);
    case WM_SYSCOLORCHANGE: {
        const LRESULT r = CDialog::WindowProc(message, wParam, lParam);
        // The colours are shared by the program, so only the main window refreshes them, not each
        // open dialog.
        if (IsMainWindow()) {
            VIZOGetGlobalData().UpdateSysColors();
            CVizoVisualManager::GetActive()->OnUpdateSystemColors();
        }
        return r;
    }
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_NCPAINT:
        OnNcPaint();
        return 0;
    case WM_NCMOUSEMOVE:
        m_Impl.OnNcMouseMove(static_cast<UINT>(wParam), ptParam);
        return CDialog::WindowProc(message, wParam, lParam);
    case WM_MOUSEMOVE:
        m_Impl.OnMouseMove(ptParam);
        return CDialog::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDOWN:
        m_Impl.OnLButtonDown(ptParam);
        return CDialog::WindowProc(message, wParam, lParam);
    case WM_LBUTTONUP:
        m_Impl.OnLButtonUp(ptParam);
        return CDialog::WindowProc(message, wParam, lParam);
    case WM_NCHITTEST:
        // A result of 0 means m_Impl has no answer, and the default hit test decides.
        if (const UINT nHit = m_Impl.OnNcHitTest(ptParam))
            return nHit;
        return CDialog::WindowProc(message, wParam, lParam);
    case WM_NCCALCSIZE:
        if (m_Impl.OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)))
            return 0;
        return CDialog::WindowProc(message, wParam, lParam);
    case WM_WINDOWPOSCHANGED: {
        auto* pPos = reinterpret_cast<WINDOWPOS*>(lParam);
        if (pPos != nullptr && (pPos->flags & SWP_FRAMECHANGED))
            m_Impl.OnWindowPosChanged(pPos);
        // The shadows are placed after the default handling, which may itself send WM_SIZE and
        // WM_MOVE, so they follow the window's final position.
        const LRESULT r = CDialog::WindowProc(message, wParam, lParam);
        if (m_Impl.m_pShadow != nullptr)
            m_Impl.m_pShadow->RepositionShadows();
        return r;
    }
    case WM_GETMINMAXINFO:
        m_Impl.OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return CDialog::WindowProc(message, wParam, lParam);
    case WM_CREATE:
        // Passed on before anything is created, so that it is already known when m_Impl.OnCreate
        // runs.
        m_Impl.m_bShadowIsDisabled = m_bDisableShadows;
        if (CDialog::WindowProc(message, wParam, lParam) == -1)
            return -1;
        return m_Impl.OnCreate();
    case WM_SHOWWINDOW: {
        // The saved placement is loaded before the default handling of the show, so the dialog
        // doesn't appear in one place and then jump to another.
        if (wParam)
            m_Impl.LoadPlacement(nullptr);
        const LRESULT r = CDialog::WindowProc(message, wParam, lParam);
        if (!wParam && m_Impl.m_bBackstageMode)
            m_Impl.NotifyDescendants(0, 0);
        return r;
    }
    case WM_SYSCOMMAND:
        m_Impl.OnSysCommand(static_cast<UINT>(wParam));
        return CDialog::WindowProc(message, wParam, lParam);
    case WM_SETCURSOR:
        if (m_Impl.OnSetCursor())
            return TRUE;
        return CDialog::WindowProc(message, wParam, lParam);
    case WM_STYLECHANGED: {
        const LRESULT r = CDialog::WindowProc(message, wParam, lParam);
        const auto* pStyles = reinterpret_cast<const STYLESTRUCT*>(lParam);
        // The XOR leaves only the bits that changed, so other extended style changes don't touch
        // the layout direction.
        if (static_cast<int>(wParam) == GWL_EXSTYLE && pStyles != nullptr &&
            ((pStyles->styleOld ^ pStyles->styleNew) & WS_EX_LAYOUTRTL))
            OnChangeLayoutRTL((pStyles->styleNew & WS_EX_LAYOUTRTL) != 0);
        m_Impl.UpdateCaptionButtons(TRUE, TRUE);
        return r;
    }
    case WM_SETTEXT: {
        const LRESULT r = CDialog::WindowProc(message, wParam, lParam);
        // A themed caption is drawn by the toolkit, so a new title shows only once the frame is
        // repainted.
        if (r && m_Impl.m_bVisualManagerStyle && m_Impl.m_bVisualManagerNCArea)
            RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        return r;
    }
    case WM_NOTIFY: {
        auto* pNMH = reinterpret_cast<NMHDR*>(lParam);
        if (pNMH != nullptr && pNMH->code == TTN_GETDISPINFOW && m_Impl.OnInfoTipNeedText(pNMH))
            return 0;
        return CDialog::WindowProc(message, wParam, lParam);
    }
    case WM_THEMECHANGED: {
        const LRESULT r = CDialog::WindowProc(message, wParam, lParam);
        // Colours are refreshed before the dialog restyles itself, so that it picks up the new
        // ones.
        CVizoVisualManager::GetActive()->OnUpdateSystemColors();
        m_Impl.OnChangeVisualManager();
        return r;
    }
    case kWmNcUahDrawCaption:
    case kWmNcUahDrawFrame:
        // Left to the default handling, these would let the system paint its caption over the
        // dialog's own frame.
        if (m_Impl.IsOwnFrameDrawing())
            return 0;
        return CDialog::WindowProc(message, wParam, lParam);
    default:
        break;
    }
    // Registered messages get their numbers at run time and so can't be case labels. The test for
    // 0 keeps WM_NULL from matching one whose number is still 0.
    if (message != 0) {
        if (message == VIZOMSG_DOVO_CHANGEVISUALMANAGER) {
            m_Impl.OnChangeVisualManager();
            return 0;
        }
        if (message == VIZOMSG_DOVO_UPDATETOOLTIPS) {
            // Only the lowest bit of wParam asks for the tips to be rebuilt; the message is
            // consumed either way.
            if (wParam & 1)
                m_Impl.InitControlInfoTips();
            return 0;
        }
        if (message == VIZOMSG_DOVO_ONUPDATECAPTION) {
            m_Impl.UpdateCaptionButtons(TRUE, TRUE);
            return 0;
        }
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- the edit's holder

void CVizoParentEditPtr::ClosePopup(LPCTSTR lpszText, BOOL bOK, int nExtra)
{
    if (m_pEdit == nullptr)
        return;
    // The text is written only on OK and only if there is some: null leaves the edit's text as it
    // is. OnClosePopupDlg is called for both results, after the text, so it sees the new content.
    if (bOK && lpszText != nullptr && m_pEdit->GetSafeHwnd() != nullptr)
        m_pEdit->SetWindowText(lpszText);
    m_pEdit->OnClosePopupDlg(bOK, nExtra);
}

void CVizoParentEditPtr::OnPopupDestroyed()
{
    if (m_pEdit == nullptr)
        return;
    // Cleared before the repaint, so the edit is drawn as having no popup and no longer points at
    // a destroyed window.
    m_pEdit->m_pPopupDlgMenu = nullptr;
    if (m_pEdit->GetSafeHwnd() != nullptr)
        m_pEdit->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
}

// Returns null and leaves the rectangle untouched if there is no edit window. Since the frame
// counts, the corner can be negative: a frame 2 pixels wide gives left and top of -2.
CWnd* CVizoParentEditPtr::GetParentArea(CRect& rectParentBtn)
{
    if (m_pEdit == nullptr || m_pEdit->GetSafeHwnd() == nullptr)
        return nullptr;
    // The whole field, frame included, in its own client coordinates.
    m_pEdit->GetWindowRect(rectParentBtn);
    m_pEdit->ScreenToClient(rectParentBtn);
    return m_pEdit;
}

// Without an edit window strText keeps what the caller put in it, so it should be set beforehand
// if that matters.
void CVizoParentEditPtr::GetParentText(CString& strText)
{
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr)
        m_pEdit->GetWindowText(strText);
}

void CVizoParentEditPtr::SetParentText(const CString& strText)
{
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr)
        m_pEdit->SetWindowText(strText);
}
