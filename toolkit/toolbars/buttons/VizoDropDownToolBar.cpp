/*
 * Lets one toolbar class act either as a source that owns its buttons or as a copy that borrows
 * them inside a drop-down frame, with m_bSharesButtons telling the two apart. In a copy,
 * WindowProc takes over the mouse: moves set the highlight, and a release either closes the frame
 * or hands the highlighted button to the base class as the captured one. OnUserButtonClick then
 * makes that command the default, posts it and asks the frame to close. On destruction a copy
 * drops the borrowed buttons undeleted, while a source first takes down the frames that show it.
 */
#include "VizoDropDownToolBar.h"

#include "VizoDropDownFrame.h"
#include "VizoDropDownToolbarButton.h"
#include "VizoTrackMouse.h"

#include "FrameWnd.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_SERIAL(CVizoDropDownToolBar, CVizoToolBar, 1)

namespace {

constexpr UINT kDropBarIdlePrompt = 0xE001;
constexpr UINT kDropBarSetMessageString = 0x0362;

BOOL DropBarIsRealCommand(UINT uiCmd)
{
    return uiCmd != 0 && uiCmd != static_cast<UINT>(-1);
}

} // namespace

CVizoDropDownToolBar::CVizoDropDownToolBar()
{
    m_bLocked = TRUE;
}

CVizoDropDownToolBar::~CVizoDropDownToolBar()
{
    // A copy only empties its list, so the base destructor finds no borrowed button to delete.
    if (m_bSharesButtons) {
        ForgetSharedButtons();
        return;
    }
    // A source going away: the frames showing it close (their copies drop
    // the shared buttons first) and its buttons elsewhere forget it.
    const std::vector<CVizoDropDownFrame*> frames = CVizoDropDownFrame::GetOpenFrames();
    // Destroying a frame changes the open list, so the loop walks a snapshot and looks each frame
    // up in the live list before touching it. The lookup must stay ahead of the origin test, which
    // dereferences the pointer.
    for (CVizoDropDownFrame* pFrame : frames) {
        const auto& open = CVizoDropDownFrame::GetOpenFrames();
        if (std::find(open.begin(), open.end(), pFrame) == open.end() || pFrame->m_pWndOriginToolbar != this)
            continue;
        if (pFrame->m_pWndToolBar != nullptr)
            pFrame->m_pWndToolBar->ForgetSharedButtons();
        pFrame->m_pWndOriginToolbar = nullptr;
        if (::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
    }
    CVizoDropDownToolbarButton::ForgetSource(this);
}

void CVizoDropDownToolBar::ForgetSharedButtons()
{
    // The indices refer to positions in the list just emptied, so they are reset with it.
    m_Buttons.RemoveAll();
    m_iButtonCapture = -1;
    m_iHighlighted = -1;
    m_iSelected = -1;
    m_iDropDownIndex = -1;
}

void CVizoDropDownToolBar::UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // A command target that is itself a frame replaces the frame passed in; otherwise the caller's
    // frame is used.
    CWnd* pWndTarget = GetCommandTarget();
    auto* pFrameTarget = pWndTarget != nullptr ? DYNAMIC_DOWNCAST(CFrameWnd, pWndTarget) : nullptr;
    CVizoToolBar::UpdateCommandUI(pFrameTarget != nullptr ? pFrameTarget : pTarget, bDisableIfNoHndler);
}

BOOL CVizoDropDownToolBar::LoadBitmap(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL /*bLocked*/,
                                      UINT uiDisabledResID, UINT uiMenuDisabledResID)
{
    // The caller's lock flag is ignored: the images always load as locked, in line with the
    // constructor.
    return CVizoToolBar::LoadBitmap(uiResID, uiColdResID, uiMenuResID, TRUE, uiDisabledResID, uiMenuDisabledResID);
}

BOOL CVizoDropDownToolBar::LoadToolBarWithImages(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL /*bLocked*/,
                                                 UINT uiDisabledResID, UINT uiMenuDisabledResID, UINT uiHotResID)
{
    return CVizoToolBar::LoadToolBarWithImages(uiResID, uiColdResID, uiMenuResID, TRUE, uiDisabledResID,
                                               uiMenuDisabledResID, uiHotResID);
}

void CVizoDropDownToolBar::GetMessageString(UINT nID, CString& strText) const
{
    if (!DropBarIsRealCommand(nID))
        return;
    // The frame above the drop-down frame knows the prompts.
    CWnd* pParent = GetParent();
    auto* pDropFrame = pParent != nullptr ? DYNAMIC_DOWNCAST(CVizoDropDownFrame, pParent) : nullptr;
    // The drop-down frame is a CFrameWnd too, so the search has to start at its parent or it would
    // stop there.
    CWnd* pAbove = pDropFrame != nullptr ? pDropFrame->GetParent() : GetParentFrame();
    while (pAbove != nullptr && DYNAMIC_DOWNCAST(CFrameWnd, pAbove) == nullptr)
        pAbove = pAbove->GetParent();
    if (auto* pFrame = pAbove != nullptr ? DYNAMIC_DOWNCAST(CFrameWnd, pAbove) : nullptr)
        pFrame->GetMessageString(nID, strText);
    else
        CVizoToolBar::GetMessageString(nID, strText);
}

