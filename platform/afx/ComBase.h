// The component runtime's entry points: per-thread initialisation and class
// creation. No system classes are registered here; a later layer that
// implements one (the imaging factory, for instance) adds it to the class
// table, and until then CoCreateInstance answers REGDB_E_CLASSNOTREG, so
// callers take their own fallback (timer animation, no taskbar list, plain
// edit fields).
#pragma once

#include "Unknown.h"

#define COINIT_APARTMENTTHREADED 0x2u
#define COINIT_MULTITHREADED 0x0u
#define COINIT_DISABLE_OLE1DDE 0x4u
#define COINIT_SPEED_OVER_MEMORY 0x8u

#define CLSCTX_INPROC_SERVER 0x1u
#define CLSCTX_INPROC_HANDLER 0x2u
#define CLSCTX_LOCAL_SERVER 0x4u
#define CLSCTX_REMOTE_SERVER 0x10u
#define CLSCTX_INPROC (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)
#define CLSCTX_SERVER (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)
#define CLSCTX_ALL (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)

#ifndef RPC_E_CHANGED_MODE
#define RPC_E_CHANGED_MODE (static_cast<HRESULT>(0x80010106L))
#endif

// The first call on a thread answers S_OK, later ones S_FALSE (each still
// counts and needs its CoUninitialize). A call asking for the other
// threading model than the thread already has answers RPC_E_CHANGED_MODE
// and does not count.
HRESULT CoInitializeEx(LPVOID reserved, DWORD coInit);
HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();

// Makes an object of a class in the table. REGDB_E_CLASSNOTREG for any
// other class; CO_E_NOTINITIALIZED on a thread that has not initialised;
// CLASS_E_NOAGGREGATION for an outer object.
HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD clsContext, REFIID iid, LPVOID* object);

// The class table: a factory answers the object's interface iid in *object
// (with one reference) or an error. Registering again replaces; null removes.
using PFN_COM_CLASS_FACTORY = HRESULT (*)(REFIID iid, LPVOID* object);
void PlatformRegisterComClass(REFCLSID clsid, PFN_COM_CLASS_FACTORY factory);

// Memory handed across interfaces (strings and arrays the callee allocates).
LPVOID CoTaskMemAlloc(SIZE_T size);
void CoTaskMemFree(LPVOID block);
