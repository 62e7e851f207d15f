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

DWORD CommDlgExtendedError()
{
    return t_dwCommDlgError;
}
