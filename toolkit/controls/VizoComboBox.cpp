/*
 * Draws a combo box through the active visual manager and keeps image, indent and separator data
 * beside the native items. The native edit and list windows are hooked by Attach, after which the
 * edit completes typed text and the list hands its item drawing and measuring back to the combo.
 * WindowProc keeps the item data in step with items added, inserted, deleted or reset, and follows
 * focus, hover and style changes. Painting goes through OnPaint to OnDraw, which may send the
 * combo a WM_PRINTCLIENT to get its field drawn by DrawItem or the native control. Height, font,
 * image and spacing changes meet in RecalcItemHeight, which must run before ApplyItemHeight passes
 * the result to Windows.
 */
#include "VizoComboBox.h"

#include "VizoDrawManager.h"
#include "VizoDrawState.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMemDC.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarComboBoxButton.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "Font.h"
#include "ImageList.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoDropDownListBox, CListBox)
IMPLEMENT_DYNCREATE(CVizoComboBox, CComboBox)

namespace {

// RGB leaves the top byte zero, so this all-ones value cannot clash with a colour built that way.
// It means that no colour was given.
constexpr COLORREF kDefault = static_cast<COLORREF>(-1);
// RDW_UPDATENOW paints before RedrawWindow returns, so state that the painting reads must be set
// before a redraw with these flags.
constexpr UINT kRedrawFlags = RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE;

CVizoVisualManager* VM()
{
    return CVizoVisualManager::GetActive();
}

// Gives an empty string for a null pointer or an object without a window.
CString WindowText(const CWnd* pWnd)
{
    CString s;
    if (pWnd && pWnd->GetSafeHwnd())
        pWnd->GetWindowText(s);
    return s;
}

} // namespace

// ---------------------------------------------------------------- edit

LRESULT CVizoComboBoxEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base class runs first, so the edit already holds the new character when its text is read
    // below.
    const LRESULT r = CVizoEdit::WindowProc(message, wParam, lParam);
    // Typed printable characters complete the text against the items;
    // Backspace and Delete only edit, so a completion is not redone.
    if (message == WM_CHAR && m_pAutoCompleteCombo && wParam >= 0x20 && wParam != 0x7F && GetSafeHwnd()) {
        // A typed character leaves the caret alone; a selection means the
        // text was completed already.
        const DWORD sel = static_cast<DWORD>(SendMessage(EM_GETSEL));
        // EM_GETSEL returns the start in the low word and the end in the high word. Equal words
        // mean a bare caret.
        if (LOWORD(sel) != HIWORD(sel))
            return r;
        const CString typed = WindowText(this);
        CString found;
        // The selection made here also changes the edit's text, so the typed text had to be copied
        // before it.
        if (!typed.IsEmpty() && m_pAutoCompleteCombo->SelectItemByPrefix(typed, found) >= 0 && GetSafeHwnd()) {
            SetWindowText(found);
            // Selects the part that was added. With "ap" typed and an item "Apple", the edit shows
            // "Apple" with "ple" selected, so the next character typed replaces the completion.
            SendMessage(EM_SETSEL, static_cast<WPARAM>(typed.GetLength()), -1);
        }
    }
    return r;
}

// ---------------------------------------------------------------- list

CVizoDropDownListBox::CVizoDropDownListBox()
{
    m_VertBar.m_bDropDownHost = TRUE;
    m_HorzBar.m_bDropDownHost = TRUE;
}

BOOL CVizoDropDownListBox::IsInternalScrollBarThemed()
{
    return m_pCombo && m_pCombo->UseThemedDropDownList();
}

void CVizoDropDownListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (!lpDIS || !m_pCombo || !m_pCombo->GetSafeHwnd())
        return;
    // A derived combo's DrawItem that looks at CtlType then sees a combo box, not the list box
    // this message came from.
    lpDIS->CtlType = ODT_COMBOBOX;
    // The old value is put back afterwards instead of FALSE, so a nested call does not end the
    // outer one's state. While the flag is set, DrawItem applies the item's indent.
    const BOOL bSaved = m_pCombo->m_bIsDrawingInList;
    m_pCombo->m_bIsDrawingInList = TRUE;
    try {
        m_pCombo->DrawItem(lpDIS);
    } catch (...) {
        // Without this an exception would leave the flag set, and the selection field would later
        // be drawn as if it were a list item.
        m_pCombo->m_bIsDrawingInList = bSaved;
        throw;
    }
    m_pCombo->m_bIsDrawingInList = bSaved;
}

void CVizoDropDownListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    if (!lpMIS || !m_pCombo || !m_pCombo->GetSafeHwnd())
        return;
    lpMIS->CtlType = ODT_COMBOBOX;
    m_pCombo->MeasureItem(lpMIS);
}

// Fills the whole client area as item -1, meaning no item. It returns FALSE without painting when
// the combo has neither the visual manager style nor glass, and WM_ERASEBKGND then fills with the
// window brush itself.
BOOL CVizoDropDownListBox::FillEmptyList(CDC* pDC)
{
    if (!m_pCombo || !(m_pCombo->m_bVisualManagerStyle || m_pCombo->m_bOnGlass))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    VM()->OnFillComboBoxItem(pDC, m_pCombo, -1, client, FALSE, FALSE);
    return TRUE;
}

