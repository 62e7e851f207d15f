/*
 * Presents directories as shell folders whose children are named by item id lists. A CShellFolder
 * pairs its own absolute list with a path, and PathOf turns child lists into paths for the methods
 * that must reach the disk. ReadFolder collects a sorted listing that CEnumIDList hands out as
 * ids, each with a hint of what was seen; CompareIDs and GetAttributesOf later use those hints to
 * spare a look at the disk. The Desktop is the root, and home and Computer can stand only directly
 * below it. The global functions at the end create folders and lists, and unpack names and
 * descriptions.
 */
#include "ShellFolder.h"

#include "FileApi.h"
#include "Kernel.h"
#include "ShellApi.h"
#include "Utf16.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <memory>
#include <unistd.h>

namespace shell {

namespace {

// ENOTDIR counts as not found because some part of the path is not a directory, so nothing can
// exist beneath it.
HRESULT FromErrno(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    case ENOENT:
    case ENOTDIR: return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    case ENAMETOOLONG:
    case ELOOP: return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    default: return E_FAIL;
    }
}

// Adds a slash only where one is missing: "/" and "etc" give "/etc", "/home" and "a" give
// "/home/a". An empty folder is treated as the root.
std::string Join(const std::string& folder, std::string_view name)
{
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    path.append(name);
    return path;
}

// One child of an enumeration: its id is made when it is handed out.
struct CEntry {
    BYTE kind;
    std::string name;
    BYTE hint;
};

// Clones share one constant vector and differ only in m_next, so cloning copies no entries and the
// listing lives until the last enumerator is gone.
class CEnumIDList final : public IEnumIDList {
public:
    explicit CEnumIDList(std::shared_ptr<const std::vector<CEntry>> entries, size_t next = 0)
        : m_entries(std::move(entries)), m_next(next)
    {
    }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IEnumIDList) {
            *ppv = static_cast<IEnumIDList*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG n = --m_refs;
        if (n == 0)
            delete this;
        return n;
    }
    HRESULT Next(ULONG celt, PITEMID_CHILD* rgelt, ULONG* pceltFetched) override
    {
        if (pceltFetched)
            *pceltFetched = 0;
        // The fetched count may be left out only when at most one id is asked for, since S_OK or
        // S_FALSE then already tells how many came.
        if (!rgelt || (celt > 1 && !pceltFetched))
            return E_INVALIDARG;
        ULONG got = 0;
        while (got < celt && m_next < m_entries->size()) {
            const CEntry& e = (*m_entries)[m_next++];
            // The caller owns each id it receives. An entry whose id cannot be made is passed over
            // without using up a slot, so the filled part of rgelt has no gaps.
            PITEMID_CHILD id = PlatformItemIdCreate(e.kind, e.name, e.hint);
            if (!id)
                continue;
            rgelt[got++] = id;
        }
        if (pceltFetched)
            *pceltFetched = got;
        // With two entries left and celt 3, two ids are returned with S_FALSE; with celt 0 the
        // result is S_OK even at the end.
        return got == celt ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG celt) override
    {
        // Capping at what is left keeps m_next within the vector: skipping 5 with 2 left moves to
        // the end and returns S_FALSE.
        const size_t left = m_entries->size() - m_next;
        m_next += std::min<size_t>(celt, left);
        return celt <= left ? S_OK : S_FALSE;
    }
    HRESULT Reset() override
    {
        m_next = 0;
        return S_OK;
    }
    HRESULT Clone(IEnumIDList** ppenum) override
    {
        if (!ppenum)
            return E_POINTER;
        *ppenum = new CEnumIDList(m_entries, m_next);
        return S_OK;
    }

private:
    std::atomic<ULONG> m_refs{1};
    std::shared_ptr<const std::vector<CEntry>> m_entries;
    size_t m_next;
};

