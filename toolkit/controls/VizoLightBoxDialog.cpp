/*
 * Dims the main frame with a layered overlay window and shows a dialog on top of it, centred or
 * docked to one side. CreateBox makes the overlay first, which disables the frame's children and
 * registers the box for the frame, then the dialog; InitLightBox measures the content and starts
 * the opening animation. After that RecalcLayout places both windows, driven by animation steps
 * and frame moves. Closing runs an optional closing animation in a nested message loop before the
 * window goes. A modeless box deletes itself with its window, while a modal one is cleaned up by
 * DoModal.
 */
#include "VizoLightBoxDialog.h"

#include "VizoControlRenderer.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"

#include "ResourceTemplates.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

IMPLEMENT_DYNAMIC(CVizoLightBoxDialog, CVizoDialog)

namespace {
// Stands for "take the colour from the visual manager or the global data". The high byte is set,
// so no RGB() value can equal it.
constexpr COLORREF kAutomatic = 0xFF000000;
// As the border colour it makes OnNcPaint leave the border line out.
constexpr COLORREF kNoBorder = 0xFFFFFFFF;
// The platform's synchronised-activation style bit of floating frames.
constexpr DWORD kSyncActive = 0x100;

// Maps a frame's window handle to the box shown over it. The pointers are not owned;
// CVizoLightBoxShadow::Remove takes the entry out when the overlay goes.
std::map<HWND, CVizoLightBoxDialog*>& FrameBoxes()
{
    static std::map<HWND, CVizoLightBoxDialog*> s_map;
    return s_map;
}

LPCWSTR OverlayClass()
{
    // The class is registered on the first call and the name is kept in a static string, so the
    // returned pointer stays valid for later calls.
    static CString s_strClass;
    if (s_strClass.IsEmpty())
        s_strClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                                         reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return s_strClass;
}
} // namespace

// ---------------------------------------------------------------- frames

BOOL CVizoLightBoxFrames::SetLightBox(CWnd* pFrame, CVizoLightBoxDialog* pLightBox)
{
    // A frame without a window is refused, so a null handle is never stored as a key.
    const HWND hFrame = pFrame != nullptr ? pFrame->GetSafeHwnd() : nullptr;
    if (hFrame == nullptr)
        return FALSE;
    // A null box unregisters the frame; this succeeds even if nothing was registered.
    if (pLightBox == nullptr) {
        FrameBoxes().erase(hFrame);
        return TRUE;
    }
    // A frame has one box at a time. A modal box already there blocks the new one, because its
    // DoModal loop is still running; a modeless one is closed without animation first. Registering
    // the same box again passes straight through.
    if (CVizoLightBoxDialog* pOld = GetLightBox(pFrame); pOld != nullptr && pOld != pLightBox) {
        if (pOld->m_bModal)
            return FALSE;
        CloseLightBox(pFrame, TRUE, TRUE);
    }
    FrameBoxes()[hFrame] = pLightBox;
    return TRUE;
}

CVizoLightBoxDialog* CVizoLightBoxFrames::GetLightBox(CWnd* pFrame)
{
    // A null frame is looked up as a null handle, which is never in the map, so the result is
    // null.
    const HWND hFrame = pFrame != nullptr ? pFrame->GetSafeHwnd() : nullptr;
    auto it = FrameBoxes().find(hFrame);
    return it != FrameBoxes().end() ? it->second : nullptr;
}

BOOL CVizoLightBoxFrames::CloseLightBox(CWnd* pFrame, BOOL bRestoreOwner, BOOL bImmediately)
{
    CVizoLightBoxDialog* pBox = GetLightBox(pFrame);
    if (pBox != nullptr)
        CVizoLightBoxDialog::CloseLightBox(pBox, bRestoreOwner, bImmediately);
    // The map is asked again instead of looking at pBox, because closing a modeless box deletes
    // the object.
    return GetLightBox(pFrame) == nullptr;
}

void CVizoLightBoxFrames::OnFrameWindowPosChanged(CWnd* pFrame, const WINDOWPOS* pPos)
{
    CVizoLightBoxDialog* pBox = GetLightBox(pFrame);
    // A change that neither moves nor sizes the frame, such as a new place in the z-order, needs
    // no layout.
    if (pBox == nullptr || pPos == nullptr || (pPos->flags & (SWP_NOMOVE | SWP_NOSIZE)) == (SWP_NOMOVE | SWP_NOSIZE))
        return;
    pBox->RecalcLayout(FALSE);
    // RecalcLayout works out the close button before it moves the box, so the screen rectangles
    // are taken again from the final position.
    pBox->UpdateCloseButtonRect();
}

BOOL CVizoLightBoxFrames::IsModal(CVizoLightBoxDialog* pLightBox)
{
    return pLightBox != nullptr && pLightBox->m_bModal;
}

// ---------------------------------------------------------------- overlay

CVizoLightBoxShadow::~CVizoLightBoxShadow()
{
    // Deleting the overlay is therefore enough to enable the frame's children again and unregister
    // the box.
    Remove();
}

BOOL CVizoLightBoxShadow::Create(CVizoLightBoxDialog* pLightBox)
{
    // The overlay covers the application's main window, whatever parent was given for the dialog.
    // Without a main window that is a frame there is no light box.
    CWnd* pOwner = AfxGetMainWnd();
    if (pLightBox == nullptr || pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr || !pOwner->IsFrameWnd())
        return FALSE;
    m_pLightBox = pLightBox;
    m_pOwnerFrame = pOwner;
    CRect rect;
    pOwner->GetClientRect(&rect);
    pOwner->ClientToScreen(&rect);
    if (!CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW, OverlayClass(), L"", WS_POPUP, rect.left, rect.top, rect.Width(),
                  rect.Height(), pOwner->GetSafeHwnd(), nullptr))
        return FALSE;
    // An opacity of 0 is raised to 1, because a layered window with zero alpha lets mouse messages
    // through to the window below.
    const BYTE nAlpha = std::max<BYTE>(1, pLightBox->GetOptions().m_nOverlayOpacity);
    VIZOGetGlobalData().SetLayeredAttrib(m_hWnd, 0, nAlpha, LWA_ALPHA);
    DisableChildren(pOwner->GetSafeHwnd());
    // Registration fails when a modal box already holds the frame. Remove then enables the
    // children again and destroys the overlay, and leaves the other box's entry alone.
    if (!CVizoLightBoxFrames::SetLightBox(pOwner, pLightBox)) {
        Remove();
        return FALSE;
    }
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

