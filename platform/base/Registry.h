// The registry. HKEY_CURRENT_USER is a persistent per-user tree kept in one
// file in the configuration folder ($XDG_CONFIG_HOME or ~/.config, folder
// "lumbr"; LUMBR_REGISTRY_DIR or PlatformSetRegistryDirectory overrides it).
// HKEY_LOCAL_MACHINE and the other roots read as empty and refuse writes.
//
// Changes are kept in memory and written by a background flusher once the
// store has been quiet for 0.3 s (at most 2 s after the first change), on
// RegFlushKey and at exit, always as a new file renamed over the old one
// after a flush to disk, so a crash leaves the previous or the new tree,
// never a torn one (changes of the last moments before a crash are lost, as
// with the system's own lazy writing). A store that cannot be read back (damaged,
// truncated, foreign) is moved aside under a ".damaged-<time>" name and
// reported on standard error and by PlatformRegistryLoadProblem; the tree
// then starts empty. Key and value names keep their case and compare
// without regard to ASCII case. All calls are thread-safe.
#pragma once

#include "Kernel.h"

#include <cstdint>
#include <string>

using REGSAM = DWORD;
using PHKEY = HKEY*;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000003u)))
#define HKEY_CURRENT_CONFIG (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000005u)))

#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_NOTIFY 0x0010u
#define KEY_CREATE_LINK 0x0020u
#define KEY_WOW64_64KEY 0x0100u
#define KEY_WOW64_32KEY 0x0200u
#define READ_CONTROL 0x00020000u
#define KEY_READ 0x00020019u
#define KEY_WRITE 0x00020006u
#define KEY_EXECUTE KEY_READ
#define KEY_ALL_ACCESS 0x000F003Fu

#define REG_OPTION_NON_VOLATILE 0x00000000u
#define REG_OPTION_VOLATILE 0x00000001u
#define REG_CREATED_NEW_KEY 0x00000001u
#define REG_OPENED_EXISTING_KEY 0x00000002u

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_DWORD_LITTLE_ENDIAN 4u
#define REG_DWORD_BIG_ENDIAN 5u
#define REG_LINK 6u
#define REG_MULTI_SZ 7u
#define REG_QWORD 11u

#define ERROR_BADDB 1009L
#define ERROR_BADKEY 1010L
#define ERROR_CANTOPEN 1011L
#define ERROR_CANTREAD 1012L
#define ERROR_CANTWRITE 1013L
#define ERROR_REGISTRY_CORRUPT 1015L
#define ERROR_KEY_DELETED 1018L

// String data (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) is wchar_t units, as the
// callers pass them: sizes count sizeof(wchar_t) bytes per character. A
// missing terminator is added when a string is stored.
LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR className, DWORD options, REGSAM desired,
                     LPSECURITY_ATTRIBUTES attributes, PHKEY result, LPDWORD disposition);
LONG RegCreateKeyW(HKEY key, LPCWSTR subKey, PHKEY result);
LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result);
LONG RegOpenKeyW(HKEY key, LPCWSTR subKey, PHKEY result);
LONG RegCloseKey(HKEY key);
LONG RegFlushKey(HKEY key);
LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize);
LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize);
LONG RegDeleteValueW(HKEY key, LPCWSTR valueName);
// Fails with ERROR_ACCESS_DENIED while the key has subkeys.
LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey);
// The subkey and everything below it; with no subkey, everything below key.
LONG RegDeleteTreeW(HKEY key, LPCWSTR subKey);
// Subkeys in name order (ASCII case ignored); values in the order made.
LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved, LPWSTR className,
                   LPDWORD classLength, PFILETIME lastWriteTime);
LONG RegEnumKeyW(HKEY key, DWORD index, LPWSTR name, DWORD nameLength);
LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR valueName, LPDWORD valueNameLength, LPDWORD reserved, LPDWORD type,
                   LPBYTE data, LPDWORD dataSize);
LONG RegQueryInfoKeyW(HKEY key, LPWSTR className, LPDWORD classLength, LPDWORD reserved, LPDWORD subKeys,
                      LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values, LPDWORD maxValueNameLength,
                      LPDWORD maxValueLength, LPDWORD securityDescriptor, PFILETIME lastWriteTime);

// The folder of the store; empty restores the default. The tree is read
// again from the new place on next use (unsaved changes are written first).
void PlatformSetRegistryDirectory(const std::wstring& directory);
// The store's file name.
std::wstring PlatformRegistryFilePath();
// Writes pending changes now; ERROR_SUCCESS or the write error (RegFlushKey
// does the same).
LONG PlatformRegistryFlush();
// Writes pending changes and ends the thread that writes them after a
// pause, so that no thread outlives the program; a later change starts it again.
void PlatformRegistryShutDown();
// How many times changes have woken the writing thread: once a batch of
// changes, not once a change.
std::uint64_t PlatformRegistryFlusherWakes();
// Empty when the store was read cleanly, else what went wrong and where the
// damaged file was moved.
std::wstring PlatformRegistryLoadProblem();
