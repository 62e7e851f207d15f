/*
 * Extends the standard list box with per-item extras such as captions, pins, badges, icons and
 * tooltips. In an owner-draw list the extras live in a heap record whose pointer sits in the
 * platform's item data, with the owner's own value kept inside the record. m_records holds the
 * live records, and WindowProc translates item data so that callers see their own values.
 * WindowProc also routes input: the platform usually acts first, then the code moves the selection
 * off captions and repaints. CWnd::DefWindowProc is called directly where that translation and
 * filtering must be bypassed.
 */
#include "VizoListBox.h"
#include "VizoListBoxCore.h"
#include "VizoPropertyListCtrl.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolTipCtrl.h"
#include "VizoTooltipManager.h"
#include "VizoTrackMouse.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "ImageList.h"
#include "ToolTipDefs.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoListBox, CListBox)
IMPLEMENT_DYNAMIC(CVizoPropertyListCtrl, CWnd)

CVizoListBoxItemRecord::~CVizoListBoxItemRecord()
{
    // The record owns both icon handles, so deleting the record is what frees them.
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    if (m_hGrayIcon != nullptr)
        ::DestroyIcon(m_hGrayIcon);
}

namespace {

// Tooltip kind of list boxes (the tooltip manager's list-box slot).
constexpr UINT kListBoxToolTipType = 0x2000;

bool IsMultiSelStyle(DWORD dwStyle)
{
    return (dwStyle & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

} // namespace

CVizoListBox::CVizoListBox()
{
    m_bVisualManagerStyle = VIZOGetGlobalData().m_bDefaultVisualManagerStyle;
}

CVizoListBox::~CVizoListBox()
{
    CVizoTooltipManager::DeleteToolTip(m_pToolTip);
    // A window still alive here is destroyed by the base without reaching
    // WM_DESTROY above: its records go now.
    for (CVizoListBoxItemRecord* p : m_records)
        delete p;
    m_records.clear();
}

// Answers the list box bits from a cache keyed by window handle. WindowProc clears m_hStyleOf on
// WM_STYLECHANGED and WM_NCDESTROY, which makes the next call read the style again. Only the low
// word is kept, so window bits such as WS_VISIBLE cannot be tested on the result.
DWORD CVizoListBox::GetListStyle() const
{
    if (GetSafeHwnd() == nullptr)
        return 0;
    // Nearly every item query asks; the list box bits change only through
    // SetWindowLongPtr, which sends WM_STYLECHANGED (the window system
    // itself only ever changes the high word).
    if (m_hStyleOf != m_hWnd) {
        m_dwListStyle = LOWORD(::GetWindowLongPtrW(m_hWnd, GWL_STYLE));
        m_hStyleOf = m_hWnd;
    }
    return m_dwListStyle;
}

BOOL CVizoListBox::IsOwnerDraw() const
{
    return (GetListStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

// ---- records ----

CVizoListBoxItemRecord* CVizoListBox::FindItemRecord(int nIndex) const
{
    if (!IsOwnerDraw())
        return nullptr;
    // Asks the platform directly: GetItemData would pass through WindowProc, which replaces the
    // record pointer with the owner's value. An index out of range comes back as LB_ERR, so
    // callers need not check it first.
    const LRESULT raw = const_cast<CVizoListBox*>(this)->CWnd::DefWindowProc(LB_GETITEMDATA, static_cast<WPARAM>(nIndex), 0);
    if (raw == LB_ERR || raw == 0)
        return nullptr;
    auto* p = reinterpret_cast<CVizoListBoxItemRecord*>(raw);
    // Only our own records: a value stored before the list was subclassed
    // is never taken for one.
    return m_records.count(p) != 0 ? p : nullptr;
}

// Like FindItemRecord, but makes a record when the item has none. Setters use this one; getters
// use FindItemRecord and fall back to defaults, so reading allocates nothing. The answer is null
// for a list that is not owner-drawn, a bad index or a failed store, and the setters then do
// nothing.
CVizoListBoxItemRecord* CVizoListBox::GetItemRecord(int nIndex)
{
    if (!IsOwnerDraw() || nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    if (CVizoListBoxItemRecord* p = FindItemRecord(nIndex))
        return p;
    const LRESULT raw = CWnd::DefWindowProc(LB_GETITEMDATA, static_cast<WPARAM>(nIndex), 0);
    if (raw == LB_ERR)
        return nullptr;
    auto* p = new CVizoListBoxItemRecord;
    // The value found on the item moves into the record before the pointer takes its place, so
    // LB_GETITEMDATA goes on answering the same value.
    p->m_dwData = static_cast<DWORD_PTR>(raw);
    if (CWnd::DefWindowProc(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(p)) == LB_ERR) {
        delete p;
        return nullptr;
    }
    m_records.insert(p);
    return p;
}

// Frees one record and lowers the icon and caption counts it took part in. A pointer that is not
// in m_records is left alone. The item itself is not touched, so the caller must first have put
// the owner's value back in place of the pointer.
void CVizoListBox::ForgetRecord(CVizoListBoxItemRecord* p)
{
    if (p == nullptr || m_records.erase(p) == 0)
        return;
    if (p->m_hIcon != nullptr)
        --m_nIcons;
    if (p->m_bCaption)
        --m_nCaptions;
    delete p;
}

void CVizoListBox::DestroyRecord(int nIndex)
{
    CVizoListBoxItemRecord* p = FindItemRecord(nIndex);
    if (p == nullptr)
        return;
    // The platform's delete processing then sees the owner's own value.
    CWnd::DefWindowProc(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(p->m_dwData));
    ForgetRecord(p);
}

void CVizoListBox::DestroyAllRecords()
{
    // Each item gets its owner's value back while the items still exist, so later delete
    // processing does not meet a freed pointer. The loop after this block frees records that no
    // item led to.
    if (GetSafeHwnd() != nullptr) {
        const int nCount = static_cast<int>(CWnd::DefWindowProc(LB_GETCOUNT, 0, 0));
        for (int i = 0; i < nCount; ++i)
            DestroyRecord(i);
    }
    for (CVizoListBoxItemRecord* p : m_records)
        delete p;
    m_records.clear();
    m_nIcons = 0;
    m_nCaptions = 0;
}

// Handles an item that the platform is removing. If the item still carries a record, the structure
// is changed to hold the owner's value before the base class sees it, and the record is freed.
// After DestroyRecord the item holds the owner's value already, and the lookup finds nothing to
// do.
void CVizoListBox::DeleteItem(LPDELETEITEMSTRUCT lpDIS)
{
    if (lpDIS != nullptr) {
        if (static_cast<int>(lpDIS->itemID) == m_nBoldItem)
            m_nBoldItem = -1;
        auto* p = reinterpret_cast<CVizoListBoxItemRecord*>(lpDIS->itemData);
        if (lpDIS->itemData != 0 && m_records.count(p) != 0) {
            lpDIS->itemData = p->m_dwData;
            ForgetRecord(p);
        }
    }
    CListBox::DeleteItem(lpDIS);
}

// Answers TRUE when items, records and cached counts agree; otherwise FALSE, with the first
// mismatch named in pstrWhy if that is given. Together the checks prove that each record belongs
// to exactly one item: the pass mark catches a record met twice, and comparing nSeen with the
// set's size catches one that no item holds.
BOOL CVizoListBox::CheckInvariants(CString* pstrWhy) const
{
    auto fail = [&](LPCTSTR psz) {
        if (pstrWhy != nullptr)
            *pstrWhy = psz;
        return FALSE;
    };
    if (GetSafeHwnd() == nullptr)
        return m_records.empty() ? TRUE : fail(L"records without a window");
    const int nCount = GetCount();
    if (m_nBoldItem < -1 || m_nBoldItem >= nCount)
        return fail(L"bold index outside the items");
    // Only our own records are ever found on an item, so without records
    // there is nothing to walk.
    if (m_records.empty())
        return m_nIcons == 0 && m_nCaptions == 0 ? TRUE : fail(L"icon or caption count without records");
    // The fuzzer runs this after every step: a pass mark on each record
    // finds one shared by two items without allocating a set.
    const unsigned nPass = ++m_nInvariantPass;
    const DWORD dwStyle = GetListStyle();
    // A list without selection (LBS_NOSEL) only has a caret, which keys may
    // put anywhere.
    const bool bCheckSel = !(dwStyle & LBS_NOSEL);
    const bool bMulti = IsMultiSelStyle(dwStyle);
    // One lookup serves the whole walk in a single-selection list; with multiple selection each
    // caption is asked through GetSel instead. LB_ERR equals no item index, so an empty selection
    // matches nothing.
    const int nCur = bCheckSel && !bMulti ? CurrentSelection() : LB_ERR;
    std::size_t nSeen = 0;
    int nIcons = 0, nCaptions = 0;
    for (int i = 0; i < nCount; ++i) {
        const CVizoListBoxItemRecord* p = FindItemRecord(i);
        if (p == nullptr)
            continue;
        if (p->m_nInvariantPass == nPass)
            return fail(L"a record shared by two items");
        p->m_nInvariantPass = nPass;
        ++nSeen;
        nIcons += p->m_hIcon != nullptr ? 1 : 0;
        if (p->m_bCaption) {
            ++nCaptions;
            if (bCheckSel && (bMulti ? GetSel(i) > 0 : i == nCur))
                return fail(L"a caption is selected");
        }
    }
    if (nSeen != m_records.size())
        return fail(L"a record without an item");
    if (nIcons != m_nIcons)
        return fail(L"icon count differs from the records with an icon");
    if (nCaptions != m_nCaptions)
        return fail(L"caption count differs from the caption records");
    return TRUE;
}

// ---- captions ----

int CVizoListBox::AddCaption(LPCTSTR lpszCaption)
{
    // A caption is marked in its record, and only owner-draw lists have records, so other lists
    // are refused, as are multi-column ones.
    if (GetSafeHwnd() == nullptr || BlocksCaptions() || m_bMultiColumn || !IsOwnerDraw())
        return LB_ERR;
    const BOOL bStrings = (GetListStyle() & LBS_HASSTRINGS) != 0;
    // The flag and the text hold only while LB_ADDSTRING runs, so that code called back during the
    // add can tell a caption from an ordinary item before its record is marked.
    m_bAddingCaption = TRUE;
    m_strAddingCaption = bStrings && lpszCaption != nullptr ? lpszCaption : L"";
    // The index has to come from the reply, because a sorted list may place the caption anywhere.
    // The message goes through WindowProc, so OnAddOrInsert also adjusts the bold, hot and pressed
    // items.
    const int nIndex = static_cast<int>(
        SendMessage(LB_ADDSTRING, 0, bStrings ? reinterpret_cast<LPARAM>(lpszCaption != nullptr ? lpszCaption : L"") : 0));
    if (nIndex >= 0) {
        if (CVizoListBoxItemRecord* p = GetItemRecord(nIndex)) {
            p->m_bCaption = 1;
            ++m_nCaptions;
        }
    }
    m_bAddingCaption = FALSE;
    m_strAddingCaption.Empty();
    m_strAddingCaption.FreeExtra();
    return nIndex;
}

// The count is tested first, so lists without captions skip the platform query. It must therefore
// change together with m_bCaption, or a caption would pass for an ordinary item.
BOOL CVizoListBox::IsCaptionItem(int nIndex) const
{
    if (m_nCaptions <= 0)
        return FALSE;
    const CVizoListBoxItemRecord* p = FindItemRecord(nIndex);
    return p != nullptr && p->m_bCaption;
}

// A separator is a caption with no text to show: either the list stores no strings, or this item's
// string is empty.
BOOL CVizoListBox::IsSeparatorItem(int nIndex) const
{
    if (!IsCaptionItem(nIndex))
        return FALSE;
    return (GetListStyle() & LBS_HASSTRINGS) == 0 || GetTextLen(nIndex) <= 0;
}

BOOL CVizoListBox::IsSelectable(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() && !IsCaptionItem(nIndex);
}

// In a single-selection list the caret usually stands on the selected item, so that item is tried
// first and GetCurSel, which has to search, is the fallback. With multiple selection GetCurSel
// answers the item that has the focus.
int CVizoListBox::CurrentSelection() const
{
    if (GetSafeHwnd() == nullptr)
        return LB_ERR;
    if (!IsMultiSelStyle(GetListStyle())) {
        const int nCaret = GetCaretIndex();
        if (nCaret >= 0 && GetSel(nCaret) > 0)
            return nCaret;
    }
    return GetCurSel();
}

// GetSelCount answers LB_ERR for a single-selection list, which then yields one index or none.
// Otherwise the vector is sized from the count and cut to what GetSelItems copied, an error giving
// an empty result. It is a snapshot, so callers may change the selection while they loop over it.
std::vector<int> CVizoListBox::SelectedItems() const
{
    std::vector<int> ar;
    if (GetSafeHwnd() == nullptr)
        return ar;
    const int nSelCount = GetSelCount();
    if (nSelCount == LB_ERR || (GetListStyle() & LBS_NOSEL)) {
        const int nCur = CurrentSelection();
        if (nCur >= 0)
            ar.push_back(nCur);
        return ar;
    }
    if (nSelCount > 0) {
        ar.resize(static_cast<size_t>(nSelCount));
        const int n = GetSelItems(nSelCount, ar.data());
        ar.resize(static_cast<size_t>(std::max(0, n)));
    }
    return ar;
}

// Takes the selection off captions after the platform has moved it. It bypasses WindowProc, whose
// LB_SETSEL case would call this method again. A single-selection list ends with nothing selected,
// so a caller that wants the earlier item back restores it first, as the WM_MOUSEMOVE case does.
void CVizoListBox::DeselectCaptions()
{
    if (m_nCaptions <= 0 || GetSafeHwnd() == nullptr)
        return;
    if (!IsMultiSelStyle(GetListStyle())) {
        const int nCur = CurrentSelection();
        if (nCur >= 0 && IsCaptionItem(nCur))
            CWnd::DefWindowProc(LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        return;
    }
    for (int i : SelectedItems())
        if (IsCaptionItem(i))
            CWnd::DefWindowProc(LB_SETSEL, FALSE, i);
}

// ---- attributes ----

void CVizoListBox::EnableItem(int nIndex, BOOL bEnable, BOOL bRedraw)
{
    if (CVizoListBoxItemRecord* p = GetItemRecord(nIndex)) {
        p->m_bEnabled = bEnable ? 1 : 0;
        if (bRedraw)
            RedrawItem(nIndex);
    }
}

// An item without a record counts as enabled.
BOOL CVizoListBox::IsEnabled(int nIndex) const
{
    const CVizoListBoxItemRecord* p = FindItemRecord(nIndex);
    return p == nullptr || p->m_bEnabled;
}

void CVizoListBox::EnableItemCheck(int nIndex, BOOL bEnable, BOOL bRedraw)
{
    if (CVizoListBoxItemRecord* p = GetItemRecord(nIndex)) {
        p->m_bCheckEnabled = bEnable ? 1 : 0;
        if (bRedraw)
            RedrawItem(nIndex);
    }
}

// Stores a copy of the icon, so the caller keeps its own handle, while the returned handle belongs
// to the record and must not be destroyed outside. Null just removes the icon. m_nIcons rises only
// when the copy succeeded, because CheckInvariants compares it with the records that hold an icon.
HICON CVizoListBox::SetItemIcon(int nIndex, HICON hIcon)
{
    CVizoListBoxItemRecord* p = GetItemRecord(nIndex);
    if (p == nullptr)
        return nullptr;
    if (p->m_hIcon != nullptr) {
        ::DestroyIcon(p->m_hIcon);
        p->m_hIcon = nullptr;
        --m_nIcons;
    }
    if (p->m_hGrayIcon != nullptr) {
        ::DestroyIcon(p->m_hGrayIcon);
        p->m_hGrayIcon = nullptr;
    }
    if (hIcon != nullptr) {
        p->m_hIcon = ::CopyIcon(hIcon);
        if (p->m_hIcon != nullptr)
            ++m_nIcons;
    }
    return p->m_hIcon;
}

HICON CVizoListBox::GetItemIcon(int nIndex) const
{
    const CVizoListBoxItemRecord* p = FindItemRecord(nIndex);
    return p != nullptr ? p->m_hIcon : nullptr;
}

void CVizoListBox::SetItemImage(int nIndex, int nImage)
{
    if (CVizoListBoxItemRecord* p = GetItemRecord(nIndex))
        p->m_nImage = nImage;
}

int CVizoListBox::GetItemImage(int nIndex) const
{
    const CVizoListBoxItemRecord* p = FindItemRecord(nIndex);
    return p != nullptr ? p->m_nImage : -1;
}

// The item's own icon decides first. If the image list gives no size but some item has an icon,
// items without one report the small icon size too; otherwise the image list's size is used, which
// is 0 by 0 without a list.
CSize CVizoListBox::GetItemImageSize(int nIndex) const
{
    if (HICON hIcon = GetItemIcon(nIndex)) {
        const SIZE size = CVizoGlobalUtils::GetIconSize(hIcon);
        return CSize(size.cx, size.cy);
    }
    if ((m_sizeImage.cx == 0 || m_sizeImage.cy == 0) && m_nIcons > 0) {
        const CVizoGlobalData& gd = VIZOGetGlobalData();
        return CSize(gd.m_sizeSmallIconCx, gd.m_sizeSmallIconCy);
    }
    return m_sizeImage;
}

void CVizoListBox::SetItemPinned(int nIndex, BOOL bPinned, BOOL bRedraw)
{
    if (IsCaptionItem(nIndex))
        return;
    if (CVizoListBoxItemRecord* p = GetItemRecord(nIndex)) {
        p->m_bPinned = bPinned ? 1 : 0;
        if (bRedraw)
            RedrawItem(nIndex);
    }
}

BOOL CVizoListBox::IsItemPinned(int nIndex) const
{
    const CVizoListBoxItemRecord* p = FindItemRecord(nIndex);
    return p != nullptr && p->m_bPinned;
}

// Uses FindItemRecord so that clearing creates no records, and does not repaint.
void CVizoListBox::ResetPins()
{
    const int nCount = GetSafeHwnd() != nullptr ? GetCount() : 0;
    for (int i = 0; i < nCount; ++i)
        if (CVizoListBoxItemRecord* p = FindItemRecord(i))
            p->m_bPinned = 0;
}

void CVizoListBox::EnablePins(BOOL bEnable)
{
    m_bPins = bEnable;
    RedrawAll();
}

// A negative count leaves the old badge as it is. Zero is stored like any other count and is also
// what GetItemBadgeCount answers for an item without a record.
void CVizoListBox::SetItemBadge(int nIndex, int nCount, COLORREF clr, BOOL bRedraw)
{
    if (nCount < 0 || IsCaptionItem(nIndex))
        return;
    if (CVizoListBoxItemRecord* p = GetItemRecord(nIndex)) {
        p->m_nBadgeCount = nCount;
        p->m_clrBadge = clr;
        if (bRedraw)
            RedrawItem(nIndex);
    }
}

int CVizoListBox::GetItemBadgeCount(int nIndex) const
{
    const CVizoListBoxItemRecord* p = FindItemRecord(nIndex);
    return p != nullptr ? p->m_nBadgeCount : 0;
}

COLORREF CVizoListBox::GetItemBadgeColor(int nIndex) const
{
    const CVizoListBoxItemRecord* p = FindItemRecord(nIndex);
    return p != nullptr ? p->m_clrBadge : 0xFF000000;
}

void CVizoListBox::SetItemColorBar(int nIndex, COLORREF clr)
{
    if (CVizoListBoxItemRecord* p = GetItemRecord(nIndex))
        p->m_clrBar = clr;
}

COLORREF CVizoListBox::GetItemColorBar(int nIndex) const
{
    const CVizoListBoxItemRecord* p = FindItemRecord(nIndex);
    return p != nullptr ? p->m_clrBar : static_cast<COLORREF>(-1);
}

void CVizoListBox::SetItemIndent(int nIndex, int nIndent)
{
    if (CVizoListBoxItemRecord* p = GetItemRecord(nIndex))
        p->m_nIndent = std::max(0, nIndent);
}

int CVizoListBox::GetItemIndent(int nIndex) const
{
    const CVizoListBoxItemRecord* p = FindItemRecord(nIndex);
    return p != nullptr ? p->m_nIndent : 0;
}

void CVizoListBox::SetItemRadio(int nIndex, BOOL bRadio)
{
    if (CVizoListBoxItemRecord* p = GetItemRecord(nIndex))
        p->m_bRadio = bRadio ? 1 : 0;
}

void CVizoListBox::SetItemDescription(int nIndex, LPCTSTR lpszDescription)
{
    if (CVizoListBoxItemRecord* p = GetItemRecord(nIndex))
        p->m_strDescription = lpszDescription != nullptr ? lpszDescription : L"";
}

// The pointer leads into the record's string, so it lasts only until the description changes or
// the record is freed. Null means there is no record; a record without a description gives an
// empty string. The two tooltip getters answer null in both cases.
LPCTSTR CVizoListBox::GetItemDescription(int nIndex) const
{
    const CVizoListBoxItemRecord* p = FindItemRecord(nIndex);
    return p != nullptr ? static_cast<LPCTSTR>(p->m_strDescription) : nullptr;
}

void CVizoListBox::SetItemToolTip(int nIndex, LPCTSTR lpszToolTip, LPCTSTR lpszDescription)
{
    CVizoListBoxItemRecord* p = GetItemRecord(nIndex);
    if (p == nullptr)
        return;
    p->m_strToolTip = lpszToolTip != nullptr ? lpszToolTip : L"";
    p->m_strToolTipDescription = lpszDescription != nullptr ? lpszDescription : L"";
    // Tools are registered only for items that have a tooltip text, so a changed text can mean a
    // tool more or fewer.
    RebuildToolTips();
}

LPCTSTR CVizoListBox::GetItemToolTip(int nIndex) const
{
    const CVizoListBoxItemRecord* p = FindItemRecord(nIndex);
    return p != nullptr && !p->m_strToolTip.IsEmpty() ? static_cast<LPCTSTR>(p->m_strToolTip) : nullptr;
}

LPCTSTR CVizoListBox::GetItemToolTipDescription(int nIndex) const
{
    const CVizoListBoxItemRecord* p = FindItemRecord(nIndex);
    return p != nullptr && !p->m_strToolTipDescription.IsEmpty() ? static_cast<LPCTSTR>(p->m_strToolTipDescription)
                                                                 : nullptr;
}

// Keeps the caller's handle without copying it, so the image list must stay alive while the list
// box uses it. The old images are dropped first; a null handle stops there, and FALSE then means
// that the images were removed.
BOOL CVizoListBox::SetImageList(HIMAGELIST hImageList, int nVertMargin)
{
    m_hImageList = nullptr;
    m_ImageStrip.Clear();
    m_ImageGray.Clear();
    m_sizeImage = CSize(0, 0);
    if (hImageList == nullptr)
        return FALSE;
    IMAGEINFO info{};
    if (ImageList_GetImageInfo(hImageList, 0, &info))
        m_sizeImage = CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
    m_hImageList = hImageList;
    CImageList list;
    // The local object only borrows the handle: without the Detach below, its destructor would
    // destroy the caller's image list.
    list.Attach(hImageList);
    m_ImageGray.CreateFromImageList(list);
    list.Detach();
    m_ImageGray.ConvertToGrayScale(1.0);
    // Here the row height can only grow: a height of 18 with a 16 pixel image and a margin of 3
    // gives max(18, 22) = 22.
    if ((GetListStyle() & (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS)) == (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS))
        SetItemHeight(0, static_cast<UINT>(std::max(GetItemHeight(0), static_cast<int>(m_sizeImage.cy) + 2 * nVertMargin)));
    return TRUE;
}

void CVizoListBox::EnableHighlightHotItem(BOOL bEnable)
{
    // OnWindowReady repeats this rule, as the highlight may be enabled before the window's style
    // has been read.
    m_bHighlightHotItem = bEnable && !m_bMultiColumn;
}

int CVizoListBox::GetColorBarWidth() const
{
    if (!m_bColorBars)
        return 0;
    return m_nColorBarWidth > 0 ? m_nColorBarWidth : CVizoGlobalUtils::ScaleByDPI(6);
}

BOOL CVizoListBox::IsInternalScrollBarThemed()
{
    return (VIZOGetGlobalData().m_dwControlScrollMask & 0x08) != 0 && m_bVisualManagerStyle;
}

// Paints before it returns, so drawing code runs inside this call. A negative or outdated index is
// ignored, which lets callers pass -1 for no item.
void CVizoListBox::RedrawItem(int nIndex)
{
    if (GetSafeHwnd() == nullptr || nIndex < 0 || nIndex >= GetCount())
        return;
    CRect rect;
    if (GetItemRect(nIndex, rect) != LB_ERR)
        RedrawWindow(rect, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CVizoListBox::RedrawAll()
{
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

// ---- hit testing ----

int CVizoListBox::HitTest(CPoint pt, BOOL* pbPin, BOOL* pbCheck)
{
    // The flags are cleared before the early returns, so callers can read them after a miss. A
    // caption gives -1 just like empty space. A disabled item is still hit, but neither its pin
    // nor its check box is reported.
    if (pbPin != nullptr)
        *pbPin = FALSE;
    if (pbCheck != nullptr)
        *pbCheck = FALSE;
    const DWORD dwStyle = GetListStyle();
    if (GetSafeHwnd() == nullptr || (dwStyle & LBS_NOSEL))
        return -1;
    CRect rectClient;
    GetClientRect(rectClient);
    const int nCount = GetCount();
    const int nTop = GetTopIndex();
    int nHit = -1;
    CRect rectItem;
    for (int i = std::max(0, nTop - 1); i < nCount; ++i) {
        if (GetItemRect(i, rectItem) == LB_ERR)
            break;
        // Items below the client area cannot contain the point, so the walk ends at the visible
        // part of a long list.
        if (rectItem.top > rectClient.bottom)
            break;
        if (rectItem.PtInRect(pt)) {
            nHit = i;
            break;
        }
    }
    if (nHit < 0 || IsCaptionItem(nHit))
        return -1;
    const int nExtent = GetHorizontalExtent();
    const int nScroll = nExtent > 0 ? GetScrollPos(SB_HORZ) : 0;
    if (pbPin != nullptr && m_bPins && IsEnabled(nHit)) {
        *pbPin = pt.x + nScroll > GetPinRect(rectItem).left;
    }
    if (pbCheck != nullptr && m_bCheckBoxes && IsEnabled(nHit) && IsCheckEnabled(nHit)) {
        CRect rect = rectItem;
        rect.left += GetColorBarWidth();
        // Scrolling moves the content left and is taken off the indent: an indent of 20 with a
        // scroll of 50 gives -30, so the check box is looked for left of the item's edge.
        const int nIndent = GetItemIndent(nHit) - nScroll;
        if (::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) & WS_EX_RIGHT)
            rect.right -= nIndent;
        else
            rect.left += nIndent;
        if (pt.x < rect.left + rectItem.Height()) {
            CRect rectCheck = GetCheckBoxRect(rect);
            rectCheck.DeflateRect(1, 1);
            *pbCheck = rectCheck.PtInRect(pt);
        }
    }
    return nHit;
}

// Answers the strip at the item's right end, at full item height. For an item from 0 to 200, a 16
// pixel pin and an unscaled margin of 10, the strip starts at 174. In an item narrower than that
// it covers the whole item.
CRect CVizoListBox::GetPinRect(const CRect& rectItem) const
{
    if (!m_bPins)
        return CRect();
    CSize sizePin(16, 16);
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        sizePin = pVM->GetPinSize(TRUE);
    CRect rect = rectItem;
    rect.left = std::max<LONG>(rectItem.left, rectItem.right - sizePin.cx - CVizoGlobalUtils::ScaleByDPI(10));
    return rect;
}

CRect CVizoListBox::GetCheckBoxRect(const CRect& rectItem) const
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CSize size(13, 13);
    // The qualified call skips overrides: without the visual manager style the base class's size
    // applies, whatever manager is active.
    if (pVM != nullptr)
        size = m_bVisualManagerStyle ? pVM->GetCheckBoxSize() : pVM->CVizoVisualManager::GetCheckBoxSize();
    const int nText = m_nTextHeight > 0 ? m_nTextHeight : VIZOGetGlobalData().m_nTextHeightHorz;
    return CVizoListBoxCore::CheckBoxRect(rectItem, size, m_nDescriptionRows, nText);
}

// ---- notifications to the owner ----

void CVizoListBox::OnClickPin(int nIndex)
{
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr)
        pOwner = GetParent();
    // An id of 0 would mean that the message was not registered. The send is synchronous and the
    // handler may destroy this list, so OnKeyDown tests the window again after this call.
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr && VIZOMSG_DOVO_ON_CLICK_LISTBOX_PIN != 0)
        pOwner->SendMessage(VIZOMSG_DOVO_ON_CLICK_LISTBOX_PIN, static_cast<WPARAM>(GetDlgCtrlID()),
                            static_cast<LPARAM>(nIndex));
}

void CVizoListBox::SetCheckForSelection(int nState)
{
    if (!IsMultiSelStyle(GetListStyle()))
        return;
    // Works on a snapshot of the selection, so a selection changed by the check handling does not
    // disturb the loop. Disabled items keep their state.
    for (int i : SelectedItems())
        if (IsEnabled(i))
            SetCheckFromList(i, nState);
}

// ---- tooltips ----

void CVizoListBox::RebuildToolTips()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Tools hold fixed client rectangles, which are right only for the present items and scroll
    // position, so the control is made anew each time and covers just the items in view.
    CVizoTooltipManager::DeleteToolTip(m_pToolTip);
    if (!CVizoTooltipManager::CreateToolTip(m_pToolTip, this, kListBoxToolTipType) || m_pToolTip == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    const int nCount = GetCount();
    CSize sizePin(16, 16);
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        sizePin = pVM->GetPinSize(TRUE);
    for (int i = std::max(0, GetTopIndex()); i < nCount; ++i) {
        CRect rect;
        if (GetItemRect(i, rect) == LB_ERR || !CRect().IntersectRect(rect, rectClient))
            break;
        const CVizoListBoxItemRecord* p = FindItemRecord(i);
        if (p == nullptr || p->m_strToolTip.IsEmpty())
            continue;
        // Ends the tool where GetPinRect begins, so the pin does not bring up the item's tooltip.
        // Captions have no pin and keep the full width.
        if (m_bPins && !p->m_bCaption)
            rect.right -= sizePin.cx + CVizoGlobalUtils::ScaleByDPI(10);
        // The tool id is the index plus 1, which OnNeedToolTipText takes off again: item 0 is tool
        // 1. The callback constant makes the control ask for the text when it is about to show it.
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, rect, static_cast<UINT_PTR>(i) + 1);
    }
}

BOOL CVizoListBox::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_NCLBUTTONDOWN: case WM_NCLBUTTONUP: case WM_NCRBUTTONDOWN: case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN: case WM_NCMBUTTONUP: case WM_KEYDOWN: case WM_SYSKEYDOWN: case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->RelayEvent(pMsg);
        break;
    default:
        break;
    }
    // Return is offered here, before a dialog can turn it into its default button. If OnReturnKey
    // declines, the flag tells OnKeyDown that this key press has been offered already.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && ::GetFocus() == m_hWnd) {
        if (OnReturnKey())
            return TRUE;
        m_bReturnOffered = TRUE; // the key itself must not ask again
    }
    return TVizoInternalScrollBarWrapperWnd<CListBox>::PreTranslateMessage(pMsg);
}

// ---- creation and fonts ----

void CVizoListBox::OnWindowReady()
{
    // Reads what depends on the window's style, so it needs a live window. WM_CREATE calls it for
    // a created list, OnSubclassed for a control that existed before.
    const DWORD dwStyle = GetListStyle();
    m_bMultiColumn = (dwStyle & LBS_MULTICOLUMN) != 0;
    if (m_bMultiColumn)
        m_bHighlightHotItem = FALSE;
    if ((dwStyle & (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS)) == (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS))
        CWnd::DefWindowProc(LB_SETITEMHEIGHT, 0, MAKELPARAM(CalcItemHeight(), 0));
}

void CVizoListBox::PreSubclassWindow()
{
    TVizoInternalScrollBarWrapperWnd<CListBox>::PreSubclassWindow();
    // The window procedure is not ours yet: the first message tells a
    // created window (WM_NCCREATE first) from a subclassed dialog control.
    m_bSetupPending = TRUE;
}

void CVizoListBox::OnSubclassed()
{
    // A subclassed control got its font before this class saw its messages, so the font is fetched
    // here and measured before OnWindowReady sets the item height. If the parent dialog supplies
    // another font, WM_SETFONT runs through WindowProc and measures again.
    HFONT hFont = m_hFont != nullptr ? m_hFont : reinterpret_cast<HFONT>(CWnd::DefWindowProc(WM_GETFONT, 0, 0));
    const HFONT hOld = hFont;
    OnSetFont(hFont);
    OnWindowReady();
    if (CVizoGlobalUtils::UpdateFontFromParentDialog(this, hFont) && hFont != hOld)
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
}

void CVizoListBox::ResetFonts()
{
    m_fontBold.DeleteObject();
    m_fontCaption.DeleteObject();
}

// Remembers the font without owning it and drops the bold and caption fonts. The height goes back
// to -1 first, so that when there is no font or no window GetTextHeight still knows it has to
// measure.
void CVizoListBox::OnSetFont(HFONT hFont)
{
    m_hFont = hFont;
    ResetFonts();
    m_nTextHeight = -1;
    if (hFont != nullptr && GetSafeHwnd() != nullptr) {
        CClientDC dc(this);
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hFont);
        TEXTMETRICW tm{};
        if (::GetTextMetricsW(dc.GetSafeHdc(), &tm))
            m_nTextHeight = tm.tmHeight;
        ::SelectObject(dc.GetSafeHdc(), hOld);
    }
}