// Disables the direct children; their own descendants get no mouse input through a disabled
// parent. Children that are already disabled are not recorded, so Remove does not enable something
// the program had switched off itself.
void CVizoLightBoxShadow::DisableChildren(HWND hParent)
{
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (h == m_hWnd || !::IsWindowEnabled(h) || !::IsWindowVisible(h))
            continue;
        ::EnableWindow(h, FALSE);
        m_lstDisabled.push_back(h);
    }
}

// Undoes Create. It can be called repeatedly: the list, the frame pointer and the window are each
// cleared or checked, so a second call finds nothing to do.
void CVizoLightBoxShadow::Remove()
{
    // A child may have been destroyed while the box was up, so each handle is checked before use.
    for (HWND h : m_lstDisabled)
        if (::IsWindow(h))
            ::EnableWindow(h, TRUE);
    m_lstDisabled.clear();
    // The entry is erased only if it still names this overlay's box; another box may hold the
    // frame by now.
    if (m_pOwnerFrame != nullptr && CVizoLightBoxFrames::GetLightBox(m_pOwnerFrame) == m_pLightBox)
        CVizoLightBoxFrames::SetLightBox(m_pOwnerFrame, nullptr);
    m_pOwnerFrame = nullptr;
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CVizoLightBoxShadow::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* pDC = BeginPaint(&ps);
    CRect rectClient;
    GetClientRect(&rectClient);
    // Without a registered box the overlay falls back to a plain dark grey and draws no shadow.
    const bool bRegistered = m_pOwnerFrame != nullptr && CVizoLightBoxFrames::GetLightBox(m_pOwnerFrame) != nullptr;
    const VIZO_LIGHTBOX_OPTIONS* pOptions = m_pLightBox != nullptr ? &m_pLightBox->GetOptions() : nullptr;
    const COLORREF clrOverlay = bRegistered && pOptions != nullptr ? pOptions->m_clrOverlay : RGB(50, 50, 50);
    pDC->FillSolidRect(rectClient, clrOverlay);
    // m_rectDialog is in the overlay's client coordinates and is filled in by RecalcLayout; until
    // then it is empty and no shadow is drawn.
    if (bRegistered && pOptions != nullptr && pOptions->m_bDropShadow && !m_rectDialog.IsRectEmpty()) {
        int d = CVizoGlobalUtils::ScaleByDPI(8);
        // The shadow grows with the animation: a depth of 8 at value 0.5 gives 4, and at 0.25 it
        // gives 2, which is too thin to be drawn.
        if (!m_pLightBox->IsNotAnimating())
            d = static_cast<int>(d * m_pLightBox->m_dblCurrentValue);
        if (d > 2) {
            const COLORREF clrShadow = CVizoDrawManager::ColorMakeDarker(clrOverlay, 0.3);
            const int nTransparency = CVizoDrawManager::IsLightColor(clrOverlay) ? 20 : 50;
            CVizoShadowRenderer shadow;
            if (shadow.Create(d, clrShadow, nTransparency, 100, TRUE, 1.0, 0.25)) {
                CRect rect = m_rectDialog;
                // A docked box casts its shadow towards the free side, so the rectangle is shifted
                // that way: right for a box docked left (1), down for one docked at the top (3).
                switch (pOptions->m_nPosition) {
                case 1:
                    rect.OffsetRect(d, 0);
                    break;
                case 2:
                    rect.OffsetRect(-d, 0);
                    break;
                case 3:
                    rect.OffsetRect(0, d);
                    break;
                case 4:
                    rect.OffsetRect(0, -d);
                    break;
                default:
                    // A centred box gets a shadow all round, heavier at the right and bottom: with
                    // d = 8 the rectangle grows by 4 at the left and top and by 8 at the other two
                    // sides.
                    rect.InflateRect(d / 2, d / 2, d, d);
                    break;
                }
                shadow.DrawFrame(pDC, rect);
            }
        }
    }
    EndPaint(&ps);
}

void CVizoLightBoxShadow::OnLButtonDown()
{
    // An overlay whose frame has no box any more closes itself. The message is posted, so the
    // window is not destroyed inside its own click handler.
    if (m_pOwnerFrame == nullptr || CVizoLightBoxFrames::GetLightBox(m_pOwnerFrame) == nullptr) {
        PostMessage(WM_CLOSE);
        return;
    }
    CVizoLightBoxDialog* pBox = m_pLightBox;
    if (pBox == nullptr || pBox->GetSafeHwnd() == nullptr)
        return;
    // While it opens, or when clicks do not close it, the box keeps the focus.
    if (!pBox->IsNotAnimating() || !pBox->GetOptions().m_bCloseOnOverlayClick) {
        const HWND hFocus = ::GetFocus();
        if (pBox->IsWindowVisible() && hFocus != pBox->GetSafeHwnd() && !::IsChild(pBox->GetSafeHwnd(), hFocus))
            pBox->SetFocus();
        return;
    }
    // For a modeless box this deletes the box and, through it, this overlay, so no member may be
    // used after the call.
    pBox->OnCancel();
}

