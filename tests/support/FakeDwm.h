// A stand-in for the desktop window manager: composes or not, lets the
// glass be extended or not, keeping the margins it was last given, and
// answers a hit code for its own caption buttons. Tests point the global
// record's entry points at it and restore them.
#pragma once

#include "DwmApi.h"

struct FakeDwm {
    static inline BOOL s_bComposition = FALSE;
    static inline BOOL s_bExtends = FALSE;
    static inline int s_nCalls = 0;
    static inline MARGINS s_margins{};
    static HRESULT IsCompositionEnabled(BOOL* pEnabled)
    {
        *pEnabled = s_bComposition;
        return S_OK;
    }
    static inline LRESULT s_nHit = HTNOWHERE;
    static BOOL DefWindowProc(HWND, UINT, WPARAM, LPARAM, LRESULT* pResult)
    {
        *pResult = s_nHit;
        return s_nHit != HTNOWHERE;
    }
    static HRESULT Extend(HWND, const MARGINS* pMargins)
    {
        ++s_nCalls;
        s_margins = *pMargins;
        return s_bExtends ? S_OK : E_FAIL;
    }
};
