// _com_error: the exception that automation helpers raise for a failed
// HRESULT (thrown by value, as the compiler's COM support does).
#pragma once

#include "String.h"

class _com_error {
public:
    explicit _com_error(HRESULT hr) : m_hr(hr) {}
    HRESULT Error() const { return m_hr; }
    WORD WCode() const;
    // "The operation failed (error 0x80020005)." style text.
    CString ErrorMessage() const;

private:
    HRESULT m_hr;
};

[[noreturn]] void _com_issue_error(HRESULT hr);
// Throws _com_error when hr is a failure.
inline void _com_check(HRESULT hr)
{
    if (FAILED(hr))
        _com_issue_error(hr);
}