LRESULT CVizoLightBoxShadow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEACTIVATE:
        // A click on the overlay leaves the activation where it is.
        return MA_NOACTIVATE;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // Erasing is reported as done because OnPaint fills the whole client area; a separate
        // erase would flicker.
        return TRUE;
    case WM_LBUTTONDOWN: {
        // The result is fetched before OnLButtonDown, which can end with this object deleted;
        // afterwards just the local value is used.
        const LRESULT r = CWnd::WindowProc(message, wParam, lParam);
        OnLButtonDown();
        return r;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

// ---------------------------------------------------------------- the light box

CVizoLightBoxDialog::CVizoLightBoxDialog(UINT nIDTemplate, CWnd* pParent, const VIZO_LIGHTBOX_OPTIONS* pOptions)
    : m_nTemplateID(nIDTemplate)
{
    // The wrapper makes the dialog without a template; the template is named here.
    m_nIDHelp = nIDTemplate;
    m_lpszTemplateName = MAKEINTRESOURCEW(nIDTemplate);
    m_pParentWnd = pParent;
    if (pOptions != nullptr)
        m_Options = *pOptions;
}

CVizoLightBoxDialog::~CVizoLightBoxDialog()
{
    // The animation stops before the overlay is deleted, since its steps work on the overlay
    // through m_pShadow.
    StopAnimation(FALSE);
    delete m_pShadow;
    m_pShadow = nullptr;
}

BOOL CVizoLightBoxDialog::CreateBox(CWnd* pParent)
{
    // The overlay comes first: it can refuse, and its frame is the dialog's owner when no parent
    // was given.
    m_pShadow = new CVizoLightBoxShadow;
    if (!m_pShadow->Create(this)) {
        delete m_pShadow;
        m_pShadow = nullptr;
        return FALSE;
    }
    CWnd* pOwner = pParent != nullptr ? pParent : m_pShadow->m_pOwnerFrame;
    // The box is made without a frame of its own, so that the display
    // treats it as the overlay's companion popup from the start.
    RES_DIALOG_TEMPLATE t;
    BOOL bCreated = LoadTemplate(t);
    if (bCreated) {
        // The styles are changed in the loaded template, before the window exists, so the dialog
        // is never created with a platform caption or sizing border.
        t.dwStyle &= ~static_cast<DWORD>(WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME);
        t.dwStyle |= WS_POPUP;
        if (t.dwExStyle & WS_EX_DLGMODALFRAME)
            t.dwExStyle = (t.dwExStyle & ~static_cast<DWORD>(WS_EX_DLGMODALFRAME)) | WS_EX_TOOLWINDOW;
        bCreated = CreateIndirect(t, pOwner);
    }
    if (!bCreated) {
        // Deleting the overlay also enables the frame's children again and frees the frame for
        // another box.
        delete m_pShadow;
        m_pShadow = nullptr;
        return FALSE;
    }
    InitLightBox();
    return TRUE;
}

INT_PTR CVizoLightBoxDialog::DoModal()
{
    // Must be set before the window is made: PostNcDestroy deletes the object when this flag is
    // not set, and a modal object belongs to the caller.
    m_bModal = TRUE;
    m_nFlags |= WF_CONTINUEMODAL;
    if (!CreateBox(m_pParentWnd)) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        m_bModal = FALSE;
        return IDCANCEL;
    }
    m_nModalResult = IDCANCEL;
    // If the flag was cleared during creation, the dialog has already been ended and the loop is
    // skipped.
    if (m_nFlags & WF_CONTINUEMODAL)
        RunModalLoop(MLF_SHOWONIDLE);
    m_nFlags &= ~WF_CONTINUEMODAL;
    const INT_PTR nResult = m_nModalResult;
    // The window goes while m_bModal is still TRUE; resetting the flag first would make
    // PostNcDestroy delete the object in the middle of this method.
    if (m_hWnd != nullptr)
        DestroyWindow();
    delete m_pShadow;
    m_pShadow = nullptr;
    m_bModal = FALSE;
    return nResult;
}

BOOL CVizoLightBoxDialog::Create(CWnd* pParent)
{
    // The object must have been allocated with new, because PostNcDestroy deletes a modeless box
    // once its window is gone.
    m_bModal = FALSE;
    return CreateBox(pParent);
}

void CVizoLightBoxDialog::PostNcDestroy()
{
    // The base class runs first, as the object may not exist after the lines below.
    CVizoDialog::PostNcDestroy();
    if (!m_bModal) {
        delete m_pShadow;
        m_pShadow = nullptr;
        delete this; // a modeless box owns itself
    }
}

void CVizoLightBoxDialog::InitLightBox()
{
    // Caption style 0 leaves m_strCaption empty. That empty string is what the frame calculation,
    // the painting and the close button test to tell a box without a caption.
    if (m_Options.m_nCaptionStyle != 0) {
        CString strTitle;
        GetWindowText(strTitle);
        m_strCaption = strTitle;
    }
    // The original style is kept because the bars and the system menu are looked up in it after
    // the window's own style has changed.
    const DWORD dwStyle = GetStyle();
    ModifyStyle(WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME, kSyncActive);
    if (GetExStyle() & WS_EX_DLGMODALFRAME)
        ModifyStyleEx(WS_EX_DLGMODALFRAME, WS_EX_TOOLWINDOW);
    // A content size that is already set is respected; otherwise the client area the template
    // produced is the content.
    if (m_sizeContent.cx == 0 && m_sizeContent.cy == 0) {
        CRect rectClient;
        GetClientRect(&rectClient);
        m_sizeContent = rectClient.Size();
    }
    // The content takes the bars' room as well; their ranges start empty.
    const SCROLLINFO siEmpty{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    if (dwStyle & WS_VSCROLL) {
        // These two flags, not the window style, tell the rest of the class whether a direction
        // can have a bar.
        m_bHasVertScroll = TRUE;
        ::SetScrollInfo(m_hWnd, SB_VERT, &siEmpty, FALSE);
        m_sizeContent.cx += ::GetSystemMetrics(SM_CXVSCROLL);
    }
    if (dwStyle & WS_HSCROLL) {
        m_bHasHorzScroll = TRUE;
        ::SetScrollInfo(m_hWnd, SB_HORZ, &siEmpty, FALSE);
        m_sizeContent.cy += ::GetSystemMetrics(SM_CYHSCROLL);
    }
    if (m_strCaption.IsEmpty()) {
        // Without a caption one pixel remains at the top, the same as the border on the other
        // sides.
        m_nCaptionHeight = 1;
    } else {
        m_nCaptionHeight = GetCaptionHeight();
        // The caption is taken from the window's height, so the content size grows by it and the
        // client area keeps its room.
        m_sizeContent.cy += m_nCaptionHeight;
        HMENU hSysMenu = (dwStyle & WS_SYSMENU) ? ::GetSystemMenu(m_hWnd, FALSE) : nullptr;
        // The button is shown if the system menu has an enabled Close item. For a missing item
        // GetMenuState returns -1, whose bits are all set, so it counts as disabled too. This has
        // to be read before WS_SYSMENU is removed below.
        m_bHasCloseButton =
            hSysMenu != nullptr && (::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
    }
    ModifyStyle(WS_SYSMENU, 0);
    // SWP_FRAMECHANGED makes the platform send WM_NCCALCSIZE again, now that the caption height
    // and the bar flags are known.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The platform has no system animation service: the toolkit's own timer
    // animation runs the opening instead.
    if (m_Options.m_dblOpenDuration > 0.0 && m_Options.m_nOpenAnimation != 0) {
        // Animation 1 chooses by position: a centred box (0) slides (3), a docked one grows from
        // nothing (2). Other values are used as they are; those other than 2 and 3 change just the
        // overlay's opacity.
        m_nAnimationKind = m_Options.m_nOpenAnimation == 1 ? (m_Options.m_nPosition == 0 ? 3 : 2)
                                                           : m_Options.m_nOpenAnimation;
        if (m_nAnimationKind == 2)
            m_sizeAnimated = CSize(0, 0);
        m_bOpening = TRUE;
        StartAnimation(0.0, 1.0, m_Options.m_dblOpenDuration, m_Options.m_nOpenTransition);
        // The first step is applied by hand before ShowWindow, so the box does not appear at full
        // size for a moment.
        OnAnimationValueChanged(0.0, 0.0);
    }
    RecalcLayout(FALSE);
    // Shown without activation, so the frame keeps its active look.
    ShowWindow(SW_SHOWNOACTIVATE);
    if (IsNotAnimating())
        UpdateCloseButtonRect();
}

int CVizoLightBoxDialog::GetCaptionHeight() const
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The global data keeps no caption font: the large font stands for it.
    CFont& font = m_Options.m_nCaptionStyle == 4 ? gd.m_fontLarge : gd.m_fontRegular;
    LOGFONTW lf{};
    font.GetLogFont(&lf);
    CWindowDC dc(nullptr);
    CFont* pOld = dc.SelectObject(&font);
    TEXTMETRICW tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOld);
    // Text height plus a scaled margin: a 16-pixel font at 100% scaling gives 20.
    return tm.tmHeight + CVizoGlobalUtils::ScaleByDPI(4);
}