HRESULT ReadFolder(const std::string& path, DWORD flags, std::vector<CEntry>& out)
{
    DIR* dir = ::opendir(path.c_str());
    if (!dir)
        return FromErrno(errno);
    // The descriptor belongs to the stream and is closed by closedir, so it must not be closed on
    // its own or used after the loop.
    const int fd = ::dirfd(dir);
    while (struct dirent* d = ::readdir(dir)) {
        const std::string_view name = d->d_name;
        if (name == "." || name == "..")
            continue;
        if (IsHiddenName(name) && !(flags & SHCONTF_INCLUDEHIDDEN))
            continue;
        BYTE hint = HintAt(fd, d->d_name, d->d_type);
        // An entry that vanished between readdir and the look is left out.
        if (hint == PLATFORM_ITEM_HINT_UNKNOWN)
            continue;
        // A plain comparison is enough here because the LISTED and LINK bits are added further
        // down. Once they are in, as in the sort, the type has to be masked out first.
        const bool bFolder = hint == PLATFORM_ITEM_HINT_FOLDER;
        if (bFolder ? !(flags & SHCONTF_FOLDERS) : !(flags & SHCONTF_NONFOLDERS))
            continue;
        // An unknown type was looked at through links: whether it is one stays unknown.
        if (d->d_type == DT_LNK)
            hint |= PLATFORM_ITEM_HINT_LISTED | PLATFORM_ITEM_HINT_LINK;
        else if (d->d_type != DT_UNKNOWN)
            hint |= PLATFORM_ITEM_HINT_LISTED;
        out.push_back({PLATFORM_ITEM_NAME, std::string(name), hint});
    }
    ::closedir(dir);
    // Handed out in CompareIDs order (folders first, then by name): lists
    // sorted by name then find their order made, and comparing here reads
    // no ids.
    std::sort(out.begin(), out.end(), [](const CEntry& a, const CEntry& b) {
        const bool fa = (a.hint & PLATFORM_ITEM_HINT_TYPE_MASK) == PLATFORM_ITEM_HINT_FOLDER;
        const bool fb = (b.hint & PLATFORM_ITEM_HINT_TYPE_MASK) == PLATFORM_ITEM_HINT_FOLDER;
        if (fa != fb)
            return fa;
        return CollateNames(a.name, b.name) < 0;
    });
    return S_OK;
}

// The rank of a Desktop child: its folder's entries, then home, then Computer.
int KindRank(BYTE kind)
{
    return kind == PLATFORM_ITEM_NAME ? 0 : kind == PLATFORM_ITEM_HOME ? 1 : 2;
}

// StatPath for a child of an open folder, looked up by name alone; the
// path is made only for the rare look that needs it.
CItemStatus StatAt(int dirFd, std::string_view name, const std::string& folder)
{
    CItemStatus s;
    // A string_view need not end in a zero, but fstatat needs a C string, hence the bounded copy
    // with one extra byte. A longer name is returned as not looked at.
    char szName[kPlatformMaxItemName + 1];
    if (name.size() > kPlatformMaxItemName)
        return s;
    std::memcpy(szName, name.data(), name.size());
    szName[name.size()] = '\0';
    struct stat lst {};
    if (::fstatat(dirFd, szName, &lst, AT_SYMLINK_NOFOLLOW) != 0)
        return s;
    s.bExists = true;
    s.bLink = S_ISLNK(lst.st_mode);
    s.st = lst;
    // A link takes on the status of its target, so a link to a directory counts as a folder. If
    // the target cannot be reached, the link's own status stays: it still exists, but is no
    // folder.
    if (s.bLink) {
        struct stat target {};
        if (::fstatat(dirFd, szName, &target, 0) == 0)
            s.st = target;
    }
    s.bFolder = S_ISDIR(s.st.st_mode);
    // The user does not change under a running program: asked once.
    static const uid_t me = ::geteuid();
    // A missing owner write bit is enough to mean read-only. Otherwise access is asked only for
    // files of another user, and not for root: mode 0644 owned by someone else has the bit, but
    // access fails with EACCES, so it is read-only. The errno test must come straight after
    // access.
    s.bReadOnly = !(s.st.st_mode & S_IWUSR) ||
                  (me != 0 && s.st.st_uid != me && ::access(Join(folder, name).c_str(), W_OK) != 0 &&
                   (errno == EACCES || errno == EROFS));
    return s;
}

