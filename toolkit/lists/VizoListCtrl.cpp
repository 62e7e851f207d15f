/*
 * Paints and sorts a list view in the colours of the active visual manager. WindowProc keeps the
 * cached view, the background and the check box images in step with window messages, while
 * OnChildNotify sends custom draw to OnCustomDraw and header clicks through OnColumnClick to Sort.
 * Sort stores the column and direction, which CompareProc and the painting code then read.
 * InitList needs an existing window, so it runs from PreSubclassWindow or after a successful
 * WM_CREATE. PreTranslateMessage feeds mouse positions to TrackToolTip.
 */
#include "VizoListCtrl.h"

#include "VizoTreeCtrl.h"

#include "DC.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"
#include "WinControls.h"

IMPLEMENT_DYNAMIC(CVizoListCtrl, CListCtrl)

namespace {

// The native control's own tips. CreateInPlaceToolTip clears both styles so that a native tip does
// not appear beside the in-place one.
constexpr DWORD kLabelTips = LVS_EX_INFOTIP | LVS_EX_LABELTIP; // 0x4400
// Either of these styles makes TrackToolTip return before it does any hit testing.
constexpr DWORD kNoToolTip = LVS_EX_TRACKSELECT | LVS_EX_HIDELABELS; // 0x20008
constexpr DWORD kListScrollBit = 0x4;

} // namespace

CVizoListCtrl::CVizoListCtrl()
{
    m_bVisualManagerStyle = VIZOGetGlobalData().m_bDefaultVisualManagerStyle;
}

CVizoListCtrl::~CVizoListCtrl()
{
    if (m_hCheckImages)
        ImageList_Destroy(m_hCheckImages);
}

BOOL CVizoListCtrl::IsInternalScrollBarThemed()
{
    return (VIZOGetGlobalData().m_dwControlScrollMask & kListScrollBit) && m_bVisualManagerStyle;
}

// Asks the control for its view only when the cache holds -1, which WindowProc writes on a style
// or view change. A list that starts in another view may have no header yet, so the header is
// subclassed here when details view is first seen.
int CVizoListCtrl::GetCurrentView()
{
    if (m_nCurrentView == -1 && GetSafeHwnd()) {
        m_nCurrentView = static_cast<int>(GetView());
        if (m_nCurrentView == LV_VIEW_DETAILS && !m_wndHeader.GetSafeHwnd())
            InitHeader();
    }
    return m_nCurrentView;
}

// Can be called repeatedly: with the header already attached it returns TRUE and does nothing
// more. With no native header it returns FALSE, and a later GetCurrentView can try again.
BOOL CVizoListCtrl::InitHeader()
{
    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (!header || m_wndHeader.GetSafeHwnd())
        return m_wndHeader.GetSafeHwnd() != nullptr;
    return m_wndHeader.SubclassWindow(header);
}

void CVizoListCtrl::InitList()
{
    InitHeader();
    UpdateSortedColumnColor();
    if (m_bInPlaceToolTips)
        CreateInPlaceToolTip();
    ApplyVisualManagerStyle();
}

void CVizoListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    // While WM_CREATE is being handled the set-up is left to WindowProc, which calls InitList
    // after the base class has succeeded.
    if (!m_bCreating)
        InitList();
}

// The visual manager supplies a brush, not a colour, so the colour is read back from the brush's
// LOGBRUSH. This relies on a solid brush, as lbColor describes no other kind fully.
COLORREF CVizoListCtrl::GetListBkColor()
{
    CVizoVisualManager* vm = CVizoVisualManager::GetActive();
    if (m_bVisualManagerStyle && vm) {
        LOGBRUSH lb{};
        ::GetObjectW(vm->GetListCtrlBackgroundBrush(this).GetSafeHandle(), sizeof(lb), &lb);
        return lb.lbColor;
    }
    return GetBkColor();
}

COLORREF CVizoListCtrl::GetSortedColumnColor()
{
    CVizoVisualManager* vm = CVizoVisualManager::GetActive();
    if (m_bVisualManagerStyle && vm)
        return vm->GetListCtrlSortedColumnColor(this);
    return m_clrSortedColumn;
}