LRESULT CVizoDropDownListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // When this is true FillEmptyList does paint, so the WM_PAINT and WM_PRINTCLIENT cases can
    // ignore its result.
    const BOOL bThemed = m_pCombo && m_pCombo->GetSafeHwnd() && m_pCombo->m_bVisualManagerStyle;
    switch (message) {
    case WM_WINDOWPOSCHANGING: {
        // The height is limited after the base class has run, so a change it makes to the
        // structure is limited too.
        const LRESULT r = TVizoInternalScrollBarWrapperWnd<CListBox>::WindowProc(message, wParam, lParam);
        // Spaced items make a long list: keep it within its monitor's work area.
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        if (wp && m_pCombo && m_pCombo->GetSafeHwnd() && m_pCombo->GetExtraItemSpacing() > 0 && GetSafeHwnd()) {
            MONITORINFO mi{sizeof(mi)};
            // With a work area from 0 to 1040, a requested height of 1500 becomes 1040, while 600
            // stays as it is.
            if (::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &mi))
                wp->cy = std::min<int>(wp->cy, mi.rcWork.bottom - mi.rcWork.top);
        }
        return r;
    }
    case WM_ERASEBKGND:
        // Owner drawing covers just the items, so the area below the last one has to be filled
        // here. Other lists leave erasing to the base class.
        if (GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) {
            CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
            if (!FillEmptyList(pDC)) {
                CRect client;
                GetClientRect(&client);
                pDC->FillRect(client, &VIZOGetGlobalData().m_brWindow);
            }
            return TRUE;
        }
        break;
    case WM_PAINT:
        if (bThemed && GetCount() == 0 && (GetStyle() & 3) == LBS_NOTIFY &&
            (GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) {
            // An empty list has no items to draw, so the fill is the whole picture. CPaintDC also
            // validates the update region; without that Windows would keep sending WM_PAINT.
            CPaintDC dc(this);
            FillEmptyList(&dc);
            return 0;
        }
        break;
    case WM_PRINTCLIENT:
        if ((lParam & PRF_ERASEBKGND) && bThemed && GetCount() == 0) {
            FillEmptyList(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
            return 0;
        }
        break;
    case WM_NCPAINT: {
        // The base class paints the non-client area first, and the border then goes over it. The
        // handle is tested again because it is needed for the DC below.
        const LRESULT r = TVizoInternalScrollBarWrapperWnd<CListBox>::WindowProc(message, wParam, lParam);
        if (!GetSafeHwnd() || !m_pCombo || !(m_pCombo->m_bVisualManagerStyle || m_pCombo->m_bOnGlass) ||
            !((GetExStyle() & WS_EX_CLIENTEDGE) || (GetStyle() & WS_BORDER)))
            return r;
        CWindowDC dc(this);
        CRect rect;
        GetWindowRect(&rect);
        // A window DC has its origin at the window's own corner, so the screen rectangle is moved
        // there: (300,200)-(500,400) becomes (0,0)-(200,200).
        rect.OffsetRect(-rect.left, -rect.top);
        // Cutting out the inside leaves a ring one pixel wide to draw on, so the border cannot
        // paint over scroll bars or items. The list of a simple combo is drawn without this clip.
        if (!m_pCombo->IsSimple()) {
            CRect inner = rect;
            inner.DeflateRect(1, 1);
            dc.ExcludeClipRect(inner);
        }
        VM()->OnDrawControlBorder(&dc, rect, this, m_pCombo->m_bOnGlass);
        dc.SelectClipRgn(nullptr);
        return r;
    }
    default:
        break;
    }
    return TVizoInternalScrollBarWrapperWnd<CListBox>::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- combo

CVizoComboBox::CVizoComboBox()
    : m_bVisualManagerStyle(VIZOGetGlobalData().m_bDefaultVisualManagerStyle),
      m_nTextMargin(CVizoGlobalUtils::ScaleByDPI(2))
{
}

CVizoComboBox::~CVizoComboBox() = default;

// Decides whether SubclassListBox hooks the list and whether the hooked list themes its scroll
// bars. Both the global scroll setting and the combo's own style must allow it.
BOOL CVizoComboBox::UseThemedDropDownList()
{
    return (VIZOGetGlobalData().m_dwControlScrollMask & 0x80) && m_bVisualManagerStyle;
}

// Reads the stored height without computing it, so RecalcItemHeight must have run before.
// MeasureItem takes a negative value as not computed yet.
int CVizoComboBox::GetItemHeight()
{
    // A toolbar's combo shows one pixel less per item.
    CWnd* pParent = GetSafeHwnd() ? GetParent() : nullptr;
    if (pParent && pParent->IsKindOf(CRuntimeClass::FromName(L"CVizoToolBar")))
        return m_nItemHeight - CVizoGlobalUtils::ScaleByDPI(1);
    return m_nItemHeight;
}

CSize CVizoComboBox::GetImageSize()
{
    // m_sizeImage serves both the image list and the loaded images, so it holds what the last of
    // the two setters stored.
    if (m_hImageList || m_Images.GetCount() > 0)
        return m_sizeImage;
    return CSize(0, 0);
}

// Takes the larger of text and image height, then adds the spacing above and below. A font 16 high
// plus 4 gives 20; an image 16 high with a margin of 3 raises that to 22; a spacing of 2 makes it
// 26.
void CVizoComboBox::RecalcItemHeight()
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CFont* pFont = GetSafeHwnd() ? GetFont() : nullptr;
    // The toolkit's regular font has its height ready in the global data, so only a different font
    // is measured.
    if (pFont && pFont->GetSafeHandle() && pFont->GetSafeHandle() != gd.m_fontRegular.GetSafeHandle()) {
        CClientDC dc(this);
        CFont* pOld = dc.SelectObject(pFont);
        TEXTMETRICW tm{};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
        m_nItemHeight = tm.tmHeight + CVizoGlobalUtils::ScaleByDPI(4);
    } else
        m_nItemHeight = gd.m_nTextHeightHorz;
    const CSize sizeImage = GetImageSize();
    if (sizeImage.cy > 0)
        m_nItemHeight = std::max<int>(m_nItemHeight, sizeImage.cy + 2 * m_nImageMargin);
    m_nItemHeight += 2 * m_nExtraItemSpacing;
}

// Passes the computed height to Windows, for fixed owner-drawn combos only. It goes through
// MeasureItem so that a derived class can ask for taller items.
void CVizoComboBox::ApplyItemHeight()
{
    if (!GetSafeHwnd() || !(GetStyle() & CBS_OWNERDRAWFIXED))
        return;
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_COMBOBOX;
    mis.CtlID = static_cast<UINT>(GetDlgCtrlID());
    // itemHeight is unsigned, so a height still negative must become 0 here or it would turn into
    // a huge number.
    mis.itemHeight = static_cast<UINT>(std::max(0, GetItemHeight()));
    MeasureItem(&mis);
    // GetItemHeight is asked again because MeasureItem may have computed the height just now. The
    // larger value wins, so an override can raise the height but not lower it.
    const int h = std::max(GetItemHeight(), static_cast<int>(mis.itemHeight));
    // The list's items; a toolbar's combo keeps its selection field.
    CComboBox::SetItemHeight(0, static_cast<UINT>(h));
    CWnd* pParent = GetParent();
    if (!(pParent && pParent->IsKindOf(CRuntimeClass::FromName(L"CVizoToolBar"))))
        CComboBox::SetItemHeight(-1, static_cast<UINT>(h));
}

void CVizoComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    if (!lpMIS)
        return;
    if (GetSafeHwnd()) {
        CRect rect;
        GetWindowRect(&rect);
        lpMIS->itemWidth = static_cast<UINT>(rect.Width());
    }
    // The first measuring can come before anything has set the height.
    if (m_nItemHeight < 0)
        RecalcItemHeight();
    // The incoming height acts as a minimum. The comparison is made on signed values, where a
    // negative height loses instead of wrapping round.
    lpMIS->itemHeight = static_cast<UINT>(std::max(static_cast<int>(lpMIS->itemHeight), GetItemHeight()));
}

// ---- item data ----

