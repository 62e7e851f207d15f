// The shell namespace: folders of item-id lists (ItemIdList.h) over the file
// system, under a Desktop that holds the XDG desktop folder's entries, home
// and Computer ("/"). Also change notification on inotify, the context menu
// of items, symbolic links as shell links and thumbnails. The optional entry
// points are found at run time in "shell32.dll".
//
// Names are exact bytes: two names differing only in letter case are two
// items, and a name that is not UTF-8 is shown with U+FFFD but never parsed
// back into another file.
#pragma once

#include "ComBase.h"
#include "ItemIdList.h"
#include "ShellFileInfo.h"
#include "Unknown.h"
#include "WinShellDefs.h"
#include "WinTypes.h"

struct IBindCtx;
using LPBC = IBindCtx*;

extern const IID IID_IShellFolder;
extern const IID IID_IEnumIDList;
extern const IID IID_IContextMenu;
extern const IID IID_IContextMenu2;
extern const IID IID_IShellItem;
extern const IID IID_IShellItemImageFactory;
extern const IID IID_IShellLinkW;
extern const IID IID_IPersist;
extern const IID IID_IPersistFile;
extern const CLSID CLSID_ShellLink;
extern const CLSID CLSID_MyComputer;
extern const CLSID CLSID_CompressedFolder;

// ---- enumeration and names ----
#define SHCONTF_FOLDERS 0x0020u
#define SHCONTF_NONFOLDERS 0x0040u
#define SHCONTF_INCLUDEHIDDEN 0x0080u

#define SHGDN_NORMAL 0x0000u
#define SHGDN_INFOLDER 0x0001u
#define SHGDN_FOREDITING 0x1000u
#define SHGDN_FORADDRESSBAR 0x4000u
#define SHGDN_FORPARSING 0x8000u

#define STRRET_WSTR 0x0000u
#define STRRET_OFFSET 0x0001u
#define STRRET_CSTR 0x0002u
struct STRRET {
    UINT uType;
    union {
        LPWSTR pOleStr; // CoTaskMemAlloc'd; the caller frees it
        UINT uOffset;
        char cStr[MAX_PATH];
    };
};
// Copies the text out and frees the string; S_OK or E_INVALIDARG.
HRESULT StrRetToBufW(STRRET* pstr, PCUITEMID_CHILD pidl, LPWSTR pszBuf, UINT cchBuf);

struct IEnumIDList : public IUnknown {
    // Up to celt child ids (each one-id list, the caller frees them); S_OK
    // when all came, S_FALSE when fewer.
    virtual HRESULT Next(ULONG celt, PITEMID_CHILD* rgelt, ULONG* pceltFetched) = 0;
    virtual HRESULT Skip(ULONG celt) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumIDList** ppenum) = 0;
};

