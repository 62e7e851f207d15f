// Shell links are symbolic links here: a link is loaded from one and answers
// its target; nothing is ever written.
#include "ShellFolder.h"

#include "FileApi.h"
#include "Utf16.h"

#include <climits>
#include <cstring>
#include <cwchar>
#include <unistd.h>

namespace shell {

namespace {

// Copies the whole text or nothing: a text of 5 characters needs cch of at least 6 for its
// terminator. When it does not fit, the buffer is left as an empty string.
HRESULT CopyOut(const std::wstring& text, LPWSTR buffer, int cch)
{
    if (!buffer || cch <= 0)
        return E_INVALIDARG;
    buffer[0] = 0;
    if (text.size() >= static_cast<size_t>(cch))
        return E_FAIL; // a cut path would name another file
    std::wmemcpy(buffer, text.c_str(), text.size() + 1);
    return S_OK;
}

// Load reads a symbolic link into m_target, and GetPath, GetIDList and Resolve answer from there.
// SetPath and SetIDList replace the target in memory only. The other setters accept their value
// and drop it, so their getters give fixed empty or default answers. Only the reference count is
// atomic, so calls on one object must not overlap between threads.
class CShellLink final : public IShellLinkW, public IPersistFile {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IShellLinkW)
            *ppv = static_cast<IShellLinkW*>(this);
        else if (riid == IID_IPersistFile || riid == IID_IPersist)
            *ppv = static_cast<IPersistFile*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG n = --m_refs;
        if (n == 0)
            delete this;
        return n;
    }

    // IPersistFile
    HRESULT GetClassID(CLSID* pClassID) override
    {
        if (!pClassID)
            return E_POINTER;
        *pClassID = CLSID_ShellLink;
        return S_OK;
    }
    // Nothing here can be saved, so the answer is "unchanged" even after SetPath.
    HRESULT IsDirty() override { return S_FALSE; }
    HRESULT Load(LPCOLESTR pszFileName, DWORD) override
    {
        // Cleared first, so that a failed load leaves no earlier target to be taken for this
        // link's.
        m_target.clear();
        if (!pszFileName || !*pszFileName)
            return E_INVALIDARG;
        const std::string link = PlatformNativePath(pszFileName);
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(link.c_str(), buffer, sizeof(buffer));
        // readlink cuts a long target without an error and adds no terminator, so a completely
        // filled buffer may hold only part of it.
        if (n <= 0 || static_cast<size_t>(n) >= sizeof(buffer))
            return E_FAIL; // not a link (or a target too long to be one)
        std::string target(buffer, static_cast<size_t>(n));
        // A relative target counts from the link's own folder: "docs/a" in "/home/u/link" becomes
        // "/home/u/docs/a", and "x" in "/link" becomes "/x" with no doubled slash. Any ".." parts
        // are kept as they are.
        if (target[0] != '/') {
            const size_t slash = link.find_last_of('/');
            target = (slash == std::string::npos ? std::string(".") : link.substr(0, slash == 0 ? 1 : slash)) +
                     (slash == 0 ? "" : "/") + target;
        }
        m_link = link;
        m_target = target;
        return S_OK;
    }
    HRESULT Save(LPCOLESTR, BOOL) override { return E_NOTIMPL; }
    HRESULT SaveCompleted(LPCOLESTR) override { return S_OK; }
    HRESULT GetCurFile(LPOLESTR* ppszFileName) override
    {
        if (!ppszFileName)
            return E_POINTER;
        *ppszFileName = nullptr;
        // No link has been loaded yet; a target given by SetPath does not count as a file.
        if (m_link.empty())
            return S_FALSE;
        const std::wstring wide = PlatformWidePath(m_link);
        auto* out = static_cast<LPOLESTR>(CoTaskMemAlloc((wide.size() + 1) * sizeof(wchar_t)));
        if (!out)
            return E_OUTOFMEMORY;
        std::wmemcpy(out, wide.c_str(), wide.size() + 1);
        *ppszFileName = out;
        return S_OK;
    }