void CVizoComboBox::EnsureItemData(int nIndex)
{
    // The vector grows only when an item gets data, so it may be shorter than the list. Setting
    // item 4 on an empty vector makes five entries, the first four with default values. A negative
    // index changes nothing, and the setters test for it again before they write.
    if (nIndex >= 0 && static_cast<size_t>(nIndex) >= m_arItemData.size())
        m_arItemData.resize(static_cast<size_t>(nIndex) + 1);
}

void CVizoComboBox::RemoveAllItemData()
{
    m_arItemData.clear();
}

const CVizoComboBoxItemData& CVizoComboBox::ItemData(int nIndex) const
{
    // Items without an entry share this default one, so the getters need no range check. A
    // reference to a real entry is good only until the vector changes.
    static const CVizoComboBoxItemData kNone;
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_arItemData.size())
        return kNone;
    return m_arItemData[static_cast<size_t>(nIndex)];
}

// Like the indent and separator setters below, this stores the value without a redraw, so a caller
// that changes a visible item must repaint it.
void CVizoComboBox::SetItemImage(int nIndex, int nImage)
{
    EnsureItemData(nIndex);
    if (nIndex >= 0)
        m_arItemData[static_cast<size_t>(nIndex)].m_nImage = nImage;
}

int CVizoComboBox::GetItemImage(int nIndex) const
{
    return ItemData(nIndex).m_nImage;
}

void CVizoComboBox::SetItemIndent(int nIndex, int nIndent)
{
    EnsureItemData(nIndex);
    if (nIndex >= 0)
        m_arItemData[static_cast<size_t>(nIndex)].m_nIndent = nIndent;
}

int CVizoComboBox::GetItemIndent(int nIndex) const
{
    return ItemData(nIndex).m_nIndent;
}

// The line is drawn along the top edge of this item, so it parts the item from the one before.
void CVizoComboBox::SetItemSeparator(int nIndex, BOOL bSeparator)
{
    EnsureItemData(nIndex);
    if (nIndex >= 0)
        m_arItemData[static_cast<size_t>(nIndex)].m_bSeparator = bSeparator;
}

BOOL CVizoComboBox::IsItemSeparator(int nIndex) const
{
    return ItemData(nIndex).m_bSeparator;
}

void CVizoComboBox::SetExtraItemSpacing(int nSpacing)
{
    // Negative spacing counts as 0. A positive value also makes the list limit its height to the
    // monitor's work area.
    m_nExtraItemSpacing = std::max(0, nSpacing);
    RecalcItemHeight();
    if (m_wndList.GetSafeHwnd() || GetSafeHwnd())
        ApplyItemHeight();
}

// ---- images ----

BOOL CVizoComboBox::SetItemImages(UINT uiResID, int cxImage, int nImageMargin, BOOL bScaleByDPI)
{
    m_hImageList = nullptr;
    m_Images.Clear();
    m_sizeImage = CSize(0, 0);
    m_nImageMargin = 0;
    if (uiResID != 0) {
        if (!m_Images.Load(uiResID))
            return FALSE;
        m_Images.SetSingleImage();
        BITMAP bm{};
        if (HBITMAP hbm = m_Images.GetImageWell())
            ::GetObjectW(hbm, sizeof(bm), &bm);
        // Each image is as tall as the whole bitmap, so the images stand side by side: a 64 by 16
        // bitmap with cxImage 16 holds four.
        m_Images.SetImageSize(CSize(cxImage, bm.bmHeight), TRUE);
        m_sizeImage = CSize(cxImage, bm.bmHeight);
        if (bScaleByDPI) {
            const double scale = VIZOGetGlobalData().GetDPIScale();
            // The size is read back only after a successful resize, so m_sizeImage keeps matching
            // the images when scaling fails or is not needed.
            if (scale > 1.0 && m_Images.SmoothResize(scale))
                m_sizeImage = m_Images.GetImageSize();
        }
    }
    m_nImageMargin = nImageMargin;
    RecalcItemHeight();
    if (m_wndList.GetSafeHwnd())
        ApplyItemHeight();
    return TRUE;
}

void CVizoComboBox::SetImageList(HIMAGELIST hImageList, int nImageMargin)
{
    // Only the handle is stored and nothing here destroys the list, so the caller must keep it
    // alive while the combo draws with it.
    m_hImageList = hImageList;
    m_sizeImage = CSize(0, 0);
    if (hImageList) {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(hImageList, &cx, &cy);
        m_sizeImage = CSize(cx, cy);
    }
    m_nImageMargin = nImageMargin;
    RecalcItemHeight();
    if (GetSafeHwnd())
        ApplyItemHeight();
}

// ---- prompt, error, auto-complete ----