// Answers at least 1. An unknown height is measured with the global regular font and kept; if that
// fails too, the global text height is used.
int CVizoListBox::GetTextHeight()
{
    if (m_nTextHeight < 1 && GetSafeHwnd() != nullptr) {
        CClientDC dc(this);
        CFont* pOld = dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
        TEXTMETRICW tm{};
        if (dc.GetTextMetrics(&tm))
            m_nTextHeight = tm.tmHeight;
        dc.SelectObject(pOld);
    }
    return m_nTextHeight > 0 ? m_nTextHeight : std::max(1, VIZOGetGlobalData().m_nTextHeightHorz);
}

// ---- message dispatch ----

LRESULT CVizoListBox::OnAddOrInsert(UINT message, WPARAM wParam, LPARAM lParam)
{
    const DWORD dwStyle = GetListStyle();
    const BOOL bOwnerDraw = (dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
    CVizoListBoxItemRecord* pNew = nullptr;
    if (bOwnerDraw && !(dwStyle & LBS_HASSTRINGS) && !(dwStyle & LBS_NODATA)) {
        // The value is the owner's data: it goes into a record.
        pNew = new CVizoListBoxItemRecord;
        pNew->m_dwData = static_cast<DWORD_PTR>(lParam);
        // The record must be known before the platform sees it: a sorted list compares the new
        // item during the add, and OnChildNotify finds the owner's value only for pointers in
        // m_records.
        m_records.insert(pNew);
        lParam = reinterpret_cast<LPARAM>(pNew);
    }
    const LRESULT r = DefaultProc(message, wParam, lParam);
    // Errors are negative, and no item took the pointer then, so the record is freed here.
    if (r < 0) {
        if (pNew != nullptr) {
            m_records.erase(pNew);
            delete pNew;
        }
        return r;
    }
    // An item put at or before the bold one pushes it down: bold 3 and an insert at 3 give bold 4.
    // With no bold item, -1 is below any index and stays.
    if (m_nBoldItem >= static_cast<int>(r))
        ++m_nBoldItem;
    m_nHotItem = -1;
    m_nPressedItem = -1;
    m_bToolTipsDirty = TRUE;
    return r;
}

LRESULT CVizoListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Dropping the cached style at WM_NCDESTROY also keeps a later window with the same handle
    // value from getting the old bits.
    if ((message == WM_STYLECHANGED && static_cast<int>(wParam) == GWL_STYLE) || message == WM_NCDESTROY)
        m_hStyleOf = nullptr;
    // Registered ids are variables, so they cannot be switch labels. An unregistered one would be
    // 0 and match WM_NULL, which this test keeps out.
    if (message != 0) {
        if (message == VIZOMSG_DOVO_ONSETCONTROLAERO) {
            m_bOnGlass = static_cast<BOOL>(wParam);
            return 0;
        }
        if (message == VIZOMSG_DOVO_ONSETCONTROLVMMODE) {
            m_bVisualManagerStyle = static_cast<BOOL>(wParam);
            return 0;
        }
        if (message == VIZOMSG_DOVO_ONSETCONTROBACKSTAGEMMODE) {
            m_bBackstageMode = TRUE;
            return 0;
        }
        if (message == VIZOMSG_DOVO_UPDATETOOLTIPS) {
            if ((wParam & kListBoxToolTipType) && m_pToolTip != nullptr)
                RebuildToolTips();
            return 0;
        }
        if (message == VIZOMSG_DOVO_CHANGEVISUALMANAGER) {
            if (m_bVisualManagerStyle &&
                (GetListStyle() & (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS)) == (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS)) {
                const int nExtra = CVizoVisualManager::GetActive()->GetListBoxItemExtraHeight(this);
                if (nExtra != m_nAppliedExtraHeight) {
                    // Swaps the old manager's extra height for the new one: height 20 with 4
                    // applied and 6 wanted gives 22. Remembering the applied part keeps the extras
                    // from adding up over several changes.
                    SetItemHeight(0, static_cast<UINT>(std::max(1, GetItemHeight(0) + nExtra - m_nAppliedExtraHeight)));
                    m_nAppliedExtraHeight = nExtra;
                }
            }
            RedrawAll();
            return 0;
        }
    }

    if (m_bSetupPending) {
        // Cleared before OnSubclassed, which can send WM_SETFONT back into this procedure and
        // would otherwise start the setup again.
        m_bSetupPending = FALSE;
        if (message != WM_NCCREATE && message != WM_CREATE)
            OnSubclassed();
    }
    const BOOL bOwnerDraw = IsOwnerDraw();
    switch (message) {
    case WM_CREATE: {
        const LRESULT r = DefaultProc(message, wParam, lParam);
        if (r != -1)
            OnWindowReady();
        return r;
    }
    case WM_DESTROY:
        CVizoTooltipManager::DeleteToolTip(m_pToolTip);
        // The items still exist at this point, so each one can get its owner's value back before
        // the platform tears the list down.
        DestroyAllRecords();
        m_hFont = nullptr;
        ResetFonts();
        break;
    case WM_SETFONT: {
        const LRESULT r = DefaultProc(message, wParam, lParam);
        OnSetFont(reinterpret_cast<HFONT>(wParam));
        // A new font changes the row height. The call comes after OnSetFont, which has just
        // measured the text.
        if ((GetListStyle() & (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS)) == (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS))
            CWnd::DefWindowProc(LB_SETITEMHEIGHT, 0, MAKELPARAM(CalcItemHeight(), 0));
        return r;
    }
    case WM_SIZE:
        m_bToolTipsDirty = TRUE;
        break;
    }
    // From here on only owner-draw lists are handled; the others have no records or captions to
    // look after.
    if (!bOwnerDraw)
        return DefaultProc(message, wParam, lParam);

    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_PRINTCLIENT:
        if (lParam & PRF_CLIENT) {
            OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        // Reports the background as erased unless the list is scrolled sideways, when the
        // platform's own erasing runs.
        if (!(GetHorizontalExtent() > 0 && GetScrollPos(SB_HORZ) > 0))
            return TRUE;
        break;
    case WM_NCPAINT:
    case WM_PRINT:
        return OnNcPaintOrPrint(message, wParam, lParam);
    case WM_MOUSEMOVE: {
        // Only a drag with the button down moves the platform's selection.
        const BOOL bGuard = m_nCaptions > 0 && (wParam & MK_LBUTTON) && !(GetListStyle() & LBS_NOSEL);
        const int nPrev = bGuard ? CurrentSelection() : -1;
        DefaultProc(message, wParam, lParam);
        if (bGuard) {
            // The platform has already moved the selection, so a drag onto a caption is undone by
            // selecting the earlier item again; -1 clears the selection. DeselectCaptions then
            // deals with multiple selection.
            if (!IsMultiSelStyle(GetListStyle()) && IsCaptionItem(CurrentSelection()))
                CWnd::DefWindowProc(LB_SETCURSEL, static_cast<WPARAM>(nPrev), 0);
            DeselectCaptions();
        }
        OnMouseMove(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), wParam);
        return 0;
    }
    case WM_MOUSELEAVE:
        OnMouseLeave();
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return OnLButtonDown(message, wParam, CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    case WM_LBUTTONUP:
        return OnLButtonUp(wParam, CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    case WM_CANCELMODE: {
        const LRESULT r = DefaultProc(message, wParam, lParam);
        m_nPressedItem = -1;
        return r;
    }
    case WM_KEYDOWN:
        return OnKeyDown(wParam, lParam);
    case WM_GETDLGCODE: {
        LRESULT r = DefaultProc(message, wParam, lParam);
        const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
        // Asks for Return itself, so that a dialog does not give it to its default button. lParam
        // is null when the question is not about one particular message.
        if (pMsg != nullptr && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
            r |= DLGC_WANTMESSAGE;
        return r;
    }
    case WM_MOUSEWHEEL: {
        const LRESULT r = DefaultProc(message, wParam, lParam);
        if (r == 0) {
            RedrawAll();
            return TRUE;
        }
        return r;
    }
    case WM_VSCROLL: {
        // Hides a showing tip, because the item under it is about to move.
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->SendMessage(TTM_POP);
        const LRESULT r = DefaultProc(message, wParam, lParam);
        RedrawAll();
        return r;
    }
    case WM_HSCROLL: {
        const LRESULT r = DefaultProc(message, wParam, lParam);
        // In a multi-column list sideways scrolling moves the items, so the tool rectangles have
        // to be laid out again.
        if (m_bMultiColumn && m_pToolTip != nullptr)
            RebuildToolTips();
        RedrawAll();
        return r;
    }
    case WM_NOTIFY: {
        const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        if (pHdr != nullptr && pHdr->code == TTN_NEEDTEXTW)
            return OnNeedToolTipText(reinterpret_cast<NMTTDISPINFOW*>(lParam));
        break;
    }
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
        return OnAddOrInsert(message, wParam, lParam);
    case LB_DELETESTRING: {
        const int nIndex = static_cast<int>(static_cast<INT_PTR>(wParam));
        // The full-width comparison refuses a 64-bit value that would only look valid once cut to
        // an int: 0x100000003 would become 3. The range is checked first so that a refused delete
        // costs no record.
        if (nIndex < 0 || nIndex >= GetCount() || static_cast<INT_PTR>(wParam) != nIndex)
            return LB_ERR;
        // Runs before the platform deletes the item, so that the owner is shown its own value.
        // Afterwards a bold item below the deleted one moves up: bold 5 becomes 4 when item 2
        // goes.
        DestroyRecord(nIndex);
        if (nIndex == m_nBoldItem)
            m_nBoldItem = -1;
        else if (nIndex < m_nBoldItem)
            --m_nBoldItem;
        m_nHotItem = -1;
        m_nPressedItem = -1;
        m_bToolTipsDirty = TRUE;
        return DefaultProc(message, wParam, lParam);
    }
    case LB_RESETCONTENT:
        // The items are still there, so the owner's values can be put back before the platform
        // empties the list.
        DestroyAllRecords();
        m_nBoldItem = -1;
        m_nHotItem = -1;
        m_nPressedItem = -1;
        m_bPinFocus = FALSE;
        m_bToolTipsDirty = TRUE;
        break;
    case LB_GETITEMDATA: {
        const LRESULT r = DefaultProc(message, wParam, lParam);
        if (r == LB_ERR || r == 0)
            return r;
        const CVizoListBoxItemRecord* p = reinterpret_cast<const CVizoListBoxItemRecord*>(r);
        // Looks the pointer up before reading through it: a plain value passes unchanged, and a
        // record gives the owner's value.
        return m_records.count(const_cast<CVizoListBoxItemRecord*>(p)) != 0 ? static_cast<LRESULT>(p->m_dwData) : r;
    }
    case LB_SETITEMDATA: {
        const int nIndex = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (static_cast<INT_PTR>(wParam) != nIndex || nIndex < 0 || nIndex >= GetCount())
            return LB_ERR;
        // The owner's value goes into the record; writing it to the item would overwrite the
        // record pointer and cut off the item's extras.
        CVizoListBoxItemRecord* p = GetItemRecord(nIndex);
        if (p == nullptr)
            return DefaultProc(message, wParam, lParam);
        p->m_dwData = static_cast<DWORD_PTR>(lParam);
        return TRUE;
    }
    case LB_SETCURSEL: {
        const int nIndex = static_cast<int>(static_cast<INT_PTR>(wParam));
        // A caption is refused, while -1 goes through and clears the selection.
        if (nIndex >= 0 && IsCaptionItem(nIndex))
            return LB_ERR;
        const LRESULT r = DefaultProc(message, wParam, lParam);
        m_bPinFocus = FALSE;
        RedrawAll();
        return r;
    }
    case LB_SETSEL:
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
        // Only a direct request to select a caption fails. An index of -1 selects all items and
        // ranges may span captions, so DeselectCaptions cleans up after the platform for those.
        if (message == LB_SETSEL && wParam && lParam >= 0 && IsCaptionItem(static_cast<int>(lParam)))
            return LB_ERR;
        const LRESULT r = DefaultProc(message, wParam, lParam);
        DeselectCaptions();
        return r;
    }
    case LB_SELECTSTRING: {
        // Read before the search moves the selection, since in a single-selection list the old row
        // has to be repainted as well as the new one.
        const int nPrev = CurrentSelection();
        const LRESULT r = DefaultProc(message, wParam, lParam);
        if (r != LB_ERR) {
            if (IsCaptionItem(static_cast<int>(r)))
                DeselectCaptions();
            if (IsMultiSelStyle(GetListStyle()))
                RedrawAll();
            else {
                RedrawItem(nPrev);
                RedrawItem(static_cast<int>(r));
            }
        }
        return r;
    }
    case LB_SETTABSTOPS:
        if (m_bMultiColumn)
            return 0;
        m_arTabStops.clear();
        // Keeps a copy of at most 1024 stops. A count of 0 or a null array leaves the single
        // default stop of 32.
        if (wParam > 0 && lParam != 0) {
            const int* p = reinterpret_cast<const int*>(lParam);
            const size_t n = std::min<size_t>(static_cast<size_t>(wParam), 1024);
            m_arTabStops.assign(p, p + n);
        } else
            m_arTabStops.push_back(32);
        break;
    default:
        break;
    }
    return DefaultProc(message, wParam, lParam);
}

BOOL CVizoListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == LBN_SELCHANGE && IsOwnerDraw()) {
        RedrawAll();
        return FALSE; // the parent still hears of it
    }
    // A sorted list without strings asks for the order of two items. The platform's structure is
    // const here, so a copy is changed and passed to CompareItem.
    if (message == WM_COMPAREITEM && lParam != 0) {
        // The owner compares its own values, not the records.
        COMPAREITEMSTRUCT cis = *reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
        auto user = [this](ULONG_PTR data) -> ULONG_PTR {
            auto* p = reinterpret_cast<CVizoListBoxItemRecord*>(data);
            // The -1 the platform may pass as data and values stored by the owner are not in
            // m_records and pass unchanged.
            return data != 0 && data != static_cast<ULONG_PTR>(-1) && m_records.count(p) != 0 ? p->m_dwData : data;
        };
        cis.itemData1 = user(cis.itemData1);
        cis.itemData2 = user(cis.itemData2);
        const int r = CompareItem(&cis);
        if (pResult != nullptr)
            *pResult = r;
        return TRUE;
    }
    return TVizoInternalScrollBarWrapperWnd<CListBox>::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CVizoListBox::OnNeedToolTipText(NMTTDISPINFOW* pInfo)
{
    static CString* s_pText = nullptr;
    // No tip is shown while a drop position is set, that is, during a drag over the list.
    if (GetDropIndex() >= 0 || pInfo == nullptr)
        return FALSE;
    const int nIndex = static_cast<int>(pInfo->hdr.idFrom) - 1;
    LPCTSTR psz = GetItemToolTip(nIndex);
    if (psz == nullptr)
        return FALSE;
    if (s_pText == nullptr) {
        // The control reads the text after this method has returned, so the string must outlive
        // the call. The one buffer serves all list boxes and holds the text until the next
        // request.
        static CString s_text;
        s_pText = &s_text;
    }
    *s_pText = psz;
    pInfo->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(*s_pText));
    if (LPCTSTR pszDesc = GetItemToolTipDescription(nIndex))
        if (auto* pTip = dynamic_cast<CVizoToolTipCtrl*>(m_pToolTip))
            pTip->SetDescription(pszDesc);
    return TRUE;
}