CRect CVizoLightBoxDialog::CalcDialogRect(const CRect& a, CSize size) const
{
    // With a themed frame the docked edges stick out 2 pixels beyond the overlay, so the border
    // line there is out of sight.
    const int e = CVizoVisualManager::GetActive()->IsThemedFrameNonClient() ? 2 : 0;
    CRect r;
    switch (m_Options.m_nPosition) {
    case 1:
        // Slide and size act on the free edge while the docked edge stays put. With an area from 0
        // to 800, a width of 300 and e = 2 the box runs from -2 to 298. The free edge stops at the
        // far side of the area.
        r = CRect(a.left - e, a.top, std::min<int>(a.right, a.left + m_ptSlideOffset.x + size.cx - e), a.bottom + e);
        break;
    case 2:
        r = CRect(std::max<int>(a.left, a.right + m_ptSlideOffset.x + e - size.cx), a.top, a.right + e, a.bottom + e);
        break;
    case 3:
        r = CRect(a.left - e, a.top, a.right + e, std::min<int>(a.bottom, a.top + m_ptSlideOffset.y + size.cy));
        break;
    case 4:
        r = CRect(a.left - e, std::max<int>(a.top, a.bottom + m_ptSlideOffset.y - size.cy), a.right + e, a.bottom + e);
        break;
    default: {
        const CPoint c = a.CenterPoint();
        // Centred and cut to the area: 300 in a width of 800 gives 250 to 550, while 1000 gives 0
        // to 800, and a scroll bar reaches the rest if the dialog has one.
        r.left = std::max<int>(a.left, c.x - size.cx / 2);
        r.right = std::min<int>(a.right, r.left + size.cx);
        r.top = std::max<int>(a.top, c.y - size.cy / 2);
        r.bottom = std::min<int>(a.bottom, r.top + size.cy);
        // The offset is applied after the cut, so a sliding box keeps its size and may briefly
        // reach past the overlay.
        r.OffsetRect(m_ptSlideOffset);
        break;
    }
    }
    return r;
}

void CVizoLightBoxDialog::RecalcLayout(BOOL bRedrawOverlay)
{
    // Does nothing until both windows exist, and nothing after Remove has cleared the owner frame.
    if (m_pShadow == nullptr || m_pShadow->GetSafeHwnd() == nullptr || m_hWnd == nullptr ||
        m_pShadow->m_pOwnerFrame == nullptr)
        return;
    // 1. The overlay covers the frame's client area.
    CWnd* pFrame = m_pShadow->m_pOwnerFrame;
    CRect rectOverlay;
    pFrame->GetClientRect(&rectOverlay);
    pFrame->ClientToScreen(&rectOverlay);
    m_pShadow->SetWindowPos(nullptr, rectOverlay.left, rectOverlay.top, rectOverlay.Width(), rectOverlay.Height(),
                            SWP_NOACTIVATE | SWP_NOZORDER);
    // 2. The box in it.
    const CSize size = m_sizeAnimated.cx >= 0 ? m_sizeAnimated : m_sizeContent;
    CRect rectClient;
    m_pShadow->GetClientRect(&rectClient);
    CRect rect = CalcDialogRect(rectClient, size);
    // 3. The overlay keeps it for its shadow.
    m_pShadow->m_rectDialog = rect;
    // The overlay kept client coordinates for its painting; the box is a popup and is placed in
    // screen coordinates, so the conversion comes after the copy.
    m_pShadow->ClientToScreen(&rect);
    // Caption and close button span the width, so a new width needs the frame repainted as well.
    const bool bWidthChanged = rect.Width() != m_sizePage.cx;
    // Must be stored before UpdateScrollBars, which takes it as the visible page.
    m_sizePage = rect.Size();
    // 4. While animating the overlay follows at once; otherwise the bars
    // follow the page.
    if (!IsNotAnimating())
        m_pShadow->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    else
        UpdateScrollBars();
    // 5. The close button.
    if (IsNotAnimating() || m_Options.m_nPosition == 0)
        UpdateCloseButtonRect();
    // 6. The box on top of its siblings.
    ::SetWindowPos(m_hWnd, HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | (bWidthChanged ? RDW_FRAME : 0));
    if (bRedrawOverlay)
        m_pShadow->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

namespace {

// The furthest position of a bar: the range less the page.
int ScrollLimit(HWND hWnd, int nBar)
{
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE};
    if (!::GetScrollInfo(hWnd, nBar, &si))
        return 0;
    // With a range of 0 to 499 and a page of 200 the last position is 300. An empty range with
    // page 0 gives 0, which the callers read as "cannot scroll".
    return std::max(0, si.nMax - std::max(1, static_cast<int>(si.nPage)) + 1);
}

} // namespace