void CVizoComboBox::SetPrompt(LPCTSTR lpszPrompt, COLORREF clr, BOOL bRedraw)
{
    // A null pointer clears the prompt.
    const CString text = lpszPrompt ? lpszPrompt : L"";
    const bool bChanged = text != m_strPrompt || clr != m_clrPrompt;
    m_strPrompt = text;
    m_clrPrompt = clr;
    // Must follow the assignments above, because a prompt can be the one reason to hook the edit.
    SubclassEditCtrl();
    if (m_wndEdit.GetSafeHwnd())
        m_wndEdit.SetPrompt(m_strPrompt, m_clrPrompt, bRedraw);
    if (bRedraw && bChanged && GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

// While a message is set it is shown in place of the prompt. OnChildNotify clears it as soon as
// the user edits the text or picks an item.
void CVizoComboBox::SetErrorMessage(LPCTSTR lpszMessage, COLORREF clr, BOOL bRedraw)
{
    const CString text = lpszMessage ? lpszMessage : L"";
    const bool bChanged = text != m_strErrorMessage || clr != m_clrErrorMessage;
    m_strErrorMessage = text;
    m_clrErrorMessage = clr;
    SubclassEditCtrl();
    if (m_wndEdit.GetSafeHwnd())
        m_wndEdit.SetErrorMessage(m_strErrorMessage, m_clrErrorMessage, bRedraw);
    if (bRedraw && bChanged && GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

// Works for the CBS_DROPDOWN style, whose edit can be typed in and whose list drops down. Before
// the window exists only the flag is stored, and SubclassEditCtrl connects the edit later.
void CVizoComboBox::EnableAutoComplete(BOOL bEnable)
{
    m_bAutoComplete = bEnable;
    if (!m_bAutoComplete) {
        // Cutting the pointer is enough to stop completion; the edit stays hooked for its prompt
        // and drawing.
        m_wndEdit.m_pAutoCompleteCombo = nullptr;
        return;
    }
    // The edit may be wanted for completion alone.
    if (GetSafeHwnd() && (GetStyle() & 3) == CBS_DROPDOWN && !m_wndEdit.GetSafeHwnd()) {
        const BOOL bSaved = m_bVisualManagerStyle;
        m_bVisualManagerStyle = TRUE; // SubclassEditCtrl attaches only when something needs the edit
        SubclassEditCtrl();
        m_bVisualManagerStyle = bSaved;
        // Hooking copied the temporary TRUE into the edit, so the real settings are passed on once
        // the combo's own flag is back.
        m_wndEdit.m_bOnGlass = m_bOnGlass;
        m_wndEdit.m_bVisualManagerStyle = m_bVisualManagerStyle;
    }
    if (m_wndEdit.GetSafeHwnd() && (GetStyle() & 3) == CBS_DROPDOWN)
        m_wndEdit.m_pAutoCompleteCombo = this;
}

int CVizoComboBox::SelectItemByPrefix(LPCTSTR lpszText, CString& strFound)
{
    // Starting at -1 searches the list from the top. FindString matches the beginning of an item
    // and ignores case.
    const int nIndex = FindString(-1, lpszText);
    if (nIndex >= 0) {
        GetLBText(nIndex, strFound);
        // Windows sends no CBN_SELCHANGE for a selection made by code, so the parent is not told
        // through that notification.
        SetCurSel(nIndex);
    } else
        strFound.Empty();
    return nIndex;
}

// ---- dropped width ----

CSize CVizoComboBox::GetItemExtent(CDC* pDC, int nItem)
{
    const CSize sizeImage = GetImageSize();
    const int cxImage = sizeImage.cx > 0 ? sizeImage.cx + CVizoGlobalUtils::ScaleByDPI(2) : 0;
    CString text;
    GetLBText(nItem, text);
    const CSize sizeText = pDC->GetTextExtent(text);
    TEXTMETRICW tm{};
    pDC->GetTextMetrics(&tm);
    return CSize(sizeText.cx + GetItemIndent(nItem) + tm.tmAveCharWidth + 2 * m_nTextMargin + cxImage,
                 std::max<int>(sizeText.cy, sizeImage.cy));
}

// Makes the list wide enough for its longest item, but no wider than the monitor's work area. It
// measures the present items, so it has to be called again after they change.
void CVizoComboBox::AdjustDroppedWidth()
{
    if (!GetSafeHwnd())
        return;
    CRect work;
    MONITORINFO mi{sizeof(mi)};
    if (::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &mi))
        work = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int extra = 2 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXVSCROLL);
    // With an edge of 2, a scroll bar of 17 and a work area of 1920, extra is 21 and the limit
    // 1899. A widest item of 300 then gives a list 321 wide.
    const int limit = work.Width() - extra;
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(ControlFont());
    int widest = 0;
    bool bFull = false;
    for (int i = 0; i < GetCount(); ++i) {
        widest = std::max<int>(widest, GetItemExtent(&dc, i).cx);
        // Once one item fills the limit the others cannot change the result, so measuring stops.
        if (widest >= limit) {
            bFull = true;
            break;
        }
    }
    dc.SelectObject(pOld);
    SetDroppedWidth(static_cast<UINT>(bFull ? work.Width() : extra + widest));
}

// ---- attaching the edit and the list ----

BOOL CVizoComboBox::GetComboInfo(COMBOBOXINFO& info) const
{
    info = COMBOBOXINFO{};
    // The call fails unless the structure's size is filled in first.
    info.cbSize = sizeof(info);
    return GetComboBoxInfo(&info);
}

// Hooks the native edit once, and only when style, glass, prompt or error message needs it. It
// reports nothing, so callers test m_wndEdit's handle afterwards.
void CVizoComboBox::SubclassEditCtrl()
{
    if (!GetSafeHwnd())
        return;
    if (!m_bVisualManagerStyle && !m_bOnGlass && m_strPrompt.IsEmpty() && m_strErrorMessage.IsEmpty())
        return;
    if (m_wndEdit.GetSafeHwnd())
        return;
    // A combo without an edit reports itself as its item window.
    COMBOBOXINFO info;
    const HWND hEdit = GetComboInfo(info) && info.hwndItem != m_hWnd ? info.hwndItem : nullptr;
    // A window can belong to one permanent CWnd only, so an edit that another object already wraps
    // is left alone.
    if (!hEdit || CWnd::FromHandlePermanent(hEdit) || !m_wndEdit.SubclassWindow(hEdit))
        return;
    m_wndEdit.m_bOnGlass = m_bOnGlass;
    m_wndEdit.m_bVisualManagerStyle = m_bVisualManagerStyle;
    if (m_bAutoComplete && (GetStyle() & 3) == CBS_DROPDOWN)
        m_wndEdit.m_pAutoCompleteCombo = this;
}

void CVizoComboBox::SubclassListBox()
{
    // Done before the early returns, so the height is right for a combo whose list is never
    // hooked.
    RecalcItemHeight();
    if (!GetSafeHwnd() || !UseThemedDropDownList() || m_wndList.GetSafeHwnd())
        return;
    COMBOBOXINFO info;
    if (!GetComboInfo(info) || !info.hwndList)
        return;
    // Set before hooking, because messages reach the list's WindowProc from then on and it looks
    // for its combo.
    m_wndList.m_pCombo = this;
    if (!m_wndList.SubclassWindow(info.hwndList))
        return;
    ApplyItemHeight();
    // The list of a simple combo is always visible. The redraw is posted, so it runs after the
    // present message has been dealt with.
    if (IsSimple())
        PostMessage(kRedrawMessage, 0, 0);
}

// Runs from both PreSubclassWindow and WM_CREATE. The hooking methods skip a window they already
// hold, so a second run does not hook it twice.
void CVizoComboBox::Attach()
{
    SubclassEditCtrl();
    if (!m_strPrompt.IsEmpty() && m_wndEdit.GetSafeHwnd())
        m_wndEdit.SetPrompt(m_strPrompt, m_clrPrompt, FALSE);
    SubclassListBox();
    // The 1 asks the handler to repaint the combo as well as the parent's area beneath it.
    if (GetExStyle() & (WS_EX_RIGHT | WS_EX_LEFTSCROLLBAR))
        PostMessage(kRedrawMessage, 1, 0);
}

void CVizoComboBox::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    // Serves a combo that already exists, such as one from a dialog template, whose WM_CREATE has
    // passed. For one still being created the child windows are not there yet, and WM_CREATE does
    // the work.
    Attach();
}

void CVizoComboBox::RedrawAll()
{
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, kRedrawFlags);
}