// ---- mouse ----

void CVizoListBox::OnMouseMove(CPoint pt, WPARAM nFlags)
{
    if ((GetListStyle() & LBS_NOSEL) || GetDropIndex() >= 0)
        return;
    // The hot item is recorded in any case, but rows are repainted only when the highlight is on
    // and themed or the left button is held.
    const BOOL bTrack = (m_bHighlightHotItem && m_bVisualManagerStyle) || (nFlags & MK_LBUTTON);
    const BOOL bFirst = !m_bTracked;
    if (!m_bTracked) {
        TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        // One request lasts until WM_MOUSELEAVE, where OnMouseLeave clears the flag so that the
        // next move asks again.
        m_bTracked = VIZOTrackMouse(&tme);
    }
    BOOL bPin = FALSE, bCheck = FALSE;
    const int nHit = HitTest(pt, &bPin, &bCheck);
    if (nHit != m_nHotItem || bPin != m_bHotPin || bCheck != m_bHotCheck) {
        // The row that was left and the row that was entered are both marked, then painted in one
        // go by UpdateWindow. A move within one row still counts as a change when it goes on or
        // off the pin or the check box.
        if (bTrack && m_nHotItem >= 0 && m_nHotItem != nHit) {
            CRect rect;
            if (GetItemRect(m_nHotItem, rect) != LB_ERR)
                InvalidateRect(rect);
        }
        m_nHotItem = nHit;
        m_bHotPin = bPin;
        m_bHotCheck = bCheck;
        if (bTrack) {
            CRect rect;
            if (nHit >= 0 && GetItemRect(nHit, rect) != LB_ERR)
                InvalidateRect(rect);
            UpdateWindow();
        }
    }
    // The window above is told once for each time the mouse enters, not for each move.
    if (bFirst && IsBackstageNavigationList() && VIZOMSG_DOVO_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING != 0)
        if (CWnd* pTop = GetTopLevelParent())
            pTop->SendMessage(VIZOMSG_DOVO_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING, 0, 0);
}

