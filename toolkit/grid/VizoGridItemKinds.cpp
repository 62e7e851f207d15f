#include "VizoGridItemKinds.h"

#include "VizoGridCtrl.h"

#include "LocaleFormat.h"
#include "OleDateTime.h"
#include "ShellApi.h"

#include <cmath>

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
    const int nState = GetCheckState();
    m_bThreeState = bThreeState;
    // The value's type follows the mode (SetValue keeps a typed item's type).
    m_varValue.Clear();
    if (IsCycling()) {
        m_varValue.vt = VT_I4;
        m_varValue.lVal = nState;
    } else {
        m_varValue.vt = VT_BOOL;
        m_varValue.boolVal = nState == 1 ? VARIANT_TRUE : VARIANT_FALSE;
    }
}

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
    if (m_varValue.vt != v.vt)
        m_varValue.Clear();
    SetValue(v, bRedraw);
    NotifyChanged();
}

BOOL CVizoGridCheckItem::Toggle()
{
    if (!IsEditable() || IsReadOnly())
        return FALSE;
    if (IsCycling())
        SetCheckState((GetCheckState() + 1) % 3, TRUE);
    else
        SetCheckState(GetCheckState() == 1 ? 0 : 1, TRUE);
    return TRUE;
}

BOOL CVizoGridCheckItem::OnClickValue(UINT nMessage, CPoint pt)
{
    if (nMessage != WM_LBUTTONDOWN && nMessage != WM_RBUTTONDOWN)
        return CVizoGridItem::OnClickValue(nMessage, pt);
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (IsInEdit() || (pGrid && !pGrid->IsEditEnabled()) || IsReadOnly())
        return FALSE;
    if (!m_strCaption.IsEmpty()) {
        // With a caption only the box (and its margins) toggles.
        CRect rectBox = m_rect;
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

CString CVizoGridDateTimeItem::FormatItem()
{
    const VARIANT& v = GetValue();
    if (v.vt != VT_DATE)
        return CVizoGridItem::FormatItem();
    const COleDateTime dt(v.date);
    SYSTEMTIME st{};
    if (dt.GetStatus() != COleDateTime::valid || !dt.GetAsSystemTime(st))
        return CVizoGridItem::FormatItem();
    const BOOL bDate = (m_dwDateTimeFlags & DatePart) || !(m_dwDateTimeFlags & TimePart);
    const BOOL bTime = (m_dwDateTimeFlags & TimePart) || !(m_dwDateTimeFlags & DatePart);
    wchar_t buf[128];
    CString strDate, strTime;
    if (bDate && GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buf, 128) > 0)
        strDate = buf;
    if (bTime && GetTimeFormatW(LOCALE_USER_DEFAULT, (m_dwDateTimeFlags & ShowSeconds) ? 0 : TIME_NOSECONDS, &st, nullptr, buf, 128) > 0)
        strTime = buf;
    if (strDate.IsEmpty())
        return strTime;
    if (strTime.IsEmpty())
        return strDate;
    return strDate + L" " + strTime;
}

BOOL CVizoGridDateTimeItem::UpdateDate(DATE date)
{
    const DATE old = GetValue().vt == VT_DATE ? GetValue().date : 0.0;
    SetValue(COleVariant(date, VT_DATE), TRUE);
    // Half a second, in days.
    if (std::fabs(date - old) >= 5.787037037037037e-6)
        NotifyChanged();
    return TRUE;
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
    return CString(L"http:\\\\") + FormatItem();
}

BOOL CVizoGridURLItem::IsOpenableAddress(const CString& strAddress)
{
    // Web and mail addresses only (the opener would also start files and
    // programs); no blanks or control characters inside.
    CString s(strAddress);
    s.MakeLower();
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
    if (IsInEdit() || (pGrid && pGrid->IsEditEnabled() && IsEditable() && !bCtrl))
        return CVizoGridItem::OnSetCursor();
    ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
    return TRUE;
}