void CVizoComboBox::ReleaseButtonCapture()
{
    // Another window may have taken the capture meanwhile, and it must not lose it here. The flag
    // is cleared in either case.
    if (m_bButtonCaptured && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_bButtonCaptured = FALSE;
}

BOOL CVizoComboBox::PreTranslateMessage(MSG* pMsg)
{
    // TRUE ends the message here, so no context menu opens while the list is down.
    if (m_bDroppedDown && pMsg && pMsg->message == WM_CONTEXTMENU)
        return TRUE;
    return CComboBox::PreTranslateMessage(pMsg);
}

BOOL CVizoComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_COMMAND)
        return CComboBox::OnChildNotify(message, wParam, lParam, pResult);
    switch (HIWORD(wParam)) {
    case CBN_DROPDOWN:
        // The capture held for the hover effect has to end before the open list tracks the mouse.
        // The dropped-down flag also stops WM_MOUSEMOVE from taking it again.
        ReleaseButtonCapture();
        m_bDroppedDown = TRUE;
        m_bButtonHighlighted = FALSE;
        RedrawAll();
        break;
    case CBN_CLOSEUP:
        m_bDroppedDown = FALSE;
        m_bButtonHighlighted = FALSE;
        RedrawAll();
        break;
    case CBN_EDITUPDATE:
        // The test saves hooking and redrawing work on keystrokes made while no error is shown.
        if (!m_strErrorMessage.IsEmpty())
            SetErrorMessage(nullptr, m_clrErrorMessage, TRUE);
        break;
    case CBN_SELCHANGE:
        if (!m_strErrorMessage.IsEmpty())
            SetErrorMessage(nullptr, m_clrErrorMessage, TRUE);
        if (m_bVisualManagerStyle)
            RedrawAll();
        break;
    default:
        break;
    }
    // The parent hears these as well.
    return FALSE;
}

LRESULT CVizoComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Registered messages get their numbers at run time, so they cannot be case labels. The test
    // for 0 keeps WM_NULL from matching a message whose registration failed.
    if (message != 0 && message == VIZOMSG_DOVO_ONSETCONTROLAERO) {
        m_bOnGlass = static_cast<BOOL>(wParam);
        if (m_wndEdit.GetSafeHwnd()) {
            m_wndEdit.m_bOnGlass = m_bOnGlass;
            m_wndEdit.m_bVisualManagerStyle = m_bVisualManagerStyle;
        }
        SubclassEditCtrl();
        return 0;
    }
    if (message != 0 && message == VIZOMSG_DOVO_ONSETCONTROLVMMODE) {
        m_bVisualManagerStyle = static_cast<BOOL>(wParam);
        SubclassEditCtrl();
        // SubclassEditCtrl returns early for an edit already hooked, so the new mode is copied
        // here as well. Switching the style off unhooks nothing; the windows stay hooked and go by
        // the flag.
        if (m_wndEdit.GetSafeHwnd())
            m_wndEdit.m_bVisualManagerStyle = m_bVisualManagerStyle;
        SubclassListBox();
        return 0;
    }
    if (message != 0 && message == VIZOMSG_DOVO_CHANGEVISUALMANAGER) {
        if (m_wndEdit.GetSafeHwnd())
            m_wndEdit.SendMessage(message, 0, 0);
        if (m_wndList.GetSafeHwnd())
            m_wndList.SendMessage(message, 0, 0);
        return 0;
    }
    switch (message) {
    case WM_CREATE: {
        const LRESULT r = CComboBox::WindowProc(message, wParam, lParam);
        // Creation failed, so there is nothing to attach to.
        if (r == -1)
            return -1;
        Attach();
        return r;
    }
    case WM_PAINT:
        if (VIZOGetGlobalData().m_bIsWindows9x)
            break;
        OnPaint();
        return 0;
    case WM_NCPAINT:
        if (VIZOGetGlobalData().m_bIsWindows9x)
            break;
        return 0;
    case WM_ERASEBKGND:
        // OnDraw paints the background itself, so erasing first would only add flicker.
        if (m_bVisualManagerStyle)
            return TRUE;
        break;
    case WM_PRINTCLIENT:
        return OnPrintClient(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), static_cast<UINT>(lParam));
    case WM_MOUSEMOVE: {
        // Hover tracking pauses while the left button is held or the list is open.
        if ((wParam & MK_LBUTTON) || m_bDroppedDown)
            break;
        // The casts to short keep negative coordinates, which arrive while the mouse is captured:
        // 5 pixels left of the window comes in as 65531 and must be read as -5.
        const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        // OnDraw stores this rectangle, so the hover effect relies on the combo having been
        // painted by it.
        const BOOL bHot = m_rectDropButton.PtInRect(pt);
        if (bHot != m_bButtonHighlighted) {
            m_bButtonHighlighted = bHot;
            if (m_bButtonCaptured && !bHot)
                ReleaseButtonCapture();
            else if (!m_bButtonCaptured && bHot) {
                // With the mouse captured, moves outside the window still arrive, so the highlight
                // can be removed when the pointer leaves quickly.
                SetCapture();
                m_bButtonCaptured = TRUE;
            }
            RedrawWindow(m_rectDropButton, nullptr, RDW_UPDATENOW | RDW_INVALIDATE);
        }
        break;
    }
    case WM_LBUTTONDOWN:
        // The hover capture ends before the native control gets the click and starts its own
        // tracking.
        if (m_bButtonCaptured) {
            ReleaseButtonCapture();
            m_bButtonHighlighted = FALSE;
            RedrawAll();
        }
        break;
    case WM_CANCELMODE: {
        const LRESULT r = CComboBox::WindowProc(message, wParam, lParam);
        // The system is cancelling mouse modes, for instance because a message box opens, so the
        // hover capture has to go too.
        if (m_bButtonCaptured) {
            ReleaseButtonCapture();
            m_bButtonHighlighted = FALSE;
            RedrawAll();
        }
        return r;
    }
    case WM_SETFOCUS: {
        const LRESULT r = CComboBox::WindowProc(message, wParam, lParam);
        if ((!m_strPrompt.IsEmpty() && GetWindowTextLength() == 0) || !m_strErrorMessage.IsEmpty())
            m_bButtonHighlighted = TRUE;
        RedrawAll();
        return r;
    }
    case WM_KILLFOCUS: {
        const LRESULT r = CComboBox::WindowProc(message, wParam, lParam);
        // A handler of the focus change may have destroyed the window, so it is tested before any
        // further use.
        if (!GetSafeHwnd())
            return r;
        BOOL bCleared = FALSE;
        if ((!m_strPrompt.IsEmpty() && GetWindowTextLength() == 0) || !m_strErrorMessage.IsEmpty()) {
            m_bButtonHighlighted = FALSE;
            bCleared = TRUE;
        }
        // Without the visual manager style a repaint is needed only when the highlight set in
        // WM_SETFOCUS is taken back.
        if (m_bVisualManagerStyle || bCleared)
            RedrawAll();
        return r;
    }
    case WM_SETTEXT: {
        const LRESULT r = CComboBox::WindowProc(message, wParam, lParam);
        if (m_bVisualManagerStyle)
            RedrawAll();
        return r;
    }
    case WM_SETFONT: {
        const LRESULT r = CComboBox::WindowProc(message, wParam, lParam);
        // Must follow the base call, because the height is measured with the font that call has
        // just set.
        RecalcItemHeight();
        if (m_wndList.GetSafeHwnd() || IsOwnerDrawStyle())
            ApplyItemHeight();
        return r;
    }
    case CB_INSERTSTRING:
    case CB_ADDSTRING: {
        // A sorted combo places an added string mid-list: the item data
        // moves with the items in both cases.
        const LRESULT r = CComboBox::WindowProc(message, wParam, lParam);
        // The result is the new item's index, or negative on failure. With three data entries, an
        // item placed at 1 shifts entries 1 and 2 up, and one at 5 needs nothing. An added string
        // at index 3 needs no entry either, since a missing one reads as the default.
        if (r >= 0 && static_cast<size_t>(r) <= m_arItemData.size() &&
            (message == CB_INSERTSTRING || static_cast<size_t>(r) < m_arItemData.size()))
            m_arItemData.insert(m_arItemData.begin() + r, CVizoComboBoxItemData());
        return r;
    }
    case CB_DELETESTRING: {
        const LRESULT r = CComboBox::WindowProc(message, wParam, lParam);
        // A successful delete returns the number of items left, so the index has to come from
        // wParam.
        const INT_PTR i = static_cast<INT_PTR>(wParam);
        if (r >= 0 && i >= 0 && static_cast<size_t>(i) < m_arItemData.size())
            m_arItemData.erase(m_arItemData.begin() + i);
        return r;
    }
    case CB_RESETCONTENT: {
        const LRESULT r = CComboBox::WindowProc(message, wParam, lParam);
        RemoveAllItemData();
        return r;
    }
    case CB_SETCURSEL: {
        const LRESULT r = CComboBox::WindowProc(message, wParam, lParam);
        if (m_bVisualManagerStyle)
            RedrawAll();
        return r;
    }
    case kRedrawMessage: {
        CWnd* pParent = GetParent();
        if (!pParent)
            return 0;
        CRect rect;
        GetWindowRect(&rect);
        // The parent redraws in its own client coordinates, so the window rectangle is converted
        // first.
        pParent->ScreenToClient(&rect);
        pParent->RedrawWindow(rect, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
        if (wParam)
            RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
        return 0;
    }
    default:
        break;
    }
    return CComboBox::WindowProc(message, wParam, lParam);
}