void CVizoListBox::OnMouseLeave()
{
    m_bTracked = FALSE;
    m_bHotPin = FALSE;
    m_bHotCheck = FALSE;
    if (m_nHotItem < 0)
        return;
    // The hot index is cleared before the repaint, so the row is drawn without its highlight.
    const int nOld = m_nHotItem;
    m_nHotItem = -1;
    if (m_bHighlightHotItem && m_bVisualManagerStyle && GetDropIndex() < 0)
        RedrawItem(nOld);
}

LRESULT CVizoListBox::OnLButtonDown(UINT message, WPARAM nFlags, CPoint pt)
{
    const LPARAM lParam = MAKELPARAM(pt.x, pt.y);
    if (GetListStyle() & LBS_NOSEL)
        return DefaultProc(message, nFlags, lParam);
    m_bPinFocus = FALSE;
    if (m_nCaptions > 0 && HitTest(pt) < 0)
        return 0; // the platform never selects a caption
    const LRESULT r = DefaultProc(message, nFlags, lParam);
    // The platform notifies the owner during the click, and the owner may have destroyed the
    // window by now.
    if (!::IsWindow(m_hWnd))
        return r;
    m_nPressedItem = HitTest(pt);
    if (m_bHighlightHotItem && m_bVisualManagerStyle && GetDropIndex() >= 0)
        return r;
    RedrawAll();
    return r;
}

