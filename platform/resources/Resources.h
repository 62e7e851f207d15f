// Resources compiled into the program: modules, look-up by type and name or
// id, string tables, and the resource-handle search the class library uses.
#pragma once

#include "ResourceModule.h"
#include "WinTypes.h"

// An integer resource id travels in a pointer-sized value whose upper bits are
// zero, so a name pointer and an id never truncate on 64-bit; IS_INTRESOURCE
// tells them apart. The run time never dereferences an integer id.
#ifndef MAKEINTRESOURCEW
inline LPWSTR MAKEINTRESOURCEW(ULONG_PTR id)
{
    return reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(id)));
}
#endif
#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCE(i) MAKEINTRESOURCEW(static_cast<ULONG_PTR>(i))
#endif
#ifndef IS_INTRESOURCE
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)
#endif

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_MESSAGETABLE MAKEINTRESOURCE(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)
#define RT_HTML MAKEINTRESOURCE(23)
#define RT_MANIFEST MAKEINTRESOURCE(24)
#define RT_DLGINIT MAKEINTRESOURCE(240)
#define RT_TOOLBAR MAKEINTRESOURCE(241)

#ifndef MAKELANGID
#define MAKELANGID(p, s) (static_cast<WORD>((static_cast<WORD>(s) << 10) | static_cast<WORD>(p)))
#endif
#ifndef PRIMARYLANGID
#define PRIMARYLANGID(lgid) (static_cast<WORD>(lgid) & 0x3ff)
#endif
#ifndef LANG_NEUTRAL
#define LANG_NEUTRAL 0x00
#endif
#ifndef LANG_ENGLISH
#define LANG_ENGLISH 0x09
#endif
#ifndef SUBLANG_NEUTRAL
#define SUBLANG_NEUTRAL 0x00
#endif
#ifndef SUBLANG_DEFAULT
#define SUBLANG_DEFAULT 0x01
#endif
#ifndef SUBLANG_ENGLISH_US
#define SUBLANG_ENGLISH_US 0x01
#endif

#ifndef ERROR_RESOURCE_DATA_NOT_FOUND
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#define ERROR_RESOURCE_LANG_NOT_FOUND 1815L
#endif

// Module chain. Registering the same data twice returns the same handle. The
// chain is searched in registration order; the first module registered as the
// main module is what a null module handle means, and the initial resource
// handle.
HINSTANCE PlatformRegisterResourceModule(const LUMBR_RESOURCE_MODULE_DATA* pData);
HINSTANCE PlatformGetMainResourceModule();
BOOL PlatformIsResourceModule(HINSTANCE hModule);
const char* PlatformGetResourceModuleName(HINSTANCE hModule);
// The registered module of that name (ASCII case ignored; a trailing ".dll"
// is ignored too, so that LoadLibrary of a resource library can answer with
// its module), or null.
HINSTANCE PlatformFindResourceModule(const char* pszName);

// The current resource handle (process-wide) and the search the class
// library's AfxFindResourceHandle runs: the current handle when it holds the
// resource, then every other module in chain order, else the current handle.
HINSTANCE PlatformGetResourceHandle();
void PlatformSetResourceHandle(HINSTANCE hModule);
HINSTANCE PlatformFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType);

// LoadStringW over the search above: the current handle first, then the
// chain; the first module holding a non-empty string `uID` answers. Its
// signature fits the class library's string-loading hook.
int PlatformLoadStringFromChain(UINT uID, LPWSTR lpBuffer, int cchBufferMax);

// For tests: forget every module and the current handle.
void PlatformResetResourceModules();

// Look-up. A null module means the main module. A name or type string "#123"
// means the id 123; string names compare without regard to case.
HRSRC FindResourceW(HINSTANCE hModule, LPCWSTR lpName, LPCWSTR lpType);
HRSRC FindResourceExW(HINSTANCE hModule, LPCWSTR lpType, LPCWSTR lpName, WORD wLanguage);
HGLOBAL LoadResource(HINSTANCE hModule, HRSRC hResInfo);
LPVOID LockResource(HGLOBAL hResData);
DWORD SizeofResource(HINSTANCE hModule, HRSRC hResInfo);
BOOL FreeResource(HGLOBAL hResData);
// Plain functions rather than macros, so that members of the same name
// (CString::LoadString) stay untouched.
inline HRSRC FindResource(HINSTANCE hModule, LPCWSTR lpName, LPCWSTR lpType)
{
    return FindResourceW(hModule, lpName, lpType);
}
inline HRSRC FindResourceEx(HINSTANCE hModule, LPCWSTR lpType, LPCWSTR lpName, WORD wLanguage)
{
    return FindResourceExW(hModule, lpType, lpName, wLanguage);
}

// Copies string `uID` into the buffer (truncated to cchBufferMax - 1, always
// terminated) and returns the characters copied; 0 when it does not exist.
// With cchBufferMax 0, stores a read-only pointer to the string in *lpBuffer
// (terminated in this layer) and returns its full length.
int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax);
inline int LoadString(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax)
{
    return LoadStringW(hInstance, uID, lpBuffer, cchBufferMax);
}

// The raw resource bytes, or an empty span when missing.
struct RESOURCE_BYTES {
    const BYTE* pData = nullptr;
    DWORD nSize = 0;
};
RESOURCE_BYTES PlatformLoadResourceBytes(HINSTANCE hModule, LPCWSTR lpName, LPCWSTR lpType);