// The order travels in the low 16 bits with the upper ones clear: -1 becomes 0x0000FFFF, which
// FAILED does not take for an error and which a cast to short turns back into -1.
HRESULT ShortResult(int r)
{
    return static_cast<HRESULT>(static_cast<USHORT>(static_cast<short>(r)));
}

} // namespace

// Takes ownership of the list, which the destructor frees; callers must pass a copy of any list
// they mean to keep.
CShellFolder::CShellFolder(PIDLIST_ABSOLUTE pidl, std::string path) : m_pidl(pidl), m_path(std::move(path)) {}

CShellFolder::~CShellFolder()
{
    ILFree(m_pidl);
    if (const int fd = m_dirFd.load(); fd >= 0)
        ::close(fd);
}

int CShellFolder::DirFd() const
{
    // In m_dirFd, -2 means not tried yet and -1 means the open failed. A failure is remembered
    // too, so later calls return -1 without trying again.
    int fd = m_dirFd.load(std::memory_order_acquire);
    if (fd != -2)
        return fd;
    // O_PATH gives a handle that only marks the place, which is enough for fstatat and needs no
    // read permission on the directory.
    int opened = ::open(m_path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0)
        opened = -1;
    // Another thread may have opened it meanwhile: one stays.
    if (!m_dirFd.compare_exchange_strong(fd, opened, std::memory_order_acq_rel)) {
        // The failed exchange has put the other thread's value into fd. Closing our own descriptor
        // avoids a leak, and every caller ends up with the same one.
        if (opened >= 0)
            ::close(opened);
        return fd;
    }
    return opened;
}

// Gives null for an IShellFolder of another class, which lets SHGetDataFromIDListW refuse folders
// it cannot look into.
CShellFolder* CShellFolder::From(IShellFolder* folder)
{
    return dynamic_cast<CShellFolder*>(folder);
}

