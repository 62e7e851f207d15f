// One font as the font combos list it: face, script, character set, pitch
// and family, its type (raster 1, device 2, TrueType 4) and the OpenType
// marks of the enumeration.
#pragma once

#include "Afx.h"
#include "String.h"

// OpenType marks kept beside the type bits.
#define VIZO_FONT_PS_OPENTYPE 0x10000
#define VIZO_FONT_TT_OPENTYPE 0x20000
#define VIZO_FONT_TYPE1 0x40000

class CVizoFontDesc : public CObject {
public:
    // The type's low three bits and its OpenType marks are kept apart.
    CVizoFontDesc(LPCTSTR lpszName, LPCTSTR lpszScript, BYTE nCharSet, BYTE nPitchAndFamily, int nType)
        : m_strName(lpszName != nullptr ? lpszName : L""), m_strScript(lpszScript != nullptr ? lpszScript : L""),
          m_nCharSet(nCharSet), m_nPitchAndFamily(nPitchAndFamily), m_nType(nType & 0x7),
          m_dwFlags(static_cast<DWORD>(nType) & 0x70000u)
    {
    }

    // The type bits and the OpenType marks given apart.
    CVizoFontDesc(LPCTSTR lpszName, LPCTSTR lpszScript, BYTE nCharSet, BYTE nPitchAndFamily, int nType, int nTypeFlags)
        : m_strName(lpszName != nullptr ? lpszName : L""), m_strScript(lpszScript != nullptr ? lpszScript : L""),
          m_nCharSet(nCharSet), m_nPitchAndFamily(nPitchAndFamily), m_nType(nType & 0x7),
          m_dwFlags(static_cast<DWORD>(nTypeFlags) & 0x70000u)
    {
    }

    // The face with its script, when there is one ("Arial (Greek)").
    CString GetFullName() const
    {
        return m_strScript.IsEmpty() ? m_strName : m_strName + L" (" + m_strScript + L")";
    }
    BOOL IsTrueType() const { return (m_nType & 0x4) != 0; }
    // The image of the font's technology: 0 device; TrueType 1, or 2
    // PostScript OpenType, 3 TrueType OpenType, 4 Type 1; -1 none.
    int GetImageIndex() const
    {
        if (m_nType & 0x2)
            return 0;
        if (!IsTrueType())
            return -1;
        if (m_dwFlags & VIZO_FONT_PS_OPENTYPE)
            return 2;
        if (m_dwFlags & VIZO_FONT_TT_OPENTYPE)
            return 3;
        return (m_dwFlags & VIZO_FONT_TYPE1) ? 4 : 1;
    }

    const CString m_strName;
    const CString m_strScript;
    const BYTE m_nCharSet;
    const BYTE m_nPitchAndFamily;
    const int m_nType;
    const DWORD m_dwFlags;
};
