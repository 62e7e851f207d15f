/*
 * Themes a native tree view by feeding it colours and check-box images from the active visual
 * manager instead of painting it whole. Control-wide colours are pushed by ApplyColors at creation
 * and on the toolkit's mode and manager messages, while selected items get theirs during custom
 * draw, which arrives as a reflected notification. The check-box list is swapped in lazily from
 * that same custom draw, since the control must have its own state images first. Mouse messages
 * are filtered before dispatch to drive the in-place label tooltip. All this follows
 * m_bVisualManagerStyle, except that the tooltip has its own switch.
 */
#include "VizoTreeCtrl.h"

#include "DC.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"
#include "WinControls.h"

IMPLEMENT_DYNAMIC(CVizoTreeCtrl, CTreeCtrl)

namespace {

constexpr DWORD kTreeScrollBit = 0x2;

} // namespace

HIMAGELIST VIZOReplaceStateImageList(CWnd* pWnd, UINT getMessage, UINT setMessage, WPARAM wWhich, int nCount)
{
    HIMAGELIST state = reinterpret_cast<HIMAGELIST>(pWnd->SendMessage(getMessage, wWhich));
    int cx = 0, cy = 0;
    // The size comes from the list the control already has, so without one there is nothing to
    // measure and the caller has to try again later.
    if (!state || !ImageList_GetIconSize(state, &cx, &cy) || cx == 0 || cy == 0)
        return nullptr;
    // Opaque images: an anti-aliased check mark must not make the control
    // read the frame drawn round it as transparent.
    HIMAGELIST images = ImageList_Create(cx, cy, ILC_COLOR24, nCount, 0);
    pWnd->SendMessage(setMessage, wWhich, reinterpret_cast<LPARAM>(images));
    return images;
}

void VIZOFillCheckBoxImageList(HIMAGELIST hList, COLORREF clrBackground, const int* states, int nCount, BOOL bDisabled)
{
    CVizoVisualManager* vm = CVizoVisualManager::GetActive();
    int cx = 0, cy = 0;
    if (!hList || !vm || !ImageList_GetIconSize(hList, &cx, &cy) || cx <= 0 || cy <= 0)
        return;
    // Neither value is a plain RGB colour; both stand for "no colour given" and fall back to the
    // window colour.
    if (clrBackground == static_cast<COLORREF>(-1) || clrBackground == 0xFF000000u)
        clrBackground = VIZOGetGlobalData().m_clrWindow;
    // Emptying the list first lets the loop append from index 0, so image i always shows states[i]
    // however often the list is refilled.
    ImageList_SetImageCount(hList, 0);
    CWindowDC screen(nullptr);
    for (int i = 0; i < nCount; ++i) {
        CDC mem;
        mem.CreateCompatibleDC(&screen);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&screen, cx, cy);
        CBitmap* old = mem.SelectObject(&bmp);
        const CRect rect(0, 0, cx, cy);
        mem.FillSolidRect(rect, clrBackground);
        vm->OnDrawCheckBox(&mem, rect, states[i], FALSE, FALSE, !bDisabled);
        // The bitmap must leave the device context before ImageList_Add, which cannot use one that
        // is still selected.
        mem.SelectObject(old);
        ImageList_Add(hList, static_cast<HBITMAP>(bmp.GetSafeHandle()), nullptr);
    }
}

CVizoTreeCtrl::CVizoTreeCtrl()
{
    m_bVisualManagerStyle = VIZOGetGlobalData().m_bDefaultVisualManagerStyle;
}

CVizoTreeCtrl::~CVizoTreeCtrl()
{
    // The tree does not free a list set through TVM_SETIMAGELIST, so this object owns it.
    if (m_hCheckImages)
        ImageList_Destroy(m_hCheckImages);
}

BOOL CVizoTreeCtrl::IsInternalScrollBarThemed()
{
    return (VIZOGetGlobalData().m_dwControlScrollMask & kTreeScrollBit) && m_bVisualManagerStyle;
}