// Fits the ranges to the current content and page sizes and moves the content when the old
// position no longer exists.
void CVizoLightBoxDialog::UpdateScrollBars()
{
    int dx = 0, dy = 0;
    for (int nBar : {SB_HORZ, SB_VERT}) {
        if (nBar == SB_HORZ ? !m_bHasHorzScroll : !m_bHasVertScroll)
            continue;
        const int nContent = nBar == SB_HORZ ? m_sizeContent.cx : m_sizeContent.cy;
        const int nPage = nBar == SB_HORZ ? m_sizePage.cx : m_sizePage.cy;
        SCROLLINFO si{sizeof(si), SIF_ALL};
        ::GetScrollInfo(m_hWnd, nBar, &si);
        const int nOldPos = si.nPos;
        si.fMask = SIF_ALL;
        if (nContent > nPage && nPage > 0) {
            // Positions 0 .. content - page: the last one shows the content's end.
            si.nMin = 0;
            si.nMax = nContent - 1;
            si.nPage = static_cast<UINT>(nPage);
            // If content is 500 and the page grows from 200 to 350, an old position of 300 becomes
            // 150, and the difference of 150 moves the content back down.
            si.nPos = std::clamp(nOldPos, 0, nContent - nPage);
        } else {
            // Everything fits: the empty range makes ScrollLimit return 0, which turns wheel and
            // focus scrolling off for this direction.
            si.nMin = si.nMax = 0;
            si.nPage = 0;
            si.nPos = 0;
        }
        ::SetScrollInfo(m_hWnd, nBar, &si, TRUE);
        (nBar == SB_HORZ ? dx : dy) = nOldPos - si.nPos;
    }
    // The child controls have to move by the same amount as the positions, or they would no longer
    // match the bars.
    if (dx != 0 || dy != 0)
        ScrollWindow(dx, dy);
}

BOOL CVizoLightBoxDialog::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    // Takes the horizontal code in the low byte of nScrollCode and the vertical one in the high
    // byte. It works out wanted positions without limiting them; OnScrollBy does the clamping.
    const int nStep = CVizoGlobalUtils::ScaleByDPI(10);
    const auto Target = [&](UINT nCode, int nBar, int nPage) {
        const int nCur = ::GetScrollPos(m_hWnd, nBar);
        switch (nCode) {
        case SB_LINEUP: return nCur - nStep;
        case SB_LINEDOWN: return nCur + nStep;
        case SB_PAGEUP: return nCur - nPage;
        case SB_PAGEDOWN: return nCur + nPage;
        case SB_THUMBTRACK: return static_cast<int>(nPos);
        case SB_TOP: return 0;
        case SB_BOTTOM: return ScrollLimit(m_hWnd, nBar);
        // Codes not listed keep the position. WindowProc relies on this and passes 0xFF for the
        // direction that is not meant.
        default: return nCur;
        }
    };
    const int x = ::GetScrollPos(m_hWnd, SB_HORZ), y = ::GetScrollPos(m_hWnd, SB_VERT);
    const int nx = Target(LOBYTE(nScrollCode), SB_HORZ, m_sizePage.cx);
    const int ny = Target(HIBYTE(nScrollCode), SB_VERT, m_sizePage.cy);
    return OnScrollBy(CSize(nx - x, ny - y), bDoScroll);
}

BOOL CVizoLightBoxDialog::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    // A direction without an enabled bar does not move.
    const auto Enabled = [this](BOOL bHas, int nBar) { return bHas && ScrollLimit(m_hWnd, nBar) > 0; };
    if (!Enabled(m_bHasHorzScroll, SB_HORZ))
        sizeScroll.cx = 0;
    if (!Enabled(m_bHasVertScroll, SB_VERT))
        sizeScroll.cy = 0;
    const int x = ::GetScrollPos(m_hWnd, SB_HORZ), y = ::GetScrollPos(m_hWnd, SB_VERT);
    // The target is kept between 0 and the limit: from 290, a step of 20 with a limit of 300 ends
    // at 300.
    const int nx = std::clamp(x + static_cast<int>(sizeScroll.cx), 0, ScrollLimit(m_hWnd, SB_HORZ));
    const int ny = std::clamp(y + static_cast<int>(sizeScroll.cy), 0, ScrollLimit(m_hWnd, SB_VERT));
    // FALSE means that nothing would move. With bDoScroll FALSE the method is thus a pure question
    // whether scrolling is possible.
    if (nx == x && ny == y)
        return FALSE;
    if (bDoScroll) {
        // The content moves against the position: going from 20 to 50 shifts it by -30.
        ScrollWindow(x - nx, y - ny);
        if (nx != x)
            ::SetScrollPos(m_hWnd, SB_HORZ, nx, TRUE);
        if (ny != y)
            ::SetScrollPos(m_hWnd, SB_VERT, ny, TRUE);
    }
    return TRUE;
}

BOOL CVizoLightBoxDialog::OnMouseWheel(WPARAM wParam)
{
    if (CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr || !IsNotAnimating())
        return TRUE; // eaten
    if (LOWORD(wParam) & (MK_SHIFT | MK_CONTROL))
        return FALSE;
    // The wheel drives the vertical bar, and the horizontal one if there is nothing to scroll
    // vertically.
    const bool bVert = m_bHasVertScroll && ScrollLimit(m_hWnd, SB_VERT) > 0;
    const bool bHorz = !bVert && m_bHasHorzScroll && ScrollLimit(m_hWnd, SB_HORZ) > 0;
    if (!bVert && !bHorz)
        return FALSE; // no bar, or everything is visible
    const int nNotches = CVizoGlobalUtils::NormalizeWheelDelta(static_cast<short>(HIWORD(wParam)), TRUE);
    const int nStep = CVizoGlobalUtils::ScaleByDPI(10);
    // Less than two notches is one line; more move a line per notch.
    const int nLines = std::abs(nNotches) < 2 ? (nNotches > 0 ? 1 : -1) : nNotches;
    // Turning the wheel up gives positive notches and must lower the position: 3 notches with a
    // step of 10 scroll by -30.
    const CSize size = bVert ? CSize(0, -nLines * nStep) : CSize(-nLines * nStep, 0);
    OnScrollBy(size, TRUE);
    // Reported as handled even at the end of the range, so the wheel is not passed on to the base
    // class.
    return TRUE;
}

