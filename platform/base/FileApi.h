// Files, folders, paths and temporary files under the Windows names. Paths
// may use '\\' or '/' as the separator (both are accepted on input); paths
// handed back use '/'. Names are UTF-8 on disk.
#pragma once

#include "Kernel.h"

#include <cstdio>
#include <string>
#include <vector>

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define GENERIC_EXECUTE 0x20000000u
#define GENERIC_ALL 0x10000000u
#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define FILE_SHARE_DELETE 0x00000004u
#define CREATE_NEW 1u
#define CREATE_ALWAYS 2u
#define OPEN_EXISTING 3u
#define OPEN_ALWAYS 4u
#define TRUNCATE_EXISTING 5u
#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_DEVICE 0x00000040u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100u
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400u
#define FILE_ATTRIBUTE_COMPRESSED 0x00000800u
#define FILE_FLAG_WRITE_THROUGH 0x80000000u
#define FILE_FLAG_RANDOM_ACCESS 0x10000000u
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000u
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000u
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu
#define FILE_BEGIN 0u
#define FILE_CURRENT 1u
#define FILE_END 2u
#define MOVEFILE_REPLACE_EXISTING 0x00000001u
#define MOVEFILE_COPY_ALLOWED 0x00000002u
#define MOVEFILE_WRITE_THROUGH 0x00000008u
#define ERROR_HANDLE_EOF 38L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_DIR_NOT_EMPTY 145L
#define ERROR_BAD_PATHNAME 161L
#define ERROR_FILENAME_EXCED_RANGE 206L
#define ERROR_DIRECTORY 267L
#define ERROR_DISK_FULL 112L
#define ERROR_WRITE_FAULT 29L
#define ERROR_READ_FAULT 30L
#define ERROR_NEGATIVE_SEEK 131L
#define ERROR_INVALID_NAME 123L
#define ERROR_NOT_SAME_DEVICE 17L
#define ERROR_TOO_MANY_OPEN_FILES 4L

struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    WCHAR cFileName[MAX_PATH];
    WCHAR cAlternateFileName[14];
};
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;
using WIN32_FIND_DATA = WIN32_FIND_DATAW;
using LPWIN32_FIND_DATA = WIN32_FIND_DATAW*;

struct WIN32_FILE_ATTRIBUTE_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
};
enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard, GetFileExMaxInfoLevel };

// ---- Folders and names ----
BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES attributes);
BOOL RemoveDirectoryW(LPCWSTR path);
BOOL DeleteFileW(LPCWSTR path);
BOOL MoveFileW(LPCWSTR existing, LPCWSTR target);
BOOL MoveFileExW(LPCWSTR existing, LPCWSTR target, DWORD flags);
BOOL CopyFileW(LPCWSTR existing, LPCWSTR target, BOOL failIfExists);
// Read-only: the owner's write permission is missing, or this user cannot
// write the file. Hidden: the name starts with '.'.
DWORD GetFileAttributesW(LPCWSTR path);
BOOL GetFileAttributesExW(LPCWSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID information);
// Only FILE_ATTRIBUTE_READONLY has an effect: it clears or restores the
// owner's write permission.
BOOL SetFileAttributesW(LPCWSTR path, DWORD attributes);

// "dir\\*.txt": '*' and '?' in the last component, matched without regard
// to letter case; "*.*" matches every name. "." and ".." are listed for a
// pattern that matches them, as callers expect and skip.
HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data);
BOOL FindNextFileW(HANDLE search, LPWIN32_FIND_DATAW data);
BOOL FindClose(HANDLE search);

// ---- Open files (closed with CloseHandle) ----
// The share mode is not enforced. FILE_FLAG_DELETE_ON_CLOSE removes the name
// at once, so nothing is left behind if the process dies.
HANDLE CreateFileW(LPCWSTR path, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES attributes,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped);
DWORD GetFileSize(HANDLE file, LPDWORD fileSizeHigh);
BOOL GetFileSizeEx(HANDLE file, PLARGE_INTEGER fileSize);
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod);
BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition, DWORD moveMethod);
BOOL SetEndOfFile(HANDLE file);
BOOL FlushFileBuffers(HANDLE file);
BOOL GetFileTime(HANDLE file, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite);

// ---- Process paths ----
// The running executable. A module handle other than null or the process's
// own is refused.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
// Returns the length without the terminator, or the size needed (with it)
// when the buffer is too small.
DWORD GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer);
BOOL SetCurrentDirectoryW(LPCWSTR path);
// Absolute, '.' and '..' resolved lexically, '/' separators.
DWORD GetFullPathNameW(LPCWSTR fileName, DWORD bufferLength, LPWSTR buffer, LPWSTR* filePart);
// Finds an existing regular file. A name with a folder separator is taken
// from the current folder only; a bare name is looked for in each folder of
// path (';'-separated), or of $PATH (':'-separated) when path is null;
// empty entries of $PATH are skipped, never read as the current folder.
// The extension (".exe") is added when the name has none. Returns the
// length without the terminator, the size needed (with it) when the buffer
// is too small, or 0 (ERROR_FILE_NOT_FOUND).
DWORD SearchPathW(LPCWSTR path, LPCWSTR fileName, LPCWSTR extension, DWORD bufferLength, LPWSTR buffer,
                  LPWSTR* filePart);

// ---- Temporary files ----
// A per-user folder (mode 0700, checked to be ours and not a link) under
// $TMPDIR or /tmp, with a trailing '/'.
DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer);
// unique == 0: creates a new empty file (O_EXCL, mode 0600) named
// <path>/<prefix up to 3 characters><hex>.tmp and returns its number.
// Otherwise only forms the name, as documented.
UINT GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefixString, UINT unique, LPWSTR tempFileName);

// ---- The C run time's wide-name file calls ----
// The mode is the narrow one written wide ("rb", "w+", "rt, ccs=UTF-8"):
// 't' and the ccs part are dropped (no text translation happens here); the
// file is not inherited by started programs.
FILE* _wfopen(const wchar_t* path, const wchar_t* mode);
// 0 on success, else an errno value and *file null.
int _wfopen_s(FILE** file, const wchar_t* path, const wchar_t* mode);
// mode 0 exists, 2 writable, 4 readable, 6 both; 0 when true, else -1.
int _waccess(const wchar_t* path, int mode);

// ---- The layer's own helpers ----
// Wide path -> the name passed to the operating system ('\\' becomes '/').
std::string PlatformNativePath(LPCWSTR path);
std::wstring PlatformWidePath(const std::string& nativePath);
// Reads a whole file; FALSE with the last error set on failure or when it is
// larger than maxBytes.
BOOL PlatformReadWholeFile(LPCWSTR path, std::vector<BYTE>& contents, size_t maxBytes = size_t(1) << 30);
// Replaces a file as one step: writes a temporary file beside it (mode
// 0600 unless given), flushes it to disk, renames it over the target and
// flushes the folder. A crash leaves either the old or the new contents.
BOOL PlatformWriteFileAtomically(LPCWSTR path, const void* data, size_t size, unsigned mode = 0600);
bool PlatformWriteFileAtomicallyNative(const std::string& nativePath, const void* data, size_t size, unsigned mode,
                                       int* error);
// Creates the folder and its parents (mode 0700 for new ones).
bool PlatformCreateDirectories(const std::string& nativePath, unsigned mode = 0700);
// '*' and '?' wildcards, letter case ignored; "*.*" matches every name and
// "name.*" also matches "name".
bool PlatformWildcardMatch(const std::wstring& pattern, const std::wstring& name);
// Maps an errno value to the closest Windows error code.
DWORD PlatformErrorFromErrno(int error);
