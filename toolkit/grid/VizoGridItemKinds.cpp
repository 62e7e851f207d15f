/*
 * Supplies the behaviour of three special cells, in which the type held in the base item's value
 * steers most decisions. The check cell turns clicks and Space into Toggle, which passes through
 * SetCheckState to store a boolean or an integer and notify the owner. The date cell formats its
 * value by part flags, opens a date-time control as its editor, and writes the edited date back
 * through OnUpdateValue and UpdateDate. The link cell builds an address from its own text or its
 * value, checks it, and only then hands it to the shell.
 */
#include "VizoGridItemKinds.h"

#include "VizoGridCtrl.h"

#include "VizoDateTimeCtrl.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"

#include "LocaleFormat.h"
#include "OleDateTime.h"
#include "ShellApi.h"

#include <cmath>
#include <cwctype>

// The schema number is written with archived objects, and VERSIONABLE_SCHEMA lets a reader look at
// it and handle more than one layout. The link class gets runtime creation only, without a schema.
IMPLEMENT_SERIAL(CVizoGridCheckItem, CVizoGridItem, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVizoGridDateTimeItem, CVizoGridItem, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNCREATE(CVizoGridURLItem, CVizoGridItem)

// ---- check ----

CVizoGridCheckItem::CVizoGridCheckItem(bool bValue, DWORD_PTR dwData)
    : CVizoGridItem(COleVariant(static_cast<short>(bValue ? VARIANT_TRUE : VARIANT_FALSE), VT_BOOL), dwData)
{
    m_dwFlags &= ~static_cast<DWORD>(FlagDropDown | FlagBrowse);
}

void CVizoGridCheckItem::Init()
{
    CVizoGridItem::Init();
}

void CVizoGridCheckItem::SetFlags()
{
    // A box, never an in-cell button.
    m_dwFlags = FlagVCenter;
}

// When cycling, an integer is returned as stored, without a range check. Otherwise only TRUE or
// the integer 1 counts as checked, so a 2 left from three-state use reads as 0 once a switch style
// is set.
int CVizoGridCheckItem::GetCheckState() const
{
    const VARIANT& v = GetValue();
    if (IsCycling())
        return v.vt == VT_I4 ? static_cast<int>(v.lVal) : (v.vt == VT_BOOL && v.boolVal ? 1 : 0);
    if (v.vt == VT_BOOL)
        return v.boolVal ? 1 : 0;
    return v.vt == VT_I4 && v.lVal == 1 ? 1 : 0;
}

void CVizoGridCheckItem::SetThreeState(BOOL bThreeState)
{
    // Must be read before the flag changes, because GetCheckState interprets the value by the
    // current mode. Going back to two states turns 2 into FALSE, while 1 stays checked.
    const int nState = GetCheckState();
    m_bThreeState = bThreeState;
    // The value's type follows the mode (SetValue keeps a typed item's type).
    m_value.Clear();
    VARIANT& var = m_value.Edit();
    if (IsCycling()) {
        var.vt = VT_I4;
        var.lVal = nState;
    } else {
        var.vt = VT_BOOL;
        var.boolVal = nState == 1 ? VARIANT_TRUE : VARIANT_FALSE;
    }
}

// Outside the cycling mode every state but 1 is stored as unchecked, 2 included. The owner is
// notified even when the state is the same as before.
void CVizoGridCheckItem::SetCheckState(int nState, BOOL bRedraw)
{
    COleVariant v;
    if (IsCycling()) {
        v.vt = VT_I4;
        v.lVal = (nState < 0 || nState > 2) ? 0 : nState;
    } else {
        v.vt = VT_BOOL;
        v.boolVal = nState == 1 ? VARIANT_TRUE : VARIANT_FALSE;
    }
    // SetSwitchStyle changes the mode without converting the value, so the old type may still be
    // here. Since SetValue keeps a typed item's type, the value is cleared first.
    if (m_value.Type() != v.vt)
        m_value.Clear();
    SetValue(v, bRedraw);
    NotifyChanged();
}

BOOL CVizoGridCheckItem::Toggle()
{
    if (!IsEditable() || IsReadOnly())
        return FALSE;
    // Cycling runs 0, 1, 2 and back to 0, as (2 + 1) % 3 is 0.
    if (IsCycling())
        SetCheckState((GetCheckState() + 1) % 3, TRUE);
    else
        SetCheckState(GetCheckState() == 1 ? 0 : 1, TRUE);
    return TRUE;
}

// Acts on the press of either the left or the right button; other messages go to the base. An item
// without a grid skips only the grid's edit check, and Toggle still tests the item's own flags.
BOOL CVizoGridCheckItem::OnClickValue(UINT nMessage, CPoint pt)
{
    if (nMessage != WM_LBUTTONDOWN && nMessage != WM_RBUTTONDOWN)
        return CVizoGridItem::OnClickValue(nMessage, pt);
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (IsInEdit() || (pGrid && !pGrid->IsEditEnabled()) || IsReadOnly())
        return FALSE;
    if (!m_strCaption.IsEmpty()) {
        // With a caption only the box (and its margins) toggles.
        CRect rectBox = GetRect();
        // Four pixels on each side of the box: with the cell at 100 and a button width of 13,
        // right is 121, so x = 120 toggles and 121 does not.
        rectBox.right = rectBox.left + GetButtonWidth() + 2 * 4;
        if (!rectBox.PtInRect(pt))
            return FALSE;
    }
    return Toggle();
}

BOOL CVizoGridCheckItem::PushChar(UINT nChar)
{
    return nChar == L' ' ? Toggle() : FALSE;
}

// ---- date and time ----

CVizoGridDateTimeItem::CVizoGridDateTimeItem(DATE date, DWORD_PTR dwData)
    : CVizoGridItem(COleVariant(date, VT_DATE), dwData)
{
    m_dwFlags = FlagVCenter | 0x20;
}

// Values that are not dates, or that do not convert to a system time, get the base text.
CString CVizoGridDateTimeItem::FormatItem()
{
    const VARIANT& v = GetValue();
    if (v.vt != VT_DATE)
        return CVizoGridItem::FormatItem();
    const COleDateTime dt(v.date);
    SYSTEMTIME st{};
    if (dt.GetStatus() != COleDateTime::valid || !dt.GetAsSystemTime(st))
        return CVizoGridItem::FormatItem();
    // With neither part flag set both parts are shown; a single flag hides the other part.
    // CreateInPlaceEdit follows the same rule, so the editor shows what the cell shows.
    const BOOL bDate = (m_dwDateTimeFlags & DatePart) || !(m_dwDateTimeFlags & TimePart);
    const BOOL bTime = (m_dwDateTimeFlags & TimePart) || !(m_dwDateTimeFlags & DatePart);
    wchar_t buf[128];
    CString strDate, strTime;
    if (bDate && GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buf, 128) > 0)
        strDate = buf;
    if (bTime && GetTimeFormatW(LOCALE_USER_DEFAULT, (m_dwDateTimeFlags & ShowSeconds) ? 0 : TIME_NOSECONDS, &st, nullptr, buf, 128) > 0)
        strTime = buf;
    // A part that is switched off or failed to format is empty, and the other is returned without
    // the joining blank.
    if (strDate.IsEmpty())
        return strTime;
    if (strTime.IsEmpty())
        return strDate;
    return strDate + L" " + strTime;
}