BOOL CVizoDropDownToolBar::OnUserButtonClick(CVizoToolbarButton* pButton, BOOL /*bDelay*/)
{
    if (!m_bSharesButtons || pButton == nullptr)
        return FALSE;
    if ((pButton->m_nStyle & TBBS_VIZO_DISABLED) != 0 || !DropBarIsRealCommand(pButton->m_nID))
        return FALSE;
    auto* pFrame = DYNAMIC_DOWNCAST(CVizoDropDownFrame, GetParent());
    if (pFrame == nullptr)
        return FALSE;
    // The order matters: the default command is updated while the frame still links to its button,
    // the command is posted so it runs after this message, and only then is the frame asked to
    // close.
    const UINT uiCmd = pButton->m_nID;
    if (pFrame->m_pParentBtn != nullptr)
        pFrame->m_pParentBtn->SetDefaultCommand(uiCmd);
    CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(uiCmd, 0), 0);
    // This bar is inside the frame: the frame goes once this message is done.
    pFrame->CloseSoon();
    return TRUE;
}

void CVizoDropDownToolBar::OnDropMouseMove(UINT /*nFlags*/, CPoint point)
{
    // With whole pixels this is true only for an unchanged position, so repeated move messages at
    // one point do no work.
    if (std::abs(point.x - m_ptLastDropMove.x) < 1 && std::abs(point.y - m_ptLastDropMove.y) < 1)
        return;
    m_ptLastDropMove = point;

    int iHot = HitTest(point);
    if (CVizoToolbarButton* pHot = GetButton(iHot)) {
        if (pHot->IsSeparator() || ((pHot->m_nStyle & TBBS_VIZO_DISABLED) != 0 && !AllowDisabledHighlight()))
            iHot = -1;
    } else {
        iHot = -1;
    }
    // Leave tracking ends once it has fired, so it is requested again on the first move after
    // WM_MOUSELEAVE cleared the flag.
    if (!m_bMouseTracked) {
        m_bMouseTracked = TRUE;
        TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 0};
        VIZOTrackMouse(&tme);
    }
    if (iHot != m_iHighlighted) {
        const int iOld = m_iHighlighted;
        m_iHighlighted = iHot;
        if (CVizoToolbarButton* pOld = GetButton(iOld)) {
            // The pressed style serves as the drag highlight, so it must leave the old button
            // before the new one takes it.
            SetButtonStyle(iOld, pOld->m_nStyle & ~TBBS_VIZO_PRESSED);
            InvalidateButton(iOld);
        }
        if (CVizoToolbarButton* pNew = GetButton(iHot)) {
            SetButtonStyle(iHot, pNew->m_nStyle | TBBS_VIZO_PRESSED);
            InvalidateButton(iHot);
        }
        UpdateWindow();
    }
    if (CVizoToolbarButton* pHot = GetButton(m_iHighlighted)) {
        ShowCommandPrompt(pHot->m_nID);
    } else if (!IsContextHelpHookInstalled()) {
        CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
        if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
            pOwner->SendMessage(kDropBarSetMessageString, kDropBarIdlePrompt);
    }
    DropDownMenu(m_iHighlighted);
}

void CVizoDropDownToolBar::OnDropLButtonUp(UINT /*nFlags*/, CPoint point)
{
    CRect rectClient;
    GetClientRect(&rectClient);
    auto* pFrame = DYNAMIC_DOWNCAST(CVizoDropDownFrame, GetParent());
    // A release outside the bar cancels: the frame closes and no command is posted.
    if (!rectClient.PtInRect(point)) {
        if (pFrame != nullptr)
            pFrame->CloseSoon();
        return;
    }
    // The press began on the drop-down button in another window, so the capture index is set here
    // for the base release handling that WindowProc runs next.
    m_iButtonCapture = m_iHighlighted;
    if (CVizoToolbarButton* pButton = GetButton(m_iButtonCapture))
        SetButtonStyle(m_iButtonCapture, pButton->m_nStyle & ~TBBS_VIZO_PRESSED);
}

LRESULT CVizoDropDownToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_bSharesButtons && !IsCustomizeMode()) {
        // The casts keep the sign: a mouse left of or above the bar gives negative coordinates,
        // and 0xFFFF must read as -1, not 65535.
        const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        switch (message) {
        case WM_MOUSEMOVE:
            OnDropMouseMove(static_cast<UINT>(wParam), point);
            return 0;
        case WM_MOUSELEAVE:
            m_bMouseTracked = FALSE;
            break;
        case WM_LBUTTONUP: {
            OnDropLButtonUp(static_cast<UINT>(wParam), point);
            // An outside release is finished at this point; an inside one goes on to the base
            // class with the capture index set.
            if (!IsInClient(point))
                return 0;
            break;
        }
        default:
            break;
        }
    }
    return CVizoToolBar::WindowProc(message, wParam, lParam);
}

BOOL CVizoDropDownToolBar::IsInClient(CPoint point) const
{
    CRect rectClient;
    GetClientRect(&rectClient);
    return rectClient.PtInRect(point);
}