void CVizoTreeCtrl::ApplyColors()
{
    if (!GetSafeHwnd())
        return;
    // These defaults hand the colours back to the system, which is how turning the visual manager
    // style off undoes earlier theming.
    COLORREF bk = static_cast<COLORREF>(-1), text = static_cast<COLORREF>(-1), line = CLR_DEFAULT;
    CVizoVisualManager* vm = CVizoVisualManager::GetActive();
    if (m_bVisualManagerStyle && vm) {
        bk = vm->GetTreeCtrlItemBkColor(this, -1, FALSE);
        text = vm->GetTreeCtrlItemTextColor(this, -1, FALSE);
        line = vm->GetTreeCtrlLineColor(this, -1, FALSE, FALSE);
        UpdateCheckBoxImages();
    }
    SetBkColor(bk);
    SetTextColor(text);
    SetLineColor(line);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

void CVizoTreeCtrl::PreSubclassWindow()
{
    CTreeCtrl::PreSubclassWindow();
    if (m_bVisualManagerStyle)
        ApplyColors();
    // A control attached to an existing window never sees WM_CREATE here, so the setup is done in
    // both places; CreateInPlaceToolTip returns early when the window already exists.
    if (m_bInPlaceToolTips)
        CreateInPlaceToolTip();
}

void CVizoTreeCtrl::EnsureCheckBoxImages()
{
    if (!m_bVisualManagerStyle || m_bCustomStateImages || m_hCheckImages || !(GetStyle() & TVS_CHECKBOXES))
        return;
    // A null result leaves m_hCheckImages null, so the next custom draw tries again until the
    // control has state images.
    m_hCheckImages = VIZOReplaceStateImageList(this, TVM_GETIMAGELIST, TVM_SETIMAGELIST, TVSIL_STATE, 3);
    UpdateCheckBoxImages();
}

void CVizoTreeCtrl::UpdateCheckBoxImages()
{
    // Skips the work when the control shows some other state list, since redrawing ours would then
    // have no visible effect.
    if (!m_hCheckImages || reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, TVSIL_STATE)) != m_hCheckImages)
        return;
    CVizoVisualManager* vm = CVizoVisualManager::GetActive();
    if (!vm)
        return;
    COLORREF bk = vm->GetTreeCtrlItemBkColor(this, -1, FALSE);
    // Image 0 is never shown, 1 unchecked, 2 checked.
    static const int kStates[] = {2, 0, 1};
    // The disabled look is baked into the images, so they must be redrawn whenever the window is
    // enabled or disabled.
    VIZOFillCheckBoxImageList(m_hCheckImages, bk, kStates, 3, !IsWindowEnabled());
}

LRESULT CVizoTreeCtrl::OnCustomDraw(NMTVCUSTOMDRAW* pCD)
{
    EnsureCheckBoxImages();
    if (!m_bVisualManagerStyle)
        return CDRF_DODEFAULT;
    CVizoVisualManager* vm = CVizoVisualManager::GetActive();
    switch (pCD->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPREPAINT: {
        if (!vm)
            return CDRF_DODEFAULT;
        HTREEITEM h = reinterpret_cast<HTREEITEM>(pCD->nmcd.dwItemSpec);
        const UINT state = GetItemState(h, TVIS_SELECTED | TVIS_DROPHILITED);
        BOOL selected = FALSE;
        // A disabled tree shows no selection colours. A drop target counts as focused, so it is
        // highlighted even while another window has the focus; a merely selected item without
        // focus needs TVS_SHOWSELALWAYS.
        if (IsWindowEnabled() && state) {
            const BOOL focused = IsFocused() || (state & TVIS_DROPHILITED);
            selected = focused || (GetStyle() & TVS_SHOWSELALWAYS);
        }
        const COLORREF bk = vm->GetTreeCtrlItemBkColor(this, -1, selected);
        const COLORREF text = vm->GetTreeCtrlItemTextColor(this, -1, selected);
        // A colour of -1 means the visual manager has no opinion, and the control's own choice
        // stays.
        if (bk != static_cast<COLORREF>(-1))
            pCD->clrTextBk = bk;
        if (text != static_cast<COLORREF>(-1))
            pCD->clrText = text;
        return CDRF_DODEFAULT;
    }
    default:
        return CDRF_DODEFAULT;
    }
}

BOOL CVizoTreeCtrl::CreateInPlaceToolTip()
{
    // The tree's built-in tooltip is silenced, or two tips would appear for one clipped label.
    if (HWND tips = reinterpret_cast<HWND>(SendMessage(TVM_GETTOOLTIPS)))
        ::SendMessageW(tips, TTM_ACTIVATE, FALSE, 0);
    if (m_wndInPlaceToolTip.GetSafeHwnd())
        return TRUE;
    return m_wndInPlaceToolTip.Create(this);
}