UINT CVizoLightBoxDialog::HitTestScrollBars(CPoint ptScreen) const
{
    CRect rectClient;
    GetClientRect(&rectClient);
    ClientToScreen(&rectClient);
    // The bars lie outside the client area, directly right of and below it, so they are found from
    // its edges. The corner where both meet belongs to neither and gives 0.
    if (m_bHasVertScroll && ptScreen.y >= rectClient.top && ptScreen.y < rectClient.bottom &&
        ptScreen.x >= rectClient.right && ptScreen.x < rectClient.right + ::GetSystemMetrics(SM_CXVSCROLL))
        return HTVSCROLL;
    if (m_bHasHorzScroll && ptScreen.x >= rectClient.left && ptScreen.x < rectClient.right &&
        ptScreen.y >= rectClient.bottom && ptScreen.y < rectClient.bottom + ::GetSystemMetrics(SM_CYHSCROLL))
        return HTHSCROLL;
    return 0;
}

void CVizoLightBoxDialog::UpdateCloseButtonRect()
{
    // Both rectangles are in screen coordinates, as WM_NCHITTEST delivers them, and hold for the
    // window's present position only; call this after every move. They are emptied first, so a box
    // without a caption or button gets no hit.
    m_rectClose.SetRectEmpty();
    m_rectCaption.SetRectEmpty();
    if (m_hWnd == nullptr || m_strCaption.IsEmpty())
        return;
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    m_rectCaption = CRect(rectWindow.left, rectWindow.top, rectWindow.right, rectWindow.top + m_nCaptionHeight);
    if (!m_bHasCloseButton)
        return;
    const bool bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // The button is a square as high as the caption: for a window from x = 100 to 400 with a
    // height of 20 it covers 380 to 400, or 100 to 120 under right-to-left layout.
    m_rectClose = bRTL ? CRect(m_rectCaption.left, m_rectCaption.top, m_rectCaption.left + m_nCaptionHeight,
                               m_rectCaption.bottom)
                       : CRect(m_rectCaption.right - m_nCaptionHeight, m_rectCaption.top, m_rectCaption.right,
                               m_rectCaption.bottom);
}

CRect CVizoLightBoxDialog::CaptionRectInWindow() const
{
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    return CRect(0, 0, rectWindow.Width(), std::max(0, m_strCaption.IsEmpty() ? 0 : m_nCaptionHeight));
}

CRect CVizoLightBoxDialog::CloseRectInWindow() const
{
    if (m_rectClose.IsRectEmpty())
        return CRect();
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    // The screen rectangle is shifted by the window's origin, because the window DC used for
    // painting starts at the window's corner.
    CRect r = m_rectClose;
    r.OffsetRect(-rectWindow.left, -rectWindow.top);
    return r;
}

void CVizoLightBoxDialog::OnDrawCaption(CDC* pDC, CRect rectCaption, CRect rectClose)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    pDC->FillRect(rectCaption, &pVM->GetDialogBackgroundBrush(this));
    COLORREF clrText = m_Options.m_clrCaptionText;
    if (clrText == kAutomatic)
        clrText = pVM->GetDialogTextColor(this);
    int nStyle = m_Options.m_nCaptionStyle;
    // Style 1 leaves the choice to the visual manager, which picks the large font (4) or the
    // regular one (2). Style 3 is bold.
    if (nStyle == 1)
        nStyle = pVM->IsLargeCaptionFont() ? 4 : 2;
    CFont* pFont = nStyle == 4 ? &gd.m_fontLarge : nStyle == 3 ? &gd.m_fontBold : &gd.m_fontRegular;
    CFont* pOld = pDC->SelectObject(pFont);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);
    CRect rectText = rectCaption;
    rectText.DeflateRect(CVizoGlobalUtils::ScaleByDPI(6), 0);
    // The text ends where the button begins; longer text gets an ellipsis.
    if (!rectClose.IsRectEmpty())
        rectText.right = rectClose.left;
    pDC->DrawText(m_strCaption, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    pDC->SelectObject(pOld);
    if (!rectClose.IsRectEmpty())
        OnDrawCloseButton(pDC, rectClose, m_bCloseHot, m_bClosePressed);
}

void CVizoLightBoxDialog::OnDrawCloseButton(CDC* pDC, CRect rect, BOOL bHot, BOOL bPressed)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pDC == nullptr || pVM == nullptr)
        return;
    // The button never lights while the box slides or fades.
    if (!IsNotAnimating())
        bHot = bPressed = FALSE;
    // The qualified call in the other branch bypasses overrides, so a dialog without the visual
    // manager's style gets the base class's button.
    if (IsVisualManagerStyle())
        pVM->OnDrawLightBoxCloseButton(pDC, nullptr, rect, bHot, bPressed);
    else
        pVM->CVizoVisualManager::OnDrawLightBoxCloseButton(pDC, nullptr, rect, bHot, bPressed);
}

void CVizoLightBoxDialog::OnNcPaint()
{
    CWindowDC dc(this);
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    COLORREF clrBorder = m_Options.m_clrBorder;
    if (clrBorder == kAutomatic)
        clrBorder = VIZOGetGlobalData().m_clrBarShadow;
    // The border is drawn after the caption, whose background fill would otherwise cover the line
    // at the top and sides.
    if (!m_strCaption.IsEmpty())
        OnDrawCaption(&dc, CaptionRectInWindow(), CloseRectInWindow());
    if (clrBorder != kNoBorder)
        dc.Draw3dRect(rectWindow, clrBorder, clrBorder);
}