HRESULT CShellFolder::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IShellFolder) {
        *ppv = static_cast<IShellFolder*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG CShellFolder::AddRef()
{
    return ++m_refs;
}

ULONG CShellFolder::Release()
{
    const ULONG n = --m_refs;
    if (n == 0)
        delete this;
    return n;
}

// Builds the path in a local string and hands it over only when every id has been read, so path is
// empty after a failure.
bool CShellFolder::PathOf(PCUIDLIST_RELATIVE pidl, std::string& path) const
{
    path.clear();
    size_t count = 0;
    if (PlatformItemListMeasure(pidl, SIZE_MAX, &count) == 0)
        return false;
    std::string out = m_path;
    PCUIDLIST_RELATIVE p = pidl;
    for (size_t i = 0; i < count; ++i, p = ILGetNext(p)) {
        BYTE kind = 0;
        std::string_view name;
        if (!PlatformItemIdRead(p, kind, name))
            return false;
        if (kind != PLATFORM_ITEM_NAME) {
            if (i != 0 || !IsDesktop())
                return false; // Computer and home stand only under the Desktop
            // Home and Computer replace the path gathered so far instead of extending it: from the
            // Desktop, home followed by "a" gives the home path plus "/a", with no trace of the
            // Desktop's own directory.
            out = kind == PLATFORM_ITEM_COMPUTER ? std::string("/") : PlatformShellHomePath();
            continue;
        }
        out = Join(out, name);
    }
    path = std::move(out);
    return true;
}

HRESULT CShellFolder::ParseDisplayName(HWND, LPBC, LPWSTR pszDisplayName, ULONG* pchEaten, PIDLIST_RELATIVE* ppidl,
                                       ULONG* pdwAttributes)
{
    if (!ppidl)
        return E_POINTER;
    *ppidl = nullptr;
    if (!pszDisplayName || !*pszDisplayName)
        return E_INVALIDARG;
    const std::string typed = PlatformNativePath(pszDisplayName);
    const std::string full = typed[0] == '/' ? typed : Join(m_path, typed);
    // The canonical list of what was typed and of this folder; the item must
    // lie below this folder (anywhere, from the Desktop).
    PIDLIST_ABSOLUTE item = PlatformItemListFromPath(full);
    if (!item)
        return E_INVALIDARG;
    std::string itemPath;
    PlatformItemListToPath(item, itemPath);
    const CItemStatus status = StatPath(itemPath);
    if (!status.bExists) {
        ILFree(item);
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    }
    ILFree(item);
    // The list is built a second time because the type is known only after the look at the disk;
    // this way the ids carry the right folder or file hint.
    item = PlatformItemListFromPath(itemPath, status.bFolder ? BYTE(PLATFORM_ITEM_HINT_FOLDER) : BYTE(PLATFORM_ITEM_HINT_FILE));
    if (!item)
        return E_OUTOFMEMORY;
    PIDLIST_RELATIVE result = nullptr;
    if (IsDesktop()) {
        result = item;
    } else {
        // This folder's ids are stripped from the front of the item's list. If the folder has 3
        // ids and the item 5, three equal pairs leave rest at the last 2. Each id is cloned alone
        // because ILIsEqual compares whole lists.
        PIDLIST_ABSOLUTE self = PlatformItemListFromPath(m_path);
        size_t nSelf = 0, nItem = 0;
        PlatformItemListMeasure(self, SIZE_MAX, &nSelf);
        PlatformItemListMeasure(item, SIZE_MAX, &nItem);
        PCUIDLIST_RELATIVE rest = item;
        bool bBelow = self && nItem >= nSelf;
        PCUIDLIST_RELATIVE s = self;
        for (size_t i = 0; bBelow && i < nSelf; ++i) {
            PITEMID_CHILD a = ILCloneFirst(s), b = ILCloneFirst(rest);
            bBelow = ILIsEqual(a, b) != FALSE;
            ILFree(a);
            ILFree(b);
            s = ILGetNext(s);
            rest = ILGetNext(rest);
        }
        // rest points into item, so it has to be cloned before item is freed.
        if (bBelow)
            result = ILClone(rest);
        ILFree(self);
        ILFree(item);
        if (!bBelow)
            return E_INVALIDARG;
    }
    if (pchEaten)
        *pchEaten = static_cast<ULONG>(std::wcslen(pszDisplayName));
    if (pdwAttributes) {
        // On input the mask says which attributes are wanted, and only those can remain. The name
        // is what follows the last slash: "/home/a" gives "a", while "/" gives an empty name.
        const size_t slash = itemPath.find_last_of('/');
        *pdwAttributes &= AttributesOf(itemPath, itemPath.substr(slash + 1), status, *pdwAttributes);
    }
    *ppidl = result;
    return result ? S_OK : E_OUTOFMEMORY;
}

HRESULT CShellFolder::EnumObjects(HWND, DWORD grfFlags, IEnumIDList** ppenumIDList)
{
    if (!ppenumIDList)
        return E_POINTER;
    *ppenumIDList = nullptr;
    auto entries = std::make_shared<std::vector<CEntry>>();
    const HRESULT hr = ReadFolder(m_path, grfFlags, *entries);
    // The Desktop shows its folder's entries even when that folder is missing.
    if (FAILED(hr) && !IsDesktop())
        return hr;
    // Added after the sort, in the order KindRank gives them, so the listing still agrees with
    // CompareIDs. They count as folders and are left out when folders are not asked for.
    if (IsDesktop() && (grfFlags & SHCONTF_FOLDERS)) {
        entries->push_back({PLATFORM_ITEM_HOME, {}, PLATFORM_ITEM_HINT_FOLDER});
        entries->push_back({PLATFORM_ITEM_COMPUTER, {}, PLATFORM_ITEM_HINT_FOLDER});
    }
    *ppenumIDList = new CEnumIDList(std::move(entries));
    return S_OK;
}

HRESULT CShellFolder::BindToObject(PCUIDLIST_RELATIVE pidl, LPBC, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IShellFolder && riid != IID_IUnknown)
        return E_NOINTERFACE;
    std::string path;
    // An empty list would mean this folder itself, which is not a child that can be bound to.
    if (ILIsEmpty(pidl) || !PathOf(pidl, path))
        return E_INVALIDARG;
    const CItemStatus status = StatPath(path);
    if (!status.bFolder)
        return status.bExists ? E_INVALIDARG : HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    // The new folder gets the combined list as its own and frees it, so abs is not freed here.
    PIDLIST_ABSOLUTE abs = ILCombine(m_pidl, pidl);
    if (!abs)
        return E_OUTOFMEMORY;
    NoteFolderOpened(abs, path);
    *ppv = static_cast<IShellFolder*>(new CShellFolder(abs, path));
    return S_OK;
}