LRESULT CVizoListBox::OnLButtonUp(WPARAM nFlags, CPoint pt)
{
    const LPARAM lParam = MAKELPARAM(pt.x, pt.y);
    if (GetListStyle() & LBS_NOSEL)
        return DefaultProc(WM_LBUTTONUP, nFlags, lParam);
    // The handle is copied because the object itself may be gone after the platform's processing.
    // The test after it compares only pointers, so it does not read members of an object that may
    // have been deleted.
    const HWND hWnd = m_hWnd;
    const LRESULT r = DefaultProc(WM_LBUTTONUP, nFlags, lParam);
    if (!::IsWindow(hWnd) || CWnd::FromHandlePermanent(hWnd) != this)
        return r;
    const int nPressed = m_nPressedItem;
    if (nPressed < 0)
        return r;
    RedrawAll();
    if (IsCaptionItem(nPressed))
        return r;
    // Cleared before the owner is called, as its handler may change the list or send more input. A
    // choice counts only when the button is released on the item where it was pressed.
    m_nPressedItem = -1;
    BOOL bPin = FALSE;
    if (HitTest(pt, &bPin) == nPressed) {
        if (bPin)
            OnClickPin(nPressed);
        else
            OnChooseItem(nPressed);
    }
    return r;
}

// ---- keyboard ----