void CVizoLightBoxDialog::OnAnimationValueChanged(double /*dblOldValue*/, double dblNewValue)
{
    if (m_pShadow != nullptr && m_pShadow->GetSafeHwnd() != nullptr) {
        const double dblOpacity = std::max<int>(1, m_Options.m_nOverlayOpacity);
        // The overlay runs ahead of the box: with an opacity of 100, a value of 0.5 gives 75, and
        // from two thirds on it stays at 100. The lower bound of 1 keeps it catching the mouse.
        const int nAlpha = static_cast<int>(std::clamp(dblNewValue * 1.5 * dblOpacity, 1.0, dblOpacity));
        VIZOGetGlobalData().SetLayeredAttrib(m_pShadow->GetSafeHwnd(), 0, static_cast<BYTE>(nAlpha), LWA_ALPHA);
    }
    if (m_nAnimationKind == 2) {
        // The box grows with the value: content of 300 x 200 at 0.5 is laid out as 150 x 100.
        m_sizeAnimated = CSize(static_cast<int>(std::lround(m_sizeContent.cx * dblNewValue)),
                               static_cast<int>(std::lround(m_sizeContent.cy * dblNewValue)));
    } else if (m_nAnimationKind == 3) {
        // Distance still to slide, at 100% scaling: 40 pixels at value 0, 10 at 0.75, none at 1.
        // The sign below makes the box come from its docked side, and a centred box from the
        // right.
        const int d = static_cast<int>(CVizoGlobalUtils::ScaleDoubleByDPI(40.0) * (1.0 - dblNewValue));
        m_ptSlideOffset = CPoint(0, 0);
        switch (m_Options.m_nPosition) {
        case 1:
            m_ptSlideOffset.x = -d;
            break;
        case 3:
            m_ptSlideOffset.y = -d;
            break;
        case 4:
            m_ptSlideOffset.y = d;
            break;
        default:
            m_ptSlideOffset.x = d;
            break;
        }
    }
    RecalcLayout(FALSE);
}