HRESULT CShellFolder::BindToStorage(PCUIDLIST_RELATIVE, LPBC, REFIID, void** ppv)
{
    if (ppv)
        *ppv = nullptr;
    return E_NOTIMPL;
}

HRESULT CShellFolder::CompareIDs(LPARAM lParam, PCUIDLIST_RELATIVE pidl1, PCUIDLIST_RELATIVE pidl2)
{
    // The low word of lParam selects a column, and only column 0, the name, has an order here.
    if ((lParam & 0xFFFF) != 0)
        return E_INVALIDARG;
    BYTE k1 = 0, k2 = 0, h1 = 0, h2 = 0;
    std::string_view n1, n2;
    if (ILIsEmpty(pidl1) || ILIsEmpty(pidl2))
        return ShortResult(ILIsEmpty(pidl1) ? (ILIsEmpty(pidl2) ? 0 : -1) : 1);
    if (!PlatformItemIdRead(pidl1, k1, n1, &h1) || !PlatformItemIdRead(pidl2, k2, n2, &h2))
        return E_INVALIDARG;
    if (KindRank(k1) != KindRank(k2))
        return ShortResult(KindRank(k1) < KindRank(k2) ? -1 : 1);
    // Uses the type hint in the id when there is one, and looks at the disk only otherwise. The
    // first id is cloned alone, since PathOf on the full list would lead to the deepest item
    // instead.
    auto folderOf = [this](PCUIDLIST_RELATIVE id, BYTE hint) {
        if ((hint & PLATFORM_ITEM_HINT_TYPE_MASK) != PLATFORM_ITEM_HINT_UNKNOWN)
            return (hint & PLATFORM_ITEM_HINT_TYPE_MASK) == PLATFORM_ITEM_HINT_FOLDER;
        PITEMID_CHILD first = ILCloneFirst(id);
        std::string path;
        const bool bFolder = first && PathOf(first, path) && StatPath(path).bFolder;
        ILFree(first);
        return bFolder;
    };
    const bool f1 = folderOf(pidl1, h1), f2 = folderOf(pidl2, h2);
    if (f1 != f2)
        return ShortResult(f1 ? -1 : 1);
    const int r = CollateNames(n1, n2);
    if (r != 0)
        return ShortResult(r);
    // The same first id: the rest decides, within that folder.
    PCUIDLIST_RELATIVE rest1 = ILGetNext(pidl1), rest2 = ILGetNext(pidl2);
    // When one list ends here, it names the ancestor of the other and sorts before it.
    if (ILIsEmpty(rest1) || ILIsEmpty(rest2))
        return ShortResult(ILIsEmpty(rest1) ? (ILIsEmpty(rest2) ? 0 : -1) : 1);
    PITEMID_CHILD first = ILCloneFirst(pidl1);
    IShellFolder* sub = nullptr;
    // Each level removes one id from both lists, so the recursion ends. If the shared first item
    // is no longer a folder, the bind error is returned, and FAILED tells it apart from an order.
    HRESULT hr = BindToObject(first, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&sub));
    ILFree(first);
    if (FAILED(hr))
        return hr;
    hr = sub->CompareIDs(lParam, rest1, rest2);
    sub->Release();
    return hr;
}

