#include "CommDlg.h"

namespace {

thread_local DWORD t_dwCommDlgError = 0;

} // namespace

void AfxSetCommDlgError(DWORD dwError)
{
    t_dwCommDlgError = dwError;
}

DWORD AfxGetCommDlgError()
{
    return t_dwCommDlgError;
}

// Weak until the print dialog's own copy of this call (with its own error)
// moves onto AfxSetCommDlgError; then this is the only one.
__attribute__((weak)) DWORD CommDlgExtendedError()
{
    return t_dwCommDlgError;
}