BOOL CVizoGridDateTimeItem::UpdateDate(DATE date)
{
    // Read before SetValue overwrites it; a value that is not a date counts as 0.0. The new date
    // is stored in any case, and only the notice depends on the distance: one second is about
    // 1.16e-5 days and notifies, 0.2 seconds is about 2.3e-6 and does not.
    const DATE old = GetValue().vt == VT_DATE ? GetValue().date : 0.0;
    SetValue(COleVariant(date, VT_DATE), TRUE);
    // Half a second, in days.
    if (std::fabs(date - old) >= 5.787037037037037e-6)
        NotifyChanged();
    return TRUE;
}

CWnd* CVizoGridDateTimeItem::CreateInPlaceEdit(CRect rectEdit, BOOL& bDefaultFormat)
{
    bDefaultFormat = FALSE;
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pGrid)
        return nullptr;
    auto* pCtrl = new CVizoDateTimeCtrl;
    // Months as the user's long date writes them.
    wchar_t buf[128] = {};
    CString strLong;
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLONGDATE, buf, 128) > 0)
        strLong = buf;
    // MMMM has to be tested first, because a search for MMM also finds it.
    pCtrl->m_monthFormat = strLong.Find(L"MMMM") >= 0 ? 1 : strLong.Find(L"MMM") >= 0 ? 0 : 2;
    BOOL bDate = (m_dwDateTimeFlags & DatePart) != 0;
    BOOL bTime = (m_dwDateTimeFlags & TimePart) != 0;
    if (!bDate && !bTime)
        bDate = bTime = TRUE;
    UINT nFlags = 0;
    if (bDate)
        nFlags |= CVizoDateTimeCtrl::DTM_DATE | CVizoDateTimeCtrl::DTM_DROPCALENDAR;
    if (bTime)
        nFlags |= CVizoDateTimeCtrl::DTM_TIME | CVizoDateTimeCtrl::DTM_TIME24HBYLOCALE |
                  ((m_dwDateTimeFlags & ShowSeconds) ? CVizoDateTimeCtrl::DTM_SECONDS : 0);
    // No spin, no check box.
    pCtrl->SetState(nFlags, 0x1BF);
    // BS_NOTIFY: the grid hears of its focus loss (code 7).
    if (!pCtrl->Create(L"", WS_CHILD | BS_NOTIFY, rectEdit, pGrid, CVizoGridCtrl::kInPlaceEditId)) {
        delete pCtrl;
        return nullptr;
    }
    // The control was created without WS_VISIBLE, so font, date and colours are set while it is
    // hidden and it first appears complete.
    pCtrl->SendMessage(WM_SETFONT, static_cast<WPARAM>(pGrid->SendMessage(WM_GETFONT)), 0);
    const VARIANT& v = GetValue();
    pCtrl->SetDate(v.vt == VT_DATE ? v.date : 0.0);
    if (pGrid->IsVisualManagerStyle())
        pCtrl->SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, 1, 0);
    const VIZO_GRID_COLOR_DATA& theme = pGrid->GetColorTheme();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // A theme colour of -1 means none is set, and the global window colour is used instead.
    pCtrl->SetBackgroundColor(theme.m_clrBackground != static_cast<COLORREF>(-1) ? theme.m_clrBackground : gd.m_clrWindow, FALSE);
    pCtrl->SetTextColor(theme.m_clrText != static_cast<COLORREF>(-1) ? theme.m_clrText : gd.m_clrWindowText, FALSE);
    pCtrl->ShowWindow(SW_SHOW);
    return pCtrl;
}

