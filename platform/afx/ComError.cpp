/*
 * Turns an HRESULT into an application code or a readable text, and throws it as a _com_error by
 * value.
 */
#include "ComError.h"

WORD _com_error::WCode() const
{
    // Codes 0x80040200..0x8004FFFF carry a 16-bit application code.
    const auto hr = static_cast<DWORD>(m_hr);
    // 0x80040205 gives 5; 0 stands both for 0x80040200 itself and for codes outside the range.
    return (hr >= 0x80040200u && hr <= 0x8004FFFFu) ? static_cast<WORD>(hr - 0x80040200u) : 0;
}

CString _com_error::ErrorMessage() const
{
    CString text;
    switch (static_cast<DWORD>(m_hr)) {
    case 0x80020005u: text = L"Type mismatch."; break;
    case 0x8002000Au: text = L"Out of present range."; break;
    case 0x80070057u: text = L"The parameter is incorrect."; break;
    case 0x8007000Eu: text = L"Not enough memory resources are available to complete this operation."; break;
    default: text.Format(L"Unknown error 0x%08X", static_cast<unsigned>(m_hr)); break;
    }
    return text;
}

void _com_issue_error(HRESULT hr)
{
    throw _com_error(hr);
}