LRESULT CVizoListBox::OnKeyDown(WPARAM wParam, LPARAM lParam)
{
    const DWORD dwStyle = GetListStyle();
    const UINT nVKey = static_cast<UINT>(wParam);
    if (nVKey == VK_RETURN) {
        // The flag covers a single key press: it is read and cleared at once, so a Return that did
        // not pass through PreTranslateMessage is still offered here.
        const BOOL bOffered = m_bReturnOffered;
        m_bReturnOffered = FALSE;
        if (!bOffered && OnReturnKey())
            return 0;
    }

    // 1. The pin keys. (The current selection is read only when needed:
    // the platform finds it by a walk over the items.)
    const BOOL bNeedSel = m_bPins || m_bPinFocus || m_nCaptions > 0;
    const int nCur = bNeedSel ? CurrentSelection() : -1;
    if (!m_bCheckBoxes && !IsMultiSelStyle(dwStyle) && m_bPins && nCur >= 0 && IsEnabled(nCur)) {
        BOOL bHandled = FALSE;
        // Right moves the keyboard focus onto the selected item's pin, Left moves it back, and
        // Space on the pin acts as a click. A handled key does not reach the platform, so the
        // selection stays where it is.
        if (!m_bPinFocus) {
            if (nVKey == VK_RIGHT) {
                m_bPinFocus = TRUE;
                bHandled = TRUE;
            }
        } else if (nVKey == VK_LEFT) {
            m_bPinFocus = FALSE;
            bHandled = TRUE;
        } else if (nVKey == VK_SPACE) {
            OnClickPin(nCur);
            bHandled = TRUE;
        }
        if (bHandled) {
            if (::IsWindow(m_hWnd))
                RedrawItem(nCur);
            return 0;
        }
    }

    // 2. The platform's handling.
    const HWND hWnd = m_hWnd;
    const LRESULT r = DefaultProc(WM_KEYDOWN, wParam, lParam);
    if (!::IsWindow(hWnd) || (dwStyle & LBS_NOSEL))
        return r;
    if (!m_bPinFocus && m_nCaptions <= 0)
        return r;
    const int nNew = CurrentSelection();
    // The pin focus belongs to one item and ends when the selection moves away from it.
    if (m_bPinFocus && nNew != nCur) {
        m_bPinFocus = FALSE;
        RedrawAll();
    }

    // 3. Step over captions.
    if (m_nCaptions <= 0)
        return r;
    auto isCaption = [this](int i) { return IsCaptionItem(i) != FALSE; };
    if (!IsMultiSelStyle(dwStyle)) {
        if (nNew < 0 || nNew == nCur || !IsCaptionItem(nNew))
            return r;
        int nTarget = CVizoListBoxCore::SkipCaptions(nNew, GetCount(), nVKey, isCaption);
        // A negative target means that no ordinary item was found that way, so the selection
        // returns to where it was; with nothing selected before, nCur is -1 and the selection is
        // cleared.
        if (nTarget < 0)
            nTarget = nCur;
        CWnd::DefWindowProc(LB_SETCURSEL, static_cast<WPARAM>(nTarget), 0);
        RedrawAll();
        // LB_SETCURSEL sends no notification, and the platform's own one went out while the
        // caption was selected. The parent is therefore told again, so that it can read the final
        // item.
        if (nTarget >= 0 && nTarget != nCur)
            if (CWnd* pParent = GetParent())
                pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_SELCHANGE),
                                     reinterpret_cast<LPARAM>(m_hWnd));
        return r;
    }
    const int nCaret = GetCaretIndex();
    if (nCaret >= 0 && IsCaptionItem(nCaret)) {
        const int nTarget = CVizoListBoxCore::SkipCaptions(nCaret, GetCount(), nVKey, isCaption);
        if (nTarget >= 0) {
            CWnd::DefWindowProc(LB_SETCARETINDEX, static_cast<WPARAM>(nTarget), FALSE);
            // In an extended-selection list a plain arrow key selects the item it reaches, so the
            // new target is selected as well; with Ctrl held only the caret moves.
            if ((dwStyle & LBS_EXTENDEDSEL) && !(::GetKeyState(VK_CONTROL) & 0x8000))
                CWnd::DefWindowProc(LB_SETSEL, TRUE, nTarget);
        }
    }
    // Shift with an arrow key can sweep a range across captions, so they are taken out of the
    // selection last.
    DeselectCaptions();
    RedrawAll();
    return r;
}