HRESULT CShellFolder::CreateViewObject(HWND, REFIID, void** ppv)
{
    if (ppv)
        *ppv = nullptr;
    return E_NOTIMPL;
}

HRESULT CShellFolder::GetAttributesOf(UINT cidl, PCUITEMID_CHILD_ARRAY apidl, ULONG* rgfInOut)
{
    if (!rgfInOut || (cidl && !apidl))
        return E_INVALIDARG;
    if (cidl == 0) {
        *rgfInOut &= SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR | SFGAO_HASSUBFOLDER;
        return S_OK;
    }
    // Starts from the wanted bits and is narrowed by every item, so what remains holds for all of
    // them. The caller's mask is written only at the end and stays unchanged on an error.
    ULONG all = *rgfInOut;
    // What the listing saw answers unless the caller asks for a fresh look
    // or for what only a look tells.
    const bool bListingAnswers = !(all & (SFGAO_VALIDATE | SFGAO_READONLY | SFGAO_HASSUBFOLDER));
    for (UINT i = 0; i < cidl; ++i) {
        BYTE kind = 0, hint = 0;
        std::string_view name;
        // Only a single name id qualifies. A longer list, home or Computer goes through PathOf
        // below.
        const bool bChild = PlatformItemIdRead(apidl[i], kind, name, &hint) && kind == PLATFORM_ITEM_NAME &&
                            ILIsEmpty(ILGetNext(apidl[i]));
        if (bChild && bListingAnswers && (hint & PLATFORM_ITEM_HINT_LISTED) &&
            (hint & PLATFORM_ITEM_HINT_TYPE_MASK) != PLATFORM_ITEM_HINT_UNKNOWN) {
            // No stat data is filled in here, which is why requests for read-only state,
            // subfolders or validation were ruled out above.
            CItemStatus listed;
            listed.bExists = true;
            listed.bFolder = (hint & PLATFORM_ITEM_HINT_TYPE_MASK) == PLATFORM_ITEM_HINT_FOLDER;
            listed.bLink = (hint & PLATFORM_ITEM_HINT_LINK) != 0;
            all &= AttributesOf(std::string(), name, listed, all);
            continue;
        }
        // A child by name: looked at in the folder held open.
        if (bChild) {
            if (const int fd = DirFd(); fd >= 0) {
                const CItemStatus status = StatAt(fd, name, m_path);
                if (!status.bExists)
                    return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
                // The full path is put together only when subfolders are still being asked about
                // and the item is a folder, which spares a string for other items.
                const bool bPath = (all & SFGAO_HASSUBFOLDER) && status.bFolder;
                all &= AttributesOf(bPath ? Join(m_path, name) : std::string(), name, status, all);
                continue;
            }
        }
        std::string path;
        if (!PathOf(apidl[i], path))
            return E_INVALIDARG;
        // The earlier read took the first id, but the attributes belong to the item at the end of
        // the list, so kind and name are read again from the last one.
        PlatformItemIdRead(ILFindLastID(apidl[i]), kind, name);
        const CItemStatus status = StatPath(path);
        if (!status.bExists)
            return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        all &= AttributesOf(path, kind == PLATFORM_ITEM_NAME ? name : std::string_view(), status, all);
    }
    *rgfInOut = all;
    return S_OK;
}

HRESULT CShellFolder::GetUIObjectOf(HWND hwndOwner, UINT cidl, PCUITEMID_CHILD_ARRAY apidl, REFIID riid, UINT*, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (cidl == 0 || !apidl)
        return E_INVALIDARG;
    if (riid != IID_IContextMenu && riid != IID_IContextMenu2)
        return E_NOINTERFACE;
    // The menu receives its own paths, so it depends on neither the ids nor this folder
    // afterwards. One unreadable id refuses the whole selection.
    std::vector<std::string> paths;
    for (UINT i = 0; i < cidl; ++i) {
        std::string path;
        if (!PathOf(apidl[i], path))
            return E_INVALIDARG;
        paths.push_back(std::move(path));
    }
    return CreateContextMenu(hwndOwner, std::move(paths), riid, ppv);
}