// Attributes a folder answers in GetAttributesOf: SFGAO_FOLDER,
// SFGAO_HASSUBFOLDER (a folder with at least one folder in it, hidden ones
// too), SFGAO_FILESYSTEM, SFGAO_FILESYSANCESTOR, SFGAO_STREAM, SFGAO_LINK
// (a symbolic link), SFGAO_HIDDEN and SFGAO_GHOSTED (a name with a leading
// '.'), SFGAO_READONLY, SFGAO_COMPRESSED (*.zip). Ids from a listing are
// answered as the listing saw them unless SFGAO_VALIDATE, SFGAO_READONLY or
// SFGAO_HASSUBFOLDER is asked (those look at the disk, and fail for an
// entry gone since).
struct IShellFolder : public IUnknown {
    // A path, absolute ('/') or relative to this folder ('\' read as '/');
    // the item must exist. HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) when it
    // does not, E_INVALIDARG for an empty or unusable name.
    virtual HRESULT ParseDisplayName(HWND hwnd, LPBC pbc, LPWSTR pszDisplayName, ULONG* pchEaten, PIDLIST_RELATIVE* ppidl,
                                     ULONG* pdwAttributes) = 0;
    // Entries in CompareIDs order, folders first (the Desktop: its folder's
    // entries, then home and Computer); a name with a leading '.' only with
    // SHCONTF_INCLUDEHIDDEN. An unreadable folder gives an error code.
    virtual HRESULT EnumObjects(HWND hwnd, DWORD grfFlags, IEnumIDList** ppenumIDList) = 0;
    // IID_IShellFolder for a folder (or a link to one) below this one.
    virtual HRESULT BindToObject(PCUIDLIST_RELATIVE pidl, LPBC pbc, REFIID riid, void** ppv) = 0;
    virtual HRESULT BindToStorage(PCUIDLIST_RELATIVE pidl, LPBC pbc, REFIID riid, void** ppv) = 0;
    // Column 0 only: folders first, then the user's collation of the names,
    // then their bytes; the code's low 16 bits hold the signed result.
    virtual HRESULT CompareIDs(LPARAM lParam, PCUIDLIST_RELATIVE pidl1, PCUIDLIST_RELATIVE pidl2) = 0;
    virtual HRESULT CreateViewObject(HWND hwndOwner, REFIID riid, void** ppv) = 0;
    virtual HRESULT GetAttributesOf(UINT cidl, PCUITEMID_CHILD_ARRAY apidl, ULONG* rgfInOut) = 0;
    // IID_IContextMenu or IID_IContextMenu2 for the items.
    virtual HRESULT GetUIObjectOf(HWND hwndOwner, UINT cidl, PCUITEMID_CHILD_ARRAY apidl, REFIID riid, UINT* rgfReserved,
                                  void** ppv) = 0;
    virtual HRESULT GetDisplayNameOf(PCUITEMID_CHILD pidl, DWORD uFlags, STRRET* pName) = 0;
    virtual HRESULT SetNameOf(HWND hwnd, PCUITEMID_CHILD pidl, LPCWSTR pszName, DWORD uFlags, PITEMID_CHILD* ppidlOut) = 0;
};
using LPSHELLFOLDER = IShellFolder*;

HRESULT SHGetDesktopFolder(IShellFolder** ppshf);
// CSIDL_DESKTOP: the empty list; CSIDL_DRIVES: Computer; CSIDL_PROFILE:
// home; the other folders of SHGetSpecialFolderPathW as parsed paths.
// E_INVALIDARG for a folder this system does not have.
HRESULT SHGetSpecialFolderLocation(HWND hwnd, int csidl, PIDLIST_ABSOLUTE* ppidl);

#define SHGDFIL_FINDDATA 1
#define SHGDFIL_NETRESOURCE 2
#define SHGDFIL_DESCRIPTIONID 3
#define SHDID_ROOT_REGITEM 1
#define SHDID_FS_FILE 2
#define SHDID_FS_DIRECTORY 3
#define SHDID_FS_OTHER 4
#define SHDID_COMPUTER_OTHER 14
struct SHDESCRIPTIONID {
    DWORD dwDescriptionId;
    CLSID clsid;
};
// SHGDFIL_DESCRIPTIONID only: Computer answers CLSID_MyComputer, a *.zip
// file CLSID_CompressedFolder, other items GUID_NULL with their kind.
// E_INVALIDARG for a record size other than sizeof(SHDESCRIPTIONID).
HRESULT SHGetDataFromIDListW(IShellFolder* psf, PCUITEMID_CHILD pidl, int nFormat, void* pv, int cb);

// ---- context menus ----
#define CMF_NORMAL 0x00000000u
#define CMF_DEFAULTONLY 0x00000001u
#define CMF_VERBSONLY 0x00000002u
#define CMF_EXPLORE 0x00000004u
#define CMF_CANRENAME 0x00000010u
#define GCS_VERBA 0x00000000u
#define GCS_HELPTEXTA 0x00000001u
#define GCS_VALIDATEA 0x00000002u
#define GCS_VERBW 0x00000004u
#define GCS_HELPTEXTW 0x00000005u
#define GCS_VALIDATEW 0x00000006u
#define GCS_UNICODE 0x00000004u

#ifndef MAKEINTRESOURCEA
#define MAKEINTRESOURCEA(i) reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i)))
#endif
struct CMINVOKECOMMANDINFO {
    DWORD cbSize;
    DWORD fMask;
    HWND hwnd;
    LPCSTR lpVerb; // a verb ("open", "copy") or MAKEINTRESOURCEA(offset)
    LPCSTR lpParameters;
    LPCSTR lpDirectory;
    int nShow;
    DWORD dwHotKey;
    HANDLE hIcon;
};
using LPCMINVOKECOMMANDINFO = CMINVOKECOMMANDINFO*;