// Derives the unthemed tint by scaling each background channel by 0.97, so a white channel of 255
// becomes about 247. GetSortedColumnColor ignores this value while a visual manager is in use.
void CVizoListCtrl::UpdateSortedColumnColor()
{
    if (GetSafeHwnd())
        m_clrSortedColumn = CVizoDrawManager::ScaleColorChannels(GetBkColor(), 0.97, 0.97, 0.97);
}

void CVizoListCtrl::EnableMarkSortedColumn(BOOL bMark, BOOL bRedraw)
{
    m_bMarkSortedColumn = bMark;
    if (bRedraw && GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVizoListCtrl::ApplyVisualManagerStyle()
{
    if (!GetSafeHwnd())
        return;
    // The header keeps its own style flag, so it is told of the change by message. The list's
    // background colour is then set as well, because the native control uses it in its own
    // painting.
    if (m_wndHeader.GetSafeHwnd())
        m_wndHeader.SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, m_bVisualManagerStyle);
    SetBkColor(m_bVisualManagerStyle ? GetListBkColor() : ::GetSysColor(COLOR_WINDOW));
}

// Called by the control during Sort, with the list itself as the sort parameter. OnCompareItems
// always compares in ascending terms; a result of 5 becomes -5 here for a descending sort, so
// overrides must not look at the direction themselves.
int CALLBACK CVizoListCtrl::CompareProc(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    auto* self = reinterpret_cast<CVizoListCtrl*>(lParamSort);
    if (!self)
        return 0;
    const int r = self->OnCompareItems(lParam1, lParam2, self->m_iSortedColumn);
    return self->m_bAscending ? r : -r;
}

// Treats every pair as equal, so a derived class must override this for a sort to give a
// meaningful order.
int CVizoListCtrl::OnCompareItems(LPARAM, LPARAM, int)
{
    return 0;
}

void CVizoListCtrl::Sort(int iColumn, BOOL bAscending, BOOL bAdd)
{
    HCURSOR old = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    m_wndHeader.SetSortColumn(iColumn, bAscending, bAdd);
    // Column and direction must be stored before the sort message is sent, because CompareProc
    // reads both while that message is still being handled.
    m_iSortedColumn = iColumn;
    m_bAscending = bAscending;
    // LVM_SORTITEMSEX passes item indexes to the comparison, LVM_SORTITEMS passes the items'
    // lParam values. An OnCompareItems override has to match the mode chosen by EnableSortByIndex.
    SendMessage(m_bSortByIndex ? LVM_SORTITEMSEX : LVM_SORTITEMS, reinterpret_cast<WPARAM>(this),
                reinterpret_cast<LPARAM>(&CVizoListCtrl::CompareProc));
    ::SetCursor(old);
}

void CVizoListCtrl::OnColumnClick(int iColumn)
{
    const int state = m_wndHeader.GetColumnState(iColumn);
    const BOOL shift = ::GetKeyState(VK_SHIFT) < 0;
    // A header state below 1 asks for ascending order and a state of 1 asks for descending, so
    // repeated clicks alternate. Shift adds to the existing marks only when multiple sort is
    // enabled.
    Sort(iColumn, state < 1, shift && IsMultipleSort());
}

COLORREF CVizoListCtrl::OnGetCellTextColor(int, int)
{
    CVizoVisualManager* vm = CVizoVisualManager::GetActive();
    return m_bVisualManagerStyle && vm ? vm->GetListCtrlTextColor(this) : GetTextColor();
}

COLORREF CVizoListCtrl::OnGetCellBkColor(int, int)
{
    return GetListBkColor();
}

// A null font means the cell keeps the font already selected, and OnCustomDraw then asks for no
// font restore.
HFONT CVizoListCtrl::OnGetCellFont(int, int, DWORD_PTR)
{
    return nullptr;
}

// Runs at each custom draw notification but builds the images once, when check boxes are first
// found in themed mode. A state image list set by someone else is left alone.
void CVizoListCtrl::EnsureCheckBoxImages()
{
    if (!m_bVisualManagerStyle || m_bCustomStateImages || m_hCheckImages || !(GetExtendedStyle() & LVS_EX_CHECKBOXES))
        return;
    m_hCheckImages = VIZOReplaceStateImageList(this, LVM_GETIMAGELIST, LVM_SETIMAGELIST, LVSIL_STATE, 2);
    UpdateCheckBoxImages();
}

// Redraws the two images, unchecked and checked, in place. It does nothing when the control now
// uses a different state list, so a caller's own images are not painted over.
void CVizoListCtrl::UpdateCheckBoxImages()
{
    if (!m_hCheckImages || reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, LVSIL_STATE)) != m_hCheckImages)
        return;
    static const int kStates[] = {0, 1};
    VIZOFillCheckBoxImageList(m_hCheckImages, GetListBkColor(), kStates, 2, !IsWindowEnabled());
}