HRESULT CShellFolder::GetDisplayNameOf(PCUITEMID_CHILD pidl, DWORD uFlags, STRRET* pName)
{
    if (!pName)
        return E_POINTER;
    std::memset(pName, 0, sizeof(*pName));
    std::wstring text;
    // Only a parsing name that is not relative to the folder gives the full path; other
    // combinations of these two flags give the display name.
    if ((uFlags & SHGDN_FORPARSING) && !(uFlags & SHGDN_INFOLDER)) {
        std::string path;
        if (!PathOf(pidl, path))
            return E_INVALIDARG;
        if (!ExactWidePath(path, text))
            return E_FAIL; // a name that is not UTF-8 has no wide path that finds it
    } else {
        PIDLIST_ABSOLUTE abs = ILCombine(m_pidl, pidl);
        if (!abs)
            return E_INVALIDARG;
        text = DisplayNameOfList(abs);
        ILFree(abs);
        if (text.empty())
            return E_INVALIDARG;
    }
    // The string passes to the caller inside the STRRET and must be released with CoTaskMemFree,
    // as StrRetToBufW does.
    auto* out = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
    if (!out)
        return E_OUTOFMEMORY;
    std::wmemcpy(out, text.c_str(), text.size() + 1);
    pName->uType = STRRET_WSTR;
    pName->pOleStr = out;
    return S_OK;
}

HRESULT CShellFolder::SetNameOf(HWND, PCUITEMID_CHILD, LPCWSTR, DWORD, PITEMID_CHILD* ppidlOut)
{
    // Renames go through MoveFileW, where the caller sees what happened.
    if (ppidlOut)
        *ppidlOut = nullptr;
    return E_NOTIMPL;
}

CShellFolder* OpenFolder(PCIDLIST_ABSOLUTE pidl)
{
    std::string path;
    if (!PlatformItemListToPath(pidl, path))
        return nullptr;
    // The empty list, the Desktop, skips the folder check, so it can be opened even when its
    // directory is missing, in line with EnumObjects.
    if (!ILIsEmpty(pidl) && !StatPath(path).bFolder)
        return nullptr;
    PIDLIST_ABSOLUTE copy = ILClone(pidl);
    return copy ? new CShellFolder(copy, path) : nullptr;
}

} // namespace shell

using shell::CShellFolder;

HRESULT StrRetToBufW(STRRET* pstr, PCUITEMID_CHILD, LPWSTR pszBuf, UINT cchBuf)
{
    if (!pstr || !pszBuf || cchBuf == 0)
        return E_INVALIDARG;
    pszBuf[0] = 0;
    if (pstr->uType == STRRET_WSTR) {
        const LPWSTR text = pstr->pOleStr;
        // Taking the pointer out of the struct before freeing it means a second call with the same
        // STRRET returns E_INVALIDARG instead of freeing twice.
        pstr->pOleStr = nullptr;
        if (!text)
            return E_INVALIDARG;
        // A long name is cut without an error: with cchBuf 4, "Documents" becomes "Doc" and the
        // result is still S_OK.
        const size_t n = std::min<size_t>(std::wcslen(text), cchBuf - 1);
        std::wmemcpy(pszBuf, text, n);
        pszBuf[n] = 0;
        CoTaskMemFree(text);
        return S_OK;
    }
    if (pstr->uType == STRRET_CSTR) {
        // strnlen stops at MAX_PATH in case the array holds no terminator. Converting before
        // cutting makes the limit count wide characters and never splits a UTF-8 sequence.
        const std::wstring text = PlatformUtf8ToWide(std::string_view(pstr->cStr, strnlen(pstr->cStr, MAX_PATH)));
        const size_t n = std::min<size_t>(text.size(), cchBuf - 1);
        std::wmemcpy(pszBuf, text.c_str(), n);
        pszBuf[n] = 0;
        return S_OK;
    }
    return E_INVALIDARG;
}