void CVizoTreeCtrl::TrackToolTip(CPoint pt)
{
    if (!m_wndInPlaceToolTip.GetSafeHwnd())
        return;
    // (-1, -1) means no tip is up. While one is, moves within the drag threshold of the point that
    // raised it are ignored, which keeps it from flickering.
    if (m_ptLastToolTip != CPoint(-1, -1) && !CVizoGlobalUtils::IsBeyondDragThreshold(pt, m_ptLastToolTip))
        return;
    m_ptLastToolTip = CPoint(-1, -1);
    CRect client;
    GetClientRect(client);
    UINT flags = 0;
    HTREEITEM h = client.PtInRect(pt) ? HitTest(pt, &flags) : nullptr;
    CRect label;
    // Only a hit on the label text counts; icons, buttons and the indent take the tip down.
    if (!h || flags != TVHT_ONITEMLABEL || !GetItemRect(h, label, TRUE)) {
        m_wndInPlaceToolTip.Deactivate();
        return;
    }
    const CString text = GetItemText(h);
    if (text.IsEmpty()) {
        m_wndInPlaceToolTip.Deactivate();
        return;
    }
    ClientToScreen(label);
    m_wndInPlaceToolTip.m_bMultiline = FALSE;
    m_wndInPlaceToolTip.m_nTextMargin = 2;
    m_wndInPlaceToolTip.m_bVisualManagerStyle = m_bVisualManagerStyle;
    m_wndInPlaceToolTip.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetFont() ? GetFont()->GetSafeHandle() : nullptr));
    if (m_wndInPlaceToolTip.Track(label, text)) {
        // With the capture held, moves outside the tree still arrive here, and the PtInRect test
        // above can then take the tip down.
        SetCapture();
        m_ptLastToolTip = pt;
    }
}

BOOL CVizoTreeCtrl::PreTranslateMessage(MSG* pMsg)
{
    // The casts keep the sign: under capture a point left of the tree arrives as 0xFFFB, which
    // must read as -5 and not 65531.
    if (m_wndInPlaceToolTip.FilterOwnerMessage(pMsg, m_hWnd))
        TrackToolTip(CPoint(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam))));
    return CTreeCtrl::PreTranslateMessage(pMsg);
}

BOOL CVizoTreeCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == NM_CUSTOMDRAW) {
        const LRESULT r = OnCustomDraw(reinterpret_cast<NMTVCUSTOMDRAW*>(lParam));
        if (pResult)
            *pResult = r;
        // TRUE marks the reflected notification as handled, so the parent's own custom draw
        // handler is not asked.
        return TRUE;
    }
    return CTreeCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CVizoTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    using Base = TVizoInternalScrollBarWrapperWnd<CTreeCtrl>;
    if (message == VIZOMSG_DOVO_ONSETCONTROLVMMODE) {
        m_bVisualManagerStyle = static_cast<BOOL>(wParam);
        ApplyColors();
        return 0;
    }
    if (message == VIZOMSG_DOVO_CHANGEVISUALMANAGER) {
        ApplyColors();
        return 0;
    }
    switch (message) {
    case WM_CREATE: {
        const LRESULT r = Base::WindowProc(message, wParam, lParam);
        if (r != -1) {
            if (m_bVisualManagerStyle)
                ApplyColors();
            if (m_bInPlaceToolTips)
                CreateInPlaceToolTip();
        }
        return r;
    }
    case WM_ENABLE: {
        const LRESULT r = Base::WindowProc(message, wParam, lParam);
        if (m_bVisualManagerStyle)
            UpdateCheckBoxImages();
        return r;
    }
    case TVM_SETIMAGELIST: {
        const LRESULT r = Base::WindowProc(message, wParam, lParam);
        if (wParam == TVSIL_STATE && reinterpret_cast<HIMAGELIST>(lParam) != m_hCheckImages)
            m_bCustomStateImages = TRUE;
        return r;
    }
    case WM_MOUSEWHEEL:
        // The wheel scrolls the label away without any mouse move, so the tip would stay over the
        // wrong item.
        if (m_wndInPlaceToolTip.GetSafeHwnd())
            m_wndInPlaceToolTip.Hide();
        break;
    case WM_DESTROY:
        if (m_wndInPlaceToolTip.GetSafeHwnd())
            m_wndInPlaceToolTip.DestroyWindow();
        break;
    default:
        break;
    }
    return Base::WindowProc(message, wParam, lParam);
}