// Answers each draw stage in turn. Details view asks for a notification per cell and sets colours
// there; the other views set them once per item, with column 0. Colours start from the OnGetCell
// overrides, then selection and the sorted column may replace them.
LRESULT CVizoListCtrl::OnCustomDraw(NMLVCUSTOMDRAW* pCD)
{
    EnsureCheckBoxImages();
    CVizoVisualManager* vm = CVizoVisualManager::GetActive();
    const DWORD stage = pCD->nmcd.dwDrawStage;
    const int item = static_cast<int>(pCD->nmcd.dwItemSpec);
    const int view = GetCurrentView();
    CDC* pDC = CDC::FromHandle(pCD->nmcd.hdc);
    LRESULT r = CDRF_NOTIFYITEMDRAW;
    if (stage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (stage == CDDS_ITEMPREPAINT && view == LV_VIEW_DETAILS)
        return CDRF_NOTIFYSUBITEMDRAW;
    if (stage == CDDS_ITEMPREPAINT || stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
        const int sub = stage == CDDS_ITEMPREPAINT ? 0 : pCD->iSubItem;
        bool post = false;
        if (stage == CDDS_ITEMPREPAINT && IsOwnerDrawImage(item)) {
            CRect icon;
            GetItemRect(item, icon, LVIR_ICON);
            // Clipping out the icon keeps the control from painting it. The post-paint stage lifts
            // the clip and calls OnDrawItemImage. Details view returned earlier, so this path
            // serves the other views only.
            pDC->ExcludeClipRect(icon);
            post = true;
        }
        pCD->clrTextBk = OnGetCellBkColor(item, sub);
        pCD->clrText = OnGetCellTextColor(item, sub);
        if (m_bVisualManagerStyle && m_bVisualManagerSelection && vm && (GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED)) {
            const BOOL focused = IsFocused();
            // As in a native list, the selection of an unfocused list is coloured only with
            // LVS_SHOWSELALWAYS.
            if (focused || (GetStyle() & LVS_SHOWSELALWAYS)) {
                const COLORREF bk = vm->GetListCtrlItemBkColor(this, item);
                const COLORREF fg = vm->GetListCtrlItemTextColor(this, item);
                // A colour of -1 from the visual manager leaves the native highlight in place. In
                // details view without full row select, only column 0 takes the selection colours.
                if (bk != static_cast<COLORREF>(-1) && fg != static_cast<COLORREF>(-1) &&
                    (view != LV_VIEW_DETAILS || sub == 0 || (GetExtendedStyle() & LVS_EX_FULLROWSELECT))) {
                    // With this bit still set the control would paint its system highlight and
                    // ignore the colours assigned below.
                    pCD->nmcd.uItemState &= ~static_cast<UINT>(CDIS_SELECTED);
                    pCD->clrTextBk = bk;
                    pCD->clrText = fg;
                }
            }
        }
        // Only a cell that still has the plain list background is tinted, so a selected cell or
        // one coloured by an override keeps its own colour.
        if (sub == m_iSortedColumn && m_bMarkSortedColumn && pCD->clrTextBk == GetListBkColor())
            pCD->clrTextBk = GetSortedColumnColor();
        if (HFONT font = OnGetCellFont(item, sub, static_cast<DWORD_PTR>(pCD->nmcd.lItemlParam))) {
            m_hOldFont = static_cast<HFONT>(pDC->SelectObject(font));
            // CDRF_NEWFONT makes the control measure and draw with the selected font. The
            // post-paint request is needed to put the old font back into the DC.
            return CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT;
        }
        return post ? CDRF_NOTIFYPOSTPAINT : 0;
    }
    if (stage == CDDS_ITEMPOSTPAINT || stage == (CDDS_ITEMPOSTPAINT | CDDS_SUBITEM)) {
        if (stage == CDDS_ITEMPOSTPAINT && IsOwnerDrawImage(item)) {
            pDC->SelectClipRgn(nullptr);
            CRect icon;
            GetItemRect(item, icon, LVIR_ICON);
            OnDrawItemImage(pDC, item, icon);
        }
        if (m_hOldFont) {
            pDC->SelectObject(m_hOldFont);
            m_hOldFont = nullptr;
        }
        return 0;
    }
    return r;
}

BOOL CVizoListCtrl::EraseBackground(CDC* pDC)
{
    CVizoVisualManager* vm = CVizoVisualManager::GetActive();
    CRect client;
    GetClientRect(client);
    BOOL erased = FALSE;
    if (m_bVisualManagerStyle && vm && !(m_bSystemBackgroundWhenEnabled && IsWindowEnabled())) {
        pDC->FillRect(client, &vm->GetListCtrlBackgroundBrush(this));
        erased = TRUE;
    }
    if (m_iSortedColumn >= 0 && m_bMarkSortedColumn && m_wndHeader.GetSafeHwnd()) {
        CRect col;
        if (m_wndHeader.GetItemRect(m_iSortedColumn, col)) {
            // Header coordinates are mapped into the list's, so the tinted strip follows the
            // column when the list is scrolled sideways.
            m_wndHeader.MapWindowPoints(this, col);
            pDC->FillSolidRect(CRect(col.left, client.top, col.right, client.bottom), GetSortedColumnColor());
        }
    }
    return erased;
}

BOOL CVizoListCtrl::CreateInPlaceToolTip()
{
    if (HWND tips = reinterpret_cast<HWND>(SendMessage(LVM_GETTOOLTIPS)))
        ::SendMessageW(tips, TTM_ACTIVATE, FALSE, 0);
    // The current styles are read first and only the two tip bits removed, since this call
    // replaces the whole extended style.
    SetExtendedStyle(GetExtendedStyle() & ~kLabelTips);
    if (m_wndInPlaceToolTip.GetSafeHwnd())
        return TRUE;
    return m_wndInPlaceToolTip.Create(this);
}

namespace {
// How far the list view draws a label's text inside its cell, each side.
constexpr int kListLabelInset = 2;
} // namespace

void CVizoListCtrl::TrackToolTip(CPoint pt)
{
    if (GetCurrentView() == LV_VIEW_TILE || (GetExtendedStyle() & kNoToolTip) || !m_wndInPlaceToolTip.GetSafeHwnd())
        return;
    // After a tip has been shown, small movements around that point are ignored, which avoids
    // flicker. The value (-1, -1) means that no such point is held.
    if (m_ptLastToolTip != CPoint(-1, -1) && !CVizoGlobalUtils::IsBeyondDragThreshold(pt, m_ptLastToolTip))
        return;
    m_ptLastToolTip = CPoint(-1, -1);
    CRect client;
    GetClientRect(client);
    LVHITTESTINFO info{};
    info.pt = pt;
    if (!client.PtInRect(pt) || SubItemHitTest(&info) < 0 || !(info.flags & LVHT_ONITEMLABEL)) {
        m_wndInPlaceToolTip.Deactivate();
        return;
    }
    CRect label;
    if (!GetSubItemRect(info.iItem, info.iSubItem, LVIR_LABEL, label)) {
        m_wndInPlaceToolTip.Deactivate();
        return;
    }
    const CString text = GetItemText(info.iItem, info.iSubItem);
    if (text.IsEmpty()) {
        m_wndInPlaceToolTip.Deactivate();
        return;
    }
    const int view = GetCurrentView();
    // Only the icon views break labels over several lines, and LVS_NOLABELWRAP turns that off. A
    // wrapped label skips the one-line width test below.
    const BOOL wraps = (view == LV_VIEW_ICON || view == LV_VIEW_SMALLICON) && !(GetStyle() & LVS_NOLABELWRAP);
    // A one-line label the list drew whole gets no tip: whether it fits is
    // the list's question, with its own inset, not the tip's wider margins.
    if (!wraps && GetStringWidth(text) + 2 * kListLabelInset <= label.Width()) {
        m_wndInPlaceToolTip.Deactivate();
        return;
    }
    m_wndInPlaceToolTip.m_bMultiline = wraps;
    m_wndInPlaceToolTip.m_nTextMargin = CVizoGlobalUtils::ScaleByDPI(wraps ? 2 : 5);
    if (wraps)
        label.OffsetRect(-3, 2);
    else if (info.iSubItem == 0)
        label.OffsetRect(-4, 0);
    ClientToScreen(label);
    m_wndInPlaceToolTip.m_bVisualManagerStyle = m_bVisualManagerStyle;
    // The tip takes the list's font so that its text matches the label it covers.
    m_wndInPlaceToolTip.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetFont() ? GetFont()->GetSafeHandle() : nullptr));
    if (m_wndInPlaceToolTip.Track(label, text)) {
        // Capture keeps mouse messages coming to the list after the pointer has left it, so the
        // tip can still be tracked.
        SetCapture();
        m_ptLastToolTip = pt;
    }
}

