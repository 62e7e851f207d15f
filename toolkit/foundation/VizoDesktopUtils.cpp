/*
 * Wraps the shell's open, save and folder dialogs, control placement and integer formatting in
 * functions that fill the caller's variables only on success. The dialog functions hold a
 * CKeepCurrentDirectory for their whole run, so the working folder is put back after a cancel too.
 * Saving goes through CSaveWithExtensionDialog: OnFileNameOK asks about the name that Written
 * builds, and SelectFileToSave calls Written again on the chosen name, so the question and the
 * result agree.
 */
#include "VizoDesktopUtils.h"

#include "FileApi.h"
#include "FileDialog.h"
#include "FolderBrowser.h"
#include "MessageBox.h"

#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

// Result buffers hold any path the file system takes, not only MAX_PATH.
constexpr DWORD kPathBuffer = 4096 + 1;

// Saves and restores the working folder around a dialog. The dialogs never
// change it; this keeps the callers' promise all the same.
class CKeepCurrentDirectory {
public:
    CKeepCurrentDirectory()
    {
        wchar_t buf[kPathBuffer] = {};
        const DWORD n = ::GetCurrentDirectoryW(kPathBuffer, buf);
        // GetCurrentDirectoryW gives 0 on failure and the size it needs when the buffer is too
        // small; in both cases the folder stays empty and the destructor restores nothing.
        if (n > 0 && n < kPathBuffer)
            m_strFolder.assign(buf, n);
    }
    ~CKeepCurrentDirectory()
    {
        if (!m_strFolder.empty())
            ::SetCurrentDirectoryW(m_strFolder.c_str());
    }
    CKeepCurrentDirectory(const CKeepCurrentDirectory&) = delete;
    CKeepCurrentDirectory& operator=(const CKeepCurrentDirectory&) = delete;

private:
    std::wstring m_strFolder;
};

// Compares the last characters in lower case. For "a.TXT" and ".txt" the offset is 5 - 4 = 1, so
// the loop starts at the dot; an empty tail matches any text.
bool EndsWithNoCase(const std::wstring& text, const std::wstring& tail)
{
    if (tail.size() > text.size())
        return false;
    for (size_t i = 0; i < tail.size(); ++i) {
        const wint_t a = std::towlower(static_cast<wint_t>(text[text.size() - tail.size() + i]));
        if (a != std::towlower(static_cast<wint_t>(tail[i])))
            return false;
    }
    return true;
}

// The save dialog that asks about the name that will be written: the
// extension is added after the dialog, so its own question would be about
// the name without it.
class CSaveWithExtensionDialog : public CFileDialog {
public:
    // OFN_OVERWRITEPROMPT is left out of the flags, so the dialog does not add its own question to
    // the one in OnFileNameOK.
    CSaveWithExtensionDialog(const std::wstring& strExt, LPCWSTR lpszFilter)
        : CFileDialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY, lpszFilter), m_strTail(L"." + strExt)
    {
    }
    std::wstring Written(const std::wstring& strChosen) const
    {
        return EndsWithNoCase(strChosen, m_strTail) ? strChosen : strChosen + m_strTail;
    }

protected:
    // TRUE keeps the dialog open and FALSE lets it close with the name, so answering No to the
    // replace question leads back to the dialog.
    BOOL OnFileNameOK() override
    {
        const std::wstring path = Written(GetPathName().GetString());
        const DWORD attrs = ::GetFileAttributesW(path.c_str());
        if (attrs == INVALID_FILE_ATTRIBUTES)
            return FALSE;
        if (attrs & FILE_ATTRIBUTE_DIRECTORY) {
            ::MessageBoxW(m_hWnd, (path + L"\nThis is a folder. Choose a file.").c_str(), L"Save As", MB_OK | MB_ICONEXCLAMATION);
            return TRUE;
        }
        return ::MessageBoxW(m_hWnd, (path + L" already exists.\nDo you want to replace it?").c_str(), L"Save As",
                             MB_YESNO | MB_ICONEXCLAMATION) != IDYES;
    }

private:
    std::wstring m_strTail;
};

} // namespace

CString IntToWideText(int nValue)
{
    wchar_t buf[32] = {};
    std::swprintf(buf, 32, L"%d", nValue);
    return CString(buf);
}

bool BrowseForFolder(HWND hWndOwner, CString& strFolder)
{
    CKeepCurrentDirectory keep;
    BROWSEINFOW bi{};
    bi.hwndOwner = hWndOwner;
    bi.lpszTitle = L"Select file path";
    bi.ulFlags = BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
    PIDLIST_ABSOLUTE pidl = ::SHBrowseForFolderW(&bi);
    if (!pidl)
        return false;
    wchar_t path[MAX_PATH] = {};
    // The path has to be read before the item is freed below. Items outside the file system have
    // no path and end as a false result.
    const BOOL bPath = ::SHGetPathFromIDListW(pidl, path);
    IMalloc* pMalloc = nullptr;
    const bool bMalloc = SUCCEEDED(::SHGetMalloc(&pMalloc)) && pMalloc;
    // The chosen item is freed on every path (without an allocator, as the
    // allocator would).
    if (bMalloc) {
        pMalloc->Free(pidl);
        pMalloc->Release();
    } else {
        ::ILFree(pidl);
    }
    if (!bMalloc || !bPath || !path[0])
        return false;
    strFolder = path;
    return true;
}

bool SelectFileToOpen(LPCWSTR lpszFilter, CString& strPath)
{
    CKeepCurrentDirectory keep;
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, lpszFilter);
    // The dialog writes into this buffer through m_ofn, so it is set before DoModal and must live
    // until the path is read. The leading null starts the dialog without a name.
    std::vector<wchar_t> buffer(kPathBuffer, L'\0');
    dlg.m_ofn.lpstrFile = buffer.data();
    dlg.m_ofn.nMaxFile = kPathBuffer;
    if (dlg.DoModal() != IDOK)
        return false;
    strPath = dlg.GetPathName();
    return true;
}

bool SelectFileToSave(LPCWSTR lpszExt, CString& strPath, CString& strFileName)
{
    CKeepCurrentDirectory keep;
    const std::wstring ext = lpszExt ? lpszExt : L"";
    const std::wstring filter = ext + L" files (*." + ext + L")|*." + ext + L"|";
    CSaveWithExtensionDialog dlg(ext, filter.c_str());
    std::vector<wchar_t> buffer(kPathBuffer, L'\0');
    dlg.m_ofn.lpstrFile = buffer.data();
    dlg.m_ofn.nMaxFile = kPathBuffer;
    if (dlg.DoModal() != IDOK)
        return false;
    strPath = dlg.Written(dlg.GetPathName().GetString()).c_str();
    strFileName = dlg.GetFileName();
    return true;
}

void PlaceControl(CWnd* pDialog, UINT nID, int left, int top, int right, int bottom, int& nOutRight, int& nOutBottom)
{
    HWND hDlg = AfxGetSafeHwnd(pDialog);
    HWND hCtrl = hDlg ? ::GetDlgItem(hDlg, static_cast<int>(nID)) : nullptr;
    if (!hCtrl)
        return;
    RECT rc{};
    ::GetWindowRect(hCtrl, &rc);
    // Only differences of the screen rectangle are used, so its origin does not matter. With left
    // 10, a right of 110 gives width 100 and a right of 0 keeps the present width.
    const int cx = right >= 1 ? right - left : rc.right - rc.left;
    const int cy = bottom >= 1 ? bottom - top : rc.bottom - rc.top;
    ::SetWindowPos(hCtrl, nullptr, left, top, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    nOutRight = left + cx;
    nOutBottom = top + cy;
}