    // IShellLinkW
    HRESULT GetPath(LPWSTR pszFile, int cch, void*, DWORD) override
    {
        // Without a target the caller still gets a terminated empty string, and S_FALSE tells it
        // from a real path.
        if (m_target.empty()) {
            if (pszFile && cch > 0)
                pszFile[0] = 0;
            return S_FALSE;
        }
        std::wstring wide;
        // A target with no exact wide form is refused, because an approximate path could name
        // another file.
        if (!ExactWidePath(m_target, wide)) {
            if (pszFile && cch > 0)
                pszFile[0] = 0;
            return E_FAIL;
        }
        return CopyOut(wide, pszFile, cch);
    }
    HRESULT GetIDList(PIDLIST_ABSOLUTE* ppidl) override
    {
        if (!ppidl)
            return E_POINTER;
        *ppidl = m_target.empty() ? nullptr : PlatformItemListFromPath(m_target);
        return *ppidl ? S_OK : S_FALSE;
    }
    HRESULT SetIDList(PCIDLIST_ABSOLUTE pidl) override
    {
        std::string path;
        // The old target stays in place when the list has no path.
        if (!PlatformItemListToPath(pidl, path))
            return E_INVALIDARG;
        m_target = path;
        return S_OK;
    }
    HRESULT GetDescription(LPWSTR pszName, int cch) override { return CopyOut(L"", pszName, cch); }
    HRESULT SetDescription(LPCWSTR) override { return S_OK; }
    HRESULT GetWorkingDirectory(LPWSTR pszDir, int cch) override { return CopyOut(L"", pszDir, cch); }
    HRESULT SetWorkingDirectory(LPCWSTR) override { return S_OK; }
    HRESULT GetArguments(LPWSTR pszArgs, int cch) override { return CopyOut(L"", pszArgs, cch); }
    HRESULT SetArguments(LPCWSTR) override { return S_OK; }
    HRESULT GetHotkey(WORD* pwHotkey) override
    {
        if (!pwHotkey)
            return E_POINTER;
        *pwHotkey = 0;
        return S_OK;
    }
    HRESULT SetHotkey(WORD) override { return S_OK; }
    HRESULT GetShowCmd(int* piShowCmd) override
    {
        if (!piShowCmd)
            return E_POINTER;
        *piShowCmd = 1; // SW_SHOWNORMAL
        return S_OK;
    }
    HRESULT SetShowCmd(int) override { return S_OK; }
    HRESULT GetIconLocation(LPWSTR pszIconPath, int cch, int* piIcon) override
    {
        if (piIcon)
            *piIcon = 0;
        return CopyOut(L"", pszIconPath, cch);
    }
    HRESULT SetIconLocation(LPCWSTR, int) override { return S_OK; }
    HRESULT SetRelativePath(LPCWSTR, DWORD) override { return S_OK; }
    HRESULT Resolve(HWND, DWORD) override
    {
        if (m_target.empty())
            return E_FAIL;
        // access follows links to the end, so a target that is itself a dangling link gives
        // S_FALSE. That is still a success code: compare with S_OK, not with SUCCEEDED.
        return StatPath(m_target).bExists && ::access(m_target.c_str(), F_OK) == 0 ? S_OK : S_FALSE;
    }
    HRESULT SetPath(LPCWSTR pszFile) override
    {
        if (!pszFile)
            return E_INVALIDARG;
        m_target = PlatformNativePath(pszFile);
        return S_OK;
    }

private:
    std::atomic<ULONG> m_refs{1};
    // Native path of the link last loaded with success; SetPath and SetIDList leave it alone.
    std::string m_link;
    // Native path of the target; empty means there is none.
    std::string m_target;
};

} // namespace

HRESULT CreateShellLink(REFIID riid, LPVOID* ppv)
{
    auto* link = new CShellLink;
    const HRESULT hr = link->QueryInterface(riid, ppv);
    // The query took the caller's reference, so this gives up the creator's; if the query failed,
    // it deletes the link.
    link->Release();
    return hr;
}

} // namespace shell
