/*
 * Holds the last common-dialog error in a thread-local variable, so a failure on one thread leaves
 * another thread's code alone, and cuts the file name out of a path for GetFileTitleW.
 */
#include "CommDlg.h"

#include <algorithm>
#include <string_view>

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

short GetFileTitleW(LPCWSTR lpszFile, LPWSTR lpszTitle, WORD cchSize)
{
    if (!lpszFile)
        return -1;
    const std::wstring_view path(lpszFile);
    const size_t cut = path.find_last_of(L"\\/");
    const std::wstring_view title = cut == std::wstring_view::npos ? path : path.substr(cut + 1);
    if (title.empty())
        return -1;
    // The count, null included, must fit the short that answers it.
    if (title.size() + 1 > 0x7FFF)
        return -1;
    const auto needed = static_cast<short>(title.size() + 1);
    // The title b.txt has 5 characters, so cchSize 5 answers 6 and cchSize 6 copies it.
    if (!lpszTitle || cchSize < title.size() + 1)
        return needed;
    std::copy(title.begin(), title.end(), lpszTitle);
    lpszTitle[title.size()] = 0;
    return 0;
}