// "&Open" (the default: each item through ShellExecuteW) and "&Copy" (the
// items' paths as text on the clipboard, one a line). Nothing that deletes.
struct IContextMenu : public IUnknown {
    virtual HRESULT QueryContextMenu(HMENU hmenu, UINT indexMenu, UINT idCmdFirst, UINT idCmdLast, UINT uFlags) = 0;
    virtual HRESULT InvokeCommand(LPCMINVOKECOMMANDINFO pici) = 0;
    virtual HRESULT GetCommandString(UINT_PTR idCmd, UINT uType, UINT* pReserved, LPSTR pszName, UINT cchMax) = 0;
};
struct IContextMenu2 : public IContextMenu {
    // Our items draw nothing themselves: S_OK, nothing done.
    virtual HRESULT HandleMenuMsg(UINT uMsg, WPARAM wParam, LPARAM lParam) = 0;
};
using LPCONTEXTMENU = IContextMenu*;
using LPCONTEXTMENU2 = IContextMenu2*;

// ---- shell items and thumbnails ----
#define SIGDN_NORMALDISPLAY 0x00000000
#define SIGDN_FILESYSPATH static_cast<int>(0x80058000)
struct IShellItem : public IUnknown {
    virtual HRESULT BindToHandler(IBindCtx* pbc, REFGUID bhid, REFIID riid, void** ppv) = 0;
    virtual HRESULT GetParent(IShellItem** ppsi) = 0;
    // SIGDN_NORMALDISPLAY, SIGDN_FILESYSPATH; CoTaskMemAlloc'd.
    virtual HRESULT GetDisplayName(int sigdnName, LPWSTR* ppszName) = 0;
    virtual HRESULT GetAttributes(ULONG sfgaoMask, ULONG* psfgaoAttribs) = 0;
    virtual HRESULT Compare(IShellItem* psi, DWORD hint, int* piOrder) = 0;
};

#define SIIGBF_RESIZETOFIT 0x00000000u
#define SIIGBF_BIGGERSIZEOK 0x00000001u
#define SIIGBF_MEMORYONLY 0x00000002u
#define SIIGBF_ICONONLY 0x00000004u
#define SIIGBF_THUMBNAILONLY 0x00000008u
#define SIIGBF_INCACHEONLY 0x00000010u
// Thread-safe. A thumbnail from the freedesktop cache
// ($XDG_CACHE_HOME/thumbnails, taken only when its Thumb::MTime matches the
// file's), else the file itself when it is a PNG or BMP; scaled to fit size,
// as a 32-bit top-down DIB section the caller deletes. Nothing is written.
// E_FAIL for anything else (no icons here), E_INVALIDARG for a bad size.
struct IShellItemImageFactory : public IUnknown {
    virtual HRESULT GetImage(SIZE size, UINT flags, HBITMAP* phbm) = 0;
};

HRESULT SHCreateItemFromIDList(PCIDLIST_ABSOLUTE pidl, REFIID riid, void** ppv);

