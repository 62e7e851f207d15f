/*
 * Lets the user pick a folder by running the file dialog in folder mode and returns the choice as
 * an item-id list. SHBrowseForFolderW copies the request into a dialog object, runs it modally,
 * and turns the resulting path into a display name and a list. While the dialog is up, the
 * caller's callback hears of the start and of each folder change, and can steer the dialog by
 * sending messages to its window. SHGetMalloc hands out one shared allocator object that works on
 * the CoTaskMem heap, with which the caller can free the list.
 */
#include "FolderBrowser.h"

#include "FileDialog.h"

#include "MessageBox.h"
#include "Utf16.h"

#include <cstdlib>
#include <cstring>
#include <string>

const IID IID_IMalloc = {0x00000002, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

// Holds no state of its own: Alloc and Free pass straight to CoTaskMemAlloc and CoTaskMemFree, so
// a block from one side may be freed through the other.
class CTaskAllocator : public IMalloc {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_INVALIDARG;
        // Both interfaces are answered with the same object. No reference is added, since the
        // count is a constant.
        if (riid == IID_IUnknown || riid == IID_IMalloc) {
            *ppv = static_cast<IMalloc*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // One object for the process: counting would only hide a missing Release.
    ULONG AddRef() override { return 2; }
    // Never reports 0, as the object is static and must not be deleted.
    ULONG Release() override { return 1; }
    void* Alloc(SIZE_T cb) override { return CoTaskMemAlloc(cb); }
    // The task allocator is the C heap (CoTaskMemAlloc).
    void* Realloc(void* pv, SIZE_T cb) override { return std::realloc(pv, cb ? cb : 1); }
    void Free(void* pv) override { CoTaskMemFree(pv); }
    // The size of a block is not known here; callers must keep their own lengths.
    SIZE_T GetSize(void*) override { return static_cast<SIZE_T>(-1); }
    // -1 means that it cannot be told whether the block came from this allocator.
    int DidAlloc(void*) override { return -1; }
    void HeapMinimize() override {}
};

CTaskAllocator g_allocator;

// The folder browser: the file dialog in folder mode, plus the callback.
class CFolderBrowserDialog : public CFileDialog {
public:
    // Translates the request's flags and texts into the file dialog's settings before DoModal.
    explicit CFolderBrowserDialog(const BROWSEINFOW& bi) : CFileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY), m_bi(bi)
    {
        m_bFolderMode = true;
        m_bPathField = (bi.ulFlags & BIF_EDITBOX) != 0;
        m_bNewFolderButton = (bi.ulFlags & BIF_NEWDIALOGSTYLE) && !(bi.ulFlags & BIF_NONEWFOLDERBUTTON);
        // The caller's title is an instruction shown above the list; the caption stays the browser's.
        m_strTitle = L"Browse For Folder";
        // The pointer leads into m_strTitle, so that string must not change while the dialog uses
        // it.
        m_ofn.lpstrTitle = m_strTitle.c_str();
        if (bi.lpszTitle)
            m_strInstruction = bi.lpszTitle;
        m_ofn.hwndOwner = bi.hwndOwner;
        // The root: a list of ours naming a folder; any other (or none) is
        // the whole file system.
        wchar_t root[MAX_PATH] = {};
        if (bi.pidlRoot != nullptr && SHGetPathFromIDListW(bi.pidlRoot, root)) {
            std::wstring strRoot = root;
            // Trailing slashes go, but a lone "/" stays: "/home/user/" becomes "/home/user". A
            // root that is not absolute is ignored.
            while (strRoot.size() > 1 && strRoot.back() == L'/')
                strRoot.pop_back();
            if (!strRoot.empty() && strRoot[0] == L'/')
                m_strRootFolder = strRoot;
        }
    }
    const std::wstring& Result() const { return m_strFolderResult; }

protected:
    // The flag is set only after the base class has filled the dialog, so the callback hears
    // BFFM_INITIALIZED before any BFFM_SELCHANGED. It is set before the callback runs, so a folder
    // chosen from there is reported too.
    BOOL OnInitDialog() override
    {
        const BOOL bResult = CFileDialog::OnInitDialog();
        m_bInitialised = true;
        if (m_bi.lpfn)
            m_bi.lpfn(m_hWnd, BFFM_INITIALIZED, 0, m_bi.lParam);
        return bResult;
    }
    void OnFolderChange() override
    {
        if (!m_bInitialised || !m_bi.lpfn)
            return;
        PIDLIST_ABSOLUTE pidl = PlatformPathToIDList(ShownFolder().c_str());
        m_bi.lpfn(m_hWnd, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(pidl), m_bi.lParam);
        // The list belongs to this method; a callback that wants to keep it must copy it.
        ILFree(pidl);
    }
    // Refuses a folder whose path, with its terminator, would not fit MAX_PATH. The message shows
    // only the first 200 characters.
    BOOL OnFolderOK(const std::wstring& strFolder) override
    {
        // The item-id list is read back into MAX_PATH characters.
        if (strFolder.size() < MAX_PATH)
            return TRUE;
        ::MessageBoxW(m_hWnd, (strFolder.substr(0, 200) + L"...\nThe path is too long to be chosen here.\nChoose a folder nearer the root.").c_str(),
                      m_strTitle.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Handles the messages a callback may send to the browser window; all others go on to the file
    // dialog.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case BFFM_SETSELECTIONW: {
            // wParam TRUE: lParam is a path; FALSE: an item-id list.
            wchar_t path[MAX_PATH] = {};
            // A null path, or a list that gives no path, leaves the shown folder as it is.
            if (wParam && lParam)
                ShowFolder(reinterpret_cast<LPCWSTR>(lParam));
            else if (!wParam && SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path))
                ShowFolder(path);
            return 0;
        }
        case BFFM_SETOKTEXT:
            if (lParam)
                SetDlgItemText(IDOK, reinterpret_cast<LPCWSTR>(lParam));
            return 0;
        case BFFM_ENABLEOK:
            ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), lParam != 0);
            return 0;
        default:
            return CFileDialog::WindowProc(message, wParam, lParam);
        }
    }

private:
    // A copy of the structure only: the strings, the root list and the callback data stay the
    // caller's and must last until the dialog closes.
    BROWSEINFOW m_bi;
    std::wstring m_strTitle;
    bool m_bInitialised = false;
};

} // namespace

// Gives out the static object without counting, so a caller's usual Release does no harm.
HRESULT SHGetMalloc(IMalloc** ppMalloc)
{
    if (!ppMalloc)
        return E_INVALIDARG;
    *ppMalloc = &g_allocator;
    return S_OK;
}

// Null means cancelled, no request or no folder. Otherwise the caller owns the returned list and
// must free it.
PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW lpbi)
{
    if (!lpbi)
        return nullptr;
    CFolderBrowserDialog dlg(*lpbi);
    if (dlg.DoModal() != IDOK || dlg.Result().empty())
        return nullptr;
    const std::wstring& path = dlg.Result();
    // The name is what follows the last slash: "/home/user" gives "user", while "/" stays "/". It
    // is cut to MAX_PATH - 1 characters to leave room for the terminator.
    if (lpbi->pszDisplayName) {
        const size_t slash = path.find_last_of(L'/');
        std::wstring name = slash == std::wstring::npos || path == L"/" ? path : path.substr(slash + 1);
        if (name.size() >= MAX_PATH)
            name.resize(MAX_PATH - 1);
        std::copy(name.begin(), name.end(), lpbi->pszDisplayName);
        lpbi->pszDisplayName[name.size()] = L'\0';
    }
    return PlatformPathToIDList(path.c_str());
}