BOOL CVizoListCtrl::PreTranslateMessage(MSG* pMsg)
{
    // The casts to short keep the sign: with the mouse captured, a position left of the list
    // arrives as 0xFFFB and must be read as -5.
    if (m_wndInPlaceToolTip.FilterOwnerMessage(pMsg, m_hWnd))
        TrackToolTip(CPoint(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam))));
    return CListCtrl::PreTranslateMessage(pMsg);
}

BOOL CVizoListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY) {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (hdr->code == NM_CUSTOMDRAW) {
            const LRESULT r = OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
            if (pResult)
                *pResult = r;
            return TRUE;
        }
        // With sorting on click switched off, the notification goes on to the base class instead
        // of being consumed here.
        if (hdr->code == LVN_COLUMNCLICK && m_bSortOnColumnClick) {
            OnColumnClick(reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem);
            if (pResult)
                *pResult = 0;
            return TRUE;
        }
    }
    return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CVizoListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == VIZOMSG_DOVO_ONSETCONTROLVMMODE) {
        m_bVisualManagerStyle = static_cast<BOOL>(wParam);
        ApplyVisualManagerStyle();
        return 0;
    }
    if (message == VIZOMSG_DOVO_CHANGEVISUALMANAGER) {
        if (m_bVisualManagerStyle) {
            SetBkColor(GetListBkColor());
            UpdateCheckBoxImages();
        }
        return 0;
    }
    switch (message) {
    case WM_CREATE: {
        m_bCreating = TRUE;
        const LRESULT r = TVizoInternalScrollBarWrapperWnd<CListCtrl>::WindowProc(message, wParam, lParam);
        m_bCreating = FALSE;
        // A result of -1 means creation failed and the window is going away, so there is nothing
        // to set up.
        if (r != -1)
            InitList();
        return r;
    }
    case WM_ERASEBKGND: {
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        if (!EraseBackground(pDC))
            return TVizoInternalScrollBarWrapperWnd<CListCtrl>::WindowProc(message, wParam, lParam);
        return TRUE;
    }
    case WM_ENABLE: {
        const LRESULT r = TVizoInternalScrollBarWrapperWnd<CListCtrl>::WindowProc(message, wParam, lParam);
        if (m_bVisualManagerStyle)
            UpdateCheckBoxImages();
        return r;
    }
    case LVM_SETIMAGELIST: {
        const LRESULT r = TVizoInternalScrollBarWrapperWnd<CListCtrl>::WindowProc(message, wParam, lParam);
        if (wParam == LVSIL_STATE && reinterpret_cast<HIMAGELIST>(lParam) != m_hCheckImages)
            m_bCustomStateImages = TRUE;
        return r;
    }
    case WM_STYLECHANGED:
    case LVM_SETVIEW:
        // The new view is not known until the base class has acted, so the cache is only
        // invalidated and GetCurrentView asks again later.
        m_nCurrentView = -1;
        return TVizoInternalScrollBarWrapperWnd<CListCtrl>::WindowProc(message, wParam, lParam);
    case WM_SIZE: {
        const LRESULT r = TVizoInternalScrollBarWrapperWnd<CListCtrl>::WindowProc(message, wParam, lParam);
        if (m_wndHeader.GetSafeHwnd())
            m_wndHeader.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return r;
    }
    case WM_SYSCOLORCHANGE: {
        const LRESULT r = TVizoInternalScrollBarWrapperWnd<CListCtrl>::WindowProc(message, wParam, lParam);
        UpdateSortedColumnColor();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return r;
    }
    case WM_MOUSEWHEEL:
        // The wheel moves the rows under the pointer, and a tip left open would cover the wrong
        // label.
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
    return TVizoInternalScrollBarWrapperWnd<CListCtrl>::WindowProc(message, wParam, lParam);
}