// ---- shell links: symbolic links ----
#define SLGP_SHORTPATH 0x0001u
#define SLGP_UNCPRIORITY 0x0002u
#define SLGP_RAWPATH 0x0004u
#define SLR_NO_UI 0x0001u
#define STGM_READ 0x00000000L
struct IPersist : public IUnknown {
    virtual HRESULT GetClassID(CLSID* pClassID) = 0;
};
struct IPersistFile : public IPersist {
    virtual HRESULT IsDirty() = 0;
    // Reads a symbolic link (its target, not followed further).
    virtual HRESULT Load(LPCOLESTR pszFileName, DWORD dwMode) = 0;
    virtual HRESULT Save(LPCOLESTR pszFileName, BOOL fRemember) = 0;
    virtual HRESULT SaveCompleted(LPCOLESTR pszFileName) = 0;
    virtual HRESULT GetCurFile(LPOLESTR* ppszFileName) = 0;
};
struct IShellLinkW : public IUnknown {
    // The target as an absolute path (a relative link read from its folder).
    virtual HRESULT GetPath(LPWSTR pszFile, int cch, void* pfd, DWORD fFlags) = 0;
    virtual HRESULT GetIDList(PIDLIST_ABSOLUTE* ppidl) = 0;
    virtual HRESULT SetIDList(PCIDLIST_ABSOLUTE pidl) = 0;
    virtual HRESULT GetDescription(LPWSTR pszName, int cch) = 0;
    virtual HRESULT SetDescription(LPCWSTR pszName) = 0;
    virtual HRESULT GetWorkingDirectory(LPWSTR pszDir, int cch) = 0;
    virtual HRESULT SetWorkingDirectory(LPCWSTR pszDir) = 0;
    virtual HRESULT GetArguments(LPWSTR pszArgs, int cch) = 0;
    virtual HRESULT SetArguments(LPCWSTR pszArgs) = 0;
    virtual HRESULT GetHotkey(WORD* pwHotkey) = 0;
    virtual HRESULT SetHotkey(WORD wHotkey) = 0;
    virtual HRESULT GetShowCmd(int* piShowCmd) = 0;
    virtual HRESULT SetShowCmd(int iShowCmd) = 0;
    virtual HRESULT GetIconLocation(LPWSTR pszIconPath, int cch, int* piIcon) = 0;
    virtual HRESULT SetIconLocation(LPCWSTR pszIconPath, int iIcon) = 0;
    virtual HRESULT SetRelativePath(LPCWSTR pszPathRel, DWORD dwReserved) = 0;
    // Succeeds when the target exists; no search, no user interface.
    virtual HRESULT Resolve(HWND hwnd, DWORD fFlags) = 0;
    virtual HRESULT SetPath(LPCWSTR pszFile) = 0;
};

// ---- change notification ----
#define SHCNRF_InterruptLevel 0x0001
#define SHCNRF_ShellLevel 0x0002
#define SHCNRF_RecursiveInterrupt 0x1000
#define SHCNRF_NewDelivery 0x8000
struct SHChangeNotifyEntry {
    PCIDLIST_ABSOLUTE pidl;
    BOOL fRecursive;
};
// Watches the entries' folders on one inotify instance read on the
// user-interface thread (a timer while anything is registered). The window
// gets wMsg with wParam a notification handle and lParam the process id, to
// open with SHChangeNotification_Lock. Events: SHCNE_CREATE, SHCNE_MKDIR,
// SHCNE_DELETE, SHCNE_RMDIR, SHCNE_RENAMEITEM and SHCNE_RENAMEFOLDER (a
// move within watched folders, paired by its cookie; a move out is a delete,
// a move in a create), SHCNE_UPDATEITEM (written, attributes), and
// SHCNE_UPDATEDIR: for an overflow of the queue and in place of more than 10
// events in one folder within 100 ms. The entries' own folders are watched;
// below a recursive entry, each folder is watched from when it is opened
// (IShellFolder::BindToObject), as a tree expands it: inotify watches one
// folder at a time, and a whole disk is never walked. Answers 0 when nothing
// could be watched (no such folder, the system's watches used up).
ULONG SHChangeNotifyRegister(HWND hwnd, int fSources, LONG fEvents, UINT wMsg, int cEntries, const SHChangeNotifyEntry* pshcne);
BOOL SHChangeNotifyDeregister(ULONG ulID);
// The event's two lists (the second null but for renames) and its code,
// valid until the unlock; null for a handle already unlocked or unknown.
HANDLE SHChangeNotification_Lock(HANDLE hChange, DWORD dwProcId, PIDLIST_ABSOLUTE** pppidl, LONG* plEvent);
BOOL SHChangeNotification_Unlock(HANDLE hLock);
// Reads what inotify has and delivers what is due now: the timer calls it;
// tests call it to step without a message loop.
void PlatformShellNotifyPump();

// Letters and digits of any script.
BOOL IsCharAlphaNumericW(WCHAR ch);

// Makes the optional entry points findable in "shell32.dll" (pointer
// stores only; done once at start).
void PlatformRegisterShellProcs();