void CVizoGridDateTimeItem::AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin)
{
    CVizoGridItem::AdjustInPlaceEditRect(rectEdit, rectSpin);
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pGrid || (m_dwFlags & FlagMultiLine))
        return;
    // The control fills the cell from the top the base moved it to.
    const int nOffset = pGrid->GetEditTopOffset();
    const DWORD dwAlign = m_dwFlags & 0x70;
    // With an offset of 2, a centred cell loses 3 and regains 1 below, a net 2; a top-aligned one
    // loses 5 and regains 1, a net 4. Other alignments only gain the 1. The final clamp keeps a
    // low cell from giving an inverted rectangle.
    if (dwAlign == 0 || dwAlign == FlagVCenter)
        rectEdit.bottom -= nOffset + 1;
    else if (dwAlign == FlagVTop)
        rectEdit.bottom -= 2 * nOffset + 1;
    rectEdit.bottom += 1;
    if (rectEdit.bottom < rectEdit.top)
        rectEdit.bottom = rectEdit.top;
}

// Returns TRUE whether or not anything was stored; the date is written only while the grid's
// end-edit update flag is set.
BOOL CVizoGridDateTimeItem::OnUpdateValue()
{
    auto* pCtrl = DYNAMIC_DOWNCAST(CVizoDateTimeCtrl, GetInPlaceWnd());
    if (!pCtrl || !pCtrl->GetSafeHwnd())
        return TRUE;
    // The control's whole value: the parts it does not show (the time of a
    // date-only cell, the seconds) stay as they were.
    const COleDateTime& value = pCtrl->GetValue();
    if (GetGridEndEditUpdateFlag())
        UpdateDate(value.GetStatus() == COleDateTime::valid ? value.m_dt : pCtrl->GetDate());
    return TRUE;
}

