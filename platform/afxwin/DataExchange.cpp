/*
 * Moves values between dialog controls and variables, with m_bSaveAndValidate choosing the
 * direction: control to variable when set, variable to control otherwise. A DDX function first has
 * the exchange object look up and remember its control, and a DDV function then checks the value
 * just moved. So a DDV call belongs right after its DDX call, because the remembered control is
 * the one that gets the focus on failure. A failed check shows a message and throws, which ends
 * the whole exchange; variables handled earlier keep their new values.
 */
#include "DataExchange.h"

#include "WinApp.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

// The control is remembered as a plain one; PrepareEditCtrl sets the edit flag afterwards, because
// this call clears it.
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (!hWndCtrl)
        AfxThrowNotSupportedException(); // a program error: the template lacks the control
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

// Does not return, whichever the direction: the exception unwinds to whoever started the exchange.
void CDataExchange::Fail()
{
    // Back to the control that failed, its text selected.
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

namespace {

// The buffer has one more place than the text for the terminating null, and the resize cuts it to
// what was really copied. Empty or failed reads give an empty string.
CString ControlText(HWND hWnd)
{
    const int n = ::GetWindowTextLengthW(hWnd);
    std::wstring buf(static_cast<size_t>(n > 0 ? n : 0) + 1, L'\0');
    const int got = ::GetWindowTextW(hWnd, buf.data(), n + 1);
    buf.resize(static_cast<size_t>(got > 0 ? got : 0));
    return CString(buf.c_str());
}

// Strips spaces and tabs at both ends: for "  42 " the first kept index is 2 and the last 3, so 3
// - 2 + 1 = 2 characters remain. Text of blanks alone gives an empty string.
std::wstring Trimmed(const CString& s)
{
    std::wstring t = s.GetString();
    const size_t b = t.find_first_not_of(L" \t");
    if (b == std::wstring::npos)
        return std::wstring();
    return t.substr(b, t.find_last_not_of(L" \t") - b + 1);
}

// Whole text as a number in range; nothing else may follow.
bool ParseInteger(const CString& text, long long minVal, long long maxVal, long long& out)
{
    const std::wstring t = Trimmed(text);
    if (t.empty())
        return false;
    // wcstoll reports overflow through errno and does not clear it on success, so an old error
    // must be wiped first.
    errno = 0;
    wchar_t* end = nullptr;
    const long long v = wcstoll(t.c_str(), &end, 10);
    // *end must be the final null, so "12a" and "1 2" fail although they start with a number.
    if (errno || !end || *end != 0 || v < minVal || v > maxVal)
        return false;
    out = v;
    return true;
}

// The box comes first, so the focus set by Fail is not lost to it. Control does not come back to
// the caller, which can go on as if the value were good.
void FailWith(CDataExchange* pDX, const CString& message)
{
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}

template <class T>
void TextNumber(CDataExchange* pDX, int nIDC, T& value, long long minVal, long long maxVal, const wchar_t* prompt)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // Parsed into a wide local first, so the caller's variable keeps its old value when the
        // text is rejected and the cast below stays in range.
        long long v = 0;
        if (!ParseInteger(ControlText(hWndCtrl), minVal, maxVal, v))
            FailWith(pDX, prompt);
        value = static_cast<T>(v);
    } else {
        ::SetWindowTextW(hWndCtrl, std::to_wstring(value).c_str());
    }
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ControlText(hWndCtrl);
    else
        ::SetWindowTextW(hWndCtrl, value.GetString());
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    TextNumber(pDX, nIDC, value, INT_MIN, INT_MAX, L"Please enter an integer.");
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    // Held to the 32-bit range even where long is wider.
    TextNumber(pDX, nIDC, value, INT_MIN, INT_MAX, L"Please enter an integer.");
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    // The lower bound of 0 makes "-1" fail instead of wrapping to a huge number; 0 itself is
    // accepted.
    TextNumber(pDX, nIDC, value, 0, UINT_MAX, L"Please enter a positive integer.");
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        const std::wstring t = Trimmed(ControlText(hWndCtrl));
        wchar_t* end = nullptr;
        errno = 0;
        const double v = t.empty() ? 0.0 : wcstod(t.c_str(), &end);
        // wcstod also accepts words such as "inf" and "nan", which isfinite turns away. end stays
        // null for empty text, but that is caught first.
        if (t.empty() || errno || !end || *end != 0 || !std::isfinite(v))
            FailWith(pDX, L"Please enter a number.");
        value = v;
    } else {
        CString s;
        // Fifteen significant digits show 0.1 as "0.1" and not with its binary tail. A value such
        // as 1/3 therefore comes back slightly changed after a save.
        s.Format(L"%.*g", 15, value);
        ::SetWindowTextW(hWndCtrl, s.GetString());
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0));
    } else {
        // The three valid states are unchecked, checked and indeterminate (0 to 2). The correction
        // is also written to the caller's variable.
        if (value < 0 || value > 2)
            value = 0; // out of range: unchecked
        ::SendMessageW(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

// The value is the position of the checked button in its group, counted from 0, or -1 when none is
// checked; loading -1 clears the whole group.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The radio buttons from nIDC to the next WS_GROUP control.
    int iButton = 0;
    for (HWND h = hWndCtrl; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // The first control is exempt, since it normally carries WS_GROUP itself and would end the
        // walk at once.
        if (h != hWndCtrl && (::GetWindowLongW(h, GWL_STYLE) & WS_GROUP))
            break;
        // Other controls between the buttons are passed over without counting: with a label
        // between two radio buttons, the second is still 1.
        if (!(::SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (::SendMessageW(h, BM_GETCHECK, 0, 0) != 0)
                value = iButton;
        } else {
            ::SendMessageW(h, BM_SETCHECK, iButton == value, 0);
        }
        ++iButton;
    }
}

// Acts on the first exchange, normally the one that fills the dialog. Later ones return before
// PrepareCtrl, so the remembered control is then still the previous one.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd)
        return; // subclassed once
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

namespace {

UINT ListMessage(HWND hWnd, UINT lbMsg, UINT cbMsg)
{
    wchar_t cls[32] = {};
    ::GetClassNameW(hWnd, cls, 32);
    return wcscmp(cls, L"ListBox") == 0 || wcscmp(cls, L"ComboLBox") == 0 ? lbMsg : cbMsg;
}

} // namespace

// With no selection the index is -1 (CB_ERR), and loading -1 clears the selection, so the state
// survives a round trip.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(h, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(h, LB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(h, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// CB_SELECTSTRING searches the whole list, ignoring case, for an item that begins with the value,
// so "Red" can select "Reddish".
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = ControlText(h);
    } else if (::SendMessageW(h, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) ==
               CB_ERR) {
        ::SetWindowTextW(h, value.GetString()); // not in the list: the edit part shows it
    }
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    const UINT getCur = ListMessage(h, LB_GETCURSEL, CB_GETCURSEL);
    if (pDX->m_bSaveAndValidate) {
        const LRESULT nIndex = ::SendMessageW(h, getCur, 0, 0);
        value.Empty();
        if (nIndex >= 0) {
            const LRESULT nLen = ::SendMessageW(h, LB_GETTEXTLEN, static_cast<WPARAM>(nIndex), 0);
            if (nLen >= 0) {
                std::vector<wchar_t> buf(static_cast<size_t>(nLen) + 1, L'\0');
                ::SendMessageW(h, LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(buf.data()));
                buf.back() = L'\0';
                value = buf.data();
            }
        }
    } else {
        ::SendMessageW(h, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
    }
}

// Checks when saving; when loading it sets the limit in the edit control just prepared, so the
// user cannot type past nChars.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate && value.GetLength() > nChars) {
        CString prompt;
        prompt.Format(L"Please enter no more than %d characters.", nChars);
        FailWith(pDX, prompt);
    } else if (!pDX->m_bSaveAndValidate && pDX->m_hWndLastControl && pDX->m_bEditLastControl) {
        ::SendMessageW(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
    }
}

// Both limits are allowed values. Nothing is checked when loading, so an out-of-range variable is
// still shown and is refused on the next save.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal)) {
        CString prompt;
        prompt.Format(L"Please enter an integer between %d and %d.", minVal, maxVal);
        FailWith(pDX, prompt);
    }
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal)) {
        CString prompt;
        prompt.Format(L"Please enter a positive integer between %u and %u.", minVal, maxVal);
        FailWith(pDX, prompt);
    }
}

// A NaN would pass, as its comparisons are false, but DDX_Text has already refused it when saving.
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal)) {
        CString prompt;
        prompt.Format(L"Please enter a number between %g and %g.", minVal, maxVal);
        FailWith(pDX, prompt);
    }
}
