// The shell folder object: one folder of the namespace, known by its
// absolute item list. Shared with the notifier, the context menu and the
// shell items, which all name things by path.
#pragma once

#include "ShellItemInfo.h"
#include "ShellNamespace.h"

#include <atomic>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace shell {

class CShellFolder final : public IShellFolder {
public:
    // Takes ownership of the list.
    CShellFolder(PIDLIST_ABSOLUTE pidl, std::string path);
    ~CShellFolder();

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT ParseDisplayName(HWND hwnd, LPBC pbc, LPWSTR pszDisplayName, ULONG* pchEaten, PIDLIST_RELATIVE* ppidl,
                             ULONG* pdwAttributes) override;
    HRESULT EnumObjects(HWND hwnd, DWORD grfFlags, IEnumIDList** ppenumIDList) override;
    HRESULT BindToObject(PCUIDLIST_RELATIVE pidl, LPBC pbc, REFIID riid, void** ppv) override;
    HRESULT BindToStorage(PCUIDLIST_RELATIVE pidl, LPBC pbc, REFIID riid, void** ppv) override;
    HRESULT CompareIDs(LPARAM lParam, PCUIDLIST_RELATIVE pidl1, PCUIDLIST_RELATIVE pidl2) override;
    HRESULT CreateViewObject(HWND hwndOwner, REFIID riid, void** ppv) override;
    HRESULT GetAttributesOf(UINT cidl, PCUITEMID_CHILD_ARRAY apidl, ULONG* rgfInOut) override;
    HRESULT GetUIObjectOf(HWND hwndOwner, UINT cidl, PCUITEMID_CHILD_ARRAY apidl, REFIID riid, UINT* rgfReserved,
                          void** ppv) override;
    HRESULT GetDisplayNameOf(PCUITEMID_CHILD pidl, DWORD uFlags, STRRET* pName) override;
    HRESULT SetNameOf(HWND hwnd, PCUITEMID_CHILD pidl, LPCWSTR pszName, DWORD uFlags, PITEMID_CHILD* ppidlOut) override;

    // The native path of a relative list below this folder; false for ids
    // that are not ours.
    bool PathOf(PCUIDLIST_RELATIVE pidl, std::string& path) const;
    PCIDLIST_ABSOLUTE List() const { return m_pidl; }
    const std::string& Path() const { return m_path; }
    bool IsDesktop() const { return ILIsEmpty(m_pidl) != FALSE; }
    // Our own folders, and only they, answer this.
    static CShellFolder* From(IShellFolder* folder);

private:
    // The folder held open for looks at its children by name: a look by
    // full path walks every folder above it again.
    int DirFd() const;

    std::atomic<ULONG> m_refs{1};
    PIDLIST_ABSOLUTE m_pidl;
    std::string m_path;
    mutable std::atomic<int> m_dirFd{-2}; // -2: not opened yet; -1: cannot be
};

// A folder object for an absolute list; null when it names no folder.
CShellFolder* OpenFolder(PCIDLIST_ABSOLUTE pidl);
// A folder was opened (bound): recursive registrations above it start
// watching it (ShellChangeNotify.cpp).
void NoteFolderOpened(PCIDLIST_ABSOLUTE pidl, const std::string& path);
// The context menu for paths (ShellContextMenu.cpp).
HRESULT CreateContextMenu(HWND hwnd, std::vector<std::string> paths, REFIID riid, void** ppv);

} // namespace shell
