/*
 * Runs a pocket calculator as a small state machine: digits and commands come in, and a value with
 * its display text comes out. Typed digits go into the text first and the value is parsed from it;
 * after a calculation the text is written from the value instead. An operator stores the left
 * operand and waits, and the operation is carried out by a later operator, equals, M+ or a user
 * command. A calculation that fails sets an error flag, which blocks digits and every command
 * except C and CE until one of those clears it.
 */
#include "VizoCalculatorCore.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <numbers>
#include <string>

namespace {

// Typing stops here: a double holds no more digits than this anyway.
constexpr int kMaxTyped = 40;

struct CommandName {
    UINT nCommand;
    const wchar_t* name;
};

// Serves lookups in both directions. Names match exactly, case included, and 0 is the answer for
// an unknown name, so no entry may use 0 as its number.
constexpr CommandName kCommands[] = {
    {1, L"CE"},   {2, L"C"},    {3, L"MC"},  {4, L"MR"},  {5, L"M+"},   {6, L"+"},    {7, L"-"},   {8, L"*"},
    {9, L"/"},    {10, L"+/-"}, {11, L"."},  {12, L"Sqrt"}, {13, L"%"}, {14, L"="},   {15, L"1/x"}, {16, L"<-"},
    {50, L"Sin"}, {51, L"Cos"}, {52, L"Tan"}, {53, L"X^2"}, {54, L"X^3"}, {55, L"Exp"}, {56, L"10^x"}, {57, L"Ln"},
    {58, L"Log"}, {59, L"Pi"},
};

// A display format reduced to what to_chars can write: fixed with a
// precision, scientific ("%le", six digits), or general.
struct NumberFormat {
    std::chars_format kind = std::chars_format::fixed;
    int precision = 16;
    bool general = false;
};

// Accepts a percent sign, an optional precision, an optional l and one of f, e or g, with nothing
// after it. On failure f holds the defaults, fixed with 16 digits, which FormatNumber relies on
// because it ignores the result.
bool ReadFormat(LPCTSTR lpszFormat, NumberFormat& f)
{
    f = NumberFormat();
    if (!lpszFormat)
        return false;
    std::wstring s(lpszFormat);
    if (s.size() < 2 || s[0] != L'%')
        return false;
    size_t i = 1;
    int precision = -1;
    if (i < s.size() && s[i] == L'.') {
        ++i;
        precision = 0;
        // The cap keeps a long digit run from overflowing the int; digits left over make the
        // length check below reject the format.
        while (i < s.size() && std::iswdigit(s[i]) && precision < 100)
            precision = precision * 10 + (s[i++] - L'0');
    }
    if (i < s.size() && s[i] == L'l')
        ++i;
    if (i + 1 != s.size())
        return false;
    switch (s[i]) {
    case L'f': f.kind = std::chars_format::fixed; break;
    case L'e': f.kind = std::chars_format::scientific; break;
    case L'g': f.general = true; f.kind = std::chars_format::general; break;
    default: f = NumberFormat(); return false;
    }
    // As in printf, a missing precision means 6, while a bare point means 0.
    f.precision = precision < 0 ? 6 : precision;
    return true;
}

} // namespace

CVizoCalculatorCore::CVizoCalculatorCore(double dblValue)
{
    ResetState(dblValue);
}

// Leaves the memory alone, so a stored number survives the reset.
void CVizoCalculatorCore::ResetState(double dblValue)
{
    m_dblValue = dblValue;
    m_dblOperand = 0.0;
    m_nPendingOp = 0;
    m_bNewNumber = TRUE;
    m_bError = FALSE;
    m_bAfterEquals = FALSE;
    m_strFormat = L"%.16lf";
    // Must come last: it reads the format set above, and a value that is not finite has to raise
    // the error flag after it was cleared.
    FormatValue();
}

void CVizoCalculatorCore::SetValue(double dblValue)
{
    m_dblValue = dblValue;
    FormatValue();
}

void CVizoCalculatorCore::SetDisplayFormat(LPCTSTR lpszFormat)
{
    NumberFormat f;
    m_strFormat = ReadFormat(lpszFormat, f) ? lpszFormat : L"%.16lf";
    FormatValue();
}

LPCTSTR CVizoCalculatorCore::GetCommandName(UINT nCommand)
{
    for (const CommandName& c : kCommands)
        if (c.nCommand == nCommand)
            return c.name;
    return nullptr;
}

UINT CVizoCalculatorCore::GetCommandByName(LPCTSTR lpszName)
{
    if (!lpszName)
        return 0;
    for (const CommandName& c : kCommands)
        if (std::wcscmp(c.name, lpszName) == 0)
            return c.nCommand;
    return 0;
}