void CVizoLightBoxDialog::OnAnimationFinished()
{
    // A negative width means "not animated", so RecalcLayout goes back to the content size.
    m_sizeAnimated = CSize(-1, -1);
    m_ptSlideOffset = CPoint(0, 0);
    // After a closing animation there is no layout, because the box would show again at its full
    // size just before it is destroyed.
    if (m_bOpening && m_hWnd != nullptr) {
        RecalcLayout(FALSE);
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        if (m_pShadow != nullptr && m_pShadow->GetSafeHwnd() != nullptr)
            m_pShadow->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

void CVizoLightBoxDialog::StartCloseAnimation()
{
    // With a duration of 0 the method returns at once; CloseLightBox uses this to close without
    // animation.
    if (!IsNotAnimating() || m_Options.m_dblCloseDuration <= 0.0 || m_Options.m_nCloseAnimation == 0 ||
        m_hWnd == nullptr)
        return;
    m_nAnimationKind = m_Options.m_nCloseAnimation == 1 ? (m_Options.m_nPosition == 0 ? 3 : 2)
                                                        : m_Options.m_nCloseAnimation;
    // Starts from the full size, so a layout before the first step does not change the box.
    if (m_nAnimationKind == 2)
        m_sizeAnimated = m_sizeContent;
    m_bOpening = FALSE;
    StartAnimation(1.0, 0.0, m_Options.m_dblCloseDuration, m_Options.m_nCloseTransition);
    // Bounded by real time: a stopped clock must not hold the program here.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<int>(m_Options.m_dblCloseDuration * 1000) + 1000);
    MSG msg;
    // Pumps messages here until the animation has ended, so the callers can destroy the window
    // straight afterwards.
    while (!IsNotAnimating() && std::chrono::steady_clock::now() < deadline) {
        // With an empty queue the loop sleeps for at most 10 ms, so the deadline is checked even
        // if no message comes.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            continue;
        }
        // The quit message is posted again, because the program's outer loop has to see it too.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // Reached with a running animation after the deadline or a quit message; stopping it makes
    // IsNotAnimating true for the callers.
    if (!IsNotAnimating())
        StopAnimation(FALSE);
}

void CVizoLightBoxDialog::OnOK()
{
    // Ignored during an animation. This also stops a second OK or Cancel that arrives while
    // StartCloseAnimation is pumping messages.
    if (!IsNotAnimating())
        return;
    StartCloseAnimation();
    m_bIsClosed = TRUE;
    CVizoDialog::OnOK();
    // A modeless box has no loop to end: it is destroyed here once the base class has hidden it.
    // If it is still visible it stays open.
    if (!m_bModal && m_hWnd != nullptr && !IsWindowVisible())
        DestroyWindow();
}

void CVizoLightBoxDialog::OnCancel()
{
    if (!IsNotAnimating())
        return;
    StartCloseAnimation();
    // Tells CloseLightBox that the request was carried out and not ignored.
    m_bIsClosed = TRUE;
    // A modal box just ends its loop, and DoModal destroys the window. For a modeless one
    // DestroyWindow deletes the object, so it has to be the last step.
    if (m_bModal)
        CVizoDialog::OnCancel();
    else
        DestroyWindow();
}

BOOL CVizoLightBoxDialog::CloseLightBox(CVizoLightBoxDialog* pLightBox, BOOL bRestoreOwner, BOOL bImmediately)
{
    if (pLightBox == nullptr || pLightBox->GetSafeHwnd() == nullptr)
        return TRUE;
    if (pLightBox->m_bModal) {
        const double dblOld = pLightBox->m_Options.m_dblCloseDuration;
        const BOOL bOldRestore = pLightBox->m_bRestoreOwner;
        // A modal box is closed without animation, whatever bImmediately says.
        pLightBox->m_Options.m_dblCloseDuration = 0.0;
        pLightBox->m_bRestoreOwner = bRestoreOwner;
        pLightBox->OnCancel();
        // OnCancel did nothing, for instance because an animation is running. The changed settings
        // are put back and the box stays open.
        if (!pLightBox->m_bIsClosed) {
            pLightBox->m_Options.m_dblCloseDuration = dblOld;
            pLightBox->m_bRestoreOwner = bOldRestore;
            return FALSE;
        }
        // DoModal cleans up only after its loop has returned, so the overlay is removed now: the
        // frame is usable and unregistered when this call ends.
        if (pLightBox->m_pShadow != nullptr)
            pLightBox->m_pShadow->Remove();
        return TRUE;
    }
    if (bImmediately)
        pLightBox->m_Options.m_dblCloseDuration = 0.0;
    pLightBox->StartCloseAnimation();
    // Deletes the modeless box through PostNcDestroy; pLightBox is invalid from here on.
    pLightBox->DestroyWindow();
    return TRUE;
}

BOOL CVizoLightBoxDialog::PreTranslateMessage(MSG* pMsg)
{
    // Input waits while the box opens or closes.
    const UINT m = pMsg->message;
    if (!IsNotAnimating() && ((m >= WM_MOUSEFIRST && m <= 0x020E) || (m >= WM_KEYFIRST && m <= 0x0109)))
        return TRUE;
    // Tab: the newly focused control is scrolled into view once the focus moved.
    if (m == WM_KEYDOWN && pMsg->wParam == VK_TAB && m_bRememberFocusOnTab && (m_bHasHorzScroll || m_bHasVertScroll)) {
        // Remembers the control that had the focus before the key. The posted message is handled
        // after Tab has done its work, and WindowProc then scrolls by the offset found for the new
        // control.
        m_Impl.m_hwndLastFocused = ::GetFocus();
        PostMessage(VIZOMSG_DOVO_SCROLLONCHANGEFOCUS);
    }
    return CVizoDialog::PreTranslateMessage(pMsg);
}

LRESULT CVizoLightBoxDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The halves are sign-extended, since screen coordinates left of or above the primary monitor
    // are negative: 0xFFF6 must become -10.
    const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    // An id of 0 would match WM_NULL, so it is excluded.
    if (message == VIZOMSG_DOVO_SCROLLONCHANGEFOCUS && message != 0) {
        int dx = 0, dy = 0;
        m_Impl.GetScrollOffsetForFocus(dx, dy);
        OnScrollBy(CSize(dx, dy), TRUE);
        return 0;
    }
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_NCCALCSIZE:
        // lParam points to a plain RECT or to NCCALCSIZE_PARAMS depending on wParam; both begin
        // with the window rectangle, so rgrc[0] is right either way.
        if (auto* p = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam); p != nullptr) {
            // One pixel of border, and the caption above the client area.
            RECT& r = p->rgrc[0];
            r.left += 1;
            r.right -= 1;
            r.bottom -= 1;
            // A window of 100..400 by 50..250 with a caption of 20 gets a client area of 101..399
            // by 70..249. Without bars the base class is not called, so the platform adds no frame
            // of its own.
            r.top += m_strCaption.IsEmpty() ? 1 : m_nCaptionHeight;
            // The bars sit inside the border, below the caption.
            if (m_bHasHorzScroll || m_bHasVertScroll)
                return CVizoLightBoxDialogBase::WindowProc(message, wParam, lParam);
        }
        return 0;
    case WM_NCPAINT:
        // The base class paints first, so the box's own caption and border end up on top.
        if (m_bHasHorzScroll || m_bHasVertScroll)
            CVizoLightBoxDialogBase::WindowProc(message, wParam, lParam); // the bars
        OnNcPaint();
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (lParam != 0)
            break; // a scroll-bar control's
        // The direction that is not meant gets 0xFF, which OnScroll takes as "stay".
        if (message == WM_HSCROLL)
            OnScroll(MAKEWORD(LOWORD(wParam), 0xFF), HIWORD(wParam));
        else
            OnScroll(MAKEWORD(0xFF, LOWORD(wParam)), HIWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        if (OnMouseWheel(wParam))
            return 0;
        break;
    case WM_NCACTIVATE:
        m_bNcActive = static_cast<BOOL>(wParam);
        // The box paints its own frame in place of the default handling, which could draw a
        // standard one. TRUE lets the activation change go ahead.
        OnNcPaint();
        return TRUE;
    case WM_NCHITTEST: {
        // Tested first, because the button lies in the frame, which is otherwise reported as
        // border.
        if (!m_rectClose.IsRectEmpty() && m_rectClose.PtInRect(pt))
            return HTCLOSE;
        CRect rectWindow;
        GetWindowRect(&rectWindow);
        if (const UINT nBar = HitTestScrollBars(pt); nBar != 0)
            return nBar;
        if (rectWindow.PtInRect(pt)) {
            CPoint ptClient = pt;
            ScreenToClient(&ptClient);
            CRect rectClient;
            GetClientRect(&rectClient);
            // The caption is reported as border, not as HTCAPTION, so the box cannot be dragged by
            // it.
            return rectClient.PtInRect(ptClient) ? HTCLIENT : HTBORDER;
        }
        return HTNOWHERE;
    }
    case WM_NCMOUSEMOVE: {
        if (wParam == HTVSCROLL || wParam == HTHSCROLL)
            break; // the bars track it
        const BOOL bHot = wParam == HTCLOSE;
        // The frame is repainted only when the state changes, not on every mouse move.
        if (bHot != m_bCloseHot) {
            m_bCloseHot = bHot;
            OnNcPaint();
        }
        return 0;
    }
    case WM_NCMOUSELEAVE:
        if (m_bCloseHot) {
            m_bCloseHot = FALSE;
            OnNcPaint();
        }
        return 0;
    case WM_NCLBUTTONDOWN:
        if (wParam == HTCLOSE) {
            m_bClosePressed = TRUE;
            m_bCloseCaptured = TRUE;
            // With the capture the following moves and the release arrive here even outside the
            // window, as client messages.
            SetCapture();
            OnNcPaint();
            return 0;
        }
        if (wParam == HTVSCROLL || wParam == HTHSCROLL)
            break;
        return 0;
    case WM_MOUSEMOVE:
        if (m_bCloseCaptured) {
            // Captured mouse messages carry client coordinates, while m_rectClose is in screen
            // coordinates.
            CPoint ptScreen = pt;
            ClientToScreen(&ptScreen);
            const BOOL bHot = m_rectClose.PtInRect(ptScreen);
            if (bHot != m_bCloseHot) {
                m_bCloseHot = bHot;
                OnNcPaint();
            }
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (m_bCloseCaptured) {
            CPoint ptScreen = pt;
            ClientToScreen(&ptScreen);
            m_bCloseCaptured = FALSE;
            m_bClosePressed = FALSE;
            ::ReleaseCapture();
            OnNcPaint();
            // The box closes only if the button is released over it, so dragging away cancels the
            // press. OnCancel may delete this object, and nothing but the return follows it.
            if (m_rectClose.PtInRect(ptScreen))
                OnCancel();
            return 0;
        }
        break;
    case WM_DESTROY:
        // The steps move and repaint this window, so they must end before it is gone.
        StopAnimation(FALSE);
        break;
    default:
        break;
    }
    return CVizoLightBoxDialogBase::WindowProc(message, wParam, lParam);
}