// ---- painting ----

// The control's font; a combo nobody gave one draws in the toolkit's font.
CFont* CVizoComboBox::ControlFont() const
{
    CFont* pFont = GetSafeHwnd() ? GetFont() : nullptr;
    return pFont && pFont->GetSafeHandle() ? pFont : &VIZOGetGlobalData().m_fontRegular;
}

// A field without an edit (drop-down list style) shows the prompt or the
// error message itself; an edit shows them for its combo.
BOOL CVizoComboBox::DrawPromptWithoutEdit()
{
    if (m_strPrompt.IsEmpty() && m_strErrorMessage.IsEmpty())
        return FALSE;
    // A hooked edit draws the text, so it gets the error message, or the prompt if the combo has
    // no text. FALSE then lets the caller draw the field as usual.
    if (m_wndEdit.GetSafeHwnd()) {
        if (!m_strErrorMessage.IsEmpty())
            m_wndEdit.SetErrorMessage(m_strErrorMessage, m_clrErrorMessage, TRUE);
        else
            m_wndEdit.SetPrompt(GetWindowTextLength() == 0 ? LPCTSTR(m_strPrompt) : L"", m_clrPrompt, TRUE);
        return FALSE;
    }
    // A drop-down list's window text is its selection's text.
    return GetCurSel() < 0 || GetWindowTextLength() == 0 || !m_strErrorMessage.IsEmpty();
}

void CVizoComboBox::OnPaint()
{
    // Asked before the style is looked at, because even a combo without the visual manager style
    // draws itself when it shows a prompt.
    const BOOL bDrawPrompt = DrawPromptWithoutEdit();
    if (m_bVisualManagerStyle || m_bOnGlass || bDrawPrompt) {
        CPaintDC dc(this);
        OnDraw(&dc, bDrawPrompt);
        return;
    }
    // The native control opens its own paint DC, so no CPaintDC may exist on this path: it would
    // validate the region first and leave nothing to paint.
    CComboBox::WindowProc(WM_PAINT, 0, 0);
}

LRESULT CVizoComboBox::OnPrintClient(CDC* pDC, UINT nFlags)
{
    if (!(nFlags & PRF_CLIENT) || !pDC)
        return 0;
    // OnDraw sets this flag round its own WM_PRINTCLIENT, which wants just the field's content.
    // Going to OnDraw again from here would recurse without end.
    if (m_bIsPrintingClient) {
        if (!IsOwnerDrawStyle())
            return CComboBox::WindowProc(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), nFlags);
        // An owner-drawn field is drawn by calling DrawItem with a structure built here, filled in
        // as Windows would for the selection field.
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_COMBOBOX;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID());
        dis.itemID = static_cast<UINT>(GetCurSel());
        // Without a selection the index is -1, which has no item data to ask for. DrawItem then
        // paints the background alone.
        if (static_cast<int>(dis.itemID) >= 0)
            dis.itemData = GetItemData(static_cast<int>(dis.itemID));
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ODS_COMBOBOXEDIT;
        if (::GetFocus() == m_hWnd || (m_wndEdit.GetSafeHwnd() && ::GetFocus() == m_wndEdit.m_hWnd))
            dis.itemState |= ODS_SELECTED;
        if (!IsWindowEnabled())
            dis.itemState |= ODS_DISABLED;
        dis.hDC = pDC->GetSafeHdc();
        dis.hwndItem = m_hWnd;
        CRect rect;
        GetClientRect(&rect);
        // Leaves out the border and the drop button. A client area of 120 by 24 with a 17 pixel
        // button gives (2,2)-(101,22).
        rect.DeflateRect(2, 2);
        if (!IsSimple()) {
            const int cxButton = ::GetSystemMetrics(SM_CXVSCROLL);
            if (GetExStyle() & (WS_EX_RIGHT | WS_EX_LEFTSCROLLBAR))
                rect.left += cxButton;
            else
                rect.right -= cxButton;
        }
        dis.rcItem = rect;
        CFont* pOld = pDC->SelectObject(ControlFont());
        DrawItem(&dis);
        pDC->SelectObject(pOld);
        return 0;
    }
    if (!IsSimple()) {
        // The edit is tested first because DrawPromptWithoutEdit would otherwise pass it text and
        // ask for a redraw in the middle of printing.
        const BOOL bDrawPrompt = !m_wndEdit.GetSafeHwnd() && DrawPromptWithoutEdit();
        if (m_bVisualManagerStyle || bDrawPrompt) {
            OnDraw(pDC, bDrawPrompt);
            return 0;
        }
    }
    return CComboBox::WindowProc(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), nFlags);
}

