// Small definitions shared by the whole class library: diagnostics macros,
// positions for the list and map walks, and the calling-convention words the
// code carries along. ASSERT and VERIFY only check in debug builds; release
// builds evaluate VERIFY's expression and go on, as callers expect.
#pragma once

#include "WinTypes.h"

#include <cstdarg>

#ifndef AFXAPI
#define AFXAPI
#endif
#ifndef PASCAL
#define PASCAL
#endif
#ifndef afx_msg
#define afx_msg
#endif
#ifndef AFX_CDECL
#define AFX_CDECL
#endif
#ifndef DEBUG_NEW
#define DEBUG_NEW new
#endif

// An opaque place in a list or map walk.
struct __POSITION {};
using POSITION = __POSITION*;
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<INT_PTR>(-1)))

#ifndef IS_INTRESOURCE
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)
#endif

// The GetSafe… getters answer NULL when called through a null object pointer,
// and callers rely on that. The build keeps such tests of `this`
// (-fno-delete-null-pointer-checks); asking through a function rather than
// testing `this` directly spares a warning that assumes the test is folded.
constexpr bool AfxIsNullObject(const void* p) noexcept { return p == nullptr; }

// Reports a failed assertion (file and line to standard error); debug only.
void AfxAssertFailedLine(const char* file, int line);
// Writes a formatted trace line to standard error in debug builds.
void AfxTrace(const wchar_t* format, ...);
void AfxTrace(const char* format, ...);

#ifndef NDEBUG
#define ASSERT(f) ((f) ? static_cast<void>(0) : AfxAssertFailedLine(__FILE__, __LINE__))
#define VERIFY(f) ASSERT(f)
#define TRACE(...) AfxTrace(__VA_ARGS__)
#else
#define ASSERT(f) static_cast<void>(0)
#define VERIFY(f) static_cast<void>(f)
#define TRACE(...) static_cast<void>(0)
#endif
#define TRACE0(s) TRACE(s)
#define TRACE1(s, a) TRACE(s, a)
#define TRACE2(s, a, b) TRACE(s, a, b)
#define TRACE3(s, a, b, c) TRACE(s, a, b, c)
#define ASSERT_VALID(p) static_cast<void>(p)
#define ASSERT_POINTER(p, type) ASSERT((p) != nullptr)
#define ASSERT_NULL_OR_POINTER(p, type) static_cast<void>(0)
#define UNUSED(x) static_cast<void>(x)
#define UNUSED_ALWAYS(x) static_cast<void>(x)
