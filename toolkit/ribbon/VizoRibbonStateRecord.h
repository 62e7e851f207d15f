// The values of the ribbon bar's registry key, read and written on an open
// key. Everything read is outside input: an integer counts only as a
// 4-byte REG_DWORD, the command list only as REG_BINARY through the
// bounded reader, the customisation text only as REG_SZ of at most 1 MiB;
// anything else reads as missing.
#pragma once

#include "Afx.h"
#include "String.h"

#include <vector>

class CVizoRegistry;

class CVizoRibbonStateRecord {
public:
    static constexpr DWORD kMaxCustomizationBytes = 1024u * 1024u;

    // Reads every value that is there and sound; the others keep their
    // defaults and their "found" flags stay FALSE.
    void Read(CVizoRegistry& reg);
    // Writes the values in their order ("CustomizationData" only when
    // asked and not empty); FALSE when any write failed.
    BOOL Write(CVizoRegistry& reg, BOOL bCustomization) const;

    BOOL m_bQATOnTopFound = FALSE;
    BOOL m_bQATOnTop = TRUE;
    BOOL m_bQATCommandsFound = FALSE;
    std::vector<UINT> m_arQATCommands;
    DWORD m_dwMinimized = 0;
    DWORD m_dwAutoHide = 0;
    CString m_strCustomization;
};