// Reads the number at the start of the text and ignores what follows, so "12 abc" gives 12. On
// failure dblValue keeps its old content.
BOOL CVizoCalculatorCore::ParseNumber(LPCTSTR lpszText, double& dblValue)
{
    if (!lpszText)
        return FALSE;
    std::string s;
    const wchar_t* p = lpszText;
    while (*p && std::iswspace(static_cast<wint_t>(*p)))
        ++p;
    // Only the characters a number can hold; the first other one ends it.
    for (; *p && s.size() < 400; ++p) {
        const wchar_t c = *p;
        if ((c >= L'0' && c <= L'9') || c == L'.' || c == L'-' || c == L'+' || c == L'e' || c == L'E')
            s.push_back(static_cast<char>(c));
        else
            break;
    }
    const char* first = s.c_str();
    // from_chars does not accept a leading plus sign.
    if (!s.empty() && s[0] == '+')
        ++first;
    double v = 0.0;
    const auto r = std::from_chars(first, s.c_str() + s.size(), v);
    if (r.ec != std::errc())
        return FALSE;
    dblValue = v;
    return TRUE;
}

CString CVizoCalculatorCore::FormatNumber(double dblValue, LPCTSTR lpszFormat)
{
    NumberFormat f;
    ReadFormat(lpszFormat, f);
    char buf[512];
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, dblValue, f.kind, f.precision);
    if (r.ec != std::errc())
        return CString(L"0");
    size_t len = static_cast<size_t>(r.ptr - buf);
    // printf writes at least two exponent digits.
    const char* e = static_cast<const char*>(std::memchr(buf, 'e', len));
    // "1e+5" has its e at index 1 and a length of 4, so it becomes "1e+05". The byte held back
    // from to_chars leaves room for the extra digit.
    if (e && static_cast<size_t>(e - buf) + 3 == len) {
        buf[len] = buf[len - 1];
        buf[len - 1] = '0';
        ++len;
    }
    return CString(std::wstring(buf, buf + len).c_str());
}

void CVizoCalculatorCore::SetError()
{
    m_bError = TRUE;
}

void CVizoCalculatorCore::FormatValue()
{
    // A value that is not a number or infinite is an error, not a text.
    if (!std::isfinite(m_dblValue)) {
        SetError();
        return;
    }
    // Larger magnitudes would fill the display with digits, so 1e23 is shown as "1.000000e+23".
    if (std::fabs(m_dblValue) > 1e22) {
        m_strDisplay = FormatNumber(m_dblValue, L"%le");
        return;
    }
    CString str = FormatNumber(m_dblValue, m_strFormat);
    // Trims "2.5000" to "2.5" and "3.0000" to "3". Text without a point is left alone, or 100
    // would lose its zeros, and so is text with an exponent, whose last zeros count.
    if (str.Find(L'.') >= 0 && str.Find(L'e') < 0) {
        int n = str.GetLength();
        while (n > 0 && str[n - 1] == L'0')
            --n;
        if (n > 0 && str[n - 1] == L'.')
            --n;
        str = str.Left(n);
    }
    m_strDisplay = str;
}

// Ends the entry: the next digit starts a new number, and Back has nothing to delete.
void CVizoCalculatorCore::Finish()
{
    m_bNewNumber = TRUE;
    FormatValue();
}

void CVizoCalculatorCore::OnDigit(int nDigit)
{
    if (m_bError || nDigit < 0 || nDigit > 9)
        return;
    m_bAfterEquals = FALSE;
    if (m_bNewNumber) {
        m_dblValue = 0.0;
        m_strDisplay = L"0";
        m_bNewNumber = FALSE;
    }
    if (m_strDisplay.GetLength() >= kMaxTyped)
        return;
    // Replaces a lone zero, so 0 then 5 reads "5"; "0." is a different text and keeps its zero.
    if (m_strDisplay == L"0")
        m_strDisplay.Empty();
    m_strDisplay += static_cast<wchar_t>(L'0' + nDigit);
    ParseNumber(m_strDisplay, m_dblValue);
}

// Normally the stored operand is the left side and the value the right. After equals the roles
// swap: the value is the running result and the operand the right side to repeat, which matters
// for minus and divide.
void CVizoCalculatorCore::ApplyPendingOperation()
{
    switch (m_nPendingOp) {
    case CmdAdd:
        m_dblValue = m_dblOperand + m_dblValue;
        break;
    case CmdSub:
        m_dblValue = m_bAfterEquals ? m_dblValue - m_dblOperand : m_dblOperand - m_dblValue;
        break;
    case CmdMul:
        m_dblValue = m_dblOperand * m_dblValue;
        break;
    case CmdDiv:
        if (m_bAfterEquals) {
            if (m_dblOperand == 0.0)
                SetError();
            else
                m_dblValue = m_dblValue / m_dblOperand;
        } else {
            if (m_dblValue == 0.0)
                SetError();
            else
                m_dblValue = m_dblOperand / m_dblValue;
        }
        break;
    default:
        break;
    }
}

