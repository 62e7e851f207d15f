// Modules and run-time look-up of optional system functions. Nothing is ever
// loaded from disk: LoadLibraryW finds a system module only when the layer
// implements at least one of its functions, and GetProcAddress finds only
// the functions registered for it. Everything else reports absent, and the
// callers take their documented fallbacks (see docs/platform.md).
#pragma once

#include "WinTypes.h"

// The generic function type, so callers cast it to the real signature without
// a warning.
using FARPROC = void (*)();

#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L

// Names compare without case, with or without a folder and ".dll".
HMODULE LoadLibraryW(LPCWSTR fileName);
HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE reserved, DWORD flags);
// Null: the process's own instance handle.
HMODULE GetModuleHandleW(LPCWSTR moduleName);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
BOOL FreeLibrary(HMODULE module);

// The process's instance handle (never null, greater than 32).
HMODULE PlatformProcessInstance();

// Makes a function findable: module like L"msimg32.dll", name like
// "AlphaBlend". Idempotent; later modules of the layer call it from their
// start-up function.
void PlatformRegisterProc(LPCWSTR moduleName, LPCSTR procName, FARPROC function);

// Tests take a function away to drive the callers' fallback, then put back
// what this answers (null when nothing was registered). A module left
// without functions is absent again for LoadLibraryW.
FARPROC PlatformUnregisterProc(LPCWSTR moduleName, LPCSTR procName);

template <class F>
void PlatformRegisterProcOf(LPCWSTR moduleName, LPCSTR procName, F* function)
{
    PlatformRegisterProc(moduleName, procName, reinterpret_cast<FARPROC>(function));
}

// The version block the common-controls check asks for.
struct DLLVERSIONINFO {
    DWORD cbSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformID;
};
#define DLLVER_PLATFORM_WINDOWS 0x00000001u
#define DLLVER_PLATFORM_NT 0x00000002u