HRESULT SHGetDesktopFolder(IShellFolder** ppshf)
{
    if (!ppshf)
        return E_POINTER;
    // A list with no ids is just its two-byte zero terminator. It comes from CoTaskMemAlloc
    // because the folder releases it with ILFree.
    PIDLIST_ABSOLUTE empty = static_cast<PIDLIST_ABSOLUTE>(CoTaskMemAlloc(sizeof(USHORT)));
    if (!empty)
        return E_OUTOFMEMORY;
    std::memset(empty, 0, sizeof(USHORT));
    *ppshf = new CShellFolder(empty, PlatformShellDesktopPath());
    return S_OK;
}

HRESULT SHGetSpecialFolderLocation(HWND, int csidl, PIDLIST_ABSOLUTE* ppidl)
{
    if (!ppidl)
        return E_POINTER;
    *ppidl = nullptr;
    // The flag bits are masked off only for choosing the case; the default branch passes csidl on
    // with them still set.
    switch (csidl & ~CSIDL_FLAG_MASK) {
    case CSIDL_DESKTOP: {
        auto* empty = static_cast<PIDLIST_ABSOLUTE>(CoTaskMemAlloc(sizeof(USHORT)));
        if (empty)
            std::memset(empty, 0, sizeof(USHORT));
        *ppidl = empty;
        break;
    }
    case CSIDL_DRIVES: *ppidl = PlatformItemIdCreate(PLATFORM_ITEM_COMPUTER, {}, PLATFORM_ITEM_HINT_FOLDER); break;
    case CSIDL_PROFILE: *ppidl = PlatformItemIdCreate(PLATFORM_ITEM_HOME, {}, PLATFORM_ITEM_HINT_FOLDER); break;
    default: {
        const std::string path = PlatformShellFolderPath(csidl);
        if (path.empty())
            return E_INVALIDARG;
        *ppidl = PlatformItemListFromPath(path, PLATFORM_ITEM_HINT_FOLDER);
        if (!*ppidl)
            return E_INVALIDARG;
    }
    }
    // A null list at this point means an allocation failed in one of the first three cases; the
    // default branch has already returned its own error.
    return *ppidl ? S_OK : E_OUTOFMEMORY;
}

HRESULT SHGetDataFromIDListW(IShellFolder* psf, PCUITEMID_CHILD pidl, int nFormat, void* pv, int cb)
{
    CShellFolder* folder = psf ? CShellFolder::From(psf) : nullptr;
    if (!folder || !pidl || !pv)
        return E_INVALIDARG;
    if (nFormat != SHGDFIL_DESCRIPTIONID || cb != static_cast<int>(sizeof(SHDESCRIPTIONID)))
        return E_INVALIDARG;
    auto* out = static_cast<SHDESCRIPTIONID*>(pv);
    // Clearing the struct first leaves clsid all zero for items that are neither Computer nor a
    // compressed folder.
    std::memset(out, 0, sizeof(*out));
    BYTE kind = 0;
    std::string_view name;
    if (!PlatformItemIdRead(ILFindLastID(pidl), kind, name))
        return E_INVALIDARG;
    // Computer is answered from its id alone, before any path is built or the disk is read.
    if (kind == PLATFORM_ITEM_COMPUTER) {
        out->dwDescriptionId = SHDID_COMPUTER_OTHER;
        out->clsid = CLSID_MyComputer;
        return S_OK;
    }
    std::string path;
    if (!folder->PathOf(pidl, path))
        return E_INVALIDARG;
    const shell::CItemStatus status = shell::StatPath(path);
    if (!status.bExists)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    out->dwDescriptionId = status.bFolder ? SHDID_FS_DIRECTORY : S_ISREG(status.st.st_mode) ? SHDID_FS_FILE : SHDID_FS_OTHER;
    if (!status.bFolder && (shell::AttributesOf(path, name, status, 0) & SFGAO_COMPRESSED))
        out->clsid = CLSID_CompressedFolder;
    return S_OK;
}