// Returns FALSE when the error state swallows the command; a command that itself causes an error
// still returns TRUE.
BOOL CVizoCalculatorCore::Execute(UINT nCommand)
{
    // 1. the error state lets only C and CE through
    if (m_bError && nCommand != CmdClear && nCommand != CmdClearEntry)
        return FALSE;
    // 2. anything but "=" ends the repeat of the last operation
    if (nCommand != CmdEquals && nCommand < CmdFirstUser)
        m_bAfterEquals = FALSE;

    switch (nCommand) {
    case CmdClear:
        m_dblOperand = 0.0;
        m_nPendingOp = 0;
        [[fallthrough]];
    // Keeps the operand and the pending operation, so 5 + 3 CE 4 = gives 9.
    case CmdClearEntry:
        m_strDisplay = L"0";
        // Needed before Finish, since an infinite value left here would raise the error again.
        m_dblValue = 0.0;
        m_bError = FALSE;
        m_bAfterEquals = FALSE;
        Finish();
        break;
    case CmdMemClear:
        m_dblMemory = 0.0;
        break;
    case CmdMemRecall:
        m_dblValue = m_dblMemory;
        FormatValue();
        break;
    case CmdMemAdd:
        // The pending operation is completed first: 2 + 3 M+ adds 5 to the memory.
        ApplyPendingOperation();
        m_dblMemory += m_dblValue;
        Finish();
        break;
    case CmdAdd:
    case CmdSub:
    case CmdMul:
    case CmdDiv:
        // Chains run left to right, so 2 + 3 * 4 = gives 20. With no digit typed since the last
        // operator, the new one just replaces it: 5 + * 3 = gives 15.
        if (!m_bNewNumber) {
            ApplyPendingOperation();
            FormatValue();
        }
        m_nPendingOp = nCommand;
        m_dblOperand = m_dblValue;
        m_bNewNumber = TRUE;
        break;
    case CmdSign:
        m_dblValue = -m_dblValue;
        Finish();
        break;
    case CmdPoint:
        if (m_bNewNumber) {
            m_strDisplay = L"0.";
            m_dblValue = 0.0;
            m_bNewNumber = FALSE;
        }
        if (m_strDisplay.Find(L'.') < 0)
            m_strDisplay += L'.';
        break;
    case CmdSqrt:
        if (m_dblValue < 0.0) {
            SetError();
            FormatValue();
        } else {
            m_dblValue = std::sqrt(m_dblValue);
            Finish();
        }
        break;
    case CmdPercent:
        // Takes the percentage of the stored operand: 200 + 10 % turns 10 into 20, and equals then
        // gives 220.
        m_dblValue = m_dblOperand * m_dblValue / 100.0;
        FormatValue();
        Finish();
        break;
    case CmdEquals: {
        // Saved before the result overwrites it, as the right side for a repeat. 10 - 3 = gives 7
        // and stores 3, so the next equals gives 4. Without a newly typed number the stored
        // operand stays.
        const double v = m_dblValue;
        ApplyPendingOperation();
        if (!m_bNewNumber)
            m_dblOperand = v;
        m_bNewNumber = TRUE;
        m_bAfterEquals = TRUE;
        FormatValue();
        break;
    }
    case CmdReciprocal:
        if (m_dblValue == 0.0)
            SetError();
        else {
            m_dblValue = 1.0 / m_dblValue;
            Finish();
        }
        break;
    case CmdBack:
        if (!m_bError && !m_bNewNumber) {
            if (m_strDisplay.GetLength() < 2)
                m_strDisplay = L"0";
            else
                m_strDisplay = m_strDisplay.Left(m_strDisplay.GetLength() - 1);
            // The zero stands when the rest does not parse, as when "-5", recalled from memory
            // during typing, is cut to "-".
            double v = 0.0;
            ParseNumber(m_strDisplay, v);
            m_dblValue = v;
        }
        break;
    case CmdSin: m_dblValue = std::sin(m_dblValue); Finish(); break;
    case CmdCos: m_dblValue = std::cos(m_dblValue); Finish(); break;
    case CmdTan: m_dblValue = std::tan(m_dblValue); Finish(); break;
    case CmdSquare: m_dblValue = m_dblValue * m_dblValue; Finish(); break;
    case CmdCube: m_dblValue = m_dblValue * m_dblValue * m_dblValue; Finish(); break;
    case CmdExp: m_dblValue = std::exp(m_dblValue); Finish(); break;
    case CmdPow10: m_dblValue = std::pow(10.0, m_dblValue); Finish(); break;
    case CmdLn:
    case CmdLog:
        // Zero is caught here; a negative value yields NaN, which FormatValue turns into the error
        // state.
        if (m_dblValue == 0.0)
            SetError();
        else {
            m_dblValue = nCommand == CmdLn ? std::log(m_dblValue) : std::log10(m_dblValue);
            Finish();
        }
        break;
    case CmdPi: m_dblValue = std::numbers::pi; Finish(); break;
    default:
        // Completes the pending operation, so after 2 + 3 a user command finds 5 as the value.
        if (nCommand >= CmdFirstUser) {
            ApplyPendingOperation();
            Finish();
        } else {
            FormatValue();
        }
        break;
    }
    return TRUE;
}