// Paints in layers: background, content, drop button, frame and inner frame. The order matters,
// since the later layers cover the edges of the earlier ones.
void CVizoComboBox::OnDraw(CDC* pDCPaint, BOOL bDrawPrompt)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = VM();
    const int margin = CVizoGlobalUtils::ScaleByDPI(4);
    const BOOL bSimple = IsSimple();
    const BOOL bRight = (GetExStyle() & WS_EX_RIGHT) != 0;
    const BOOL bLeftButton = (GetExStyle() & WS_EX_LEFTSCROLLBAR) != 0;
    const BOOL bDisabled = !IsWindowEnabled();
    CRect client;
    GetClientRect(&client);
    CVizoMemDC memDC(*pDCPaint, client, m_bOnGlass ? 255 : 0);
    CDC* pDC = &memDC.GetDC();

    // 2. Background.
    CRect rectList;
    const BOOL bHasList = bSimple && m_wndList.GetSafeHwnd();
    if (bSimple) {
        CRect rectFill = client;
        COMBOBOXINFO info;
        if (GetComboInfo(info) && info.hwndList) {
            ::GetWindowRect(info.hwndList, &rectList);
            ScreenToClient(&rectList);
            gd.DrawParentBackground(this, pDC);
            // The list of a simple combo paints itself, so the fill stops at its top edge.
            rectFill.bottom = std::min(rectFill.bottom, rectList.top);
        }
        CBrush& br = pVM->GetEditBackgroundBrush(&m_wndEdit);
        if (br.GetSafeHandle())
            pDC->FillRect(rectFill, &br);
    }
    const COLORREF clrBack = m_bVisualManagerStyle ? gd.m_clrBarHilite : gd.m_clrWindow;
    if (!bSimple)
        pDC->FillSolidRect(client, clrBack);

    // 3. Content.
    BOOL bOwnFrame = TRUE;
    BOOL bContentDrawn = FALSE;
    if (bDrawPrompt) {
        COLORREF clr = !m_strErrorMessage.IsEmpty() ? m_clrErrorMessage : m_clrPrompt;
        if (clr == kDefault)
            clr = m_bVisualManagerStyle ? pVM->GetEditPromptTextColor() : gd.m_clrGrayedText;
        pDC->SetBkMode(TRANSPARENT);
        CFont* pOld = pDC->SelectObject(ControlFont());
        CRect rect = client;
        if (bRight || bLeftButton)
            rect.right -= margin;
        else
            rect.left += margin;
        if ((GetStyle() & WS_BORDER) || (GetExStyle() & WS_EX_CLIENTEDGE))
            rect.DeflateRect(1, 1);
        if (!bSimple) {
            // Text never runs under the drop button.
            const int cxButton = ::GetSystemMetrics(SM_CXVSCROLL) + margin;
            // The button sits on the left for right-aligned and left-scroll-bar combos. Otherwise,
            // with a client width of 120, a margin of 4 and a 17 pixel button, the text runs from
            // 4 to 99.
            if (bRight || bLeftButton)
                rect.left += cxButton;
            else
                rect.right -= cxButton;
        }
        const CString& text = !m_strErrorMessage.IsEmpty() ? m_strErrorMessage : m_strPrompt;
        UINT fmt = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
        if (bRight)
            fmt |= DT_RIGHT;
        if (m_bOnGlass)
            pVM->OnDrawTextOnGlass(pDC, text, rect, fmt, 0, clr);
        else {
            pDC->SetTextColor(clr);
            pDC->DrawText(text, rect, fmt);
        }
        pDC->SelectObject(pOld);
        bContentDrawn = TRUE;
    } else if (!IsOwnerDrawStyle()) {
        // The visual manager may draw the whole text itself; the branch below is used when it
        // declines.
        if (pVM->OnDrawComboBoxText(pDC, this)) {
            bOwnFrame = FALSE;
            bContentDrawn = TRUE;
        } else if (m_bVisualManagerStyle) {
            const CString text = WindowText(this);
            const BOOL bFocused = ::GetFocus() == m_hWnd;
            // Filling also yields the text colour that suits the fill, so it has to come before
            // the text.
            COLORREF clrText = pVM->OnFillComboBoxItem(pDC, this, GetCurSel(), client, bFocused, bFocused);
            if (bDisabled)
                clrText = pVM->GetDisabledTextColor();
            CFont* pOld = pDC->SelectObject(ControlFont());
            pDC->SetBkMode(TRANSPARENT);
            CRect rect = client;
            const int cxButton = ::GetSystemMetrics(SM_CXVSCROLL);
            if (bRight || bLeftButton) {
                rect.right -= margin;
                rect.left += cxButton;
            } else {
                rect.left += margin;
                rect.right -= cxButton;
            }
            UINT fmt = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
            if (bRight)
                fmt |= DT_RIGHT;
            if (m_bOnGlass)
                pVM->OnDrawTextOnGlass(pDC, text, rect, fmt, 0, clrText);
            else {
                pDC->SetTextColor(clrText);
                pDC->DrawText(text, rect, fmt);
            }
            pDC->SelectObject(pOld);
            bOwnFrame = FALSE;
            bContentDrawn = TRUE;
        }
    }
    if (!bSimple && !bContentDrawn) {
        // OnPrintClient reads this flag to tell the message sent here from one that comes from
        // outside.
        m_bIsPrintingClient = TRUE;
        SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), PRF_CLIENT);
        m_bIsPrintingClient = FALSE;
        // A clip region left over from the item's drawing would cut off the frame and the button
        // below.
        if (IsOwnerDrawStyle())
            pDC->SelectClipRgn(nullptr);
    }

    // 4. Frame and drop button.
    CRect rectFrame = client;
    if (bSimple) {
        if (bHasList || !rectList.IsRectEmpty())
            rectFrame.bottom = std::min(rectFrame.bottom, rectList.top);
    } else {
        CRect rectButton = client;
        const int cxButton = ::GetSystemMetrics(SM_CXVSCROLL) + margin;
        if (bRight || bLeftButton)
            rectButton.right = rectButton.left + cxButton;
        else
            rectButton.left = rectButton.right - cxButton;
        // Two pixels stay free all round for the outer and inner frames. With a client area of 120
        // by 24 and a width of 21, the button becomes (101,2)-(118,22).
        rectButton.DeflateRect(2, 2);
        // Kept for WM_MOUSEMOVE, which tests the pointer against the button as last painted.
        m_rectDropButton = rectButton;
        CVizoDrawOnGlass glass(m_bOnGlass);
        CVizoToolbarComboBoxButton button;
        button.m_bComboControl = TRUE;
        pVM->OnDrawComboDropButton(pDC, rectButton, bDisabled, m_bDroppedDown, m_bButtonHighlighted, &button);
    }
    if (bOwnFrame)
        CVizoDrawManager(*pDC).DrawRect(rectFrame, kDefault, gd.m_clrBarShadow);
    else
        pVM->OnDrawControlBorder(pDC, rectFrame, this, m_bOnGlass);

    // 5. Inner frame in the background colour.
    CRect inner = client;
    // This ring lies between the outer frame and the button, so drawing it last does not cover the
    // button.
    inner.DeflateRect(1, 1);
    CVizoDrawManager(*pDC).DrawRect(inner, kDefault, clrBack);
}

