#include "VizoListBox.h"
#include "VizoPropertyListCtrl.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoListBox, CListBox)
IMPLEMENT_DYNAMIC(CVizoCheckListBox, CVizoListBox)
IMPLEMENT_DYNAMIC(CVizoPropertyListCtrl, CWnd)

namespace {
// Room around the pin button and to the left of an item's text.
constexpr int kListPinMargin = 4;
constexpr int kListTextMargin = 3;
} // namespace

CVizoListBox::CVizoListBox() = default;
CVizoListBox::~CVizoListBox() = default;

void CVizoListBox::EnablePins(BOOL bEnable)
{
    m_bPins = bEnable;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
}

CVizoListBox::ItemRecord* CVizoListBox::Record(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_records.size()))
        return nullptr;
    return &m_records[static_cast<size_t>(nIndex)];
}

const CVizoListBox::ItemRecord* CVizoListBox::Record(int nIndex) const
{
    return const_cast<CVizoListBox*>(this)->Record(nIndex);
}

void CVizoListBox::SetItemDescription(int nIndex, LPCTSTR lpszDescription)
{
    if (ItemRecord* p = Record(nIndex))
        p->strDescription = lpszDescription != nullptr ? lpszDescription : L"";
}

CString CVizoListBox::GetItemDescription(int nIndex) const
{
    const ItemRecord* p = Record(nIndex);
    return p != nullptr ? p->strDescription : CString();
}

void CVizoListBox::SetItemPinned(int nIndex, BOOL bPinned, BOOL bRedraw)
{
    ItemRecord* p = Record(nIndex);
    if (p == nullptr || p->bSeparator)
        return;
    p->bPinned = bPinned;
    if (bRedraw)
        RedrawItem(nIndex);
}

BOOL CVizoListBox::IsItemPinned(int nIndex) const
{
    const ItemRecord* p = Record(nIndex);
    return p != nullptr && p->bPinned;
}

int CVizoListBox::AddSeparator()
{
    if (GetSafeHwnd() == nullptr)
        return LB_ERR;
    m_bAddingSeparator = TRUE;
    const int nIndex = AddString(L"");
    m_bAddingSeparator = FALSE;
    return nIndex;
}

BOOL CVizoListBox::IsSeparatorItem(int nIndex) const
{
    const ItemRecord* p = Record(nIndex);
    return p != nullptr && p->bSeparator;
}

void CVizoListBox::ClearItemRecords()
{
    for (ItemRecord& r : m_records)
        r = ItemRecord();
}

CRect CVizoListBox::GetPinRect(const CRect& rectItem) const
{
    if (!m_bPins)
        return CRect();
    CSize size(16, 16);
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        size = pVM->GetPinSize(TRUE);
    const int margin = CVizoGlobalUtils::ScaleByDPI(kListPinMargin);
    CRect rect(rectItem.right - size.cx - 2 * margin, rectItem.top, rectItem.right, rectItem.bottom);
    if (rect.left < rectItem.left)
        rect.left = rectItem.left;
    return rect;
}

int CVizoListBox::HitItem(CPoint point) const
{
    if (GetSafeHwnd() == nullptr || GetCount() <= 0)
        return -1;
    BOOL bOutside = TRUE;
    const int nIndex = static_cast<int>(ItemFromPoint(point, bOutside));
    if (bOutside || nIndex < 0 || nIndex >= GetCount())
        return -1;
    return nIndex;
}

void CVizoListBox::RedrawItem(int nIndex)
{
    if (GetSafeHwnd() == nullptr || nIndex < 0 || nIndex >= GetCount())
        return;
    CRect rect;
    if (GetItemRect(nIndex, rect) != LB_ERR)
        InvalidateRect(rect);
}

void CVizoListBox::OnClickPin(int nIndex)
{
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr)
        pOwner = GetParent();
    if (pOwner != nullptr && VIZOMSG_DOVO_ON_CLICK_LISTBOX_PIN != 0)
        pOwner->SendMessage(VIZOMSG_DOVO_ON_CLICK_LISTBOX_PIN, static_cast<WPARAM>(GetDlgCtrlID()),
                            static_cast<LPARAM>(nIndex));
}

void CVizoListBox::OnDrawItemContent(CDC* pDC, CRect rect, int nIndex)
{
    if (pDC == nullptr)
        return;
    CString str;
    GetText(nIndex, str);
    rect.DeflateRect(CVizoGlobalUtils::ScaleByDPI(kListTextMargin), 0);
    pDC->DrawText(str, rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void CVizoListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS == nullptr)
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const int nIndex = static_cast<int>(lpDIS->itemID);
    CRect rect(lpDIS->rcItem);
    if (pDC == nullptr || nIndex < 0 || nIndex >= GetCount())
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CVizoGlobalData& gd = VIZOGetGlobalData();

    if (IsSeparatorItem(nIndex)) {
        pDC->FillRect(rect, &gd.m_brWindow);
        const int y = (rect.top + rect.bottom) / 2;
        pDC->FillSolidRect(rect.left + 2, y, rect.Width() - 4, 1, gd.m_clrBtnShadow);
        return;
    }

    const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    const BOOL bFocused = (lpDIS->itemState & ODS_FOCUS) != 0;
    const BOOL bHot = nIndex == m_nHighlightedItem;
    COLORREF clrText = gd.m_clrWindowText;
    if (pVM != nullptr) {
        clrText = pVM->OnFillListBoxItem(pDC, this, nIndex, rect, bHot, bSelected);
        if (bSelected || bFocused) {
            const COLORREF clr = pVM->OnHighlightListBoxItem(pDC, this, nIndex, rect, bFocused && !IsBackstageMode(), bSelected);
            if (clr != static_cast<COLORREF>(-1))
                clrText = clr;
        }
    } else {
        pDC->FillSolidRect(rect, bSelected ? gd.m_clrHilite : gd.m_clrWindow);
        if (bSelected)
            clrText = gd.m_clrTextHilite;
    }
    if (clrText == static_cast<COLORREF>(-1))
        clrText = gd.m_clrWindowText;

    CRect rectContent = rect;
    const CRect rectPin = GetPinRect(rect);
    if (!rectPin.IsRectEmpty())
        rectContent.right = rectPin.left;

    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(GetFont() != nullptr ? GetFont() : &gd.m_fontRegular);
    OnDrawItemContent(pDC, rectContent, nIndex);
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);

    // A pinned item always shows its pin; others only while hot or selected.
    if (!rectPin.IsRectEmpty() && pVM != nullptr && (IsItemPinned(nIndex) || bHot || bSelected))
        pVM->OnDrawPin(pDC, rectPin, IsItemPinned(nIndex), TRUE, FALSE);
}

void CVizoListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    if (lpMIS == nullptr)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    int cy = gd.m_nTextHeightHorz > 0 ? gd.m_nTextHeightHorz : 16;
    if (m_bItemHeightByTheme)
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
            cy += pVM->GetListBoxItemExtraHeight(this);
    lpMIS->itemHeight = static_cast<UINT>(cy);
}

LRESULT CVizoListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != 0 && message == VIZOMSG_DOVO_ONSETCONTROBACKSTAGEMMODE) {
        m_bBackstageMode = TRUE;
        return 0;
    }
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        const LRESULT r = CListBox::WindowProc(message, wParam, lParam);
        if (r >= 0) {
            ItemRecord rec;
            rec.bSeparator = m_bAddingSeparator;
            const size_t at = std::min(static_cast<size_t>(r), m_records.size());
            m_records.insert(m_records.begin() + static_cast<std::ptrdiff_t>(at), rec);
        }
        return r;
    }
    case LB_DELETESTRING: {
        const LRESULT r = CListBox::WindowProc(message, wParam, lParam);
        const size_t at = static_cast<size_t>(wParam);
        if (r >= 0 && at < m_records.size())
            m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(at));
        m_nHighlightedItem = -1;
        m_nPressedItem = -1;
        return r;
    }
    case LB_RESETCONTENT:
        m_records.clear();
        m_nHighlightedItem = -1;
        m_nPressedItem = -1;
        return CListBox::WindowProc(message, wParam, lParam);
    case LB_SETCURSEL:
        // A separator is never the current item.
        if (IsSeparatorItem(static_cast<int>(wParam)))
            return LB_ERR;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        const int nIndex = HitItem(pt);
        if (nIndex >= 0 && IsSeparatorItem(nIndex))
            return 0;
        m_nPressedItem = nIndex;
        m_bPressedOnPin = FALSE;
        if (nIndex >= 0 && m_bPins) {
            CRect rectItem;
            GetItemRect(nIndex, rectItem);
            if (GetPinRect(rectItem).PtInRect(pt)) {
                // The pin takes the press: no selection change.
                m_bPressedOnPin = TRUE;
                SetFocus();
                SetCapture();
                RedrawItem(nIndex);
                return 0;
            }
        }
        break;
    }
    case WM_LBUTTONUP: {
        const int nPressed = m_nPressedItem;
        const BOOL bOnPin = m_bPressedOnPin;
        m_nPressedItem = -1;
        m_bPressedOnPin = FALSE;
        const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (bOnPin) {
            if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
            CRect rectItem;
            if (nPressed >= 0 && GetItemRect(nPressed, rectItem) != LB_ERR && HitItem(pt) == nPressed &&
                GetPinRect(rectItem).PtInRect(pt))
                OnClickPin(nPressed);
            return 0;
        }
        const LRESULT r = CListBox::WindowProc(message, wParam, lParam);
        if (nPressed >= 0 && HitItem(pt) == nPressed && ::IsWindow(m_hWnd))
            OnClickItem(nPressed);
        return r;
    }
    case WM_MOUSEMOVE: {
        const int nHot = HitItem(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        if (nHot != m_nHighlightedItem) {
            RedrawItem(m_nHighlightedItem);
            m_nHighlightedItem = nHot;
            RedrawItem(nHot);
        }
        if (!m_bTrackingLeave) {
            TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
            m_bTrackingLeave = ::TrackMouseEvent(&tme);
        }
        break;
    }
    case WM_MOUSELEAVE:
        m_bTrackingLeave = FALSE;
        RedrawItem(m_nHighlightedItem);
        m_nHighlightedItem = -1;
        break;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN && OnReturnKey())
            return 0;
        break;
    case WM_GETDLGCODE: {
        LRESULT r = CListBox::WindowProc(message, wParam, lParam);
        const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
        if (pMsg != nullptr && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
            r |= DLGC_WANTMESSAGE;
        return r;
    }
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
        if (m_bPressedOnPin && message == WM_CANCELMODE && ::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        if (message == WM_CANCELMODE || reinterpret_cast<HWND>(lParam) != m_hWnd) {
            m_nPressedItem = -1;
            m_bPressedOnPin = FALSE;
        }
        break;
    default:
        break;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}