BOOL CVizoGridDateTimeItem::PushChar(UINT nChar)
{
    CWnd* pCtrl = GetInPlaceWnd();
    if (m_bInEdit && pCtrl && pCtrl->GetSafeHwnd()) {
        // WM_KEYDOWN carries virtual key codes, which for letters equal the capitals: 'a' (0x61)
        // sent as it is would arrive as numeric keypad 1.
        pCtrl->SendMessage(WM_KEYDOWN, static_cast<WPARAM>(std::towupper(static_cast<wint_t>(nChar))), 0);
        return TRUE;
    }
    OnEndEdit();
    CVizoGridCtrl* pGrid = GetOwnerList();
    // Capture is released only when the grid itself holds it, so another window's capture is left
    // alone.
    if (pGrid && pGrid->GetSafeHwnd() && ::GetCapture() == pGrid->GetSafeHwnd())
        ::ReleaseCapture();
    return FALSE;
}

// ---- link ----

CVizoGridURLItem::CVizoGridURLItem(LPCTSTR lpszValue, LPCTSTR lpszUrl, DWORD_PTR dwData)
    : CVizoGridItem(COleVariant(lpszValue ? lpszValue : L""), dwData), m_strUrl(lpszUrl ? lpszUrl : L"")
{
}

CString CVizoGridURLItem::GetTargetAddress()
{
    if (!m_strUrl.IsEmpty())
        return m_strUrl;
    // The prefix satisfies the scheme test in IsOpenableAddress, so for such a link the value's
    // own characters decide: a text with a blank in it is refused.
    return CString(L"http:\\\\") + FormatItem();
}

BOOL CVizoGridURLItem::IsOpenableAddress(const CString& strAddress)
{
    // Web and mail addresses only (the opener would also start files and
    // programs); no blanks or control characters inside.
    CString s(strAddress);
    s.MakeLower();
    // The scheme must stand at the very start, in upper or lower case; an empty address or a
    // leading blank therefore fails here.
    const BOOL bScheme = s.Find(L"http:") == 0 || s.Find(L"https:") == 0 || s.Find(L"mailto:") == 0;
    if (!bScheme)
        return FALSE;
    for (int i = 0; i < strAddress.GetLength(); ++i)
        if (strAddress[i] <= 0x20 || strAddress[i] == 0x7F)
            return FALSE;
    return TRUE;
}

BOOL CVizoGridURLItem::OpenAddress()
{
    const CString strAddress = GetTargetAddress();
    if (!IsOpenableAddress(strAddress))
        return FALSE;
    CVizoGridCtrl* pGrid = GetOwnerList();
    HCURSOR hOld = nullptr;
    const BOOL bWait = pGrid == nullptr || pGrid->IsWaitCursor();
    if (bWait)
        hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    const INT_PTR nResult = reinterpret_cast<INT_PTR>(::ShellExecuteW(nullptr, nullptr, strAddress.GetString(), nullptr, nullptr, 0));
    if (bWait)
        ::SetCursor(hOld);
    // ShellExecute reports success with a value above 31; lower values are error codes.
    return nResult > 31;
}

BOOL CVizoGridURLItem::OnClickValue(UINT nMessage, CPoint pt)
{
    if (nMessage != WM_LBUTTONUP || IsInEdit())
        return CVizoGridItem::OnClickValue(nMessage, pt);
    return OpenAddress();
}

BOOL CVizoGridURLItem::OnSetCursor() const
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    const BOOL bCtrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    // Holding Ctrl shows the hand even over an editable cell, though not while it is being edited.
    if (IsInEdit() || (pGrid && pGrid->IsEditEnabled() && IsEditable() && !bCtrl))
        return CVizoGridItem::OnSetCursor();
    ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
    return TRUE;
}