// Fills the item's background and returns the text colour that goes with it; setting that colour
// is left to the caller. Glass comes before the visual manager style, and the plain system look is
// the last resort.
COLORREF CVizoComboBox::OnFillItem(CDC* pDC, int nItem, CRect rect, BOOL bHighlighted, BOOL bSelected)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    COLORREF clrText;
    if (m_bOnGlass) {
        pDC->FillSolidRect(rect, gd.m_clrWindow);
        clrText = gd.m_clrWindowText;
    } else if (m_bVisualManagerStyle)
        clrText = VM()->OnFillComboBoxItem(pDC, this, nItem, rect, bHighlighted, bSelected);
    else if (bSelected) {
        pDC->FillRect(rect, &gd.m_brHilite);
        clrText = gd.m_clrTextHilite;
    } else {
        pDC->FillRect(rect, &gd.m_brWindow);
        clrText = gd.m_clrWindowText;
    }
    // Tested after the fill, so a disabled combo gets grey text whichever way its background was
    // drawn.
    if (GetSafeHwnd() && !IsWindowEnabled())
        clrText = gd.m_clrGrayedText;
    return clrText;
}

void CVizoComboBox::DrawItemSeparator(CDC* pDC, const CRect& rect)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF clr = m_bVisualManagerStyle ? gd.m_clrBarShadow : gd.m_clrBtnShadow;
    CVizoDrawManager(*pDC).DrawLine(rect.left, rect.top, rect.right - 1, rect.top, clr);
}

// Draws one item, either in the list or in the selection field, from the outer edge inwards: fill,
// indent, image, text. On a right-aligned combo the same steps run from the right.
void CVizoComboBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (!lpDIS || !lpDIS->hDC)
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rect = lpDIS->rcItem;
    const int nSaved = pDC->SaveDC();
    const int nItem = static_cast<int>(lpDIS->itemID);
    const BOOL bField = (lpDIS->itemState & ODS_COMBOBOXEDIT) != 0;
    // The hooked list sets m_bIsDrawingInList; without it, an item lacking the field flag is taken
    // as one of the list.
    const BOOL bInList = m_bIsDrawingInList || !bField;
    BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    // While the list is open, the field is printed as selected whatever the focus.
    if (m_bIsPrintingClient && m_bDroppedDown)
        bSelected = TRUE;
    // Items of the list never sit on glass.
    const BOOL bSavedGlass = m_bOnGlass;
    // OnFillItem reads the member, so it is switched off for that call and restored straight
    // after.
    if (!bField)
        m_bOnGlass = FALSE;
    const COLORREF clrText = OnFillItem(pDC, nItem, rect, FALSE, bSelected);
    m_bOnGlass = bSavedGlass;
    if (clrText != kDefault)
        pDC->SetTextColor(clrText);
    pDC->SetBkMode(TRANSPARENT);
    const BOOL bRight = (GetExStyle() & WS_EX_RIGHT) != 0;
    // An empty selection field comes with item -1 and gets no more than its background.
    if (nItem >= 0) {
        // The indent belongs to the list; in the selection field the text starts at the edge.
        if (!m_bIsPrintingClient && bInList) {
            const int indent = GetItemIndent(nItem);
            if (bRight)
                rect.right -= indent;
            else
                rect.left += indent;
        }
        const CSize sizeImage = GetImageSize();
        if (sizeImage.cx > 0) {
            // Centres the image: 16 in a height of 22 starts 3 down. An image taller than the item
            // starts at the top instead of above it.
            const int y = rect.top + std::max(0, (rect.Height() - static_cast<int>(sizeImage.cy)) / 2);
            const int x = bRight ? rect.right - m_nTextMargin - sizeImage.cx : rect.left + m_nTextMargin;
            const int nImage = GetItemImage(nItem);
            if (nImage >= 0) {
                if (m_hImageList)
                    ::ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), x, y, ILD_TRANSPARENT);
                else {
                    CVizoDrawState ds;
                    if (m_Images.PrepareDrawImage(ds)) {
                        // Images of a disabled item are drawn at about half strength.
                        const BYTE alpha = (lpDIS->itemState & ODS_DISABLED) ? 127 : 255;
                        m_Images.DrawEx(pDC, CRect(CPoint(x, y), sizeImage), nImage,
                                        CVizoToolBarImages::ImageAlignHorzLeft, CVizoToolBarImages::ImageAlignVertTop,
                                        CRect(0, 0, 0, 0), alpha);
                        m_Images.EndDrawImage(ds);
                    }
                }
            }
            // The room is skipped even for an item without an image, so all texts line up. With
            // margin 2 and a 16 pixel image the skip is 20, and the text margin below adds 2 more.
            const int skip = m_nTextMargin + sizeImage.cx + CVizoGlobalUtils::ScaleByDPI(2);
            if (bRight)
                rect.right -= skip;
            else
                rect.left += skip;
        }
        CString text;
        GetLBText(nItem, text);
        CRect rectText = rect;
        rectText.DeflateRect(m_nTextMargin, 0);
        UINT fmt = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
        if (bRight)
            fmt |= DT_RIGHT;
        if (m_bOnGlass && bField)
            VM()->OnDrawTextOnGlass(pDC, text, rectText, fmt, 0, clrText);
        else
            pDC->DrawText(text, rectText, fmt);
        // The line uses the item's full rectangle, not the one narrowed by indent and image. With
        // the visual manager style the selection field shows no line.
        if (IsItemSeparator(nItem) && (bInList || !m_bVisualManagerStyle))
            DrawItemSeparator(pDC, lpDIS->rcItem);
    }
    // Undoes the text colour and background mode set above, as the DC belongs to the caller.
    pDC->RestoreDC(nSaved);
}
